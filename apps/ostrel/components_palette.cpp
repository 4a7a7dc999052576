/*
 * Shows the four element kinds in a two-by-two grid of labels. Each picture comes from a diagram
 * holding a single element of that kind, rendered at 72 dpi and scaled to 48 pixels high. The
 * widget filters its own labels' mouse events: a press records the point, and a later move with
 * the left button held beyond the platform's drag distance starts a QDrag. That drag carries the
 * kind's letter under kComponentMime. The label order in pictures_ follows kKinds, which is how
 * the filter maps a label back to its kind. drag_started and drag_finished, when set, surround the
 * blocking exec.
 */
#include "components_palette.h"

#include <QApplication>
#include <QDrag>
#include <QGridLayout>
#include <QMimeData>
#include <QMouseEvent>

#include "diagram_view.h"
#include "ostrel/tdiagram.h"
#include "raster/diagram_picture.h"

namespace ostrel_app {

using namespace ludrix::ostrel;

namespace {

// One element of the kind, drawn as the diagram draws it.
QPixmap KindPicture(char kind) {
  TDiagram d;
  switch (kind) {
    case 'P': d.AddProgram("P"); break;
    case 'E': d.AddEA("E/A"); break;
    case 'I': d.AddInterpreter(""); break;
    // The default branch draws a compiler, both for 'C' and for any other letter.
    default: d.AddCompiler(""); break;
  }
  const QImage image = ludrix::RenderDiagramPicture(d, 72);
  return QPixmap::fromImage(image.scaledToHeight(48, Qt::SmoothTransformation));
}

}  // namespace

ComponentsPalette::ComponentsPalette(QWidget* parent) : QWidget(parent) {
  setObjectName("ComponentsPalette");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  const char* names[] = {"ProgramPicture", "FilePicture", "InterpreterPicture", "CompilerPicture"};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel;
    label->setObjectName(names[i]);
    label->setPixmap(KindPicture(kKinds[i]));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::StyledPanel);
    label->setMinimumSize(56, 56);
    label->setCursor(Qt::OpenHandCursor);
    label->installEventFilter(this);
    grid->addWidget(label, i / 2, i % 2);
    pictures_.push_back(label);
  }
  // The stretch on the empty third row keeps the two rows of pictures at the top.
  grid->setRowStretch(2, 1);
}

bool ComponentsPalette::eventFilter(QObject* watched, QEvent* event) {
  auto it = std::find(pictures_.begin(), pictures_.end(), watched);
  if (it == pictures_.end()) return QWidget::eventFilter(watched, event);
  const char kind = kKinds[it - pictures_.begin()];
  // Presses are consumed, so the label never handles them itself; only the point is kept for the
  // distance test.
  if (event->type() == QEvent::MouseButtonPress) {
    press_ = static_cast<QMouseEvent*>(event)->position().toPoint();
    return true;
  }
  if (event->type() != QEvent::MouseMove) return false;
  auto* move = static_cast<QMouseEvent*>(event);
  // Moves without the left button, or closer than the drag distance, are consumed too.
  if (!(move->buttons() & Qt::LeftButton) ||
      (move->position().toPoint() - press_).manhattanLength() < QApplication::startDragDistance())
    return true;
  if (drag_started) drag_started(kind);
  auto* drag = new QDrag(*it);
  auto* data = new QMimeData;
  data->setData(kComponentMime, QByteArray(1, kind));
  drag->setMimeData(data);
  drag->setPixmap((*it)->pixmap());
  // exec blocks until the drop or a cancel, so drag_finished runs after either outcome.
  drag->exec(Qt::CopyAction);
  if (drag_finished) drag_finished(kind);
  return true;
}

}  // namespace ostrel_app
