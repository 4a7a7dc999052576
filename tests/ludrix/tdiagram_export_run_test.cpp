// The exported T-diagram runs the compiler it describes.  For each target a
// small compiler is generated into a folder whose name holds a space and
// built with the real toolchain; its diagram, exported into another
// folder, gets an input and an output file for its two programs (as the
// user types them in the diagram editor) and runs with "ludrix tdiagram
// run".  The output file must equal what the built compiler writes when it
// is run directly.
//
// These runs spend their time in the toolchains, so their names start with
// "slow_" and the sanitizer build leaves them out.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "common/atomic_file.h"
#include "ludrix_outcome.h"
#include "quenby/compiler_build.h"
#include "quenby/compiler_generation.h"
#include "quenby/quenby_export.h"

namespace ludrix::cli {
namespace {

using namespace quenby;

// A list of words, each printed as "w:" and the word.
void BuildWords(TQuenby& q, TargetLanguage target) {
  q.NewProject();
  q.CodeType = CodeTypeOf(target);
  q.ParserType = "LL(1)";
  std::int32_t word = q.Scanner.AddToken("Word", "[a-z]+", kNewTokenColor)->ID;
  q.Scanner.AddToken("IGNORE", "\\s+", kNewTokenColor);
  ARule* list = q.Parser.AddRule("List", kNewRuleColor);
  ARightSide* more = q.Parser.AddRightSide(*list);
  q.Parser.AddTokenItem(*more, word);
  q.Parser.AddRuleItem(*more, list->ID);
  ARightSide* end = q.Parser.AddRightSide(*list);
  switch (target) {
    case TargetLanguage::Scheme:
      more->Code = {"(display (string-append \"w:\" $1)) (newline)"};
      end->Code = {"(set! $$ \"\")"};
      break;
    case TargetLanguage::Delphi:
      more->Code = {"Output.WriteLine('w:' + $1);"};
      end->Code = {"$$ := '';"};
      break;
    default: more->Code = {"Output.WriteLine(\"w:\" + $1);"}; end->Code = {"$$ = \"\";"};
  }
}

// The diagram's two programs, empty as exported, get their files.
std::string WithProgramFiles(std::string diagram, const std::string& in, const std::string& out) {
  const std::string empty = "<FILENAME value=\"\"/>";
  for (const std::string& file : {in, out}) {
    size_t at = diagram.find(empty);
    if (at == std::string::npos) return "";
    diagram.replace(at, empty.size(), "<FILENAME value=\"" + file + "\"/>");
  }
  return diagram;
}

class TDiagramExportRun : public testing::TestWithParam<TargetLanguage> {};

TEST_P(TDiagramExportRun, RunsLikeTheBuiltCompiler) {
  const TargetLanguage target = GetParam();
  const std::string folder = testing::TempDir() + "quenby_tdiagram_" + std::to_string(getpid()) + "/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder + "my compiler");
  RecordingPrompter p;
  TQuenby q(p);
  q.ProgramFolder = std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/";
  BuildWords(q, target);
  TCompilerGenerator gen(q);
  std::optional<std::string> source = gen.CreateCompiler("Words");
  ASSERT_TRUE(source) << testing::PrintToString(gen.Log);
  const char* extension[] = {".ss", ".java", ".cs", ".dpr"};
  const std::string path = folder + "my compiler/Words" + extension[static_cast<int>(target)];
  ASSERT_TRUE(WriteFileAtomically(path, *source, nullptr));
  BuildOutcome built = BuildCompiler(target, path);
  ASSERT_TRUE(built.success) << testing::PrintToString(built.log);

  ASSERT_TRUE(WriteFileAtomically(folder + "input.txt", "alpha beta\ngamma\n", nullptr));
  const std::string diagram = folder + kDefaultTDiagramFile;
  ASSERT_TRUE(ExportTDiagram(target, path, diagram));
  std::string text;
  ASSERT_TRUE(ReadWholeFile(diagram, &text, nullptr));
  text = WithProgramFiles(text, "input.txt", "output.txt");
  ASSERT_FALSE(text.empty());
  ASSERT_TRUE(WriteFileAtomically(diagram, text, nullptr));
  Outcome run = Ludrix({"tdiagram", "run", diagram, "--timeout", "120"});
  EXPECT_EQ(run.code, 0) << run.out << run.err;

  ProcessResult direct = RunProcess(RunCommand(target, path, {"input.txt", "direct.txt"}), folder, 60000);
  ASSERT_EQ(direct.exit_code, 0) << direct.output;
  std::string expected, written;
  ASSERT_TRUE(ReadWholeFile(folder + "direct.txt", &expected, nullptr));
  // The right recursion prints the words from the last back.
  EXPECT_EQ(expected, "w:gamma\nw:beta\nw:alpha\n");
  ASSERT_TRUE(ReadWholeFile(folder + "output.txt", &written, nullptr)) << run.out << run.err;
  EXPECT_EQ(written, expected);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(slow_Targets, TDiagramExportRun,
                         testing::Values(TargetLanguage::CSharp, TargetLanguage::Delphi, TargetLanguage::Scheme,
                                         TargetLanguage::Java),
                         [](const auto& info) {
                           std::string name = CodeTypeOf(info.param);
                           return name == "C#" ? std::string("CSharp") : name;
                         });

}  // namespace
}  // namespace ludrix::cli
