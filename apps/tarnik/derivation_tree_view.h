// The derivation tree picture of the "Derive a sentence" page and its
// image export.
//
// Layout: every subtree is as wide as the larger of its symbol's text and
// the sum of its children, plus two character widths; levels are three text
// heights plus 2 pixels apart; a parent sits centred over its subtree.  The
// layout is made for the whole tree, and the animation shows only the nodes
// expanded so far, so nothing moves while the derivation plays.
#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QWidget>

#include "grammar/earley_parser.h"

class QPainter;

namespace tarnik {

// Draws the tree below root ("__ROOT__" itself is not drawn) with the
// first steps expansions of its leftmost (or rightmost) derivation shown;
// steps < 0 shows everything.  Returns the size the picture takes.
QSize DrawDerivationTree(QPainter* painter, const ludrix::grammar::TWayItem& root, int steps, bool rightmost,
                         const QFont& font);

// The whole tree as a picture; the font grows with the resolution
// (dpi / 72 x 9 points).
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
  void Resize();
  QFont TreeFont() const;

  const ludrix::grammar::TWayItem* root_ = nullptr;
  bool rightmost_ = false;
  int steps_ = -1;
  int zoom_ = 100;
};

}  // namespace tarnik
