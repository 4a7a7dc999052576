// TVMLPrinter, the VML canvas: every shape drawn on it becomes one VML
// element line for an HTML page.
#pragma once

#include <vector>

#include "export/vector_writer.h"

namespace ludrix {

class TVMLPrinter : public TVectorWriter {
 public:
  explicit TVMLPrinter(Canvas& measure) : TVectorWriter(measure) {}

  void DrawText(int x, int y, bool transparent, const std::string& text) override;
  void DrawCircle(int cx, int cy, int diameter) override;
  using TVectorWriter::FillRect;
  void FillRect(int x, int y, TColor color, int height, int width) override;
  void FillTriangle(TPoint p0, TPoint p1, TPoint p2) override;
  void DrawCurve(TPoint p0, TPoint p1, TPoint p2) override;
  void DrawLoop(TPoint p0, TPoint p1, TPoint p2, TPoint p3) override;

  std::vector<std::string> Lines;
};

}  // namespace ludrix
