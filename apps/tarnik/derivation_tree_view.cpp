#include "derivation_tree_view.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWheelEvent>
#include <map>
#include <set>

namespace tarnik {

using ludrix::grammar::TEarleyParser;
using ludrix::grammar::TWayItem;

namespace {

QString Label(const TWayItem& node) {
  if (node.Symbol == "EPSILON") return QString(QChar(0x03B5));
  return QString::fromStdString(node.Symbol);
}

// The nodes whose children are shown after steps expansions.
std::set<const TWayItem*> Expanded(const TWayItem& root, int steps, bool rightmost) {
  std::set<const TWayItem*> out;
  auto order = TEarleyParser::ExpansionOrder(root, rightmost);
  size_t count = steps < 0 ? order.size() : std::min(order.size(), static_cast<size_t>(steps) + 1);
  for (size_t k = 0; k < count; ++k) out.insert(order[k]);
  return out;
}

struct Layout {
  const QFontMetrics& fm;
  std::map<const TWayItem*, int> width;

  int Measure(const TWayItem& node) {
    int children = 0;
    for (const auto& c : node.Children) children += Measure(*c);
    int w = std::max(fm.horizontalAdvance(Label(node)), children) + 2 * fm.horizontalAdvance('X');
    width[&node] = w;
    return w;
  }
};

struct Drawer {
  QPainter* p;
  const QFontMetrics& fm;
  Layout& layout;
  const std::set<const TWayItem*>& expanded;
  int level_height;
  int max_depth = 0;
  QStringList* shown = nullptr;

  void Draw(const TWayItem& node, int left, int depth) {
    const int w = layout.width[&node];
    const int cx = left + w / 2;
    const int top = 4 + depth * level_height;
    max_depth = std::max(max_depth, depth);
    if (shown) shown->append(Label(node));
    if (p) {
      const QString text = Label(node);
      const int tw = fm.horizontalAdvance(text);
      p->setPen(node.IsNonterminal && node.Symbol != "EPSILON" ? QColor(0xA0, 0, 0) : QColor(0, 0, 0xA0));
      p->drawText(cx - tw / 2, top + fm.ascent(), text);
    }
    if (!expanded.count(&node)) return;
    int children = 0;
    for (const auto& c : node.Children) children += layout.width[c.get()];
    int x = left + (w - children) / 2;
    for (const auto& c : node.Children) {
      const int cw = layout.width[c.get()];
      if (p) {
        p->setPen(QColor(0x60, 0x60, 0x60));
        p->drawLine(cx, top + fm.height() + 1, x + cw / 2, top + level_height - 1);
      }
      Draw(*c, x, depth + 1);
      x += cw;
    }
  }
};

QSize Run(QPainter* painter, const TWayItem& root, int steps, bool rightmost, const QFont& font, QStringList* shown) {
  if (root.Children.empty()) return QSize(0, 0);
  QFontMetrics fm(font);
  Layout layout{fm, {}};
  const TWayItem& start = *root.Children.front();
  const int total = layout.Measure(start);
  auto expanded = Expanded(root, steps, rightmost);
  if (painter) painter->setFont(font);
  Drawer d{painter, fm, layout, expanded, 3 * fm.height() + 2};
  d.shown = shown;
  d.Draw(start, 4, 0);
  return QSize(total + 8, 8 + d.max_depth * d.level_height + fm.height());
}

}  // namespace

QSize DrawDerivationTree(QPainter* painter, const TWayItem& root, int steps, bool rightmost, const QFont& font) {
  return Run(painter, root, steps, rightmost, font, nullptr);
}

QImage DerivationTreeImage(const TWayItem& root, bool rightmost, int dpi) {
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setBold(true);
  font.setPixelSize(std::max(6, dpi * 9 / 72));
  QSize size = Run(nullptr, root, -1, rightmost, font, nullptr);
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(Qt::white);
  const int dpm = static_cast<int>(dpi / 0.0254);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Run(&p, root, -1, rightmost, font, nullptr);
  return image;
}

DerivationTreeView::DerivationTreeView(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
}

QFont DerivationTreeView::TreeFont() const {
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setBold(true);
  font.setPointSizeF(std::max(2.0, 10.0 * zoom_ / 100.0));
  return font;
}

void DerivationTreeView::SetTree(const TWayItem* root, bool rightmost) {
  root_ = root;
  rightmost_ = rightmost;
  steps_ = -1;
  Resize();
}

void DerivationTreeView::SetSteps(int steps) {
  steps_ = steps;
  update();
}

void DerivationTreeView::SetZoom(int percent) {
  zoom_ = std::clamp(percent, 25, 200);
  Resize();
}

void DerivationTreeView::Resize() {
  QSize size = root_ ? Run(nullptr, *root_, -1, rightmost_, TreeFont(), nullptr) : QSize(0, 0);
  setMinimumSize(size);
  resize(size.expandedTo(parentWidget() ? parentWidget()->size() : QSize()));
  update();
}

QStringList DerivationTreeView::ShownSymbols() const {
  QStringList out;
  if (root_) Run(nullptr, *root_, steps_, rightmost_, TreeFont(), &out);
  return out;
}

void DerivationTreeView::paintEvent(QPaintEvent*) {
  if (!root_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  Run(&p, *root_, steps_, rightmost_, TreeFont(), nullptr);
}

void DerivationTreeView::wheelEvent(QWheelEvent* event) {
  if (on_wheel) {
    on_wheel(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
    return;
  }
  QWidget::wheelEvent(event);
}

}  // namespace tarnik
