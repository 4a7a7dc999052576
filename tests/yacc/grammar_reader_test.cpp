// The grammar reader: what it builds from yacc's declarations, and its
// messages, with file and line, for what it does not accept.
#include <gtest/gtest.h>

#include "yacc/grammar_reader.h"
#include "yacc/lalr_table.h"

namespace yacc {
namespace {

// Symbols 0 and 1 are $end and error, then the tokens follow in order of declaration; rule 0 is
// the added $accept rule, so the grammar's own rules start at 1.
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
  // Each %{ ... %} block becomes one entry of the prologue.
  EXPECT_EQ(g.prologue.size(), 1u);
  EXPECT_EQ(g.union_text, "{ int i; char *s; }");
  EXPECT_EQ(g.expect, 1);
  // The epilogue is everything after the second %%, including the newline that follows it.
  EXPECT_EQ(g.epilogue, "\ntail code\n");
  // $end, error, NUM, NAME, '+', '-', '^', '\n'
  ASSERT_EQ(g.ntokens, 8);
  EXPECT_EQ(g.symbols[2].name, "NUM");
  EXPECT_EQ(g.symbols[2].value, 300);
  // NAME gets the first free number, 257, while NUM keeps its explicit 300.
  EXPECT_EQ(g.symbols[3].value, 257);
  EXPECT_EQ(g.symbols[7].value, '\n');
  EXPECT_EQ(g.symbols[g.start].name, "top");
  // Seven rules: the $accept rule, top, and the five alternatives of e.
  ASSERT_EQ(g.rules.size(), 7u);
  EXPECT_EQ(g.rules[2].action, " $$ = $1 + $3; ");
  EXPECT_EQ(g.rules[2].prec, 1);  // the last terminal, '+'
  // The rule e '^' e takes its associativity from '^', which was declared with %right.
  EXPECT_EQ(g.rules[3].assoc, Assoc::Right);
  EXPECT_EQ(g.rules[4].prec, 2);  // %prec '^'
  // The empty alternative is the last rule, and its right side has no symbols.
  EXPECT_TRUE(g.rules[6].rhs.empty());
}

// The mid-rule action becomes rule 1, with the fresh nonterminal $$1 on its left; the outer rule
// becomes A $$1 B, so $2 in the final action names the mid-rule's value.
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

// Braces inside a string, a character literal, a comment or a backslash escape do not close the
// action, and the action text is kept verbatim with its spaces.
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
      {"%token A \"a\"\n%%\ns : A ;\n", "x.y:1: string literals as token names are not supported"},
      {"%glr-parser\n%%\ns : ;\n", "x.y:1: %glr-parser asks for a GLR parser; this yacc builds LALR(1) parsers"},
      {"%language \"java\"\n%%\ns : ;\n", "x.y:1: %language \"java\": this yacc writes C (and its own templates)"},
      {"%define\n%%\ns : ;\n", "x.y:1: %define needs a variable name"},
      {"%code requires\n%%\ns : ;\n", "x.y:1: %code needs a { ... } body"},
      {"%require \"3.2\n%%\ns : ;\n", "x.y:1: unterminated string"},
  };
  // Each case reads into a fresh grammar and must fail with exactly the listed message.
  for (const auto& c : cases) {
    YGrammar g;
    std::string err;
    EXPECT_FALSE(ReadGrammar(c.text, "x.y", &g, &err)) << c.text;
    EXPECT_EQ(err, c.message) << c.text;
  }
}

// Declaring A's precedence a second time gives one warning, and the later %right wins along with
// its level of 2.
TEST(GrammarReader, PrecedenceDeclaredTwiceWarnsAndTheLaterHolds) {
  YGrammar g;
  std::string err;
  ASSERT_TRUE(ReadGrammar("%left A\n%right A\n%%\ns : A ;\n", "w.y", &g, &err)) << err;
  ASSERT_EQ(g.warnings.size(), 1u);
  EXPECT_EQ(g.symbols[2].assoc, Assoc::Right);
  EXPECT_EQ(g.symbols[2].prec, 2);
}

// Bison's directives: those that say what -d and -v say are honoured, the
// value type and %code go into the C parser, the rest is read with one
// warning each and leaves the grammar as it is.
TEST(GrammarReader, BisonDirectives) {
  YGrammar g;
  std::string err;
  const std::string text =
      "%code top { #include <math.h> }\n"
      "%code requires { typedef int Id; }\n"
      "%code { int yylex(void); }\n"
      "%define api.value.type {double}\n"
      "%define api.pure full\n"
      "%define parse.error verbose\n"
      "%error-verbose\n"
      "%defines \"calc.h\"\n"
      "%verbose\n"
      "%require \"3.2\"\n"
      "%parse-param {int *count}\n"
      "%destructor { free($$); } <node> exp\n"
      "%token NUM\n"
      "%precedence NEG\n"
      "%nterm exp\n"
      "%%\n"
      "exp : NUM | '-' exp %prec NEG ;\n";
  ASSERT_TRUE(ReadGrammar(text, "d.y", &g, &err)) << err;
  // %defines with a file name turns on the header and keeps that name.
  EXPECT_TRUE(g.defines);
  EXPECT_EQ(g.defines_file, "calc.h");
  EXPECT_TRUE(g.verbose);
  // The braces around the value type are stripped.
  EXPECT_EQ(g.value_type, "double");
  ASSERT_EQ(g.top_code.size(), 1u);
  ASSERT_EQ(g.header_code.size(), 1u);
  EXPECT_EQ(g.prologue.size(), 2u);  // requires and the plain block
  const std::vector<std::string> ignored = {"%define api.pure", "%define parse.error", "%error-verbose",
                                            "%require",         "%parse-param",        "%destructor"};
  // The warnings come in the order of the directives, one for each ignored directive.
  ASSERT_EQ(g.warnings.size(), ignored.size()) << testing::PrintToString(g.warnings);
  for (size_t i = 0; i < ignored.size(); ++i)
    EXPECT_NE(g.warnings[i].find(": " + ignored[i] + " is ignored"), std::string::npos) << g.warnings[i];
  // NUM, '-' and NEG are tokens; exp the one nonterminal besides $accept
  EXPECT_EQ(g.ntokens, 5);
  // The two nonterminals are $accept and exp.
  EXPECT_EQ(g.nvars(), 2);
  // Three rules: the $accept rule, exp : NUM, and exp : '-' exp.
  EXPECT_EQ(g.rules.size(), 3u);
}

}  // namespace
}  // namespace yacc
