// Hexadecimal colour digits (see color_text.h).  The parser is strict: no
// sign, no "0x", no white space, at most eight digits, so a value always
// fits the 32 bits of a TColor.
#include "common/color_text.h"

#include <cstdio>

namespace ludrix {

std::string HexColorText(TColor color, char prefix) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%c%06X", prefix, static_cast<unsigned>(color));
  return buffer;
}

bool ParseHexColorDigits(const std::string& digits, TColor* color) {
  if (digits.empty() || digits.size() > 8) return false;
  TColor value = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return false;
    }
    value = value * 16 + static_cast<TColor>(d);
  }
  *color = value;
  return true;
}

std::string RgbHexText(TColor color) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
  return buffer;
}

}  // namespace ludrix
