// Kelvane's command line.  Every "-workbook" flips the mode, so two of them
// give the editor again; unknown options starting with "-" are skipped so
// that an old shortcut with extra switches still opens its file.
#include "command_line.h"

namespace kelvane {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  line.count = static_cast<int>(args.size());
  bool have_input = false;
  for (const std::string& arg : args) {
    if (arg == "-workbook") {
      line.workbook = !line.workbook;
    } else if (arg == "-auto") {
      line.unattended = true;
    } else if (!arg.empty() && arg[0] == '-') {
      continue;
    } else if (!have_input) {
      line.input = arg;
      have_input = true;
    } else {
      line.output = arg;
    }
  }
  return line;
}

}  // namespace kelvane
