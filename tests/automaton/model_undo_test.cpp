// The undo history of snapshots and the deep copy: random edit sequences
// land on recorded states, the ends of the history, restoring, copies that
// are equal and independent, and damaged snapshots refused.
#include <gtest/gtest.h>

#include "automaton/automaton.h"
#include "automaton/automaton_history.h"
#include "common/prompter.h"
#include "model_random.h"

namespace ludrix {
namespace {

// One random edit of the kind the editor makes.
void RandomEdit(TAutomaton& a, testing::RandomAutomata& r, int& counter) {
  auto& states = a.Automaton.States;
  AStatement* s = states.empty() ? nullptr : states[static_cast<size_t>(r.Int(0, int(states.size()) - 1))].get();
  switch (r.Int(0, 9)) {
    case 0:
    case 1: a.AddState("s" + std::to_string(counter++))->Layout.Left = r.Int(0, 500); break;
    case 2:
      if (s) a.DeleteState(s->Name);
      break;
    case 3:
      if (s && !states.empty()) {
        const std::string& target = states[static_cast<size_t>(r.Int(0, int(states.size()) - 1))]->Name;
        if (!a.FindTransition(s, target)) a.AddTransition(s, target);
      }
      break;
    case 4:
      if (s && !s->Transitions.empty()) a.AddCondition(s->Transitions[0].get(), r.Chance(50) ? "a" : "b");
      break;
    case 5: a.AddInputSymbol(r.Chance(50) ? "a" : "b"); break;
    case 6:
      if (s) a.RenameState(s, "r" + std::to_string(counter++));
      break;
    case 7:
      if (s) s->Final = !s->Final;
      break;
    case 8: a.Notepad = r.Chance(50) ? "" : "note " + std::to_string(counter++); break;
    case 9: a.SetKind(r.Kind()); break;
  }
}

// Random edits interleaved with undo and redo always land on the recorded
// state of the history: a plain list of versions and a cursor.
TEST(AutomatonUndo, RandomSequencesLandOnRecordedStates) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    testing::RandomAutomata r(seed);
    TAutomaton a;
    int counter = 0;
    std::vector<std::string> versions = {a.Snapshot()};
    size_t current = 0;
    for (int step = 0; step < 120; ++step) {
      int what = r.Int(0, 9);
      if (what < 5) {
        a.RecordUndo();
        RandomEdit(a, r, counter);
        versions.resize(current + 1);
        versions.push_back(a.Snapshot());
        ++current;
      } else if (what < 8) {
        a.Undo();
        if (current > 0) --current;
      } else {
        a.Redo();
        if (current + 1 < versions.size()) ++current;
      }
      ASSERT_EQ(a.Snapshot(), versions[current]) << "step " << step;
      EXPECT_EQ(a.CanRedo(), current + 1 < versions.size()) << "step " << step;
    }
  }
}

TEST(AutomatonUndo, EndsOfTheHistory) {
  TAutomaton a;
  std::vector<std::string> after;
  for (const char* name : {"one", "two", "three"}) {
    a.RecordUndo();
    a.AddState(name);
    after.push_back(a.Snapshot());
  }
  const std::vector<std::string> before_undo = a.UndoSnapshots();
  ASSERT_EQ(a.UndoCount(), 3);
  a.Undo();
  a.Undo();
  a.Redo();
  EXPECT_EQ(a.Snapshot(), after[1]);
  a.Redo();
  EXPECT_EQ(a.Snapshot(), after[2]);
  EXPECT_EQ(a.UndoSnapshots(), before_undo);
  EXPECT_EQ(a.UndoPosition(), 3);
  a.Redo();  // nothing more to redo
  EXPECT_EQ(a.Snapshot(), after[2]);

  // Undo past the first edit stops at the state before it.
  for (int i = 0; i < 5; ++i) a.Undo();
  EXPECT_TRUE(a.Automaton.States.empty());
  EXPECT_EQ(a.UndoPosition(), 0);
  EXPECT_FALSE(a.CanUndo());
  // A new edit after undoing drops the redo branch.
  a.RecordUndo();
  a.AddState("other");
  a.Redo();
  ASSERT_EQ(a.Automaton.States.size(), 1u);
  EXPECT_EQ(a.Automaton.States[0]->Name, "other");
  a.Undo();
  EXPECT_TRUE(a.Automaton.States.empty());
  a.Redo();
  EXPECT_EQ(a.Automaton.States[0]->Name, "other");

  // Undo with an empty history changes nothing.
  TAutomaton fresh;
  fresh.AddState("x");
  fresh.Undo();
  EXPECT_EQ(fresh.Automaton.States.size(), 1u);
  fresh.Redo();
  EXPECT_EQ(fresh.Automaton.States.size(), 1u);
  fresh.ClearUndo();
  EXPECT_EQ(fresh.UndoCount(), 0);
  EXPECT_EQ(fresh.UndoPosition(), 0);
}

TEST(AutomatonUndo, RestoringBringsBackEverythingTheSnapshotHolds) {
  TAutomaton a;
  a.RecordUndo();
  a.SetKind(kKindTM);
  a.Automaton.InitialChar = "_";
  a.Notepad = "text";
  a.SimulationInputs = {"w"};
  a.AddComment("c");
  a.Undo();
  EXPECT_EQ(a.GetKind(), kKindDEA);
  EXPECT_EQ(a.Automaton.InitialChar, "");
  EXPECT_EQ(a.Notepad, "");
  EXPECT_TRUE(a.SimulationInputs.empty());
  EXPECT_TRUE(a.Automaton.Comments.empty());
  a.Redo();
  EXPECT_EQ(a.Automaton.InitialChar, "_");
  EXPECT_EQ(a.Notepad, "text");
  EXPECT_EQ(a.SimulationInputs, std::vector<std::string>{"w"});
}

// A deep copy reads the same as its original (the snapshot holds every
// record, the notepad and the inputs) and shares no record with it: edits
// on either side after the copy leave the other exactly as it was.
TEST(AutomatonCopy, CopiesAreEqualAndIndependent) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    testing::RandomAutomata r(seed);
    TAutomaton a;
    r.Fill(a);
    TAutomaton b;
    testing::RandomAutomata other(seed + 5000);
    other.Fill(b);  // whatever b held before goes
    b.CopyFrom(a);
    const std::string original = a.Snapshot();
    ASSERT_EQ(b.Snapshot(), original);

    int counter = 0;
    for (int step = 0; step < 30; ++step) RandomEdit(b, r, counter);
    for (const auto& s : b.Automaton.States) {
      s->Layout.Left += 7;
      for (const auto& t : s->Transitions) {
        t->Layout.Top += 3;
        for (const auto& c : t->Conditions) c->Output += "x";
      }
    }
    EXPECT_EQ(a.Snapshot(), original) << "editing the copy changed the original";

    TAutomaton c;
    c.CopyFrom(a);
    const std::string copied = c.Snapshot();
    for (int step = 0; step < 30; ++step) RandomEdit(a, r, counter);
    a.ClearStates();
    EXPECT_EQ(c.Snapshot(), copied) << "editing the original changed the copy";
  }
}

TEST(AutomatonCopy, TheCopyKeepsItsOwnPrompterAndHistory) {
  RecordingPrompter mine;
  TAutomaton a, b(mine);
  a.AddState("p");
  b.RecordUndo();
  b.CopyFrom(a);
  EXPECT_EQ(b.UndoCount(), 1);
  b.AddStackSymbol(kEpsilon);
  EXPECT_EQ(mine.messages.size(), 1u);
  b.Undo();
  EXPECT_TRUE(b.Automaton.States.empty()) << "undo goes back to before the copy";
}

// A damaged snapshot is refused with a reason and changes nothing; the
// history functions stay silent, the automaton's Restore tells its prompter.
TEST(AutomatonHistory, DamagedSnapshotsAreRefusedWithAReason) {
  TAutomaton a;
  a.AddState("kept");
  const std::string good = AutomatonSnapshot(a);
  for (const std::string& broken :
       {std::string(), std::string("ab"), good.substr(0, good.size() - 1), std::string("\x03\0\0\0abc", 7)}) {
    RecordingPrompter prompter;
    TAutomaton b(prompter);
    b.AddState("mine");
    std::string err;
    EXPECT_FALSE(RestoreAutomatonSnapshot(b, broken, &err));
    EXPECT_EQ(err.rfind("This is not a valid automaton file!", 0), 0u) << err;
    EXPECT_TRUE(prompter.messages.empty());
    ASSERT_EQ(b.Automaton.States.size(), 1u);
    EXPECT_EQ(b.Automaton.States[0]->Name, "mine");
    EXPECT_FALSE(b.Restore(broken));
    EXPECT_EQ(prompter.messages, std::vector<std::string>{err});
  }
  std::string err;
  TAutomaton c;
  ASSERT_TRUE(RestoreAutomatonSnapshot(c, good, &err)) << err;
  EXPECT_EQ(AutomatonSnapshot(c), good);
}

}  // namespace
}  // namespace ludrix
