// The parse-tree count at the edge of 64 bits.  E -> E '+' E | 'a' on a
// chain of n + 1 terms has Catalan(n) trees, which passes 2^64 - 1 between
// 36 and 37 plus signs: below that the count must be exact, above it the
// parser must say "more than 18446744073709551615" and never print a sum or
// product that wrapped around.  The reference is computed in 128 bits.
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

TEST(TreeCountLimit, ExactUpTo64BitsAndSaturatedBeyond) {
  TGrammar g;
  g.ParseGrammar("E -> E '+' E | 'a'");
  const int kMaxPlus = 45;
  const std::vector<Wide> catalan = CatalanNumbers(kMaxPlus);
  int saturated = 0;
  std::string sentence = "a";
  for (int n = 1; n <= kMaxPlus; ++n) {
    sentence += "+a";
    SCOPED_TRACE(std::to_string(n) + " plus signs");
    ASSERT_TRUE(g.TokenizeInput(sentence, false));
    ASSERT_TRUE(g.Parser.ParseSentence(g.SymbolRules()));
    const TreeCount& count = g.Parser.Count;
    EXPECT_FALSE(count.infinite);
    if (catalan[n] <= UINT64_MAX) {
      EXPECT_FALSE(count.saturated);
      EXPECT_EQ(count.value, static_cast<uint64_t>(catalan[n]));
    } else {
      ++saturated;
      EXPECT_TRUE(count.saturated);
      EXPECT_EQ(count.Text(), "more than 18446744073709551615");
    }
  }
  EXPECT_EQ(saturated, kMaxPlus - 36);
}

}  // namespace
}  // namespace ludrix::grammar
