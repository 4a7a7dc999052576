// The view state of a graph: selection in array order, marks, and above
// all that no record address outlives the records it named, whether they
// were deleted one by one or rebuilt at once by an undo.
#include <gtest/gtest.h>

#include "automaton/automaton.h"
#include "automaton/graph_view_state.h"

namespace ludrix {
namespace {

// p -a-> q, q -b,c-> p, a loop on q, two comments.
void Build(TAutomaton& a) {
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  a.AddInputSymbol("c");
  AStatement* p = a.AddState("p");
  AStatement* q = a.AddState("q");
  a.Automaton.InitialState = "p";
  a.AddCondition(a.AddTransition(p, "q"), "a");
  ATransition* back = a.AddTransition(q, "p");
  a.AddCondition(back, "b");
  a.AddCondition(back, "c");
  a.AddCondition(a.AddTransition(q, "q"), "a");
  a.AddComment("one");
  a.AddComment("two");
}

// Every record of the automaton that the view calls selected or marked.
std::vector<const void*> Shown(const TAutomaton& a, const TGraphViewState& view) {
  std::vector<const void*> shown;
  auto check = [&](const void* r) {
    if (view.IsSelected(r)) shown.push_back(r);
  };
  for (const auto& s : a.Automaton.States) {
    check(s.get());
    if (view.HoverMark(s.get()) || view.SourceMark(s.get())) shown.push_back(s.get());
    for (const auto& t : s->Transitions) {
      check(t.get());
      for (const auto& c : t->Conditions) check(c.get());
    }
  }
  for (const auto& c : a.Automaton.Comments) check(c.get());
  return shown;
}

TEST(GraphViewState, FirstSelectedFollowsArrayOrderNotSelectionOrder) {
  TAutomaton a;
  Build(a);
  TGraphViewState view(a);
  const auto& states = a.Automaton.States;
  EXPECT_EQ(view.FirstSelectedState(), nullptr);
  EXPECT_FALSE(view.HasSelection());
  view.Select(states[1].get());
  view.Select(states[0].get());
  ATransition* loop = states[1]->Transitions[1].get();
  ATransition* back = states[1]->Transitions[0].get();
  view.Select(loop);
  view.Select(back);
  view.Select(back->Conditions[1].get());
  view.Select(back->Conditions[0].get());
  view.Select(a.Automaton.Comments[1].get());
  EXPECT_EQ(view.FirstSelectedState(), states[0].get());
  EXPECT_EQ(view.FirstSelectedTransition(), back);
  EXPECT_EQ(view.FirstSelectedCondition(), back->Conditions[0].get());
  EXPECT_EQ(view.FirstSelectedComment(), a.Automaton.Comments[1].get());
  view.Deselect(states[0].get());
  EXPECT_EQ(view.FirstSelectedState(), states[1].get());
}

TEST(GraphViewState, SelectionAndMarksClearApart) {
  TAutomaton a;
  Build(a);
  TGraphViewState view(a);
  AStatement* p = a.Automaton.States[0].get();
  AStatement* q = a.Automaton.States[1].get();
  view.Select(p);
  view.SetMarks(p, true, false);
  view.SetMarks(q, false, true);
  EXPECT_TRUE(view.HoverMark(p));
  EXPECT_FALSE(view.SourceMark(p));
  EXPECT_TRUE(view.SourceMark(q));
  view.ClearSelection();
  EXPECT_FALSE(view.HasSelection());
  EXPECT_TRUE(view.HoverMark(p));
  view.ClearStateMarks();
  EXPECT_FALSE(view.HoverMark(p) || view.SourceMark(q));
  view.Select(q);
  view.SetMarks(q, true, true);
  view.ClearMarks();
  EXPECT_TRUE(Shown(a, view).empty());
}

TEST(GraphViewState, ZoomIsPositiveAndSurvivesAnotherAutomaton) {
  TAutomaton a, b;
  Build(a);
  TGraphViewState view(a);
  EXPECT_EQ(view.Zoom(), 1.0f);
  view.SetZoom(1.5f);
  view.Select(a.Automaton.States[0].get());
  view.SetAutomaton(&b);
  EXPECT_EQ(view.Zoom(), 1.5f);
  EXPECT_TRUE(Shown(a, view).empty());
  for (float bad : {0.0f, -2.0f}) {
    view.SetZoom(bad);
    EXPECT_EQ(view.Zoom(), 1.0f) << bad;
  }
}

// Undo and redo rebuild every record; freed addresses may come back for
// the new records, which must not inherit the selection or the marks.
// Many rounds make a reused address likely.
TEST(GraphViewState, UndoAndRedoDropEverythingThatPointedIntoTheRecords) {
  TAutomaton a;
  Build(a);
  TGraphViewState view(a);
  for (int round = 0; round < 50; ++round) {
    a.RecordUndo();
    a.AddComment("c" + std::to_string(round));
    for (const auto& s : a.Automaton.States) {
      view.Select(s.get());
      view.SetMarks(s.get(), true, true);
      for (const auto& t : s->Transitions) {
        view.Select(t.get());
        for (const auto& c : t->Conditions) view.Select(c.get());
      }
    }
    for (const auto& c : a.Automaton.Comments) view.Select(c.get());
    if (round % 2) {
      a.Undo();
    } else {
      a.Undo();
      a.Redo();
    }
    EXPECT_TRUE(Shown(a, view).empty()) << round;
    EXPECT_FALSE(view.HasSelection()) << round;
    // the view works on the rebuilt records at once
    AStatement* p = a.Automaton.States[0].get();
    view.Select(p);
    EXPECT_EQ(view.FirstSelectedState(), p);
    view.ClearMarks();
  }
}

// A deleted record is never reached: the first-selected look-ups only
// return records found in the arrays.
TEST(GraphViewState, DeletedRecordsAreNotReturned) {
  TAutomaton a;
  Build(a);
  TGraphViewState view(a);
  AStatement* q = a.Automaton.States[1].get();
  view.Select(q);
  view.Select(q->Transitions[0].get());
  view.Select(q->Transitions[0]->Conditions[0].get());
  view.Select(a.Automaton.Comments[0].get());
  a.DeleteState("q");
  a.DeleteComment(a.Automaton.Comments[0].get());
  EXPECT_EQ(view.FirstSelectedState(), nullptr);
  EXPECT_EQ(view.FirstSelectedTransition(), nullptr);
  EXPECT_EQ(view.FirstSelectedCondition(), nullptr);
  EXPECT_EQ(view.FirstSelectedComment(), nullptr);
}

// The records, the snapshot and the file know nothing of the view.
TEST(GraphViewState, SnapshotIsTheSameWhateverTheViewShows) {
  TAutomaton a;
  Build(a);
  const std::string before = a.Snapshot();
  TGraphViewState view(a);
  view.SetZoom(2.5f);
  for (const auto& s : a.Automaton.States) {
    view.Select(s.get());
    view.SetMarks(s.get(), true, true);
  }
  EXPECT_EQ(a.Snapshot(), before);
}

}  // namespace
}  // namespace ludrix
