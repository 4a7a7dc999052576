// The arrangement of automata beyond the fixed pattern: on random automata
// of 5 to 300 states, after ArrangeAll no two state circles overlap, every
// state lies inside the drawn picture, no label block covers a state, no
// state stands in another state's loop or that loop's label, the
// initial state stands on the left, and the
// automaton itself (names, transitions, labels, language) is unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "automaton/automaton.h"
#include "automaton/automaton_graph.h"
#include "automaton/graphviz_placement.h"
#include "finite_automaton_support.h"
#include "graph_test_canvas.h"

namespace ludrix {
namespace {

using testing::BuildRandom;
using testing::DrawnOp;
using testing::RecordingCanvas;

double CentreX(const AStatement& s) { return s.Layout.Left + s.Layout.Radius / 2.0; }
double CentreY(const AStatement& s) { return s.Layout.Top + s.Layout.Radius / 2.0; }

int OverlappingPairs(const TAutomaton& a) {
  int pairs = 0;
  const auto& states = a.Automaton.States;
  for (size_t i = 0; i < states.size(); ++i) {
    for (size_t j = i + 1; j < states.size(); ++j) {
      const double apart = std::hypot(CentreX(*states[i]) - CentreX(*states[j]),
                                      CentreY(*states[i]) - CentreY(*states[j]));
      if (apart < (states[i]->Layout.Radius + states[j]->Layout.Radius) / 2.0) ++pairs;
    }
  }
  return pairs;
}

// Label blocks (as drawn, centred on their anchor) that cover a state circle.
int CoveredStates(TAutomatonGraph& graph) {
  const TAutomaton& a = graph.Automaton();
  int covered = 0;
  for (const auto& s : a.Automaton.States) {
    for (const auto& t : s->Transitions) {
      const AStatement* u = a.FindState(t->Target);
      if (t->Target == s->Name || !u || t->Layout.Width == 0) continue;
      const TPoint anchor = graph.LabelAnchor(*t, *s, *u);
      for (const auto& v : a.Automaton.States) {
        const double r = v->Layout.Radius / 2.0;
        const double nx = std::clamp(CentreX(*v), anchor.x - t->Layout.Width / 2.0, anchor.x + t->Layout.Width / 2.0);
        const double ny = std::clamp(CentreY(*v), anchor.y - t->Layout.Height / 2.0, anchor.y + t->Layout.Height / 2.0);
        if (std::hypot(CentreX(*v) - nx, CentreY(*v) - ny) < r) ++covered;
      }
    }
  }
  return covered;
}

// States that a loop of another state, or that loop's label block, runs
// into: the loops are read from the drawing (curves that start and end at
// one point), sampled along their Bezier curve; the label blocks stand as
// drawn, centred on their anchor.
int StatesInLoopAreas(TAutomatonGraph& graph, const RecordingCanvas& canvas) {
  const TAutomaton& a = graph.Automaton();
  const auto& states = a.Automaton.States;
  auto inside = [](const AStatement& v, double x, double y) {
    return std::hypot(CentreX(v) - x, CentreY(v) - y) < v.Layout.Radius / 2.0;
  };
  int intruders = 0;
  for (const DrawnOp& op : canvas.Of("bezier")) {
    const auto& p = op.points;
    if (p.size() != 4 || p[0].x != p[3].x || p[0].y != p[3].y) continue;
    for (const auto& v : states) {
      if (std::hypot(CentreX(*v) - p[0].x, CentreY(*v) - p[0].y) < 1.5) continue;  // the loop's own state
      for (int k = 0; k <= 32; ++k) {
        const double t = k / 32.0, m = 1 - t;
        const double x = m * m * m * p[0].x + 3 * m * m * t * p[1].x + 3 * m * t * t * p[2].x + t * t * t * p[3].x;
        const double y = m * m * m * p[0].y + 3 * m * m * t * p[1].y + 3 * m * t * t * p[2].y + t * t * t * p[3].y;
        if (inside(*v, x, y)) {
          ++intruders;
          break;
        }
      }
    }
  }
  for (const auto& s : states) {
    for (const auto& t : s->Transitions) {
      if (t->Target != s->Name || t->Layout.Width == 0) continue;
      const TPoint anchor = graph.LabelAnchor(*t, *s, *s);
      for (const auto& v : states) {
        const double nx = std::clamp(CentreX(*v), anchor.x - t->Layout.Width / 2.0, anchor.x + t->Layout.Width / 2.0);
        const double ny = std::clamp(CentreY(*v), anchor.y - t->Layout.Height / 2.0, anchor.y + t->Layout.Height / 2.0);
        if (inside(*v, nx, ny)) ++intruders;
      }
    }
  }
  return intruders;
}

TEST(LargeLayout, RandomAutomataArePlacedApartInsideThePictureAndUnchanged) {
  const struct {
    int states;
    bool deterministic;
  } cases[] = {{5, true}, {11, true}, {11, false}, {25, true}, {60, false}, {120, true}, {121, true}, {300, true}};
  std::mt19937 rng(16);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.states) + " states");
    TAutomaton a;
    BuildRandom(a, rng, c.states, {"a", "b"}, false, c.deterministic);
    // Every state starts on one spot, as after a conversion.
    for (const auto& s : a.Automaton.States) s->Layout.Left = s->Layout.Top = 0;
    const std::string before = testing::Dump(a);
    const auto words = testing::Words({"a", "b"}, 6);
    const std::vector<bool> language = testing::Language(a, words);
    RecordingCanvas canvas;
    TAutomatonGraph graph(a, canvas);
    a.ArrangeAll();
    graph.Draw();
    EXPECT_EQ(OverlappingPairs(a), 0);
    const TPoint origin = graph.Origin();
    for (const auto& s : a.Automaton.States) {
      EXPECT_GE(s->Layout.Left, 0) << s->Name;
      EXPECT_GE(s->Layout.Top, 0) << s->Name;
      EXPECT_LE(s->Layout.Left + s->Layout.Radius - origin.x, graph.PictureWidth()) << s->Name;
      EXPECT_LE(s->Layout.Top + s->Layout.Radius - origin.y, graph.PictureHeight()) << s->Name;
    }
    if (static_cast<size_t>(c.states) > kFixedPatternStates) {
      EXPECT_EQ(CoveredStates(graph), 0);
      EXPECT_EQ(StatesInLoopAreas(graph, canvas), 0);
    }
    if (static_cast<size_t>(c.states) > kFixedPatternStates && c.states <= 300) {
      // The initial state stands first: left of every state of its size
      // (a state with a loop takes more room and may stand elsewhere).
      const AStatement& initial = *a.FindState(a.Automaton.InitialState);
      auto looped = [&](const AStatement& s) { return a.FindTransition(&s, s.Name) != nullptr; };
      for (const auto& s : a.Automaton.States) {
        if (looped(*s) == looped(initial)) {
          EXPECT_LE(CentreX(initial), CentreX(*s) + 1) << s->Name;
        }
      }
    }
    EXPECT_EQ(testing::Dump(a), before);
    EXPECT_EQ(testing::Language(a, words), language);
  }
}

TEST(LargeLayout, OppositeTransitionsBendApartAndLoopsStandAboveTheirState) {
  TAutomaton a;
  testing::Build(a, "DEA", {"a", "b"},
                 "q0>q1:a q1>q0:a q1>q2:b q2>q3:a q3>q4:a q4>q5:a q5>q6:a q6>q7:a q7>q8:a q8>q9:a q9>q10:a q10>q11:a "
                 "q11>q11:a,b q0>q0:b",
                 {"q11"});
  a.ArrangeAll();
  const ATransition& forth = *a.FindTransition(a.FindState("q0"), "q1");
  const ATransition& back = *a.FindTransition(a.FindState("q1"), "q0");
  EXPECT_GE(std::hypot(forth.Layout.Left - back.Layout.Left, forth.Layout.Top - back.Layout.Top), 40);
  for (const char* name : {"q0", "q11"}) {
    const AStatement& s = *a.FindState(name);
    const ATransition& loop = *a.FindTransition(&s, name);
    EXPECT_EQ(loop.Layout.Left, 0) << name;
    EXPECT_EQ(loop.Layout.Top, -4 * s.Layout.Radius) << name;
  }
  EXPECT_EQ(OverlappingPairs(a), 0);
}

}  // namespace
}  // namespace ludrix
