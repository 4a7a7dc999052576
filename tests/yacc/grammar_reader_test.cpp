// The grammar reader: what it builds from yacc's declarations, and its
// messages, with file and line, for what it does not accept.
#include <gtest/gtest.h>

#include "yacc/grammar_reader.h"
#include "yacc/lalr_table.h"

namespace yacc {
namespace {

TEST(GrammarReader, DeclarationsAndRules) {
  const char* text = R"(%{
int x;
%}
%union { int i; char *s; }
%token <i> NUM 300
%token <s> NAME
%left '+' '-'
%right '^'
%type <i> e
%start top
%expect 1
%%
top : e ;
e : e '+' e { $$ = $1 + $3; } | e '^' e | NUM %prec '^' | '\n' | /* empty */ ;
%%
tail code
)";
  YGrammar g;
  std::string err;
  ASSERT_TRUE(ReadGrammar(text, "g.y", &g, &err)) << err;
  EXPECT_EQ(g.prologue.size(), 1u);
  EXPECT_EQ(g.union_text, "{ int i; char *s; }");
  EXPECT_EQ(g.expect, 1);
  EXPECT_EQ(g.epilogue, "\ntail code\n");
  // $end, error, NUM, NAME, '+', '-', '^', '\n'
  ASSERT_EQ(g.ntokens, 8);
  EXPECT_EQ(g.symbols[2].name, "NUM");
  EXPECT_EQ(g.symbols[2].value, 300);
  EXPECT_EQ(g.symbols[3].value, 257);
  EXPECT_EQ(g.symbols[7].value, '\n');
  EXPECT_EQ(g.symbols[g.start].name, "top");
  ASSERT_EQ(g.rules.size(), 7u);
  EXPECT_EQ(g.rules[2].action, " $$ = $1 + $3; ");
  EXPECT_EQ(g.rules[2].prec, 1);  // the last terminal, '+'
  EXPECT_EQ(g.rules[3].assoc, Assoc::Right);
  EXPECT_EQ(g.rules[4].prec, 2);  // %prec '^'
  EXPECT_TRUE(g.rules[6].rhs.empty());
}

TEST(GrammarReader, MidRuleActionsBecomeRulesOfTheirOwn) {
  YGrammar g;
  std::string err;
  ASSERT_TRUE(ReadGrammar("%token A B\n%%\ns : A { $$ = $1; } B { $$ = $2; } ;\n", "m.y", &g, &err)) << err;
  ASSERT_EQ(g.rules.size(), 3u);
  EXPECT_EQ(g.symbols[g.rules[1].lhs].name, "$$1");
  EXPECT_TRUE(g.rules[1].mid_rule);
  EXPECT_EQ(g.rules[1].context.size(), 1u);
  EXPECT_EQ(g.rules[2].rhs.size(), 3u);
  EXPECT_EQ(g.rules[2].action, " $$ = $2; ");
}

TEST(GrammarReader, BracesInStringsCommentsAndEscapesStayInTheAction) {
  YGrammar g;
  std::string err;
  ASSERT_TRUE(ReadGrammar("%%\ns : 'a' { f(\"}\", '{'); /* } */ g(\\{ \\}); } ;\n", "b.y", &g, &err)) << err;
  EXPECT_EQ(g.rules[1].action, " f(\"}\", '{'); /* } */ g(\\{ \\}); ");
}

TEST(GrammarReader, ErrorsNameFileAndLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"%token A\n", "x.y:2: no rules section (missing %%)"},
      {"%token A\n%%\n", "x.y:3: the grammar has no rules"},
      {"%foo\n%%\ns : ;\n", "x.y:1: unknown directive %foo"},
      {"%%\ns : A ;\n", "x.y:2: symbol \"A\" is used, but is not defined as a token and has no rules"},
      {"%token A\n%%\nA : ;\n", "x.y:3: token \"A\" on the left side of a rule"},
      {"%%\ns : 'a' { unterminated ;\n", "x.y:2: unterminated action or block"},
      {"%%\ns 'a' ;\n", "x.y:2: expected \":\" after \"s\""},
      {"%{ int x;\n", "x.y:1: unterminated %{ block"},
      {"%token A\n%start B\n%%\ns : A ;\n", "x.y:2: the start symbol \"B\" is not a nonterminal with rules"},
      {"%token <t A\n%%\ns : ;\n", "x.y:1: unterminated type tag"},
      {"%%\ns : '' ;\n", "x.y:2: unterminated character literal"},
      {"%%\ns : \"a\" ;\n", "x.y:2: string literals as token names are not supported"},
      {"%token A 5\n%token B 5\n%%\ns : A B ;\n", "x.y:2: token number 5 is used twice"},
      {"/* open\n%%\n", "x.y:1: unterminated comment"},
      {"%%\ns : 'a' %prec ;\n", "x.y:2: %prec needs a symbol"},
      {"%right '='99999999999999\n%%\ns : '=' ;\n", "x.y:1: token number 1000000000 is above 65535"},
  };
  for (const auto& c : cases) {
    YGrammar g;
    std::string err;
    EXPECT_FALSE(ReadGrammar(c.text, "x.y", &g, &err)) << c.text;
    EXPECT_EQ(err, c.message) << c.text;
  }
}

TEST(GrammarReader, PrecedenceDeclaredTwiceWarnsAndTheLaterHolds) {
  YGrammar g;
  std::string err;
  ASSERT_TRUE(ReadGrammar("%left A\n%right A\n%%\ns : A ;\n", "w.y", &g, &err)) << err;
  ASSERT_EQ(g.warnings.size(), 1u);
  EXPECT_EQ(g.symbols[2].assoc, Assoc::Right);
  EXPECT_EQ(g.symbols[2].prec, 2);
}

}  // namespace
}  // namespace yacc
