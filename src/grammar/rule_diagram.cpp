// The diagram is a list of texts and boxes with their positions; drawing
// walks the list.  A rounded box is a polygon (the canvas has no rounded
// rectangle): each corner a quarter circle of radius 5 in a few chords,
// which the raster canvas smooths and the vector writers write as lines.
#include "grammar/rule_diagram.h"

#include <algorithm>
#include <cmath>

namespace ludrix::grammar {
namespace {

constexpr TColor kNameColor = RGBColor(0xA0, 0, 0);
constexpr TColor kBarColor = RGBColor(0, 0x70, 0);
constexpr TColor kTerminalFill = RGBColor(0xE1, 0xFF, 0xFF);
constexpr TColor kNonterminalFill = RGBColor(0xFF, 0xE1, 0xFF);
constexpr char kArrow[] = "\xE2\x86\x92";
constexpr char kGreekEpsilon[] = "\xCE\xB5";
// Only the reported width and height are capped; the boxes and texts keep the positions the layout
// computed for them.
constexpr int kMaxWidth = 8000;
constexpr int kMaxHeight = 30000;

// Box labels carry no quotes, since the fill and shape already tell terminals from nonterminals;
// the empty word gets its own symbol instead of its name.
std::string ItemText(const ARightSideItem& item) {
  if (item.IsEpsilon()) return kGreekEpsilon;
  return item.Terminal.empty() ? item.Nonterminal : item.Terminal;
}

// The outline of a box with corners of radius r.
std::vector<TPoint> RoundedBox(const TRect& r, int radius) {
  std::vector<TPoint> points;
  const double pi = std::acos(-1.0);
  struct Corner {
    double cx, cy, start;
  };
  // The corners run top right, bottom right, bottom left, top left, with y growing downwards. Each
  // arc starts a quarter turn after the previous one, so the points go round the box in one
  // direction.
  const Corner corners[] = {{r.right - radius + 0.0, r.top + radius + 0.0, -pi / 2},
                            {r.right - radius + 0.0, r.bottom - radius + 0.0, 0},
                            {r.left + radius + 0.0, r.bottom - radius + 0.0, pi / 2},
                            {r.left + radius + 0.0, r.top + radius + 0.0, pi}};
  for (const Corner& c : corners) {
    // Five points per corner give four chords. With a radius of 5 and a top-right corner at right
    // 50, top 20, the arc runs from (45,20) to (50,25).
    for (int k = 0; k <= 4; ++k) {
      const double a = c.start + pi / 2 * k / 4;
      const TPoint p{RoundHalfEven(c.cx + radius * std::cos(a)), RoundHalfEven(c.cy + radius * std::sin(a))};
      // Rounding can land two neighbouring points on the same pixel, for example where two arcs
      // meet on a box exactly two radii wide. Such a repeat is skipped.
      if (points.empty() || !(points.back() == p)) points.push_back(p);
    }
  }
  return points;
}

}  // namespace

Font RuleDiagramFont() {
  Font font;
  font.name = "Arial";
  font.size = 10;
  font.bold = true;
  return font;
}

RuleDiagramLayout LayoutRuleDiagram(Canvas& measure, const TGrammar& g) {
  RuleDiagramLayout layout;
  layout.font = RuleDiagramFont();
  // Measuring sets the caller's canvas font to the diagram font, and the font stays set after the
  // call.
  measure.font = layout.font;
  const int h = measure.TextHeight("X") + 6;
  const int bar_width = measure.TextWidth("|");
  int width = 20;
  int y = 10;
  for (const auto& r : g.Rules) {
    // The width reserves room for the widest spacing of a row.
    int reserved = measure.TextWidth(r.Name) + 40;
    for (const auto& side : r.RightSides) {
      for (const auto& item : side.Items)
        reserved += measure.TextWidth(item.Terminal.empty() ? item.Nonterminal : item.Terminal) + 14;
      reserved += bar_width + 12;
    }
    width = std::max(width, reserved + 10);
    int x = 10;
    // Each rule takes one row of height h. Texts sit 3 below the row top so they line up with the
    // box labels.
    layout.texts.push_back({x, y + 3, r.Name, kNameColor});
    x += measure.TextWidth(r.Name) + 6;
    layout.texts.push_back({x, y + 3, kArrow, kBlack});
    x += measure.TextWidth(kArrow) + 8;
    bool first = true;
    for (const auto& side : r.RightSides) {
      if (!first) {
        layout.texts.push_back({x, y + 3, "|", kBarColor});
        x += bar_width + 8;
      }
      first = false;
      for (const auto& item : side.Items) {
        const std::string text = ItemText(item);
        const int w = measure.TextWidth(text) + 8;
        layout.boxes.push_back({TRect{x, y, x + w, y + h}, text, !item.Terminal.empty()});
        x += w + 6;
      }
      x += 4;
    }
    y += h + 10;
  }
  layout.width = std::min(width, kMaxWidth);
  layout.height = std::min(std::max(20, y), kMaxHeight);
  return layout;
}

void DrawRuleDiagram(Canvas& canvas, const RuleDiagramLayout& layout) {
  canvas.font = layout.font;
  for (const DiagramBox& b : layout.boxes) {
    canvas.pen = Pen{kBlack, 1, PenStyle::Solid};
    canvas.brush = Brush{b.terminal ? kTerminalFill : kNonterminalFill, BrushStyle::Solid};
    if (b.terminal) {
      canvas.Polygon(RoundedBox(b.rect, 5));
    } else {
      // The plain box is drawn one pixel past rect.right and rect.bottom, to match the rounded
      // outline, whose points reach those coordinates exactly.
      canvas.Rectangle(b.rect.left, b.rect.top, b.rect.right + 1, b.rect.bottom + 1);
    }
  }
  // Labels are drawn in a second pass with a clear brush, so no text background covers a fill.
  canvas.brush.style = BrushStyle::Clear;
  for (const DiagramBox& b : layout.boxes) {
    canvas.font.color = kBlack;
    // Labels are centred by integer division. A box 40 wide with text 31 wide puts the text 4 from
    // the left edge.
    canvas.TextOut(b.rect.left + (b.rect.Width() - canvas.TextWidth(b.text)) / 2,
                   b.rect.top + (b.rect.Height() - canvas.TextHeight(b.text)) / 2, b.text);
  }
  for (const DiagramText& t : layout.texts) {
    canvas.font.color = t.color;
    canvas.TextOut(t.x, t.y, t.text);
  }
}

}  // namespace ludrix::grammar
