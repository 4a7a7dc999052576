// Generated compilers, built with the real toolchains and run.  Five
// projects written for the tests: a calculator with precedence, a
// translator of a small statement language, a list with empty
// alternatives and an ignore token, two translators of German and Polish
// words (by POSIX classes and by \w alone), and a token zoo for the
// scanner.  The
// semantic code of every project is written for each target from one
// description, so every target must print exactly the expected text.  The
// token listings of the generated scanners must equal the library's scan.
//
// The calculator, the statement translator and the lists also go the
// LALR(1) route through the generator beside the programs, and must print
// exactly what their recursive-descent forms print, on all four targets.
//
// A missing toolchain fails the test: the set-up script installs all four.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

#include "common/atomic_file.h"
#include "common/replace_all.h"
#include "quenby/compiler_build.h"
#include "quenby/compiler_generation.h"

namespace ludrix::quenby {
namespace {

enum class Op { kDefault, kValue, kPrint, kAdd, kMul };

struct Alt {
  Alt(std::vector<std::string> s = {}, Op o = Op::kDefault, std::vector<std::string> p = {})
      : symbols(std::move(s)), op(o), parts(std::move(p)) {}
  std::vector<std::string> symbols;  // token or rule names
  Op op;
  std::vector<std::string> parts;  // "$k" or literal text
};

struct RuleDef {
  std::string name;
  std::vector<Alt> alts;
};

struct InputRun {
  std::string input;
  int exit_code;
  std::string output;  // the whole output, or with exit code 1 its last line
};

struct ProjectDef {
  std::string name;
  std::vector<std::pair<std::string, std::string>> tokens;
  std::vector<RuleDef> rules;
  std::vector<InputRun> runs;
};

std::string Concat(TargetLanguage t, const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) {
    std::string item = p;
    if (p[0] != '$') {
      item = t == TargetLanguage::Delphi ? "'" + ReplaceAll(p, "'", "''") + "'" : "\"" + p + "\"";
    }
    if (t == TargetLanguage::Scheme) {
      out += " " + item;
    } else {
      out += (out.empty() ? "" : " + ") + item;
    }
  }
  return t == TargetLanguage::Scheme ? "(string-append" + out + ")" : out;
}

std::vector<std::string> Code(TargetLanguage t, const Alt& alt) {
  bool scheme = t == TargetLanguage::Scheme;
  std::string assign = t == TargetLanguage::Delphi ? "$$ := " : "$$ = ";
  const std::vector<std::string>& p = alt.parts;
  switch (alt.op) {
    case Op::kDefault: return {};
    case Op::kValue: return {scheme ? "(set! $$ " + Concat(t, p) + ")" : assign + Concat(t, p) + ";"};
    case Op::kPrint:
      return {scheme ? "(display " + Concat(t, p) + ") (newline)" : "Output.WriteLine(" + Concat(t, p) + ");"};
    case Op::kAdd:
    case Op::kMul: {
      std::string sym = alt.op == Op::kAdd ? "+" : "*";
      switch (t) {
        case TargetLanguage::CSharp:
          return {"$$ = (long.Parse(" + p[0] + ") " + sym + " long.Parse(" + p[1] + ")).ToString();"};
        case TargetLanguage::Java:
          return {"$$ = String.valueOf(Long.parseLong(" + p[0] + ") " + sym + " Long.parseLong(" + p[1] + "));"};
        case TargetLanguage::Delphi:
          return {"$$ := IntToStr(StrToInt64(" + p[0] + ") " + sym + " StrToInt64(" + p[1] + "));"};
        case TargetLanguage::Scheme:
          return {"(set! $$ (number->string (" + sym + " (string->number " + p[0] + ") (string->number " + p[1] +
                  "))))"};
      }
    }
  }
  return {};
}

void BuildProject(const ProjectDef& def, TargetLanguage t, TQuenby& q, const std::string& parser_type = "LL(1)") {
  q.NewProject();
  q.CodeType = CodeTypeOf(t);
  q.ParserType = parser_type;
  for (const auto& [name, expression] : def.tokens) q.Scanner.AddToken(name, expression, kNewTokenColor);
  for (const RuleDef& r : def.rules) q.Parser.AddRule(r.name, kNewRuleColor);
  for (size_t ri = 0; ri < def.rules.size(); ++ri) {
    for (const Alt& alt : def.rules[ri].alts) {
      ARightSide& side = *q.Parser.AddRightSide(*q.Parser.Rules[ri]);
      for (const std::string& s : alt.symbols) {
        if (AToken* tok = q.Scanner.FindTokenByName(s)) {
          q.Parser.AddTokenItem(side, tok->ID);
        } else {
          ASSERT_NE(q.Parser.FindRuleByName(s), nullptr) << s;
          q.Parser.AddRuleItem(side, q.Parser.FindRuleByName(s)->ID);
        }
      }
      side.Code = Code(t, alt);
    }
  }
}

const std::vector<ProjectDef>& Projects() {
  static const std::vector<ProjectDef> projects = {
      {"Calc",
       {{"Number", "\\d+"},
        {"Plus", "\\+"},
        {"Times", "\\*"},
        {"Open", "\\("},
        {"Close", "\\)"},
        {"Semi", ";"},
        {"IGNORE", "\\s+"}},
       {{"Input", {{{"Line", "Input"}}, {{}, Op::kValue, {""}}}},
        {"Line", {{{"Expr", "Semi"}, Op::kPrint, {"= ", "$1"}}}},
        {"Expr", {{{"Term", "ExprRest"}, Op::kAdd, {"$1", "$2"}}}},
        {"ExprRest", {{{"Plus", "Term", "ExprRest"}, Op::kAdd, {"$2", "$3"}}, {{}, Op::kValue, {"0"}}}},
        {"Term", {{{"Factor", "TermRest"}, Op::kMul, {"$1", "$2"}}}},
        {"TermRest", {{{"Times", "Factor", "TermRest"}, Op::kMul, {"$2", "$3"}}, {{}, Op::kValue, {"1"}}}},
        {"Factor", {{{"Number"}, Op::kValue, {"$1"}}, {{"Open", "Expr", "Close"}, Op::kValue, {"$2"}}}}},
       {{"1+2*3;\n(1+2)*3; 2*3*4+1;\n", 0, "= 7\n= 9\n= 25\n"},
        {"", 0, ""},
        {"1+;", 1, "Syntax Error"},
        {"1;)", 1, "Syntax Error"},
        {"(1+2;", 1, "Syntax Error"},
        {"1 % 2;", 1, "No matching token found!"}}},
      // Print is defined before Id: "print" matches both with the same length.
      {"Stmts",
       {{"Print", "print"},
        {"Id", "[a-z]+"},
        {"Number", "\\d+"},
        {"Assign", "="},
        {"Semi", ";"},
        {"Str", "\"[^\"]*\""},
        {"IGNORE", "[\\s\\r\\n\\t]+"}},
       {{"Program", {{{"Stmt", "Program"}}, {{}}}},
        {"Stmt",
         {{{"Print", "Value", "Semi"}, Op::kPrint, {"PRINT ", "$2"}},
          {{"Id", "Assign", "Value", "Semi"}, Op::kPrint, {"LET ", "$1", " := ", "$3"}}}},
        {"Value", {{{"Id"}}, {{"Number"}}, {{"Str"}, Op::kValue, {"'", "$1", "'"}}}}},
       {{"x = 3; print x;\nprintx = \"a b\";\nprint 42;\n", 0,
         "LET x := 3\nPRINT x\nLET printx := '\"a b\"'\nPRINT 42\n"},
        {"print = 3;", 1, "Syntax Error"},
        {"x = 3", 1, "Syntax Error"}}},
      // Empty alternatives in front of the others: the default branch.
      {"Lists",
       {{"Word", "[a-z]+"}, {"Comma", ","}, {"Bang", "!"}, {"ignore", " +"}},
       {{"List", {{{"Word", "Tail", "Opt"}, Op::kPrint, {"[", "$1", "$2", "]", "$3"}}}},
        {"Tail", {{{}, Op::kValue, {""}}, {{"Comma", "Word", "Tail"}, Op::kValue, {"|", "$2", "$3"}}}},
        {"Opt", {{{}}, {{"Bang"}}}}},
       {{"a, bb ,c !", 0, "[a|bb|c]!\n"}, {"a", 0, "[a]\n"}, {"a,", 1, "Syntax Error"}, {"a ! b", 1, "Syntax Error"}}},
      // Letters and digits beyond ASCII: every scanner takes German and
      // Polish letters as letters, in \w and in [[:alpha:]] alike.  A name
      // of letters only ties with the word and goes to Name, defined first;
      // a word with a digit or "_" is longer than its letters.
      {"Words",
       {{"Name", "[[:alpha:]]+"}, {"Word", "\\w+"}, {"Plus", "\\+"}, {"IGNORE", "\\s+"}},
       {{"Input", {{{"Expr"}, Op::kPrint, {"$1"}}}},
        {"Expr", {{{"Term", "Rest"}, Op::kValue, {"$1", "$2"}}}},
        {"Rest", {{{"Plus", "Term", "Rest"}, Op::kValue, {" ", "$2", " +", "$3"}}, {{}, Op::kValue, {""}}}},
        {"Term", {{{"Name"}, Op::kValue, {"N:", "$1"}}, {{"Word"}, Op::kValue, {"W:", "$1"}}}}},
       {{"\xC3\xA4"
         "b + x",
         0,
         "N:\xC3\xA4"
         "b N:x +\n"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e + \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87 + stra\xC3\x9F"
         "e2 + \xC4\x84\xC4\x98_9 + 12\n",
         0,
         "N:Gr\xC3\xBC\xC3\x9F"
         "e N:\xC5\xBB\xC3\xB3\xC5\x82\xC4\x87 + W:stra\xC3\x9F"
         "e2 + W:\xC4\x84\xC4\x98_9 + W:12 +\n"},
        {"a \xC2\xA7 b", 1, "No matching token found!"}}},
      // \w alone must take letters beyond ASCII, in the first place of a
      // word too; \d and \s take Unicode digits and spaces (an
      // Arabic-Indic three, a no-break space).
      {"Alone",
       {{"Num", "\\d+"}, {"Word", "\\w+"}, {"Plus", "\\+"}, {"IGNORE", "\\s+"}},
       {{"Input", {{{"Expr"}, Op::kPrint, {"$1"}}}},
        {"Expr", {{{"Term", "Rest"}, Op::kValue, {"$1", "$2"}}}},
        {"Rest", {{{"Plus", "Term", "Rest"}, Op::kValue, {" ", "$2", " +", "$3"}}, {{}, Op::kValue, {""}}}},
        {"Term", {{{"Num"}, Op::kValue, {"D:", "$1"}}, {{"Word"}, Op::kValue, {"W:", "$1"}}}}},
       {{"\xC3\xA4"
         "b + x",
         0,
         "W:\xC3\xA4"
         "b W:x +\n"},
        {"\xC5\x82\xC3\x9F"
         "a +\xC2\xA0\xC3\x9F + 12 + \xD9\xA3\n",
         0,
         "W:\xC5\x82\xC3\x9F"
         "a W:\xC3\x9F + D:12 + D:\xD9\xA3 +\n"},
        {"a \xC2\xA7 b", 1, "No matching token found!"}}},
      // Overlapping tokens, quotes of both kinds, an alternation that looks
      // like a shorter token: only the token listing matters here.
      // Bx looks before its start: after "1" it still matches "x" (as on
      // the rest of the input) and wins the tie with Id.
      {"Zoo",
       {{"If", "if"},
        {"Bx", "\\bx"},
        {"Id", "[a-z]+"},
        {"Real", "\\d+\\.\\d+"},
        {"Num", "\\d+"},
        {"Dot", "\\."},
        {"Op", "[-+/]|\\*\\*?"},
        {"Str", "\"[^\"]*\""},
        {"Q", "\""},
        {"Apos", "'"},
        {"IGNORE", "[ \\t\\r\\n]+"}},
       {{"S", {{{"T", "S"}}, {{}}}},
        {"T",
         {{{"If"}}, {{"Bx"}}, {{"Id"}}, {{"Real"}}, {{"Num"}}, {{"Dot"}}, {{"Op"}}, {{"Str"}}, {{"Q"}}, {{"Apos"}}}}},
       {}},
  };
  return projects;
}

std::string Slurp(const std::string& path) {
  std::string text;
  ReadWholeFile(path, &text, nullptr);
  return text;
}

std::string LastLine(const std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  return lines.empty() ? "" : lines.back();
}

// The library scanner's view of an input in the listing format of the
// generated compilers.
std::string LibraryListing(TQuenby& q, const std::string& input) {
  std::vector<ATestToken> tokens;
  EXPECT_TRUE(q.Scanner.ScanAll(input, false, &tokens));
  std::string out;
  for (const ATestToken& t : tokens)
    out += "TokenID: " + std::to_string(t.TokenCode - 100 + 255) + "  =  " + t.Text + "\n";
  return out;
}

std::string ZooInput() {
  std::mt19937 rng(42);
  const std::string alphabet = "ifabx019..+-*/ \"'\n\t";
  std::string s = "if x 1x ";
  for (int i = 0; i < 400; ++i) s += alphabet[rng() % alphabet.size()];
  return s + " x";
}

class GeneratedCompilers : public testing::TestWithParam<std::tuple<TargetLanguage, std::string>> {};

TEST_P(GeneratedCompilers, BuildRunAndAgree) {
  const TargetLanguage target = std::get<0>(GetParam());
  const std::string parser_type = std::get<1>(GetParam());
  const bool lalr = parser_type != "LL(1)";
  for (const char* tool : {"javac", "java", "mcs", "mono", "fpc", "scheme"}) {
    ASSERT_TRUE(FindProgram(tool)) << tool << " is not installed; scripts/setup.sh installs it";
  }
  // One folder per process: runs of the test side by side must not share files.
  std::string folder = testing::TempDir() + "quenby_e2e_" + CodeTypeOf(target) + (lalr ? "_lalr_" : "_") +
                       std::to_string(getpid()) + "/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const char* ext[] = {"ss", "java", "cs", "pas"};
  double build_seconds = 0;
  for (const ProjectDef& def : Projects()) {
    if (lalr && def.name != "Calc" && def.name != "Stmts" && def.name != "Lists") continue;
    SCOPED_TRACE(def.name);
    RecordingPrompter p;
    TQuenby q(p);
    // The templates come from the data folder; the generator lies beside the programs.
    q.ProgramFolder = lalr ? std::string(LUDRIX_BIN_DIR) + "/" : std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/";
    BuildProject(def, target, q, parser_type);
    TCompilerGenerator gen(q);
    gen.WorkFolder = folder;
    std::optional<std::string> source = gen.CreateCompiler(def.name);
    ASSERT_TRUE(source) << testing::PrintToString(gen.Log) << testing::PrintToString(gen.YaccLog);
    EXPECT_TRUE(p.questions.empty());  // every project has its ignore token
    std::string path = folder + def.name + "." + ext[static_cast<int>(target)];
    ASSERT_TRUE(WriteFileAtomically(path, *source, nullptr));
    BuildOutcome built = BuildCompiler(target, path);
    build_seconds += built.seconds;
    ASSERT_TRUE(built.success) << testing::PrintToString(built.log) << "\n" << *source;

    if (def.name == "Calc" && target != TargetLanguage::Scheme) {
      ProcessResult usage = RunProcess(RunCommand(target, path, {}), folder, 60000);
      EXPECT_EQ(usage.exit_code, 1);
      EXPECT_EQ(usage.output, "You need to specify input and outputfile: compiler.exe input.txt output.txt\n");
      ProcessResult many = RunProcess(RunCommand(target, path, {"a", "b", "c"}), folder, 60000);
      EXPECT_EQ(many.exit_code, 1);
      EXPECT_EQ(many.output, target == TargetLanguage::Delphi ? "Too many argument!\n" : "Too many arguments!\n");
    }
    for (size_t i = 0; i < def.runs.size(); ++i) {
      const InputRun& run = def.runs[i];
      std::string input = folder + def.name + "_in" + std::to_string(i) + ".txt";
      ASSERT_TRUE(WriteFileAtomically(input, run.input, nullptr));
      ProcessResult result = RunProcess(RunCommand(target, path, {input}), folder, 60000);
      EXPECT_EQ(result.exit_code, run.exit_code) << run.input << "\n" << result.output;
      EXPECT_EQ(run.exit_code == 0 ? result.output : LastLine(result.output), run.output) << run.input;
      if (i == 0) {
        // The same text written to an output file.
        std::string out = folder + def.name + "_out.txt";
        result = RunProcess(RunCommand(target, path, {input, out}), folder, 60000);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(Slurp(out), run.output);
      }
    }

    // The token listing equals the library scanner's on the zoo's random
    // text and on the German and Polish words.
    if (def.name == "Zoo" || def.name == "Words" || def.name == "Alone") {
      std::string input = folder + def.name + "_listing.txt";
      std::string text = def.name == "Zoo" ? ZooInput() : def.runs[1].input;
      ASSERT_TRUE(WriteFileAtomically(input, text, nullptr));
      std::string listing;
      if (target == TargetLanguage::Scheme) {
        // The Scheme program has no listing switch; a driver prints its scan.
        std::string driver = folder + def.name + "_driver.ss";
        ASSERT_TRUE(WriteFileAtomically(
            driver,
            "(load \"" + path + "\")\n(define Ids '(" +
                [&] {
                  std::string ids;
                  for (size_t k = 0; k < q.Scanner.Tokens.size(); ++k)
                    ids += "(" + TokenIdentifier(*q.Scanner.Tokens[k]) + " . " + std::to_string(k + 255) + ")";
                  return ids;
                }() +
                "))\n(for-each (lambda (p) (display \"TokenID: \") (display (cdr (assq (car p) Ids)))"
                " (display \"  =  \") (display (cdr p)) (newline))\n (Scanner (call-with-input-file \"" +
                input + "\" get-string-all)))\n",
            nullptr));
        listing = RunProcess({"scheme", "--script", driver}, folder, 60000).output;
      } else {
        listing = RunProcess(RunCommand(target, path, {"-T", input}), folder, 60000).output;
      }
      // The compilers go on to translate after the listing; the zoo's
      // grammar prints nothing.
      const std::string translation = target == TargetLanguage::Scheme || def.name == "Zoo" ? "" : def.runs[1].output;
      EXPECT_EQ(listing, LibraryListing(q, text) + translation);
      if (def.name == "Zoo") {
        EXPECT_NE(listing.find("TokenID: 255  =  if\n"), std::string::npos);
        EXPECT_NE(listing.find("TokenID: 259  =  1\nTokenID: 256  =  x\n"), std::string::npos);
      }
    }
  }
  RecordProperty("build_seconds", std::to_string(build_seconds));
  std::printf("build time for %s: %.1f s\n", CodeTypeOf(target).c_str(), build_seconds);
}

INSTANTIATE_TEST_SUITE_P(Targets, GeneratedCompilers,
                         testing::Combine(testing::Values(TargetLanguage::Scheme, TargetLanguage::Java,
                                                          TargetLanguage::CSharp, TargetLanguage::Delphi),
                                          testing::Values(std::string("LL(1)"))),
                         [](const auto& info) {
                           std::string name = CodeTypeOf(std::get<0>(info.param));
                           return name == "C#" ? std::string("CSharp") : name;
                         });
INSTANTIATE_TEST_SUITE_P(Lalr, GeneratedCompilers,
                         testing::Combine(testing::Values(TargetLanguage::Scheme, TargetLanguage::Java,
                                                          TargetLanguage::CSharp, TargetLanguage::Delphi),
                                          testing::Values(std::string("LALR(1)"))),
                         [](const auto& info) {
                           std::string name = CodeTypeOf(std::get<0>(info.param));
                           return name == "C#" ? std::string("CSharp") : name;
                         });

}  // namespace
}  // namespace ludrix::quenby
