// Fuzzes the T-diagram reader with the checks of tdiagram_checks.h.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tdiagram_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!ludrix::ostrel::CheckTDiagramInput(text).empty()) std::abort();
  return 0;
}
