// The parse-tree count at the edge of 64 bits.  E -> E '+' E | 'a' on a
// chain of n + 1 terms has Catalan(n) trees, a sum that passes 2^64 - 1
// between 36 and 37 plus signs; S -> E ';' E multiplies the counts of its
// two chains, so Catalan(20)^2 passes it in one product of two counts that
// fit.  Below the limit the count must be exact, above it the parser must say
// "more than 18446744073709551615", never a sum or product that wrapped
// around.  The reference is computed in 128 bits.
#include <gtest/gtest.h>

#include <cstdint>

#include "grammar/grammar.h"

namespace ludrix::grammar {
namespace {

using Wide = unsigned __int128;

// Catalan numbers by the convolution C(n+1) = sum C(k) C(n-k), exact in 128
// bits far beyond the chains tested here.
std::vector<Wide> CatalanNumbers(int up_to) {
  std::vector<Wide> c(static_cast<size_t>(up_to) + 1, 0);
  c[0] = 1;
  for (int n = 1; n <= up_to; ++n)
    for (int k = 0; k < n; ++k) c[n] += c[k] * c[n - 1 - k];
  return c;
}

std::string Chain(int plus_signs) {
  std::string s = "a";
  for (int k = 0; k < plus_signs; ++k) s += "+a";
  return s;
}

void ExpectCount(TGrammar& g, const std::string& sentence, Wide exact) {
  SCOPED_TRACE(sentence);
  std::string err;
  ASSERT_TRUE(g.TokenizeInput(sentence, &err)) << err;
  ASSERT_TRUE(g.Parser.ParseSentence(g.SymbolRules()));
  const TreeCount& count = g.Parser.Count;
  EXPECT_FALSE(count.infinite);
  if (exact <= UINT64_MAX) {
    EXPECT_FALSE(count.saturated);
    EXPECT_EQ(count.value, static_cast<uint64_t>(exact));
  } else {
    EXPECT_TRUE(count.saturated);
    EXPECT_EQ(count.Text(), "more than 18446744073709551615");
  }
}

TEST(TreeCountLimit, ChainsAreExactUpTo64BitsAndSaturatedBeyond) {
  TGrammar g;
  g.ParseGrammar("E -> E '+' E | 'a'");
  const std::vector<Wide> catalan = CatalanNumbers(45);
  for (int n = 1; n <= 45; ++n) ExpectCount(g, Chain(n), catalan[n]);
}

TEST(TreeCountLimit, AProductOfTwoCountsThatFitSaturates) {
  TGrammar g;
  g.ParseGrammar("S -> E ';' E\nE -> E '+' E | 'a'");
  const std::vector<Wide> catalan = CatalanNumbers(30);
  int beyond = 0;
  for (int left = 0; left <= 30; left += 2) {
    for (int right : {19, 20, 21}) {
      const Wide exact = catalan[left] * catalan[right];
      beyond += exact > UINT64_MAX;
      ExpectCount(g, Chain(left) + ";" + Chain(right), exact);
    }
  }
  EXPECT_GT(beyond, 5);
}

}  // namespace
}  // namespace ludrix::grammar
