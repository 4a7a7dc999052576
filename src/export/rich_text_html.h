// The notepad's rich text as the HTML that goes on the clipboard.  The
// notepad hands over its content as lines (as laid out in a 1200 pixel wide
// editor) of characters with their formatting; the window converts its
// editor document into this form.
#pragma once

#include <string>
#include <vector>

#include "common/canvas.h"

namespace ludrix {

struct RichChar {
  std::string text;  // one character, UTF-8
  std::string font = "Arial";
  int size = 10;  // points
  TColor color = kBlack;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool operator==(const RichChar&) const = default;
};

enum class RichAlignment { Left, Right, Center };

struct RichLine {
  std::vector<RichChar> chars;  // without the line break
  RichAlignment alignment = RichAlignment::Left;
  bool bullet = false;

  bool operator==(const RichLine&) const = default;
};

// HTML font size 1..7 from a point size.
int HtmlFontSize(int points);
std::string RichTextToHtml(const std::vector<RichLine>& lines);

}  // namespace ludrix
