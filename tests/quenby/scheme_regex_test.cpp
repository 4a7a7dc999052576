// The regular-expression library the Scheme compilers load, against PCRE2
// called the way the program's own scanner calls it (the same compile
// options, the same anchored "^(...)" wrapper; every case is also run
// through TScanner::ScanStep, so the options cannot drift apart).  1000
// random patterns draw on the constructs the library's header claims, each
// tried on 5 random subjects (two ASCII, three mixing in German and Polish
// letters and characters at the edges of the Unicode classes); all 5000
// cases go to one Chez Scheme run, and both engines must find the same
// anchored match (its end in characters, or none), the Scheme library also
// when it matches in place behind a prefix, as the generated scanners do.  Letters and digits are
// Unicode letters and digits in both.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <gtest/gtest.h>
#include <pcre2.h>

#include <map>
#include <random>
#include <sstream>

#include "common/atomic_file.h"
#include "quenby/compiler_build.h"
#include "quenby/quenby.h"

namespace ludrix::quenby {
namespace {

// The options src/quenby/scanner.cpp compiles token expressions with.
constexpr uint32_t kScannerOptions = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP;

constexpr int kPatterns = 1000;
constexpr int kSubjectsPerPattern = 5;

// The constructs of the dialect that match one character or none.
const char* const kAtoms[] = {
    "a",
    "b",
    "c",
    "1",
    "\xC3\xA4",
    "\xC5\x82",
    ".",
    "-",
    "\\.",
    "[ab]",
    "[^a]",
    "[a-c1]",
    "[\\d_]",
    "[^\\s]",
    "[\xC4\x85-\xC5\xBC]",
    "[^\xC3\xA4\xC3\xB6]",
    "\\xe4",
    "[\\xe0-\\xff]",
    "\\x41",
    "\\d",
    "\\D",
    "\\s",
    "\\S",
    "\\t",
    "\\n",
    "\\r",
    "\\f",
    "\\v",
    "\\e",
    "[[:digit:]]",
    "[[:punct:]]",
    "[[:xdigit:]]",
    "\\w",
    "\\W",
    "\\b",
    "\\B",
    "[[:alpha:]]",
    "[[:alnum:]]",
    "[[:upper:]]",
    "[[:lower:]]",
    "[[:space:]]",
    "[^[:alpha:]]",
    "[\\w.]",
    "$",
};

const char* const kQuantifiers[] = {"", "", "", "*", "+", "?", "{2}", "{1,2}", "{2,}", "*?", "+?", "??", "{1,3}?"};

// Random patterns over kAtoms, groups of every kind, alternation and back
// references to any group opened before, set or not (both engines then
// fail).  Repetitions of parts that can match the empty word are among
// them: after an empty round both engines go on behind the loop.
class PatternMaker {
 public:
  explicit PatternMaker(std::mt19937& rng) : rng_(rng) {}

  // A pattern for inside the scanner's "^(...)"; its own groups are
  // numbered from 2.
  std::string Make() {
    groups_ = 1;
    return Sequence(2);
  }

 private:
  std::string Sequence(int depth) {
    std::string out;
    const int items = 1 + static_cast<int>(rng_() % 3);
    for (int i = 0; i < items; ++i) out += Item(depth);
    if (depth > 0 && rng_() % 5 == 0) out += "|" + Sequence(depth - 1);
    return out;
  }

  std::string Quantifier() { return kQuantifiers[rng_() % std::size(kQuantifiers)]; }

  std::string Item(int depth) {
    const unsigned pick = rng_() % 12;
    if (depth > 0 && pick < 2) {
      static const char* const kOpeners[] = {"(", "(", "(?:", "(?=", "(?!"};
      const std::string open = kOpeners[rng_() % std::size(kOpeners)];
      if (open == "(") ++groups_;
      std::string inner = Sequence(depth - 1);
      if (rng_() % 2) inner += "|" + Sequence(depth - 1);
      // A lookaround matches no text and is not repeated.
      if (open == "(?=" || open == "(?!") return open + inner + ")";
      return open + inner + ")" + Quantifier();
    }
    if (pick == 2 && groups_ > 1) return "\\" + std::to_string(2 + rng_() % (groups_ - 1)) + Quantifier();
    const std::string atom = kAtoms[rng_() % std::size(kAtoms)];
    // Anchors and word boundaries match no text and are not repeated.
    if (atom == "$" || atom == "\\b" || atom == "\\B") return atom;
    return atom + Quantifier();
  }

  std::mt19937& rng_;
  int groups_ = 1;
};

// Characters of the subjects: ASCII letters, digits, spaces and signs, and
// German and Polish letters in both cases.
const char* const kAscii[] = {"a", "b",  "c",  "A",  "1",    "9",  " ",  "_", "-",
                              ".", "\t", "\n", "\r", "\x1b", "\f", "\v", "+"};
// German and Polish letters, and a few characters at the edges of the
// Unicode classes: a superscript two (a number, not a digit), an
// Arabic-Indic three (a digit), a no-break space, a title-case letter, a
// section sign and the euro sign.
const char* const kNonAscii[] = {"\xC3\xA4", "\xC3\xB6", "\xC3\xBC", "\xC3\x9F", "\xC3\x84", "\xC4\x85",
                                 "\xC5\x82", "\xC5\xBB", "\xC5\x9B", "\xC3\xB3", "\xC3\xA9", "\xC4\x98",
                                 "\xC2\xB2", "\xD9\xA3", "\xC2\xA0", "\xC7\x85", "\xC2\xA7", "\xE2\x82\xAC"};

std::string RandomSubject(std::mt19937& rng, bool non_ascii) {
  std::string s;
  const size_t n = rng() % 9;
  for (size_t i = 0; i < n; ++i) {
    if (non_ascii && rng() % 3 == 0) {
      s += kNonAscii[rng() % std::size(kNonAscii)];
    } else {
      s += kAscii[rng() % std::size(kAscii)];
    }
  }
  return s;
}

size_t Characters(const std::string& s, size_t bytes) {
  size_t n = 0;
  for (size_t i = 0; i < bytes; ++i) n += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
  return n;
}

// End of the anchored match in characters, -1 for none, -2 when the pattern
// does not compile.
long PcreMatchEnd(const std::string& pattern, const std::string& subject) {
  const std::string wrapped = "^(" + pattern + ")";
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(wrapped.data()), wrapped.size(), kScannerOptions,
                                   &error, &offset, nullptr);
  if (!code) return -2;
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(code, nullptr);
  const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, md, nullptr);
  const long end = rc >= 0 ? static_cast<long>(Characters(subject, pcre2_get_ovector_pointer(md)[1])) : -1;
  pcre2_match_data_free(md);
  pcre2_code_free(code);
  return end;
}

// The scanner's own step with the pattern as its only token: the length of
// a non-empty match in characters, else 0.
long ScannerMatchLength(const std::string& pattern, const std::string& subject) {
  SilentPrompter prompter;
  TQuenby q(prompter);
  q.NewProject();
  q.Scanner.AddToken("T", pattern, kNewTokenColor);
  const ATestToken step = q.Scanner.ScanStep(subject);
  return step.TokenCode == 100 ? static_cast<long>(Characters(step.Text, step.Text.size())) : 0;
}

// A Scheme string literal; control characters as hexadecimal escapes, so
// the reader keeps a carriage return as it is.
std::string SchemeString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7f) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%x;", u);
      out += buffer;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

TEST(SchemeRegex, AgreesWithTheScannersPcreOnRandomPatterns) {
  ASSERT_TRUE(FindProgram("scheme")) << "Chez Scheme is not installed; scripts/setup.sh installs it";
  std::mt19937 rng(2024);
  PatternMaker maker(rng);
  struct Case {
    std::string pattern, subject;
  };
  std::vector<Case> cases;
  int non_ascii = 0;
  for (int p = 0; p < kPatterns; ++p) {
    const std::string pattern = maker.Make();
    for (int k = 0; k < kSubjectsPerPattern; ++k) {
      // Two subjects of each pattern are ASCII, the others mixed.
      const std::string subject = RandomSubject(rng, k >= 2);
      non_ascii += Characters(subject, subject.size()) != subject.size();
      cases.push_back({pattern, subject});
    }
  }
  // The cases go in as data, read one by one: compiling them as one
  // expression would cost Chez more than matching them.
  std::string data;
  for (const Case& c : cases)
    data += "(" + SchemeString("^(" + c.pattern + ")") + " " + SchemeString(c.subject) + ")\n";
  const std::string data_file = testing::TempDir() + "quenby_regex_cases.txt";
  ASSERT_TRUE(WriteFileAtomically(data_file, data, nullptr));
  const std::string program = "(load " + SchemeString(std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/pregexp.ss") +
                              ")\n" + "(call-with-input-file " + SchemeString(data_file) +
                              "\n  (lambda (in)\n"
                              "    (let loop ((c (read in)))\n"
                              "      (unless (eof-object? c)\n"
                              "        (let ((m (pregexp-match-positions (car c) (cadr c)))\n"
                              "              (e ((pregexp-matcher (car c)) (string-append \"x1 \" (cadr c)) 3)))\n"
                              "          (display (if m (cdar m) -1)) (display \" \")\n"
                              "          (display (if e (- e 3) -1)) (newline))\n"
                              "        (loop (read in))))))\n";
  const std::string script = testing::TempDir() + "quenby_regex_cases.ss";
  ASSERT_TRUE(WriteFileAtomically(script, program, nullptr));
  const ProcessResult run = RunProcess({"scheme", "--script", script}, "", 120000);
  ASSERT_EQ(run.exit_code, 0) << run.output.substr(0, 2000);
  const std::vector<std::string> lines = SplitLines(run.output);
  ASSERT_EQ(lines.size(), cases.size()) << run.output.substr(0, 2000);

  // Patterns that matched something non-empty, per construct: each must
  // have been tried for real.
  std::map<std::string, int> useful;
  int matched = 0, failures = 0;
  for (size_t i = 0; i < cases.size() && failures < 20; ++i) {
    const Case& c = cases[i];
    const long expected = PcreMatchEnd(c.pattern, c.subject);
    ASSERT_NE(expected, -2) << c.pattern;
    const std::string where = "^(" + c.pattern + ") on \"" + c.subject + "\"";
    // The whole subject, and the subject behind a prefix matched in place
    // at its start (the scanners' way), must both give PCRE2's end.
    if (lines[i] != std::to_string(expected) + " " + std::to_string(expected)) {
      ADD_FAILURE() << where << ": Scheme " << lines[i] << ", PCRE2 " << expected;
      ++failures;
    }
    EXPECT_EQ(ScannerMatchLength(c.pattern, c.subject), std::max(expected, 0L)) << where;
    if (expected > 0) {
      ++matched;
      for (const char* atom : kAtoms)
        if (c.pattern.find(atom) != std::string::npos) ++useful[atom];
      for (const char* construct : {"(?=", "(?!", "(?:", "\\2"})
        if (c.pattern.find(construct) != std::string::npos) ++useful[construct];
    }
  }
  EXPECT_GT(matched, static_cast<int>(cases.size()) / 10);  // not all trivial failures
  EXPECT_GT(non_ascii, static_cast<int>(cases.size()) / 3);
  for (const char* atom : kAtoms) EXPECT_GT(useful[atom], 0) << atom;
  for (const char* construct : {"(?=", "(?!", "(?:", "\\2"}) EXPECT_GT(useful[construct], 0) << construct;
}

}  // namespace
}  // namespace ludrix::quenby
