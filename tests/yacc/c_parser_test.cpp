// The C parser's semantics, built with cc and run: typed values through
// %union, $<tag>n, a mid-rule action, %prec, error recovery through the
// error token, byacc's parser on the same grammar as the reference; and
// %nonassoc, where ours rejects a chain of the operator.
#include <gtest/gtest.h>

#include "yacc/yacc_support.h"

namespace yacc_test {
namespace {

const std::string kYacc = std::string(LUDRIX_BIN_DIR) + "/yacc";
const std::string kGrammars = std::string(LUDRIX_SOURCE_DIR) + "/tests/yacc/grammars/";

TEST(CParser, CalculatorComputesAsByaccsDoes) {
  if (!HaveProgram("cc")) GTEST_SKIP() << "cc is not installed";
  const std::string folder = ScratchFolder("calc");
  int status = 0;
  std::string out = Shell("cd " + folder + " && " + kYacc + " -d -b calc " + kGrammars +
                              "calculator.y && cc -Wall -o calc calc.tab.c",
                          &status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(ReadText(folder + "/calc.tab.h").find("#define NUM 257"), std::string::npos);
  WriteText(folder + "/in.txt", "1+2*3\n-4*(2+1)\n7!+1\n1+\n8/2-1-1\n2*-3\n");
  const std::string ours = Shell("cd " + folder + " && ./calc < in.txt", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ours, "7\n-12\n72\nerror: syntax error\n2\n-6\n");
  if (HaveProgram("byacc")) {
    Shell("cd " + folder + " && byacc -o theirs.c " + kGrammars + "calculator.y && cc -w -o theirs theirs.c");
    EXPECT_EQ(ours, Shell("cd " + folder + " && ./theirs < in.txt"));
  }
}

TEST(CParser, NonAssociativeChainIsASyntaxError) {
  if (!HaveProgram("cc")) GTEST_SKIP() << "cc is not installed";
  const std::string folder = ScratchFolder("nonassoc");
  WriteText(folder + "/na.y", R"(%{
#include <stdio.h>
#include <stdlib.h>
static const char *in; static int pos;
int yylex(void) { char c = in[pos++]; return c == 'x' ? 257 : c; }
void yyerror(const char *s) { (void)s; }
%}
%token ID
%nonassoc '<'
%left '+'
%%
e : e '<' e | e '+' e | ID ;
%%
int main(int argc, char **argv) { (void)argc; in = argv[1]; printf("%d\n", yyparse()); return 0; }
)");
  int status = 0;
  std::string out = Shell("cd " + folder + " && " + kYacc + " na.y && cc -w -o na y.tab.c", &status);
  ASSERT_EQ(status, 0) << out;
  const struct {
    const char* input;
    const char* result;
  } cases[] = {{"x<x", "0\n"}, {"x+x<x+x", "0\n"}, {"x<x<x", "1\n"}, {"x<x+x<x", "1\n"}, {"x+x+x", "0\n"}};
  for (const auto& c : cases) EXPECT_EQ(Shell("cd " + folder + " && ./na '" + c.input + "'"), c.result) << c.input;
}

TEST(CParser, DeepInputGrowsTheStacks) {
  if (!HaveProgram("cc")) GTEST_SKIP() << "cc is not installed";
  const std::string folder = ScratchFolder("deep");
  // Right recursion keeps every element on the stack until the end.
  WriteText(folder + "/r.y", R"(%{
#include <stdio.h>
static int n;
int yylex(void) { return n++ < 200000 ? 'a' : 0; }
void yyerror(const char *s) { puts(s); }
%}
%%
list : 'a' list { $$ = $2 + 1; } | { $$ = 0; printf("bottom\n"); } ;
%%
int main(void) { return yyparse(); }
)");
  int status = 0;
  std::string out = Shell("cd " + folder + " && " + kYacc + " r.y && cc -w -o r y.tab.c && ./r", &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out, "bottom\n");
}

}  // namespace
}  // namespace yacc_test
