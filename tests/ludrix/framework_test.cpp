// The command framework: help and version, option and operand parsing, and
// failures as one line on stderr with the usage exit code.
#include <gtest/gtest.h>

#include <sstream>

#include "command.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

// A command used only by these tests, to exercise option parsing.
LUDRIX_COMMAND({.group = "selftest",
                .name = "echo",
                .operands = "WORD...",
                .summary = "Prints its operands and options.",
                .min_operands = 1,
                .max_operands = 3,
                .options = {{"-o", "OUT", "output"}, {"--flag", "", "a switch"}},
                .run = [](CommandContext& c) {
                  // Each operand is printed in brackets, so an empty operand shows as "[]" and a
                  // lone "-" as "[-]".
                  for (const auto& w : c.args.Operands()) c.out << "[" << w << "]";
                  // An absent -o prints "-", and Has is streamed as a bool, so the flag shows as 0
                  // or 1.
                  c.out << " o=" << c.args.Value("-o").value_or("-") << " flag=" << c.args.Has("--flag") << "\n";
                  // The operand "fail" makes the command report through Fail, with a message whose
                  // carriage returns the failure path must fold into a single line.
                  return c.args.Operand(0) == "fail" ? c.Fail("first line\r\rsecond line") : kExitSuccess;
                }});

TEST(LudrixCli, HelpAndVersion) {
  Outcome help = Ludrix({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: ludrix"), std::string::npos);
  Outcome version = Ludrix({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, std::string("ludrix ") + LUDRIX_VERSION + "\n");
  // With no arguments at all, the usage exit code 2 comes back instead of help.
  EXPECT_EQ(Ludrix({}).code, 2);
}

TEST(LudrixCli, ParsesOptionsAndOperands) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
  };
  // Options may sit between operands, and "--" ends option parsing. A failing case must print
  // nothing on stdout, because run never gets to write.
  const Case cases[] = {
      {{"selftest", "echo", "a", "-o", "x", "b"}, 0, "[a][b] o=x flag=0\n"},
      {{"selftest", "echo", "--flag", "", "-"}, 0, "[][-] o=- flag=1\n"},
      {{"selftest", "echo", "--", "--flag"}, 0, "[--flag] o=- flag=0\n"},
      {{"selftest", "echo", "a", "-o"}, 2, ""},
      {{"selftest", "echo", "a", "--bogus"}, 2, ""},
      {{"selftest", "echo"}, 2, ""},
      {{"selftest", "echo", "1", "2", "3", "4"}, 2, ""},
      {{"selftest", "nope"}, 2, ""},
      {{"nogroup", "x"}, 2, ""},
  };
  for (const Case& c : cases) {
    Outcome r = Ludrix(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.out, c.out);
    // Every usage failure must explain itself on stderr.
    if (c.code == 2) {
      EXPECT_FALSE(r.err.empty());
    }
  }
}

TEST(LudrixCli, FailuresAreOneLineOnStderr) {
  Outcome r = Ludrix({"selftest", "echo", "fail"});
  EXPECT_EQ(r.code, 2);
  // The two carriage returns come out as a single space after the "ludrix: " prefix.
  EXPECT_EQ(r.err, "ludrix: first line second line\n");
  EXPECT_EQ(OneLine("Reason:\rbad"), "Reason: bad");
}

}  // namespace
}  // namespace ludrix::cli
