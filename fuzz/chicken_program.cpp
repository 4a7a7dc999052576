// Feeds arbitrary chicken programs to the chicken world and lets a machine
// steer the chickens (checks in chicken_checks.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "chicken_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  if (!ludrix::fuzzing::CheckChickenProgram(std::string_view(reinterpret_cast<const char*>(data), size), &why)) {
    std::fprintf(stderr, "chicken program: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
