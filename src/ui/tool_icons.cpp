// Each icon is drawn on a 16 x 16 transparent square with antialiasing, in
// the dark ink of the tool bar text; only Delete and Validate carry a
// colour, because they mean "remove" and "check".
#include "ui/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ludrix::ui {
namespace {

const QColor kInk(40, 40, 40);

// Draws four strokes at y 3, 6, 9 and 12 with widths 12, 8, 12 and 6. They start at x 2, are
// centred in the span from 2 to 14, or end at 14. For the centred 8-wide line, x = 2 + (12 - 8) /
// 2 = 4.
void Lines(QPainter& p, ToolIcon icon) {
  const int widths[] = {12, 8, 12, 6};
  for (int i = 0; i < 4; ++i) {
    int y = 3 + i * 3;
    int w = widths[i];
    int x = 2;
    if (icon == ToolIcon::AlignCenter) x = 2 + (12 - w) / 2;
    if (icon == ToolIcon::AlignRight) x = 14 - w;
    // Bullets ignores the width table: each line gets a filled dot at x 3 and a fixed 8-pixel
    // stroke from x 6.
    if (icon == ToolIcon::Bullets) {
      p.setBrush(kInk);
      p.drawEllipse(QPointF(3, y), 1.2, 1.2);
      x = 6;
      w = 8;
    }
    p.drawLine(QPointF(x, y), QPointF(x + w, y));
  }
}

// Draws the shaft, then two 3.5-long barbs. They run from the tip at 30 degrees either side of the
// reversed line, so the head points in the direction from to.
void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  QLineF line(to, from);
  QLineF a = line, b = line;
  a.setLength(3.5);
  b.setLength(3.5);
  a.setAngle(line.angle() + 30);
  b.setAngle(line.angle() - 30);
  p.drawLine(a);
  p.drawLine(b);
}

}  // namespace

QIcon MakeToolIcon(ToolIcon icon) {
  // The pixmap is filled transparent first, because a new QPixmap's content is undefined and
  // everything outside the strokes must let the tool bar show through.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // These are the default pen and brush; each case that fills or colours sets its own before
  // drawing.
  p.setPen(QPen(kInk, 1.4));
  p.setBrush(Qt::NoBrush);
  switch (icon) {
    case ToolIcon::NewState:
      p.setBrush(QColor(221, 221, 221));
      p.drawEllipse(QPointF(7, 9), 5.5, 5.5);
      p.setPen(QPen(QColor(20, 110, 40), 1.6));
      // Two crossing strokes make a plus in the top right corner, beside the state circle.
      p.drawLine(QPointF(13, 1), QPointF(13, 6));
      p.drawLine(QPointF(10.5, 3.5), QPointF(15.5, 3.5));
      break;
    case ToolIcon::NewJunction:
      p.drawEllipse(QPointF(3.5, 11.5), 2.5, 2.5);
      p.drawEllipse(QPointF(12.5, 4.5), 2.5, 2.5);
      // The arrow runs from the edge of the lower-left circle toward the upper-right one.
      Arrow(p, QPointF(5.5, 9.5), QPointF(10.3, 6.2));
      break;
    case ToolIcon::NewLabel: {
      QFont f("DejaVu Sans");
      f.setPixelSize(12);
      f.setBold(true);
      p.setFont(f);
      // A bold "a" is centred in the whole square, with a stroke under it at y 15.
      p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, "a");
      p.drawLine(QPointF(2, 15), QPointF(14, 15));
      break;
    }
    case ToolIcon::Delete:
      p.setPen(QPen(QColor(190, 30, 30), 2.0, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
    case ToolIcon::FinalState:
      // Two concentric circles, radius 6.5 and 4.
      p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
      p.drawEllipse(QPointF(8, 8), 4, 4);
      break;
    case ToolIcon::CopyLayout:
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(1.5, 1.5, 8, 8), 1.5, 1.5);
      p.setBrush(QColor(221, 221, 221));
      // The second square is drawn later, so it covers the lower-right part of the first.
      p.drawRoundedRect(QRectF(6.5, 6.5, 8, 8), 1.5, 1.5);
      break;
    case ToolIcon::Arrange:
      p.setBrush(QColor(221, 221, 221));
      for (QPointF c : {QPointF(4, 4), QPointF(12, 4), QPointF(4, 12), QPointF(12, 12)}) p.drawEllipse(c, 2.6, 2.6);
      break;
    case ToolIcon::Validate: {
      p.setPen(QPen(QColor(20, 130, 50), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      QPainterPath tick;
      tick.moveTo(3, 8.5);
      tick.lineTo(6.5, 12);
      tick.lineTo(13, 4);
      p.drawPath(tick);
      break;
    }
    case ToolIcon::AlignLeft:
    case ToolIcon::AlignCenter:
    case ToolIcon::AlignRight:
    case ToolIcon::Bullets:
      // The four text-layout icons share one pen, a little thicker than the default, and the
      // shared Lines routine.
      p.setPen(QPen(kInk, 1.6));
      Lines(p, icon);
      break;
  }
  return QIcon(pixmap);
}

}  // namespace ludrix::ui
