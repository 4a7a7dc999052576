// TEPSPrinter, the EPS canvas: every shape drawn on it becomes PostScript
// lines for an EPS file.
#pragma once

#include <vector>

#include "export/vector_writer.h"

namespace ludrix {

class TEPSPrinter : public TVectorWriter {
 public:
  explicit TEPSPrinter(Canvas& measure) : TVectorWriter(measure) {}

  // The procedure that re-encodes the canvas font (and the Greek font the
  // drawings use for epsilon) with the German letters; it goes right after
  // the EPS header.
  std::vector<std::string> Prolog() const;

  void DrawText(int x, int y, bool transparent, const std::string& text) override;
  void DrawCircle(int cx, int cy, int diameter) override;
  using TVectorWriter::FillRect;
  void FillRect(int x, int y, TColor color, int height, int width) override;
  void FillTriangle(TPoint p0, TPoint p1, TPoint p2) override;
  void DrawCurve(TPoint p0, TPoint p1, TPoint p2) override;
  void DrawLoop(TPoint p0, TPoint p1, TPoint p2, TPoint p3) override;

  std::vector<std::string> Lines;
};

// "r g b setrgbcolor" with each part as a fraction written with two
// decimals and a decimal point whatever the locale.
std::string EpsColor(TColor color);
// A text escaped for a PostScript string in the re-encoded font.
std::string EpsEscape(const std::string& text);

}  // namespace ludrix
