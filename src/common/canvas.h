// The drawing surface every picture of the suite is drawn on.  The graph,
// table and diagram drawings talk only to this interface; behind it sit a
// QPainter canvas for the screen and raster files, the SVG, EPS and VML
// writers, and recording canvases in the tests.  Like the raster canvases
// the drawings were designed for, the canvas carries a current pen, brush
// and font that the primitives use.
//
// Besides the primitives every canvas must draw, a few shapes of the
// drawings are operations of their own (a circle given by a corner and a
// diameter in fractional pixels, the curve of a transition, an arrow head):
// the raster canvases draw them through the primitives, while the vector
// writers (SVG, EPS, VML) write each as the element of their format, so one
// drawing routine serves the screen, the pictures and every vector file.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ludrix {

// 24-bit colour with red in the low byte: 0x00BBGGRR.
using TColor = std::uint32_t;

constexpr TColor RGBColor(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(TColor c) { return c & 0xFF; }
constexpr int GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(TColor c) { return (c >> 16) & 0xFF; }

constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x008000;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kGray = 0x808080;
constexpr TColor kSilver = 0xC0C0C0;

// Rounds to the nearest integer, halves to even, clamped to 32 bits: the
// rounding of every drawn coordinate.
inline int32_t RoundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);  // the default rounding mode rounds halves to even
  if (r >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (r <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(r);
}

struct TPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

enum class PenStyle { Solid, Dash, Dot, Clear };
enum class BrushStyle { Solid, Clear };

struct Pen {
  TColor color = kBlack;
  int width = 1;
  PenStyle style = PenStyle::Solid;
};

struct Brush {
  TColor color = kWhite;
  BrushStyle style = BrushStyle::Solid;
};

struct Font {
  std::string name = "Arial";
  int size = 10;  // points
  TColor color = kBlack;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const Font&, const Font&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  Pen pen;
  Brush brush;
  Font font;

  // Text measured in the current font, in pixels.
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;

  // Text with its top-left corner at (x, y); the background is filled with
  // the brush unless the brush is clear.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // Outline with the pen, inside with the brush.
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // Fills with the brush, no outline.
  virtual void FillRect(const TRect& r) = 0;
  virtual void Polygon(const std::vector<TPoint>& points) = 0;
  virtual void Polyline(const std::vector<TPoint>& points) = 0;
  // Cubic Bézier segments: start, then three points per segment.
  virtual void PolyBezier(const std::vector<TPoint>& points) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;

  // A circle whose bounding square has its top-left corner at (x, y);
  // outline with the pen, inside with the brush.
  virtual void Circle(double x, double y, double diameter) {
    const int left = RoundHalfEven(x), top = RoundHalfEven(y), size = RoundHalfEven(diameter);
    Ellipse(left, top, left + size, top + size);
  }
  // A rectangle with rounded corners (corner ellipse rx by ry), outline
  // with the pen, inside with the brush.  Canvases without a rounded shape
  // of their own draw it as a polygon that follows the corner arcs.
  virtual void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) {
    rx = std::min(rx, x2 - x1) / 2;
    ry = std::min(ry, y2 - y1) / 2;
    std::vector<TPoint> points;
    const double kQuarter = 1.5707963267948966;
    const TPoint centres[4] = {
        {x2 - 1 - rx, y1 + ry}, {x1 + rx, y1 + ry}, {x1 + rx, y2 - 1 - ry}, {x2 - 1 - rx, y2 - 1 - ry}};
    for (int corner = 0; corner < 4; ++corner) {
      for (int step = 0; step <= 4; ++step) {
        const double a = kQuarter * (corner + step / 4.0);
        points.push_back({centres[corner].x + RoundHalfEven(rx * std::cos(a)),
                          centres[corner].y - RoundHalfEven(ry * std::sin(a))});
      }
    }
    Polygon(points);
  }
  // A curve from one point to another, bent towards the control point, in
  // the pen: drawn as the cubic Bezier whose first control point is the
  // start.
  virtual void Curve(TPoint from, TPoint control, TPoint to) { PolyBezier({from, from, control, to}); }
  // A triangle filled in the pen colour (an arrow head); leaves the brush
  // solid in the pen colour.
  virtual void FillTriangle(TPoint p0, TPoint p1, TPoint p2) {
    brush.style = BrushStyle::Solid;
    brush.color = pen.color;
    Polygon({p0, p1, p2});
  }
};

}  // namespace ludrix
