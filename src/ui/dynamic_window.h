// TDynamicWindow: the movable panel every page area and floating tool
// window of the programs is built from.  A title bar on top drags the
// panel inside its parent and holds the close button and, optionally, a
// maximise button; a 12 pixel strip at the bottom holds the resize grip;
// the client area between them takes the panel's own controls.
//
// The event members (OnMove, OnResize, ...) are run where the window's
// behaviour says so: OnMove after every drag step, OnResize after a grip
// step and a maximise toggle, OnMaximize/OnMinimize on the toggle, OnShow
// and OnHide when the panel becomes visible or invisible.
#pragma once

#include <QFrame>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

#include "common/canvas.h"

class QMouseEvent;
class QToolButton;

namespace ludrix::ui {

class TDynamicWindow : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kMinimumWidth = 100;
  static constexpr int kMinimumHeight = 50;
  static constexpr int kGripStrip = 12;
  static constexpr TColor kDefaultCaptionColor = 14133675;  // red 171, green 169, blue 215

  // Size limits a window description can set; 0 means no limit.
  struct TConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
  };

  explicit TDynamicWindow(QWidget* parent = nullptr);
  ~TDynamicWindow() override;

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TColor CaptionColor() const { return caption_color_; }
  void SetCaptionColor(TColor color);
  void SetCaptionFont(const QFont& font);

  bool MoveAble = true;
  bool BoundToParent = false;
  TConstraints Constraints;
  bool ShowResize() const { return show_resize_; }
  void SetShowResize(bool show);
  bool ShowClose() const { return show_close_; }
  void SetShowClose(bool show);
  bool SmallCloseIcon() const { return small_close_icon_; }
  void SetSmallCloseIcon(bool small);
  bool MaximizeButton() const { return maximize_button_; }
  void SetMaximizeButton(bool shown);

  // The four button hints, replaceable by the language file.
  void SetHintTexts(const QString& close, const QString& hide, const QString& expand, const QString& collapse);

  // The area between title bar and grip strip; the window's controls go here.
  QWidget* ClientArea() const { return client_; }
  QWidget* TitleBar() const { return title_; }
  QWidget* Grip() const { return grip_; }
  QToolButton* CloseButton() const { return close_button_; }
  QToolButton* MaximizeButtonWidget() const { return maximize_button_widget_; }
  int TitleHeight() const;

  bool IsMaximized() const { return maximized_; }
  // Fills the parent, or goes back to the bounds it had before.
  void ToggleMaximize();

  std::function<void()> OnMove, OnResize, OnShow, OnHide, OnClick, OnMaximize, OnMinimize;
  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;

  // The drag and grip steps, in the coordinates of the title bar and the
  // grip; the mouse handlers of those parts call them.
  void BeginDrag(QPoint in_title);
  void DragTo(QPoint in_title);
  void EndDrag();
  void BeginResize(QPoint in_grip);
  void ResizeTo(QPoint in_grip);
  void EndResize();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayoutParts();
  void UpdateHints();
  QSize ParentClientSize() const;

  QString caption_;
  TColor color_ = kWhite;
  TColor caption_color_ = kDefaultCaptionColor;
  bool show_resize_ = true;
  bool show_close_ = true;
  bool small_close_icon_ = false;
  bool maximize_button_ = false;
  bool maximized_ = false;
  QRect saved_bounds_;
  QString hint_close_ = "Close", hint_hide_ = "Hide", hint_expand_ = "Expand", hint_collapse_ = "Collapse";

  bool dragging_ = false;
  QPoint drag_offset_;
  bool resizing_ = false;
  QPoint resize_offset_;
  bool ignore_next_press_ = false;

  QWidget* title_ = nullptr;
  QWidget* grip_ = nullptr;
  QWidget* client_ = nullptr;
  QToolButton* close_button_ = nullptr;
  QToolButton* maximize_button_widget_ = nullptr;
  QPointer<QWidget> watched_parent_;
};

}  // namespace ludrix::ui
