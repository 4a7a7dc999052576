// The canvas side of the vector writers: the primitives the drawings of the
// suite do not use as shapes of their own are written through the six
// format operations, and the colour notation shared by the SVG and VML
// writers (the canvas keeps red in the low byte, the web formats want red
// first).
#include "export/vector_writer.h"

#include "common/color_text.h"

namespace ludrix {

int TVectorWriter::TextWidth(const std::string& text) {
  measure_->font = font;
  return measure_->TextWidth(text);
}

int TVectorWriter::TextHeight(const std::string& text) {
  measure_->font = font;
  return measure_->TextHeight(text);
}

void TVectorWriter::TextOut(int x, int y, const std::string& text) {
  DrawText(x, y, brush.style == BrushStyle::Clear, text);
}

void TVectorWriter::Ellipse(int x1, int y1, int x2, int y2) { DrawCircle((x1 + x2) / 2, (y1 + y2) / 2, x2 - x1); }

void TVectorWriter::Rectangle(int x1, int y1, int x2, int y2) {
  if (brush.style == BrushStyle::Solid) FillRect(TRect{x1, y1, x2, y2});
  if (pen.style != PenStyle::Clear) Polyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
}

void TVectorWriter::FillRect(const TRect& r) {
  FillRect(r.left - OffsetX, r.top - OffsetY, brush.color, r.Height(), r.Width());
}

// The inside as a fan of triangles in the brush colour, then the outline.
void TVectorWriter::Polygon(const std::vector<TPoint>& points) {
  if (points.size() < 2) return;
  if (brush.style == BrushStyle::Solid && points.size() >= 3) {
    const Pen outline = pen;
    pen.color = brush.color;
    for (size_t i = 2; i < points.size(); ++i) FillTriangle(points[0], points[i - 1], points[i]);
    pen = outline;
  }
  std::vector<TPoint> closed = points;
  closed.push_back(points.front());
  if (pen.style != PenStyle::Clear) Polyline(closed);
}

void TVectorWriter::Polyline(const std::vector<TPoint>& points) {
  for (size_t i = 1; i < points.size(); ++i) DrawCurve(points[i - 1], points[i - 1], points[i]);
}

void TVectorWriter::PolyBezier(const std::vector<TPoint>& points) {
  for (size_t i = 0; i + 3 < points.size(); i += 3) DrawLoop(points[i], points[i + 1], points[i + 2], points[i + 3]);
}

void TVectorWriter::LineTo(int x, int y) {
  DrawCurve(pen_pos_, pen_pos_, {x, y});
  pen_pos_ = {x, y};
}

// The centre is rounded from the fractional one, not taken from the rounded
// corner: that is where the files written so far put it.
void TVectorWriter::Circle(double x, double y, double diameter) {
  DrawCircle(RoundHalfEven(x + diameter / 2), RoundHalfEven(y + diameter / 2), RoundHalfEven(diameter));
}

std::string HtmlColor(TColor color) { return "#" + RgbHexText(color); }

}  // namespace ludrix
