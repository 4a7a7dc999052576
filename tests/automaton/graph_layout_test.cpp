// The automatic placement of states and curves: the pattern around the
// initial state, spacing by measured label blocks, bowing of opposite
// transitions, loops, and the label anchor.
#include <gtest/gtest.h>

#include <cmath>

#include "automaton/automaton.h"
#include "automaton/automaton_graph.h"
#include "graph_test_canvas.h"

namespace ludrix {
namespace {

using testing::RecordingCanvas;

struct Graph {
  Graph() : graph(a, canvas) {}
  AStatement* State(const std::string& name) {
    AStatement* s = a.FindState(name);
    return s ? s : a.AddState(name);
  }
  ATransition* Edge(const std::string& from, const std::string& to, const std::string& read) {
    ATransition* t = a.FindTransition(State(from), to);
    if (!t) t = a.AddTransition(State(from), to);
    a.AddCondition(t, read);
    return t;
  }
  TAutomaton a;
  RecordingCanvas canvas;
  TAutomatonGraph graph;
};

TEST(GraphLayout, PlacementPatternAroundTheInitialState) {
  Graph g;
  for (int i = 0; i < 10; ++i) g.State("s" + std::to_string(i));
  g.a.Automaton.InitialState = "s3";
  g.a.ArrangeAll();
  // b = 100: no labels.  s3 is initial; the others take the pattern in
  // array order (larger automata are placed by the layout library).
  const struct {
    const char* name;
    int left, top;
  } expected[] = {
      {"s3", 100, 100}, {"s0", 200, 100}, {"s1", 200, 200}, {"s2", 100, 200}, {"s4", 320, 150},
      {"s5", 150, 320}, {"s6", 250, 320}, {"s7", 50, 320},  {"s8", 320, 50},  {"s9", 320, 250},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(g.a.FindState(e.name)->Layout.Left, e.left) << e.name;
    EXPECT_EQ(g.a.FindState(e.name)->Layout.Top, e.top) << e.name;
  }
}

TEST(GraphLayout, SpacingGrowsWithTheMeasuredLabelBlocks) {
  // Labels of n characters at 10 points measure 6n + 12 wide (two blanks)
  // and 16 high; b = max(100, round(1.75 * width)).
  for (int n : {1, 8, 20, 40}) {
    Graph g;
    g.a.SetKind(kKindDEA);
    g.State("p");
    g.State("q");
    g.a.Automaton.InitialState = "p";
    g.Edge("p", "q", std::string(static_cast<size_t>(n), 'x'));
    g.a.ArrangeAll();
    const int width = 6 * (n + 2);
    EXPECT_EQ(g.a.FindTransition(g.State("p"), "q")->Layout.Width, width);
    const int b = std::max(100, static_cast<int>(std::lround(1.75 * width)));
    EXPECT_EQ(g.State("q")->Layout.Left, 100 + b) << n;
    EXPECT_EQ(g.State("q")->Layout.Top, 100) << n;
  }
}

TEST(GraphLayout, OppositeTransitionsBowToOppositeSides) {
  struct Case {
    int qx, qy;         // position of q; p sits at (100, 100)
    int t_left, t_top;  // p -> q
    int r_left, r_top;  // q -> p
  };
  const Case cases[] = {
      {200, 100, 1, -50, 1, 50},     // horizontal: above and below by 50
      {100, 300, 50, 1, -50, 1},     // vertical
      {200, 200, 36, -35, -35, 36},  // diagonal: e = g = 0.7071
  };
  for (const Case& c : cases) {
    Graph g;
    g.State("p");
    g.State("q")->Layout.Left = c.qx;
    g.State("q")->Layout.Top = c.qy;
    g.State("p")->Layout.Left = g.State("p")->Layout.Top = 100;
    ATransition* t = g.Edge("p", "q", "a");
    ATransition* r = g.Edge("q", "p", "b");
    EXPECT_TRUE(g.a.ComputeCurve(t));
    EXPECT_EQ(t->Layout.Left, c.t_left) << c.qx << "," << c.qy;
    EXPECT_EQ(t->Layout.Top, c.t_top) << c.qx << "," << c.qy;
    EXPECT_EQ(r->Layout.Left, c.r_left) << c.qx << "," << c.qy;
    EXPECT_EQ(r->Layout.Top, c.r_top) << c.qx << "," << c.qy;
    EXPECT_TRUE(g.a.HasAutoCurve(t));
    EXPECT_TRUE(g.a.HasAutoCurve(r));
    t->Layout.Top += 2;
    EXPECT_TRUE(g.a.HasAutoCurve(t));
    t->Layout.Top += 1;
    EXPECT_FALSE(g.a.HasAutoCurve(t));
    EXPECT_FALSE(g.a.HasAutoCurve(r));
  }
}

TEST(GraphLayout, BowingFollowsWideLabelsAndGivesUpOnHugeOnes) {
  Graph g;
  g.State("p")->Layout.Left = 100;
  g.State("q")->Layout.Left = 300;
  ATransition* t = g.Edge("p", "q", std::string(10, 'x'));  // 72 wide -> E = 86.4
  ATransition* r = g.Edge("q", "p", "b");
  EXPECT_TRUE(g.a.ComputeCurve(t));
  EXPECT_EQ(t->Layout.Top, -86);
  EXPECT_EQ(r->Layout.Top, 86);
  // A label block over 10000 pixels wide: nothing changes.
  ATransition* huge = g.a.AddTransition(g.State("q"), "q2");
  g.State("q2")->Layout.Left = 500;
  ATransition* back = g.Edge("q2", "q", "a");
  g.a.AddCondition(huge, std::string(2000, 'y'));
  back->Layout.Left = 7;
  back->Layout.Top = 9;
  EXPECT_FALSE(g.a.ComputeCurve(back));
  EXPECT_EQ(back->Layout.Left, 7);
  EXPECT_EQ(back->Layout.Top, 9);
}

TEST(GraphLayout, LoopsAndSingleTransitions) {
  Graph g;
  ATransition* loop = g.Edge("p", "p", "a");
  loop->Layout.Left = 10;
  loop->Layout.Top = 10;
  EXPECT_FALSE(g.a.ComputeCurve(loop));
  EXPECT_EQ(loop->Layout.Left, 0);
  EXPECT_EQ(loop->Layout.Top, -4 * 30);
  ATransition* single = g.Edge("p", "q", "a");
  single->Layout.Left = 5;
  single->Layout.Top = 5;
  EXPECT_TRUE(g.a.ComputeCurve(single));
  EXPECT_EQ(single->Layout.Left, 0);
  EXPECT_EQ(single->Layout.Top, 0);
  EXPECT_FALSE(g.a.HasAutoCurve(single));
}

TEST(GraphLayout, ArrangeAllPutsLoopsAboveTheTopRowAndBelowTheBottomRow) {
  Graph g;
  for (const char* name : {"a", "b", "c", "d"}) g.Edge(name, name, "x");
  g.a.Automaton.InitialState = "a";
  g.a.ArrangeAll();
  // a (100,100), b (200,100) in the top row; c (200,200), d (100,200) below.
  for (const char* name : {"a", "b"}) EXPECT_EQ(g.a.FindTransition(g.State(name), name)->Layout.Top, -120) << name;
  for (const char* name : {"c", "d"}) EXPECT_EQ(g.a.FindTransition(g.State(name), name)->Layout.Top, 120) << name;
}

TEST(GraphLayout, LabelAnchorIsTheMidpointPlusTheScaledOffset) {
  Graph g;
  AStatement* p = g.State("p");
  AStatement* q = g.State("q");
  p->Layout.Left = 100;
  p->Layout.Top = 100;
  q->Layout.Left = 300;
  q->Layout.Top = 100;
  ATransition* t = g.Edge("p", "q", "a");
  struct Case {
    int left, top;
    float zoom;
    bool svg;
    TPoint expected;
  };
  const Case cases[] = {
      {0, 0, 1, false, {215, 115}}, {0, -50, 1, false, {215, 93}},  {0, -50, 2, false, {430, 185}},
      {0, -50, 1, true, {215, 90}}, {223, 0, 1, false, {315, 115}}, {-10, 10, 1.5, false, {316, 179}},
  };
  TGraphViewState view(g.a);
  g.graph.SetViewState(&view);
  for (const Case& c : cases) {
    t->Layout.Left = c.left;
    t->Layout.Top = c.top;
    view.SetZoom(c.zoom);
    g.graph.SetBaselineLabels(c.svg);
    EXPECT_EQ(g.graph.LabelAnchor(*t, *p, *q), c.expected) << c.left << "," << c.top << " z" << c.zoom;
  }
  g.graph.SetBaselineLabels(false);
}

TEST(GraphLayout, GraphUninstallsItselfFromTheAutomaton) {
  TAutomaton a;
  RecordingCanvas canvas;
  {
    TAutomatonGraph graph(a, canvas);
    EXPECT_EQ(&a.GetLayout(), &graph);
    {
      // a second drawing of the same automaton (a picture export) gives
      // the first one back when it ends
      TAutomatonGraph picture(a, canvas);
      EXPECT_EQ(&a.GetLayout(), &picture);
    }
    EXPECT_EQ(&a.GetLayout(), &graph);
  }
  AStatement* s = a.AddState("p");
  a.ArrangeAll();  // the built-in layout again, no dangling graph
  EXPECT_EQ(s->Layout.Left, 200);
}

}  // namespace
}  // namespace ludrix
