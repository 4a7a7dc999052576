// What the command line prints stays proportionate to what was asked:
// "grammar parse --count" prints the tree count alone and "--no-forms" the
// derivation's rule lines alone, both agreeing with the full output; an
// error message quotes at most kMaxQuoted bytes of the input it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "command.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

// Each test gets its own scratch folder, created before it and removed after it, so the grammar
// files written by File never outlive the test.
class OutputSize : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the run's random seed and the current test's name, so two tests of
    // this fixture never share a folder within one run.
    dir_ = std::filesystem::temp_directory_path() /
           ("ludrix_output_size_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writes text to a file of that name inside the scratch folder, replacing any earlier file of
  // the same name, and returns the full path for use as a command argument.
  std::string File(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    std::ofstream(path) << text;
    return path;
  }

  std::filesystem::path dir_;
};

// The full output's parts: the count after "trees: ", and the rule lines
// before the empty line.
struct FullParse {
  std::string count;
  std::string lines;
};

// Cuts the full output at its first newline and at its first blank line. For an output whose first
// line is "trees: 1", followed by the rule lines "L1" and "L2" and then a blank line, first_end is
// 8 and blank is 14. So count is substr(7, 1), giving "1", and lines is substr(9, 6), giving both
// rule lines with their newlines but not the blank line.
FullParse Split(const std::string& out) {
  const size_t first_end = out.find('\n');
  const size_t blank = out.find("\n\n");
  EXPECT_EQ(out.rfind("trees: ", 0), 0u) << out;
  EXPECT_NE(blank, std::string::npos) << out;
  return {out.substr(7, first_end - 7), out.substr(first_end + 1, blank - first_end)};
}

TEST_F(OutputSize, CountAndRuleLinesAgreeWithTheFullDerivation) {
  struct Case {
    std::string grammar;
    std::string sentence;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"S -> 'a' S 'b' |\n", "aabb", {}},
      {"S -> 'a' S 'b' |\n", "aabb", {"--rightmost"}},
      // Ambiguous: several trees, the selection and its fallback.
      {"E -> E '+' E | 'a'\n", "a+a+a+a", {}},
      {"E -> E '+' E | 'a'\n", "a+a+a+a", {"--tree", "3", "--rightmost"}},
      {"E -> E '+' E | 'a'\n", "a+a+a+a", {"--tree", "20"}},
      {"E -> E '+' E | 'a'\n", "a+a+a+a+a+a+a+a+a+a+a+a+a+a", {"--tree", "7"}},
      {"S -> A B\nA -> 'x' | EPSILON\nB -> 'y' A\n", "y", {}},
  };
  for (const Case& c : cases) {
    // Every case rewrites the same g.txt, so the path stays the same and only the grammar in it
    // changes.
    const std::string path = File("g.txt", c.grammar);
    SCOPED_TRACE(c.grammar + c.sentence);
    // Each case runs three times: plain, with --count and with --no-forms. The extra option always
    // goes after the case's own options.
    auto run = [&](const char* extra) {
      std::vector<std::string> args = {"grammar", "parse", path, c.sentence};
      args.insert(args.end(), c.options.begin(), c.options.end());
      if (extra) args.push_back(extra);
      return Ludrix(args);
    };
    // The full run must succeed before it is split; ASSERT leaves the test on failure, so Split
    // only ever sees successful output.
    const Outcome full = run(nullptr);
    ASSERT_EQ(full.code, 0) << full.err;
    const FullParse parts = Split(full.out);
    const Outcome count = run("--count");
    EXPECT_EQ(count.code, 0);
    // With --count, the output is the number alone on one line, without the "trees: " prefix.
    EXPECT_EQ(count.out, parts.count + "\n");
    const Outcome lines = run("--no-forms");
    EXPECT_EQ(lines.code, 0);
    // With --no-forms, the output keeps the header line and the rule lines and drops everything
    // from the blank line on.
    EXPECT_EQ(lines.out, "trees: " + parts.count + "\n" + parts.lines);
  }
}

// For each of --count and --no-forms, a refused sentence must give exactly the full run's exit
// code, stdout and stderr, so neither option changes how an error is reported. "aab" is
// unbalanced, and "abc" holds a c that the grammar has no terminal for.
TEST_F(OutputSize, CountAndRuleLinesRefuseAsTheFullDerivationDoes) {
  const std::string path = File("g.txt", "S -> 'a' S 'b' |\n");
  for (const char* option : {"--count", "--no-forms"}) {
    SCOPED_TRACE(option);
    for (const char* sentence : {"aab", "abc"}) {
      const Outcome full = Ludrix({"grammar", "parse", path, sentence});
      const Outcome cut = Ludrix({"grammar", "parse", path, sentence, option});
      EXPECT_EQ(cut.code, full.code);
      EXPECT_EQ(cut.out, full.out);
      EXPECT_EQ(cut.err, full.err);
    }
  }
}

TEST_F(OutputSize, LongSentenceGivesLinearOutput) {
  // 2,001 tokens: the rule lines grow with the sentence, the forms with
  // its square.
  std::string sentence = "a";
  for (int k = 0; k < 1000; ++k) sentence += "+a";
  // The grammar is left recursive with a single way to derive each sentence, so --count must print
  // 1 whatever the length.
  const std::string path = File("g.txt", "E -> E '+' 'a' | 'a'\n");
  EXPECT_EQ(Ludrix({"grammar", "parse", path, sentence, "--count"}).out, "1\n");
  const Outcome lines = Ludrix({"grammar", "parse", path, sentence, "--no-forms"});
  EXPECT_EQ(lines.code, 0);
  // Both bounds are measured against the sentence's 2,001 bytes. The rule lines must stay under 20
  // output bytes per input byte, while the full output with its forms must exceed 100 per input
  // byte.
  EXPECT_LT(lines.out.size(), 20 * sentence.size());
  EXPECT_GT(Ludrix({"grammar", "parse", path, sentence}).out.size(), 100 * sentence.size());
}

// Quoted returns inputs of up to kMaxQuoted bytes unchanged. Longer ones are cut so that the kept
// part plus "..." is kMaxQuoted bytes: kMaxQuoted + 1 x's become kMaxQuoted - 3 x's followed by
// the dots.
TEST(QuotedInput, CutsLongInputAtACharacterBoundary) {
  EXPECT_EQ(Quoted(""), "");
  const std::string exact(kMaxQuoted, 'x');
  EXPECT_EQ(Quoted(exact), exact);
  const std::string cut = Quoted(exact + "y");
  EXPECT_EQ(cut, std::string(kMaxQuoted - 3, 'x') + "...");
  // A two-byte character straddling the cut is dropped whole.
  const std::string umlaut = std::string(kMaxQuoted - 4, 'x') + "\xC3\xA4" + std::string(10, 'z');
  // The two bytes sit at offsets kMaxQuoted - 4 and kMaxQuoted - 3, so keeping kMaxQuoted - 3
  // bytes would split them. The whole character goes instead, and the result is one byte short of
  // the limit.
  EXPECT_EQ(Quoted(umlaut), std::string(kMaxQuoted - 4, 'x') + "...");
  // Whatever the input, the result must not exceed kMaxQuoted bytes.
  for (const std::string& s : {std::string(1000, 'a'), std::string(500, 'a') + "\xE2\x82\xAC"})
    EXPECT_LE(Quoted(s).size(), kMaxQuoted);
}

// 100,000 opening parentheses are placed wherever a command may quote input back: an expression,
// an alphabet, option names and values, a group name, a command name and output file names.
TEST_F(OutputSize, ErrorMessagesQuoteAtMostAShortPieceOfTheInput) {
  const std::string huge(100'000, '(');
  const std::string grammar = File("g.txt", "S -> 'a'\n");
  const std::vector<std::vector<std::string>> calls = {
      {"regex", "simplify", huge, "--alphabet", "a,b"},
      {"regex", "automaton", huge, "--alphabet", "a,b"},
      {"regex", "simplify", "a", "--alphabet", "a,b(" + huge},
      {"grammar", "check", grammar, "--" + huge},
      {"grammar", "check", grammar, "--" + huge + "=1"},
      {huge, "check"},
      {"grammar", huge},
      {"compiler", "generate", std::string(LUDRIX_SOURCE_DIR) + "/tests/quenby/fixtures/sums.xml", "--target", huge,
       "-o", (dir_ / "x.ss").string()},
      {"automaton", "draw", grammar, "out" + huge},
      {"automaton", "draw", grammar, "out.svg", "--scale", huge},
  };
  for (const auto& args : calls) {
    // Only the first 20 bytes of the second argument go into the trace, since that argument may
    // itself be the huge string.
    SCOPED_TRACE(args[0] + " " + args[1].substr(0, 20));
    const Outcome o = Ludrix(args);
    EXPECT_NE(o.code, 0);
    ASSERT_FALSE(o.err.empty());
    const std::string first_line = o.err.substr(0, o.err.find('\n'));
    // The first error line must stay below kMaxQuoted plus 120 bytes of message text and must
    // contain "...", showing that the quote was cut. The failure printout is itself trimmed to 200
    // bytes.
    EXPECT_LT(first_line.size(), kMaxQuoted + 120) << first_line.substr(0, 200);
    EXPECT_NE(first_line.find("..."), std::string::npos) << first_line.substr(0, 200);
  }
}

}  // namespace
}  // namespace ludrix::cli
