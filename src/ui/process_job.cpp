#include "ui/process_job.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <deque>
#include <mutex>

namespace ludrix::ui {

using ludrix::ProcessLine;
using ludrix::ProcessRequest;
using ludrix::ProcessResult;

namespace {
// Lines handed to the window per turn of its event loop, and the time it
// may spend on them, whichever ends first.
constexpr int kLinesPerTurn = 500;
constexpr int kMillisecondsPerTurn = 20;
}  // namespace

// What the worker and the window share: the queue of lines not yet
// delivered, the result once the child is gone, and whether a delivery is
// already posted (so the worker posts one per batch, not one per line).
struct ProcessJob::Channel {
  std::atomic<bool> cancel{false};
  std::mutex mutex;
  std::deque<ProcessLine> lines;
  bool done = false;
  bool posted = false;
  ProcessResult result;
};

ProcessJob::ProcessJob(ludrix::ProcessRunner* runner, QObject* parent)
    : QObject(parent), runner_(runner ? runner : &system_runner_) {}

ProcessJob::~ProcessJob() {
  Kill();
  Join();
}

void ProcessJob::Join() {
  if (worker_.joinable()) worker_.join();
}

void ProcessJob::Kill() {
  if (channel_) channel_->cancel = true;
}

bool ProcessJob::Start(ProcessRequest request) {
  if (running_) return false;
  Join();
  running_ = true;
  channel_ = std::make_shared<Channel>();
  // The job joins the worker before it is destroyed, so `this` is alive
  // whenever the worker posts; Qt drops a posted call whose receiver is gone.
  worker_ = std::thread([this, channel = channel_, request = std::move(request)] {
    auto post = [this, &channel](auto change) {
      std::lock_guard<std::mutex> lock(channel->mutex);
      change(*channel);
      if (channel->posted) return;
      channel->posted = true;
      QMetaObject::invokeMethod(
          this, [this] { Deliver(); }, Qt::QueuedConnection);
    };
    ProcessResult result = runner_->Run(
        request, [&post](const ProcessLine& line) { post([&line](Channel& c) { c.lines.push_back(line); }); },
        &channel->cancel);
    post([&result](Channel& c) {
      c.result = std::move(result);
      c.done = true;
    });
  });
  return true;
}

void ProcessJob::Deliver() {
  std::shared_ptr<Channel> channel = channel_;
  if (!channel) return;
  QElapsedTimer clock;
  clock.start();
  for (int n = 0; n < kLinesPerTurn && clock.elapsed() < kMillisecondsPerTurn; ++n) {
    ProcessLine line;
    {
      std::lock_guard<std::mutex> lock(channel->mutex);
      if (channel->lines.empty()) break;
      line = std::move(channel->lines.front());
      channel->lines.pop_front();
    }
    if (on_line) on_line(line);
    if (channel_ != channel) return;  // the handler started another process
  }
  bool finished = false;
  ProcessResult result;
  {
    std::lock_guard<std::mutex> lock(channel->mutex);
    if (!channel->lines.empty()) {
      QMetaObject::invokeMethod(
          this, [this] { Deliver(); }, Qt::QueuedConnection);
      return;
    }
    channel->posted = false;
    finished = channel->done;
    if (finished) result = channel->result;
  }
  if (!finished) return;
  Join();
  running_ = false;
  if (on_finished) on_finished(result);
}

}  // namespace ludrix::ui
