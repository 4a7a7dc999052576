// The About box.  It is a child of the window rather than a dialog, so
// that showing it at start-up never blocks the window or takes the focus.
#include "ui/about_box.h"

#include <QTimer>

namespace ludrix::ui {

AboutBox::AboutBox(const QString& credits, QWidget* parent) : QLabel(credits, parent) {
  setObjectName("AboutBox");
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  setGeometry(300, 200, 260, 120);
  hide();
}

void AboutBox::Popup() {
  show();
  raise();
}

void AboutBox::PopupFor(int milliseconds) {
  Popup();
  QTimer::singleShot(milliseconds, this, &QWidget::hide);
}

void AboutBox::mousePressEvent(QMouseEvent*) { hide(); }

}  // namespace ludrix::ui
