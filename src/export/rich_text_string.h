// The notepad's rich text as the string stored in a project.  Projects keep
// the notepad as RTF in the form the Windows rich edit control writes, so
// lesson files made there load here and files saved here load there.
#pragma once

#include <string>
#include <vector>

#include "export/rich_text_html.h"

namespace ludrix {

// The notepad's paragraphs as the string stored in a project (RTF).  No
// paragraphs, or a single paragraph without characters, give "".
std::string RichTextToString(const std::vector<RichLine>& paragraphs);

// Reads RTF (text starting with "{\rtf", after optional leading blanks/line
// breaks); any other text loads as plain text with default formatting
// (RichChar defaults), one paragraph per line (CR LF, CR or LF).  "" gives no
// paragraphs.  The result is always valid UTF-8; bytes that are not, and
// lone surrogates, become U+FFFD.
std::vector<RichLine> StringToRichText(const std::string& text);

}  // namespace ludrix
