// The grammars of automata, checked against the automata themselves: every
// word up to a length is decided by the grammar library's Earley parser on
// the exported grammar text and by the automaton simulation, and the two
// must agree.  The automata are the finite and pushdown automata of the
// test data, random finite automata, and small cases of the rules.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <random>

#include "automaton/automaton_file.h"
#include "automaton/automaton_simulation.h"
#include "automaton/finite_automaton_support.h"
#include "automaton_export/export_fixtures.h"
#include "automaton_export/pushdown_grammar.h"
#include "automaton_export/regular_grammar.h"
#include "grammar/grammar.h"

namespace ludrix {
namespace {

using testing::Build;
using testing::Words;

bool GrammarAccepts(grammar::TGrammar& g, const std::vector<grammar::SymbolRule>& rules,
                    const std::vector<std::string>& word) {
  if (g.Rules.empty()) return false;
  g.Parser.Tokens.assign(1, "");
  for (const std::string& s : word) g.Parser.Tokens.push_back("'" + s + "'");
  const bool accepted = g.Parser.ParseSentence(rules);
  EXPECT_EQ(g.Parser.StopReason, "");
  return accepted;
}

// Finite automata are decided by the plain subset simulation of the test
// support (the editor's simulation gives up on epsilon cycles); pushdown
// automata by the editor's simulation, which the command line's
// "automaton run" also uses.  Words whose symbols would be split
// differently when read back as one text are left to the reference alone.
std::optional<bool> AutomatonAccepts(TAutomaton& a, const std::vector<std::string>& word) {
  if (!a.IsPushdown()) return testing::Accepts(a, word);
  std::string text;
  for (const std::string& s : word) text += s;
  std::string rest = text;
  for (const std::string& s : word)
    if (a.NextInputToken(rest) != s) return std::nullopt;
  SilentPrompter silent;
  a.SetPrompter(silent);
  TAutomatonSimulation sim(a);
  const bool accepted = sim.Run(text, false) && sim.Accepted();
  if (sim.LimitReached()) return std::nullopt;
  return accepted;
}

std::vector<std::string> Alphabet(const TAutomaton& a) {
  std::vector<std::string> out;
  for (const auto& item : a.Automaton.Alphabet) out.push_back(item->Value);
  return out;
}

// Compares the two on every word up to max_length; returns the number of
// words accepted, so that a test can see it was not vacuous.
int CompareLanguages(TAutomaton& a, const std::string& grammar_text, int max_length, const std::string& what) {
  grammar::TGrammar g;
  g.ParseGrammar(grammar_text);
  const std::vector<grammar::SymbolRule> rules = g.SymbolRules();
  int accepted = 0;
  for (const auto& word : Words(Alphabet(a), max_length)) {
    const std::optional<bool> decided = AutomatonAccepts(a, word);
    if (!decided) continue;
    const bool by_automaton = *decided;
    EXPECT_EQ(GrammarAccepts(g, rules, word), by_automaton) << what << ": word '" << testing::Join(word) << "'\n"
                                                            << grammar_text;
    accepted += by_automaton;
  }
  return accepted;
}

TEST(RegularGrammar, GeneratesTheLanguageOfEveryFiniteAutomatonOfTheTestData) {
  int files = 0, accepted = 0;
  for (const std::string& file : testing::CorpusFiles()) {
    TAutomaton a;
    std::string err;
    if (!LoadAutomatonFile(file, a, &err)) continue;
    if (!(a.IsKind(kKindDEA) || a.IsKind(kKindNEA))) continue;
    ++files;
    accepted += CompareLanguages(a, RegularGrammarText(a), 6, file);
  }
  EXPECT_GE(files, 6);
  EXPECT_GT(accepted, 50);
}

TEST(RegularGrammar, GeneratesTheLanguageOfRandomFiniteAutomata) {
  std::mt19937 rng(15);
  for (int round = 0; round < 30; ++round) {
    TAutomaton a;
    testing::BuildRandom(a, rng, 1 + round % 5, {"a", "b"}, round % 3 == 0, round % 2 == 0);
    CompareLanguages(a, RegularGrammarText(a), 5, "random " + std::to_string(round) + "\n" + testing::Dump(a));
  }
}

TEST(RegularGrammar, TextOfTheRules) {
  struct Case {
    std::string moves;
    std::vector<std::string> finals;
    std::string text;
  };
  const std::vector<Case> cases = {
      // A final state without moves gets no line; moves into it give the bare terminal.
      {"q0>q1:a q1>q2:b", {"q2"}, "q0 -> a q1\r\nq1 -> b"},
      // A final initial state derives the empty word first.
      {"q0>q0:a", {"q0"}, "q0 -> EPSILON | a q0 | a"},
      // A cycle back to a final state keeps its repetitions.
      {"q0>q1:a q1>q0:b", {"q0"}, "q0 -> EPSILON | a q1\r\nq1 -> b q0 | b"},
      // Epsilon moves become unit productions or the empty word.
      {"q0>q1:EPSILON q1>q1:a", {"q1"}, "q0 -> q1 | EPSILON\r\nq1 -> a q1 | a"},
      // Nothing reaches a final state: no grammar.
      {"q0>q1:a", {}, ""},
      // Only the initial state, final: the empty word.
      {"", {"q0"}, "q0 -> EPSILON"},
  };
  for (const Case& c : cases) {
    TAutomaton a;
    Build(a, kKindNEA, {"a", "b"}, c.moves, c.finals, "q0");
    EXPECT_EQ(RegularGrammarText(a), c.text) << c.moves;
  }
}

TEST(RegularGrammar, NamesAndSymbolsTheNotationWouldMisread) {
  // A symbol named like a nonterminal, symbols with a blank and a bar, a
  // state name with a blank.
  TAutomaton a;
  a.SetKind(kKindNEA);
  for (const char* s : {"A", "x y", "|"}) a.AddInputSymbol(s);
  for (const char* s : {"A", "B", "my state"}) a.AddState(s);
  a.Automaton.InitialState = "A";
  a.FindState("B")->Final = true;
  auto move = [&](const char* from, const char* to, const char* read) {
    ATransition* t = a.AddTransition(a.FindState(from), to);
    t->Conditions.push_back(std::make_unique<ACondition>());
    t->Conditions.back()->Read = read;
  };
  move("A", "B", "A");
  move("A", "my state", "x y");
  move("my state", "B", "|");
  const std::string text = RegularGrammarText(a);
  EXPECT_EQ(text, "A -> 'A' | 'x y' my_state\r\nmy_state -> '|'");
  EXPECT_GT(CompareLanguages(a, text, 3, "awkward names"), 0);
}

TEST(RegularGrammar, Html) {
  TAutomaton a;
  Build(a, kKindDEA, {"a", "<b>"}, "q_0>q1:a q1>q1:<b>", {"q1"});
  EXPECT_EQ(RegularGrammarHTML(a),
            "G = (N,T,P,s)<br><br>G = ({q<sub>0</sub>,q1},{<font color=\"#5555FF\">&lt;b&gt;,a</font>},P,"
            "q<sub>0</sub>)<br><br>P = { <br>&nbsp;&nbsp;&nbsp;q<sub>0</sub> -&gt; <font color=\"#5555FF\">a</font> "
            "q1 | <font color=\"#5555FF\">a</font>  <br>&nbsp;&nbsp;&nbsp;q1 -&gt; <font color=\"#5555FF\">&lt;b&gt;"
            "</font> q1 | <font color=\"#5555FF\">&lt;b&gt;</font>  <br>}");
  TAutomaton none;
  Build(none, kKindDEA, {"a"}, "", {}, "q0");
  EXPECT_NE(RegularGrammarHTML(none).find("P = {}"), std::string::npos);
}

TEST(PushdownGrammar, GeneratesTheLanguageOfThePushdownAutomataOfTheTestData) {
  int files = 0, accepted = 0;
  for (const std::string& file : testing::CorpusFiles()) {
    TAutomaton a;
    std::string err;
    if (!LoadAutomatonFile(file, a, &err) || !a.IsPushdown()) continue;
    std::string text;
    if (!PushdownGrammarText(a, &text, &err)) {
      // The push check refuses some automata; that refusal is tested below.
      continue;
    }
    ++files;
    accepted += CompareLanguages(a, text, 5, file);
  }
  EXPECT_GE(files, 3);
  EXPECT_GT(accepted, 0);
}

// Random pushdown automata over a and b with the stack symbols Z and A:
// moves read a symbol or nothing, pop Z, A or nothing, and push up to two
// symbols; a move that reads nothing pops and pushes nothing, so every run
// ends.
void BuildRandomPushdown(TAutomaton& a, std::mt19937& rng, int states) {
  a.SetKind(kKindNKA);
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  a.AddStackSymbol("A");
  a.AddStackSymbol("Z");
  a.Automaton.InitialChar = "Z";
  for (int i = 0; i < states; ++i) a.AddState("p" + std::to_string(i))->Final = rng() % 3 == 0;
  a.Automaton.InitialState = "p0";
  const std::vector<std::string> reads = {"a", "b", kEpsilon}, tops = {"A", "Z", kEpsilon},
                                 pushes = {kEpsilon, "A", "Z", "AA", "AZ", "ZA"};
  for (int i = 0; i < states; ++i) {
    for (int j = 0; j < states; ++j) {
      for (int k = static_cast<int>(rng() % 3); k > 0; --k) {
        ATransition* t = a.FindTransition(a.Automaton.States[i].get(), "p" + std::to_string(j));
        if (!t) t = a.AddTransition(a.Automaton.States[i].get(), "p" + std::to_string(j));
        t->Conditions.push_back(std::make_unique<ACondition>());
        ACondition& c = *t->Conditions.back();
        c.Read = reads[rng() % reads.size()];
        c.TopOfStack = tops[rng() % (c.Read == kEpsilon ? 2 : tops.size())];
        c.Write = c.Read == kEpsilon ? kEpsilon : pushes[rng() % pushes.size()];
      }
    }
  }
}

TEST(PushdownGrammar, GeneratesTheLanguageOfRandomPushdownAutomata) {
  std::mt19937 rng(1515);
  int accepted = 0;
  for (int round = 0; round < 30; ++round) {
    TAutomaton a;
    BuildRandomPushdown(a, rng, 1 + round % 3);
    std::string text, err;
    ASSERT_TRUE(PushdownGrammarText(a, &text, &err)) << err;
    accepted += CompareLanguages(a, text, 5, "random " + std::to_string(round) + "\n" + testing::Dump(a));
  }
  EXPECT_GT(accepted, 100);
}

TEST(PushdownGrammar, PushCheckMessages) {
  TAutomaton a;
  Build(a, kKindNKA, {"a"}, "q0>q1:a", {"q1"});
  a.AddStackSymbol("A");
  a.AddStackSymbol("B");
  ACondition& c = *a.Automaton.States[0]->Transitions[0]->Conditions[0];
  c.TopOfStack = "A";
  struct Case {
    std::string push;
    std::string message;  // empty when the check passes
  };
  const std::vector<Case> cases = {
      {"EPSILONA", ""},
      {"AB", ""},
      {"ABA", std::string(kMessagePushTooLong) + "\rq0 -> q1 : (A,a,ABA)"},
      {"Ax", std::string(kMessageUnknownPush) + "\rq0 -> q1 : (A,a,Ax)"},
  };
  for (const Case& k : cases) {
    c.Write = k.push;
    std::string err, text;
    EXPECT_EQ(CheckPushStrings(a, &err), k.message.empty()) << k.push;
    EXPECT_EQ(err, k.message);
    EXPECT_EQ(PushdownGrammarText(a, &text, &err), k.message.empty());
  }
}

TEST(PushdownGrammar, WorkingCopyLeavesTheAutomatonAlone) {
  TAutomaton a;
  Build(a, kKindDKA, {"a"}, "q0>q1:a", {"q1"});
  a.AddStackSymbol("Z");
  a.Automaton.InitialChar = "Z";
  const std::string before = testing::Dump(a);
  TAutomaton copy;
  PrepareEmptyStackCopy(a, copy);
  EXPECT_EQ(copy.Automaton.InitialChar, "k0");
  EXPECT_EQ(copy.Automaton.InitialState, "S0");
  EXPECT_TRUE(copy.FindState("F0"));
  EXPECT_TRUE(copy.FindStackSymbol("k0"));
  EXPECT_EQ(copy.GetKind(), kKindNKA);
  std::string text, err;
  ASSERT_TRUE(PushdownGrammarText(a, &text, &err));
  EXPECT_EQ(testing::Dump(a), before);
}

}  // namespace
}  // namespace ludrix
