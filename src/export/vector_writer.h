// The common face of the three vector writers.  The graph drawing calls the
// same six operations on every enabled writer right after it has drawn the
// shape on its raster canvas, so an exported drawing matches the screen.
// Each writer reads the current pen, brush and font of that canvas at every
// call and measures texts on it.
#pragma once

#include <string>

#include "common/canvas.h"

namespace ludrix {

class TVectorWriter {
 public:
  explicit TVectorWriter(Canvas& canvas) : Canvas_(&canvas) {}
  virtual ~TVectorWriter() = default;

  // Texts are drawn with their top-left corner at (x, y); when transparent
  // is false a white box is painted behind them.
  virtual void DrawText(int x, int y, bool transparent, const std::string& text) = 0;
  virtual void DrawCircle(int cx, int cy, int diameter) = 0;
  // Argument order as the drawings call it: colour before height and width.
  virtual void FillRect(int x, int y, TColor color, int height, int width) = 0;
  virtual void FillTriangle(TPoint p0, TPoint p1, TPoint p2) = 0;
  // A transition between two states: start, control point, end.
  virtual void DrawCurve(TPoint p0, TPoint p1, TPoint p2) = 0;
  // A loop: start, two control points, end (equal to the start).
  virtual void DrawLoop(TPoint p0, TPoint p1, TPoint p2, TPoint p3) = 0;

  Canvas* Canvas_;
  int OffsetX = 0;
  int OffsetY = 0;
  bool Enabled = false;
  // Set when the window runs with large fonts: texts are written larger.
  bool LargeFonts = false;
};

// "#RRGGBB" in capital hexadecimal digits from a 0x00BBGGRR colour.
std::string HtmlColor(TColor color);

}  // namespace ludrix
