// Golden folders for the compiler generators.  Every folder under
// tests/quenby/golden/ holds one project (project.xml) and, per target, the
// exact text the LL(1) route writes for it: compiler.ss (Scheme),
// Compiler.java, compiler.cs and compiler.dpr (Delphi).  When the route
// refuses the project (an LL(1) condition fails) the folder holds
// <file>.log with the output log instead, so refusals are pinned as well.
// A change in generated code therefore shows as a reviewable diff of these
// files; tests/quenby/generated_compilers_test.cpp still builds and runs
// the compilers.
//
// Each target starts from a fresh project object loaded from the file, the
// way the command line does it: the ignore question is answered No, the
// Java class is named after Compiler.java, and the Scheme library path is
// empty so that no folder of this machine ends up in the files.
//
// To accept new output on purpose, run the test with LUDRIX_UPDATE_GOLDEN=1
// in the environment: it rewrites the expected files (and removes the ones
// the route no longer writes), after which `git diff tests/quenby/golden`
// shows what changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "common/atomic_file.h"
#include "quenby/compiler_generation.h"

namespace ludrix::quenby {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenRoot = fs::path(LUDRIX_SOURCE_DIR) / "tests/quenby/golden";

struct Target {
  TargetLanguage language;
  const char* file;
};

// Delphi first: its token constants carry the token IDs, so it is
// generated from the first project object of the test.
const Target kTargets[] = {{TargetLanguage::Delphi, "compiler.dpr"},
                           {TargetLanguage::Scheme, "compiler.ss"},
                           {TargetLanguage::Java, "Compiler.java"},
                           {TargetLanguage::CSharp, "compiler.cs"}};

std::vector<std::string> Cases() {
  std::vector<std::string> cases;
  for (const fs::directory_entry& e : fs::directory_iterator(kGoldenRoot)) {
    if (e.is_directory()) cases.push_back(e.path().filename().string());
  }
  std::sort(cases.begin(), cases.end());
  return cases;
}

bool Updating() {
  const char* v = std::getenv("LUDRIX_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

// File name → text, as the LL(1) route writes the project for every target.
std::map<std::string, std::string> Generate(const fs::path& project) {
  std::map<std::string, std::string> files;
  for (const Target& t : kTargets) {
    RecordingPrompter p;
    TQuenby q(p);
    q.ProgramFolder = std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/";
    q.NewProject();
    EXPECT_TRUE(q.Load(project.string())) << project << (p.messages.empty() ? "" : ": " + p.messages.back());
    q.ProgramFolder.clear();
    q.CodeType = CodeTypeOf(t.language);
    q.ParserType = "LL(1)";
    TCompilerGenerator gen(q);
    std::optional<std::string> source = gen.CreateCompiler("Compiler");
    if (source) {
      files[t.file] = *source;
    } else {
      std::string log;
      for (const std::string& line : gen.Log) log += line + "\n";
      files[std::string(t.file) + ".log"] = log;
    }
  }
  return files;
}

class GoldenCompilers : public testing::TestWithParam<std::string> {};

TEST_P(GoldenCompilers, GeneratedSourceEqualsTheFolder) {
  fs::path folder = kGoldenRoot / GetParam();
  std::map<std::string, std::string> actual = Generate(folder / "project.xml");

  std::set<std::string> expected_names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    if (name != "project.xml") expected_names.insert(name);
  }

  if (Updating()) {
    for (const std::string& name : expected_names) {
      if (!actual.count(name)) fs::remove(folder / name);
    }
    for (const auto& [name, text] : actual) {
      std::string err;
      ASSERT_TRUE(WriteFileAtomically((folder / name).string(), text, &err)) << err;
    }
    return;
  }

  for (const auto& [name, text] : actual) {
    EXPECT_TRUE(expected_names.count(name)) << folder / name << " is written but not in the folder";
    std::string expected;
    if (!ReadWholeFile((folder / name).string(), &expected, nullptr)) continue;
    EXPECT_EQ(text, expected) << folder / name;
  }
  for (const std::string& name : expected_names) {
    EXPECT_TRUE(actual.count(name)) << folder / name << " is in the folder but no longer written";
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, GoldenCompilers, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace ludrix::quenby
