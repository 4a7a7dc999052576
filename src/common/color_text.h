// The hexadecimal core of the colour notations.  Every file format writes
// colours its own way: the automaton file "$00FF00" and the Quenby project
// "#00FF00" print the stored value (blue in the high byte), the web formats
// "#FF0000" put red first.  Each format keeps its own prefix and rules
// around the digits; the digits themselves are written and read here.
#pragma once

#include <string>

#include "common/canvas.h"

namespace ludrix {

// prefix + the stored value as at least six upper-case hexadecimal digits.
std::string HexColorText(TColor color, char prefix);
// One to eight hexadecimal digits in either letter case, nothing else.
bool ParseHexColorDigits(const std::string& digits, TColor* color);
// "RRGGBB": red, green and blue as two upper-case digits each, red first.
std::string RgbHexText(TColor color);

}  // namespace ludrix
