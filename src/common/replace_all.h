// Text replacement without regular expressions, for templates and file
// names where the search text is literal.
#pragma once

#include <string>

namespace ludrix {

// Every occurrence of search replaced, left to right; the scan continues
// after each inserted replacement, so replacements are never rescanned.
// An empty search returns the text unchanged.
std::string ReplaceAll(const std::string& text, const std::string& search, const std::string& replacement);

}  // namespace ludrix
