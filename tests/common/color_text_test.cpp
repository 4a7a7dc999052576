// The hexadecimal colour core against a reference built on strtoul, and
// the written forms of the formats that use it.
#include "common/color_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <random>

namespace ludrix {
namespace {

// What the formats accept: one to eight hexadecimal digits and nothing else.
bool ReferenceParse(const std::string& digits, TColor* color) {
  if (digits.empty() || digits.size() > 8) return false;
  for (char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  *color = static_cast<TColor>(std::strtoul(digits.c_str(), nullptr, 16));
  return true;
}

TEST(ColorText, ParsingAgreesWithTheReferenceOnRandomText) {
  std::mt19937 rng(7);
  const std::string alphabet = "0123456789abcdefABCDEFgxX -+ ";
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (int n = static_cast<int>(rng() % 11); n > 0; --n) text += alphabet[rng() % alphabet.size()];
    TColor expected = 0xDEAD, actual = 0xDEAD;
    bool ok = ReferenceParse(text, &expected);
    ASSERT_EQ(ParseHexColorDigits(text, &actual), ok) << '"' << text << '"';
    if (ok) {
      ASSERT_EQ(actual, expected) << text;
    }
  }
}

TEST(ColorText, WrittenFormsReadBack) {
  struct Case {
    TColor color;
    const char* stored;  // HexColorText with "$"
    const char* rgb;     // RgbHexText, red first
  };
  const Case cases[] = {
      {0x000000, "$000000", "000000"},
      {0x0000FF, "$0000FF", "FF0000"},
      {0xE1FFFF, "$E1FFFF", "FFFFE1"},
      {0x123456, "$123456", "563412"},
      {0x1234567, "$1234567", "674523"},  // more than 24 bits: the stored form
                                          // keeps them
      {0xFFFFFFFF, "$FFFFFFFF", "FFFFFF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexColorText(c.color, '$'), c.stored);
    EXPECT_EQ(HexColorText(c.color, '#'), "#" + std::string(c.stored + 1));
    EXPECT_EQ(RgbHexText(c.color), c.rgb);
    TColor back = 0;
    ASSERT_TRUE(ParseHexColorDigits(std::string(c.stored + 1), &back));
    EXPECT_EQ(back, c.color);
  }
}

}  // namespace
}  // namespace ludrix
