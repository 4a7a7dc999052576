// Our generator against byacc as the oracle: the counts of terminals,
// nonterminals, rules and states, the shift/reduce and reduce/reduce
// conflicts and the rules never reduced must be the same, on the grammars
// of the test data (a C, an SQL and an awk grammar among them) and on many
// random grammars with and without precedence declarations.
#include <gtest/gtest.h>

#include <cstdio>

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
