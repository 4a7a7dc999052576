// Starting the update program with posix_spawn, detached: the program does
// not wait for it and reports nothing either way.
#include "common/updater.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

namespace ludrix {

bool StartUpdater(const std::string& program_folder) {
  std::string folder = program_folder;
  if (folder.empty() || folder.back() != '/') folder += '/';
  std::string path = folder + "../Ludrix_up_date";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || access(path.c_str(), X_OK) != 0) return false;
  char* argv[] = {path.data(), const_cast<char*>("auto"), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // The updater outlives us; reap it without blocking when it ends early.
  waitpid(pid, nullptr, WNOHANG);
  return true;
}

}  // namespace ludrix
