// A canvas that measures every character as 7 pixels wide and every text as
// 16 pixels high and draws nothing, so writer output can be predicted.
#pragma once

#include "common/canvas.h"

namespace ludrix::testing {

class FixedMetricsCanvas : public Canvas {
 public:
  int TextWidth(const std::string& text) override { return 7 * static_cast<int>(text.size()); }
  int TextHeight(const std::string&) override { return 16; }
  void TextOut(int, int, const std::string&) override {}
  void Ellipse(int, int, int, int) override {}
  void Rectangle(int, int, int, int) override {}
  void FillRect(const TRect&) override {}
  void Polygon(const std::vector<TPoint>&) override {}
  void Polyline(const std::vector<TPoint>&) override {}
  void PolyBezier(const std::vector<TPoint>&) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
};

}  // namespace ludrix::testing
