/*
 * Builds the three exports on the shared QuenbyContext. A Create call asks for a save file through
 * AskFile, which adds a missing extension, then writes it with the library's exporter and, on
 * success, hands the file to its receiver through Launch. CreateAutomaton and CreateGrammar return
 * at once when the project has no rules. The proposed grammar and T-diagram names start in the
 * project's folder, set by ProjectFileChanged, which the constructor also calls with an empty
 * name. After each successful write they follow the last file written, so the next export proposes
 * the same file.
 */
#include "project_exports.h"

#include <filesystem>

#include "common/file_name.h"
#include "common/work_folder.h"
#include "quenby/compiler_generation.h"
#include "quenby/quenby_export.h"

namespace quenby {

namespace {

constexpr char kAutomatonFilter[] = "Automaton *.xml|*.xml|All files *.*|*.*";
constexpr char kGrammarFilter[] = "Text *.txt|*.txt|All files *.*|*.*";
constexpr char kTDiagramFilter[] = "TDiagram *.xml|*.xml|All files *.*|*.*";

// name in the project's folder, or name alone before the first save.
std::string InProjectFolder(const std::string& project_file, const std::string& name) {
  // An empty project file name means the project was never saved, so only the bare default name is
  // proposed.
  if (project_file.empty()) return name;
  return ludrix::FileFolder(project_file) + "/" + name;
}

}  // namespace

ProjectExports::ProjectExports(QuenbyContext& context, ludrix::ui::ProgramLauncher& launcher)
    : sibling_folder(ludrix::ProgramFolder()), c_(context), launcher_(launcher) {
  ProjectFileChanged("");
}

void ProjectExports::ProjectFileChanged(const std::string& project_file) {
  grammar_file_ = InProjectFolder(project_file, ludrix::quenby::kDefaultGrammarFile);
  tdiagram_file_ = InProjectFolder(project_file, ludrix::quenby::kDefaultTDiagramFile);
}

std::optional<std::string> ProjectExports::AskFile(const std::string& filter, const std::string& extension,
                                                   const std::string& proposal) {
  std::optional<std::string> file = c_.dialogs.AskSaveFile(filter, proposal);
  // A cancelled dialog and an empty answer both count as no file.
  if (!file || file->empty()) return std::nullopt;
  // Only a name without any extension gets one: "calc" becomes "calc.txt", while "calc.v2" is kept
  // as typed.
  if (!std::filesystem::path(*file).has_extension()) *file += "." + extension;
  return file;
}

void ProjectExports::Launch(const std::string& program, const std::string& file) {
  std::string err;
  ludrix::ui::HandOver(launcher_, program, file, sibling_folder, &err);
}

void ProjectExports::CreateAutomaton(const std::string& proposal) {
  if (c_.q.Parser.Rules.empty()) return;
  // The automaton proposal comes from the caller and is not remembered here.
  std::optional<std::string> file = AskFile(kAutomatonFilter, "xml", proposal);
  if (!file) return;
  std::string err;
  if (!ludrix::quenby::ExportPushdownAutomaton(c_.q, *file, &err)) {
    c_.prompter.Message(err);
    return;
  }
  Launch("Kelvane", *file);
}

void ProjectExports::CreateGrammar() {
  if (c_.q.Parser.Rules.empty()) return;
  std::optional<std::string> file = AskFile(kGrammarFilter, "txt", grammar_file_);
  if (!file) return;
  std::string err;
  if (!ludrix::quenby::ExportGrammarText(c_.q, *file, &err)) {
    c_.prompter.Message(err);
    return;
  }
  grammar_file_ = *file;
  Launch("Tarnik", *file);
}

void ProjectExports::CreateTDiagram(const std::map<std::string, std::string>& compilers) {
  ludrix::quenby::RememberedCompilers remembered;
  // Code types that TargetOf does not know are skipped. Sources are made absolute against the
  // current working folder before they are remembered.
  for (const auto& [code_type, source] : compilers)
    if (std::optional<ludrix::quenby::TargetLanguage> target = ludrix::quenby::TargetOf(code_type))
      remembered.Remember(*target, std::filesystem::absolute(source).string());
  // One dialog and one file per remembered target, in the order RememberedCompilers gives.
  for (const auto& [target, source] : remembered.InDiagramOrder()) {
    // Cancelling skips this target's diagram only.
    std::optional<std::string> file = AskFile(kTDiagramFilter, "xml", tdiagram_file_);
    if (!file) continue;
    std::string err;
    if (!ludrix::quenby::ExportTDiagram(target, source, *file, &err)) {
      c_.prompter.Message(err);
      continue;
    }
    // A successful write becomes the proposal for the next target's dialog.
    tdiagram_file_ = *file;
    Launch("Ostrel", *file);
  }
}

}  // namespace quenby
