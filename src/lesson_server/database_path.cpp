// The database's place and the shared body of the CGI programs (see
// database_path.h).  A CGI program answers every failure with an HTTP
// status, never with a crash or an empty reply the web server has to
// guess about.
#include "lesson_server/database_path.h"

#include <cstdlib>
#include <filesystem>
#include <new>

#include "lesson_server/cgi_request.h"
#include "lesson_server/lesson_store.h"

namespace ludrix {

std::string LessonDatabasePath() {
  if (const char* path = std::getenv("LUDRIX_LESSONS_DB"); path && *path) return path;
  std::filesystem::path base;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  return (base / "Morvane-K2" / "lessons.db").string();
}

int RunLessonCgi(CgiResponse (*handler)(LessonStore&, const CgiRequest&)) {
  try {
    CgiRequest request;
    int status = 400;
    if (!ReadCgiRequest(&request, &status)) {
      WriteCgiResponse(ErrorResponse(status));
      return 0;
    }
    std::string path = LessonDatabasePath(), err;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    LessonStore store;
    if (!store.Open(path, &err)) {
      WriteCgiResponse(ErrorResponse(500));
      return 0;
    }
    WriteCgiResponse(handler(store, request));
  } catch (const std::exception&) {
    WriteCgiResponse(ErrorResponse(500));
  }
  return 0;
}

}  // namespace ludrix
