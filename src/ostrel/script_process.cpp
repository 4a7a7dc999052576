// The script process on POSIX: posix_spawn in a process group of its own
// (so Stop ends the script's children too), one pipe for standard output
// and error, /dev/null as standard input, poll for the output.
#include "ostrel/script_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// The parent's environment, handed to the child by posix_spawnp.
extern char** environ;

namespace ludrix::ostrel {
namespace {

class PosixScriptProcess : public ScriptProcess {
 public:
  // Stop kills and reaps the child first, so destroying the object leaves no running script
  // behind.
  ~PosixScriptProcess() override {
    Stop();
    if (fd_ >= 0) close(fd_);
  }

  bool Start(const std::vector<std::string>& argv, const std::string& folder, std::string* err) override {
    int fds[2];
    // O_CLOEXEC keeps the pipe ends from being inherited as they are; the dup2 copies onto 1 and 2
    // do not carry the flag. An empty argv is reported like a pipe failure.
    if (argv.empty() || pipe2(fds, O_CLOEXEC) != 0) {
      if (err) *err = "cannot create a pipe";
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Process group 0 makes the child's pid the group id, which kill(-pid_) in Stop relies on.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int rc = posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent drops its write end here, or read would never see end of output after the script
    // exits.
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      pid_ = -1;
      if (err) *err = "cannot start " + argv[0] + ": " + std::strerror(rc);
      return false;
    }
    fd_ = fds[0];
    return true;
  }

  bool Pump(int timeout_ms, const std::function<void(const std::string&)>& on_line) override {
    // After end of output only the exit status is left, and Reap(true) blocks for it.
    if (fd_ < 0) return Reap(true);
    pollfd p{fd_, POLLIN, 0};
    int ready = poll(&p, 1, timeout_ms);
    if (ready < 0 && errno == EINTR) return false;
    // Timeout or interrupted wait: nothing to hand over yet, and the caller tries again.
    if (ready <= 0) return false;
    char buffer[65536];
    // Read what is there, up to the end of the output.
    for (;;) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // Zero bytes means the script and all its children closed the pipe; a last line without a
      // newline is delivered here.
      if (n <= 0) {
        close(fd_);
        fd_ = -1;
        if (!pending_.empty()) on_line(pending_);
        pending_.clear();
        return Reap(true);
      }
      Deliver(buffer, static_cast<size_t>(n), on_line);
      pollfd again{fd_, POLLIN, 0};
      // Reads on only while more is ready at once, so a timer-driven call never blocks after its
      // first wait.
      if (poll(&again, 1, 0) <= 0) return false;
    }
  }

  void Stop() override {
    if (pid_ > 0 && !ended_) {
      // A negative pid signals the whole process group, so the script's children end too.
      kill(-pid_, SIGKILL);
      Reap(true);
    }
  }

  int ExitStatus() const override { return status_; }

 private:
  void Deliver(const char* data, size_t n, const std::function<void(const std::string&)>& on_line) {
    for (size_t i = 0; i < n; ++i) {
      // Lines may span reads: bytes collect in pending_ until a newline, so a\r\nb hands over a
      // now and keeps b.
      if (data[i] == '\r') continue;
      if (data[i] == '\n') {
        on_line(pending_);
        pending_.clear();
      } else {
        pending_ += data[i];
      }
    }
  }

  bool Reap(bool wait) {
    if (ended_ || pid_ <= 0) return true;
    int status = 0;
    pid_t r;
    do {
      r = waitpid(pid_, &status, wait ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r != pid_) return false;
    ended_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  // Once set, Reap and Stop do nothing, so the pid is never waited on or signalled twice.
  bool ended_ = false;
  int status_ = -1;
  std::string pending_;
};

}  // namespace

std::unique_ptr<ScriptProcess> MakeScriptProcess() { return std::make_unique<PosixScriptProcess>(); }

}  // namespace ludrix::ostrel
