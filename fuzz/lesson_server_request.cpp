// Feeds arbitrary requests to the lesson server's handlers, the protocol
// and the teacher pages, against a database in memory (checks in
// lesson_server_checks.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "lesson_server_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ludrix::LessonStore* store = [] {
    auto* s = new ludrix::LessonStore;
    if (!ludrix::fuzzing::FillServer(*s)) std::abort();
    return s;
  }();
  std::string why;
  if (!ludrix::fuzzing::CheckServerRequest(*store, std::string_view(reinterpret_cast<const char*>(data), size), &why)) {
    std::fprintf(stderr, "lesson server: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
