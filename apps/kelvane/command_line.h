// What Kelvane was asked to do on its command line.  The arguments are
// walked once at start-up: "-workbook" toggles the mode, "-auto" asks for
// the unattended export, the first plain argument is the file to open (or
// the export's input) and the last later plain argument the export target.
#pragma once

#include <string>
#include <vector>

namespace kelvane {

struct CommandLine {
  bool workbook = false;
  bool unattended = false;
  std::string input;   // first argument not starting with "-"
  std::string output;  // the last of the later such arguments
  int count = 0;       // number of arguments, the program name excluded

  // With two or more arguments the program runs one job and ends without
  // ever showing its window.
  bool EndsWithoutWindow() const { return count >= 2; }
  bool RunsUnattendedExport() const { return unattended && !input.empty(); }
};

// args excludes the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace kelvane
