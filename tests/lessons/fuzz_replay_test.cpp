// The lesson-answer fuzz target's seeds and past findings, replayed with
// its own checks, plus answers cut at every byte of a seed.
#include <gtest/gtest.h>

#include "../fuzz/lesson_answer_checks.h"
#include "common/fuzz_inputs.h"

namespace ludrix {
namespace {

TEST(LessonAnswerFuzz, ReplaysInputsAndTheirPrefixes) {
  for (const auto& input : testing::FuzzInputs("lesson_answer")) {
    for (size_t cut = 0; cut <= input.text.size(); ++cut) {
      std::string why;
      EXPECT_TRUE(fuzzing::CheckAnswer(std::string_view(input.text).substr(0, cut), &why))
          << input.path << " cut at " << cut << ": " << why;
    }
  }
}

}  // namespace
}  // namespace ludrix
