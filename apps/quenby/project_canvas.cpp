// Both views draw the exposed rectangle only: a canvas of that size with
// the rectangle's corner as the drawing's origin, so a project of hundreds
// of rules or tokens repaints in the time of the few boxes on screen.
#include "project_canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace quenby {

using ludrix::QPainterCanvas;
using ludrix::TPoint;

namespace {

// Renders a view's drawing into an off-screen canvas the size of the exposed rectangle and copies
// it to the widget at that rectangle's corner. The draw callback gets the exposed top-left as the
// drawing point that lands on canvas pixel (0,0), plus the exposed height. For example, exposed
// (0,300 400x200) gives a 400x200 canvas, origin (0,300) and an image placed at widget point
// (0,300).
template <typename DrawFn>
void PaintExposed(QWidget* w, const QRect& exposed, DrawFn draw) {
  QPainterCanvas canvas(exposed.width(), exposed.height());
  canvas.brush = ludrix::Brush{ludrix::kWhite, ludrix::BrushStyle::Solid};
  // The white fill is the background wherever the view draws nothing, so the copied image has no
  // undefined pixels.
  canvas.FillRect({0, 0, exposed.width(), exposed.height()});
  draw(canvas, TPoint{exposed.left(), exposed.top()}, exposed.height());
  QPainter p(w);
  p.drawImage(exposed.topLeft(), canvas.Image());
}

}  // namespace

TokenCanvas::TokenCanvas(ludrix::quenby::TQuenby& q, QWidget* parent) : QWidget(parent), q_(q) {
  setObjectName("TokenView");
  Relayout();
}

void TokenCanvas::SetCaptions(const std::string& token, const std::string& expression) {
  view_.token_caption = token;
  view_.expression_caption = expression;
  Relayout();
}

void TokenCanvas::Relayout() {
  view_.Layout(measure_, q_.Scanner);
  // A drawing smaller than 100x70 still gets that size. The minimum size is set to the same size
  // so that no layout can shrink the widget below its drawing, and the surrounding scroll area
  // scrolls over all of it.
  resize(std::max(view_.Width(), 100), std::max(view_.Height(), 70));
  setMinimumSize(size());
  update();
}

void TokenCanvas::paintEvent(QPaintEvent* event) {
  PaintExposed(this, event->rect(), [&](QPainterCanvas& c, TPoint origin, int height) {
    view_.Draw(c, q_.Scanner, q_.SelectedToken, origin, height);
  });
}

void TokenCanvas::mousePressEvent(QMouseEvent* event) {
  // Only y is passed, because token boxes are stacked in one column.
  const int index = view_.HitTest(event->position().toPoint().y());
  // The click callback runs for every button before the context menu. A right click therefore
  // selects what lies under the pointer before the menu opens.
  if (on_click) on_click(index);
  if (event->button() == Qt::RightButton && on_context_menu) on_context_menu(event->globalPosition().toPoint());
}

RuleCanvas::RuleCanvas(ludrix::quenby::TQuenby& q, QWidget* parent) : QWidget(parent), q_(q) {
  setObjectName("RuleView");
  Relayout();
}

void RuleCanvas::Relayout() {
  view_.Layout(measure_, q_);
  resize(std::max(view_.Width(), 100), std::max(view_.Height(), 50));
  setMinimumSize(size());
  update();
}

void RuleCanvas::paintEvent(QPaintEvent* event) {
  PaintExposed(this, event->rect(),
               [&](QPainterCanvas& c, TPoint origin, int height) { view_.Draw(c, q_, origin, height); });
}

void RuleCanvas::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Rule hit testing needs both coordinates and returns a RuleViewHit rather than an index.
  if (on_click) on_click(view_.HitTest(p.x(), p.y()));
  if (event->button() == Qt::RightButton && on_context_menu) on_context_menu(event->globalPosition().toPoint());
}

}  // namespace quenby
