// The canonical automaton text: each kind shows what its labels and states
// carry, and nothing of the layout.
#include "automaton/automaton_dump.h"

#include <gtest/gtest.h>

#include "finite_automaton_support.h"

namespace ludrix {
namespace {

using testing::Build;

// Fills every label of the automaton with the given extra fields.
void Label(TAutomaton& a, const std::string& write, const std::string& top, const std::string& output, char move) {
  // Every condition of every transition gets the same values, so one automaton serves every kind.
  // Each expected dump shows only the fields that kind uses.
  for (const auto& s : a.Automaton.States) {
    for (const auto& t : s->Transitions) {
      for (const auto& c : t->Conditions) {
        c->Write = write;
        c->TopOfStack = top;
        c->Output = output;
        c->Direction = move;
      }
    }
  }
}

TEST(AutomatonDump, EachKindShowsWhatItsLabelsCarry) {
  struct Case {
    const char* kind;
    const char* dump;
  };
  const Case cases[] = {
      {"DEA", "DEA initial q0\nq0: q1(a)\nq1*: q0(a,b)\n"},
      {"NEA", "NEA initial q0\nq0: q1(a)\nq1*: q0(a,b)\n"},
      {"MEALY", "MEALY initial q0\nq0: q1(a/o)\nq1*: q0(a/o,b/o)\n"},
      {"MOORE", "MOORE initial q0\nq0[x]: q1(a)\nq1[x]*: q0(a,b)\n"},
      {"DKA", "DKA initial q0 stack Z\nq0: q1(a,Z/YZ)\nq1*: q0(a,Z/YZ; b,Z/YZ)\n"},
      {"TM", "TM initial q0 blank _\nq0: q1(a/w,R)\nq1*: q0(a/w,R; b/w,R)\n"},
  };
  for (const Case& c : cases) {
    TAutomaton a;
    // Every kind gets the same graph: q0 goes to q1 on a, q1 goes back to q0 on a or b, and q1 is
    // final, which the dump marks with *.
    Build(a, c.kind, {"a", "b"}, "q0>q1:a q1>q0:a,b", {"q1"});
    Label(a, "w", "Z", "o", 'R');
    // The pushdown kind is relabelled with write YZ and top Z, so its labels read "a,Z/YZ". Its
    // output is emptied and its direction set to N.
    if (std::string(c.kind) == "DKA") Label(a, "YZ", "Z", "", 'N');
    // Every state carries the output x, but only MOORE prints it, as q0[x].
    for (const auto& s : a.Automaton.States) s->Output = "x";
    // InitialChar appears as "blank _" for TM and as "stack Z" for DKA; the other kinds leave it
    // out.
    a.Automaton.InitialChar = std::string(c.kind) == "TM" ? "_" : "Z";
    EXPECT_EQ(Dump(a), c.dump) << c.kind;
  }
}

TEST(AutomatonDump, LayoutAndViewStateDoNotShow) {
  TAutomaton a;
  Build(a, "NEA", {"a"}, "q0>q1:a q1>q1:EPSILON", {"q1"});
  const std::string before = Dump(a);
  // A state's position, a state's colour and a transition's position change, and the dump must
  // stay exactly the same.
  a.Automaton.States[0]->Layout.Left = 300;
  a.Automaton.States[1]->Layout.Color = 0x123456;
  a.Automaton.States[0]->Transitions[0]->Layout.Top = -40;
  EXPECT_EQ(Dump(a), before);
  // The EPSILON condition is printed by its name.
  EXPECT_EQ(before, "NEA initial q0\nq0: q1(a)\nq1*: q1(EPSILON)\n");
}

}  // namespace
}  // namespace ludrix
