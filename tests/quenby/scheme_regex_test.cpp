// The regular-expression library the Scheme compilers load, against PCRE2
// (the engine of the program's own scanner): random patterns over the
// constructs token expressions use, random subjects, one Chez Scheme run
// for all cases.  Both must find the same anchored match.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <gtest/gtest.h>
#include <pcre2.h>

#include <random>
#include <sstream>

#include "common/atomic_file.h"
#include "quenby/compiler_build.h"
#include "quenby/quenby.h"

namespace ludrix::quenby {
namespace {

std::string RandomPattern(std::mt19937& rng, int depth) {
  static const char* const kAtoms[] = {"a",   "b",   "c",   ".", "[ab]",        "[^a]", "[a-c1]", "\\d",
                                       "\\w", "\\s", "\\.", "-", "[[:alpha:]]", "\\W",  "[\\d_]"};
  static const char* const kQuantifiers[] = {"", "", "", "*", "+", "?", "{2}", "{1,2}", "{2,}", "*?", "+?", "??"};
  std::string out;
  int items = 1 + static_cast<int>(rng() % 3);
  for (int i = 0; i < items; ++i) {
    std::string atom;
    if (depth > 0 && rng() % 4 == 0) {
      std::string inner = RandomPattern(rng, depth - 1);
      if (rng() % 2) inner += "|" + RandomPattern(rng, depth - 1);
      atom = (rng() % 2 ? "(" : "(?:") + inner + ")";
    } else {
      atom = kAtoms[rng() % std::size(kAtoms)];
    }
    out += atom + kQuantifiers[rng() % std::size(kQuantifiers)];
  }
  if (depth > 0 && rng() % 5 == 0) out += "|" + RandomPattern(rng, depth - 1);
  return out;
}

long PcreMatchEnd(const std::string& pattern, const std::string& subject) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0, &error, &offset,
                                   nullptr);
  if (!code) return -2;
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(code, nullptr);
  int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, md, nullptr);
  long end = rc >= 0 ? static_cast<long>(pcre2_get_ovector_pointer(md)[1]) : -1;
  pcre2_match_data_free(md);
  pcre2_code_free(code);
  return end;
}

std::string SchemeString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

TEST(SchemeRegex, AgreesWithPcreOnRandomPatterns) {
  ASSERT_TRUE(FindProgram("scheme")) << "Chez Scheme is not installed; scripts/setup.sh installs it";
  std::mt19937 rng(2024);
  const std::string alphabet = "abc1 _-.";
  std::vector<std::pair<std::string, std::string>> cases;
  while (cases.size() < 400) {
    std::string pattern = "^(" + RandomPattern(rng, 2) + ")";
    for (int k = 0; k < 4; ++k) {
      std::string subject;
      size_t n = rng() % 8;
      for (size_t i = 0; i < n; ++i) subject += alphabet[rng() % alphabet.size()];
      cases.emplace_back(pattern, subject);
    }
  }
  std::string program = "(load " + SchemeString(std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/pregexp.ss") + ")\n";
  program +=
      "(for-each (lambda (c) (let ((m (pregexp-match-positions (car c) (cadr c))))\n"
      "  (display (if m (cdar m) -1)) (newline)))\n  (list\n";
  for (const auto& [pattern, subject] : cases)
    program += "   (list " + SchemeString(pattern) + " " + SchemeString(subject) + ")\n";
  program += "))\n";
  std::string script = testing::TempDir() + "quenby_regex_cases.ss";
  ASSERT_TRUE(WriteFileAtomically(script, program, nullptr));
  ProcessResult run = RunProcess({"scheme", "--script", script}, "", 60000);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  std::vector<std::string> lines = SplitLines(run.output);
  ASSERT_EQ(lines.size(), cases.size()) << run.output;
  int matched = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    long expected = PcreMatchEnd(cases[i].first, cases[i].second);
    ASSERT_NE(expected, -2) << cases[i].first;
    EXPECT_EQ(lines[i], std::to_string(expected)) << cases[i].first << " on \"" << cases[i].second << "\"";
    matched += expected > 0;
  }
  EXPECT_GT(matched, 50);  // the cases are not all trivial failures
}

}  // namespace
}  // namespace ludrix::quenby
