// The LALR(1) route's own texts: the grammar file "yacc.y" line by line,
// the template edit before the generator runs, the assembly after it, and
// a run through the generator beside the programs (listing into the log,
// files removed afterwards, braces of the semantic code restored).
#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "quenby/compiler_generation.h"
#include "quenby/lalr_route.h"

namespace ludrix::quenby {
namespace {

// E : E Plus Num { if (x) { $$ = $1; } } | Num | (empty), with an ignore token.
void MakeProject(TQuenby& q) {
  // NewProject comes first, then the three tokens, whose order is the order of the %token lines in
  // the grammar file.
  q.NewProject();
  q.Scanner.AddToken("Num", "\\d+", kNewTokenColor);
  q.Scanner.AddToken("Plus", "\\+", kNewTokenColor);
  q.Scanner.AddToken("IGNORE", "\\s+", kNewTokenColor);
  q.Parser.AddRule("E", kNewRuleColor);
  ARule& e = *q.Parser.Rules[0];
  ARightSide& a = *q.Parser.AddRightSide(e);
  q.Parser.AddRuleItem(a, e.ID);
  q.Parser.AddTokenItem(a, q.Scanner.FindTokenByName("Plus")->ID);
  q.Parser.AddTokenItem(a, q.Scanner.FindTokenByName("Num")->ID);
  // The braces in this code become \{ and \} in the grammar file and must come back unescaped in
  // the generated source.
  a.Code = {"if (x) {", "  $$ = $1; }"};
  ARightSide& b = *q.Parser.AddRightSide(e);
  q.Parser.AddTokenItem(b, q.Scanner.FindTokenByName("Num")->ID);
  b.Code = {"$$ = $1;"};
  // The third right side has no items and shows as an empty alternative before its action.
  q.Parser.AddRightSide(e)->Code = {"$$ = \"\";"};
  q.Parser.GlobalCode = {"int Lines = 0;"};
}

TEST(LalrRoute, GrammarFileLineByLine) {
  RecordingPrompter p;
  TQuenby q(p);
  MakeProject(q);
  // Each code line ends in \r\n inside the action block and every further alternative starts on a
  // new line with a bar; the Delphi check takes 41 characters, 11+12+14 for the token lines plus 1
  // for the blank line and 3 for "%%\n".
  EXPECT_EQ(YaccGrammarFile(q, TargetLanguage::Java),
            "%token Num\n%token Plus\n%token IGNORE\n\n%%\n\n"
            "E   : E Plus Num  { if (x) \\{\r\n  $$ = $1; \\}\r\n }\n"
            "         | Num  { $$ = $1;\r\n }\n"
            "         |  { $$ = \"\";\r\n }\n"
            "\t;\n\n%%\n\n");
  // Delphi declares the ignore token as "ignore", whatever its spelling.
  EXPECT_EQ(YaccGrammarFile(q, TargetLanguage::Delphi).substr(0, 41), "%token Num\n%token Plus\n%token ignore\n\n%%\n");
}

TEST(LalrRoute, TemplateEditPutsTheGlobalCodeAfterTheFirstMarker) {
  RecordingPrompter p;
  TQuenby q(p);
  MakeProject(q);
  const std::string slashes(59, '/');
  // The banner of 59 slashes, the global code and a blank line follow the first "%%" marker; the
  // later "%%tokens" is left alone.
  EXPECT_EQ(EditTemplate(q, TargetLanguage::CSharp, "class A {\n%%\nx\n%%tokens\n}\n", "/w/", ""),
            "class A {\n%%\n" + slashes + "\n/// Global settings: \n" + slashes + "\nint Lines = 0;\n" + slashes +
                "\n\nx\n%%tokens\n}\n");
  // For Java the class name placeholder is replaced with the given name.
  EXPECT_EQ(EditTemplate(q, TargetLanguage::Java, "class __MyCompilerTemplateName__ {\n}\n", "/w/", "Calc"),
            "class Calc {\n}\n");
}

TEST(LalrRoute, GeneratorRunShowsTheListingAndRestoresBraces) {
  const std::string bin = std::string(LUDRIX_BIN_DIR) + "/";
  ASSERT_TRUE(std::filesystem::exists(bin + "yacc")) << "the generator is built beside the programs";
  const std::string work = testing::TempDir() + "lalr_route_run/";
  // Clearing the work folder first means the checks for missing files below reflect this run only.
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  RecordingPrompter p;
  TQuenby q(p);
  MakeProject(q);
  q.CodeType = "C#";
  q.ParserType = "LALR(1)";
  q.ProgramFolder = bin;
  // Two rounds on one project: the second must also succeed and report the listing just once, so
  // nothing from the first run piles up.
  for (int round = 0; round < 2; ++round) {
    TCompilerGenerator gen(q);
    gen.WorkFolder = work;
    std::optional<std::string> source = gen.CreateCompiler("Calc");
    ASSERT_TRUE(source) << testing::PrintToString(gen.YaccLog);
    EXPECT_NE(source->find("if (x) {"), std::string::npos);
    EXPECT_EQ(source->find("\\{"), std::string::npos);
    EXPECT_NE(source->find("int Lines = 0;"), std::string::npos);
    EXPECT_NE(source->find("public bool Scanner(string Input)"), std::string::npos);
    // The listing, once per generation.
    int summaries = 0;
    // The listing's summary line holds "grammar rules,"; counting it shows the listing went into
    // Log exactly once.
    for (const std::string& line : gen.Log) summaries += line.find("grammar rules,") != std::string::npos;
    EXPECT_EQ(summaries, 1);
    EXPECT_FALSE(std::filesystem::exists(work + "yacc.lst"));
    EXPECT_FALSE(std::filesystem::exists(work + "yacc.cs"));
    EXPECT_FALSE(std::filesystem::exists(work + "yacc.ctpl"));
  }
}

TEST(LalrRoute, MissingGeneratorLeavesNoSource) {
  const std::string work = testing::TempDir() + "lalr_route_missing/";
  std::filesystem::create_directories(work);
  RecordingPrompter p;
  TQuenby q(p);
  MakeProject(q);
  q.CodeType = "Java";
  q.ParserType = "LALR(1)";
  // ProgramFolder points at a folder that does not exist, so there is no generator to run; the
  // result is no source and a non-empty YaccLog.
  q.ProgramFolder = work + "nowhere/";
  TCompilerGenerator gen(q);
  gen.WorkFolder = work;
  EXPECT_FALSE(gen.CreateCompiler("Calc"));
  EXPECT_FALSE(gen.YaccLog.empty());
}

}  // namespace
}  // namespace ludrix::quenby
