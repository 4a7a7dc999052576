// A canvas for graph tests: texts measure 0.6 x font size per byte wide and
// 1.6 x font size high, and every primitive is recorded with the pen, brush
// and font it was drawn with.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "common/canvas.h"

namespace ludrix::testing {

struct DrawnOp {
  std::string kind;  // "text", "ellipse", "polygon", "bezier", "line", "fill"
  std::vector<TPoint> points;
  std::string text;
  Pen pen;
  Brush brush;
  Font font;
};

class RecordingCanvas : public Canvas {
 public:
  int TextWidth(const std::string& text) override {
    return static_cast<int>(std::lround(0.6 * font.size * static_cast<double>(text.size())));
  }
  int TextHeight(const std::string&) override { return static_cast<int>(std::lround(1.6 * font.size)); }
  void TextOut(int x, int y, const std::string& text) override { Add("text", {{x, y}}, text); }
  void Ellipse(int x1, int y1, int x2, int y2) override { Add("ellipse", {{x1, y1}, {x2, y2}}); }
  void Rectangle(int x1, int y1, int x2, int y2) override { Add("rectangle", {{x1, y1}, {x2, y2}}); }
  void FillRect(const TRect& r) override { Add("fill", {{r.left, r.top}, {r.right, r.bottom}}); }
  void Polygon(const std::vector<TPoint>& p) override { Add("polygon", p); }
  void Polyline(const std::vector<TPoint>& p) override { Add("polyline", p); }
  void PolyBezier(const std::vector<TPoint>& p) override { Add("bezier", p); }
  void MoveTo(int x, int y) override { at_ = {x, y}; }
  void LineTo(int x, int y) override {
    Add("line", {at_, {x, y}});
    at_ = {x, y};
  }

  std::vector<DrawnOp> Of(const std::string& kind) const {
    std::vector<DrawnOp> found;
    for (const DrawnOp& op : ops) {
      if (op.kind == kind) found.push_back(op);
    }
    return found;
  }

  std::vector<DrawnOp> ops;

 private:
  void Add(const std::string& kind, std::vector<TPoint> points, const std::string& text = "") {
    ops.push_back({kind, std::move(points), text, pen, brush, font});
  }
  TPoint at_;
};

}  // namespace ludrix::testing
