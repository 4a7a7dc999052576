// The derivation tree picture of the "Derive a sentence" page and its
// image export.  The grammar library lays the tree out and draws it on the
// canvas (grammar/derivation_tree_drawing.h); the view shows that drawing
// made on a QPainter canvas and turns the wheel into zoom steps.
#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "grammar/derivation_tree_drawing.h"
#include "grammar/earley_parser.h"

namespace tarnik {

// The whole tree as a picture at a resolution (the font is DPI / 72 x 9
// points), on white.
QImage DerivationTreeImage(const ludrix::grammar::TWayItem& root, bool rightmost, int dpi);

class DerivationTreeView : public QWidget {
  Q_OBJECT

 public:
  explicit DerivationTreeView(QWidget* parent = nullptr);

  // The tree is not owned; nullptr clears the picture.
  void SetTree(const ludrix::grammar::TWayItem* root, bool rightmost);
  void SetSteps(int steps);
  void SetZoom(int percent);
  int Zoom() const { return zoom_; }
  int Steps() const { return steps_; }
  // Symbols of the nodes shown, in drawing order (parents first); for tests.
  QStringList ShownSymbols() const;

  std::function<void(int delta)> on_wheel;

 protected:
  void paintEvent(QPaintEvent*) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Lays the tree out again and draws the picture the view shows.
  void Redraw();
  void Resize();
  ludrix::Font TreeFont() const;

  const ludrix::grammar::TWayItem* root_ = nullptr;
  bool rightmost_ = false;
  int steps_ = -1;
  int zoom_ = 100;
  ludrix::grammar::DerivationTreeLayout layout_;
  QImage picture_;
};

}  // namespace tarnik
