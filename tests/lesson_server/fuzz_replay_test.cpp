// The server-request fuzz target's seeds and past findings, replayed with
// its own checks, plus each seed cut at every byte.
#include <gtest/gtest.h>

#include "../fuzz/lesson_server_checks.h"
#include "common/fuzz_inputs.h"

namespace ludrix {
namespace {

TEST(LessonServerFuzz, ReplaysInputsAndTheirPrefixes) {
  LessonStore store;
  ASSERT_TRUE(fuzzing::FillServer(store));
  for (const auto& input : testing::FuzzInputs("lesson_server_request")) {
    for (size_t cut = 0; cut <= input.text.size(); ++cut) {
      std::string why;
      EXPECT_TRUE(fuzzing::CheckServerRequest(store, std::string_view(input.text).substr(0, cut), &why))
          << input.path << " cut at " << cut << ": " << why;
    }
  }
}

}  // namespace
}  // namespace ludrix
