// Replays the kept inputs of the expression fuzz target with its checks
// (written forms read back as valid expressions of the same language; an invalid tree is empty; a simplified
// tree stays valid) and one the target cannot afford: the simplified
// expression accepts the same words as the one that was read, compared by
// walking both epsilon automata.
#include <gtest/gtest.h>

#include <sstream>

#include "common/fuzz_inputs.h"
#include "language_reference.h"
#include "regex/regular_expression.h"

namespace ludrix {
namespace {

std::vector<std::string> AlphabetOf(const std::string& line) {
  std::vector<std::string> alphabet;
  std::stringstream in(line);
  std::string symbol;
  while (std::getline(in, symbol, ','))
    if (!symbol.empty()) alphabet.push_back(symbol);
  return alphabet;
}

regex_test::Language LanguageOf(const TRE& tree, const std::vector<std::string>& alphabet) {
  TAutomaton a;
  tree.BuildAutomaton(a);
  EXPECT_FALSE(a.Automaton.States.empty());
  return regex_test::NfaFromAutomaton(a).Accepted(alphabet, 5);
}

TEST(FuzzRegressions, RegularExpressionReadsWritesAndSimplifiesConsistently) {
  int valid = 0, invalid = 0;
  for (const testing::FuzzInput& input : testing::FuzzInputs("regular_expression")) {
    SCOPED_TRACE(input.path);
    const size_t newline = input.text.find('\n');
    ASSERT_NE(newline, std::string::npos) << "the first line names the alphabet";
    const std::vector<std::string> alphabet = AlphabetOf(input.text.substr(0, newline));
    TRE tree;
    tree.Parse(input.text.substr(newline + 1), alphabet);
    const std::string written = tree.AsText();
    EXPECT_EQ(tree.Valid(), !written.empty());
    if (!tree.Valid()) {
      ++invalid;
      continue;
    }
    ++valid;
    TRE again;
    again.Parse(written, alphabet);
    // Not always the same text: unions are sorted on reading, ignoring
    // parentheses, so "b+(ba)" reads back as "(ba)+b".
    EXPECT_TRUE(again.Valid()) << written;
    EXPECT_EQ(LanguageOf(again, alphabet), LanguageOf(tree, alphabet)) << written;

    const regex_test::Language read = LanguageOf(tree, alphabet);
    tree.SimplifyFully();
    const std::string simple = tree.AsText();
    ASSERT_FALSE(simple.empty());
    TRE reread;
    reread.Parse(simple, alphabet);
    EXPECT_TRUE(reread.Valid()) << simple;
    EXPECT_EQ(LanguageOf(tree, alphabet), read) << written << " simplified to " << simple;
  }
  // The seeds hold both kinds, so neither branch goes unchecked.
  EXPECT_GT(valid, 0);
  EXPECT_GT(invalid, 0);
}

}  // namespace
}  // namespace ludrix
