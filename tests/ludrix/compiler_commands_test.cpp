// "ludrix compiler check | generate | scan" on the Quenby fixtures: the
// LL(1) reports, the generated source and the scanner's failure text.
#include <gtest/gtest.h>

#include <sstream>

#include "command.h"
#include "common/atomic_file.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

// Project files come from the source tree, so the path does not depend on the working directory.
std::string Fixture(const std::string& name) {
  return std::string(LUDRIX_SOURCE_DIR) + "/tests/quenby/fixtures/" + name;
}

TEST(CompilerCommands, Check) {
  // A left-recursive grammar fails LL(1) condition 2. The report goes to stdout with exit code 1,
  // while a file that cannot be opened gives 2 with the message on stderr.
  Outcome bad = Ludrix({"compiler", "check", Fixture("left_recursive.xml")});
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.out,
            "LL(1) condition 2 not fulfilled, check your grammar in Tarnik!\n\n"
            "FIRST (Input) intersected with FOLLOW (Input) is not an empty set!\n");
  Outcome good = Ludrix({"compiler", "check", Fixture("sums.xml")});
  EXPECT_EQ(good.code, 0);
  Outcome missing = Ludrix({"compiler", "check", Fixture("missing.xml")});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
}

TEST(CompilerCommands, GenerateFillsDefaultCodeAndAnswersTheIgnoreQuestion) {
  // testing::TempDir() ends with a path separator, so plain concatenation names a file inside it.
  std::string out = testing::TempDir() + "SumsCli.java";
  Outcome r = Ludrix({"compiler", "generate", Fixture("sums.xml"), "--target", "java", "-o", out,
                      "--ignore-whitespace"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The log reports the attributes created for the user, the number of rules and the number of
  // distinct actions.
  EXPECT_EQ(r.out,
            "(2) yet undefined S-Attributes have been created automatically!\nFound 2 Rules.\nFound 3 different "
            "Actions.\n");
  std::string text;
  ASSERT_TRUE(ReadWholeFile(out, &text, nullptr));
  // Each fragment must appear verbatim, indentation included, so any change to the spacing of the
  // generated Java fails here.
  for (const char* expected : {"class SumsCli\n", "     int t_ignore = 257;\n", "\n__ = _1 + _2 + _3;\n",
                               "\n__ = _1 + _2;\n//Output.WriteLine(__);\n",
                               "        if (Token == t_Plus) { String _1 = ReadToken(t_Plus); String _2 = "
                               "ReadToken(t_Number); String _3 = Rule_More(); return Action2(_1,_2,_3);}\n",
                               "        return Action3();\n"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  // An unknown target is a usage error (2). A grammar conflict is a verdict (1), and its report
  // goes to stdout.
  Outcome unknown = Ludrix({"compiler", "generate", Fixture("sums.xml"), "--target", "cobol", "-o", out});
  EXPECT_EQ(unknown.code, 2);
  Outcome conflict = Ludrix({"compiler", "generate", Fixture("left_recursive.xml"), "-o", out});
  EXPECT_EQ(conflict.code, 1);
  EXPECT_NE(conflict.out.find("LL(1) condition 2 not fulfilled"), std::string::npos);
}

// An LALR(1) project goes through the generator beside the program: the
// left-recursive grammar that fails the LL(1) checks generates, and the
// listing of its states comes out with the log.
TEST(CompilerCommands, GenerateFollowsTheParserType) {
  std::string out = testing::TempDir() + "LeftRecursive.cs";
  // No --target is given. The checks below look only for the parse and scanner methods in the
  // written file.
  Outcome r = Ludrix({"compiler", "generate", Fixture("left_recursive_lalr.xml"), "-o", out, "--ignore-whitespace"});
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  // The listing of rules and states is printed to stdout together with the log.
  EXPECT_NE(r.out.find("4 grammar rules, 4 states\n"), std::string::npos) << r.out;
  std::string text;
  ASSERT_TRUE(ReadWholeFile(out, &text, nullptr));
  EXPECT_NE(text.find("public bool Parse()"), std::string::npos);
  EXPECT_NE(text.find("public bool Scanner(string Input)"), std::string::npos);
}

TEST(CompilerCommands, Scan) {
  std::string input = testing::TempDir() + "sums_input.txt";
  // The input has no trailing newline, so the scanner sees exactly four characters.
  ASSERT_TRUE(WriteFileAtomically(input, "12+3", nullptr));
  Outcome ok = Ludrix({"compiler", "scan", Fixture("sums.xml"), input});
  EXPECT_EQ(ok.code, 0);
  EXPECT_EQ(ok.out, "Number \"12\"\nPlus \"+\"\nNumber \"3\"\n");
  ASSERT_TRUE(WriteFileAtomically(input, "12 +3", nullptr));
  Outcome bad = Ludrix({"compiler", "scan", Fixture("sums.xml"), input});
  EXPECT_EQ(bad.code, 1);
  // A space matches no token here. Scanning prints the tokens found so far, then stops and shows
  // the rest of the input from the space onward, with exit code 1.
  EXPECT_EQ(bad.out, "Number \"12\"\nScanning could not complete. No matching token found at:\n\n +3\n");
}

}  // namespace
}  // namespace ludrix::cli
