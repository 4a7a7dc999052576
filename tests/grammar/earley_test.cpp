// The Earley parser and derivations: tree counts (Catalan numbers, random
// grammars against a brute-force count), empty words and cycles, the
// derivation of a chosen tree, splitting sentences into terminals, and
// cancellation.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "grammar/grammar.h"

namespace ludrix::grammar {
namespace {

// --- An independent tree counter: memoised recursion over (rule, span).
// Only for grammars whose alternatives are either one terminal or at least
// two symbols with no empty word, so every subproblem is strictly smaller.
class BruteCounter {
 public:
  // Keeps a reference to the grammar, so the grammar must outlive the counter; the tokens are raw
  // terminal texts without quotes, matched against ARightSideItem::Terminal.
  BruteCounter(const TGrammar& g, std::vector<std::string> tokens) : g_(g), tokens_(std::move(tokens)) {}

  // Returns how many parse trees the named rule has over tokens [i, j), summing Sequence over
  // every right side; a name with no rule counts 0 trees.
  uint64_t Count(const std::string& name, size_t i, size_t j) {
    auto key = std::make_tuple(name, i, j);
    if (auto it = memo_.find(key); it != memo_.end()) return it->second;
    uint64_t total = 0;
    if (const ARule* rule = g_.FindRule(name))
      for (const auto& side : rule->RightSides) total += Sequence(side.Items, 0, i, j);
    // Zero results are stored as well, so spans that cannot match are not searched again.
    memo_[key] = total;
    return total;
  }

 private:
  // Counts the ways items[k..] derive tokens[i, j); the count for one split is the product of its
  // subtree counts. A terminal must match exactly one token, while a nonterminal is tried over
  // every nonempty prefix [i, m).
  uint64_t Sequence(const std::vector<ARightSideItem>& items, size_t k, size_t i, size_t j) {
    if (k == items.size()) return i == j ? 1 : 0;
    const auto& item = items[k];
    if (!item.Terminal.empty()) return i < j && tokens_[i] == item.Terminal ? Sequence(items, k + 1, i + 1, j) : 0;
    uint64_t total = 0;
    // m starts at i + 1, so a nonterminal never covers an empty span; this is why grammars with
    // empty words are excluded. A unit alternative would also make Count(X, i, j) call itself on
    // the same span, which is why those are excluded too.
    for (size_t m = i + 1; m <= j; ++m) {
      uint64_t rest = Sequence(items, k + 1, m, j);
      // The nonterminal is counted only when the rest can finish, so spans that lead nowhere never
      // reach Count. For E '+' E over "a + a", only the split m = 1 gives a nonzero rest, so the
      // result is 1 × 1.
      if (rest) total += rest * Count(item.Nonterminal, i, m);
    }
    return total;
  }

  const TGrammar& g_;
  std::vector<std::string> tokens_;
  // Memo key is (rule name, start, end), so each span is solved at most once per rule.
  std::map<std::tuple<std::string, size_t, size_t>, uint64_t> memo_;
};

// Replays a derivation text independently: the leftmost (or rightmost)
// nonterminal of the form is replaced by each line's right side.  Returns
// the final form, or "!" when a step does not fit.
std::string Replay(const std::string& derivation, bool rightmost) {
  // Each line reads "left -> right...", split on whitespace; EPSILON words are dropped, so an
  // empty alternative simply deletes the nonterminal from the form.
  std::istringstream in(derivation);
  std::string line;
  std::vector<std::string> form;
  bool first = true;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string left, arrow, w;
    words >> left >> arrow;
    std::vector<std::string> right;
    while (words >> w)
      if (w != "EPSILON") right.push_back(w);
    // The first line must expand the synthetic __ROOT__ symbol, and its right side becomes the
    // starting form.
    if (first) {
      if (left != "__ROOT__") return "!";
      form = right;
      first = false;
      continue;
    }
    int at = -1;
    for (int k = 0; k < static_cast<int>(form.size()); ++k) {
      int idx = rightmost ? static_cast<int>(form.size()) - 1 - k : k;
      // A symbol starting with a quote is a terminal, so the first unquoted symbol met from the
      // chosen end is the one this step must expand.
      if (form[idx][0] != '\'') {
        at = idx;
        break;
      }
    }
    // Gives "!" when no nonterminal is left, or when the line expands a different symbol than
    // leftmost or rightmost order requires.
    if (at < 0 || form[at] != left) return "!";
    form.erase(form.begin() + at);
    // The right side replaces the nonterminal in place, keeping the order of the surrounding
    // symbols.
    form.insert(form.begin() + at, right.begin(), right.end());
  }
  std::string out;
  // Joins with single spaces, so the result compares directly with the quoted tokens, such as "'a'
  // '+' 'a'".
  for (const auto& s : form) out += (out.empty() ? "" : " ") + s;
  return out;
}

// Snapshot of one parse; value-initialised with Parsed{}, so accepted is false when tokenizing
// fails.
struct Parsed {
  bool accepted;
  TreeCount count;
  std::vector<std::string> left, right;
};

// Tokenizing has to come first, because ParseSentence reads g.Parser.Tokens, which TokenizeInput
// fills.
Parsed Parse(TGrammar& g, const std::string& sentence) {
  Parsed p{};
  if (!g.TokenizeInput(sentence)) return p;
  p.accepted = g.Parser.ParseSentence(g.SymbolRules());
  p.count = g.Parser.Count;
  p.left = g.Parser.LeftmostDerivations;
  p.right = g.Parser.RightmostDerivations;
  return p;
}

// Uses C(k+1) = C(k)·2(2k+1)/(k+2); the division is exact because each step's result is a Catalan
// number. For n = 3: 1 → 1 → 2 → 5.
uint64_t Catalan(int n) {
  uint64_t c = 1;
  for (int k = 0; k < n; ++k) c = c * 2 * (2 * k + 1) / (k + 2);
  return c;
}

// n plus signs give n + 1 operands; PlusChain(2) is "a+a+a".
std::string PlusChain(int n) {
  std::string s = "a";
  for (int k = 0; k < n; ++k) s += "+a";
  return s;
}

TEST(Earley, AmbiguousSumHasCatalanManyTrees) {
  TGrammar g;
  g.ParseGrammar("E -> E '+' E | 'a'");
  for (int n = 0; n <= 10; ++n) {
    Parsed p = Parse(g, PlusChain(n));
    ASSERT_TRUE(p.accepted) << n;
    std::vector<std::string> tokens;
    // Tokens[0] is an empty entry (the tokenizing cases show it), so real tokens start at index 1.
    // Each is stored quoted, as in "'a'", and substr(1, 1) strips the quotes for the brute
    // counter.
    for (size_t k = 1; k < g.Parser.Tokens.size(); ++k) tokens.push_back(g.Parser.Tokens[k].substr(1, 1));
    BruteCounter brute(g, tokens);
    EXPECT_EQ(p.count.value, Catalan(n)) << n;
    EXPECT_EQ(p.count.value, brute.Count("E", 0, tokens.size())) << n;
    EXPECT_FALSE(p.count.infinite || p.count.saturated);
    // Derivations are listed only up to kListedTrees. For n = 10 there are 16796 trees, so the cap
    // applies there.
    size_t listed = std::min<uint64_t>(Catalan(n), TEarleyParser::kListedTrees);
    ASSERT_EQ(p.left.size(), listed);
    ASSERT_EQ(p.right.size(), listed);
    std::string expected;
    for (size_t k = 1; k < g.Parser.Tokens.size(); ++k) expected += (k > 1 ? " " : "") + g.Parser.Tokens[k];
    // The listed leftmost derivations must all differ, so the listing does not repeat a tree.
    EXPECT_EQ(std::set<std::string>(p.left.begin(), p.left.end()).size(), listed);
    for (size_t k = 0; k < listed; ++k) {
      EXPECT_EQ(Replay(p.left[k], false), expected);
      EXPECT_EQ(Replay(p.right[k], true), expected);
    }
  }
}

// 6564120420 is Catalan(20); the one-second bound checks the count is produced fast, while only 20
// derivations are listed.
TEST(Earley, CountsTwentyPlusSignsWithoutEnumerating) {
  TGrammar g;
  g.ParseGrammar("E -> E '+' E | 'a'");
  auto start = std::chrono::steady_clock::now();
  Parsed p = Parse(g, PlusChain(20));
  auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(p.accepted);
  EXPECT_EQ(p.count.value, 6564120420ull);
  EXPECT_EQ(p.count.Text(), "6564120420");
  EXPECT_EQ(p.left.size(), 20u);
  EXPECT_LT(elapsed, std::chrono::seconds(1));
}

TEST(Earley, RandomGrammarsAgreeWithBruteForce) {
  // The fixed seed makes the 150 grammars and the words the same on every run.
  std::mt19937 rng(7);
  const std::string names[] = {"S", "A", "B"};
  const std::string terminals[] = {"a", "b"};
  int accepted_total = 0;
  for (int round = 0; round < 150; ++round) {
    // Alternatives: one terminal, or two or three symbols (no empty word, no unit rule).
    std::string text;
    for (const auto& n : names) {
      int alts = 1 + static_cast<int>(rng() % 3);
      for (int a = 0; a < alts; ++a) {
        text += n + " -> ";
        // A length of 1 occurs about a third of the time; those alternatives are always one
        // terminal, so no unit rules arise, as BruteCounter requires.
        int len = (rng() % 3 == 0) ? 1 : 2 + static_cast<int>(rng() % 2);
        for (int k = 0; k < len; ++k) {
          if (len == 1 || rng() % 2)
            text += "'" + terminals[rng() % 2] + "' ";
          else
            text += names[rng() % 3] + " ";
        }
        text += "\n";
      }
    }
    TGrammar g;
    g.ParseGrammar(text);
    for (int len = 1; len <= 6; ++len) {
      std::string word;
      std::vector<std::string> tokens;
      for (int k = 0; k < len; ++k) {
        tokens.push_back(terminals[rng() % 2]);
        word += tokens.back();
      }
      // A letter that is not a terminal of the grammar cannot be tokenized, and Parse then reports
      // rejection, so the expected count is forced to 0.
      std::vector<std::string> terminal_list = g.Terminals();
      std::set<std::string> used(terminal_list.begin(), terminal_list.end());
      bool splittable = std::all_of(tokens.begin(), tokens.end(), [&](const std::string& t) { return used.count(t); });
      BruteCounter brute(g, tokens);
      uint64_t expected = splittable ? brute.Count("S", 0, tokens.size()) : 0;
      Parsed p = Parse(g, word);
      EXPECT_EQ(p.accepted, expected > 0) << text << word;
      if (!p.accepted) continue;
      ++accepted_total;
      EXPECT_EQ(p.count.value, expected) << text << word;
      EXPECT_EQ(p.left.size(), std::min<uint64_t>(expected, 20));
      std::string joined;
      // Builds the quoted form Replay produces, such as "'a' 'b'".
      for (const auto& t : tokens) joined += (joined.empty() ? "'" : " '") + t + "'";
      for (const auto& d : p.left) EXPECT_EQ(Replay(d, false), joined) << text << d;
      for (const auto& d : p.right) EXPECT_EQ(Replay(d, true), joined) << text << d;
    }
  }
  // Guards against a run where nearly every word is rejected and the count checks are never
  // exercised.
  EXPECT_GT(accepted_total, 50);
}

TEST(Earley, EmptyWordsAndCycles) {
  struct Case {
    const char* grammar;
    const char* sentence;
    bool accepted;
    std::string count;
  };
  // A A over "a" has 2 trees (the a sits in either A); A B with B -> A A over "x" has 3, one for
  // each of the three A positions. Cyclic grammars report "infinite".
  const Case cases[] = {
      {"S -> 'a' S 'b' | EPSILON", "aabb", true, "1"},
      {"S -> 'a' S 'b' | EPSILON", "", true, "1"},
      {"S -> 'a' S 'b' | EPSILON", "aab", false, "0"},
      {"A -> A 'x' | 'x'", "xxx", true, "1"},
      {"S -> A A\nA -> 'a' | EPSILON", "a", true, "2"},
      {"S -> A A\nA -> 'a' | EPSILON", "", true, "1"},
      {"S -> A B\nA -> EPSILON | 'x'\nB -> A A", "x", true, "3"},
      {"S -> S | 'a'", "a", true, "infinite"},
      {"S -> A | 'a'\nA -> S", "a", true, "infinite"},
      {"S -> S A | 'a'\nA -> EPSILON", "a", true, "infinite"},
      {"S -> S A | 'a'\nA -> EPSILON", "b", false, "0"},
      {"S -> 'a' B\nA -> 'b'", "ab", false, "0"},  // B is a terminal here, never matched
  };
  for (const auto& c : cases) {
    TGrammar g;
    g.ParseGrammar(c.grammar);
    Parsed p = Parse(g, c.sentence);
    EXPECT_EQ(p.accepted, c.accepted) << c.grammar << " / " << c.sentence;
    EXPECT_EQ(p.count.Text(), c.count) << c.grammar << " / " << c.sentence;
    // Even an infinite count still lists at least one derivation.
    if (c.accepted) EXPECT_FALSE(p.left.empty()) << c.grammar;
  }
}

TEST(Earley, DerivationOfOneTree) {
  TGrammar g;
  g.ParseGrammar("S -> 'a' S 'b' | EPSILON");
  ASSERT_TRUE(g.DeriveLeftmost("aabb"));
  std::vector<std::string> lines, forms;
  for (int k = 0; k < g.DerivationLines.Count(); ++k) lines.push_back(g.DerivationLines[k]);
  for (int k = 0; k < g.SententialForms.Count(); ++k) forms.push_back(g.SententialForms[k]);
  // Derivation lines keep a trailing space after each right-side symbol.
  EXPECT_EQ(lines, (std::vector<std::string>{"S -> 'a' S 'b' ", "S -> 'a' S 'b' ", "S -> EPSILON "}));
  // The forms have one more entry than the lines plus a final one: the EPSILON step shows its form
  // before EPSILON is removed.
  EXPECT_EQ(forms, (std::vector<std::string>{"S", "'a' S 'b'", "'a' 'a' S 'b' 'b'", "'a' 'a' EPSILON 'b' 'b'",
                                             "'a' 'a' 'b' 'b'"}));
  // Root is a synthetic __ROOT__ node above the start symbol; each child holds a raw Parent
  // pointer back to it.
  ASSERT_TRUE(g.Root);
  EXPECT_EQ(g.Root->Symbol, "__ROOT__");
  ASSERT_EQ(g.Root->Children.size(), 1u);
  const TWayItem& s = *g.Root->Children[0];
  EXPECT_EQ(s.Symbol, "S");
  EXPECT_EQ(s.Parent, g.Root.get());
  ASSERT_EQ(s.Children.size(), 3u);
  // Terminal nodes keep their text without quotes.
  EXPECT_FALSE(s.Children[0]->IsNonterminal);
  EXPECT_EQ(s.Children[0]->Symbol, "a");

  // Rightmost order on a grammar where the two orders differ.
  TGrammar h;
  h.ParseGrammar("S -> A B\nA -> 'a'\nB -> 'b'");
  // Rightmost order expands B before A, so the second line differs from the leftmost run below.
  ASSERT_TRUE(h.DeriveRightmost("ab"));
  EXPECT_EQ(h.DerivationLines[0], "S -> A B ");
  EXPECT_EQ(h.DerivationLines[1], "B -> 'b' ");
  EXPECT_EQ(h.SententialForms[2], "A 'b'");
  ASSERT_TRUE(h.DeriveLeftmost("ab"));
  EXPECT_EQ(h.DerivationLines[1], "A -> 'a' ");

  // The selected tree falls back to 1 when it is out of range.
  TGrammar e;
  e.ParseGrammar("E -> E '+' E | 'a'");
  // "a+a+a" has Catalan(2) = 2 trees, so tree 2 is in range and is kept.
  e.SelectedTree = 2;
  ASSERT_TRUE(e.DeriveLeftmost("a+a+a"));
  EXPECT_EQ(e.SelectedTree, 2);
  std::string second = e.DerivationLines[1];
  e.SelectedTree = 1;
  ASSERT_TRUE(e.DeriveLeftmost("a+a+a"));
  EXPECT_NE(e.DerivationLines[1], second);
  // Tree 3 does not exist, so SelectedTree is reset to 1 and the derivation still succeeds.
  e.SelectedTree = 3;
  ASSERT_TRUE(e.DeriveLeftmost("a+a+a"));
  EXPECT_EQ(e.SelectedTree, 1);
  // 'b' is not a terminal of the grammar, so tokenizing fails and no derivation is made.
  EXPECT_FALSE(e.DeriveLeftmost("a+b"));
}

TEST(Earley, TokenizingSentences) {
  struct Case {
    const char* grammar;
    const char* sentence;
    bool ok;
    std::vector<std::string> tokens;
  };
  // Tokens[0] is always an empty entry, and a failed split leaves only that entry. Whitespace
  // between letters is skipped, and quoted input is taken as a whole terminal.
  const Case cases[] = {
      {"S -> 'a' | 'ab'", "ab", true, {"", "'ab'"}},
      {"S -> 'a' | 'ab' | 'b'", "ab", true, {"", "'a'", "'b'"}},
      {"S -> 'a' | 'ab' | 'b'", "'ab'", true, {"", "'ab'"}},
      {"S -> 'a' | 'b'", " a b  a ", true, {"", "'a'", "'b'", "'a'"}},
      {"S -> 'a' | 'b'", "abc", false, {""}},
      {"S -> 'if then' | 'x'", "if then x", false, {""}},
      {"S -> 'if then' | 'x'", "if thenx", true, {"", "'if then'", "'x'"}},
      {"S -> 'a'", "", true, {""}},
  };
  for (const auto& c : cases) {
    // The prompter records any message the grammar shows; errors are expected only through err.
    RecordingPrompter p;
    TGrammar g(&p);
    g.ParseGrammar(c.grammar);
    std::string err;
    EXPECT_EQ(g.TokenizeInput(c.sentence, &err), c.ok) << c.sentence;
    EXPECT_EQ(g.Parser.Tokens, c.tokens) << c.sentence;
    EXPECT_EQ(err, c.ok ? "" : "Some characters in input are not defined in grammar!") << c.sentence;
    EXPECT_TRUE(p.messages.empty()) << "the splitter itself says nothing";
  }
  // A long sentence of many alternatives splits without deep recursion.
  TGrammar g;
  g.ParseGrammar("S -> 'a' | 'aa' | 'b'");
  // 100000 'a' plus 'b' must give 100001 tokens plus the leading empty entry, so each 'a' becomes
  // its own token rather than 'aa' pairs.
  EXPECT_TRUE(g.TokenizeInput(std::string(100000, 'a') + "b"));
  EXPECT_EQ(g.Parser.Tokens.size(), 100002u);
}

TEST(Earley, CancellationStopsQuickly) {
  // A long highly ambiguous sentence keeps the parser busy for seconds.
  TGrammar g;
  g.ParseGrammar("E -> E E | E '+' E | 'a'");
  ASSERT_TRUE(g.TokenizeInput(PlusChain(700)));
  auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point cancelled_at;
  // The parser calls ProcessEvents while it works; clearing Running from inside that callback must
  // end the parse.
  g.Parser.ProcessEvents = [&] {
    // Checking Running makes cancelled_at record only the first cancellation.
    if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(50) && g.Parser.Running) {
      cancelled_at = std::chrono::steady_clock::now();
      g.Parser.Running = false;
    }
  };
  EXPECT_FALSE(g.Parser.ParseSentence(g.SymbolRules()));
  auto stopped = std::chrono::steady_clock::now();
  EXPECT_EQ(g.Parser.StopReason, "cancelled");
  EXPECT_LT(stopped - cancelled_at, std::chrono::milliseconds(100));

  // From another thread, through the flag alone.
  g.Parser.ProcessEvents = nullptr;
  std::atomic<bool> done{false};
  std::chrono::steady_clock::time_point flag_cleared;
  // Waits until the parse has set Running, so clearing the flag cannot happen before the parse
  // starts and then be overwritten. done releases the wait if the parse ends first.
  std::thread canceller([&] {
    while (!g.Parser.Running && !done) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    flag_cleared = std::chrono::steady_clock::now();
    g.Parser.Running = false;
  });
  bool accepted = g.Parser.ParseSentence(g.SymbolRules());
  auto end = std::chrono::steady_clock::now();
  // Set after the parse returns, so the canceller's wait loop can exit and join does not block.
  done = true;
  canceller.join();
  EXPECT_FALSE(accepted);
  EXPECT_LT(end - flag_cleared, std::chrono::milliseconds(100));
}

}  // namespace
}  // namespace ludrix::grammar
