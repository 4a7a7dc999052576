// Replays the kept inputs of the T-diagram reader's fuzz target (the test
// fixtures and golden diagrams, a truncated file, extreme positions, a
// foreign root) with the target's own checks.
#include <gtest/gtest.h>

#include "../fuzz/tdiagram_checks.h"
#include "common/fuzz_inputs.h"

namespace ludrix::ostrel {
namespace {

TEST(FuzzRegressions, TDiagramReader) {
  int read = 0, refused = 0;
  for (const testing::FuzzInput& input : testing::FuzzInputs("tdiagram_xml")) {
    bool ok = false;
    EXPECT_EQ(CheckTDiagramInput(input.text, &ok), "") << input.path;
    (ok ? read : refused)++;
  }
  EXPECT_GE(read, 7);
  EXPECT_GE(refused, 2);
}

}  // namespace
}  // namespace ludrix::ostrel
