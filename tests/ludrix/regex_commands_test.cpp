// "ludrix regex simplify | automaton" and "ludrix automaton to-regex": the
// normal form, the automaton of each pipeline stage, the size limit and
// the stopped conversion.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "automaton/automaton_transformation.h"
#include "command.h"
#include "common/atomic_file.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

// The folder name holds only the process id, so every test of this fixture reuses the same folder,
// which TearDown empties after each test.
class RegexCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("ludrix_regex_cli_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(RegexCommands, Simplify) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
  };
  // Exit code 2 marks refused input: a dangling +, a character outside the alphabet, a missing
  // --alphabet, an alphabet holding a parenthesis, and an alphabet of empty symbols. Symbols of
  // several letters, such as ab, are accepted. Refused runs print nothing on stdout.
  const Case cases[] = {
      {{"regex", "simplify", "b+a+a*", "--alphabet", "a,b"}, 0, "a*+b\n"},
      {{"regex", "simplify", "EPSILON+(ab)*(ab)*", "--alphabet", "a,b"}, 0, "(ab)*+EPSILON\n"},
      {{"regex", "simplify", "abab", "--alphabet", "a,ab,b"}, 0, "abab\n"},
      {{"regex", "simplify", "a+", "--alphabet", "a,b"}, 2, ""},
      {{"regex", "simplify", "a$b", "--alphabet", "a,b"}, 2, ""},
      {{"regex", "simplify", "ab"}, 2, ""},
      {{"regex", "simplify", "ab", "--alphabet", "a,(b"}, 2, ""},
      {{"regex", "simplify", "ab", "--alphabet", ","}, 2, ""},
  };
  for (const Case& c : cases) {
    Outcome r = Ludrix(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[2] << " " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[2];
    // A refusal must fit in a single line on stderr.
    if (c.code != 0) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
  }
}

TEST_F(RegexCommands, AutomatonStages) {
  const std::string expression = "(a+b)*a(a+b)";
  // The minimal automaton of "second letter from the end is a" has four
  // states; without the trap the deterministic automaton has as many.
  struct Case {
    std::string stage;
    std::string kind;
  };
  // Each stage is written with -o and loaded back. The kind checked is the one stored in the file,
  // so the minimal automaton is stored as NEA.
  const Case cases[] = {{"epsilon", "NEA"}, {"nea", "NEA"}, {"dea", "DEA"}, {"min", "NEA"}};
  TAutomaton reference;
  for (const Case& c : cases) {
    std::string path = Path(c.stage + ".xml");
    Outcome r = Ludrix({"regex", "automaton", expression, "--alphabet", "a,b", "--stage", c.stage, "-o", path});
    ASSERT_EQ(r.code, 0) << c.stage << ": " << r.err;
    TAutomaton a;
    std::string err;
    ASSERT_TRUE(LoadAutomatonFile(path, a, &err)) << err;
    EXPECT_EQ(a.GetKind(), c.kind) << c.stage;
    // The epsilon stage comes first in cases and fills reference; every later stage must accept
    // the same language as it. This stage also names its start state s and places it at Left 100.
    if (c.stage == "epsilon") {
      ASSERT_TRUE(reference.Restore(a.Snapshot()));
      EXPECT_EQ(a.Automaton.InitialState, "s");
      EXPECT_EQ(a.FindState("s")->Layout.Left, 100);
    } else {
      EXPECT_TRUE(CompareLanguages(reference, a).equivalent) << c.stage;
    }
    // The minimal automaton names its initial state q_0.
    if (c.stage == "min") {
      EXPECT_EQ(a.Automaton.States.size(), 4u);
      EXPECT_EQ(a.Automaton.InitialState, "q_0");
    }
  }
  // Without -o the document goes to stdout.
  Outcome r = Ludrix({"regex", "automaton", "a", "--alphabet", "a"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("<AUTOMATON>"), std::string::npos);
  // An unknown stage and a malformed expression are both argument errors with code 2.
  EXPECT_EQ(Ludrix({"regex", "automaton", "a", "--alphabet", "a", "--stage", "odd"}).code, 2);
  EXPECT_EQ(Ludrix({"regex", "automaton", "(a", "--alphabet", "a"}).code, 2);
}

TEST_F(RegexCommands, AutomatonSizeLimit) {
  std::string text;
  // Builds a single word of eighty letters a.
  for (int i = 0; i < 80; ++i) text += "a";
  // The window's 300-state guard does not hold on the command line, which
  // says how large the result is.
  Outcome r = Ludrix({"regex", "automaton", text, "--alphabet", "a", "--stage", "dea"});
  // Without --max-states, the dea stage succeeds and reports the state count on stderr, which
  // leaves stdout to the document.
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "ludrix: 82 states\n");
  EXPECT_EQ(Ludrix({"regex", "automaton", text, "--alphabet", "a", "--stage", "epsilon"}).code, 0);
  // --max-states stops the subset construction past N states.
  r = Ludrix({"regex", "automaton", text, "--alphabet", "a", "--stage", "dea", "--max-states", "81"});
  // Exit code 1 tells a stopped conversion apart from bad arguments, which give 2.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "ludrix: The deterministic automaton would have more than 81 states; the conversion was stopped.\n");
  // The limit is inclusive: 82 states pass with --max-states 82, while 81 stops the conversion.
  EXPECT_EQ(Ludrix({"regex", "automaton", text, "--alphabet", "a", "--stage", "dea", "--max-states", "82"}).code, 0);
  // Zero, a negative number, a non-number and a number with trailing characters are all refused as
  // arguments.
  for (const char* bad : {"0", "-3", "x", "5x"})
    EXPECT_EQ(Ludrix({"regex", "automaton", "a", "--alphabet", "a", "--max-states", bad}).code, 2) << bad;
}

TEST_F(RegexCommands, ToRegex) {
  // The words over a and b with an even number of a.
  TAutomaton a;
  // A two-state DEA in which a switches between even and odd and b stays put. Even is both initial
  // and final.
  a.Automaton.Kind = "DEA";
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  a.AddState("even")->Final = true;
  a.AddState("odd");
  a.AddCondition(a.AddTransition(a.FindState("even"), "odd"), "a");
  a.AddCondition(a.AddTransition(a.FindState("even"), "even"), "b");
  a.AddCondition(a.AddTransition(a.FindState("odd"), "even"), "a");
  a.AddCondition(a.AddTransition(a.FindState("odd"), "odd"), "b");
  a.Automaton.InitialState = "even";
  std::string err;
  ASSERT_TRUE(SaveAutomatonFile(a, Path("even.xml"), &err)) << err;
  Outcome r = Ludrix({"automaton", "to-regex", Path("even.xml")});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_FALSE(r.out.empty());
  // Drops the trailing newline; the non-empty check above ensures there is a byte to drop.
  std::string expression = r.out.substr(0, r.out.size() - 1);
  // Back to an automaton: the same language.
  ASSERT_EQ(Ludrix({"regex", "automaton", expression, "--alphabet", "a,b", "-o", Path("back.xml")}).code, 0);
  TAutomaton back;
  ASSERT_TRUE(LoadAutomatonFile(Path("back.xml"), back, &err)) << err;
  // The round trip must give back the same language, whatever form the printed expression takes.
  EXPECT_TRUE(CompareLanguages(a, back).equivalent) << expression;

  // With no final state the language is empty, so to-regex exits with 1 and prints nothing. A
  // missing file is an argument error with code 2.
  a.FindState("even")->Final = false;
  ASSERT_TRUE(SaveAutomatonFile(a, Path("none.xml"), &err)) << err;
  Outcome none = Ludrix({"automaton", "to-regex", Path("none.xml")});
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(Ludrix({"automaton", "to-regex", Path("missing.xml")}).code, 2);
}

}  // namespace
}  // namespace ludrix::cli
