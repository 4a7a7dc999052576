// "ludrix compiler export": what the compiler-compiler hands to the other
// programs, written to a file: the grammar as a pushdown automaton, the
// grammar text, or the T-diagram of a generated compiler.  The kind is
// --what, or follows from OUT (".txt" the grammar, otherwise the automaton,
// or the T-diagram when --compiler names a generated compiler).
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "command.h"
#include "common/file_name.h"
#include "common/work_folder.h"
#include "quenby/quenby.h"
#include "quenby/quenby_export.h"

namespace ludrix::cli {
namespace {

using quenby::TargetLanguage;

std::optional<TargetLanguage> TargetNamed(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
  if (name == "scheme") return TargetLanguage::Scheme;
  if (name == "java") return TargetLanguage::Java;
  if (name == "csharp" || name == "c#") return TargetLanguage::CSharp;
  if (name == "delphi") return TargetLanguage::Delphi;
  return std::nullopt;
}

int Export(CommandContext& c) {
  const std::string out = c.args.Operand(1);
  std::string what = c.args.Value("--what").value_or(FileExtension(out) == "txt" ? "grammar"
                                                     : c.args.Has("--compiler")  ? "tdiagram"
                                                                                 : "automaton");
  if (what != "automaton" && what != "grammar" && what != "tdiagram")
    return c.Fail("Unknown document: " + Quoted(what) + " (use automaton, grammar or tdiagram)");
  quenby::TQuenby q(c.prompter);
  q.ProgramFolder = DataFolder();
  q.ToolFolder = HelperFolder();
  std::string err;
  if (!q.Load(c.args.Operand(0), &err)) return c.Fail(OneLine(err));
  if (what != "tdiagram" && q.Parser.Rules.empty()) return c.Fail("the project has no rules");
  bool ok = false;
  if (what == "automaton") {
    ok = quenby::ExportPushdownAutomaton(q, out, &err);
  } else if (what == "grammar") {
    ok = quenby::ExportGrammarText(q, out, &err);
  } else {
    const std::string target_name = c.args.Value("--target").value_or(q.CodeType);
    std::optional<TargetLanguage> target = TargetNamed(target_name);
    if (!target) return c.Fail("unknown target " + Quoted(target_name) + " (scheme, java, csharp or delphi)");
    std::optional<std::string> compiler = c.args.Value("--compiler");
    if (!compiler || compiler->empty()) return c.Fail("a T-diagram needs --compiler FILE, the generated compiler");
    // The diagram editor takes relative names from the diagram's folder.
    std::error_code ec;
    std::string source = std::filesystem::absolute(*compiler, ec).lexically_normal().string();
    if (ec) source = *compiler;
    ok = quenby::ExportTDiagram(*target, source, out, &err);
  }
  if (!ok) return c.Fail("Cannot write " + out + ": " + OneLine(err));
  return kExitSuccess;
}

LUDRIX_COMMAND({.group = "compiler",
                .name = "export",
                .operands = "PROJECT.xml OUT",
                .summary = "Writes the grammar as a pushdown automaton, the grammar text, or the T-diagram of a "
                           "generated compiler; the kind follows OUT (.txt: grammar) unless --what names it.",
                .min_operands = 2,
                .max_operands = 2,
                .options = {{"--what", "KIND", "automaton, grammar or tdiagram"},
                            {"--target", "LANG",
                             "the compiler's language for tdiagram: scheme, java, csharp or delphi "
                             "(default: the project's)"},
                            {"--compiler", "FILE", "the generated compiler's source, for tdiagram"}},
                .run = Export});

}  // namespace
}  // namespace ludrix::cli
