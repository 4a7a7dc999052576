// The clipboard HTML header.  Its offsets are byte positions, so the header
// has a fixed length (81 bytes with six-digit numbers) and the fragment
// always starts at 81; the end offset is the length of the whole text.
// Fragments longer than six digits allow cannot be described by the header
// and are cut so that the offsets stay true.
#include "export/html_clipboard.h"

#include <algorithm>
#include <cstdio>

namespace ludrix {

std::string HtmlClipboardText(const std::string& fragment) {
  constexpr size_t kHeader = 81;
  constexpr size_t kMaxTotal = 999999;
  std::string body = fragment.substr(0, std::min(fragment.size(), kMaxTotal - kHeader - 2));
  std::string text = "Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:000081\r\nEndFragment:000000\r\n";
  text += body;
  text += "\r\n";
  char number[8];
  std::snprintf(number, sizeof number, "%.6d", static_cast<int>(text.size()));
  text.replace(kHeader - 8, 6, number);
  return text;
}

}  // namespace ludrix
