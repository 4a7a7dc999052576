// ProcessJob: a child process whose output lines reach the window while it
// runs, without the window ever waiting for the child.
//
// The process runs through a ProcessRunner (common/child_process.h) on a
// worker thread.  Lines are queued there and handed to on_line on the
// window's thread in their order, a bounded batch per turn of the event
// loop, so a child that prints hundreds of thousands of lines leaves the
// window responsive.  on_finished comes after the last line.
//
// Kill() stops the child and everything it started; destroying the job
// (its window closes) kills it too and waits for the worker, and nothing is
// delivered afterwards.  One process runs at a time per job.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "common/child_process.h"

namespace ludrix::ui {

class ProcessJob : public QObject {
  Q_OBJECT

 public:
  // runner outlives the job; null = the system's processes.
  explicit ProcessJob(ludrix::ProcessRunner* runner = nullptr, QObject* parent = nullptr);
  ~ProcessJob() override;

  // False (and nothing started) while a process still runs.
  bool Start(ludrix::ProcessRequest request);
  void Kill();
  bool Running() const { return running_; }
  // Replaces the runner for the next Start (null = the system's processes).
  void SetRunner(ludrix::ProcessRunner* runner) { runner_ = runner ? runner : &system_runner_; }

  // Called on this object's thread.
  std::function<void(const ludrix::ProcessLine&)> on_line;
  std::function<void(const ludrix::ProcessResult&)> on_finished;

 private:
  struct Channel;
  void Deliver();
  void Join();

  ludrix::SystemProcessRunner system_runner_;
  ludrix::ProcessRunner* runner_;
  std::thread worker_;
  std::shared_ptr<Channel> channel_;
  bool running_ = false;
};

}  // namespace ludrix::ui
