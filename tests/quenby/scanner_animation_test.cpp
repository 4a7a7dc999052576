// The scanner animation against the scanner itself: its steps and token
// list must be what ScanAll (and so "ludrix compiler scan") yields, on the
// edge cases of the scanning rule and on random token sets and inputs.
#include "quenby/scanner_animation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "quenby/token_names.h"

namespace ludrix::quenby {
namespace {

struct Tok {
  std::string name, expression;
};

// The accepted tokens as "Name:text" lines, by the animation and by ScanAll.
struct Both {
  // These hold the accepted tokens of each scanner as "Name:text" lines, plus whether each scan
  // succeeded.
  std::vector<std::string> animated, scanned;
  bool animated_ok = false, scanned_ok = false;
};

// The same project and input are run through ScanAll and the animation. ScanAll reports token
// codes offset by 100 from the token index, while animation steps hold the index itself. Ignored
// steps are dropped, so the two lists compare directly.
Both ScanBoth(const std::vector<Tok>& tokens, const std::string& input) {
  SilentPrompter p;
  TQuenby q(p);
  for (const Tok& t : tokens) q.Scanner.AddToken(t.name, t.expression, kNewTokenColor);
  Both b;
  std::vector<ATestToken> out;
  std::string err;
  b.scanned_ok = q.Scanner.ScanAll(input, false, &out, nullptr, &err);
  for (const ATestToken& t : out) b.scanned.push_back(q.Scanner.Tokens[t.TokenCode - 100]->Name + ":" + t.Text);
  TScannerAnimation a;
  b.animated_ok = a.Start(q.Scanner, input, &err);
  for (const AAnimationStep& s : a.Steps()) {
    if (!s.Ignored) b.animated.push_back(q.Scanner.Tokens[s.Token]->Name + ":" + a.Input().substr(s.Offset, s.Length));
  }
  return b;
}

TEST(ScannerAnimation, StepsEqualTheScannerOnTheEdgeCases) {
  struct Case {
    std::vector<Tok> tokens;
    std::string input;
    bool ok;
    std::vector<std::string> expected;
  } cases[] = {
      {{{"Id", "[a-z]+"}, {"If", "if"}}, "if", true, {"Id:if"}},
      {{{"If", "if"}, {"Id", "[a-z]+"}}, "if", true, {"If:if"}},
      {{{"A", "a*"}}, "b", false, {}},
      {{{"A", "a*"}, {"B", "b"}}, "bab", true, {"B:b", "A:a", "B:b"}},
      {{{"Number", "\\d+"}, {"Add", "\\+"}, {"Ignore", "\\s+"}}, "12 + 3", true, {"Number:12", "Add:+", "Number:3"}},
      // The ignore token at the very end consumes the rest and the scan succeeds.
      {{{"Number", "\\d+"}, {"Ignore", "\\s+"}}, "1 2  ", true, {"Number:1", "Number:2"}},
      {{{"T", "\\t"}, {"X", "x"}}, "x\tx", true, {"X:x", "T:\t", "X:x"}},
      // The final line break of the editor text is no part of the input.
      {{{"X", "x"}}, "xx\r\n", true, {"X:x", "X:x"}},
      {{{"X", "x"}}, "xy", false, {"X:x"}},
      {{{"X", "x"}}, "", true, {}},
      // Input that is not UTF-8 is matched the tolerant way.
      {{{"X", "x"}, {"Any", "."}}, "x\xffx", false, {"X:x"}},
      {{{"W", "\\w+"}, {"S", "\\s"}},
       "\xc3\xa4"
       "b \xc5\xbc",
       true,
       {"W:\xc3\xa4"
        "b",
        "S: ", "W:\xc5\xbc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Both b = ScanBoth(c.tokens, c.input);
    EXPECT_EQ(b.scanned_ok, c.ok);
    EXPECT_EQ(b.animated_ok, c.ok);
    EXPECT_EQ(b.scanned, c.expected);
    EXPECT_EQ(b.animated, c.expected);
  }
}

// Before the first Forward nothing is shown. Each step lists every matching token in definition
// order and picks the first one of the longest length.
TEST(ScannerAnimation, ShowsCandidatesChoiceListAndConsumedRange) {
  SilentPrompter p;
  TQuenby q(p);
  q.Scanner.AddToken("Id", "[a-z]+", kNewTokenColor);
  q.Scanner.AddToken("If", "if", kNewTokenColor);
  q.Scanner.AddToken("Ignore", "\\s+", kNewTokenColor);
  q.Scanner.AddToken("Tab", "\\t", kNewTokenColor);
  TScannerAnimation a;
  std::string err;
  ASSERT_TRUE(a.Start(q.Scanner, "if\tab", &err));
  // The three steps include the ignored tab, although it never reaches the token list.
  ASSERT_EQ(a.StepCount(), 3);
  EXPECT_TRUE(a.PossibleTokens().empty());
  ASSERT_TRUE(a.Forward());
  EXPECT_EQ(a.PossibleTokens(), (std::vector<std::string>{"( Id, \"if\")", "( If, \"if\")"}));
  EXPECT_EQ(a.ChosenCandidate(), 0);
  EXPECT_EQ(a.ChosenToken(), "( Id, \"if\")");
  EXPECT_EQ(a.TokenList(), "( Id, \"if\"),");
  EXPECT_EQ(a.Consumed(), (std::pair<size_t, size_t>{0, 2}));
  ASSERT_TRUE(a.Forward());
  // Ignore and Tab both match the one tab character. Ignore is defined first and wins, so the tab
  // is dropped from the token list.
  EXPECT_EQ(a.PossibleTokens(), (std::vector<std::string>{"( Ignore, \"\\t\")", "( Tab, \"\\t\")"}));
  EXPECT_EQ(a.ChosenToken(), "( Ignore, \"\\t\")");
  ASSERT_TRUE(a.Forward());
  EXPECT_FALSE(a.Forward());
  EXPECT_EQ(a.TokenList(), "( Id, \"if\"),( Id, \"ab\")");
  // Consumed gives the offset and length of the last step's match: "ab" starts at 3 and is 2 long.
  EXPECT_EQ(a.Consumed(), (std::pair<size_t, size_t>{3, 2}));
  // Back and a jump replay to the same view as stepping there.
  a.SetPosition(1);
  EXPECT_EQ(a.ChosenToken(), "( Id, \"if\")");
  // Stepping back from position 1 reaches 0, where the list is empty.
  EXPECT_TRUE(a.Back());
  EXPECT_EQ(a.TokenList(), "");
}

TEST(ScannerAnimation, AgreesWithTheScannerOnRandomInputs) {
  // The fixed seed makes each of the 400 rounds reproducible. Each round has one to four tokens,
  // and the first is sometimes named Ignore so the skipping path is covered.
  std::mt19937 rng(29);
  const std::vector<std::string> expressions = {"a", "b+", "ab", "a*b", "[ab]{2}", "\\s+", "ba|a", "(ab)*", "c?a"};
  for (int round = 0; round < 400; ++round) {
    std::vector<Tok> tokens;
    const int n = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < n; ++i) {
      tokens.push_back({i == 0 && rng() % 3 == 0 ? "Ignore" : "T" + std::to_string(i),
                        expressions[rng() % expressions.size()]});
    }
    std::string input;
    const int len = static_cast<int>(rng() % 12);
    // Inputs are 0 to 11 characters long and drawn from a, b, space and c. A c matches only "c?a",
    // so many inputs make the scan fail, and the two scanners must agree on that failure as well.
    for (int i = 0; i < len; ++i) input += "ab c"[rng() % 4];
    SCOPED_TRACE(input);
    Both b = ScanBoth(tokens, input);
    EXPECT_EQ(b.animated_ok, b.scanned_ok);
    EXPECT_EQ(b.animated, b.scanned);
  }
}

TEST(ScannerAnimation, ABigInputReplaysToAnyPositionAtOnce) {
  SilentPrompter p;
  TQuenby q(p);
  q.Scanner.AddToken("Number", "\\d+", kNewTokenColor);
  q.Scanner.AddToken("Add", "\\+", kNewTokenColor);
  q.Scanner.AddToken("Ignore", "\\s+", kNewTokenColor);
  std::string input;
  while (input.size() < 100 * 1024) input += "12 + 345 +\n";
  TScannerAnimation a;
  std::string err;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(a.Start(q.Scanner, input, &err));
  // The jumps go to the end, back to the start and then to the middle, so replay cannot rely on
  // moving only forward. The second is taken together with the scan itself.
  for (int position : {a.StepCount(), 1, a.StepCount() / 2}) {
    a.SetPosition(position);
    EXPECT_FALSE(a.ChosenToken().empty());
    EXPECT_FALSE(a.TokenList().empty());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 1.0);
}

}  // namespace
}  // namespace ludrix::quenby
