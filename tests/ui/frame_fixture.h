// What window tests of every program share: the scripted services a window
// takes (prompter, settings in memory, file dialogs, text question, the
// launcher of hand-overs), a child-process runner that plays back lines,
// and a watch of how long the event loop went without turning.
#pragma once

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "common/child_process.h"
#include "common/prompter.h"
#include "common/settings_store.h"
#include "ui/file_dialogs.h"
#include "ui/sibling_launcher.h"
#include "ui/text_question.h"

namespace ludrix::ui::testing {

// Records what would have been started instead of starting it.
struct RecordingLauncher : ProgramLauncher {
  struct Start {
    std::string program;
    std::vector<std::string> arguments;
  };
  std::vector<Start> starts;
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments, const std::string&,
                     std::string*) override {
    starts.push_back({program, arguments});
    return true;
  }
};

// The services of one window under test.
struct Services {
  ludrix::RecordingPrompter prompter;
  ludrix::MemorySettingsStore settings;
  ScriptedDialogs dialogs;
  ScriptedTextQuestion question;
  RecordingLauncher launcher;
};

// Plays back line_count lines ("0", "1", ...; odd ones on the error
// stream), pausing pause_ms after every burst, then exits with exit_code.
// It honours the cancel flag between lines as the system runner does, and
// with hold_ms it then waits that long (still watching the flag) before
// it ends, like a child that keeps running.
class FakeProcessRunner : public ludrix::ProcessRunner {
 public:
  int line_count = 3;
  int burst = 1000;
  int pause_ms = 0;
  int hold_ms = 0;
  int exit_code = 0;
  std::atomic<int> runs{0};
  ludrix::ProcessRequest last_request;

  ludrix::ProcessResult Run(const ludrix::ProcessRequest& request, const ludrix::LineHandler& on_line,
                            const std::atomic<bool>* cancel) override {
    ++runs;
    last_request = request;
    ludrix::ProcessResult r;
    r.started = true;
    auto cancelled = [cancel] { return cancel && cancel->load(); };
    for (int i = 0; i < line_count; ++i) {
      if (cancelled()) {
        r.cancelled = true;
        return r;
      }
      on_line({i % 2 ? ludrix::ProcessStream::Error : ludrix::ProcessStream::Output, std::to_string(i), "\n"});
      if (pause_ms && (i + 1) % burst == 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
    }
    for (int waited = 0; waited < hold_ms; waited += 5) {
      if (cancelled()) {
        r.cancelled = true;
        return r;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    r.exit_code = exit_code;
    return r;
  }
};

// The longest stretch the event loop did not turn.  It counts the thread's
// processor time, not the wall clock: on a loaded test machine the thread
// may wait for a processor, which is no fault of the code.
class LoopWatch : public QObject {
 public:
  LoopWatch() {
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, [this] {
      const long long now = ThreadMs();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
    last_ = ThreadMs();
    timer_.start();
  }
  long long LongestMs() const { return longest_; }

 private:
  static long long ThreadMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  }
  QTimer timer_;
  long long last_ = 0;
  long long longest_ = 0;
};

}  // namespace ludrix::ui::testing
