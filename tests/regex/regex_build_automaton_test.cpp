// The epsilon automaton an expression builds: state names, moves and
// placement, the alphabet taken over, and equality with its own saved file
// read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "common/xml_parser.h"
#include "regex/regular_expression.h"

#include <gtest/gtest.h>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "automaton/deterministic_table.h"
#include "language_reference.h"
#include "regex/regular_expression.h"

namespace ludrix {
namespace {

// Canonical dump of a built automaton: kind and alphabet, then one line per
// state in stored order with its moves, then the placement of every state.
std::string Dump(const TAutomaton& a) {
  std::string head = a.GetKind(), states, layout;
  for (const auto& item : a.Automaton.Alphabet) head += " " + item->Value;
  for (const auto& s : a.Automaton.States) {
    states += s->Name + (s->Final ? "!" : "") + ":";
    for (const auto& t : s->Transitions) {
      states += " " + t->Target + "/";
      for (const auto& c : t->Conditions) states += c->Read == kEpsilon ? "e" : c->Read;
    }
    states += "\n";
    layout += s->Name + "@" + std::to_string(s->Layout.Left) + "," + std::to_string(s->Layout.Top) + " ";
  }
  return head + "\n" + states + "initial " + a.Automaton.InitialState + "\n" + layout;
}

std::string Build(const std::string& text) {
  TRE tree;
  tree.Parse(text, {"a", "b"});
  TAutomaton a;
  tree.BuildAutomaton(a);
  return Dump(a);
}

TEST(RegexBuildAutomaton, StateNamesMovesAndPlacement) {
  struct Case {
    std::string text;
    std::string dump;
  };
  const Case cases[] = {
      {"a",
       "NEA a b\n"
       "s: s_2/e\n"
       "f!:\n"
       "s_1: f_1/a\n"
       "f_1: f_2/e\n"
       "s_2: s_1/e\n"
       "f_2: f/e\n"
       "initial s\n"
       "s@100,100 f@400,100 s_1@200,100 f_1@300,100 s_2@200,200 f_2@300,200 "},
      // The loop of a star goes from the old end to the successors of the
      // start, and the new end f3 takes over the way out.
      {"a*",
       "NEA a b\n"
       "s: s_2/e\n"
       "f!:\n"
       "s_1: f_1/a\n"
       "f_1: f_2/e\n"
       "s_2: s_1/e f3/e\n"
       "f_2: s_1/e f3/e\n"
       "f3: f/e\n"
       "initial s\n"
       "s@100,100 f@400,100 s_1@200,100 f_1@300,100 s_2@200,200 f_2@300,200 f3@400,100 "},
      {"a+b",
       "NEA a b\n"
       "s: s1/e\n"
       "f!:\n"
       "s1: s_3/e s_5/e\n"
       "f1: f/e\n"
       "s_2: f_2/a\n"
       "f_2: f_3/e\n"
       "s_3: s_2/e\n"
       "f_3: f1/e\n"
       "s_4: f_4/b\n"
       "f_4: f_5/e\n"
       "s_5: s_4/e\n"
       "f_5: f1/e\n"
       "initial s\n"
       "s@100,100 f@550,100 s1@200,100 f1@450,100 s_2@300,150 f_2@400,150 s_3@300,250 f_3@400,250 "
       "s_4@300,300 f_4@400,300 s_5@300,400 f_5@400,400 "},
      // Concatenation chains the parts with epsilon moves, 50 pixels apart;
      // the whole expression is a group, so f sits 50 pixels behind it.
      {"ab",
       "NEA a b\n"
       "s: s_2/e\n"
       "f!:\n"
       "s_1: f_1/a\n"
       "f_1: f_2/e\n"
       "s_2: s_1/e\n"
       "f_2: s_4/e\n"
       "s_3: f_3/b\n"
       "f_3: f_4/e\n"
       "s_4: s_3/e\n"
       "f_4: f/e\n"
       "initial s\n"
       "s@100,100 f@600,100 s_1@200,100 f_1@300,100 s_2@200,200 f_2@300,200 s_3@400,100 f_3@500,100 "
       "s_4@400,200 f_4@500,200 "},
      // An invalid expression gives two unconnected states.
      {"a+",
       "NEA a b\n"
       "s:\n"
       "f!:\n"
       "initial s\n"
       "s@100,100 f@300,100 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Build(c.text), c.dump) << c.text;
}

// The automaton takes the tree's alphabet and replaces whatever records it
// held; the notepad, the stored inputs and the initial character are not
// the expression's and stay.
TEST(RegexBuildAutomaton, TakesTheAlphabetAndReplacesOnlyTheRecords) {
  TRE tree;
  tree.Parse("ab+c", {"c", "ab", "a"});
  TAutomaton a;
  a.SetKind(kKindNKA);
  a.AddStackSymbol("#");
  a.AddState("old");
  a.AddComment("old");
  a.Notepad = "kept";
  a.SimulationInputs = {"kept"};
  a.Automaton.InitialChar = "kept";
  tree.BuildAutomaton(a);
  EXPECT_EQ(a.GetKind(), kKindNEA);
  std::vector<std::string> items;
  for (const auto& i : a.Automaton.Alphabet) items.push_back(i->Value);
  EXPECT_EQ(items, (std::vector<std::string>{"a", "ab", "c"}));
  EXPECT_TRUE(a.Automaton.StackAlphabet.empty());
  EXPECT_TRUE(a.Automaton.Comments.empty());
  EXPECT_EQ(a.FindState("old"), nullptr);
  EXPECT_EQ(a.Automaton.InitialState, "s");
  EXPECT_EQ(a.Notepad, "kept");
  EXPECT_EQ(a.SimulationInputs, std::vector<std::string>{"kept"});
  EXPECT_EQ(a.Automaton.InitialChar, "kept");
}

// The built automaton is the one its saved file reads back as, curves and
// label order included, so saving and reopening it changes nothing; checked
// on random expressions, some large enough to be placed beyond the
// coordinates a file keeps.
TEST(RegexBuildAutomaton, EqualsItsSavedFileReadBack) {
  const std::vector<std::string> alphabet = {"a", "b", "ab"};
  regex_test::ExprGenerator generator(23, alphabet.size());
  for (int n = 0; n < 150; ++n) {
    std::string text = regex_test::Notation(*generator.Make(n % 5 == 0 ? 6 : 4), alphabet, true);
    // Long enough for states beyond x = 10000.
    if (n % 25 == 0) {
      for (int i = 0; i < 40; ++i) text += " (a+b)*";
    }
    SCOPED_TRACE(text);
    TRE tree;
    tree.Parse(text, alphabet);
    TAutomaton built;
    tree.BuildAutomaton(built);
    TAutomaton back;
    std::string err;
    ASSERT_TRUE(LoadAutomatonText(AutomatonFileText(built), back, &err)) << err;
    EXPECT_EQ(back.Snapshot(), built.Snapshot());
  }
}

// The construction as positions is the records read as positions: states,
// moves, labels (in their stored order), finality, alphabet and initial
// state; alphabets given unsorted, with a repeated symbol, and one holding
// EPSILON's letters as a longer symbol.
TEST(RegexBuildAutomaton, FlatAutomatonIsTheRecordsAsPositions) {
  const std::vector<std::vector<std::string>> alphabets = {{"b", "a"}, {"a", "b", "ab", "a"}, {"c", "EPSILONX", "a"}};
  for (size_t k = 0; k < alphabets.size(); ++k) {
    const auto& alphabet = alphabets[k];
    regex_test::ExprGenerator generator(40 + static_cast<uint32_t>(k), alphabet.size());
    for (int n = 0; n < 80; ++n) {
      const std::string text = regex_test::Notation(*generator.Make(4), alphabet, true);
      SCOPED_TRACE(text);
      TRE tree;
      tree.Parse(text, alphabet);
      TAutomaton built;
      tree.BuildAutomaton(built);
      const FlatAutomaton want = Flatten(built.Automaton);
      const FlatAutomaton got = tree.BuildFlatAutomaton();
      EXPECT_EQ(got.symbols, want.symbols);
      EXPECT_EQ(got.first, want.first);
      ASSERT_EQ(got.transitions.size(), want.transitions.size());
      for (size_t t = 0; t < got.transitions.size(); ++t) {
        EXPECT_EQ(got.transitions[t].target, want.transitions[t].target);
        EXPECT_EQ(got.transitions[t].loop, want.transitions[t].loop);
        EXPECT_EQ(got.transitions[t].label_begin, want.transitions[t].label_begin);
        EXPECT_EQ(got.transitions[t].label_end, want.transitions[t].label_end);
      }
      EXPECT_EQ(got.labels, want.labels);
      EXPECT_EQ(got.final, want.final);
      EXPECT_EQ(got.named_trap, want.named_trap);
      EXPECT_EQ(got.has_initial, want.has_initial);
      EXPECT_EQ(got.initial, want.initial);
      EXPECT_EQ(got.epsilon_symbol, want.epsilon_symbol);
    }
  }
}

}  // namespace
}  // namespace ludrix
