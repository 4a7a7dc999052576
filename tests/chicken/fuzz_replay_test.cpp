// The chicken-program fuzz target's seeds and past findings, replayed with
// its own checks, plus each seed cut at every byte.
#include <gtest/gtest.h>

#include "../fuzz/chicken_checks.h"
#include "common/fuzz_inputs.h"

namespace ludrix {
namespace {

TEST(ChickenProgramFuzz, ReplaysInputsAndTheirPrefixes) {
  for (const auto& input : testing::FuzzInputs("chicken_program")) {
    for (size_t cut = 0; cut <= input.text.size(); ++cut) {
      std::string why;
      EXPECT_TRUE(fuzzing::CheckChickenProgram(std::string_view(input.text).substr(0, cut), &why))
          << input.path << " cut at " << cut << ": " << why;
    }
  }
}

}  // namespace
}  // namespace ludrix
