// The two runners of the frame: background work with progress and Cancel,
// and a child process whose lines reach the window's thread in order while
// the event loop keeps turning.  Both must be safe to destroy mid-run.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <ctime>
#include <thread>

#include "common/child_process.h"
#include "ui/background_job.h"
#include "ui/frame_fixture.h"
#include "ui/process_job.h"

using namespace ludrix;
using namespace ludrix::ui;

namespace {

using FakeRunner = ludrix::ui::testing::FakeProcessRunner;
using ludrix::ui::testing::LoopWatch;

}  // namespace

// Drives BackgroundJob and ProcessJob directly, with no program window around them.
class JobsTest : public QObject {
  Q_OBJECT

 private slots:
  void BackgroundResultArrivesOnTheWindowThread() {
    BackgroundJob job;
    QThread* gui = QThread::currentThread();
    QThread* seen = nullptr;
    int result = 0;
    std::vector<int> progress;
    job.on_progress = [&](int step, int) { progress.push_back(step); };
    QVERIFY(job.Start<int>(
        [](JobControl& c) {
          for (int i = 1; i <= 4; ++i) {
            // Four steps 70 ms apart keep the job busy long enough for the checks right after
            // Start.
            c.SetProgress(i, 4);
            std::this_thread::sleep_for(std::chrono::milliseconds(70));
          }
          return 42;
        },
        [&](int r) {
          seen = QThread::currentThread();
          result = r;
        }));
    QVERIFY(job.Busy());
    // A second Start while busy is refused and returns false.
    QVERIFY(!job.Start<int>([](JobControl&) { return 0; }, nullptr));  // one at a time
    QTRY_VERIFY(!job.Busy());
    QCOMPARE(result, 42);
    QCOMPARE(seen, gui);
    QVERIFY(!progress.empty());
    // Reports may be merged, so the test accepts fewer than four, but never in the wrong order.
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    // It can run again.
    QVERIFY(job.Start<int>([](JobControl&) { return 7; }, [&](int r) { result = r; }));
    QTRY_COMPARE(result, 7);
  }

  void CancelReallyStopsTheWork() {
    BackgroundJob job;
    std::atomic<long> loops{0};
    bool stopped_early = false;
    QVERIFY(job.Start<bool>(
        [&loops](JobControl& c) {
          // Would run for a minute without the flag.
          for (int i = 0; i < 60000 && !c.Cancelled(); ++i) {
            ++loops;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
          return c.Cancelled();
        },
        [&](bool cancelled) { stopped_early = cancelled; }));
    QTRY_VERIFY(loops > 20);
    QElapsedTimer clock;
    clock.start();
    job.Cancel();
    QVERIFY(job.CancelRequested());
    QTRY_VERIFY(!job.Busy());
    // Cancel must stop the work within a second.
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(stopped_early);
    const long after = loops;
    QTest::qWait(50);
    // The counter stays still after the job is no longer busy, which shows the worker really
    // stopped.
    QCOMPARE(loops.load(), after);
  }

  void ProgressWindowAppearsLateAndCancels() {
    QWidget window;
    window.show();
    BackgroundJob job;
    // The test expects no progress window right after Start, and none after a short job ends and
    // 150 ms pass.
    job.ShowProgressWindow(&window, "Processing...", "Cancel", 100);
    bool cancelled = false;
    QVERIFY(job.Start<bool>(
        [](JobControl& c) {
          while (!c.Cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return true;
        },
        [&](bool c) { cancelled = c; }));
    QVERIFY(!job.ProgressWindow());
    QTRY_VERIFY(job.ProgressWindow() && job.ProgressWindow()->isVisible());
    QCOMPARE(job.ProgressWindow()->labelText(), QString("Processing..."));
    QPushButton* cancel = job.ProgressWindow()->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QString("Cancel"));
    // The dialog's own button cancels the job, just as Cancel() does.
    cancel->click();
    QTRY_VERIFY(!job.Busy());
    QVERIFY(cancelled);
    // The progress window is gone once the job ends.
    QVERIFY(!job.ProgressWindow());
    // A short job never shows it.
    QVERIFY(job.Start<bool>([](JobControl&) { return true; }, nullptr));
    QTRY_VERIFY(!job.Busy());
    QTest::qWait(150);
    QVERIFY(!job.ProgressWindow());
  }

  void DestroyingABusyJobStopsItQuietly() {
    bool delivered = false;
    std::atomic<bool> work_saw_cancel{false};
    {
      BackgroundJob job;
      job.Start<int>(
          [&](JobControl& c) {
            while (!c.Cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            work_saw_cancel = true;
            return 1;
          },
          [&](int) { delivered = true; });
      // The wait lets the work start before the job is destroyed at the end of the block.
      QTest::qWait(20);
    }
    // By the time the destructor returns, the work has seen the cancel flag.
    QVERIFY(work_saw_cancel);
    QTest::qWait(50);
    // The result callback is never delivered, even after the loop has had 50 ms to turn.
    QVERIFY(!delivered);
  }

  void ProcessLinesArriveInOrderWhileTheLoopTurns() {
    FakeRunner runner;
    // That is 200000 lines in bursts of 50000, with 1 ms pauses between them.
    runner.line_count = 200000;
    runner.burst = 50000;
    runner.pause_ms = 1;
    ProcessJob job(&runner);
    std::vector<int> numbers;
    std::vector<ProcessStream> streams;
    QStringList shown;
    bool finished = false;
    QThread* gui = QThread::currentThread();
    bool on_gui = true;
    job.on_line = [&](const ProcessLine& l) {
      on_gui = on_gui && QThread::currentThread() == gui;
      numbers.push_back(std::stoi(l.text));
      streams.push_back(l.stream);
      shown << QString::fromStdString(l.text);  // as a console window would
    };
    // A plain event loop, as the window's: QTRY's waiting sleeps between turns.
    QEventLoop loop;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    size_t lines_at_end = 0;
    job.on_finished = [&](const ProcessResult& r) {
      // Taking the count when the finish arrives proves every line was delivered before
      // on_finished.
      lines_at_end = numbers.size();
      finished = r.Succeeded();
      loop.quit();
    };
    LoopWatch watch;
    ProcessRequest request;
    request.argv = {"compiler", "file"};
    QVERIFY(job.Start(request));
    QVERIFY(job.Running());
    // A second Start while running is refused.
    QVERIFY(!job.Start(request));
    loop.exec();
    QVERIFY(finished);
    QCOMPARE(lines_at_end, size_t(200000));  // every line before the end
    QVERIFY(!job.Running());
    QVERIFY(on_gui);
    for (int i = 0; i < 200000; ++i) QCOMPARE(numbers[i], i);
    QCOMPARE(streams[1], ProcessStream::Error);
    QVERIFY2(watch.LongestMs() < 50, qPrintable(QString::number(watch.LongestMs())));
    QCOMPARE(runner.last_request.argv, (std::vector<std::string>{"compiler", "file"}));
  }

  void ARealChildStreamsAndIsKilled() {
    // No runner is given, and this test starts a real shell.
    ProcessJob job;
    QStringList lines;
    ProcessResult result;
    bool finished = false;
    job.on_line = [&](const ProcessLine& l) { lines << QString::fromStdString(l.text); };
    job.on_finished = [&](const ProcessResult& r) {
      result = r;
      finished = true;
    };
    ProcessRequest request;
    // exec replaces the shell with sleep, so the child keeps running after printing its two lines.
    request.argv = {"/bin/sh", "-c", "echo one; echo two; exec sleep 30"};
    QVERIFY(job.Start(request));
    QTRY_COMPARE(lines, QStringList({"one", "two"}));  // before the child ends
    QVERIFY(!finished);
    // Kill ends the child early, and the finish reports cancelled.
    job.Kill();
    QTRY_VERIFY(finished);
    QVERIFY(result.cancelled);
  }

  void DestroyingARunningProcessJobKillsTheChild() {
    QElapsedTimer clock;
    clock.start();
    bool finished = false;
    {
      ProcessJob job;
      job.on_finished = [&](const ProcessResult&) { finished = true; };
      ProcessRequest request;
      request.argv = {"sleep", "30"};
      QVERIFY(job.Start(request));
      QTest::qWait(50);
    }
    // The job is destroyed in well under the child's 30 seconds, so destruction must have stopped
    // it.
    QVERIFY(clock.elapsed() < 2000);
    QTest::qWait(50);
    // A job destroyed mid-run never calls on_finished.
    QVERIFY(!finished);
  }
};

QTEST_MAIN(JobsTest)
#include "jobs_test.moc"
