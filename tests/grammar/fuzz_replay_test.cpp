// Replays the kept inputs of the grammar fuzz target with its checks: every
// FIRST and FOLLOW member is a terminal of the grammar, "EPSILON" or the end
// marker, no set repeats a member, and "EPSILON" is in FIRST exactly for the
// nullable nonterminals.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/fuzz_inputs.h"
#include "grammar/first_follow.h"
#include "grammar/grammar.h"

namespace ludrix::grammar {
namespace {

TEST(FuzzRegressions, GrammarFirstAndFollowHoldTogether) {
  int rules = 0;
  for (const testing::FuzzInput& input : testing::FuzzInputs("grammar")) {
    SCOPED_TRACE(input.path);
    TGrammar g;
    g.ParseGrammar(input.text);
    std::string err;
    std::vector<std::string> warnings;
    g.Validate(&err, &warnings);
    FirstFollow sets(g.SymbolRules());
    const std::vector<std::string> terminal_list = g.Terminals();
    const std::set<std::string> terminals(terminal_list.begin(), terminal_list.end());
    for (const auto& rule : g.Rules) {
      SCOPED_TRACE(rule.Name);
      ++rules;
      const SymbolSet first = sets.FirstOfNonterminal(rule.Name);
      EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), first.size());
      for (const auto& x : first) EXPECT_TRUE(x == kEpsilon || terminals.count(x)) << x;
      const SymbolSet follow = sets.FollowOf(rule.Name);
      EXPECT_EQ(std::set<std::string>(follow.begin(), follow.end()).size(), follow.size());
      for (const auto& x : follow) EXPECT_TRUE(x == kEndMarker || terminals.count(x)) << x;
      if (rule.Name != kEpsilon) {
        EXPECT_EQ(std::find(first.begin(), first.end(), kEpsilon) != first.end(), sets.Nullable(rule.Name));
      }
    }
    sets.FirstConditionLines('\'');
    sets.SecondConditionLines();
  }
  EXPECT_GT(rules, 0);
}

}  // namespace
}  // namespace ludrix::grammar
