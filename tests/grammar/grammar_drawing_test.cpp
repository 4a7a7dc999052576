// The derivation tree and the rule diagram as the canvas gets them: the
// positions the layout rules give on a canvas of fixed text metrics (7
// pixels a byte, 16 a line), that nothing moves while the animation
// expands the tree, and the shapes each part of the diagram is drawn with.
#include <gtest/gtest.h>

#include <map>

#include "export/fake_canvas.h"
#include "grammar/derivation_tree_drawing.h"
#include "grammar/rule_diagram.h"

namespace ludrix::grammar {
namespace {

using ludrix::testing::FixedMetricsCanvas;

// Records the texts and shapes drawn.
struct Recorder : FixedMetricsCanvas {
  std::vector<std::string> log;
  void TextOut(int x, int y, const std::string& text) override {
    log.push_back("text " + text + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void Rectangle(int x1, int y1, int, int) override {
    log.push_back("rect " + std::to_string(x1) + "," + std::to_string(y1));
  }
  void Polygon(const std::vector<TPoint>& p) override {
    log.push_back("rounded " + std::to_string(p.front().x) + "," + std::to_string(p.front().y));
  }
  void LineTo(int, int) override { log.push_back("line"); }
};

std::unique_ptr<TWayItem> Tree(TGrammar& g, const std::string& grammar, const std::string& sentence) {
  g.ParseGrammar(grammar);
  EXPECT_TRUE(g.DeriveLeftmost(sentence)) << sentence;
  return g.Root ? TEarleyParser::CopyTree(*g.Root) : nullptr;
}

TEST(DerivationTreeDrawing, SubtreeWidthsLevelsAndCentredParents) {
  TGrammar g;
  auto root = Tree(g, "S -> 'a' S 'b' | EPSILON", "ab");
  ASSERT_TRUE(root);
  FixedMetricsCanvas measure;
  const DerivationTreeLayout layout = LayoutDerivationTree(measure, DerivationTreeFont(10), *root, -1, false);
  // Leaves a and b are 7 + 2 x 7 wide, epsilon (two bytes) 14 + 14, the
  // inner S the larger of its text and its child plus 14, the root S 84 +
  // 14; levels are 3 x 16 + 2 apart, starting 4 pixels down.
  EXPECT_EQ(layout.width, 98 + 8);
  EXPECT_EQ(layout.height, 8 + 2 * 50 + 16);
  struct Expected {
    std::string label;
    int x, y;
  };
  const std::vector<Expected> expected = {{"S", 4 + 49 - 3, 4},
                                          {"a", 11 + 10 - 3, 54},
                                          {"S", 32 + 21 - 3, 54},
                                          {"\xCE\xB5", 39 + 14 - 7, 104},
                                          {"b", 74 + 10 - 3, 54}};
  ASSERT_EQ(layout.nodes.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(layout.nodes[k].label, expected[k].label);
    EXPECT_EQ(layout.nodes[k].x, expected[k].x);
    EXPECT_EQ(layout.nodes[k].y, expected[k].y);
  }
  EXPECT_TRUE(layout.nodes[0].nonterminal);
  EXPECT_FALSE(layout.nodes[3].nonterminal);  // epsilon is drawn as a terminal
  ASSERT_EQ(layout.edges.size(), 4u);
  EXPECT_EQ(layout.edges[0].from, (TPoint{53, 4 + 17}));
  EXPECT_EQ(layout.edges[0].to, (TPoint{21, 4 + 49}));
}

// Every step of the animation shows a prefix of the expansion order, each
// shown node where the whole tree has it, and one edge per shown child.
TEST(DerivationTreeDrawing, NothingMovesWhileTheAnimationPlays) {
  TGrammar g;
  g.ParseGrammar("E -> E '+' E | E '*' E | '(' E ')' | 'x'");
  ASSERT_TRUE(g.DeriveLeftmost("x+x*(x+x)"));
  for (const auto& tree : g.Parser.Trees) {
    for (bool rightmost : {false, true}) {
      FixedMetricsCanvas measure;
      const auto whole = LayoutDerivationTree(measure, DerivationTreeFont(10), *tree, -1, rightmost);
      std::map<const TWayItem*, std::pair<int, int>> place;
      for (const auto& n : whole.nodes) place[n.node] = {n.x, n.y};
      const size_t steps = TEarleyParser::ExpansionOrder(*tree, rightmost).size() - 1;
      size_t shown_before = 0;
      for (size_t s = 0; s <= steps; ++s) {
        const auto part = LayoutDerivationTree(measure, DerivationTreeFont(10), *tree, static_cast<int>(s), rightmost);
        EXPECT_EQ(part.width, whole.width);
        EXPECT_EQ(part.edges.size() + 1, part.nodes.size());
        EXPECT_GT(part.nodes.size(), shown_before);
        shown_before = part.nodes.size();
        for (const auto& n : part.nodes) EXPECT_EQ(place.at(n.node), std::make_pair(n.x, n.y));
      }
      EXPECT_EQ(shown_before, whole.nodes.size());
    }
  }
}

TEST(RuleDiagram, RowsBoxesAndTheirShapes) {
  TGrammar g;
  g.ParseGrammar("S -> 'a' S | EPSILON\nA -> S");
  Recorder canvas;
  const RuleDiagramLayout layout = LayoutRuleDiagram(canvas, g);
  // Two rows of 16 + 6 pixels, 10 apart, below a margin of 10.
  EXPECT_EQ(layout.height, 10 + 2 * (22 + 10));
  ASSERT_EQ(layout.boxes.size(), 4u);
  EXPECT_EQ(layout.boxes[0].rect, (TRect{10 + 7 + 6 + 21 + 8, 10, 52 + 15, 32}));
  EXPECT_TRUE(layout.boxes[0].terminal);
  EXPECT_FALSE(layout.boxes[1].terminal);
  EXPECT_EQ(layout.boxes[2].text, "\xCE\xB5");
  EXPECT_EQ(layout.boxes[3].rect.top, 42);
  DrawRuleDiagram(canvas, layout);
  const std::vector<std::string> expected = {"rounded 62,10",
                                             "rect 73,10",
                                             "rect 113,10",
                                             "rect 52,42",
                                             "text a 56,13",
                                             "text S 77,13",
                                             "text \xCE\xB5 117,13",
                                             "text S 56,45",
                                             "text S 10,13",
                                             "text \xE2\x86\x92 23,13",
                                             "text | 98,13",
                                             "text A 10,45",
                                             "text \xE2\x86\x92 23,45"};
  EXPECT_EQ(canvas.log, expected);
  // An empty grammar still gives a small white picture.
  TGrammar empty;
  const RuleDiagramLayout none = LayoutRuleDiagram(canvas, empty);
  EXPECT_EQ(none.width, 20);
  EXPECT_EQ(none.height, 20);
}

}  // namespace
}  // namespace ludrix::grammar
