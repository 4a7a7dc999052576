// The direct writer of the automaton document against the libxml2 tree
// writer it replaces: the same bytes for random automata of every kind, in
// every form (with and without layout, as built, indented or as the
// snapshot writes it), and the fall-back to the tree for strings the
// direct writer does not escape itself.
#include <gtest/gtest.h>

#include "automaton/automaton.h"
#include "automaton/automaton_xml.h"
#include "model_random.h"

namespace ludrix {
namespace {

std::vector<AutomatonWriteOptions> AllForms() {
  std::vector<AutomatonWriteOptions> out;
  for (bool layout : {true, false}) {
    for (bool as_built : {false, true}) out.push_back({layout, as_built});
  }
  return out;
}

void ExpectSameBytes(const TAutomaton& a, const std::string& what) {
  for (const AutomatonWriteOptions& o : AllForms()) {
    for (bool indent : {true, false}) {
      SCOPED_TRACE(what + " layout=" + std::to_string(o.with_layout) + " as_built=" + std::to_string(o.as_built) +
                   " indent=" + std::to_string(indent));
      std::optional<std::string> direct = AutomatonDirectText(a, o, indent);
      ASSERT_TRUE(direct.has_value());
      EXPECT_EQ(*direct, AutomatonTreeText(a, o, indent));
    }
  }
}

TEST(AutomatonXmlWriter, DirectWriterGivesTheTreeWritersBytesOnRandomAutomata) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    TAutomaton a;
    testing::RandomAutomata(seed).Fill(a);
    ExpectSameBytes(a, "seed " + std::to_string(seed));
  }
}

// The as-built form drops layout elements that hold only defaults, up to
// the whole LAYOUT, and keeps the ones where a single field differs.
TEST(AutomatonXmlWriter, DroppedLayoutElementsMatchTheTree) {
  for (int variant = 0; variant < 5; ++variant) {
    TAutomaton a;
    a.SetKind(variant % 2 ? kKindNEA : kKindTM);
    a.AddInputSymbol("a");
    AStatement* p = a.AddState("p");
    AStatement* q = a.AddState("q");
    a.AddCondition(a.AddTransition(p, "q"), "a");
    a.AddCondition(a.AddTransition(q, "p"), "a");
    a.Automaton.InitialState = "p";
    if (variant == 1) q->Layout.Left = 5;
    if (variant == 2) p->Transitions[0]->Layout.DrawVertical = !p->Transitions[0]->Layout.DrawVertical;
    if (variant == 3) a.SimulationInputs = {"", "a"};
    if (variant == 4) a.Notepad = "n";
    ExpectSameBytes(a, "variant " + std::to_string(variant));
  }
}

// Strings with a control character or malformed UTF-8 go through the tree,
// so what is written is still what libxml2 writes.
TEST(AutomatonXmlWriter, StringsTheDirectWriterRefusesFallBackToTheTree) {
  const std::vector<std::string> refused = {
      std::string("a\x01", 2), std::string("\0b", 2), "\x7F", "\xC3", "\xC3(", "\xFF", "\xE2\x82", "\xC0\xAF"};
  for (const std::string& text : refused) {
    for (int where = 0; where < 3; ++where) {
      TAutomaton a;
      a.SetKind(kKindDEA);
      AStatement* s = a.AddState(where == 0 ? text : "q");
      if (where == 1) a.AddComment(text);
      if (where == 2) a.Notepad = text;
      a.Automaton.InitialState = s->Name;
      EXPECT_FALSE(AutomatonDirectText(a, {}, true).has_value()) << where;
      EXPECT_EQ(TAutomatonXML(a).Text(true), AutomatonTreeText(a, {}, true)) << where;
    }
  }
}

}  // namespace
}  // namespace ludrix
