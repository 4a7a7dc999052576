// The editor's two layouts of a grammar text and the derivation table of a
// tree: the texts they write, and that a laid-out text reads back into the
// same grammar.
#include "grammar/grammar_layout.h"

#include <gtest/gtest.h>

namespace ludrix::grammar {
namespace {

TEST(GrammarLayout, TheTwoLayoutsAndTheirReadingBack) {
  struct Case {
    const char* grammar;
    const char* no_or;
    const char* only_or;
  };
  const Case cases[] = {
      {"S -> a S b | EPSILON", "S -> a S b \nS -> EPSILON \n", "S -> a S b | EPSILON \n"},
      {"Expr -> Expr '+' T | T\nT -> 'if then' | x", "Expr -> Expr + T \nExpr -> T \nT    -> 'if then' \nT    -> x \n",
       "Expr -> Expr + T | T \nT    -> 'if then' | x \n"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grammar);
    TGrammar g;
    g.ParseGrammar(c.grammar);
    EXPECT_EQ(NoOrJunctions(g), c.no_or);
    EXPECT_EQ(OnlyOrJunctions(g), c.only_or);
    for (auto layout : {&NoOrJunctions, &OnlyOrJunctions}) {
      TGrammar back;
      back.ParseGrammar(SettledLayout(c.grammar, layout));
      EXPECT_EQ(back.Text(), g.Text());
    }
  }
}

TEST(GrammarLayout, DerivationRowsReplaceTheExpandedNode) {
  TGrammar g;
  g.ParseGrammar("S -> S S | 'a' | EPSILON");
  ASSERT_TRUE(g.DeriveLeftmost("aa"));
  ASSERT_TRUE(g.Root);
  const std::vector<TableRow> rows = DerivationRows(*g.Root, false);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().from, "S");
  EXPECT_EQ(rows.back().from, "'a' 'a'");
  EXPECT_EQ(rows.back().to, "");
  for (size_t k = 0; k + 1 < rows.size(); ++k) EXPECT_FALSE(rows[k].to.empty()) << k;
}

}  // namespace
}  // namespace ludrix::grammar
