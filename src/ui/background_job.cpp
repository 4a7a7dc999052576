/*
 * Runs one piece of work at a time on a std::thread and reports back on the owner's thread.
 * StartErased hands the worker a fresh shared JobControl. Every 50 ms a poll timer copies its step
 * and total into the progress dialog and into on_progress. After the configured delay, a
 * single-shot timer opens a modal progress dialog whose Cancel only raises the flag. When the work
 * returns, the worker queues Finish, which joins the thread, stops both timers, closes the dialog,
 * clears busy_ and then delivers the result.
 */
#include "ui/background_job.h"

#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>

namespace ludrix::ui {

namespace {
constexpr int kPollMs = 50;
}

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {
  poll_timer_ = new QTimer(this);
  poll_timer_->setInterval(kPollMs);
  connect(poll_timer_, &QTimer::timeout, this, [this] { Poll(); });
  dialog_timer_ = new QTimer(this);
  dialog_timer_->setSingleShot(true);
  connect(dialog_timer_, &QTimer::timeout, this, [this] {
    if (!busy_ || !dialog_parent_) return;
    // A range of 0 to 0 shows a busy indicator until Poll sets a real maximum.
    dialog_ = new QProgressDialog(dialog_label_, dialog_cancel_, 0, 0, dialog_parent_);
    dialog_->setWindowModality(Qt::WindowModal);
    // The delay has already passed on dialog_timer_, so the dialog must not add its own.
    dialog_->setMinimumDuration(0);
    connect(dialog_, &QProgressDialog::canceled, this, [this] { Cancel(); });
    // Polling first makes the dialog open with the current step instead of zero.
    Poll();
    dialog_->show();
  });
}

// control_ is null if nothing was ever started; the join waits until the work has noticed the flag
// and returned.
BackgroundJob::~BackgroundJob() {
  if (control_) control_->RequestCancel();
  Join();
}

void BackgroundJob::Join() {
  if (worker_.joinable()) worker_.join();
}

void BackgroundJob::Cancel() {
  if (busy_ && control_) control_->RequestCancel();
}

bool BackgroundJob::CancelRequested() const { return busy_ && control_ && control_->Cancelled(); }

void BackgroundJob::ShowProgressWindow(QWidget* parent, const QString& label, const QString& cancel_caption,
                                       int delay_ms) {
  dialog_parent_ = parent;
  dialog_label_ = label;
  dialog_cancel_ = cancel_caption;
  dialog_timer_->setInterval(delay_ms);
}

// Join reaps an earlier worker, because assigning to a std::thread that is still joinable calls
// std::terminate.
bool BackgroundJob::StartErased(std::function<void(JobControl&)> work, std::function<void()> deliver) {
  if (busy_) return false;
  Join();
  busy_ = true;
  // With -1 the first Poll always differs from any real progress, so on_progress hears 0 of 0 at
  // once.
  shown_step_ = shown_steps_ = -1;
  // A new JobControl per job keeps an earlier job's cancel flag and counters out of this one.
  control_ = std::make_shared<JobControl>();
  poll_timer_->start();
  if (dialog_parent_) dialog_timer_->start();
  // The job joins the worker before it is destroyed, so `this` is alive
  // whenever the worker posts; the queued call is dropped by Qt if the job
  // is gone by the time the event loop would run it.
  worker_ = std::thread([this, control = control_, work = std::move(work), deliver = std::move(deliver)] {
    work(*control);
    QMetaObject::invokeMethod(
        this, [this, deliver] { Finish(deliver); }, Qt::QueuedConnection);
  });
  return true;
}

void BackgroundJob::Poll() {
  if (!control_) return;
  const int step = control_->Step(), steps = control_->Steps();
  if (dialog_) {
    // If steps is 0 or less, the dialog shows the busy indicator; otherwise step is clamped, so
    // step 120 of 100 shows as 100.
    dialog_->setMaximum(steps > 0 ? steps : 0);
    dialog_->setValue(steps > 0 ? std::min(step, steps) : 0);
  }
  if (step == shown_step_ && steps == shown_steps_) return;
  shown_step_ = step;
  shown_steps_ = steps;
  if (on_progress) on_progress(step, steps);
}

void BackgroundJob::Finish(const std::function<void()>& deliver) {
  Join();
  poll_timer_->stop();
  dialog_timer_->stop();
  if (dialog_) {
    dialog_->hide();
    dialog_->deleteLater();
    dialog_ = nullptr;
  }
  // busy_ is cleared before deliver, so the done callback may Start the next job.
  busy_ = false;
  deliver();
}

}  // namespace ludrix::ui
