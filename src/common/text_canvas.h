// TTextCanvas: lines of text with tab stops, subscripts and superscripts,
// as the definition and table pictures show them.  In a text "_" starts a
// subscript and "^" a superscript (each further marker goes one level
// deeper), the byte 255 returns to the baseline, and the bytes 253 and 254
// draw a literal "_" and "^".  Font runs draw byte ranges of the text
// (counted from 1 over the lines joined by CR LF) in another font, shifted
// by a factor of the line height.
//
// Arrange() computes where every character goes with the metrics of a
// canvas; Render() fills the picture and draws it.  Both only use the
// Canvas interface, so the layout is tested with a canvas of fixed metrics.
#pragma once

#include <string>
#include <vector>

#include "common/canvas.h"

namespace ludrix {

struct TFontRun {
  Font font;
  int first = 0;  // first and last byte index, from 1, inclusive
  int last = 0;
  double factor = 0;  // vertical shift as a fraction of the height of "X"
};

class TTextCanvas {
 public:
  static constexpr char kBaseline = '\xFF';
  static constexpr char kLiteralCaret = '\xFE';
  static constexpr char kLiteralUnderscore = '\xFD';

  std::vector<std::string> Lines;
  Font font;                    // the picture's own font
  TColor brush_color = kWhite;  // background
  bool large_fonts = false;     // no extra pixel before a first level change

  void AddFontRun(const Font& run_font, int first, int last, double factor) {
    runs_.push_back({run_font, first, last, factor});
  }
  void ClearFontRuns() { runs_.clear(); }
  const std::vector<TFontRun>& FontRuns() const { return runs_; }

  struct Glyph {
    int x = 0;
    int y = 0;
    Font font;
    std::string text;
  };
  struct Layout {
    std::vector<Glyph> glyphs;
    std::vector<int> tab_stops;
    int width = 0;
    int height = 0;
  };

  // Places every visible character, measuring on the canvas (whose font is
  // changed while measuring and restored afterwards).
  Layout Arrange(Canvas& canvas) const;
  // Fills width × height at (left, top) with the brush colour and draws the
  // text over it without background; returns the size drawn.
  TPoint Render(Canvas& canvas, int left = 0, int top = 0) const;

  // The level rules, shared with the name drawing of the graphs: the next
  // level after a "^" (up) or "_" marker, the font size at a level, and the
  // vertical offset (positive is down) at a level.  A first step away from
  // the baseline reports it through first_step.
  static int NextLevel(int level, bool up, bool* first_step = nullptr);
  static int SizeAtLevel(int size, int level);
  static int OffsetAtLevel(int size, int level);

 private:
  // Lays the text out with the given tab stops; the x before the j-th tab
  // of each line is reported for stops not yet known.
  Layout Walk(Canvas& canvas, const std::vector<int>& stops, std::vector<int>* x_before_tab) const;

  std::vector<TFontRun> runs_;
};

}  // namespace ludrix
