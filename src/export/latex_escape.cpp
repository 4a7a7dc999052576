// LaTeX escaping for the definition and table exports.  Only the characters
// that would break the surrounding formula are touched; the order matters:
// backslashes go first, so the escapes added afterwards stay intact.
#include "export/latex_escape.h"

#include "common/replace_all.h"

namespace ludrix {

std::string LatexEscape(const std::string& text) {
  std::string result = ReplaceAll(text, "\\", "");
  result = ReplaceAll(result, "#", "\\#");
  result = ReplaceAll(result, "$", "\\$");
  return ReplaceAll(result, "&", "\\&");
}

}  // namespace ludrix
