// Feeds arbitrary bytes to the notepad's rich text reader.  Every character
// it reads must be one well-formed UTF-8 character (font names well-formed
// too), and what it read must come back unchanged after the writer has
// stored it, since that is what saving and reopening a project does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/rich_text_string.h"

namespace {

// Length of the well-formed UTF-8 character at `pos`, 0 if there is none.
size_t CharacterLength(const std::string& s, size_t pos) {
  const unsigned char b0 = s[pos];
  const size_t len = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || s.size() - pos < len) return 0;
  char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (size_t k = 1; k < len; ++k) {
    const unsigned char b = s[pos + k];
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  const char32_t min[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < min[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

bool IsValidUtf8(const std::string& s) {
  for (size_t pos = 0; pos < s.size();) {
    const size_t len = CharacterLength(s, pos);
    if (len == 0) return false;
    pos += len;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<ludrix::RichLine> read = ludrix::StringToRichText(text);
  for (const ludrix::RichLine& line : read) {
    for (const ludrix::RichChar& ch : line.chars) {
      if (ch.text.empty() || CharacterLength(ch.text, 0) != ch.text.size()) abort();
      if (!IsValidUtf8(ch.font)) abort();
    }
  }
  const std::vector<ludrix::RichLine> back = ludrix::StringToRichText(ludrix::RichTextToString(read));
  // A lone empty paragraph is stored as "", which reads as no paragraphs.
  if (read.size() == 1 && read[0].chars.empty()) {
    if (!back.empty()) abort();
  } else if (back != read) {
    abort();
  }
  return 0;
}
