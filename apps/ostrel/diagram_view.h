// DiagramView: the "Diagram" drawing area.  The library paints the diagram
// on a raster canvas whenever the diagram asks for a redraw (the window's
// 10 ms tick runs the docking pass first), and the widget shows that
// picture.  Mouse presses, moves and releases go to the view's graph in
// model units; the wheel zooms; palette components dragged over the area
// are reported to the window, which creates and moves them.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "ostrel/diagram_graph.h"
#include "raster/qpainter_canvas.h"

namespace ostrel_app {

// The drag payload of a palette picture: the element kind's letter.
extern const char* const kComponentMime;

class DiagramView : public QWidget {
  Q_OBJECT

 public:
  DiagramView(ludrix::ostrel::TDiagramGraph& graph, ludrix::QPainterCanvas& canvas, QWidget* parent = nullptr);

  // Paints again when the diagram asks for it; true when it did.
  bool Redraw();
  // The painted part of the drawing and where it lies in the widget.
  const QImage& Picture() const { return picture_; }
  QPoint PictureOrigin() const { return origin_; }
  // The colour drawn at a widget pixel (white outside the painted part).
  QRgb PixelAt(QPoint at) const;
  // Pixels to model units and back at the current zoom.
  QPoint ToModel(QPoint pixel) const;
  // The point of the last button press in model units.
  QPoint LastDown() const { return last_down_; }

  // The window's parts of the editing: the selection changed (mouse up),
  // a palette component is dragged over (kind, model point; false refuses
  // the drag) or dropped, the wheel turned, the pop-up menu is asked for.
  std::function<void()> selection_changed;
  std::function<bool(char kind, QPoint model)> component_over;
  std::function<void()> component_dropped;
  std::function<void(bool forward)> wheel_turned;
  std::function<void(QPoint global)> popup;
  std::function<void()> delete_pressed;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void Press(QMouseEvent* event, bool double_click);

  ludrix::ostrel::TDiagramGraph& graph_;
  ludrix::QPainterCanvas& canvas_;
  QImage picture_;
  QPoint origin_;
  QPoint last_down_;
  bool double_click_ = false;
};

}  // namespace ostrel_app
