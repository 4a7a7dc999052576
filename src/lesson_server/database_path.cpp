// The database's place (see database_path.h).
#include "lesson_server/database_path.h"

#include <cstdlib>
#include <filesystem>

namespace ludrix {

std::string LessonDatabasePath() {
  // An empty variable counts as unset here and below; with only HOME=/home/u set, the result is
  // /home/u/.local/share/Morvane-K2/lessons.db.
  if (const char* path = std::getenv("LUDRIX_LESSONS_DB"); path && *path) return path;
  std::filesystem::path base;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    // With neither variable set, the folder is relative to the current directory.
    base = ".";
  }
  return (base / "Morvane-K2" / "lessons.db").string();
}

}  // namespace ludrix
