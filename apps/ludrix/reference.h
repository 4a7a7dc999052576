// The manual page, the HTML reference and the bash completion of ludrix, written from
// the command table the tool itself parses with, so neither can name a
// command or option the tool does not have.  The build runs them through
// tools/reference and installs the results.
#pragma once

#include <string>

namespace ludrix::cli {

// The manual page ludrix(1) in roff (man macros).
std::string ManualPage(const std::string& version);

// The command reference of the HTML manual (help/ludrix.html).
std::string HtmlReference(const std::string& version);

// A bash completion script: groups, commands and options by position, file
// names for operands and option values.
std::string BashCompletion();

}  // namespace ludrix::cli
