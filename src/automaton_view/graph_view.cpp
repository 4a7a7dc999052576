// The graph view paints the picture the document drew last; it draws again
// only when the editor asks for it, so a repaint caused by scrolling or an
// uncovered window costs a blit.  While a transition is pulled from a
// state's ring, a dotted line follows the pointer.
#include "automaton_view/graph_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "automaton_view/graph_document.h"
#include "automaton_view/graph_editor.h"

namespace ludrix::ui {

// Mouse tracking delivers moves with no button held, which the editor needs to keep its current
// point. The opaque attribute holds because paintEvent covers every exposed pixel, with either the
// picture or white.
GraphView::GraphView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setObjectName("GraphView");
}

// The drawing shows the editor's zoom, selection and marks. Without an editor it gets no view
// state, and without a document the redraw below does nothing.
void GraphView::SetDocument(GraphDocument* document, TGraphEditor* editor) {
  document_ = document;
  editor_ = editor;
  // the drawing shows the editor's zoom, selection and marks
  if (document_) document_->SetViewState(editor_ ? &editor_->View() : nullptr);
  Redraw();
}

// Draws the picture anew, counts the redraw, resizes the widget to the picture and schedules a
// paint; paintEvent itself never draws, it only copies this picture.
void GraphView::Redraw() {
  if (!document_) return;
  document_->Draw();
  ++redraws_;
  FitToArea();
  update();
}

void GraphView::FitToArea() {
  // at least as large as the visible area, so every point of it takes clicks
  QWidget* area = parentWidget();
  QSize minimum = area ? area->size() : QSize(0, 0);
  QSize picture = document_ ? document_->Picture().size() : QSize(0, 0);
  // Each side takes the larger of picture and area. Example: a picture of 800×300 in an area of
  // 600×500 gives a widget of 800×500.
  QSize wanted(std::max(picture.width(), minimum.width()), std::max(picture.height(), minimum.height()));
  if (wanted != size()) resize(wanted);
}

void GraphView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  QRect exposed = event->rect();
  if (!document_) {
    painter.fillRect(exposed, Qt::white);
    return;
  }
  // only the exposed part is copied; the view may be larger than the
  // picture, and that rest is white
  const QImage& picture = document_->Picture();
  QRect inside = exposed & picture.rect();
  if (!inside.isEmpty()) painter.drawImage(inside.topLeft(), picture, inside);
  // The exposed region minus the picture leaves the strips to the right of and below the picture;
  // each rectangle of that difference is filled white.
  for (const QRect& r : (QRegion(exposed) - QRegion(picture.rect()))) painter.fillRect(r, Qt::white);
  if (editor_) {
    // During a ring drag, a dotted line runs from the source state's centre to the pointer. Widget
    // pixels are used directly as drawing pixels.
    if (const ludrix::AStatement* source = editor_->RingDragSource()) {
      ludrix::TPoint c = editor_->Centre(*source);
      ludrix::TPoint p = editor_->CurrentPoint();
      painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter.drawLine(c.x, c.y, p.x, p.y);
    }
  }
}

// The floating pointer position is rounded to whole drawing pixels.
static ludrix::TPoint ToPoint(QMouseEvent* event) {
  QPoint p = event->position().toPoint();
  return {p.x(), p.y()};
}

// Only the left and right buttons reach the editor; other buttons are ignored.
void GraphView::mousePressEvent(QMouseEvent* event) {
  if (!editor_) return;
  if (event->button() == Qt::LeftButton) {
    editor_->MouseDown(MouseButton::Left, ToPoint(event));
  } else if (event->button() == Qt::RightButton) {
    editor_->MouseDown(MouseButton::Right, ToPoint(event));
  }
}

void GraphView::mouseMoveEvent(QMouseEvent* event) {
  if (!editor_) return;
  editor_->MouseMove(ToPoint(event), event->buttons() & Qt::LeftButton);
  // Only a ring drag repaints at every move, so the dotted line follows the pointer. Other changes
  // repaint through the editor's redraw request.
  if (editor_->RingDragSource()) update();
}

void GraphView::mouseReleaseEvent(QMouseEvent* event) {
  // Only the left button ends a drag. The update afterwards removes the dotted line.
  if (!editor_ || event->button() != Qt::LeftButton) return;
  editor_->MouseUp(ToPoint(event));
  update();
}

void GraphView::contextMenuEvent(QContextMenuEvent* event) {
  if (on_context_menu) on_context_menu(event->globalPos());
}

AlphabetPicker::AlphabetPicker(QWidget* parent) : QListWidget(parent) {
  setObjectName("AlphabetPicker");
  setWindowTitle("Alphabet");
  setFrameShape(QFrame::Box);
  // the caption sits in a strip above the list
  caption_ = new QLabel("Alphabet", this);
  caption_->setObjectName("AlphabetPickerCaption");
  caption_->setAutoFillBackground(true);
  caption_->setStyleSheet("background: #aba9d7; padding-left: 3px;");
  // The top margin keeps the list's rows below the caption strip, which resizeEvent places inside
  // the frame.
  setViewportMargins(0, CaptionHeight(), 0, 0);
  hide();
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (on_choose) on_choose(item->text().toStdString());
  });
}

void GraphView::keyPressEvent(QKeyEvent* event) {
  // Keys reach the view, not the picker. A visible picker among the direct children gets the first
  // chance at each key, and keys it does not take go on to the base class.
  auto* picker = findChild<AlphabetPicker*>(QString(), Qt::FindDirectChildrenOnly);
  if (picker && picker->isVisible() && picker->TakeKey(event->key())) return;
  QWidget::keyPressEvent(event);
}

void AlphabetPicker::Open(const std::vector<std::string>& entries, QPoint anchor, int label_height, QRect visible) {
  clear();
  int widest = 0;
  QFontMetrics metrics(font());
  for (const std::string& e : entries) {
    QString text = QString::fromStdString(e);
    addItem(text);
    widest = std::max(widest, metrics.horizontalAdvance(text));
  }
  // The width is at least 92, otherwise the widest entry plus 30. The list height is capped at 200
  // before the caption is added.
  int width = std::max(92, widest + 30);
  int height = std::min(200, sizeHintForRow(0) * static_cast<int>(entries.size()) + 2 * frameWidth() + 4) +
               CaptionHeight();
  int x = anchor.x() - width / 2;
  int below = anchor.y() + label_height / 2 + 5;
  // The picker opens 5 pixels below the label block if it fits above the visible bottom, otherwise
  // 5 pixels above the block.
  int y = below + height <= visible.bottom() ? below : anchor.y() - label_height / 2 - 5 - height;
  setGeometry(x, y, width, height);
  // nothing is chosen until Down moves to the first entry
  setCurrentRow(-1);
  show();
  raise();
}

int AlphabetPicker::CaptionHeight() const { return fontMetrics().height() + 4; }

void AlphabetPicker::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  caption_->setGeometry(frameWidth(), frameWidth(), width() - 2 * frameWidth(), CaptionHeight());
}

bool AlphabetPicker::TakeKey(int key) {
  switch (key) {
    // From row −1, both Down and Up select row 0. In an empty list, Down stays at −1.
    case Qt::Key_Down: setCurrentRow(std::min(currentRow() + 1, count() - 1)); return true;
    case Qt::Key_Up: setCurrentRow(std::max(currentRow() - 1, 0)); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Return goes the same way as a click, through itemClicked to on_choose.
      if (currentItem()) emit itemClicked(currentItem());
      return true;
    case Qt::Key_Escape: hide(); return true;
    default: return false;
  }
}

void AlphabetPicker::keyPressEvent(QKeyEvent* event) {
  // Inside the list, Down and Up keep the list's own movement, while Return, Enter and Escape go
  // through TakeKey.
  if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up && TakeKey(event->key())) return;
  QListWidget::keyPressEvent(event);
}

std::vector<std::string> AlphabetPicker::Entries() const {
  std::vector<std::string> entries;
  for (int i = 0; i < count(); ++i) entries.push_back(item(i)->text().toStdString());
  return entries;
}

// Chooses the first entry with exactly this text; if none matches, nothing happens.
void AlphabetPicker::Choose(const std::string& entry) {
  for (int i = 0; i < count(); ++i) {
    if (item(i)->text().toStdString() == entry) {
      emit itemClicked(item(i));
      return;
    }
  }
}

}  // namespace ludrix::ui
