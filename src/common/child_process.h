// Child processes: a program started from an argument vector (never through
// a shell), in a chosen folder, with environment additions, whose standard
// output and error arrive line by line while it runs.  The caller may stop
// it at any time through a cancel flag, and a time limit gives up on it.
//
// `ProcessRunner` is the seam: the programs and the command line hold a
// runner, the system runner forks real processes, and tests hand in a fake
// that plays back lines and an exit status without starting anything.
//
// Everything here blocks the calling thread until the child is gone; a
// window runs it on a worker thread (src/ui/process_stream.h) and the
// command line runs it directly.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ludrix {

struct ProcessRequest {
  std::vector<std::string> argv;  // argv[0] is looked up in PATH unless it holds a '/'
  std::string folder;             // working folder; empty = the caller's
  // Variables set (or replaced) in the child on top of the caller's environment.
  std::vector<std::pair<std::string, std::string>> environment;
  bool merge_output = true;  // standard error into the same stream as standard output
  int timeout_ms = 0;        // <= 0: no limit
  std::string stdin_file;    // empty: the child reads from /dev/null
};

enum class ProcessStream { Output, Error };

struct ProcessLine {
  ProcessStream stream = ProcessStream::Output;
  std::string text;      // without its line end
  std::string line_end;  // "\n", "\r\n", or empty for a last line without one
};

struct ProcessResult {
  bool started = false;    // false: the program was not found or not executable
  bool timed_out = false;  // killed because the time limit passed
  bool cancelled = false;  // killed because the cancel flag was set
  int exit_code = -1;      // the exit status when the child ended by itself
  int signal = 0;          // the signal that ended it, if one did
  std::string error;       // why it could not start

  bool Succeeded() const { return started && !timed_out && !cancelled && exit_code == 0; }
};

// Called for every complete line as it arrives, on the thread that runs the
// process; a last line without a line end is delivered when the stream ends.
using LineHandler = std::function<void(const ProcessLine&)>;

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Runs the request to its end.  cancel may be null; when set (by any
  // thread) the child and everything it started are killed within about
  // 50 ms and the result reports cancelled.
  virtual ProcessResult Run(const ProcessRequest& request, const LineHandler& on_line,
                            const std::atomic<bool>* cancel) = 0;
};

// Starts real processes in their own process group, so that a kill also
// reaches the children a compiler driver or a script starts.
class SystemProcessRunner : public ProcessRunner {
 public:
  ProcessResult Run(const ProcessRequest& request, const LineHandler& on_line,
                    const std::atomic<bool>* cancel) override;
};

// Runs a request and collects its output in one text, byte for byte.
ProcessResult RunCollecting(ProcessRunner& runner, const ProcessRequest& request, std::string* output,
                            const std::atomic<bool>* cancel = nullptr);

// Cuts a byte stream into lines.  Feed() hands every completed line to the
// handler; Finish() hands over what is left after the last line end.
class LineSplitter {
 public:
  LineSplitter(ProcessStream stream, const LineHandler& on_line) : stream_(stream), on_line_(on_line) {}
  void Feed(const char* data, size_t size);
  void Finish();

 private:
  void Emit(std::string text, bool ended);

  ProcessStream stream_;
  const LineHandler& on_line_;
  std::string pending_;
};

}  // namespace ludrix
