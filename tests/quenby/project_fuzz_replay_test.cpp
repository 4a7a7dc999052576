// Replays the kept inputs of the project-file fuzz target (its seeds: the
// test fixtures, a project with semantic and global code, and slightly
// broken files) with the target's checks: a project that reads writes a
// text that reads back to the same text, and an LL(1) project generates a
// compiler for every target language.
#include <gtest/gtest.h>

#include "common/fuzz_inputs.h"
#include "common/prompter.h"
#include "quenby/compiler_generation.h"
#include "quenby/quenby.h"

namespace ludrix::quenby {
namespace {

TEST(FuzzRegressions, QuenbyProjectReader) {
  int read = 0, generated = 0, refused = 0;
  for (const testing::FuzzInput& input : testing::FuzzInputs("quenby_project")) {
    SCOPED_TRACE(input.path);
    SilentPrompter prompter;
    TQuenby q(prompter);
    q.NewProject();
    if (!q.LoadFromText(input.text)) {
      ++refused;
      continue;
    }
    ++read;
    const std::string first = q.Serialise();
    TQuenby again(prompter);
    ASSERT_TRUE(again.LoadFromText(first)) << first;
    EXPECT_EQ(again.Serialise(), first);
    if (q.Parser.Rules.empty()) continue;
    TCompilerGenerator gen(q);
    if (!gen.CheckLL1()) continue;
    for (auto target : {TargetLanguage::CSharp, TargetLanguage::Scheme, TargetLanguage::Delphi, TargetLanguage::Java})
      EXPECT_FALSE(gen.GenerateLL1(target, "Fuzz").empty());
    ++generated;
  }
  // The seeds reach every stage of the target.
  EXPECT_GT(read, 0);
  EXPECT_GT(generated, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace ludrix::quenby
