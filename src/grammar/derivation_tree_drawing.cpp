// Two passes over the tree: the first measures every subtree (the whole
// tree, whatever the animation shows, so positions never depend on the
// step), the second places the nodes the steps have reached, parents
// before children.  Drawing then only walks the placed nodes and edges, so
// the window, the picture files and the tests share one set of positions.
#include "grammar/derivation_tree_drawing.h"

#include <algorithm>
#include <map>
#include <set>

namespace ludrix::grammar {
namespace {

constexpr TColor kNonterminalColor = RGBColor(0xA0, 0, 0);
constexpr TColor kTerminalColor = RGBColor(0, 0, 0xA0);
constexpr TColor kEdgeColor = RGBColor(0x60, 0x60, 0x60);

std::string Label(const TWayItem& node) { return node.Symbol == kEpsilon ? "\xCE\xB5" : node.Symbol; }

// The nodes whose children are shown after steps expansions.
std::set<const TWayItem*> Expanded(const TWayItem& root, int steps, bool rightmost) {
  std::set<const TWayItem*> out;
  const auto order = TEarleyParser::ExpansionOrder(root, rightmost);
  const size_t count = steps < 0 ? order.size() : std::min(order.size(), static_cast<size_t>(steps) + 1);
  for (size_t k = 0; k < count; ++k) out.insert(order[k]);
  return out;
}

struct Placer {
  Canvas& measure;
  DerivationTreeLayout& layout;
  std::map<const TWayItem*, int> width;
  std::set<const TWayItem*> expanded;
  int text_height = 0;
  int char_width = 0;
  int level_height = 0;
  int max_depth = 0;

  int Measure(const TWayItem& node) {
    int children = 0;
    for (const auto& c : node.Children) children += Measure(*c);
    const int w = std::max(measure.TextWidth(Label(node)), children) + 2 * char_width;
    width[&node] = w;
    return w;
  }

  void Place(const TWayItem& node, int left, int depth) {
    const int w = width[&node];
    const int cx = left + w / 2;
    const int top = 4 + depth * level_height;
    max_depth = std::max(max_depth, depth);
    const std::string label = Label(node);
    layout.nodes.push_back({&node, label, cx - measure.TextWidth(label) / 2, top, depth,
                            node.IsNonterminal && node.Symbol != kEpsilon});
    if (!expanded.count(&node)) return;
    int children = 0;
    for (const auto& c : node.Children) children += width[c.get()];
    int x = left + (w - children) / 2;
    for (const auto& c : node.Children) {
      const int cw = width[c.get()];
      layout.edges.push_back({{cx, top + text_height + 1}, {x + cw / 2, top + level_height - 1}});
      Place(*c, x, depth + 1);
      x += cw;
    }
  }
};

}  // namespace

Font DerivationTreeFont(int points) {
  Font font;
  font.name = "Courier New";
  font.size = std::max(1, points);
  font.bold = true;
  return font;
}

DerivationTreeLayout LayoutDerivationTree(Canvas& measure, const Font& font, const TWayItem& root, int steps,
                                          bool rightmost) {
  DerivationTreeLayout layout;
  layout.font = font;
  if (root.Children.empty()) return layout;
  measure.font = font;
  Placer placer{measure, layout, {}, Expanded(root, steps, rightmost)};
  placer.text_height = measure.TextHeight("X");
  placer.char_width = measure.TextWidth("X");
  placer.level_height = 3 * placer.text_height + 2;
  const TWayItem& start = *root.Children.front();
  const int total = placer.Measure(start);
  placer.Place(start, 4, 0);
  layout.width = total + 8;
  layout.height = 8 + placer.max_depth * placer.level_height + placer.text_height;
  return layout;
}

void DrawDerivationTree(Canvas& canvas, const DerivationTreeLayout& layout) {
  canvas.font = layout.font;
  canvas.brush.style = BrushStyle::Clear;
  canvas.pen = Pen{kEdgeColor, 1, PenStyle::Solid};
  for (const TreeEdge& e : layout.edges) {
    canvas.MoveTo(e.from.x, e.from.y);
    canvas.LineTo(e.to.x, e.to.y);
  }
  for (const TreeNodePlace& n : layout.nodes) {
    canvas.font.color = n.nonterminal ? kNonterminalColor : kTerminalColor;
    canvas.TextOut(n.x, n.y, n.label);
  }
}

}  // namespace ludrix::grammar
