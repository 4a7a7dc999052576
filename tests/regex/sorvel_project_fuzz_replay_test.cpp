// Replays the kept inputs of the Sorvel project fuzz target (its seeds: a
// project with both graphs, Kelvane's hand-over, an odd but readable
// document, a truncated file and a foreign root) with the target's checks:
// a refused text says why; a read project writes a text that reads back and
// writes the same text again.
#include <gtest/gtest.h>

#include "common/fuzz_inputs.h"
#include "regex/sorvel_project.h"

namespace ludrix {
namespace {

TEST(FuzzRegressions, SorvelProjectReader) {
  int read = 0, refused = 0;
  for (const testing::FuzzInput& input : testing::FuzzInputs("sorvel_project")) {
    SCOPED_TRACE(input.path);
    SorvelProject project;
    std::string err;
    if (!ReadSorvelProject(input.text, "", &project, &err)) {
      EXPECT_FALSE(err.empty());
      ++refused;
      continue;
    }
    ++read;
    const std::string first = SorvelProjectText(project, true);
    SorvelProject again;
    ASSERT_TRUE(ReadSorvelProject(first, "", &again, &err)) << err << "\n" << first;
    const std::string second = SorvelProjectText(again, true);
    SorvelProject third;
    ASSERT_TRUE(ReadSorvelProject(second, "", &third, &err)) << err;
    EXPECT_EQ(SorvelProjectText(third, true), second);
  }
  // The seeds reach both outcomes.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace ludrix
