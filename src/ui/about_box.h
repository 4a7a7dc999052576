// The About box of a program: a framed panel with the credits that lies
// over the window.  It shows for two seconds when the window first
// appears and again on "About"; a click on it hides it at once.
#pragma once

#include <QLabel>

namespace ludrix::ui {

class AboutBox : public QLabel {
  Q_OBJECT

 public:
  AboutBox(const QString& credits, QWidget* parent);

  // Shows the box on top of its siblings.
  void Popup();
  // Shows it and hides it again after milliseconds.
  void PopupFor(int milliseconds);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace ludrix::ui
