/*
 * Shows a diagram that the library paints onto a shared raster canvas. Redraw does the work only
 * when the diagram's RedrawDue flag is set. It sizes the widget to the whole drawing but paints
 * just the visible rectangle, and keeps that image and its origin for paintEvent and PixelAt.
 * Moves and resizes only set the flag. Mouse events are converted to model units and passed to the
 * graph. Wheel, right-click, Delete and palette drags go to the callbacks set by the window.
 */
#include "diagram_view.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace ostrel_app {

using ludrix::ostrel::TDiagramGraph;

// The payload is the single kind letter put there by the palette.
const char* const kComponentMime = "application/x-ostrel-component";

namespace {
// The drawing never gets smaller than the hint area of the empty editor.
constexpr int kMinimumWidth = 187;
constexpr int kMinimumHeight = 92;
}  // namespace

// The graph and canvas are held by reference, so both must outlive the view. Drops are accepted so
// that palette pictures can land here.
DiagramView::DiagramView(TDiagramGraph& graph, ludrix::QPainterCanvas& canvas, QWidget* parent)
    : QWidget(parent), graph_(graph), canvas_(canvas) {
  setObjectName("DiagramView");
  setAcceptDrops(true);
  setFocusPolicy(Qt::ClickFocus);
  setAutoFillBackground(false);
}

// Only the part of the drawing that shows is painted: a large diagram
// costs its visible pixels per frame, not its whole surface.  The widget
// still takes the whole surface's size, so the scroll area scrolls over
// it, and a scroll or resize asks for the next frame.
bool DiagramView::Redraw() {
  ludrix::ostrel::TDiagram& d = graph_.Diagram();
  // The flag is cleared before painting, so repeated calls paint once per request.
  if (!d.RedrawDue) return false;
  d.RedrawDue = false;
  d.RebuildOrder();
  const ludrix::TPoint reach = graph_.Extent(canvas_);
  // Example: a drawing that reaches 100 by 50 still gives a 187 by 92 minimum size.
  const int w = std::max(kMinimumWidth, reach.x), h = std::max(kMinimumHeight, reach.y);
  setMinimumSize(w, h);
  QRect shown = visibleRegion().boundingRect();
  // A view with nothing visible, for example while hidden, paints the top-left part of at most
  // 1024 by 768.
  if (shown.isEmpty()) shown = QRect(0, 0, std::min(w, 1024), std::min(h, 768));
  // The canvas is resized only when the visible size changes.
  if (canvas_.Width() != shown.width() || canvas_.Height() != shown.height())
    canvas_.SetSize(shown.width(), shown.height());
  canvas_.pen.style = ludrix::PenStyle::Clear;
  canvas_.brush = ludrix::Brush{ludrix::kWhite, ludrix::BrushStyle::Solid};
  canvas_.FillRect({0, 0, shown.width(), shown.height()});
  // The pen is cleared for the white fill and then reset to the default before the diagram is
  // painted.
  canvas_.pen = ludrix::Pen{};
  // The visible rectangle's top-left is passed as the origin, so that piece of the drawing lands
  // at the canvas's 0,0.
  graph_.Paint(canvas_, {shown.x(), shown.y()});
  picture_ = canvas_.Image();
  origin_ = shown.topLeft();
  update();
  return true;
}

QRgb DiagramView::PixelAt(QPoint at) const {
  const QPoint p = at - origin_;
  // Widget coordinates are shifted by origin_. Anything outside the picture reads as white, which
  // matches the background paintEvent fills.
  return picture_.valid(p) ? picture_.pixel(p) : qRgb(255, 255, 255);
}

// Scrolling moves the widget inside the scroll area. Both events only set the flag; the next
// Redraw call repaints.
void DiagramView::moveEvent(QMoveEvent*) { graph_.Diagram().RedrawDue = true; }
void DiagramView::resizeEvent(QResizeEvent*) { graph_.Diagram().RedrawDue = true; }

QPoint DiagramView::ToModel(QPoint pixel) const { return {graph_.ToModel(pixel.x()), graph_.ToModel(pixel.y())}; }

void DiagramView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.drawImage(origin_, picture_);
}

// last_down_ is recorded for every button, the right one included. Only a left press reaches the
// graph.
void DiagramView::Press(QMouseEvent* event, bool double_click) {
  const QPoint m = ToModel(event->position().toPoint());
  last_down_ = m;
  if (event->button() != Qt::LeftButton) return;
  double_click_ = double_click;
  graph_.MouseDown(m.x(), m.y());
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  Press(event, false);
}

// The double-click flag is only stored here; MouseUp receives it on the release and it is cleared
// afterwards.
void DiagramView::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, true); }

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint m = ToModel(event->position().toPoint());
  graph_.MouseMove(m.x(), m.y());
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint m = ToModel(event->position().toPoint());
  // A right release opens the pop-up at the global point and skips MouseUp.
  if (event->button() == Qt::RightButton) {
    if (popup) popup(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  graph_.MouseUp(m.x(), m.y(), double_click_);
  double_click_ = false;
  if (selection_changed) selection_changed();
}

void DiagramView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return;
  // Only the direction is passed on; the size of the step is dropped.
  if (wheel_turned) wheel_turned(delta > 0);
  event->accept();
}

void DiagramView::keyPressEvent(QKeyEvent* event) {
  // Delete is consumed only when a handler is set; otherwise QWidget handles the key.
  if (event->key() == Qt::Key_Delete && delete_pressed) {
    delete_pressed();
    return;
  }
  QWidget::keyPressEvent(event);
}

void DiagramView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasFormat(kComponentMime)) event->acceptProposedAction();
}

void DiagramView::dragMoveEvent(QDragMoveEvent* event) {
  const QByteArray kind = event->mimeData()->data(kComponentMime);
  // Whether the drag is accepted is decided per position by component_over. Without a handler the
  // event is left unaccepted.
  if (kind.isEmpty() || !component_over) return;
  if (component_over(kind[0], ToModel(event->position().toPoint())))
    event->acceptProposedAction();
  else
    event->ignore();
}

void DiagramView::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasFormat(kComponentMime)) return;
  event->acceptProposedAction();
  // The drop carries neither kind nor point; the window acts on what component_over last reported.
  if (component_dropped) component_dropped();
}

}  // namespace ostrel_app
