// Simulation of every automaton kind against a plain reference: epsilon
// forks, accepted paths, limits, the Turing tape, the pushdown stack, Moore
// and Mealy outputs, and the animation's drawing and questions.
#include "automaton/automaton_simulation.h"

#include <gtest/gtest.h>

#include "finite_automaton_support.h"

namespace ludrix {
namespace {

using testing::Accepts;
using testing::Build;
using testing::Words;

const std::vector<std::string> kAB = {"a", "b"};

// Labels "read/top/write" (pushdown) or "read/write/direction" (TM).
void AddLabel(TAutomaton& a, const std::string& from, const std::string& to, const std::string& read,
              const std::string& second = "", const std::string& third = "") {
  // The first state named becomes the initial state when none is set yet, so tests can add labels
  // without setting it.
  for (const auto& name : {from, to}) {
    if (!a.FindState(name)) a.AddState(name);
    if (a.Automaton.InitialState.empty()) a.Automaton.InitialState = name;
  }
  ATransition* t = a.FindTransition(a.FindState(from), to);
  if (!t) t = a.AddTransition(a.FindState(from), to);
  ACondition* c = a.AddCondition(t, read);
  // For a TM the second part is the written symbol and the first character of the third the head
  // direction; otherwise the second is the stack top to read and the third what replaces it. An
  // empty part leaves that field of the condition as created.
  if (a.IsKind("TM")) {
    if (!second.empty()) c->Write = second;
    if (!third.empty()) c->Direction = third[0];
  } else {
    if (!second.empty()) c->TopOfStack = second;
    if (!third.empty()) c->Write = third;
  }
}

// One line per machine: M, its row, @, the step where it started, then each path entry as
// state[remaining input], with |stack added only when the stack is not empty.
std::string Rows(const TAutomatonSimulation& sim) {
  std::string out;
  for (const auto& m : sim.Machines()) {
    out += "M" + std::to_string(m.Row) + "@" + std::to_string(m.StartStep) + ":";
    for (const auto& p : m.Path)
      out += " " + p.State->Name + "[" + p.Text + (p.Stack.empty() ? "" : "|" + p.Stack) + "]";
    out += "\n";
  }
  return out;
}

TEST(Simulation, FiniteAutomata) {
  RecordingPrompter prompter;
  TAutomaton a(prompter);
  // Build takes moves as from>to:symbols separated by spaces, and the list of final states.
  Build(a, "DEA", kAB, "q0>q0:a q0>q1:b q1>q0:a q1>q1:b", {"q1"});
  TAutomatonSimulation sim(a);
  EXPECT_TRUE(sim.Run("ab", false));
  EXPECT_EQ(sim.AcceptedPaths(), "States:\n\r\n\rq0 -> q0 -> q1");
  // Each step removes one symbol from the remaining input, so the accepting end shows an empty
  // text.
  EXPECT_EQ(Rows(sim), "M0@0: q0[ab] q0[b] q1[]\n");
  EXPECT_TRUE(sim.Run("ba", false));
  EXPECT_EQ(sim.AcceptedPaths(), "");
  EXPECT_FALSE(sim.Accepted());
  EXPECT_TRUE(sim.Run("", false));
  EXPECT_EQ(Rows(sim), "M0@0: q0[]\n");

  // c is not in the alphabet: the run fails, the prompter names the offending symbols, and no
  // machines are left from the previous run.
  EXPECT_FALSE(sim.Run("ac", false));
  EXPECT_EQ(prompter.messages.back(), "Your input contains invalid characters! (check your alphabet): \"c\"");
  EXPECT_TRUE(sim.Machines().empty());
}

TEST(Simulation, EpsilonForkInTheSamePass) {
  TAutomaton a;
  Build(a, "NEA", kAB, "q0>q1:EPSILON q1>q1:a q0>q0:a,b", {"q1"});
  TAutomatonSimulation sim(a);
  ASSERT_TRUE(sim.Run("a", false));
  // M0 forks again after reading a, and that fork continues its row.
  EXPECT_EQ(Rows(sim), "M0@0: q0[a] q0[] q1[]\nM1@1: q1[a] q1[]\n");
  // The forked machine's path is reported from the initial state on, with its parent's states
  // before its start step, and it is listed before M0.
  EXPECT_EQ(sim.AcceptedPaths(), "States:\n\r\n\rq0 -> q1 -> q1\n\rq0 -> q0 -> q1");
}

TEST(Simulation, AcceptedPathsLastMachineFirst) {
  TAutomaton a;
  Build(a, "NEA", kAB, "q0>q1:a q0>q2:a q1>q1:a q2>q2:a", {"q1", "q2"});
  TAutomatonSimulation sim(a);
  ASSERT_TRUE(sim.Run("aa", false));
  // Both branches accept; the branch through q2, whose machine was created later, is listed first.
  EXPECT_EQ(sim.AcceptedPaths(), "States:\n\r\n\rq0 -> q2 -> q2\n\rq0 -> q1 -> q1");
}

// Acceptance agrees with the reference on random automata whose epsilon
// moves only lead forward (an epsilon cycle runs into the limits).  Words
// stay short: every choice is a machine of its own, so long words on a
// branching automaton end at the machine limit.
TEST(Simulation, RandomAutomataAgreeWithReference) {
  // A fixed seed keeps the 60 automata the same between runs.
  std::mt19937 rng(31);
  const auto words = Words(kAB, 4);
  int checked = 0, limited = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TAutomaton a;
    testing::BuildRandom(a, rng, 1 + round % 4, kAB, true, false);
    for (const auto& s : a.Automaton.States) {
      for (const auto& t : s->Transitions) {
        // States are compared by name, so only epsilon moves to a name sorting after the source
        // survive and no epsilon cycle remains; the transition itself stays, possibly without
        // conditions.
        if (t->Target <= s->Name) {
          for (size_t k = 0; k < t->Conditions.size();)
            if (t->Conditions[k]->Read == kEpsilon)
              t->Conditions.erase(t->Conditions.begin() + k);
            else
              ++k;
        }
      }
    }
    RecordingPrompter prompter;
    a.SetPrompter(prompter);
    TAutomatonSimulation sim(a);
    for (const auto& w : words) {
      if (!sim.Run(testing::Join(w), false)) {
        // The only accepted reason for a failed run is the machine limit; 25 is the length of the
        // message's opening words.
        ASSERT_EQ(prompter.messages.back().substr(0, 25), "After creating more than ");
        ++limited;
        continue;
      }
      ++checked;
      ASSERT_EQ(sim.Accepted(), Accepts(a, w)) << testing::Join(w) << "\n" << testing::Dump(a);
    }
  }
  // The limit may cut off some words, but checked words must outnumber them more than tenfold.
  EXPECT_GT(checked, 10 * limited);
}

TEST(Simulation, Limits) {
  struct Case {
    const char* name;
    std::function<void(TAutomaton&)> build;
    std::string word, message;
  };
  const Case cases[] = {
      {"epsilon cycle hits the pass limit",
       [](TAutomaton& a) { Build(a, "NEA", kAB, "q0>q1:EPSILON q1>q0:EPSILON", {"q0"}); }, "a",
       "After 1`000 steps no result found!\nAutomaton may accept your input but simulation broke up!"},
      {"endless tape walk hits the pass limit",
       [](TAutomaton& a) {
         // Reading a or # both write the same symbol and move right, so the head walks right
         // forever.
         a.SetKind("TM");
         a.AddInputSymbol("a");
         a.AddStackSymbol("#");
         a.Automaton.InitialChar = "#";
         AddLabel(a, "q0", "q0", "#", "#", "R");
         AddLabel(a, "q0", "q0", "a", "a", "R");
       },
       "a", "After 1`000 steps no result found!\nAutomaton may accept your input but simulation broke up!"},
      {"branching NKA hits the machine limit",
       [](TAutomaton& a) {
         // From q0 two epsilon moves fork, and both lead back to q0, so the number of machines
         // keeps growing until the limit.
         a.SetKind("NKA");
         a.AddInputSymbol("a");
         a.AddStackSymbol("#");
         for (const auto& [from, to] :
              std::vector<std::pair<std::string, std::string>>{{"q0", "q1"}, {"q0", "q2"}, {"q1", "q0"}, {"q2", "q0"}})
           AddLabel(a, from, to, kEpsilon, kEpsilon, kEpsilon);
         a.FindState("q1")->Final = true;
       },
       "a",
       "After creating more than 1`000 multible machines no result found!\nAutomaton may accept your input but "
       "simulation broke up"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPrompter prompter;
    TAutomaton a(prompter);
    c.build(a);
    TAutomatonSimulation sim(a);
    EXPECT_FALSE(sim.Run(c.word, false));
    // Exactly one message is shown, and the run leaves no machines, no accepted paths and the
    // limit mark set.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], c.message);
    EXPECT_TRUE(sim.Machines().empty());
    EXPECT_EQ(sim.AcceptedPaths(), "");
    EXPECT_TRUE(sim.LimitReached());
  }
  // a run that ends within the limits clears the mark of the last one
  RecordingPrompter prompter;
  TAutomaton a(prompter);
  Build(a, "NEA", kAB, "q0>q1:EPSILON q1>q0:EPSILON", {"q0"});
  TAutomatonSimulation sim(a);
  EXPECT_FALSE(sim.Run("a", false));
  EXPECT_TRUE(sim.LimitReached());
  sim.Run("", false);
  EXPECT_FALSE(sim.LimitReached());
}

// A TM over a and b with # as initial tape symbol and no states yet; AddLabel adds them and makes
// the first named one initial.
void BuildTM(TAutomaton& a) {
  a.SetKind("TM");
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  a.AddStackSymbol("#");
  a.Automaton.InitialChar = "#";
}

TEST(Simulation, TuringMachineTape) {
  {
    // Started with a^b the head is on b.
    TAutomaton a;
    BuildTM(a);
    AddLabel(a, "q0", "q1", "b", "b", "N");
    a.FindState("q1")->Final = true;
    TAutomatonSimulation sim(a);
    // ^ marks where the head starts: the tape #ab# is padded with # on both sides and the head
    // sits at index 2, on b.
    ASSERT_TRUE(sim.Run("a^b", false));
    EXPECT_EQ(sim.Machines()[0].Path[0].Text, "#ab#");
    EXPECT_EQ(sim.Machines()[0].Path[0].Head, 2);
    EXPECT_TRUE(sim.Accepted());
  }
  {
    // Moving left from position 0 puts a blank in front and stays at 0;
    // writing and moving right extends the tape.
    TAutomaton a;
    BuildTM(a);
    AddLabel(a, "q0", "q1", "a", "b", "L");
    AddLabel(a, "q1", "q2", "#", "a", "L");
    AddLabel(a, "q2", "q3", "#", "#", "R");
    AddLabel(a, "q3", "q4", "a", "a", "R");
    AddLabel(a, "q4", "q4", "b", "a", "R");
    AddLabel(a, "q4", "q5", "#", "b", "N");
    a.FindState("q5")->Final = true;
    TAutomatonSimulation sim(a);
    ASSERT_TRUE(sim.Run("a", false));
    std::string tapes;
    for (const auto& p : sim.Machines()[0].Path) tapes += p.Text + "@" + std::to_string(p.Head) + " ";
    // Traced: a becomes b and the head goes left to 0; at 0 the # becomes a and moving left
    // inserts a new #, giving #ab# with the head still at 0; two moves right reach b at 2, which
    // becomes a; at 3 the # becomes b without a move.
    EXPECT_EQ(tapes, "#a#@1 #b#@0 #ab#@0 #ab#@1 #ab#@2 #aa#@3 #aab@3 ");
    EXPECT_EQ(sim.AcceptedPaths(), "States:\n\r\n\rq0 -> q1 -> q2 -> q3 -> q4 -> q4 -> q5");
  }
}

TEST(Simulation, PushdownStack) {
  // a^n b^n with the stack initial symbol #.
  TAutomaton a;
  a.SetKind("DKA");
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  a.AddStackSymbol("#");
  a.AddStackSymbol("A");
  a.Automaton.InitialChar = "#";
  // The stack is written top first: reading a with # on top replaces it by A#, pushing A above #.
  AddLabel(a, "q0", "q0", "a", "#", "A#");
  AddLabel(a, "q0", "q0", "a", "A", "AA");
  // An epsilon write pops the top A for each b.
  AddLabel(a, "q0", "q1", "b", "A", kEpsilon);
  AddLabel(a, "q1", "q1", "b", "A", kEpsilon);
  // After the last b, an epsilon move with # on top leads to the final q2 without changing the
  // stack.
  AddLabel(a, "q1", "q2", kEpsilon, "#", "#");
  // An epsilon move whose top is not on the stack forks nothing.
  AddLabel(a, "q0", "q3", kEpsilon, "X", kEpsilon);
  a.AddStackSymbol("X");
  a.FindState("q2")->Final = true;
  TAutomatonSimulation sim(a);
  for (const auto& [word, accepted] : std::vector<std::pair<std::string, bool>>{
           {"aabb", true}, {"ab", true}, {"aab", false}, {"abb", false}, {"", false}}) {
    SCOPED_TRACE(word);
    ASSERT_TRUE(sim.Run(word, false));
    EXPECT_EQ(sim.Accepted(), accepted);
  }
  ASSERT_TRUE(sim.Run("ab", false));
  // The machine in q1 stops where its epsilon fork begins, so the fork
  // continues its row.
  EXPECT_EQ(Rows(sim), "M0@0: q0[ab|#] q0[b|A#] q1[|#] q2[|#]\n");
}

// A pushdown machine that accepts and still has an epsilon move keeps its
// accepting end: the fork gets a row of its own.
TEST(Simulation, AcceptingRowIsNotContinuedByAFork) {
  TAutomaton a;
  a.SetKind("DKA");
  a.AddInputSymbol("a");
  a.AddStackSymbol("#");
  a.Automaton.InitialChar = "#";
  AddLabel(a, "q0", "q1", "a", "#", "#");
  AddLabel(a, "q1", "q2", kEpsilon, "#", "#");
  a.FindState("q1")->Final = true;
  TAutomatonSimulation sim(a);
  ASSERT_TRUE(sim.Run("a", false));
  // M0 ends accepting in q1, so the epsilon fork to q2 gets its own row starting at step 2 and is
  // not part of the accepted path.
  EXPECT_EQ(Rows(sim), "M0@0: q0[a|#] q1[|#]\nM1@2: q2[|#]\n");
  EXPECT_EQ(sim.AcceptedPaths(), "States:\n\r\n\rq0 -> q1");
}

TEST(Simulation, MooreAndMealyOutputs) {
  TAutomaton moore;
  Build(moore, "MOORE", kAB, "q0>q1:a q1>q2:a q2>q2:a", {});
  moore.FindState("q0")->Output = "x";
  moore.FindState("q1")->Output = "y\\ny";
  moore.FindState("q2")->Output = "EPSILON";
  TAutomatonSimulation sim(moore);
  ASSERT_TRUE(sim.Run("aa", false));
  // The run passes q0, q1, q2: x, then y, a backslash-n and y, then nothing for EPSILON; the
  // backslash-n starts a new output line, giving xy and y. A Moore machine accepts nothing.
  EXPECT_EQ(sim.Outputs(), (std::vector<std::string>{"xy", "y"}));
  EXPECT_FALSE(sim.Accepted());

  TAutomaton mealy;
  Build(mealy, "MEALY", kAB, "q0>q0:a q0>q1:b q1>q0:a,b", {});
  for (const auto& s : mealy.Automaton.States)
    for (const auto& t : s->Transitions)
      for (const auto& c : t->Conditions) c->Output = c->Read == "a" ? "0" : "1";
  TAutomatonSimulation sm(mealy);
  ASSERT_TRUE(sm.Run("abba", false));
  EXPECT_EQ(sm.Outputs(), (std::vector<std::string>{"0110"}));
}

// A canvas that keeps the texts it was given.
class TextCanvas : public Canvas {
 public:
  // Fixed metrics, 6 pixels per byte of text and 10 of height, so the sizes checked below follow
  // from name lengths alone.
  int TextWidth(const std::string& t) override { return 6 * static_cast<int>(t.size()); }
  int TextHeight(const std::string&) override { return 10; }
  void TextOut(int, int, const std::string& t) override { texts.push_back(t); }
  // Records the top-left corner of every circle and the brush colour of every box, the only
  // drawing the test looks at.
  void Ellipse(int x1, int y1, int, int) override { circles.push_back({x1, y1}); }
  void Rectangle(int, int, int, int) override { fills.push_back(brush.color); }
  void FillRect(const TRect&) override {}
  void Polygon(const std::vector<TPoint>&) override {}
  void Polyline(const std::vector<TPoint>&) override {}
  void PolyBezier(const std::vector<TPoint>&) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  std::vector<std::string> texts;
  std::vector<TPoint> circles;
  std::vector<TColor> fills;
};

TEST(Simulation, AnimationDrawsCellByCellAndWaits) {
  TAutomaton a;
  Build(a, "DEA", kAB, "q0>q0:a q0>qlong:b qlong>q0:a qlong>qlong:b", {"qlong"});
  TAutomatonSimulation sim(a);
  TextCanvas canvas;
  int width = 0, height = 0;
  // The callback receives the size the table needs.
  sim.SetTableCanvas(&canvas, [&](int w, int h) { width = w, height = h; });
  std::vector<int> waits;
  std::vector<std::string> selected;
  TGraphViewState view(a);
  sim.SetGraphView(&view);
  sim.SetWait([&](int ms) { waits.push_back(ms); });
  // Called after each cell is shown; records what the graph view has selected at that moment, a
  // transition first when one is selected.
  sim.SetCellShown([&] {
    if (const ATransition* t = view.FirstSelectedTransition()) selected.push_back("->" + t->Target);
    if (const AStatement* s = view.FirstSelectedState()) selected.push_back(s->Name);
  });
  sim.SetSpeed(250);
  ASSERT_TRUE(sim.Run("ab", true));
  // One wait of the set speed per cell: the start cell and one for each of the two symbols.
  EXPECT_EQ(waits, (std::vector<int>{250, 250, 250}));
  // The start cell selects only q0; every later cell selects the transition taken and then its
  // target.
  EXPECT_EQ(selected, (std::vector<std::string>{"q0", "->q0", "q0", "->qlong", "qlong"}));
  EXPECT_EQ(sim.ColumnWidth(), 45);
  // Three columns of width 45 after a 50 pixel margin.
  EXPECT_EQ(width, 45 * 3 + 50);
  EXPECT_EQ(height, 50 + 15);
  // The last box is green, the others in the face colour; names longer
  // than four characters are cut.
  EXPECT_EQ(canvas.fills.back(), RGBColor(61, 184, 31));
  EXPECT_NE(std::find(canvas.texts.begin(), canvas.texts.end(), "qlo."), canvas.texts.end());
  EXPECT_EQ(canvas.circles[0].x, 50 + 7);
  EXPECT_EQ(canvas.circles[0].y, 17);
  // x = 50 + 90 + 10 falls in the third column, which shows qlong; a point inside the margin gives
  // no hint.
  EXPECT_EQ(sim.HintAt(50 + 45 * 2 + 10, 30), "qlong");
  EXPECT_EQ(sim.HintAt(5, 5), "");

  // Stepping mode waits for StepForward; Stop ends the drawing.
  waits.clear();
  // Calling Stop from inside the wait ends the drawing after the first wait, which gets -1, the
  // value for waiting on StepForward rather than a time; the verdict is still there afterwards.
  sim.SetWait([&](int ms) {
    waits.push_back(ms);
    sim.Stop();
  });
  ASSERT_TRUE(sim.Run("ab", false));
  EXPECT_EQ(waits, std::vector<int>{-1});
  EXPECT_TRUE(sim.Accepted());
}

TEST(Simulation, WideTableAsksFirst) {
  RecordingPrompter prompter;
  TAutomaton a(prompter);
  Build(a, "DEA", kAB, "q0>q0:a,b", {"q0"});
  TAutomatonSimulation sim(a);
  TextCanvas canvas;
  sim.SetTableCanvas(&canvas);
  // 120 symbols make a table wide enough that the run asks first; one question is asked, with the
  // recorded answer nothing is drawn, and the run still accepts.
  ASSERT_TRUE(sim.Run(std::string(120, 'a'), false));
  ASSERT_EQ(prompter.questions.size(), 1u);
  EXPECT_TRUE(canvas.circles.empty());
  EXPECT_TRUE(sim.Accepted());
}

}  // namespace
}  // namespace ludrix
