// Writes ludrix's manual page ("man"), HTML reference ("html") or bash
// completion ("bash") to stdout; the build installs what it writes.
#include <iostream>
#include <string>

#include "reference.h"

int main(int argc, char** argv) {
  const std::string what = argc == 2 ? argv[1] : "";
  if (what == "man") {
    std::cout << ludrix::cli::ManualPage(LUDRIX_VERSION);
  } else if (what == "html") {
    std::cout << ludrix::cli::HtmlReference(LUDRIX_VERSION);
  } else if (what == "bash") {
    std::cout << ludrix::cli::BashCompletion();
  } else {
    std::cerr << "usage: ludrix_reference man|html|bash\n";
    return 2;
  }
  return std::cout.good() ? 0 : 1;
}
