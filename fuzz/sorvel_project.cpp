// Fuzzes the Sorvel project reader: any text is either refused with a
// reason or read into a project whose written text reads back, and writing
// that again gives the same text (the window decides "modified" by this
// comparison, so a read and written project must come out unchanged).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "regex/sorvel_project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ludrix::SorvelProject project;
  std::string err;
  if (!ludrix::ReadSorvelProject(text, "", &project, &err)) {
    if (err.empty()) std::abort();
    return 0;
  }
  const std::string first = ludrix::SorvelProjectText(project, true);
  ludrix::SorvelProject again;
  if (!ludrix::ReadSorvelProject(first, "", &again, &err)) std::abort();
  const std::string second = ludrix::SorvelProjectText(again, true);
  ludrix::SorvelProject third;
  if (!ludrix::ReadSorvelProject(second, "", &third, &err)) std::abort();
  if (ludrix::SorvelProjectText(third, true) != second) std::abort();
  return 0;
}
