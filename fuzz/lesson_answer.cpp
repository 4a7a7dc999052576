// Feeds arbitrary bytes to the workbook as a lesson server's answer: the
// reader, the lesson tree and the detail reader (checks in
// lesson_answer_checks.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "lesson_answer_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  if (!ludrix::fuzzing::CheckAnswer(std::string_view(reinterpret_cast<const char*>(data), size), &why)) {
    std::fprintf(stderr, "lesson answer: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
