/*
 * Paints each icon on a transparent 16-pixel pixmap and keeps it in a function-local static, so
 * only the first call of each function paints and later calls return that icon.
 */
#include "tree_icons.h"

#include <QPainter>
#include <QPixmap>

namespace quenby {
namespace {

QIcon Draw(bool round, QColor fill, bool start) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(fill);
  if (round) {
    // The half-pixel offsets put the one-pixel outline on whole pixels, so antialiasing keeps it
    // sharp.
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 4, 4);
  } else {
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
  }
  if (start) {
    p.setBrush(QColor(200, 0, 0));
    // The dot sits at the box's centre: 1.5 + 13/2 = 8 across and 3.5 + 9/2 = 8 down.
    p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
  }
  return QIcon(pixmap);
}

}  // namespace

// Drawn once; trees of hundreds of entries set them on every refresh.
QIcon TokenIcon() {
  static const QIcon icon = Draw(true, QColor(255, 255, 225), false);
  return icon;
}
QIcon RuleIcon() {
  static const QIcon icon = Draw(false, QColor(255, 225, 255), false);
  return icon;
}
QIcon StartRuleIcon() {
  static const QIcon icon = Draw(false, QColor(255, 225, 255), true);
  return icon;
}

}  // namespace quenby
