// TTikzPrinter, the TikZ canvas: every shape drawn on it becomes one TikZ
// command of a tikzpicture whose units are the drawing's pixels (one pixel
// is one point, y pointing down as on the screen), so a picture drawn for
// the screen goes into a LaTeX document as it is.
#pragma once

#include <string>
#include <vector>

#include "export/vector_writer.h"

namespace ludrix {

class TTikzPrinter : public TVectorWriter {
 public:
  explicit TTikzPrinter(Canvas& measure) : TVectorWriter(measure) {}

  void DrawText(int x, int y, bool transparent, const std::string& text) override;
  void DrawCircle(int cx, int cy, int diameter) override;
  using TVectorWriter::FillRect;
  void FillRect(int x, int y, TColor color, int height, int width) override;
  void FillTriangle(TPoint p0, TPoint p1, TPoint p2) override;
  void DrawCurve(TPoint p0, TPoint p1, TPoint p2) override;
  void DrawLoop(TPoint p0, TPoint p1, TPoint p2, TPoint p3) override;

  // The commands so far, one per line.
  std::vector<std::string> Lines;
};

// A text for a TikZ node: LaTeX's special characters escaped, the Greek
// letters and the arrow of the drawings in math mode.
std::string TikzText(const std::string& text);

}  // namespace ludrix
