// The system runner starts the child with posix_spawnp rather than fork and
// exec: the windows start processes from worker threads, and between fork
// and exec a multithreaded program may only call async-signal-safe
// functions, which rules out building the argument and environment vectors
// there.  posix_spawn prepares everything in the parent and reports a
// program that cannot be executed as an error instead of a child that exits
// with 127.
//
// The child gets its own process group, so a kill (time limit, cancel)
// reaches a compiler driver's or a script's own children too; its output
// pipes are drained while it runs so that a chatty child never blocks on a
// full pipe.  The loop waits at most 50 ms in poll(), which bounds how long
// a cancel takes to act.  A child that has ended but left a background
// process holding its pipe is not waited for beyond a short quiet spell.
#include "common/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

extern char** environ;

namespace ludrix {

void LineSplitter::Feed(const char* data, size_t size) {
  size_t start = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != '\n') continue;
    pending_.append(data + start, i - start);
    Emit(std::move(pending_), true);
    pending_.clear();
    start = i + 1;
  }
  pending_.append(data + start, size - start);
}

void LineSplitter::Finish() {
  if (!pending_.empty()) Emit(std::move(pending_), false);
  pending_.clear();
}

void LineSplitter::Emit(std::string text, bool ended) {
  std::string end = ended ? "\n" : "";
  if (ended && !text.empty() && text.back() == '\r') {
    text.pop_back();
    end = "\r\n";
  }
  if (on_line_) on_line_(ProcessLine{stream_, std::move(text), std::move(end)});
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollSliceMs = 50;
constexpr int kQuietAfterExitMs = 100;

// The caller's environment with the request's variables set on top, as
// "NAME=value" strings in a stable order.
std::vector<std::string> ChildEnvironment(const ProcessRequest& request) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq) vars[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
  }
  for (const auto& [name, value] : request.environment) vars[name] = value;
  std::vector<std::string> out;
  out.reserve(vars.size());
  for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
  return out;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

struct Pipe {
  int read = -1, write = -1;
  bool Open() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
  void CloseRead() {
    if (read >= 0) close(read);
    read = -1;
  }
  void CloseWrite() {
    if (write >= 0) close(write);
    write = -1;
  }
};

// Owns the spawn attributes and file actions for one start.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attr_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  void Prepare(const ProcessRequest& request, const Pipe& out, const Pipe& err) {
    const std::string& input = request.stdin_file.empty() ? std::string("/dev/null") : request.stdin_file;
    posix_spawn_file_actions_addopen(&actions_, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions_, request.merge_output ? out.write : err.write, 2);
    if (!request.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions_, request.folder.c_str());
    // A new process group, default signal handling and no blocked signals:
    // the child must not inherit the caller's ignored SIGPIPE or its mask.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigmask(&attr_, &none);
    posix_spawnattr_setsigdefault(&attr_, &defaults);
    posix_spawnattr_setpgroup(&attr_, 0);
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attr() const { return &attr_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

// Drains the child's pipes until both end, the child ends and stays quiet,
// the time limit passes or the cancel flag is set.
class Drain {
 public:
  Drain(pid_t pid, const ProcessRequest& request, const LineHandler& on_line, const std::atomic<bool>* cancel)
      : pid_(pid),
        request_(request),
        cancel_(cancel),
        out_(ProcessStream::Output, on_line),
        err_(ProcessStream::Error, on_line),
        deadline_(Clock::now() + std::chrono::milliseconds(request.timeout_ms)) {}

  void Run(int out_fd, int err_fd, ProcessResult* result);

 private:
  bool StopRequested(ProcessResult* result);
  bool ReadOnce(pollfd* fds, int count);
  void ReapIfEnded(ProcessResult* result);

  pid_t pid_;
  const ProcessRequest& request_;
  const std::atomic<bool>* cancel_;
  LineSplitter out_, err_;
  Clock::time_point deadline_;
  bool reaped_ = false;
  Clock::time_point ended_at_;
};

bool Drain::StopRequested(ProcessResult* result) {
  if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
    result->cancelled = true;
  } else if (request_.timeout_ms > 0 && Clock::now() >= deadline_) {
    result->timed_out = true;
  } else {
    return false;
  }
  if (!reaped_) kill(-pid_, SIGKILL);
  return true;
}

// Reads from every ready pipe; closes a pipe at its end.  False when no
// pipe had anything to say during the slice.
bool Drain::ReadOnce(pollfd* fds, int count) {
  if (poll(fds, count, kPollSliceMs) <= 0) return false;
  char buffer[8192];
  bool any = false;
  for (int i = 0; i < count; ++i) {
    if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    if (n > 0) {
      (i == 0 ? out_ : err_).Feed(buffer, static_cast<size_t>(n));
      any = true;
    } else if (n == 0 || errno != EINTR) {
      close(fds[i].fd);
      fds[i].fd = -1;
    }
  }
  return any;
}

void Drain::ReapIfEnded(ProcessResult* result) {
  if (reaped_) return;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return;
  reaped_ = true;
  ended_at_ = Clock::now();
  if (WIFEXITED(status)) result->exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result->signal = WTERMSIG(status);
}

void Drain::Run(int out_fd, int err_fd, ProcessResult* result) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  const int count = err_fd >= 0 ? 2 : 1;
  for (;;) {
    if (StopRequested(result)) break;
    bool open = fds[0].fd >= 0 || (count == 2 && fds[1].fd >= 0);
    if (!open) break;
    bool read_something = ReadOnce(fds, count);
    ReapIfEnded(result);
    if (reaped_ && !read_something && Clock::now() - ended_at_ >= std::chrono::milliseconds(kQuietAfterExitMs)) break;
  }
  for (pollfd& p : fds)
    if (p.fd >= 0) close(p.fd);
  out_.Finish();
  err_.Finish();
  if (!reaped_) {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    if (!result->cancelled && !result->timed_out && WIFEXITED(status)) result->exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result->signal = WTERMSIG(status);
  }
}

}  // namespace

ProcessResult SystemProcessRunner::Run(const ProcessRequest& request, const LineHandler& on_line,
                                       const std::atomic<bool>* cancel) {
  ProcessResult result;
  if (request.argv.empty()) {
    result.error = "no program to run";
    return result;
  }
  Pipe out, err;
  if (!out.Open() || (!request.merge_output && !err.Open())) {
    result.error = std::string("cannot create a pipe: ") + std::strerror(errno);
    out.CloseRead(), out.CloseWrite(), err.CloseRead(), err.CloseWrite();
    return result;
  }
  std::vector<std::string> args = request.argv;
  std::vector<std::string> env = ChildEnvironment(request);
  std::vector<char*> argv = Pointers(args), envp = Pointers(env);
  SpawnSetup setup;
  setup.Prepare(request, out, err);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], setup.actions(), setup.attr(), argv.data(), envp.data());
  out.CloseWrite();
  err.CloseWrite();
  if (rc != 0) {
    out.CloseRead();
    err.CloseRead();
    result.error = request.argv[0] + ": " + std::strerror(rc);
    return result;
  }
  result.started = true;
  Drain(pid, request, on_line, cancel).Run(out.read, err.read, &result);
  return result;
}

ProcessResult RunCollecting(ProcessRunner& runner, const ProcessRequest& request, std::string* output,
                            const std::atomic<bool>* cancel) {
  return runner.Run(
      request,
      [output](const ProcessLine& line) {
        if (!output) return;
        output->append(line.text);
        output->append(line.line_end);
      },
      cancel);
}

}  // namespace ludrix
