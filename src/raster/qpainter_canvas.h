// QPainterCanvas: the raster canvas of the suite, a QPainter on a 24-bit
// QImage.  Font sizes are points at 96 dots per inch, as on the screens the
// drawings were laid out for; "Arial" and "Courier New" are drawn with the
// metric-compatible Liberation Sans and Liberation Mono, and "Symbol" with
// a font that has the Greek letters.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <memory>
#include <unordered_map>

#include "common/canvas.h"

namespace ludrix {

class QPainterCanvas : public Canvas {
 public:
  QPainterCanvas(int width = 1, int height = 1);
  ~QPainterCanvas() override;

  // Replaces the picture by a new one of this size (contents undefined).
  void SetSize(int width, int height);
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  // The picture; drawing is flushed first.
  const QImage& Image();

  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  void TextOut(int x, int y, const std::string& text) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) override;
  void FillRect(const TRect& r) override;
  void Polygon(const std::vector<TPoint>& points) override;
  void Polyline(const std::vector<TPoint>& points) override;
  void PolyBezier(const std::vector<TPoint>& points) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;

  // The Qt font a canvas font is drawn with.
  static QFont ToQFont(const Font& font);

 private:
  void ApplyPen();
  void ApplyBrush();
  void ApplyFont();
  bool Hairline() const;
  void Blend(int x, int y, double alpha, QRgb colour);
  void WuLine(double x0, double y0, double x1, double y1);

  QImage image_;
  uchar* bits_ = nullptr;
  qsizetype stride_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<QPainter> painter_;
  TPoint pen_pos_;
  Font applied_font_;
  bool font_applied_ = false;
  // The fonts used so far with their metrics: making a font and its
  // metrics anew costs a font look-up, and the markup of names switches
  // between two sizes for every state.
  struct FontEntry {
    QFont font;
    std::unique_ptr<QFontMetrics> metrics;
    int height = 0;
  };
  std::unordered_map<std::string, FontEntry> fonts_;
  FontEntry* font_entry_ = nullptr;
  QFontMetrics* metrics_ = nullptr;
  Pen applied_pen_;
  Brush applied_brush_;
  bool pen_applied_ = false;
  bool brush_applied_ = false;
  std::string font_key_;
  std::unordered_map<std::string, int> widths_;
  std::unordered_map<std::string, QStaticText> texts_;
};

}  // namespace ludrix
