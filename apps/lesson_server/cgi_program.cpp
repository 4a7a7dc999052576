// The request loop of the lesson server's programs (see cgi_program.h).
// Every failure is answered with an HTTP status, never with a crash or an
// empty reply the web server has to guess about.  The database is opened
// on the first request and kept; when it cannot be opened the request gets
// a 500 and the next one tries again.
#include "cgi_program.h"

#include <fcgiapp.h>
#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "lesson_server/database_path.h"

namespace ludrix {
namespace {

bool OpenStore(LessonStore& store) {
  if (store.IsOpen()) return true;
  std::string path = LessonDatabasePath(), err;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return store.Open(path, &err);
}

// One request read with parameter and read, answered as text.
std::string Answer(LessonStore& store, LessonHandler handler, const CgiParameter& parameter,
                   const CgiBodyReader& read) {
  try {
    CgiRequest request;
    int status = 400;
    if (!ReadCgiRequest(parameter, read, &request, &status)) return CgiResponseText(ErrorResponse(status));
    if (!OpenStore(store)) return CgiResponseText(ErrorResponse(500));
    return CgiResponseText(handler(store, request));
  } catch (const std::exception&) {
    return CgiResponseText(ErrorResponse(500));
  }
}

int RunOnce(LessonHandler handler) {
  LessonStore store;
  auto parameter = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  auto read = [](char* buffer, size_t n) { return std::fread(buffer, 1, n, stdin); };
  std::string text = Answer(store, handler, parameter, read);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return 0;
}

int RunFastCgi(LessonHandler handler) {
  // The web server that spawned us owns us: when it goes, even killed
  // without a chance to stop its programs, we go too instead of waiting
  // on its socket forever.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  FCGX_Request request;
  if (FCGX_InitRequest(&request, 0, 0) != 0) return 1;
  LessonStore store;
  while (FCGX_Accept_r(&request) >= 0) {
    auto parameter = [&](const char* name) -> std::string {
      const char* v = FCGX_GetParam(name, request.envp);
      return v ? v : "";
    };
    auto read = [&](char* buffer, size_t n) {
      int got = FCGX_GetStr(buffer, static_cast<int>(n), request.in);
      return got > 0 ? static_cast<size_t>(got) : size_t{0};
    };
    std::string text = Answer(store, handler, parameter, read);
    FCGX_PutStr(text.data(), static_cast<int>(text.size()), request.out);
    FCGX_Finish_r(&request);
  }
  return 0;
}

}  // namespace

int RunLessonProgram(LessonHandler handler) {
  if (FCGX_Init() != 0) return 1;
  return FCGX_IsCGI() ? RunOnce(handler) : RunFastCgi(handler);
}

}  // namespace ludrix
