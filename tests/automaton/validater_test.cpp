// The validity check of every automaton kind: the faults found, the
// completion with a trap state and the verdict.
#include "automaton/automaton_validater.h"

#include <gtest/gtest.h>

#include "finite_automaton_support.h"

namespace ludrix {
namespace {

using testing::Build;
using testing::Dump;

// Two-symbol input alphabet that most cases build on.
const std::vector<std::string> kAB = {"a", "b"};

// Sets the pushdown / Turing fields of the labels: "q0>q1:a/#/A" reads a
// with top # and writes A (for TM: writes # and moves A).
void BuildMachine(TAutomaton& a, const std::string& kind, const std::vector<std::string>& input,
                  const std::vector<std::string>& second, const std::vector<std::string>& moves,
                  const std::vector<std::string>& finals) {
  a.SetKind(kind);
  for (const auto& s : input) a.AddInputSymbol(s);
  for (const auto& s : second) a.AddStackSymbol(s);
  for (const auto& m : moves) {
    // Splits a move such as "q0>q1:a/#/A" at its first '>' and ':'. Here gt is 2 and colon is 5,
    // giving from "q0", to "q1" and label "a/#/A".
    size_t gt = m.find('>'), colon = m.find(':');
    std::string from = m.substr(0, gt), to = m.substr(gt + 1, colon - gt - 1);
    // States are created on first mention. The first name seen becomes the initial state unless
    // one is already set, so the source of the first move is normally the start.
    for (const auto& name : {from, to}) {
      if (!a.FindState(name)) a.AddState(name);
      if (a.Automaton.InitialState.empty()) a.Automaton.InitialState = name;
    }
    // An existing transition is reused, so several moves between the same pair stack their labels
    // on one transition, as the double-label cases need.
    ATransition* t = a.FindTransition(a.FindState(from), to);
    if (!t) t = a.AddTransition(a.FindState(from), to);
    std::string label = m.substr(colon + 1);
    // A move ending in ':' leaves a transition with no label at all, which the "Missing label"
    // cases rely on.
    if (label.empty()) continue;
    std::vector<std::string> parts;
    // Splits the label on '/'. The last piece is taken when find returns npos, because substr then
    // runs to the end. For example, "a/#/A" gives {"a", "#", "A"} and "EPSILON" gives {"EPSILON"}.
    for (size_t p = 0;;) {
      size_t slash = label.find('/', p);
      parts.push_back(label.substr(p, slash - p));
      if (slash == std::string::npos) break;
      p = slash + 1;
    }
    ACondition* c = a.AddCondition(t, parts[0]);
    if (kind == "TM") {
      if (parts.size() > 1) c->Write = parts[1];
      // Only the first character of the third part is kept as the direction.
      if (parts.size() > 2) c->Direction = parts[2][0];
    } else {
      if (parts.size() > 1) c->TopOfStack = parts[1];
      if (parts.size() > 2) c->Write = parts[2];
    }
  }
  // Finals are set only after every move has run, so they may name any state a move created.
  for (const auto& f : finals) a.FindState(f)->Final = true;
}

TEST(Validater, FaultsPerKind) {
  // Each case gives the expected verdict and the single message the prompter should receive; the
  // message is empty for a valid automaton.
  struct Case {
    const char* name;
    std::function<void(TAutomaton&)> build;
    bool valid;
    std::string fault;
  };
  const Case cases[] = {
      {"no initial state comes first",
       [](TAutomaton& a) {
         a.SetKind("NEA");
         a.AddState("q0");
       },
       false, "You need to select an initial state!"},
      {"DEA without alphabet", [](TAutomaton& a) { Build(a, "DEA", {}, "q0>q0:a", {"q0"}); }, false,
       "You need to define an alphabet for this automaton!"},
      {"DEA without final", [](TAutomaton& a) { Build(a, "DEA", kAB, "q0>q0:a,b", {}); }, false,
       "You need to define at least one final state!"},
      {"DEA complete", [](TAutomaton& a) { Build(a, "DEA", kAB, "q0>q1:a,b q1>q0:a,b", {"q1"}); }, true, ""},
      {"DEA too many beats incomplete",
       [](TAutomaton& a) { Build(a, "DEA", kAB, "q1>q1:a q0>q1:a q0>q0:a,b", {"q1"}, "q1 q0"); }, false,
       "Too many labels at statement: q0 !"},
      {"DEA with an epsilon move", [](TAutomaton& a) { Build(a, "DEA", kAB, "q0>q1:a,b,EPSILON q1>q1:a,b", {"q1"}); },
       false, "The value \"EPSILON\" is not allowed here!: q0 !"},
      {"MEALY missing b names symbol and state",
       [](TAutomaton& a) { Build(a, "MEALY", kAB, "q0>q1:a,b q1>q2:a,b q2>q0:a", {}); }, false,
       "Missing label: b | q2 !"},
      {"MOORE transition without label",
       [](TAutomaton& a) {
         // The empty label after "q0>q1:" yields a transition without conditions.
         BuildMachine(a, "MOORE", kAB, {"x"}, {"q0>q0:a", "q0>q1:"}, {});
       },
       false, "Missing label: q0 -> q1 !"},
      {"MOORE twice the same symbol", [](TAutomaton& a) { Build(a, "MOORE", kAB, "q0>q0:a,b q0>q1:a q1>q1:a,b", {}); },
       false, "Too many labels at statement: q0 !"},
      {"MOORE without states needs only an alphabet",
       [](TAutomaton& a) {
         // With no moves there are no states. The initial state then names a state that does not
         // exist, and the case still expects a valid verdict.
         Build(a, "MOORE", kAB, "", {});
         a.Automaton.InitialState = "gone";
       },
       true, ""},
      {"NEA valid", [](TAutomaton& a) { Build(a, "NEA", kAB, "q0>q1:a q1>q1:b", {"q1"}); }, true, ""},
      {"NEA double labels", [](TAutomaton& a) { Build(a, "NEA", kAB, "q0>q0:b q0>q1:a,a", {"q1"}); }, false,
       "Double labels at transition: q0 -> q1 !"},
      {"NEA missing label", [](TAutomaton& a) { BuildMachine(a, "NEA", kAB, {}, {"q0>q1:"}, {"q1"}); }, false,
       "Missing label: q0 -> q1 !"},
      {"NEA reads outside the alphabet and epsilon",
       [](TAutomaton& a) { Build(a, "NEA", kAB, "q0>q1:c,EPSILON", {"q1"}); }, true, ""},
      {"DKA read and epsilon share a top",
       [](TAutomaton& a) {
         // Together with the next case, this checks that the conflict between a read and an
         // epsilon move on the same top is found in either order of the transitions.
         BuildMachine(a, "DKA", kAB, {"#"}, {"q0>q1:a/#", "q0>q0:EPSILON/#"}, {"q1"});
       },
       false, "Too many labels at statement: q0 !"},
      {"DKA epsilon first, then the read",
       [](TAutomaton& a) {
         BuildMachine(a, "DKA", kAB, {"#"}, {"q0>q0:EPSILON/#", "q0>q1:a/#"}, {"q1"});
       },
       false, "Too many labels at statement: q0 !"},
      {"DKA different tops",
       [](TAutomaton& a) {
         // The same two moves on different tops do not conflict.
         BuildMachine(a, "DKA", kAB, {"#", "A"}, {"q0>q1:a/#", "q0>q0:EPSILON/A"}, {"q1"});
       },
       true, ""},
      {"NKA different pushes",
       [](TAutomaton& a) {
         // Same read and top but different pushes count as distinct labels in the nondeterministic
         // pushdown kind.
         BuildMachine(a, "NKA", kAB, {"#", "A"}, {"q0>q1:a/#/A", "q0>q1:a/#/AA"}, {"q1"});
       },
       true, ""},
      {"NKA double labels",
       [](TAutomaton& a) {
         BuildMachine(a, "NKA", kAB, {"#", "A"}, {"q0>q1:a/#/A"}, {"q1"});
         a.AddCondition(a.FindTransition(a.FindState("q0"), "q1"), "a")->Write = "A";
       },
       false, "Double labels at transition: q0 -> q1 !"},
      {"TM needs a tape alphabet",
       [](TAutomaton& a) {
         Build(a, "TM", kAB, "q0>q1:a", {"q1"});
         // Empties the tape alphabet after building, so the check meets a TM without one.
         a.Automaton.StackAlphabet.clear();
       },
       false, "You need to define an alphabet for this automaton!"},
      {"TM reading epsilon", [](TAutomaton& a) { Build(a, "TM", kAB, "q0>q1:EPSILON", {"q1"}); }, false,
       "The value \"EPSILON\" is not allowed here!: q0 !"},
      {"TM reading an input symbol twice",
       [](TAutomaton& a) {
         // Both labels of q0 read a. Their writes and moves differ, yet the state still has too
         // many labels.
         BuildMachine(a, "TM", kAB, {"#"}, {"q0>q1:a/a/R", "q0>q0:a/b/L"}, {"q1"});
       },
       false, "Too many labels at statement: q0 !"},
      {"TM valid",
       [](TAutomaton& a) {
         BuildMachine(a, "TM", kAB, {"#"}, {"q0>q1:a/b/R", "q0>q0:#/#/L"}, {"q1"});
       },
       true, ""},
  };
  // For each case, Validate(true) must report at most one message, ask no question and leave the
  // automaton as it was. Validate(false) must reach the same verdict silently.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPrompter prompter;
    TAutomaton a(prompter);
    c.build(a);
    const std::string before = Dump(a);
    TAutomatonValidater v(a);
    EXPECT_EQ(v.Validate(true), c.valid);
    EXPECT_EQ(prompter.messages, c.fault.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.fault});
    EXPECT_EQ(v.LastFault(), c.fault);
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(Dump(a), before);
    // Cleared so that the silence of the second call can be checked on its own.
    prompter.messages.clear();
    EXPECT_EQ(v.Validate(false), c.valid);
    EXPECT_TRUE(prompter.messages.empty());
  }
}

TEST(Validater, CompletionWithTrap) {
  RecordingPrompter prompter;
  TAutomaton a(prompter);
  // q1 has no move on b, so the automaton is incomplete.
  Build(a, "DEA", kAB, "q0>q1:a,b q1>q1:a", {"q1"});
  TAutomatonValidater v(a);
  // Without prompting, the check neither asks nor adds a trap state.
  EXPECT_FALSE(v.Validate(false));
  EXPECT_TRUE(prompter.questions.empty());
  EXPECT_EQ(a.Automaton.States.size(), 2u);

  EXPECT_FALSE(v.Validate(true));  // answered No
  ASSERT_EQ(prompter.questions,
            std::vector<std::string>{"The automaton is not complete. Do you want to auto complete it now?"});
  EXPECT_EQ(a.Automaton.States.size(), 2u);

  // Queues a Yes for the next question, so this call completes the automaton.
  prompter.answers.push_back(Answer::Yes);
  EXPECT_TRUE(v.Validate(true));
  // The trap takes the missing b from q1 and loops on every symbol; q0 is left untouched.
  EXPECT_EQ(Dump(a), "DEA initial q0\nq0: q1(a,b)\nq1*: q1(a) Trap(b)\nTrap: Trap(a,b)\n");
  const AStatement* trap = a.FindState("Trap");
  EXPECT_EQ(trap->Layout.Color, RGBColor(238, 238, 238));
  EXPECT_EQ(trap->Layout.PenColor, RGBColor(192, 192, 192));
  EXPECT_EQ(trap->Layout.FontColor, RGBColor(102, 102, 102));
  const ATransition* to_trap = a.FindTransition(a.FindState("q1"), "Trap");
  EXPECT_EQ(to_trap->Layout.PenColor, RGBColor(192, 192, 192));
  EXPECT_EQ(to_trap->Conditions[0]->Layout.FontColor, RGBColor(102, 102, 102));
  EXPECT_TRUE(v.Validate(false));
  // The whole completion is recorded as a single undo step.
  EXPECT_EQ(a.UndoCount(), 1);

  // A state called Trap already: the new one is Trap_1.
  TAutomaton b(prompter);
  // Because the name Trap is taken, the new state is named Trap_1 and receives q1's missing b.
  Build(b, "DEA", kAB, "Trap>q1:a,b q1>q1:a", {"q1"});
  prompter.answers.push_back(Answer::Yes);
  EXPECT_TRUE(TAutomatonValidater(b).Validate(true));
  EXPECT_TRUE(b.FindState("Trap_1"));
  EXPECT_EQ(b.FindTransition(b.FindState("q1"), "Trap_1")->Conditions[0]->Read, "b");
}

TEST(Validater, Verdict) {
  TAutomaton a;
  // Verdict is checked on an automaton with no states, so the text depends only on the kind and
  // the flag passed in.
  a.SetKind("NKA");
  TAutomatonValidater v(a);
  EXPECT_EQ(v.Verdict(true), "NKA seems to be valid!");
  EXPECT_EQ(v.Verdict(false), "NKA seems to be invalid!");
}

}  // namespace
}  // namespace ludrix
