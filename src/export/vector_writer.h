// The common face of the three vector writers (SVG, EPS, VML).  Each is a
// canvas: the drawings draw on it exactly as on the screen, and every shape
// becomes the element of the format.  Six format operations carry the
// shapes the drawings use (text, circle, box, arrow head, the curve of a
// transition and a cubic curve); the other canvas primitives are written
// through them.  The writers read their own pen, brush and font at every
// call; texts are measured on a measuring canvas (the raster canvas the
// drawing was laid out on), so a vector file places its texts as the
// screen does.
#pragma once

#include <string>
#include <vector>

#include "common/canvas.h"

namespace ludrix {

class TVectorWriter : public Canvas {
 public:
  explicit TVectorWriter(Canvas& measure) : measure_(&measure) {}

  // The six operations of the format.  Texts are drawn with their top-left
  // corner at (x, y); when transparent is false a white box is painted
  // behind them.
  virtual void DrawText(int x, int y, bool transparent, const std::string& text) = 0;
  virtual void DrawCircle(int cx, int cy, int diameter) = 0;
  // A box in the given colour.  The coordinates are already shifted by the
  // origin; the argument order is colour before height and width.
  virtual void FillRect(int x, int y, TColor color, int height, int width) = 0;
  // Filled in the pen colour.
  virtual void FillTriangle(TPoint p0, TPoint p1, TPoint p2) override = 0;
  // A transition between two states: start, control point, end.
  virtual void DrawCurve(TPoint p0, TPoint p1, TPoint p2) = 0;
  // A cubic curve (the graph's loops): start, two control points, end.
  virtual void DrawLoop(TPoint p0, TPoint p1, TPoint p2, TPoint p3) = 0;

  // Canvas: texts measured on the measuring canvas in this canvas's font.
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  // A clear brush makes the text transparent.
  void TextOut(int x, int y, const std::string& text) override;
  // Only circles are written: the diameter is the width.
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void FillRect(const TRect& r) override;
  void Polygon(const std::vector<TPoint>& points) override;
  void Polyline(const std::vector<TPoint>& points) override;
  void PolyBezier(const std::vector<TPoint>& points) override;
  void MoveTo(int x, int y) override { pen_pos_ = {x, y}; }
  // Lines are written as curves whose control point is their start.
  void LineTo(int x, int y) override;
  void Circle(double x, double y, double diameter) override;
  void Curve(TPoint from, TPoint control, TPoint to) override { DrawCurve(from, control, to); }

  // The point of the drawing that lands at 0/0 of the file.
  int OffsetX = 0;
  int OffsetY = 0;
  // Set when the window runs with large fonts: texts are written larger.
  bool LargeFonts = false;

 private:
  Canvas* measure_;
  TPoint pen_pos_;
};

// "#RRGGBB" in capital hexadecimal digits from a 0x00BBGGRR colour.
std::string HtmlColor(TColor color);

}  // namespace ludrix
