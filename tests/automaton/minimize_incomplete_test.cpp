// Minimisation of deterministic automata that lack some moves.  A missing
// move leads nowhere, so the state that lacks it must not be merged with one
// whose move leads on to acceptance: the minimised automaton is checked
// against the word-enumeration reference on random incomplete automata and
// on the smallest fixture where a wrong class for "nowhere" loses a word.
#include <gtest/gtest.h>

#include <map>

#include "automaton/automaton_transformation.h"
#include "finite_automaton_support.h"

namespace ludrix {
namespace {

using testing::Build;
using testing::Dump;
using testing::Join;
using testing::Language;
using testing::Words;

const std::vector<std::string> kAB = {"a", "b"};

// n states q0..q(n-1), q0 initial; every state and symbol has a move with
// the given chance, to a random state.
void BuildIncomplete(TAutomaton& a, std::mt19937& rng, int n, int percent_present) {
  a.SetKind(kKindDEA);
  for (const auto& s : kAB) a.AddInputSymbol(s);
  for (int i = 0; i < n; ++i) a.AddState("q" + std::to_string(i))->Final = rng() % 3 == 0;
  a.Automaton.InitialState = "q0";
  for (int i = 0; i < n; ++i) {
    AStatement* s = a.Automaton.States[static_cast<size_t>(i)].get();
    for (const auto& symbol : kAB) {
      if (static_cast<int>(rng() % 100) >= percent_present) continue;
      const std::string to = "q" + std::to_string(rng() % n);
      ATransition* t = a.FindTransition(s, to);
      if (!t) t = a.AddTransition(s, to);
      a.AddCondition(t, symbol);
    }
  }
}

// No state reads a symbol twice.
bool Deterministic(const TAutomaton& a) {
  for (const auto& s : a.Automaton.States) {
    std::map<std::string, int> reads;
    for (const auto& t : s->Transitions)
      for (const auto& c : t->Conditions)
        if (++reads[c->Read] > 1) return false;
  }
  return true;
}

TEST(MinimizeIncomplete, KeepsTheLanguageOfRandomIncompleteAutomata) {
  const auto words = Words(kAB, 8);
  std::mt19937 rng(31);
  int merged = 0;
  for (int round = 0; round < 400; ++round) {
    TAutomaton a;
    BuildIncomplete(a, rng, 2 + round % 6, 50 + round % 4 * 15);
    const std::string before = Dump(a);
    const auto language = Language(a, words);
    const size_t states = a.Automaton.States.size();
    TAutomatonTransformation(a).Minimize();
    merged += a.Automaton.States.size() < states;
    ASSERT_TRUE(Deterministic(a)) << before << "became\n" << Dump(a);
    const auto after = Language(a, words);
    for (size_t w = 0; w < words.size(); ++w) {
      ASSERT_EQ(after[w], language[w]) << "word \"" << Join(words[w]) << "\" of\n"
                                       << before << "minimised to\n"
                                       << Dump(a);
    }
  }
  EXPECT_GT(merged, 100);  // the rounds do merge states, not only keep them
}

// q1 lacks the b-move that q2 has back to q0; giving the missing move q0's
// class merges q1 and q2 and loses "bba".
TEST(MinimizeIncomplete, AStateLackingAMoveIsNotMergedWithOneThatHasIt) {
  TAutomaton a;
  Build(a, "DEA", kAB, "q0>q1:a q0>q2:b q1>q3:a q2>q3:a q2>q0:b q3>q3:a,b", {"q1", "q2"});
  const auto words = Words(kAB, 6);
  const auto language = Language(a, words);
  TAutomatonTransformation(a).Minimize();
  EXPECT_EQ(Language(a, words), language) << Dump(a);
  EXPECT_EQ(a.Automaton.States.size(), 4u) << Dump(a);
}

}  // namespace
}  // namespace ludrix
