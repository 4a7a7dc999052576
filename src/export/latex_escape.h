// Escaping of automaton names and symbols for the LaTeX exports.
#pragma once

#include <string>

namespace ludrix {

// Makes a text safe inside LaTeX math and texttt: backslashes are dropped
// (a name cannot smuggle in commands) and #, $ and & get a backslash.
std::string LatexEscape(const std::string& text);

}  // namespace ludrix
