// The child process a diagram run needs, behind a seam: the script runs
// with its standard output and error merged, without standard input, in
// the diagram's folder, and its output arrives line by line.  The window
// drives it from a timer through Pump; the command line waits in Pump;
// tests put a fake in its place.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ludrix::ostrel {

class ScriptProcess {
 public:
  virtual ~ScriptProcess() = default;
  // Starts argv[0] (looked up in PATH) with its arguments in folder.
  virtual bool Start(const std::vector<std::string>& argv, const std::string& folder, std::string* err) = 0;
  // Waits at most timeout_ms (< 0: until the end) for output and hands
  // every complete line to on_line (without its line break; carriage
  // returns removed).  True once the process has ended and its last,
  // unterminated line has been handed over too.
  virtual bool Pump(int timeout_ms, const std::function<void(const std::string&)>& on_line) = 0;
  // Ends the process and everything it started.
  virtual void Stop() = 0;
  // The exit status once Pump returned true; -1 when killed by a signal.
  virtual int ExitStatus() const = 0;
};

// The process on this system.
std::unique_ptr<ScriptProcess> MakeScriptProcess();

}  // namespace ludrix::ostrel
