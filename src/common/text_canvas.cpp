// The text picture walks the text byte by byte (a UTF-8 sequence counts as
// one character) with a current x, the current line's top and a level p:
// negative levels are superscripts, positive ones subscripts.  Characters
// away from the baseline get a smaller font and a vertical offset that grow
// with |p|; the level steps shrink with depth (3, then 2 beyond 6, then 1
// beyond 12) so that deep nesting stays readable.
//
// Tab stops line up columns over all lines: stop j lies one blank right of
// the widest x any line reaches before its j-th tab, measured with the stops
// before it already in place, so text after a tab never overlaps the
// column before it.
#include "common/text_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ludrix {
namespace {

// Rounds halves to even, as the pictures were first measured.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

size_t Utf8Length(const std::string& text, size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  size_t len = 1;
  while (len < n && i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
  return len;
}

class FontGuard {
 public:
  explicit FontGuard(Canvas& c) : canvas_(c), saved_(c.font) {}
  ~FontGuard() { canvas_.font = saved_; }

 private:
  Canvas& canvas_;
  Font saved_;
};

}  // namespace

int TTextCanvas::NextLevel(int level, bool up, bool* first_step) {
  if (first_step) *first_step = level == 0;
  if (level == 0) level = up ? -3 : 3;
  int depth = up ? -level : level;  // how far the level already is in this direction
  int step = depth > 12 ? 1 : depth > 6 ? 2 : 3;
  return up ? level - step : level + step;
}

int TTextCanvas::SizeAtLevel(int size, int level) { return size - std::abs(Round(size / 10.0 * level / 2.0)); }

int TTextCanvas::OffsetAtLevel(int size, int level) { return Round(size / 10.0 * level * 0.8); }

TTextCanvas::Layout TTextCanvas::Walk(Canvas& canvas, const std::vector<int>& stops,
                                      std::vector<int>* x_before_tab) const {
  FontGuard guard(canvas);
  Layout layout;
  std::string text;
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (i) text += "\r\n";
    text += Lines[i];
  }

  canvas.font = font;
  const int line_height = canvas.TextHeight("X");
  int x = 0, top = 0, level = 0, tab = 0;
  for (size_t i = 0; i < text.size();) {
    const int index = static_cast<int>(i) + 1;
    const TFontRun* run = nullptr;
    for (const TFontRun& r : runs_) {
      if (index >= r.first && index <= r.last) {
        run = &r;
        break;
      }
    }
    Font current = run ? run->font : font;
    int shift = 0;
    if (run) {
      canvas.font = current;
      shift = Round(canvas.TextHeight("X") * run->factor);
    }

    const char c = text[i];
    size_t len = 1;
    std::string glyph;
    if (c == '\r') {
      top += line_height;
      layout.width = std::max(layout.width, x);
      x = 0;
      tab = 0;
    } else if (c == '\n') {
    } else if (c == '\t') {
      if (x_before_tab && tab >= static_cast<int>(stops.size())) {
        if (static_cast<int>(x_before_tab->size()) <= tab) x_before_tab->resize(tab + 1, 0);
        (*x_before_tab)[tab] = std::max((*x_before_tab)[tab], x);
      }
      if (tab < static_cast<int>(stops.size())) x = stops[tab];
      ++tab;
    } else if (c == '^' || c == '_') {
      bool first = false;
      level = NextLevel(level, c == '^', &first);
      if (first && !large_fonts) x += 1;
    } else if (c == kBaseline) {
      level = 0;
    } else {
      if (c == kLiteralCaret) {
        glyph.assign(1, '^');
      } else if (c == kLiteralUnderscore) {
        glyph.assign(1, '_');
      } else {
        len = Utf8Length(text, i);
        glyph.assign(text, i, len);
      }
    }
    if (!glyph.empty()) {
      Font drawn = current;
      drawn.size = SizeAtLevel(current.size, level);
      canvas.font = drawn;
      int y = top + shift + OffsetAtLevel(current.size, level);
      layout.glyphs.push_back({x, y, drawn, glyph});
      x += canvas.TextWidth(glyph) + (std::abs(level) < 4 ? 1 : 0);
    }
    canvas.font = font;
    i += len;
  }
  layout.width = std::max(layout.width, x);
  layout.height = top + line_height;
  layout.tab_stops = stops;
  return layout;
}

TTextCanvas::Layout TTextCanvas::Arrange(Canvas& canvas) const {
  std::vector<int> stops;
  int gap;
  {
    FontGuard guard(canvas);
    canvas.font = font;
    gap = canvas.TextWidth(" ");
  }
  for (;;) {
    std::vector<int> before;
    Layout layout = Walk(canvas, stops, &before);
    if (before.size() <= stops.size()) return layout;
    stops.push_back(before[stops.size()] + gap);
  }
}

TPoint TTextCanvas::Render(Canvas& canvas, int left, int top) const {
  Layout layout = Arrange(canvas);
  Brush saved_brush = canvas.brush;
  Font saved_font = canvas.font;
  canvas.brush = Brush{brush_color, BrushStyle::Solid};
  canvas.FillRect({left, top, left + layout.width, top + layout.height});
  canvas.brush.style = BrushStyle::Clear;
  for (const Glyph& g : layout.glyphs) {
    canvas.font = g.font;
    canvas.TextOut(left + g.x, top + g.y, g.text);
  }
  canvas.brush = saved_brush;
  canvas.font = saved_font;
  return {layout.width, layout.height};
}

}  // namespace ludrix
