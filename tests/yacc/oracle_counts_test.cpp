// Our generator against byacc as the oracle: the counts of terminals,
// nonterminals, rules and states, the shift/reduce and reduce/reduce
// conflicts and the rules never reduced must be the same, on the grammars
// of the test data (a C, an SQL and an awk grammar among them) and on many
// random grammars with and without precedence declarations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <regex>

#include "yacc/yacc_support.h"

namespace yacc_test {
namespace {

const std::string kYacc = std::string(LUDRIX_BIN_DIR) + "/yacc";

// Runs a yacc with -v on grammar in folder; the summary of its listing and report.
Summary Oracle(const std::string& program, const std::string& folder, const std::string& grammar,
               const std::string& stem) {
  int status = 0;
  std::remove((folder + "/" + stem + ".output").c_str());
  std::string report = Shell("cd " + folder + " && " + program + " -v -o " + stem + ".c " + grammar, &status);
  EXPECT_EQ(status, 0) << program << ": " << report;
  return ReadSummary(ReadText(folder + "/" + stem + ".output"), report);
}

class OracleCounts : public ::testing::TestWithParam<const char*> {};

TEST_P(OracleCounts, GrammarFileMatchesByacc) {
  if (!HaveProgram("byacc")) GTEST_SKIP() << "byacc is not installed";
  const std::string folder = ScratchFolder("counts");
  const std::string grammar = std::string(LUDRIX_SOURCE_DIR) + "/tests/yacc/grammars/" + GetParam();
  Summary theirs = Oracle("byacc", folder, grammar, "theirs");
  Summary ours = Oracle(kYacc, folder, grammar, "ours");
  ASSERT_GT(theirs.states, 0) << "byacc did not read " << grammar;
  EXPECT_EQ(Describe(ours), Describe(theirs));
}

INSTANTIATE_TEST_SUITE_P(Grammars, OracleCounts,
                         ::testing::Values("ansi_c.y", "sql.y", "awk.y", "calculator.y", "conflicts.y", "mid_rule.y",
                                           "nonassoc.y"),
                         [](const auto& info) {
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

// Grammars with bison's directives (%define, %code, %defines, %verbose,
// %error-verbose, %precedence, %nterm, ...), which byacc refuses: the
// counts of states, rules and conflicts equal bison's, whose state count
// has one state more (the one after $end).
class BisonCounts : public ::testing::TestWithParam<const char*> {};

TEST_P(BisonCounts, GrammarFileMatchesBison) {
  if (!HaveProgram("bison")) GTEST_SKIP() << "bison is not installed";
  const std::string folder = ScratchFolder("bison");
  const std::string grammar = std::string(LUDRIX_SOURCE_DIR) + "/tests/yacc/grammars/" + GetParam();
  int status = 0;
  std::string report = Shell("cd " + folder + " && bison -v -o theirs.c " + grammar, &status);
  ASSERT_EQ(status, 0) << report;
  const std::string listing = ReadText(folder + "/theirs.output");
  Summary theirs;
  auto each = [&](const std::string& text, const char* pattern, const std::function<void(int)>& f) {
    const std::regex r(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), r); it != std::sregex_iterator(); ++it)
      f(std::stoi((*it)[1]));
  };
  // the highest state number: one less than bison's count
  each(listing, R"(\nState (\d+)\n)", [&](int n) { theirs.states = std::max(theirs.states, n); });
  const size_t from = ("\n" + listing).find("\nGrammar\n"), to = listing.find("\nTerminals");
  ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << listing.substr(0, 500);
  each(listing.substr(from, to - from), R"(\n +(\d+) )", [&](int n) { theirs.rules = std::max(theirs.rules, n + 1); });
  each(listing, R"(State \d+ conflicts: (\d+) shift/reduce)", [&](int n) { theirs.shift_reduce += n; });
  each(listing, R"((\d+) reduce/reduce\n)", [&](int n) { theirs.reduce_reduce += n; });
  // the grammar's %verbose writes the listing without -v
  std::remove((folder + "/ours.output").c_str());
  report = Shell("cd " + folder + " && " + kYacc + " -o ours.c " + grammar, &status);
  EXPECT_EQ(status, 0) << report;
  Summary ours = ReadSummary(ReadText(folder + "/ours.output"), report);
  ASSERT_GT(theirs.states, 0);
  EXPECT_EQ(ours.states, theirs.states);
  EXPECT_EQ(ours.rules, theirs.rules);
  EXPECT_EQ(ours.shift_reduce, theirs.shift_reduce);
  EXPECT_EQ(ours.reduce_reduce, theirs.reduce_reduce);
}

INSTANTIATE_TEST_SUITE_P(Grammars, BisonCounts,
                         ::testing::Values("bison_rpcalc.y", "course_statements.y", "bison_options.y"),
                         [](const auto& info) {
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

TEST(OracleCounts, RandomGrammarsMatchByacc) {
  if (!HaveProgram("byacc")) GTEST_SKIP() << "byacc is not installed";
  const std::string folder = ScratchFolder("random");
  std::mt19937 rng(20261213);
  for (int i = 0; i < 60; ++i) {
    RandomGrammar g = MakeRandomGrammar(rng, i % 2 == 1);
    const std::string text = g.Text("", "");
    WriteText(folder + "/g.y", text);
    Summary theirs = Oracle("byacc", folder, "g.y", "theirs");
    Summary ours = Oracle(kYacc, folder, "g.y", "ours");
    ASSERT_EQ(Describe(ours), Describe(theirs)) << text;
  }
}

}  // namespace
}  // namespace yacc_test
