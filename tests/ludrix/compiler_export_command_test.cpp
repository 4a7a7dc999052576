// "ludrix compiler export": the three documents match the library's, the
// kind follows the file name, and the automaton of the calculator, run by
// "ludrix automaton run", accepts what the Earley parser derives wherever
// the simulation comes to an answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/atomic_file.h"
#include "grammar/earley_parser.h"
#include "ludrix_outcome.h"
#include "quenby/quenby.h"
#include "quenby/quenby_export.h"

namespace ludrix::cli {
namespace {

// Path of the calculator project, built during static initialization from LUDRIX_SOURCE_DIR.
const std::string kCalculator = std::string(LUDRIX_SOURCE_DIR) + "/tests/quenby/golden/calculator/project.xml";

// Returns the file's text, or empty text when it cannot be read, so a missing output shows up as a
// mismatch rather than an abort.
std::string Slurp(const std::string& path) {
  std::string text;
  ReadWholeFile(path, &text, nullptr);
  return text;
}

TEST(CompilerExportCommand, WritesWhatTheLibraryWrites) {
  RecordingPrompter p;
  quenby::TQuenby q(p);
  ASSERT_TRUE(q.Load(kCalculator));
  const std::string dir = testing::TempDir() + "compiler_export_" + std::to_string(getpid()) + "/";
  std::filesystem::create_directories(dir);

  // With no --what, an .xml name chooses the pushdown automaton and Grammar.txt chooses the
  // grammar text.
  Outcome automaton = Ludrix({"compiler", "export", kCalculator, dir + "calc.xml"});
  ASSERT_EQ(automaton.code, 0) << automaton.err;
  std::string text;
  ASSERT_TRUE(quenby::PushdownAutomatonText(q, &text));
  EXPECT_EQ(Slurp(dir + "calc.xml"), text);

  Outcome grammar = Ludrix({"compiler", "export", kCalculator, dir + "Grammar.txt"});
  ASSERT_EQ(grammar.code, 0) << grammar.err;
  EXPECT_EQ(Slurp(dir + "Grammar.txt"), quenby::GrammarText(q));

  // The project's target (Java) unless --target says otherwise; a relative
  // compiler file becomes absolute.
  const std::filesystem::path old_dir = std::filesystem::current_path();
  // The working directory moves to dir so that "d.xml" and "sub/Calc.java" are relative. It is
  // restored before any ASSERT, so a failed check cannot leave the process in the temporary
  // folder.
  std::filesystem::current_path(dir);
  Outcome java = Ludrix({"compiler", "export", kCalculator, "d.xml", "--compiler", "sub/Calc.java"});
  Outcome scheme = Ludrix({"compiler", "export", kCalculator, "s.xml", "--what", "tdiagram", "--target", "scheme",
                           "--compiler", dir + "calc.ss"});
  std::filesystem::current_path(old_dir);
  ASSERT_EQ(java.code, 0) << java.err;
  // The expected T-diagram names dir + "sub/Calc.java", which shows that the relative compiler
  // path was resolved against the working directory of the run.
  EXPECT_EQ(Slurp(dir + "d.xml"), quenby::TDiagramText(quenby::TargetLanguage::Java, dir + "sub/Calc.java"));
  ASSERT_EQ(scheme.code, 0) << scheme.err;
  EXPECT_EQ(Slurp(dir + "s.xml"), quenby::TDiagramText(quenby::TargetLanguage::Scheme, dir + "calc.ss"));

  struct Refusal {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Refusal> refusals = {
      {{"--what", "picture"}, "Unknown document: picture (use automaton, grammar or tdiagram)"},
      {{"--what", "tdiagram"}, "a T-diagram needs --compiler FILE, the generated compiler"},
      {{"--what", "tdiagram", "--target", "cobol", "--compiler", "x.cob"},
       "unknown target cobol (scheme, java, csharp or delphi)"},
  };
  // Each refusal adds its options to the same base command. It must exit with 2 and leave no
  // refused.xml behind.
  for (const Refusal& r : refusals) {
    std::vector<std::string> args = {"compiler", "export", kCalculator, dir + "refused.xml"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    Outcome refused = Ludrix(args);
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find(r.message), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "refused.xml"));
  }
  Outcome missing = Ludrix({"compiler", "export", dir + "none.xml", dir + "out.xml"});
  EXPECT_EQ(missing.code, 2);
  Outcome unwritable = Ludrix({"compiler", "export", kCalculator, dir + "no/such/dir/out.xml"});
  EXPECT_EQ(unwritable.code, 2);
  EXPECT_NE(unwritable.err.find("Cannot write"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// Every token sentence of up to six tokens (four in the sanitizer build,
// where six take minutes), in one run of the command.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kMaxLength = 4;
#else
// Caps the sentence length. The count of sentences grows as tokens^length, so 5 tokens give 15625
// sentences of length six.
constexpr size_t kMaxLength = 6;
#endif

class CompilerExportRun : public testing::TestWithParam<const char*> {};

TEST_P(CompilerExportRun, AutomatonRunAgreesWithTheParser) {
  RecordingPrompter p;
  quenby::TQuenby q(p);
  const std::string project = std::string(LUDRIX_SOURCE_DIR) + "/tests/quenby/" + GetParam();
  ASSERT_TRUE(q.Load(project));
  std::vector<const quenby::AToken*> tokens;
  // Ignore tokens are left out of the sentences.
  for (const auto& t : q.Scanner.Tokens)
    if (!quenby::IsIgnoreName(t->Name)) tokens.push_back(t.get());
  std::vector<grammar::SymbolRule> rules;
  for (const auto& rule : q.Parser.Rules) {
    rules.push_back({rule->Name, {}});
    for (const auto& side : rule->RightSides) {
      grammar::SymbolString s;
      // Each item of a right side becomes a grammar symbol. It is marked terminal when it refers
      // to a token (TokenRef >= 0).
      for (const auto& item : side->Items) s.push_back({q.Parser.ItemName(item), item.TokenRef >= 0});
      rules.back().alternatives.push_back(s);
    }
  }
  const std::string file = testing::TempDir() + "calc_nka_" + std::to_string(getpid()) + ".xml";
  ASSERT_EQ(Ludrix({"compiler", "export", project, file}).code, 0);

  std::vector<std::vector<size_t>> all{{}};
  // Enumerates breadth-first. The list starts with the empty sequence, and each entry shorter than
  // kMaxLength appends one copy per token. With 2 tokens and a limit of 2 this gives {}, {0}, {1},
  // {0,0}, {0,1}, {1,0}, {1,1}.
  for (size_t i = 0; i < all.size() && all[i].size() < kMaxLength; ++i) {
    for (size_t s = 0; s < tokens.size(); ++s) {
      all.push_back(all[i]);
      all.back().push_back(s);
    }
  }
  std::vector<std::string> args = {"automaton", "run", file};
  std::vector<bool> expected;
  for (const auto& seq : all) {
    grammar::TEarleyParser parser;
    // The parser gets a leading empty entry followed by the quoted token names. The automaton's
    // word is the tokens' texts joined together.
    parser.Tokens.assign(1, "");
    std::string word;
    for (size_t k : seq) {
      parser.Tokens.push_back("'" + tokens[k]->Name + "'");
      word += quenby::TerminalText(*tokens[k]);
    }
    // All words go on one command line, so a single run answers every sentence. The empty sequence
    // adds an empty word.
    args.push_back(word);
    expected.push_back(parser.ParseSentence(rules));
  }
  Outcome run = Ludrix(args);
  std::istringstream lines(run.out);
  std::string line;
  // Where the simulation stops at its limit the automaton's grammar decides,
  // so every word gets an exact verdict.
  size_t k = 0, accepted = 0;
  while (std::getline(lines, line)) {
    ASSERT_LT(k, expected.size());
    // A line is the input, a tab, then a verdict word that may be followed by a space and more
    // text. Only the first word after the tab is compared.
    std::string verdict = line.substr(line.find('\t') + 1);
    verdict = verdict.substr(0, verdict.find(' '));
    ASSERT_TRUE(verdict == "accepted" || verdict == "rejected") << line;
    EXPECT_EQ(verdict == "accepted", expected[k]) << line;
    accepted += verdict == "accepted";
    ++k;
  }
  // The run must print exactly one line per word: extra lines fail the ASSERT_LT above, and
  // missing lines fail here.
  EXPECT_EQ(k, expected.size()) << run.err;
  // At least six accepted words rule out an automaton that rejects everything.
  EXPECT_GE(accepted, 6u);
  std::remove(file.c_str());
}

// Runs the check on two projects and names the instances Calculator and Statements by their index.
INSTANTIATE_TEST_SUITE_P(Projects, CompilerExportRun,
                         testing::Values("golden/calculator/project.xml", "fixtures/statements.xml"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Calculator" : "Statements"); });

}  // namespace
}  // namespace ludrix::cli
