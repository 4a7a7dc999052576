// "quenby PROJECT OUT": the C# LALR(1) compiler of a project written to OUT
// without any window, so it also runs without a display.  A Scheme project
// writes nothing.  Messages go to the given stream; no question is asked
// (the ignore token is not added).
#pragma once

#include <ostream>
#include <string>

namespace quenby {

// 0 when OUT was written (or the project is a Scheme project), 1 when the
// project could not be read or no compiler came out, 2 when OUT could not
// be written.
int BatchGenerate(const std::string& project, const std::string& out, std::ostream& messages);

}  // namespace quenby
