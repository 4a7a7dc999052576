// A canvas that records what is drawn on it and measures texts in
// proportion to the font size (each character 0.6 of the size wide, a
// line 1.25 of it high), so label sizes and positions can be predicted.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "common/canvas.h"

namespace ludrix::ostrel::testing {

struct Filled {
  TRect rect;
  TColor color;
};
struct Stroke {
  TPoint from, to;
  TColor color;
  int width;
};
struct Text {
  int x, y;
  std::string text;
  Font font;
};

class RecordingCanvas : public Canvas {
 public:
  int TextWidth(const std::string& text) override {
    return static_cast<int>(std::lround(0.6 * font.size * static_cast<double>(text.size())));
  }
  int TextHeight(const std::string&) override { return static_cast<int>(std::lround(1.25 * font.size)); }
  void TextOut(int x, int y, const std::string& text) override { texts.push_back({x, y, text, font}); }
  void Ellipse(int, int, int, int) override {}
  void Rectangle(int, int, int, int) override {}
  void FillRect(const TRect& r) override { fills.push_back({r, brush.color}); }
  void Polygon(const std::vector<TPoint>&) override {}
  void Polyline(const std::vector<TPoint>&) override {}
  void PolyBezier(const std::vector<TPoint>&) override {}
  void MoveTo(int x, int y) override { pos_ = {x, y}; }
  void LineTo(int x, int y) override {
    strokes.push_back({pos_, {x, y}, pen.color, pen.width});
    pos_ = {x, y};
  }

  bool Filled(TColor color) const {
    for (const auto& f : fills) {
      if (f.color == color) return true;
    }
    return false;
  }
  bool Stroked(TColor color) const {
    for (const auto& s : strokes) {
      if (s.color == color) return true;
    }
    return false;
  }

  std::vector<testing::Filled> fills;
  std::vector<testing::Stroke> strokes;
  std::vector<testing::Text> texts;

 private:
  TPoint pos_;
};

}  // namespace ludrix::ostrel::testing
