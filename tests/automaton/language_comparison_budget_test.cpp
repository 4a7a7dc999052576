// The state budget of the language comparison.  Two counters without final
// states (one counts a's modulo p, the other b's modulo q) accept the same
// empty language, and the walk must visit all p * q pairs of their states to
// know it: the budget is exact at that boundary.  On random automata a
// budgeted comparison either stops with budget_exceeded or gives exactly the
// unbudgeted answer, and a larger budget never stops where a smaller one
// went through.
#include <gtest/gtest.h>

#include "automaton/automaton_transformation.h"
#include "finite_automaton_support.h"

namespace ludrix {
namespace {

using testing::Build;
using testing::BuildRandom;
using testing::Join;

const std::vector<std::string> kAB = {"a", "b"};

// A complete DEA over {a, b} without final states that counts `counted`
// modulo n.
void BuildCounter(TAutomaton& a, const std::string& counted, int n) {
  const std::string other = counted == "a" ? "b" : "a";
  std::string moves;
  for (int i = 0; i < n; ++i) {
    const std::string from = "c" + std::to_string(i), to = "c" + std::to_string((i + 1) % n);
    moves += from + ">" + to + ":" + counted + " " + from + ">" + from + ":" + other + " ";
  }
  Build(a, "DEA", kAB, moves, {});
}

TEST(LanguageComparisonBudget, StopsExactlyWhenThePairsOutgrowTheBudget) {
  struct Case {
    int p, q;
  };
  for (const Case c : {Case{1, 1}, Case{3, 4}, Case{5, 7}, Case{13, 2}}) {
    SCOPED_TRACE(std::to_string(c.p) + " x " + std::to_string(c.q));
    TAutomaton a, b;
    BuildCounter(a, "a", c.p);
    BuildCounter(b, "b", c.q);
    const size_t pairs = static_cast<size_t>(c.p * c.q);
    const LanguageComparison enough = CompareLanguages(a, b, pairs);
    EXPECT_FALSE(enough.budget_exceeded);
    EXPECT_TRUE(enough.equivalent);
    if (pairs > 1) {
      const LanguageComparison short_by_one = CompareLanguages(a, b, pairs - 1);
      EXPECT_TRUE(short_by_one.budget_exceeded);
      EXPECT_FALSE(short_by_one.equivalent);
    }
  }
}

TEST(LanguageComparisonBudget, ABudgetedAnswerIsTheFullAnswerOrNone) {
  std::mt19937 rng(5);
  int stopped = 0, answered = 0;
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TAutomaton a, b;
    BuildRandom(a, rng, 2 + round % 5, kAB, round % 2 == 0, false);
    BuildRandom(b, rng, 2 + round % 4, kAB, round % 3 == 0, round % 5 == 0);
    const LanguageComparison full = CompareLanguages(a, b);
    ASSERT_FALSE(full.budget_exceeded);
    bool was_stopped = true;
    for (size_t budget = 1; budget <= 64; ++budget) {
      const LanguageComparison r = CompareLanguages(a, b, budget);
      if (r.budget_exceeded) {
        ASSERT_TRUE(was_stopped) << "budget " << budget << " stops after a smaller one went through";
        ++stopped;
        continue;
      }
      was_stopped = false;
      ++answered;
      EXPECT_EQ(r.equivalent, full.equivalent) << budget;
      EXPECT_EQ(Join(r.witness), Join(full.witness)) << budget;
      EXPECT_EQ(r.first_accepts, full.first_accepts) << budget;
    }
  }
  EXPECT_GT(stopped, 100);
  EXPECT_GT(answered, 100);
}

}  // namespace
}  // namespace ludrix
