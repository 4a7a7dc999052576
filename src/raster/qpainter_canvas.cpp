// QPainter behind the canvas interface.  The interface carries pen, brush
// and font as plain values that the drawing code changes freely, so each
// primitive hands the current values to the painter, but only those that
// changed: the graph is redrawn on every mouse move in the editor, and
// painter state changes and text measuring dominate its cost.  Shapes are
// antialiased.
#include "raster/qpainter_canvas.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPolygon>
#include <QStaticText>
#include <algorithm>
#include <cmath>

#include "raster/gui_application.h"

namespace ludrix {
namespace {

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
QString ToQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

QFont QPainterCanvas::ToQFont(const Font& font) {
  QFont q;
  if (font.name == "Arial") {
    q.setFamilies({"Liberation Sans", "Arial", "DejaVu Sans"});
  } else if (font.name == "Courier New") {
    q.setFamilies({"Liberation Mono", "Courier New", "DejaVu Sans Mono"});
  } else if (font.name == "Symbol") {
    q.setFamilies({"DejaVu Sans", "Liberation Sans"});
  } else {
    q.setFamilies({QString::fromStdString(font.name), "Liberation Sans", "DejaVu Sans"});
  }
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0))));
  q.setBold(font.bold);
  q.setItalic(font.italic);
  q.setUnderline(font.underline);
  return q;
}

QPainterCanvas::QPainterCanvas(int width, int height) {
  EnsureGuiApplication();
  SetSize(width, height);
}

QPainterCanvas::~QPainterCanvas() { painter_.reset(); }

void QPainterCanvas::SetSize(int width, int height) {
  painter_.reset();
  image_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image_.setDotsPerMeterX(3780);  // 96 dpi
  image_.setDotsPerMeterY(3780);
  bits_ = image_.bits();
  width_ = image_.width();
  height_ = image_.height();
  stride_ = image_.bytesPerLine();
  painter_ = std::make_unique<QPainter>(&image_);
  fonts_.clear();
  font_entry_ = nullptr;
  metrics_ = nullptr;
  // Shapes are antialiased; texts and axis-parallel fills are not affected.
  painter_->setRenderHint(QPainter::Antialiasing, true);
  font_applied_ = false;
  pen_applied_ = brush_applied_ = false;
}

const QImage& QPainterCanvas::Image() {
  // QPainter on a QImage draws directly into its pixels; nothing to flush
  // beyond what the painter has done already.
  return image_;
}

void QPainterCanvas::ApplyPen() {
  // Handing the painter an unchanged pen still costs a state update.
  if (pen_applied_ && applied_pen_.color == pen.color && applied_pen_.width == pen.width &&
      applied_pen_.style == pen.style) {
    return;
  }
  applied_pen_ = pen;
  pen_applied_ = true;
  if (pen.style == PenStyle::Clear) {
    painter_->setPen(Qt::NoPen);
    return;
  }
  QPen q(ToQColor(pen.color));
  q.setWidth(std::max(1, pen.width));
  // Hairlines take Qt's fast cosmetic path, which matters for antialiased
  // curves: a graph has thousands of them and is redrawn on mouse moves.
  q.setCosmetic(pen.width <= 1);
  q.setStyle(pen.style == PenStyle::Dash ? Qt::DashLine : pen.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
  painter_->setPen(q);
}

void QPainterCanvas::ApplyBrush() {
  if (brush_applied_ && applied_brush_.color == brush.color && applied_brush_.style == brush.style) return;
  applied_brush_ = brush;
  brush_applied_ = true;
  if (brush.style == BrushStyle::Clear) {
  } else {
    painter_->setBrush(ToQColor(brush.color));
  }
}

void QPainterCanvas::ApplyFont() {
  if (font_applied_ && applied_font_.name == font.name && applied_font_.size == font.size &&
      applied_font_.bold == font.bold && applied_font_.italic == font.italic &&
      applied_font_.underline == font.underline) {
    return;
  }
  font_key_ = font.name + '\x01' + std::to_string(font.size) + (font.bold ? "b" : "") + (font.italic ? "i" : "") +
              (font.underline ? "u" : "");
  auto [entry, added] = fonts_.try_emplace(font_key_);
  if (added) {
    entry->second.font = ToQFont(font);
    painter_->setFont(entry->second.font);
    entry->second.metrics = std::make_unique<QFontMetrics>(painter_->fontMetrics());
    entry->second.height = entry->second.metrics->height();
  } else {
    painter_->setFont(entry->second.font);
  }
  font_entry_ = &entry->second;
  metrics_ = entry->second.metrics.get();
  applied_font_ = font;
  font_applied_ = true;
}

// The graph measures the same few texts (symbols, names, "Start") over and
// over; measuring through the font engine costs more than drawing them.
int QPainterCanvas::TextWidth(const std::string& text) {
  ApplyFont();
  std::string key = font_key_;
  key += '\x02';
  key += text;
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  if (widths_.size() > 100000) widths_.clear();
  const int width = metrics_->horizontalAdvance(ToQString(text));
  widths_.emplace(std::move(key), width);
  return width;
}

int QPainterCanvas::TextHeight(const std::string&) {
  ApplyFont();
  return font_entry_->height;
}

void QPainterCanvas::TextOut(int x, int y, const std::string& text) {
  ApplyFont();
  if (brush.style != BrushStyle::Clear) {
    painter_->fillRect(QRect(x, y, TextWidth(text), metrics_->height()), ToQColor(brush.color));
  }
  painter_->setPen(ToQColor(font.color));
  pen_applied_ = false;
  // Laid-out texts are kept: the same names and symbols come back on every
  // redraw, and laying out is most of the cost of drawing a short text.
  std::string key = font_key_;
  key += '\x02';
  key += text;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    if (texts_.size() > 20000) texts_.clear();
    QStaticText laid_out(ToQString(text));
    laid_out.setTextFormat(Qt::PlainText);
    laid_out.prepare(QTransform(), painter_->font());
    it = texts_.emplace(std::move(key), std::move(laid_out)).first;
  }
  painter_->drawStaticText(QPoint(x, y), it->second);
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  ApplyPen();
  ApplyBrush();
  painter_->drawEllipse(QRectF(x1, y1, x2 - x1, y2 - y1));
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  ApplyPen();
  ApplyBrush();
  painter_->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void QPainterCanvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) {
  ApplyPen();
  ApplyBrush();
  painter_->drawRoundedRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1), rx / 2.0, ry / 2.0);
}

void QPainterCanvas::FillRect(const TRect& r) {
  if (brush.style == BrushStyle::Clear) return;
  painter_->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(brush.color));
}

namespace {
QPolygon ToQPolygon(const std::vector<TPoint>& points) {
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const TPoint& p : points) polygon << QPoint(p.x, p.y);
  return polygon;
}
}  // namespace

void QPainterCanvas::Polygon(const std::vector<TPoint>& points) {
  ApplyPen();
  ApplyBrush();
  painter_->drawPolygon(ToQPolygon(points));
}

void QPainterCanvas::Polyline(const std::vector<TPoint>& points) {
  ApplyPen();
  painter_->drawPolyline(ToQPolygon(points));
}

namespace {
// True when every point lies within a pixel of the segment from the first
// to the last: such a curve (a transition without bow, whose points were
// rounded) is drawn as one line, far cheaper than a curve.
bool Straight(const std::vector<TPoint>& points) {
  const TPoint a = points.front(), b = points.back();
  if (a == b) return false;  // a loop
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::hypot(dx, dy);
  for (const TPoint& p : points) {
    const double cross = dx * (p.y - a.y) - dy * (p.x - a.x);
    const double along = (dx * (p.x - a.x) + dy * (p.y - a.y)) / length;
    if (std::abs(cross) > length || along < -1 || along > length + 1) return false;
  }
  return true;
}
}  // namespace

void QPainterCanvas::PolyBezier(const std::vector<TPoint>& points) {
  if (points.size() < 4) return;
  ApplyPen();
  if (points.size() == 4 && Straight(points)) {
    if (Hairline()) {
      WuLine(points.front().x, points.front().y, points.back().x, points.back().y);
    } else {
      painter_->drawLine(points.front().x, points.front().y, points.back().x, points.back().y);
    }
    return;
  }
  // The segments are flattened here into one polyline, drawn as hairline
  // segments or, for wider pens, by Qt.
  QPolygonF polyline;
  polyline << QPointF(points[0].x, points[0].y);
  for (size_t i = 1; i + 2 < points.size(); i += 3) {
    const QPointF p0 = polyline.back();
    const QPointF p1(points[i].x, points[i].y), p2(points[i + 1].x, points[i + 1].y),
        p3(points[i + 2].x, points[i + 2].y);
    const double hull = QLineF(p0, p1).length() + QLineF(p1, p2).length() + QLineF(p2, p3).length();
    const int steps = std::clamp(static_cast<int>(hull / 10), 4, 40);
    for (int k = 1; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps, u = 1 - t;
      polyline << u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    }
  }
  if (Hairline()) {
    for (qsizetype i = 1; i < polyline.size(); ++i) {
      WuLine(polyline[i - 1].x(), polyline[i - 1].y(), polyline[i].x(), polyline[i].y());
    }
  } else {
    painter_->drawPolyline(polyline);
  }
}

// Antialiased hairlines (Xiaolin Wu's algorithm) written straight into the
// picture.  A graph is mostly hairlines, and Qt's antialiased hairlines cost
// several microseconds each, more on wide pictures; these cost a few
// nanoseconds per pixel.
bool QPainterCanvas::Hairline() const { return pen.style == PenStyle::Solid && pen.width <= 1; }

void QPainterCanvas::Blend(int x, int y, double alpha, QRgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
  QRgb* pixel = reinterpret_cast<QRgb*>(bits_ + static_cast<qsizetype>(y) * stride_) + x;
  const int a = std::min(256, static_cast<int>(alpha * 256 + 0.5));
  const QRgb old = *pixel;
  auto mix = [a](int from, int to) { return from + (((to - from) * a) >> 8); };
  *pixel = qRgb(mix(qRed(old), qRed(colour)), mix(qGreen(old), qGreen(colour)), mix(qBlue(old), qBlue(colour)));
}

void QPainterCanvas::WuLine(double x0, double y0, double x1, double y1) {
  const QRgb colour = qRgb(RedOf(pen.color), GreenOf(pen.color), BlueOf(pen.color));
  const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
  if (steep) {
    std::swap(x0, y0);
    std::swap(x1, y1);
  }
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  auto plot = [&](int x, int y, double alpha) {
    if (steep) {
      Blend(y, x, alpha, colour);
    } else {
      Blend(x, y, alpha, colour);
    }
  };
  auto fpart = [](double v) { return v - std::floor(v); };
  const double dx = x1 - x0, dy = y1 - y0;
  const double gradient = dx == 0 ? 1.0 : dy / dx;
  // First end point.
  double xend = std::round(x0);
  double yend = y0 + gradient * (xend - x0);
  double xgap = 1 - fpart(x0 + 0.5);
  const int xpx1 = static_cast<int>(xend);
  int ypx = static_cast<int>(std::floor(yend));
  plot(xpx1, ypx, (1 - fpart(yend)) * xgap);
  plot(xpx1, ypx + 1, fpart(yend) * xgap);
  double intery = yend + gradient;
  // Second end point.
  xend = std::round(x1);
  yend = y1 + gradient * (xend - x1);
  xgap = fpart(x1 + 0.5);
  const int xpx2 = static_cast<int>(xend);
  ypx = static_cast<int>(std::floor(yend));
  plot(xpx2, ypx, (1 - fpart(yend)) * xgap);
  plot(xpx2, ypx + 1, fpart(yend) * xgap);
  // Clip the run to the picture so that far-off lines cost nothing.
  const int limit = steep ? height_ : width_;
  int from = xpx1 + 1, to = xpx2 - 1;
  if (from < 0) {
    intery += gradient * (0 - from);
    from = 0;
  }
  to = std::min(to, limit - 1);
  for (int x = from; x <= to; ++x) {
    const int y = static_cast<int>(std::floor(intery));
    plot(x, y, 1 - fpart(intery));
    plot(x, y + 1, fpart(intery));
    intery += gradient;
  }
}

void QPainterCanvas::MoveTo(int x, int y) { pen_pos_ = {x, y}; }

void QPainterCanvas::LineTo(int x, int y) {
  if (Hairline()) {
    WuLine(pen_pos_.x, pen_pos_.y, x, y);
    pen_pos_ = {x, y};
    return;
  }
  ApplyPen();
  painter_->drawLine(pen_pos_.x, pen_pos_.y, x, y);
  pen_pos_ = {x, y};
}

}  // namespace ludrix
