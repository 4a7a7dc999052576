// Precedence and associativity decide which action a conflict keeps, and
// that leaves every count equal: an operator declared %left instead of
// %right has the same states and conflicts, only other actions.  So on the
// grammars with precedence declarations, the action of every terminal in
// every state of our listing must be byacc's.  Explicit error entries are
// left out: ours lists the ones %nonassoc makes, byacc lets its default
// reduction stand for them (c_parser_test.cpp pins what ours does there).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <sstream>

#include "yacc/yacc_support.h"

namespace yacc_test {
namespace {

const std::string kYacc = std::string(LUDRIX_BIN_DIR) + "/yacc";

// State number -> the shift, reduce and accept lines of its actions on
// terminals, and the conflict notes, as the -v listing writes them.
std::map<int, std::vector<std::string>> Actions(const std::string& listing) {
  std::map<int, std::vector<std::string>> actions;
  static const std::regex state(R"(^state (\d+)$)");
  static const std::regex action(R"(^\t\S.*  (shift \d+|reduce \d+|accept)$)");
  static const std::regex conflict(R"(^\d+: (shift|reduce)/reduce conflict.*)");
  std::istringstream in(listing);
  std::string line;
  int current = -1;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_match(line, m, state)) {
      current = std::stoi(m[1]);
      actions[current];
    } else if (current >= 0 && (std::regex_match(line, action) || std::regex_match(line, conflict))) {
      actions[current].push_back(line);
    }
  }
  return actions;
}

class PrecedenceActions : public ::testing::TestWithParam<const char*> {};

TEST_P(PrecedenceActions, EveryStateActsAsByaccs) {
  if (!HaveProgram("byacc")) GTEST_SKIP() << "byacc is not installed";
  const std::string folder = ScratchFolder("precedence");
  const std::string grammar = std::string(LUDRIX_SOURCE_DIR) + "/tests/yacc/grammars/" + GetParam();
  ASSERT_NE(ReadText(grammar).find("%left"), std::string::npos) << "no precedence declared in " << grammar;
  std::map<std::string, std::map<int, std::vector<std::string>>> listings;
  for (const std::string& program : {std::string("byacc"), kYacc}) {
    int status = 0;
    std::remove((folder + "/out.output").c_str());
    const std::string report = Shell("cd " + folder + " && " + program + " -v -o out.c " + grammar, &status);
    ASSERT_EQ(status, 0) << program << ": " << report;
    listings[program] = Actions(ReadText(folder + "/out.output"));
  }
  const auto& theirs = listings["byacc"];
  const auto& ours = listings[kYacc];
  ASSERT_GT(theirs.size(), 5u);
  ASSERT_EQ(ours.size(), theirs.size());
  for (const auto& [number, actions] : theirs) {
    EXPECT_EQ(ours.at(number), actions) << "state " << number;
  }
}

INSTANTIATE_TEST_SUITE_P(Grammars, PrecedenceActions, ::testing::Values("calculator.y", "sql.y", "nonassoc.y"),
                         [](const auto& info) {
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
}  // namespace yacc_test
