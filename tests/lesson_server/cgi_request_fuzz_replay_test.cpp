// The CGI-request fuzz target's seeds and past findings, replayed with its
// own checks, plus each seed cut at every byte.
#include <gtest/gtest.h>

#include "../fuzz/cgi_request_checks.h"
#include "common/fuzz_inputs.h"

namespace ludrix {
namespace {

TEST(CgiRequestFuzz, ReplaysInputsAndTheirPrefixes) {
  for (const auto& input : testing::FuzzInputs("cgi_request")) {
    for (size_t cut = 0; cut <= input.text.size(); ++cut) {
      std::string why;
      EXPECT_TRUE(fuzzing::CheckCgiRequest(std::string_view(input.text).substr(0, cut), &why))
          << input.path << " cut at " << cut << ": " << why;
    }
  }
}

}  // namespace
}  // namespace ludrix
