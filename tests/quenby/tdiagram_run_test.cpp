// The exported T-diagram runs the compiler it describes.  For each target a
// small compiler is generated into a folder whose name holds a space,
// built with the real toolchain and described by a diagram saved in
// another folder; the input
// and output programs of the diagram get an input and an output file, and
// the diagram's command line, built from the compiler and its interpreter
// as the diagram editor builds it (placeholders filled in from the files
// docked left and right, the interpreter's command in front of the
// compiler's parameters), runs through the shell.  The output file must
// equal what the built compiler writes when it is run directly.
//
// These runs spend their time in the toolchains, so their names start with
// "slow_" and the sanitizer build leaves them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <unistd.h>

#include "common/atomic_file.h"
#include "common/file_name.h"
#include "common/xml_parser.h"
#include "quenby/compiler_build.h"
#include "quenby/compiler_generation.h"
#include "quenby/quenby_export.h"

namespace ludrix::quenby {
namespace {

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
  switch (target) {
    case TargetLanguage::Scheme: more->Code = {"(display (string-append \"w:\" $1)) (newline)"}; break;
    case TargetLanguage::Delphi: more->Code = {"Output.WriteLine('w:' + $1);"}; break;
    default: more->Code = {"Output.WriteLine(\"w:\" + $1);"};
  }
  ARightSide* end = q.Parser.AddRightSide(*list);
  end->Code = {target == TargetLanguage::Scheme   ? "(set! $$ \"\")"
               : target == TargetLanguage::Delphi ? "$$ := '';"
                                                  : "$$ = \"\";"};
}

// --- the diagram editor's command building, on the parts these diagrams use

std::string Q(const std::string& x) {
  if (x.find(' ') == std::string::npos || x.size() < 2 || x[0] == '"') return x;
  return "\"" + x + "\"";
}

std::string ExecutablePart(const std::string& command) {
  if (command.find(' ') == std::string::npos) return command;
  if (command[0] == '"') return command.substr(1, command.find('"', 1) - 1);
  return command.substr(0, command.find(' '));
}

std::string ParameterPart(const std::string& command) {
  if (command.find(' ') == std::string::npos) return "";
  size_t end = command[0] == '"' ? command.find('"', 1) + 1 : command.find(' ');
  return end < command.size() ? command.substr(end + 1) : "";
}

std::string ReplaceIgnoringCase(std::string text, const std::string& what, const std::string& by) {
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  for (size_t at = lower(text).find(what); at != std::string::npos; at = lower(text).find(what, at + by.size()))
    text.replace(at, what.size(), by);
  return text;
}

std::string Substitute(const std::string& command, const std::string& in, const std::string& out) {
  const std::string f = ExecutablePart(in), g = ExecutablePart(out);
  auto folder = [](const std::string& x) {
    return x.find('/') == std::string::npos ? std::string("\".\"") : Q(FileFolder(x) + "/");
  };
  const std::pair<const char*, std::string> placeholders[] = {
      {"%infilenoextnopath", Q(WithoutExtension(FileBaseName(f)))},
      {"%outfilenoextnopath", Q(WithoutExtension(FileBaseName(g)))},
      {"%infilenoext", Q(WithoutExtension(f))},
      {"%outfilenoext", Q(WithoutExtension(g))},
      {"%infilenopath", Q(FileBaseName(f))},
      {"%outfilenopath", Q(FileBaseName(g))},
      {"%infilepath", folder(f)},
      {"%outfilepath", folder(g)},
      {"%infile", Q(f)},
      {"%outfile", Q(g)},
  };
  std::string text = command;
  for (const auto& [name, value] : placeholders) text = ReplaceIgnoringCase(text, name, value);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ValueOf(xmlNodePtr element, const char* child) {
  xmlNodePtr c = TXMLParser::FirstChildElement(element, child);
  return c ? TXMLParser::Attribute(c, "value").value_or("") : "";
}

// The command the diagram runs for its compiler, with the input program's
// file on its left and the output program's on its right.
std::string DiagramCommand(const std::string& diagram, const std::string& in, const std::string& out) {
  TXMLParser xml;
  if (!xml.LoadXML(diagram)) return "";
  xmlNodePtr compiler = TXMLParser::FirstChildElement(TXMLParser::FirstChildElement(xml.Root(), "COMPILERS"),
                                                      "COMPILER");
  std::vector<xmlNodePtr> interpreters = TXMLParser::ChildElements(TXMLParser::FirstChildElement(xml.Root(),
                                                                                                 "INTERPRETERS"),
                                                                   "INTERPRETER");
  const std::string c = Substitute(ValueOf(compiler, "FILENAME"), in, out);
  if (interpreters.empty()) return ValueOf(compiler, "RUNNINGON").empty() ? "" : c;
  return Substitute(ValueOf(interpreters.front(), "FILENAME"), c, "") + " " + ParameterPart(c);
}

class TDiagramRun : public testing::TestWithParam<TargetLanguage> {};

TEST_P(TDiagramRun, RunsLikeTheBuiltCompiler) {
  const TargetLanguage target = GetParam();
  const std::string folder = testing::TempDir() + "quenby tdiagram " + std::to_string(getpid()) + "/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  RecordingPrompter p;
  TQuenby q(p);
  q.ProgramFolder = std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/";
  BuildWords(q, target);
  TCompilerGenerator gen(q);
  std::optional<std::string> source = gen.CreateCompiler("Words");
  ASSERT_TRUE(source) << testing::PrintToString(gen.Log);
  const char* extension[] = {".ss", ".java", ".cs", ".dpr"};
  // The compiler lies in a folder of its own; the diagram, with the files
  // it translates, elsewhere.
  std::filesystem::create_directories(folder + "my compiler");
  const std::string path = folder + "my compiler/Words" + extension[static_cast<int>(target)];
  ASSERT_TRUE(WriteFileAtomically(path, *source, nullptr));
  BuildOutcome built = BuildCompiler(target, path);
  ASSERT_TRUE(built.success) << testing::PrintToString(built.log);

  ASSERT_TRUE(WriteFileAtomically(folder + "input.txt", "alpha beta\ngamma\n", nullptr));
  const std::string diagram_file = folder + kDefaultTDiagramFile;
  ASSERT_TRUE(ExportTDiagram(target, path, diagram_file));
  std::string diagram;
  ASSERT_TRUE(ReadWholeFile(diagram_file, &diagram, nullptr));
  const std::string command = DiagramCommand(diagram, "input.txt", "output.txt");
  ASSERT_FALSE(command.empty()) << diagram;
  ProcessResult run = RunProcess({"sh", "-c", command}, folder, 60000);
  EXPECT_EQ(run.exit_code, 0) << command << "\n" << run.output;

  ProcessResult direct = RunProcess(RunCommand(target, path, {"input.txt", "direct.txt"}), folder, 60000);
  ASSERT_EQ(direct.exit_code, 0) << direct.output;
  std::string expected, written;
  ASSERT_TRUE(ReadWholeFile(folder + "direct.txt", &expected, nullptr));
  ASSERT_TRUE(ReadWholeFile(folder + "output.txt", &written, nullptr)) << command << "\n" << run.output;
  // The right recursion prints the words from the last back.
  EXPECT_EQ(expected, "w:gamma\nw:beta\nw:alpha\n");
  EXPECT_EQ(written, expected);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(slow_Targets, TDiagramRun,
                         testing::Values(TargetLanguage::CSharp, TargetLanguage::Delphi, TargetLanguage::Scheme,
                                         TargetLanguage::Java),
                         [](const auto& info) {
                           std::string name = CodeTypeOf(info.param);
                           return name == "C#" ? std::string("CSharp") : name;
                         });

}  // namespace
}  // namespace ludrix::quenby
