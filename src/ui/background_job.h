// BackgroundJob: work that would freeze the window runs on a worker thread
// while the window keeps painting and answering.
//
// The work gets a JobControl: a cancel flag it polls (and may hand to a
// library that takes `const std::atomic<bool>*`) and a progress counter it
// sets.  The window sees the progress through the Progress callback, which
// a timer on the window's thread reads at most every 50 ms, so a work loop
// that reports millions of steps never floods the event loop.  The result
// is handed to the done callback on the window's thread.
//
// Cancel() only asks: the work stops at its next look at the flag and its
// result still arrives, so the window learns when it has really stopped.
// Destroying the job (its window closes) cancels the work, waits for the
// worker and drops the result unseen; nothing runs after the window is
// gone.  One job runs at a time per BackgroundJob.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QProgressDialog;
class QTimer;
class QWidget;

namespace ludrix::ui {

class JobControl {
 public:
  bool Cancelled() const { return cancel_.load(std::memory_order_relaxed); }
  const std::atomic<bool>* CancelFlag() const { return &cancel_; }
  // step of steps; steps <= 0 keeps the last total.
  void SetProgress(int step, int steps = 0) {
    if (steps > 0) steps_.store(steps, std::memory_order_relaxed);
    step_.store(step, std::memory_order_relaxed);
  }

  void RequestCancel() { cancel_.store(true); }
  int Step() const { return step_.load(std::memory_order_relaxed); }
  int Steps() const { return steps_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> cancel_{false};
  std::atomic<int> step_{0};
  std::atomic<int> steps_{0};
};

class BackgroundJob : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundJob(QObject* parent = nullptr);
  ~BackgroundJob() override;

  // Starts work on a worker thread; done gets its result on this object's
  // thread.  False (and nothing started) while a job still runs.
  template <class Result>
  bool Start(std::function<Result(JobControl&)> work, std::function<void(Result)> done) {
    auto slot = std::make_shared<std::unique_ptr<Result>>();
    return StartErased([work = std::move(work), slot](JobControl& c) { *slot = std::make_unique<Result>(work(c)); },
                       [done = std::move(done), slot] {
                         if (done && *slot) done(std::move(**slot));
                       });
  }

  // Asks the running work to stop; its result still arrives.
  void Cancel();
  bool Busy() const { return busy_; }
  bool CancelRequested() const;

  // Called on this object's thread while the work runs, when the progress
  // has changed: step and the total of steps (0 = not known).
  std::function<void(int step, int steps)> on_progress;

  // A modal progress window with a Cancel button that appears when the work
  // has run for delay_ms and closes with it.  Call before Start.
  void ShowProgressWindow(QWidget* parent, const QString& label, const QString& cancel_caption, int delay_ms);
  QProgressDialog* ProgressWindow() const { return dialog_; }

 private:
  bool StartErased(std::function<void(JobControl&)> work, std::function<void()> deliver);
  void Poll();
  void Finish(const std::function<void()>& deliver);
  void Join();

  std::thread worker_;
  // Shared with the worker so that it never touches a destroyed job.
  std::shared_ptr<JobControl> control_;
  bool busy_ = false;
  int shown_step_ = -1, shown_steps_ = -1;
  QTimer* poll_timer_ = nullptr;
  QTimer* dialog_timer_ = nullptr;
  QPointer<QWidget> dialog_parent_;
  QString dialog_label_, dialog_cancel_;
  QProgressDialog* dialog_ = nullptr;
};

}  // namespace ludrix::ui
