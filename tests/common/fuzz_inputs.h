// The inputs kept for a fuzz target, for the tests that replay them with
// the target's own checks: fuzz/regressions/<target> holds inputs that once
// broke the target, fuzz/corpus/<target> its seeds.  Every target has seeds,
// so a missing or empty seed folder (or an empty regressions folder) fails
// the calling test instead of replaying nothing and passing unseen.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/atomic_file.h"

namespace ludrix::testing {

struct FuzzInput {
  std::string path;
  std::string text;
};

inline std::vector<FuzzInput> FuzzInputs(const std::string& target) {
  namespace fs = std::filesystem;
  std::vector<FuzzInput> inputs;
  for (const char* folder : {"regressions", "corpus"}) {
    const fs::path dir = fs::path(LUDRIX_SOURCE_DIR) / "fuzz" / folder / target;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
      if (std::string(folder) == "corpus") ADD_FAILURE() << "no seed folder " << dir;
      continue;
    }
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file()) paths.push_back(entry.path().string());
    if (paths.empty()) ADD_FAILURE() << "nothing to replay in " << dir;
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
      std::string text, err;
      if (!ReadWholeFile(path, &text, &err)) {
        ADD_FAILURE() << err;
        continue;
      }
      inputs.push_back({path, text});
    }
  }
  return inputs;
}

}  // namespace ludrix::testing
