// The expression tree: reading written forms into trees, refusing invalid
// input, union and group texts, and simplification that keeps the language.
#include "regex/regular_expression.h"

#include <gtest/gtest.h>

#include "language_reference.h"
#include "regex/regex_dump.h"

namespace ludrix {
namespace {

// The epsilon automaton of a tree as the reference walks it.
regex_test::Nfa BuiltNfa(const TRE& tree) {
  TAutomaton a;
  tree.BuildAutomaton(a);
  return regex_test::NfaFromAutomaton(a);
}

using regex_test::Language;

const std::vector<std::string> kAB = {"a", "b"};

std::string Read(const std::string& text, const std::vector<std::string>& alphabet = kAB) {
  TRE tree;
  tree.Parse(text, alphabet);
  return tree.AsText();
}

TEST(RegularExpressionRead, WrittenFormsAndTrees) {
  struct Case {
    std::string text;
    std::vector<std::string> alphabet;
    std::string tree;
    std::string written;
  };
  const Case cases[] = {
      {"a**", kAB, "[a *]", "a*"},
      {"a+++b", kAB, "[[a] + [b]]", "a+b"},
      {"b+a", kAB, "[[a] + [b]]", "a+b"},
      {"EPSILON+a", kAB, "[[a] + [EPSILON]]", "a+EPSILON"},
      {"ab+a", kAB, "[[a] + [a b]]", "a+ab"},
      // Sorting ignores "(": the group (b)a sorts as "b)a", after "b".
      {"((b)a)+b", kAB, "[[b] + [[b] a]]", "b+ba"},
      {"(a+b)*ab(a+b)*", kAB, "[[[a] + [b]] * a b [[a] + [b]] *]", "(a+b)*ab(a+b)*"},
      {"((ab))*", kAB, "[[[a b]] *]", "(ab)*"},
      {"((a+b))b", kAB, "[[[[a] + [b]]] b]", "(a+b)b"},
      {"a+(b+a)", kAB, "[[a] + [[[a] + [b]]]]", "a+(a+b)"},
      {"(a)*", kAB, "[[a] *]", "a*"},
      {"(ab*)*", kAB, "[[a b *] *]", "(ab*)*"},
      {" a  b ", kAB, "[a b]", "ab"},
      {"aEPSILONb", kAB, "[a EPSILON b]", "aEPSILONb"},
      // Precedence: star binds tighter than concatenation, which binds
      // tighter than union.
      {"ab*+b", kAB, "[[a b *] + [b]]", "ab*+b"},
      {"abab", {"a", "ab", "b"}, "[ab ab]", "abab"},
      {"ab", {"ab", "a", "b"}, "[ab]", "ab"},
      // Symbols spelled inside EPSILON lose against it.
      {"EPSILON", {"E", "EPS"}, "[EPSILON]", "EPSILON"},
      // Neighbours that would read back as one longer symbol are kept apart.
      {"a b", {"a", "ab", "b"}, "[a b]", "a b"},
      {"(a)(b)*", {"a", "ab", "b"}, "[[a] [b] *]", "a b*"},
      {"if then", {"if", "then", "ifthen"}, "[if then]", "if then"},
  };
  for (const Case& c : cases) {
    TRE tree;
    tree.Parse(c.text, c.alphabet);
    EXPECT_EQ(Dump(tree), c.tree) << c.text;
    EXPECT_EQ(tree.AsText(), c.written) << c.text;
    EXPECT_EQ(Read(tree.AsText(), c.alphabet), c.written) << "written form must read back the same: " << c.text;
  }
}

TEST(RegularExpressionRead, InvalidInputsGiveAnEmptyTree) {
  const char* invalid[] = {"a+",   "+a",     "a+ +b", "()",   "( )",   "(a",    "a)",     "*a",
                           "a+*b", "a$b",    "",      "   ",  "(*)",   "a(+b)", "(a))(b", ")(",
                           "a+(b", "((a)+)", "c",     "EPSI", "a(b+)", "(+)",   "a+ *b"};
  for (const char* text : invalid) {
    TRE tree;
    tree.Parse(text, kAB);
    EXPECT_FALSE(tree.Valid()) << text;
    EXPECT_EQ(tree.text, "") << text;
    EXPECT_EQ(tree.AsText(), "") << text;
  }
  // Deep nesting is refused instead of exhausting the stack.
  TRE deep;
  deep.Parse(std::string(100000, '(') + "a" + std::string(100000, ')'), kAB);
  EXPECT_FALSE(deep.Valid());
  TRE fine;
  fine.Parse(std::string(50, '(') + "a" + std::string(50, ')'), kAB);
  EXPECT_EQ(fine.AsText(), "a");
}

TEST(RegularExpressionRead, UnionIndexAndGroupTexts) {
  TRE tree;
  tree.Parse("b(a + b)*+a", kAB);
  EXPECT_EQ(tree.UnionIndex(), 1);
  EXPECT_EQ(tree.text, "b(a + b)*+a");
  EXPECT_EQ(tree.items[0]->text, "a");
  // The second alternative is a group formed by grouping, written as its text.
  EXPECT_EQ(tree.items[2]->text, "b(a+b)*");
  // The parenthesised group keeps its text as typed.
  EXPECT_EQ(tree.items[2]->items[1]->text, "a + b");
  EXPECT_EQ(tree.items[2]->UnionIndex(), -1);
  EXPECT_EQ(tree.items[2]->items[1]->UnionIndex(), 1);
}

TEST(RegularExpressionSimplify, Rules) {
  struct Case {
    std::string text;
    std::string simplified;
  };
  const Case cases[] = {
      {"aEPSILON", "a"},
      {"EPSILONa", "a"},
      {"EPSILON*", "EPSILON"},
      {"aEPSILON*", "a"},
      {"EPSILONEPSILON", "EPSILON"},
      {"EPSILON+a", "a+EPSILON"},
      {"a*a*", "a*"},
      {"a*a*a*", "a*"},
      {"a+a*", "a*"},
      {"a*+a", "a*"},
      {"a+(a)*", "a*"},
      {"a+a", "a"},
      {"b+a+b", "a+b"},
      {"(ab)+ab", "ab"},
      // The remaining union is an item of the root, not the root itself.
      {"(a+b)+(a+b)", "(a+b)"},
      {"ab+ab*", "ab*"},
      {"(a(EPSILON)b)*", "(ab)*"},
      {"(aEPSILON)*(aEPSILON)*", "a*"},
      {"((ab)*)((ab)*)", "(ab)*"},
      // A star that covers the last symbol only: no merging.
      {"(ab*)(ab*)", "ab*ab*"},
      {"a(b+b)*", "ab*"},
      {"EPSILON+EPSILON", "EPSILON"},
      {"(a+b)*(a+b)*", "(a+b)*"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TRE::Normalize(c.text, kAB), c.simplified) << c.text;
  }
  // Simplify reports a change only while it makes one.
  TRE tree;
  tree.Parse("a*a*", kAB);
  EXPECT_TRUE(tree.Simplify());
  EXPECT_FALSE(tree.Simplify());
  TRE atom;
  atom.Parse("a", kAB);
  EXPECT_FALSE(atom.items[0]->Simplify());
}

// Every random expression, its simplification and the written form of the
// simplification read back denote the language PCRE2 gives the same
// expression; the epsilon automaton built from the tree accepts it too.
TEST(RegularExpressionSimplify, KeepsTheLanguageOnRandomExpressions) {
  struct Setting {
    std::vector<std::string> alphabet;
    bool separate;
    size_t max_length;
    int count;
    uint32_t seed;
  };
  const Setting settings[] = {
      {{"a", "b"}, false, 8, 300, 7},
      {{"a", "b", "ab"}, true, 6, 150, 11},
  };
  for (const Setting& setting : settings) {
    regex_test::ExprGenerator generator(setting.seed, setting.alphabet.size());
    for (int n = 0; n < setting.count; ++n) {
      regex_test::ExprPtr e = generator.Make(4);
      std::string text = regex_test::Notation(*e, setting.alphabet, setting.separate);
      Language expected = regex_test::PcreLanguage(regex_test::Pattern(*e), setting.alphabet.size(),
                                                   setting.max_length);
      TRE tree;
      tree.Parse(text, setting.alphabet);
      ASSERT_TRUE(tree.Valid()) << text;
      Language built = BuiltNfa(tree).Accepted(setting.alphabet, setting.max_length);
      ASSERT_EQ(built, expected) << text;
      tree.SimplifyFully();
      Language simplified = BuiltNfa(tree).Accepted(setting.alphabet, setting.max_length);
      ASSERT_EQ(simplified, expected) << text << " simplified to " << tree.AsText();
      TRE again;
      again.Parse(tree.AsText(), setting.alphabet);
      Language reread = BuiltNfa(again).Accepted(setting.alphabet, setting.max_length);
      ASSERT_EQ(reread, expected) << text << " written as " << tree.AsText();
    }
  }
}

}  // namespace
}  // namespace ludrix
