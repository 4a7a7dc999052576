// The dynamic window lays out its three parts by hand (title bar, client
// area, grip strip) because the parts have fixed heights and the title
// buttons are squares of the bar's height.  Drag and resize follow the
// pointer in the coordinates of the part that was pressed: the new left is
// pointer x + current left - offset, so the part stays under the pointer.
// While maximised the window watches its parent and keeps filling it.
#include "ui/dynamic_window.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace ludrix::ui {
namespace {

// Builds the Qt colour from the channel accessors of the canvas colour type.
QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Paints the caption on the caption colour and forwards mouse input, in its own coordinates, to
// the window's drag steps.
class TitleBarWidget : public QWidget {
 public:
  explicit TitleBarWidget(TDynamicWindow* window) : QWidget(window), window_(window) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(window_->CaptionColor()));
    p.setFont(font());
    p.drawText(rect().adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, window_->Caption());
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Only the left button starts a drag; moves and releases are forwarded always, and DragTo
    // ignores them while no drag is active.
    if (e->button() == Qt::LeftButton) window_->BeginDrag(e->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* e) override { window_->DragTo(e->position().toPoint()); }
  void mouseReleaseEvent(QMouseEvent*) override { window_->EndDrag(); }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    // The second press of a double click starts no drag.
    window_->EndDrag();
    // A double click toggles maximise only when the maximise button is enabled.
    if (e->button() == Qt::LeftButton && window_->MaximizeButton()) window_->ToggleMaximize();
  }

 private:
  TDynamicWindow* window_;
};

// A fixed square of kGripStrip pixels with the diagonal resize cursor that forwards the pointer to
// the window's resize steps.
class GripWidget : public QWidget {
 public:
  explicit GripWidget(TDynamicWindow* window) : QWidget(window), window_(window) {
    setCursor(Qt::SizeFDiagCursor);
    setFixedSize(TDynamicWindow::kGripStrip, TDynamicWindow::kGripStrip);
  }

 protected:
  // Thirteen diagonal lines in repeating dark grey, grey, light grey, white.
  void paintEvent(QPaintEvent*) override {
    static const TColor colours[] = {3355443, 8947848, 14540253, kWhite};
    QPainter p(this);
    for (int i = 0; i < 13; ++i) {
      p.setPen(ToQColor(colours[i % 4]));
      // Line i runs from the right edge at row i to the bottom edge at column i, so the lines
      // shrink toward the corner: i = 0 spans the full diagonal, i = 10 only its tip.
      p.drawLine(width() - 1, i, i, height() - 1);
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) window_->BeginResize(e->position().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* e) override { window_->ResizeTo(e->position().toPoint()); }
  void mouseReleaseEvent(QMouseEvent*) override { window_->EndResize(); }

 private:
  TDynamicWindow* window_;
};

}  // namespace

TDynamicWindow::TDynamicWindow(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  title_ = new TitleBarWidget(this);
  client_ = new QWidget(this);
  grip_ = new GripWidget(this);
  close_button_ = new QToolButton(title_);
  close_button_->setAutoRaise(true);
  close_button_->setText(QStringLiteral("x"));
  // Close hides the window and does not destroy it; a hidden window can be shown again with its
  // state intact.
  connect(close_button_, &QToolButton::clicked, this, [this] { hide(); });
  maximize_button_widget_ = new QToolButton(title_);
  maximize_button_widget_->setAutoRaise(true);
  maximize_button_widget_->hide();
  connect(maximize_button_widget_, &QToolButton::clicked, this, [this] { ToggleMaximize(); });
  // The window is given its first size before LayoutParts, so the parts start at that size.
  resize(100, 100);
  UpdateHints();
  LayoutParts();
}

TDynamicWindow::~TDynamicWindow() = default;

// Font height plus 4, but never under 16: a font height of 13 gives 17, a height of 10 gives 16.
int TDynamicWindow::TitleHeight() const { return std::max(16, QFontMetrics(title_->font()).height() + 4); }

void TDynamicWindow::SetCaption(const QString& caption) {
  caption_ = caption;
  title_->update();
}

void TDynamicWindow::SetColor(TColor color) {
  color_ = color;
  update();
}

void TDynamicWindow::SetCaptionColor(TColor color) {
  caption_color_ = color;
  title_->update();
}

void TDynamicWindow::SetCaptionFont(const QFont& font) {
  title_->setFont(font);
  LayoutParts();
}

void TDynamicWindow::SetShowResize(bool show) {
  show_resize_ = show;
  LayoutParts();
}

void TDynamicWindow::SetShowClose(bool show) {
  show_close_ = show;
  LayoutParts();
}

// Only the button's text and hint change; a click still just hides.
void TDynamicWindow::SetSmallCloseIcon(bool small) {
  small_close_icon_ = small;
  close_button_->setText(small ? QStringLiteral("_") : QStringLiteral("x"));
  UpdateHints();
}

void TDynamicWindow::SetMaximizeButton(bool shown) {
  maximize_button_ = shown;
  LayoutParts();
}

void TDynamicWindow::SetHintTexts(const QString& close, const QString& hide, const QString& expand,
                                  const QString& collapse) {
  hint_close_ = close;
  hint_hide_ = hide;
  hint_expand_ = expand;
  hint_collapse_ = collapse;
  UpdateHints();
}

void TDynamicWindow::UpdateHints() {
  close_button_->setToolTip(small_close_icon_ ? hint_hide_ : hint_close_);
  maximize_button_widget_->setToolTip(maximized_ ? hint_collapse_ : hint_expand_);
  maximize_button_widget_->setText(maximized_ ? QStringLiteral("o") : QStringLiteral("+"));
}

// Buttons are placed right to left in title-bar coordinates, the close button outermost. With a
// width of 200 and h = 17, close sits at x 183 and maximise at x 166. The client height is the
// inner height less the title and the grip strip: 100 - 17 - 12 = 71, and never below 0.
void TDynamicWindow::LayoutParts() {
  QRect inner = contentsRect();
  int h = TitleHeight();
  title_->setGeometry(inner.left(), inner.top(), inner.width(), h);
  int right = inner.width();
  close_button_->setVisible(show_close_);
  if (show_close_) {
    right -= h;
    close_button_->setGeometry(right, 0, h, h);
  }
  maximize_button_widget_->setVisible(maximize_button_);
  if (maximize_button_) {
    right -= h;
    maximize_button_widget_->setGeometry(right, 0, h, h);
  }
  int strip = show_resize_ ? kGripStrip : 0;
  grip_->setVisible(show_resize_);
  // The grip is positioned even when hidden, so showing it later needs only setVisible.
  grip_->move(inner.right() + 1 - kGripStrip, inner.bottom() + 1 - kGripStrip);
  client_->setGeometry(inner.left(), inner.top() + h, inner.width(), std::max(0, inner.height() - h - strip));
}

QSize TDynamicWindow::ParentClientSize() const {
  QWidget* p = parentWidget();
  return p ? p->contentsRect().size() : QSize();
}

void TDynamicWindow::BeginDrag(QPoint in_title) {
  // A window with MoveAble false never enters the dragging state, so DragTo does nothing.
  if (!MoveAble) return;
  dragging_ = true;
  drag_offset_ = in_title;
}

void TDynamicWindow::DragTo(QPoint in_title) {
  if (!dragging_) return;
  // Example: a press at title x 30 with the window at x 100, then a move to title x 40, gives 40 +
  // 100 - 30 = 110. The window moves 10 pixels and the same title point stays under the pointer.
  int left = std::max(0, in_title.x() + x() - drag_offset_.x());
  int top = std::max(0, in_title.y() + y() - drag_offset_.y());
  if (BoundToParent && parentWidget()) {
    QSize bounds = ParentClientSize();
    // If the window is larger than its parent, the min goes negative and the max puts the window
    // at 0.
    left = std::max(0, std::min(left, bounds.width() - width()));
    top = std::max(0, std::min(top, bounds.height() - height()));
  }
  move(left, top);
  if (OnMove) OnMove();
}

void TDynamicWindow::EndDrag() { dragging_ = false; }

void TDynamicWindow::BeginResize(QPoint in_grip) {
  resizing_ = true;
  resize_offset_ = in_grip;
}

void TDynamicWindow::ResizeTo(QPoint in_grip) {
  if (!resizing_) return;
  int w = in_grip.x() + width() - resize_offset_.x();
  int h = in_grip.y() + height() - resize_offset_.y();
  w = std::max(w, Constraints.MinWidth);
  h = std::max(h, Constraints.MinHeight);
  if (Constraints.MaxWidth > 0) w = std::min(w, Constraints.MaxWidth);
  if (Constraints.MaxHeight > 0) h = std::min(h, Constraints.MaxHeight);
  // The fixed minimums are applied last and win over Constraints: a MaxWidth of 80 still gives
  // width 100.
  resize(std::max(w, kMinimumWidth), std::max(h, kMinimumHeight));
  if (OnResize) OnResize();
}

void TDynamicWindow::EndResize() { resizing_ = false; }

void TDynamicWindow::ToggleMaximize() {
  if (!maximized_) {
    // The current bounds are saved before anything changes, so the second toggle restores them.
    saved_bounds_ = geometry();
    maximized_ = true;
    // Without a parent, only the flag, the hints and the callbacks change; the geometry stays as
    // it is.
    if (QWidget* p = parentWidget()) {
      watched_parent_ = p;
      // The filter lets eventFilter follow later resizes of the parent while the window is
      // maximised.
      p->installEventFilter(this);
      setGeometry(p->contentsRect());
    }
    UpdateHints();
    if (OnResize) OnResize();
    if (OnMaximize) OnMaximize();
  } else {
    maximized_ = false;
    if (watched_parent_) watched_parent_->removeEventFilter(this);
    watched_parent_ = nullptr;
    setGeometry(saved_bounds_);
    UpdateHints();
    if (OnResize) OnResize();
    if (OnMinimize) OnMinimize();
  }
}

bool TDynamicWindow::eventFilter(QObject* watched, QEvent* event) {
  if (maximized_ && watched == watched_parent_ && event->type() == QEvent::Resize) {
    setGeometry(watched_parent_->contentsRect());
  }
  // The base result is returned, so the parent still handles its own resize event.
  return QFrame::eventFilter(watched, event);
}

void TDynamicWindow::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  LayoutParts();
}

void TDynamicWindow::paintEvent(QPaintEvent* event) {
  {
    // This painter is scoped so it ends before QFrame draws the frame; Qt allows only one active
    // painter per device.
    QPainter p(this);
    p.fillRect(contentsRect(), ToQColor(color_));
  }
  QFrame::paintEvent(event);
  // A sunken panel's light edges vanish against the page behind the
  // window; a grey line all round keeps its outline visible.
  QPainter p(this);
  p.setPen(QColor(128, 128, 128));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TDynamicWindow::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // Spontaneous events come from the window system, such as minimising the whole application. Only
  // explicit show() and hide() calls fire the callbacks.
  if (!event->spontaneous() && OnShow) OnShow();
}

void TDynamicWindow::hideEvent(QHideEvent* event) {
  QFrame::hideEvent(event);
  if (!event->spontaneous() && OnHide) OnHide();
}

void TDynamicWindow::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event);
}

void TDynamicWindow::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}

void TDynamicWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event);
  // OnClick fires only when the button is released inside the window, so dragging off the window
  // and letting go is not a click.
  if (rect().contains(event->position().toPoint()) && OnClick) OnClick();
}

}  // namespace ludrix::ui
