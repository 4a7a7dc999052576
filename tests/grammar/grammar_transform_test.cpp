/*
 * Checks the grammar transformations against an independent oracle. Language lists every word of
 * at most kMaxLength terminals that the first rule derives, and each transformation must leave
 * that set unchanged on 120 random grammars drawn from a seeded generator, so any failure can be
 * reproduced. Further tests check the regular classification and the prompter message it gives,
 * the exact dumps of named cases, the shape of the Chomsky form, and the names chosen for helper
 * nonterminals.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "grammar/grammar.h"
#include "grammar/grammar_dump.h"

namespace ludrix::grammar {
namespace {

using Word = std::vector<std::string>;
// The bound keeps each nonterminal's word set finite, so the fixed point is reached even for
// recursive grammars; both sides of every comparison use the same bound.
constexpr size_t kMaxLength = 6;

// Independent generator: the words of at most kMaxLength terminals each
// nonterminal derives, by iterating the rules to a fixed point.
std::set<Word> Language(const TGrammar& g) {
  // Sets only grow. operator[] gives an empty set for a nonterminal with no words yet, so it
  // contributes nothing on that pass and is picked up on a later one.
  std::map<std::string, std::set<Word>> words;
  if (g.Rules.empty()) return {};
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& rule : g.Rules) {
      for (const auto& side : rule.RightSides) {
        // Starts from the empty word and extends every partial word item by item, dropping any
        // word longer than kMaxLength; for "'a' B" with B's words {b, bb}, partial goes {()} to
        // {a} to {ab, abb}.
        std::set<Word> partial{Word{}};
        for (const auto& item : side.Items) {
          // EPSILON adds nothing, so a side holding only EPSILON yields the empty word.
          if (item.IsEpsilon()) continue;
          std::set<Word> next;
          if (!item.Terminal.empty()) {
            for (Word w : partial)
              if (w.size() < kMaxLength) {
                w.push_back(item.Terminal);
                next.insert(w);
              }
          } else {
            for (const auto& w : partial)
              for (const auto& v : words[item.Nonterminal])
                if (w.size() + v.size() <= kMaxLength) {
                  Word c = w;
                  c.insert(c.end(), v.begin(), v.end());
                  next.insert(c);
                }
          }
          // If no extension fits, or the nonterminal has no words yet, partial becomes empty and
          // the side adds nothing on this pass.
          partial = std::move(next);
        }
        // insert comes first in the || so it runs even after changed is already true.
        for (const auto& w : partial) changed = words[rule.Name].insert(w).second || changed;
      }
    }
  }
  // The first rule's name is taken as the start symbol.
  return words[g.Rules.front().Name];
}

// Writes one to three alternatives for each of S, A and B, each with zero to three items; an item
// is 'a', 'b' or one of the names. When with_empty is false, a drawn length of zero becomes one,
// so no alternative is written empty.
std::string RandomGrammar(std::mt19937& rng, bool with_empty) {
  const std::string names[] = {"S", "A", "B"};
  std::string text;
  for (const auto& n : names) {
    int alts = 1 + static_cast<int>(rng() % 3);
    for (int a = 0; a < alts; ++a) {
      text += n + " -> ";
      int len = static_cast<int>(rng() % 4);
      if (len == 0 && !with_empty) len = 1;
      for (int k = 0; k < len; ++k)
        text += rng() % 2 ? "'" + std::string(1, static_cast<char>('a' + rng() % 2)) + "' " : names[rng() % 3] + " ";
      text += "\n";
    }
  }
  return text;
}

// Accepts an alternative only if it is two nonterminals that are not EPSILON, one terminal, or
// EPSILON alone in the first rule.
bool IsChomsky(const TGrammar& g) {
  for (const auto& rule : g.Rules)
    for (const auto& side : rule.RightSides) {
      const auto& items = side.Items;
      bool pair = items.size() == 2 && items[0].Terminal.empty() && items[1].Terminal.empty() &&
                  !items[0].IsEpsilon() && !items[1].IsEpsilon();
      bool terminal = items.size() == 1 && !items[0].Terminal.empty();
      bool start_empty = &rule == &g.Rules.front() && items.size() == 1 && items[0].IsEpsilon();
      if (!pair && !terminal && !start_empty) return false;
    }
  return true;
}

// except_start skips the first rule, where the empty word may stay.
bool HasEmptyAlternative(const TGrammar& g, bool except_start) {
  for (size_t r = except_start ? 1 : 0; r < g.Rules.size(); ++r)
    for (const auto& side : g.Rules[r].RightSides)
      if (side.IsEmptyWord()) return true;
  return false;
}

TEST(GrammarTransform, TransformationsKeepTheLanguage) {
  std::mt19937 rng(3);
  // The same text is parsed again before each transformation, so each is judged alone against the
  // original language.
  for (int round = 0; round < 120; ++round) {
    std::string text = RandomGrammar(rng, true);
    TGrammar original;
    original.ParseGrammar(text);
    std::set<Word> language = Language(original);

    TGrammar g;
    g.ParseGrammar(text);
    g.RemoveUnreachable();
    EXPECT_EQ(Language(g), language) << "unreachable\n" << text;

    g.ParseGrammar(text);
    g.RemoveUnitRules();
    EXPECT_EQ(Language(g), language) << "unit\n" << text;

    g.ParseGrammar(text);
    g.RemoveEpsilon();
    EXPECT_EQ(Language(g), language) << "epsilon\n" << text << Dump(g);
    // After RemoveEpsilon, only the start rule may keep an empty alternative.
    EXPECT_FALSE(HasEmptyAlternative(g, true)) << text << Dump(g);

    g.ParseGrammar(text);
    g.AddEpsilonStart();
    std::set<Word> with_empty = language;
    with_empty.insert(Word{});
    // AddEpsilonStart must add the empty word and nothing else.
    EXPECT_EQ(Language(g), with_empty) << "add epsilon\n" << text << Dump(g);

    // The Chomsky command: epsilon rules and unit rules first.
    g.ParseGrammar(text);
    g.RemoveEpsilon();
    g.RemoveUnitRules();
    g.ToChomsky();
    g.RemoveUnitRules();
    EXPECT_EQ(Language(g), language) << "chomsky\n" << text << Dump(g);
    // A nullable start symbol used on a right side brings its empty word along.
    if (!language.count(Word{})) EXPECT_TRUE(IsChomsky(g)) << text << Dump(g);
  }
}

TEST(GrammarTransform, LeftToRightRegularKeepsTheLanguage) {
  std::mt19937 rng(5);
  const std::string names[] = {"S", "A", "B"};
  // Builds left-regular grammars: an alternative is one terminal, EPSILON, or, in three of five
  // draws, a name followed by a terminal, so the first CheckRegular must accept it.
  for (int round = 0; round < 120; ++round) {
    std::string text;
    for (const auto& n : names) {
      int alts = 1 + static_cast<int>(rng() % 3);
      for (int a = 0; a < alts; ++a) {
        std::string t = "'" + std::string(1, static_cast<char>('a' + rng() % 2)) + "'";
        switch (rng() % 5) {
          case 0: text += n + " -> " + t + "\n"; break;
          case 1: text += n + " -> EPSILON\n"; break;
          default: text += n + " -> " + names[rng() % 3] + " " + t + "\n";
        }
      }
    }
    TGrammar g;
    g.ParseGrammar(text);
    ASSERT_TRUE(g.CheckRegular(false));
    std::set<Word> language = Language(g);
    g.ToRightRegular();
    EXPECT_EQ(Language(g), language) << text << Dump(g);
    EXPECT_TRUE(g.CheckRegular(false)) << Dump(g);
    // LeftRegular, set by CheckRegular, must now be false, so the result reads as right-regular.
    EXPECT_FALSE(g.LeftRegular) << Dump(g);
  }
}

TEST(GrammarTransform, Classification) {
  struct Case {
    const char* grammar;
    bool regular;
    bool left;
    std::string message;
  };
  // Both sides cannot be mixed in one grammar; a unit rule and a pair of terminals are not
  // regular. Each failing grammar gives one prompter message that quotes the rejected alternative.
  const Case cases[] = {
      {"S -> 'a' S | 'b'", true, false, ""},
      {"S -> S 'a' | 'b'", true, true, ""},
      {"S -> 'a' S | S 'b'", false, false, "Rule:S -> 'a' S  nonterminal on wrong side!"},
      {"S -> 'a' S 'b'", false, false, "Rule:S -> 'a' S 'b'  is not regular!"},
      {"S -> 'a' | EPSILON", true, false, ""},
      {"S -> A\nA -> 'a'", false, false, "Rule:S -> A  is not regular!"},
      {"S -> 'a' 'b'", false, false, "Rule:S -> 'a' 'b'  is not regular!"},
  };
  for (const auto& c : cases) {
    RecordingPrompter p;
    TGrammar g(&p);
    g.ParseGrammar(c.grammar);
    EXPECT_EQ(g.CheckRegular(true), c.regular) << c.grammar;
    if (c.regular) EXPECT_EQ(g.LeftRegular, c.left) << c.grammar;
    EXPECT_EQ(p.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

TEST(GrammarTransform, NamedCases) {
  struct Case {
    const char* grammar;
    void (*op)(TGrammar&);
    const char* dump;
  };
  // The expected dumps fix the helper names: ToRightRegular's new start is H, an existing H makes
  // AddEpsilonStart choose HH, and the unreachable H rule is gone from that result. Empty grammars
  // stay empty.
  const Case cases[] = {
      {"S -> A 'b'\nA -> 'a' | EPSILON", [](TGrammar& g) { g.RemoveEpsilon(); }, "S -> A 'b' | 'b'; A -> 'a'"},
      {"S -> S 'a' | 'b'", [](TGrammar& g) { g.ToRightRegular(); }, "H -> 'b' S | 'b'; S -> 'a' | 'a' S"},
      {"S -> 'a' S | 'b'\nH -> 'c'", [](TGrammar& g) { g.AddEpsilonStart(); },
       "HH -> 'a' S | 'b' | EPSILON; S -> 'b' | 'a' S"},
      {"S -> 'a' S 'b' | 'c'", [](TGrammar& g) { g.AddEpsilonStart(); }, "H -> S | EPSILON; S -> 'a' S 'b' | 'c'"},
      {"S -> 'a'\nT -> 'b'", [](TGrammar& g) { g.RemoveUnreachable(); }, "S -> 'a'"},
      {"S -> A | 'x'\nA -> B\nB -> 'b' | S", [](TGrammar& g) { g.RemoveUnitRules(); },
       "S -> 'x' | 'b'; A -> 'b' | 'x'; B -> 'b' | 'x'"},
      {"", [](TGrammar& g) { g.RemoveEpsilon(); }, ""},
      {"", [](TGrammar& g) { g.AddEpsilonStart(); }, ""},
  };
  for (const auto& c : cases) {
    TGrammar g;
    g.ParseGrammar(c.grammar);
    c.op(g);
    EXPECT_EQ(Dump(g), c.dump) << c.grammar;
  }
  // The same sequence as the Chomsky command in the random test, checked here for exact names.
  TGrammar g;
  g.ParseGrammar("S -> 'a' S 'b' | 'a' 'b'");
  g.RemoveEpsilon();
  g.RemoveUnitRules();
  g.ToChomsky();
  g.RemoveUnitRules();
  EXPECT_TRUE(IsChomsky(g)) << Dump(g);
  // One Z rule per terminal occurrence, one for the chain of S -> Z3 S Z4.
  EXPECT_EQ(Dump(g), "S -> Z1 Z2 | Z3 Z5; Z1 -> 'a'; Z2 -> 'b'; Z3 -> 'a'; Z4 -> 'b'; Z5 -> S Z4");
}

TEST(GrammarTransform, HelperNames) {
  TGrammar g;
  g.ParseGrammar("S -> 'a'");
  // H is returned when free; with H and HH both taken, the next name has one more H.
  EXPECT_EQ(g.FreeHelperName(), "H");
  g.ParseGrammar("S -> H | HH\nH -> 'a'\nHH -> 'b'");
  EXPECT_EQ(g.FreeHelperName(), "HHH");
  g.ParseGrammar("S -> 'a' 'b' 'c'\nZ1 -> 'x'");
  g.ToChomsky();
  // Z1 already exists, so the new names run Z2 to Z5: S and Z1, three terminal rules and one chain
  // rule.
  EXPECT_EQ(g.Rules.size(), 2u + 3u + 1u) << Dump(g);
  EXPECT_EQ(g.Rules.back().Name, "Z5") << Dump(g);
}

}  // namespace
}  // namespace ludrix::grammar
