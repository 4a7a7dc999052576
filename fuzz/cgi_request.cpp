// Feeds arbitrary CGI environments and standard inputs to the lesson
// server's request reader (checks in cgi_request_checks.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "cgi_request_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  if (!ludrix::fuzzing::CheckCgiRequest(std::string_view(reinterpret_cast<const char*>(data), size), &why)) {
    std::fprintf(stderr, "cgi request: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
