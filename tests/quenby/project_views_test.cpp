// The token view and the rule view: box sizes, positions and hit tests
// from their layout constants, with a canvas that measures every character
// as 7 pixels.
#include <gtest/gtest.h>

#include "export/fake_canvas.h"
#include "quenby/rule_view.h"
#include "quenby/token_view.h"

namespace ludrix::quenby {
namespace {

using testing::FixedMetricsCanvas;

TEST(TokenView, BoxesSizesAndHits) {
  SilentPrompter p;
  TQuenby q(p);
  q.Scanner.AddToken("Number", "\\d+", kNewTokenColor);               // "Expression:_Numberxxx" = 21 chars
  q.Scanner.AddToken("S", "[a-zA-Z_][a-zA-Z0-9_]*", kNewTokenColor);  // 12 + 22 + 3 = 37 chars
  q.Scanner.AddToken("", "", kNewTokenColor);                         // 15 chars = 105
  FixedMetricsCanvas canvas;
  TTokenView view;
  view.Layout(canvas, q.Scanner);
  // Boxes stack down the view: each top is 10 + 60 * index, each is 50 high, and each width is the
  // name-line length at 7 pixels per character, so 21 * 7 = 147, 37 * 7 = 259 and 15 * 7 = 105.
  EXPECT_EQ(view.Box(0), (TRect{0, 10, 147, 60}));
  EXPECT_EQ(view.Box(1), (TRect{0, 70, 259, 120}));
  EXPECT_EQ(view.Box(2), (TRect{0, 130, 105, 180}));
  // The width is the widest box plus 20 (259 + 20 = 279), and the height is the last box bottom
  // plus 10 (180 + 10 = 190).
  EXPECT_EQ(view.Width(), 279);
  EXPECT_EQ(view.Height(), 190);
  const struct {
    int y, index;
  } hits[] = {{0, -1}, {9, -1}, {10, 0}, {69, 0}, {70, 1}, {189, 2}, {190, -1}, {5000, -1}};
  // Row 69 lies in the gap below box 0 and still hits index 0, so each index covers the rows from
  // its own top down to the next top; 0 to 9 and every row from the height on give -1.
  for (const auto& h : hits) EXPECT_EQ(view.HitTest(h.y), h.index) << h.y;
}

// Each expected box follows from the constants with 7-pixel characters. Both right sides are 40
// high and 5 apart. The empty side keeps the minimum width of 100. The rule box is the widest side
// plus 10 on the right and the last side bottom plus 15 below.
TEST(RuleView, LayoutFromTheConstants) {
  SilentPrompter p;
  TQuenby q(p);
  AToken* number = q.Scanner.AddToken("Number", "\\d+", kNewTokenColor);
  ARule* input = q.Parser.AddRule("Input", kNewRuleColor);
  q.Parser.AddRightSide(*input);  // empty
  ARightSide* s = q.Parser.AddRightSide(*input);
  q.Parser.AddRuleItem(*s, input->ID);
  q.Parser.AddTokenItem(*s, number->ID);
  ARule* e = q.Parser.AddRule("Expr", 0x00FF00);
  q.Parser.AddRightSide(*e);
  FixedMetricsCanvas canvas;
  TRuleView view;
  view.Layout(canvas, q);
  const auto& rules = view.Rules();
  ASSERT_EQ(rules.size(), 2u);
  // Input: items 5*7+20 = 55 and 6*7+20 = 62; side = max(100, 65 + 72) = 137.
  EXPECT_EQ(rules[0].box, (TRect{10, 10, 167, 10 + 40 + 90}));
  // The empty right side still gets a box of the minimum width, 20 + 100 = 120.
  EXPECT_EQ(rules[0].sides[0].box, (TRect{20, 40, 120, 80}));
  EXPECT_EQ(rules[0].sides[1].box, (TRect{20, 85, 157, 125}));
  // Items start 5 inside the side and sit 10 apart: 25 + 55 = 80, then 90 + 62 = 152, and the side
  // ends 5 after the last item at 157.
  EXPECT_EQ(rules[0].sides[1].items[0].box, (TRect{25, 90, 80, 120}));
  EXPECT_EQ(rules[0].sides[1].items[1].box, (TRect{90, 90, 152, 120}));
  // The second item was added by AddTokenItem, so it is flagged as a token; the first one refers
  // to a rule.
  EXPECT_TRUE(rules[0].sides[1].items[1].token);
  // Expr: name + ":xxx" = 56 < 100 + 20.
  EXPECT_EQ(rules[1].box, (TRect{10, 150, 130, 235}));
  EXPECT_EQ(rules[1].color, 0x00FF00u);
  // The view adds a 10-pixel margin to the right of and below the lowest rule: 167 + 10 and 235 +
  // 10.
  EXPECT_EQ(view.Width(), 177);
  EXPECT_EQ(view.Height(), 245);

  const struct {
    int x, y;
    RuleViewHit hit;
  } hits[] = {
      {5, 5, {}},
      {10, 10, {input->ID, -1, -1}},
      {20, 40, {input->ID, 0, -1}},
      {120, 80, {input->ID, 0, -1}},
      {121, 80, {input->ID, -1, -1}},
      {25, 90, {input->ID, 1, 0}},
      {85, 100, {input->ID, 1, -1}},
      {152, 120, {input->ID, 1, 1}},
      {140, 145, {}},
      {50, 200, {e->ID, 0, -1}},
  };
  // Box edges hit on both sides: side 0 is hit at 120,80 but 121,80 falls back to the rule. The
  // gap between items at 85,100 gives only the side, and the gap between the rules at 140,145
  // gives an empty hit.
  for (const auto& h : hits) EXPECT_EQ(view.HitTest(h.x, h.y), h.hit) << h.x << "," << h.y;
}

// Items hold the rule ID rather than a copy of its name, so a rename reaches the caption and every
// item that refers to the rule.
TEST(RuleView, RenamedRuleShowsEverywhereWithoutFurtherEdits) {
  SilentPrompter p;
  TQuenby q(p);
  ARule* a = q.Parser.AddRule("A", kNewRuleColor);
  ARightSide* s = q.Parser.AddRightSide(*a);
  q.Parser.AddRuleItem(*s, a->ID);
  ASSERT_TRUE(q.Parser.RenameRule(a->ID, "Alpha"));
  FixedMetricsCanvas canvas;
  TRuleView view;
  view.Layout(canvas, q);
  // The caption is the rule name followed by a colon.
  EXPECT_EQ(view.Rules()[0].caption, "Alpha:");
  EXPECT_EQ(view.Rules()[0].sides[0].items[0].name, "Alpha");
}

}  // namespace
}  // namespace ludrix::quenby
