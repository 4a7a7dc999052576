/*
 * Draws a derivation tree, laid out by the grammar library, into a QImage. DerivationTreeImage
 * renders the whole tree once at a given resolution for export. The view renders at a font size
 * set by its zoom. It sizes itself from the whole tree but draws only the first steps_ steps, so
 * SetTree, SetZoom and SetSteps each end in a new layout and a new picture.
 */
#include "derivation_tree_view.h"

#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "raster/qpainter_canvas.h"

namespace tarnik {

using ludrix::QPainterCanvas;
using ludrix::grammar::DerivationTreeLayout;
using ludrix::grammar::TWayItem;

namespace {

// The drawing of a layout on white, as big as the layout.
QImage Picture(const DerivationTreeLayout& layout) {
  // The canvas is exactly the layout's size, and the white fill goes in before the tree so the
  // lines sit on white.
  QPainterCanvas canvas(layout.width, layout.height);
  canvas.brush = ludrix::Brush{ludrix::kWhite, ludrix::BrushStyle::Solid};
  canvas.FillRect(ludrix::TRect{0, 0, layout.width, layout.height});
  ludrix::grammar::DrawDerivationTree(canvas, layout);
  return canvas.Image();
}

}  // namespace

QImage DerivationTreeImage(const TWayItem& root, bool rightmost, int dpi) {
  QPainterCanvas measure;
  // The font is the pixel size of 9 points at this resolution: at 144 dpi, 144 * 9 / 72 = 18.
  // Steps -1 lays out the whole derivation.
  QImage image = Picture(ludrix::grammar::LayoutDerivationTree(measure,
                                                               ludrix::grammar::DerivationTreeFont(dpi * 9 / 72), root,
                                                               -1, rightmost));
  // Inches to meters, rounded: 96 / 0.0254 = 3779.5 gives 3780, so written files carry the
  // resolution.
  const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  return image;
}

DerivationTreeView::DerivationTreeView(QWidget* parent) : QWidget(parent) {
  // When the view is larger than the picture, the area outside it is filled white.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
}

ludrix::Font DerivationTreeView::TreeFont() const {
  // The font is 10 at 100% and scales with zoom: 25% gives lround(2.5) = 3, 200% gives 20, and it
  // never drops below 2.
  return ludrix::grammar::DerivationTreeFont(std::max(2, static_cast<int>(std::lround(10.0 * zoom_ / 100.0))));
}

void DerivationTreeView::SetTree(const TWayItem* root, bool rightmost) {
  root_ = root;
  rightmost_ = rightmost;
  // A new tree starts fully shown, and Resize ends in Redraw.
  steps_ = -1;
  Resize();
}

void DerivationTreeView::SetSteps(int steps) {
  steps_ = steps;
  Redraw();
}

void DerivationTreeView::SetZoom(int percent) {
  zoom_ = std::clamp(percent, 25, 200);
  Resize();
}

void DerivationTreeView::Redraw() {
  QPainterCanvas measure;
  layout_ = root_ ? ludrix::grammar::LayoutDerivationTree(measure, TreeFont(), *root_, steps_, rightmost_)
                  : DerivationTreeLayout{};
  // An empty layout leaves a null image, which paintEvent skips.
  picture_ = root_ && layout_.width > 0 ? Picture(layout_) : QImage();
  update();
}

void DerivationTreeView::Resize() {
  QSize size(0, 0);
  if (root_) {
    QPainterCanvas measure;
    // The size comes from the whole tree, not the shown steps, so the view keeps its size while
    // the animation runs.
    auto whole = ludrix::grammar::LayoutDerivationTree(measure, TreeFont(), *root_, -1, rightmost_);
    size = QSize(whole.width, whole.height);
  }
  setMinimumSize(size);
  // The view grows to at least its parent's size, so white fills the scroll area's viewport.
  resize(size.expandedTo(parentWidget() ? parentWidget()->size() : QSize()));
  Redraw();
}

QStringList DerivationTreeView::ShownSymbols() const {
  QStringList out;
  for (const auto& node : layout_.nodes) out.append(QString::fromStdString(node.label));
  return out;
}

void DerivationTreeView::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

void DerivationTreeView::wheelEvent(QWheelEvent* event) {
  if (on_wheel) {
    // Only the direction is passed on, as one step up or down.
    on_wheel(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
    return;
  }
  QWidget::wheelEvent(event);
}

}  // namespace tarnik
