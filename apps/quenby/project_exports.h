// Quenby's hand-overs to the other programs of the suite: "Create
// Automaton" (the grammar as a pushdown automaton for Kelvane), "Create
// Grammar" (the grammar text for Tarnik) and "Create TDiagram" (one
// T-diagram per generated compiler for Ostrel).  Each asks for its file,
// writes it and starts the receiver with it by the suite's launch rule; a
// receiver that is not installed is passed over in silence and the file
// stays.  A failed write is reported and leaves an existing file as it was.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "quenby_context.h"
#include "ui/sibling_launcher.h"

namespace quenby {

class ProjectExports {
 public:
  ProjectExports(QuenbyContext& context, ludrix::ui::ProgramLauncher& launcher);

  // The receivers are looked for beside this folder (ends with "/") first;
  // by default the folder of the running program.
  std::string sibling_folder;

  // The project's file changed (New, Open, Save as): the proposed grammar
  // and T-diagram files go back to the project's folder.
  void ProjectFileChanged(const std::string& project_file);

  // Each needs at least one rule.
  void CreateAutomaton(const std::string& proposal);
  void CreateGrammar();
  // compilers: the remembered compiler source per code type ("C#", ...).
  void CreateTDiagram(const std::map<std::string, std::string>& compilers);

  const std::string& GrammarFile() const { return grammar_file_; }
  const std::string& TDiagramFile() const { return tdiagram_file_; }

 private:
  std::optional<std::string> AskFile(const std::string& filter, const std::string& extension,
                                     const std::string& proposal);
  void Launch(const std::string& program, const std::string& file);

  QuenbyContext& c_;
  ludrix::ui::ProgramLauncher& launcher_;
  std::string grammar_file_;
  std::string tdiagram_file_;
};

}  // namespace quenby
