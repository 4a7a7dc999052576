// The C parser we write against the one byacc writes, both built with cc:
// on random conflict-free grammars, random sentences of the grammar must
// be accepted by ours, and random token strings (sentences with one token
// changed, dropped or added, and strings of random tokens) must be
// accepted or rejected exactly as byacc's parser decides.  Cyclic grammars
// (A =>+ A) are left out: both parsers may reduce around the cycle forever.
// Precedence is left out too: byacc lets a %nonassoc operator through by
// its default reduction ("a < b < c" passes), which ours rejects, as the
// declaration means (c_parser_test.cpp pins that).
#include <gtest/gtest.h>

#include "yacc/yacc_support.h"

namespace yacc_test {
namespace {

const std::string kYacc = std::string(LUDRIX_BIN_DIR) + "/yacc";

// Reads one token string per line (token numbers), prints yyparse's result per line.
const char* kPrologue = R"(#include <stdio.h>
#include <stdlib.h>
static int toks[4096];
static int ntok, pos;
int yylex(void) { return pos < ntok ? toks[pos++] : 0; }
void yyerror(const char *s) { (void)s; }
)";
const char* kEpilogue = R"(int main(void) {
  static char line[65536];
  while (fgets(line, sizeof line, stdin)) {
    char *p = line, *e;
    ntok = pos = 0;
    for (;;) {
      long v = strtol(p, &e, 10);
      if (e == p || ntok >= 4096) break;
      toks[ntok++] = (int)v;
      p = e;
    }
    printf("%d\n", yyparse());
  }
  return 0;
}
)";

std::string Numbers(const RandomGrammar& g, const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += std::to_string(g.token_value.at(w)) + " ";
  return s;
}

TEST(DifferentialParse, OurCParserDecidesAsByaccs) {
  if (!HaveProgram("byacc") || !HaveProgram("cc")) GTEST_SKIP() << "byacc or cc is not installed";
  const std::string folder = ScratchFolder("diff");
  std::mt19937 rng(7);
  int grammars = 0, attempts = 0;
  while (grammars < 6 && attempts++ < 400) {
    RandomGrammar g = MakeRandomGrammar(rng, false);
    std::vector<std::string> sentence;
    if (IsCyclic(g) || !RandomSentence(g, rng, 12, &sentence)) continue;
    WriteText(folder + "/g.y", g.Text(kPrologue, kEpilogue));
    int status = 0;
    std::string report = Shell("cd " + folder + " && " + kYacc + " -o ours.c g.y", &status);
    ASSERT_EQ(status, 0) << report;
    if (report.find("conflict") != std::string::npos) continue;
    ++grammars;
    Shell("cd " + folder + " && byacc -o theirs.c g.y");
    std::string built = Shell("cd " + folder + " && cc -w -o ours ours.c && cc -w -o theirs theirs.c", &status);
    ASSERT_EQ(status, 0) << built << "\n" << g.Text("", "");

    std::string inputs;
    std::vector<bool> is_sentence;
    for (int k = 0; k < 60; ++k) {
      std::vector<std::string> w;
      RandomSentence(g, rng, 4 + k % 20, &w);
      inputs += Numbers(g, w) + "\n";
      is_sentence.push_back(true);
      // One edit of the sentence.
      const int edit = static_cast<int>(rng() % 3);
      const std::string& any = g.tokens[rng() % g.tokens.size()];
      if (edit == 0 || w.empty()) {
        w.insert(w.begin() + static_cast<long>(w.empty() ? 0 : rng() % (w.size() + 1)), any);
      } else if (edit == 1) {
        w.erase(w.begin() + static_cast<long>(rng() % w.size()));
      } else {
        w[rng() % w.size()] = any;
      }
      inputs += Numbers(g, w) + "\n";
      is_sentence.push_back(false);
      // Random tokens.
      std::vector<std::string> r;
      for (size_t n = rng() % 7; n > 0; --n) r.push_back(g.tokens[rng() % g.tokens.size()]);
      inputs += Numbers(g, r) + "\n";
      is_sentence.push_back(false);
    }
    WriteText(folder + "/in.txt", inputs);
    const std::string ours = Shell("cd " + folder + " && ./ours < in.txt");
    const std::string theirs = Shell("cd " + folder + " && ./theirs < in.txt");
    ASSERT_EQ(ours, theirs) << g.Text("", "") << inputs;
    std::istringstream lines(ours);
    std::string line;
    for (size_t k = 0; std::getline(lines, line); ++k) {
      if (is_sentence[k]) {
        EXPECT_EQ(line, "0") << "a sentence was rejected\n" << g.Text("", "");
      }
    }
  }
  EXPECT_EQ(grammars, 6);
}

}  // namespace
}  // namespace yacc_test
