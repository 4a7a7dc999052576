// Diagrams executed by "ludrix tdiagram run" on the real toolchains: each
// folder of golden/ holds a diagram, its sources and input, and the
// output file the run must write (expected_output.txt, written by the
// diagram as output.txt).  The calculator folder builds the compiler the
// compiler-compiler generates for the calculator project (the golden
// source of its own tests) with javac and runs it on an input file.
//
// These runs spend their time in javac, mcs, fpc and Chez, not in our
// code, so the sanitizer build skips them (the slow_ prefix).
#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "ostrel/script_process.h"

namespace ludrix::ostrel {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::string text, err;
  ReadWholeFile(path, &text, &err);
  return text;
}

class slow_DiagramRuns : public ::testing::TestWithParam<std::string> {};

TEST_P(slow_DiagramRuns, WriteTheExpectedOutput) {
  const std::string name = GetParam();
  const fs::path folder = fs::temp_directory_path() / ("ludrix_tdiagram_run_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy(fs::path("golden") / name, folder, fs::copy_options::recursive);
  if (name == "calculator") {
    fs::copy_file(std::string(LUDRIX_SOURCE_DIR) + "/tests/quenby/golden/calculator/Compiler.java",
                  folder / "Compiler.java");
  }
  auto process = MakeScriptProcess();
  std::string err;
  const std::string diagram = (folder / "diagram.xml").string();
  ASSERT_TRUE(process->Start({std::string(LUDRIX_BIN_DIR) + "/ludrix", "tdiagram", "run", diagram, "--timeout", "150"},
                             folder.string(), &err))
      << err;
  std::string log;
  while (!process->Pump(-1, [&](const std::string& line) { log += line + "\n"; })) {
  }
  EXPECT_EQ(process->ExitStatus(), 0) << log;
  EXPECT_NE(log.find("Diagram successfuly executed."), std::string::npos) << log;
  EXPECT_EQ(Slurp((folder / "output.txt").string()), Slurp((folder / "expected_output.txt").string())) << log;
  EXPECT_TRUE(fs::exists(folder / "diagram.sh"));
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(slow_Golden, slow_DiagramRuns,
                         ::testing::Values("java", "csharp", "pascal", "scheme", "calculator"));

}  // namespace
}  // namespace ludrix::ostrel
