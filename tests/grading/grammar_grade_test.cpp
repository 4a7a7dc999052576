// The bounded language of a grammar against the Earley parser on random
// grammars: every word over the terminals up to a length is derived by the
// generator exactly when the parser accepts it, and the generator's capped
// tree count says "ambiguous" exactly when the parser counts two trees or
// more (cycles of unit and empty rules included).
#include <gtest/gtest.h>

#include <random>

#include "grading/grammar_grade.h"
#include "grammar/grammar.h"

namespace ludrix {
namespace {

using grammar::TGrammar;

std::string RandomGrammar(std::mt19937& rng) {
  const std::vector<std::string> names{"S", "A", "B"};
  const int rules = 1 + rng() % 3;
  std::string text;
  for (int r = 0; r < rules; ++r) {
    text += names[r] + " ->";
    const int alternatives = 1 + rng() % 3;
    for (int k = 0; k < alternatives; ++k) {
      if (k) text += " |";
      const int length = rng() % 4;
      if (length == 0) text += " EPSILON";
      for (int i = 0; i < length; ++i) {
        int pick = rng() % (2 + rules);
        text += pick == 0 ? " 'a'" : pick == 1 ? " 'b'" : " " + names[pick - 2];
      }
    }
    text += "\n";
  }
  return text;
}

TEST(GrammarGrade, BoundedLanguageAgreesWithTheParser) {
  std::mt19937 rng(2718);
  const std::vector<std::string> terminals{"a", "b"};
  const int kLength = 5;
  int ambiguous = 0, derived = 0;
  for (int round = 0; round < 150; ++round) {
    std::string text = RandomGrammar(rng);
    TGrammar g;
    g.ParseGrammar(text);
    BoundedLanguage language;
    std::string err;
    ASSERT_TRUE(DeriveBoundedLanguage(g, terminals, kLength, 1000000, &language, &err)) << err;
    const auto rules = g.SymbolRules();
    std::vector<std::string> level{""};
    for (int n = 0; n <= kLength; ++n) {
      for (const std::string& word : level) {
        g.Parser.Tokens.assign(1, "");
        for (char c : word) g.Parser.Tokens.push_back(std::string("'") + terminals[c] + "'");
        bool accepted = g.Parser.ParseSentence(rules);
        auto it = language.by_length[n].find(word);
        ASSERT_EQ(it != language.by_length[n].end(), accepted) << text << "word length " << n;
        if (!accepted) continue;
        ++derived;
        const grammar::TreeCount& count = g.Parser.Count;
        bool many = count.infinite || count.saturated || count.value >= 2;
        EXPECT_EQ(it->second >= 2, many) << text << count.Text();
        ambiguous += many;
      }
      std::vector<std::string> next;
      for (const std::string& word : level)
        for (char c = 0; c < 2; ++c) next.push_back(word + c);
      level.swap(next);
    }
  }
  EXPECT_GT(derived, 300);
  EXPECT_GT(ambiguous, 50);
}

TEST(GrammarGrade, TooManyWordsStop) {
  TGrammar g;
  g.ParseGrammar("S -> S S | 'a' | 'b' | 'c' | EPSILON");
  BoundedLanguage language;
  std::string err;
  EXPECT_FALSE(DeriveBoundedLanguage(g, {"a", "b", "c"}, 8, 1000, &language, &err));
  EXPECT_EQ(err, "more than 1000 words up to length 8; a smaller --max-length grades it");
  EXPECT_TRUE(DeriveBoundedLanguage(g, {"a", "b", "c"}, 8, 100000, &language, &err));
  EXPECT_EQ(language.by_length[8].size(), 6561u);
}

}  // namespace
}  // namespace ludrix
