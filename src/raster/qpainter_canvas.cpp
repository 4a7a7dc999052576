// QPainter behind the canvas interface.  The interface carries pen, brush
// and font as plain values that the drawing code changes freely, so each
// primitive hands the current values to the painter; the font, the costly
// one, only when it changed.  Shapes are antialiased, rectangles and texts
// are not (they sit on whole pixels).
#include "raster/qpainter_canvas.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygon>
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
  painter_ = std::make_unique<QPainter>(&image_);
  font_applied_ = false;
}

const QImage& QPainterCanvas::Image() {
  // QPainter on a QImage draws directly into its pixels; nothing to flush
  // beyond what the painter has done already.
  return image_;
}

void QPainterCanvas::ApplyPen() {
  if (pen.style == PenStyle::Clear) {
    painter_->setPen(Qt::NoPen);
    return;
  }
  QPen q(ToQColor(pen.color));
  q.setWidth(std::max(1, pen.width));
  q.setStyle(pen.style == PenStyle::Dash  ? Qt::DashLine
             : pen.style == PenStyle::Dot ? Qt::DotLine
                                          : Qt::SolidLine);
  painter_->setPen(q);
}

void QPainterCanvas::ApplyBrush() {
  if (brush.style == BrushStyle::Clear) {
    painter_->setBrush(Qt::NoBrush);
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
  painter_->setFont(ToQFont(font));
  applied_font_ = font;
  font_applied_ = true;
}

int QPainterCanvas::TextWidth(const std::string& text) {
  ApplyFont();
  return painter_->fontMetrics().horizontalAdvance(ToQString(text));
}

int QPainterCanvas::TextHeight(const std::string&) {
  ApplyFont();
  return painter_->fontMetrics().height();
}

void QPainterCanvas::TextOut(int x, int y, const std::string& text) {
  ApplyFont();
  const QString q = ToQString(text);
  const QFontMetrics metrics = painter_->fontMetrics();
  if (brush.style != BrushStyle::Clear) {
    painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(q), metrics.height()), ToQColor(brush.color));
  }
  painter_->setPen(ToQColor(font.color));
  painter_->drawText(QPoint(x, y + metrics.ascent()), q);
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  ApplyPen();
  ApplyBrush();
  painter_->setRenderHint(QPainter::Antialiasing, true);
  painter_->drawEllipse(QRectF(x1, y1, x2 - x1, y2 - y1));
  painter_->setRenderHint(QPainter::Antialiasing, false);
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  ApplyPen();
  ApplyBrush();
  painter_->drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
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
  painter_->setRenderHint(QPainter::Antialiasing, true);
  painter_->drawPolygon(ToQPolygon(points));
  painter_->setRenderHint(QPainter::Antialiasing, false);
}

void QPainterCanvas::Polyline(const std::vector<TPoint>& points) {
  ApplyPen();
  painter_->setRenderHint(QPainter::Antialiasing, true);
  painter_->drawPolyline(ToQPolygon(points));
  painter_->setRenderHint(QPainter::Antialiasing, false);
}

void QPainterCanvas::PolyBezier(const std::vector<TPoint>& points) {
  if (points.size() < 4) return;
  ApplyPen();
  QPainterPath path(QPointF(points[0].x, points[0].y));
  for (size_t i = 1; i + 2 < points.size(); i += 3) {
    path.cubicTo(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x, points[i + 2].y);
  }
  painter_->setRenderHint(QPainter::Antialiasing, true);
  painter_->setBrush(Qt::NoBrush);
  painter_->drawPath(path);
  painter_->setRenderHint(QPainter::Antialiasing, false);
}

void QPainterCanvas::MoveTo(int x, int y) { pen_pos_ = {x, y}; }

void QPainterCanvas::LineTo(int x, int y) {
  ApplyPen();
  painter_->setRenderHint(QPainter::Antialiasing, true);
  painter_->drawLine(pen_pos_.x, pen_pos_.y, x, y);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  pen_pos_ = {x, y};
}

}  // namespace ludrix
