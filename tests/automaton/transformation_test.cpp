// Determinisation, epsilon removal, minimisation and language comparison,
// checked against a word-enumerating reference on random automata, plus
// the edge cases and budgets of each.
#include "automaton/automaton_transformation.h"

#include <gtest/gtest.h>

#include <map>

#include "finite_automaton_support.h"

namespace ludrix {
namespace {

using testing::Accepts;
using testing::Build;
using testing::BuildRandom;
using testing::Dump;
using testing::Join;
using testing::Language;
using testing::Words;

const std::vector<std::string> kAB = {"a", "b"};

// Every state reads every symbol exactly once and nothing else.
bool DeterministicAndComplete(const TAutomaton& a) {
  for (const auto& s : a.Automaton.States) {
    std::map<std::string, int> reads;
    for (const auto& t : s->Transitions) {
      if (!a.FindState(t->Target)) return false;
      for (const auto& c : t->Conditions) ++reads[c->Read];
    }
    if (reads.size() != a.Automaton.Alphabet.size()) return false;
    for (const auto& item : a.Automaton.Alphabet)
      if (reads[item->Value] != 1) return false;
  }
  return true;
}

// The number of classes of indistinguishable states of a complete DEA, by
// filling the pair table pass by pass.
int EquivalenceClasses(const TAutomaton& a) {
  const auto& states = a.Automaton.States;
  const size_t n = states.size();
  auto target = [&](size_t q, const std::string& sym) {
    for (const auto& t : states[q]->Transitions)
      for (const auto& c : t->Conditions)
        if (c->Read == sym)
          for (size_t k = 0; k < n; ++k)
            if (states[k]->Name == t->Target) return k;
    return n;
  };
  std::vector<std::vector<bool>> marked(n, std::vector<bool>(n));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) marked[i][j] = states[i]->Final != states[j]->Final;
  // A pair becomes marked when some symbol leads its two states to an already marked pair; passes
  // repeat until one changes nothing.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j < n; ++j)
        for (const auto& item : a.Automaton.Alphabet)
          if (!marked[i][j] && marked[target(i, item->Value)][target(j, item->Value)]) marked[i][j] = changed = true;
  }
  int classes = 0;
  for (size_t i = 0; i < n; ++i) {
    bool first = true;
    // A state opens a new class when it is marked against every earlier state; with q1 and q2
    // equivalent and q0 apart from both, q0 and q1 count and q2 does not, giving 2.
    for (size_t j = 0; j < i; ++j) first &= marked[i][j];
    classes += first;
  }
  return classes;
}

TEST(Transformation, EdgeCases) {
  struct Case {
    const char* name;
    std::string kind, moves;
    std::vector<std::string> finals;
    std::function<void(TAutomatonTransformation&)> run;
    std::string expected;
    // State names passed on to Build, and an initial state set after Build; the merge case uses
    // both to list q0 first while starting in q1.
    std::string states = "";
    std::string initial = "";
  };
  // Determinize is expected to succeed within its default budget in every case that uses it.
  auto determinize = [](TAutomatonTransformation& t) { EXPECT_TRUE(t.Determinize()); };
  auto minimize = [](TAutomatonTransformation& t) { t.Minimize(); };
  auto epsilon = [](TAutomatonTransformation& t) { t.RemoveEpsilon(); };
  auto reduce = [](TAutomatonTransformation& t) { t.ReduceStates(); };
  // Dump prints the kind and initial state, then per state its name, * when final, and each target
  // with its symbols in parentheses.
  const Case cases[] = {
      {"single state only changes the kind", "NEA", "q0>q0:a", {"q0"}, determinize, "DEA initial q0\nq0*: q0(a)\n"},
      {"subsets in first-seen order and a trap",
       "NEA",
       "q0>q0:a q0>q1:a",
       {"q1"},
       determinize,
       "DEA initial q0\nq0: q0-q1(a) Trap(b)\nq0-q1*: q0-q1(a) Trap(b)\nTrap: Trap(a,b)\n"},
      {"a state named Trap pushes the trap to Trap0",
       "NEA",
       "Trap>Trap:a Trap>q1:a",
       {"q1"},
       determinize,
       "DEA initial Trap\nTrap: Trap-q1(a) Trap0(b)\nTrap-q1*: Trap-q1(a) Trap0(b)\nTrap0: Trap0(a,b)\n"},
      {"unsorted successor lists stay apart",
       "NEA",
       "q0>q1:a q0>q2:b q1>q1:a q1>q2:a q2>q2:a q2>q1:a",
       {"q1"},
       determinize,
       "DEA initial q0\nq0: q1(a) q2(b)\nq1*: q1-q2(a) Trap(b)\nq1-q2*: q1-q2(a) Trap(b)\nTrap: Trap(a,b)\nq2: "
       "q2-q1(a) "
       "Trap(b)\nq2-q1*: q2-q1(a) Trap(b)\n"},
      {"a set that reads like a state's own name gets a number",
       "NEA",
       "q0>q0:a q0>q1:a q0>q0-q1:b q0-q1>q0-q1:a,b",
       {"q1"},
       determinize,
       "DEA initial q0\nq0: q0-q1(a) q0-q1_1(b)\nq0-q1*: q0-q1(a) q0-q1_1(b)\nq0-q1_1: q0-q1_1(a,b)\n"},
      {"later equivalent state folds into the earlier one",
       "DEA",
       "q0>q1:a q0>q2:b q1>q3:a,b q2>q3:a,b q3>q3:a,b",
       {"q3"},
       minimize,
       "DEA initial q0\nq0: q1(a,b)\nq1: q3(a,b)\nq3*: q3(a,b)\n"},
      {"merged initial state hands over to the earlier one",
       "DEA",
       "q1>q0:a,b q0>q0:a,b",
       {},
       minimize,
       "DEA initial q0\nq0: q0(a,b)\n",
       "q0 q1",
       "q1"},
      {"epsilon removal keeps the closure's finality",
       "NEA",
       "q0>q1:EPSILON q1>q2:a",
       {"q2"},
       epsilon,
       "NEA initial q0\nq0: q2(a)\nq1: q2(a)\nq2*:\n"},
      {"epsilon self loops and final closures",
       "NEA",
       "q0>q0:EPSILON,a q0>q1:EPSILON q1>q0:b",
       {"q1"},
       epsilon,
       "NEA initial q0\nq0*: q0(a,b)\nq1*: q0(b) q1(b)\n"},
      {"dead and unreachable states go, DEA becomes NEA",
       "DEA",
       "q0>q1:a q0>q2:b q1>q1:a,b q2>q2:a,b q3>q1:a",
       {"q1"},
       reduce,
       "NEA initial q0\nq0: q1(a)\nq1*: q1(a,b)\n"},
      {"an initial state that reaches no final state stays",
       "NEA",
       "q0>q0:a q1>q1:a",
       {"q1"},
       reduce,
       "NEA initial q0\nq0: q0(a)\nq1*: q1(a)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAutomaton a;
    Build(a, c.kind, kAB, c.moves, c.finals, c.states);
    // Overwriting the initial state after Build lets a case start in a state other than Build's
    // choice.
    if (!c.initial.empty()) a.Automaton.InitialState = c.initial;
    TAutomatonTransformation t(a);
    c.run(t);
    // Comparing the full dump checks the names, order and finality of the resulting states, not
    // only the language.
    EXPECT_EQ(Dump(a), c.expected);
  }
}

TEST(Transformation, DeterminizeStopsAtItsBudget) {
  TAutomaton a;
  // (a|b)*a(a|b)^5 needs 64 states.
  std::string moves = "q0>q0:a,b q0>q1:a";
  // q1 to q6 form a chain of five steps on a or b after the a read from q0 into q1.
  for (int i = 1; i <= 5; ++i) moves += " q" + std::to_string(i) + ">q" + std::to_string(i + 1) + ":a,b";
  Build(a, "NEA", kAB, moves, {"q6"});
  const std::string before = Dump(a);
  TAutomatonTransformation t(a);
  // Every subset reached contains q0, which loops on both symbols, so no trap is added and the
  // result has the 2^6 = 64 subsets of q1 to q6; a budget of 63 is one short.
  t.SetStateBudget(63);
  std::string err;
  EXPECT_FALSE(t.Determinize(&err));
  EXPECT_EQ(err, "The deterministic automaton would have more than 63 states; the conversion was stopped.");
  // A stopped conversion leaves the automaton exactly as it was.
  EXPECT_EQ(Dump(a), before);
  t.SetStateBudget(64);
  EXPECT_TRUE(t.Determinize());
  EXPECT_EQ(a.Automaton.States.size(), 64u);
}

TEST(Transformation, ReduceStatesKeepsOtherKinds) {
  TAutomaton tm;
  Build(tm, "TM", kAB, "q0>q1:a q1>q2:b", {"q1"});
  // q2 reaches no final state and is removed, leaving q0 and q1, but the TM keeps its kind, unlike
  // the DEA that becomes an NEA.
  TAutomatonTransformation(tm).ReduceStates();
  EXPECT_EQ(tm.GetKind(), "TM");
  EXPECT_EQ(tm.Automaton.States.size(), 2u);
}

TEST(Transformation, BuildTableColumnsAndCells) {
  TAutomaton a;
  Build(a, "NEA", kAB, "q0>q1:a,EPSILON q0>q0:a q1>q0:b", {"q1"});
  TAutomatonTransformation t(a);
  t.BuildTable();
  // The EPSILON column follows the alphabet because a move reads it, while the alphabet itself
  // stays at two symbols.
  EXPECT_EQ(t.TableColumns(), (std::vector<std::string>{"a", "b", "EPSILON"}));
  ASSERT_EQ(t.Table().size(), 2u);
  const auto& row = t.Table()[0];
  ASSERT_EQ(row[0].Targets.size(), 2u);
  // Targets keep the order of the transitions: q1 before q0.
  EXPECT_EQ(row[0].Targets[0]->Name, "q1");
  EXPECT_EQ(row[0].Targets[1]->Name, "q0");
  EXPECT_TRUE(row[1].Targets.empty());
  EXPECT_EQ(row[2].Targets.size(), 1u);
  EXPECT_EQ(a.Automaton.Alphabet.size(), 2u);
  TAutomaton moore;
  Build(moore, "MOORE", kAB, "q0>q0:a,b", {});
  TAutomatonTransformation tm(moore);
  tm.BuildTable();
  // The Moore machine's table has only the alphabet columns.
  EXPECT_EQ(tm.TableColumns(), kAB);
}

// Every step of the editor's conversions, on random automata, against the
// reference acceptance of all words up to length 8.
TEST(Transformation, RandomAutomataKeepTheirLanguage) {
  const auto words = Words(kAB, 8);
  std::mt19937 rng(20261212);
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TAutomaton a;
    // 1 to 6 states; two rounds in three have epsilon moves.
    const int n = 1 + round % 6;
    BuildRandom(a, rng, n, kAB, /*epsilon=*/round % 3 != 0, /*deterministic=*/false);
    // The reference language on these words is fixed before any conversion, and every step is
    // compared against it.
    const auto language = Language(a, words);

    TAutomatonTransformation t(a);
    t.RemoveEpsilon();
    ASSERT_EQ(Language(a, words), language) << Dump(a);
    for (const auto& s : a.Automaton.States)
      for (const auto& tr : s->Transitions)
        for (const auto& c : tr->Conditions) ASSERT_NE(c->Read, kEpsilon);
    // RemoveEpsilon must leave no epsilon read; ReduceStates then works on the epsilon-free
    // automaton.
    t.ReduceStates();
    ASSERT_EQ(Language(a, words), language) << Dump(a);
    ASSERT_TRUE(t.Determinize());
    ASSERT_EQ(Language(a, words), language) << Dump(a);
    ASSERT_EQ(a.GetKind(), "DEA");
    // A one-state result is left out of the completeness and minimality checks.
    if (a.Automaton.States.size() > 1) {
      ASSERT_TRUE(DeterministicAndComplete(a)) << Dump(a);
      // The class count is taken before Minimize, from the complete DEA that Determinize produced.
      const int minimal = EquivalenceClasses(a);
      t.Minimize();
      ASSERT_EQ(Language(a, words), language) << Dump(a);
      ASSERT_TRUE(DeterministicAndComplete(a)) << Dump(a);
      ASSERT_EQ(static_cast<int>(a.Automaton.States.size()), minimal) << Dump(a);
    }
  }
}

TEST(Transformation, RandomDeterministicAutomataMinimize) {
  const std::vector<std::string> abc = {"a", "b", "c"};
  const auto words = Words(abc, 6);
  std::mt19937 rng(7);
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TAutomaton a;
    // 2 to 10 states over three symbols, deterministic and without epsilon moves.
    BuildRandom(a, rng, 2 + round % 9, abc, false, /*deterministic=*/true);
    const auto language = Language(a, words);
    const size_t before = a.Automaton.States.size();
    // Minimisation merges equivalent states but keeps unreachable ones, so
    // the reference counts classes over all states.
    const int minimal = EquivalenceClasses(a);
    TAutomatonTransformation(a).Minimize();
    ASSERT_EQ(Language(a, words), language) << Dump(a);
    ASSERT_TRUE(DeterministicAndComplete(a)) << Dump(a);
    ASSERT_EQ(static_cast<int>(a.Automaton.States.size()), minimal) << Dump(a);
    // Minimisation never adds states and keeps an initial state that exists.
    ASSERT_LE(a.Automaton.States.size(), before);
    ASSERT_TRUE(a.FindState(a.Automaton.InitialState));
  }
}

// An incomplete automaton: the state without a b-move must not be merged
// with the one whose b-move leads to acceptance.
TEST(Transformation, MinimizeNeverMergesIntoAWrongLanguage) {
  TAutomaton a;
  // q2 has no b-move, while q1's b-move leads to the final q3.
  Build(a, "DEA", kAB, "q0>q1:a q0>q2:b q1>q3:b q2>q2:a q3>q3:a", {"q3"});
  const auto words = Words(kAB, 6);
  const auto language = Language(a, words);
  TAutomatonTransformation(a).Minimize();
  EXPECT_EQ(Language(a, words), language) << Dump(a);
}

TEST(Transformation, CompareLanguagesAgreesWithReference) {
  const auto words = Words(kAB, 8);
  std::mt19937 rng(99);
  int equivalent = 0, different = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TAutomaton a, b;
    // replay copies the generator before a is built, so b can be rebuilt from the same random
    // choices.
    std::mt19937 replay = rng;
    BuildRandom(a, rng, 1 + round % 3, kAB, round % 2 == 0, false);
    if (round % 3 == 0) {
      // A converted copy of a: the same language in another shape.
      BuildRandom(b, replay, 1 + round % 3, kAB, round % 2 == 0, false);
      TAutomatonTransformation tb(b);
      tb.RemoveEpsilon();
      tb.Determinize();
    } else {
      // Otherwise b comes from the continuing generator with its own size and flags, usually a
      // different automaton.
      BuildRandom(b, rng, 1 + (round / 3) % 3, kAB, round % 4 == 1, round % 5 == 0);
    }
    LanguageComparison result = CompareLanguages(a, b);
    ASSERT_FALSE(result.budget_exceeded);
    std::vector<std::string> first_difference;
    bool differ = false;
    for (const auto& w : words) {
      // The reference takes the first word in the list on which the two disagree.
      if (Accepts(a, w) != Accepts(b, w)) {
        first_difference = w;
        differ = true;
        break;
      }
    }
    if (differ) {
      ASSERT_FALSE(result.equivalent);
      // The witness must be exactly that word, so CompareLanguages has to find its difference in
      // the order the list uses.
      EXPECT_EQ(Join(result.witness), Join(first_difference));
      EXPECT_EQ(result.first_accepts, Accepts(a, first_difference));
      ++different;
    } else if (!result.equivalent) {
      // Only a word longer than the reference looked at may tell them apart.
      EXPECT_GT(result.witness.size(), 8u);
      EXPECT_NE(Accepts(a, result.witness), Accepts(b, result.witness));
    } else {
      ++equivalent;
    }
  }
  // Both outcomes must occur often enough for the checks above to mean something.
  EXPECT_GT(equivalent, 10);
  EXPECT_GT(different, 10);
}

TEST(Transformation, IsEquivalentOfConvertedCopies) {
  std::mt19937 rng(5);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TAutomaton a, b;
    std::mt19937 replay = rng;
    // a and b come from the same random choices; b is then converted all the way to a minimal DEA.
    BuildRandom(a, rng, 1 + round % 5, kAB, true, false);
    BuildRandom(b, replay, 1 + round % 5, kAB, true, false);
    TAutomatonTransformation tb(b);
    tb.RemoveEpsilon();
    tb.Determinize();
    tb.Minimize();
    EXPECT_TRUE(TAutomatonTransformation(a).IsEquivalent(b)) << Dump(a) << Dump(b);
    // Equivalence is checked from both sides.
    EXPECT_TRUE(tb.IsEquivalent(a));
  }
}

TEST(Transformation, IsEquivalentCases) {
  struct Case {
    const char* name;
    std::string kind_a, moves_a;
    std::vector<std::string> finals_a;
    std::string kind_b, moves_b;
    std::vector<std::string> finals_b;
    bool equivalent;
    std::string witness;
  };
  const Case cases[] = {
      {"even and odd numbers of a",
       "DEA",
       "e>o:a o>e:a e>e:b o>o:b",
       {"e"},
       "DEA",
       "e>o:a o>e:a e>e:b o>o:b",
       {"o"},
       false,
       ""},
      {"same language, other names and order",
       "DEA",
       "e>o:a o>e:a e>e:b o>o:b",
       {"e"},
       "DEA",
       "x>y:a y>z:a z>y:a x>x:b y>y:b z>z:b",
       {"x", "z"},
       true,
       ""},
      {"a single incomplete state against its completion",
       "DEA",
       "q0>q0:a",
       {"q0"},
       "DEA",
       "p0>p0:a p0>t:b t>t:a,b",
       {"p0"},
       true,
       ""},
      {"epsilon moves count", "NEA", "q0>q1:EPSILON q1>q1:a", {"q1"}, "DEA", "p>p:a p>t:b t>t:a,b", {"p"}, true, ""},
      {"shortest witness", "NEA", "q0>q1:a q1>q2:b", {"q2"}, "NEA", "q0>q1:a q1>q2:a", {"q2"}, false, "a a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAutomaton a, b;
    Build(a, c.kind_a, kAB, c.moves_a, c.finals_a);
    Build(b, c.kind_b, kAB, c.moves_b, c.finals_b);
    // Each pair goes through both IsEquivalent and CompareLanguages.
    EXPECT_EQ(TAutomatonTransformation(a).IsEquivalent(b), c.equivalent);
    LanguageComparison r = CompareLanguages(a, b);
    // In the witness case, ab is accepted by the first and rejected by the second, aa the other
    // way; both have length 2 and aa comes first, so the witness is a a and the first automaton
    // rejects it.
    if (!c.witness.empty()) {
      EXPECT_EQ(Join(r.witness), c.witness);
      EXPECT_FALSE(r.first_accepts);
    }
  }
}

TEST(Transformation, DifferentAlphabetsCompareByWords) {
  TAutomaton a, b;
  // a knows only the symbol a; b adds b but sends it to a non-final trap, so both accept exactly
  // the words made of a.
  Build(a, "DEA", {"a"}, "q0>q0:a", {"q0"});
  Build(b, "DEA", kAB, "q0>q0:a q0>t:b t>t:a,b", {"q0"});
  EXPECT_TRUE(CompareLanguages(a, b).equivalent);
  TAutomaton c;
  Build(c, "DEA", kAB, "q0>q0:a,b", {"q0"});
  // c accepts b, which a cannot read and therefore rejects; that single letter is the shortest
  // difference.
  LanguageComparison r = CompareLanguages(a, c);
  EXPECT_FALSE(r.equivalent);
  EXPECT_EQ(Join(r.witness), "b");
  EXPECT_FALSE(r.first_accepts);
}

// The epsilon removal reports its passes to a progress callback when one is
// set, and works the same without one.
TEST(Transformation, EpsilonRemovalReportsProgressWhenAsked) {
  TAutomaton a;
  Build(a, "NEA", kAB, "q0>q1:EPSILON q1>q2:a q2>q0:b", {"q2"});
  TAutomatonTransformation t(a);
  std::vector<std::pair<int, int>> seen;
  // The callback gets a position and a maximum for each report.
  t.SetProgress([&](int pos, int max) { seen.push_back({pos, max}); });
  t.RemoveEpsilon();
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen.front(), std::make_pair(0, 6));
  EXPECT_EQ(seen.back(), std::make_pair(9, 6));
  TAutomaton k;
  Build(k, "NEA", kAB, "q0>q1:EPSILON q1>q2:a q2>q0:b", {"q2"});
  TAutomatonTransformation(k).RemoveEpsilon();
  // The result with a callback must match the one without.
  EXPECT_EQ(Dump(a), Dump(k));
}

}  // namespace
}  // namespace ludrix
