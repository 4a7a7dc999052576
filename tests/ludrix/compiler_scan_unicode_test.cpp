// `ludrix compiler scan` on German and Polish text: letters and digits are
// Unicode letters and digits in every class of a token expression, as in
// the generated compilers (tests/quenby/golden/unicode_classes holds the
// project and what each target makes of its classes).
#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

TEST(CompilerScanUnicode, LettersBeyondAsciiAreLetters) {
  const std::string project = std::string(LUDRIX_SOURCE_DIR) + "/tests/quenby/golden/unicode_classes/project.xml";
  const std::string input = testing::TempDir() + "unicode_scan_input.txt";
  struct Case {
    std::string text;
    int code;
    std::string out;
  };
  const Case cases[] = {
      {"\xC3\xA4"
       "b + x",
       0,
       "Name \"\xC3\xA4"
       "b\"\nPlus \"+\"\nName \"x\"\n"},
      // Capital ties with Name and comes first; a digit makes the word longer.
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87 + stra\xC3\x9F"
       "e2 \xC2\xA7 x",
       0,
       "Capital \"Gr\xC3\xBC\xC3\x9F"
       "e\"\nCapital \"\xC5\xBB\xC3\xB3\xC5\x82\xC4\x87\"\nPlus \"+\"\n"
       "Number \"stra\xC3\x9F"
       "e2\"\nSign \"\xC2\xA7\"\nName \"x\"\n"},
      // An Arabic-Indic three is a digit, so \w takes it; a no-break space
      // is a space.
      {"x\xD9\xA3\xC2\xA0y", 0, "Number \"x\xD9\xA3\"\nName \"y\"\n"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileAtomically(input, c.text, nullptr));
    const Outcome r = Ludrix({"compiler", "scan", project, input});
    EXPECT_EQ(r.code, c.code) << c.text << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.text;
  }
}

}  // namespace
}  // namespace ludrix::cli
