// The export commands of Kelvane's window: the picture, vector and LaTeX
// exports the Export Image window offers, the automaton without layout,
// the HTML page of the Publish page, and the four hand-overs to the
// sibling programs (grammar to Tarnik, expression to Sorvel, compiler
// project to Quenby, Scheme program to the Scheme environment).
//
// The commands ask through the window's file dialogs and prompter and
// start programs through a launcher, so tests run every command with
// scripted answers and see what would have been started.  The documents
// themselves come from the automaton_export library.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/automaton_graph.h"
#include "common/prompter.h"
#include "common/text_table.h"
#include "ui/file_dialogs.h"
#include "ui/sibling_launcher.h"

namespace kelvane {

// What the Export Image window exports.
enum class ExportTarget { Graph = 0, Definition = 1, Table = 2 };

// The entries of the window's "Format:" list for a target, in order: the
// four raster formats first, then the target's text and vector formats.
std::vector<std::string> ExportFormats(ExportTarget target);
// Only the raster formats have a resolution.
inline bool FormatHasResolution(int position) { return position >= 0 && position <= 3; }

// Proposed file names: the project file with its extension replaced (a.xml
// gives a.png), and the hand-overs' own names (a_grammar, a_regexp,
// a_quenby.xml).  Empty without a project file.
std::string ExportName(const std::string& project_file, const std::string& extension);
std::string GrammarProposal(const std::string& project_file);
std::string RegExpProposal(const std::string& project_file);
std::string QuenbyProposal(const std::string& project_file);

// The Sorvel project of an expression over the automaton's alphabet.
std::string SorvelProjectText(const ludrix::TAutomaton& a, const std::string& expression);

// The file dialog's answer with the default extension appended to a name
// typed without one.
std::string WithDefaultExtension(const std::string& file, const std::string& extension);

// How Kelvane starts the Scheme environment: the program found as a
// sibling (beside Kelvane or by its "Path" setting) with the file, else a
// terminal running Chez Scheme on it.  Returns the program and arguments,
// or an empty program when neither exists.
struct SchemeLaunch {
  std::string program;
  std::vector<std::string> arguments;
};
SchemeLaunch FindSchemeLaunch(const std::string& file);

class AutomatonExports {
 public:
  using AutomatonGetter = std::function<ludrix::TAutomaton&()>;
  AutomatonExports(AutomatonGetter automaton, ludrix::Prompter& prompter, ludrix::ui::FileDialogs& dialogs,
                   const ludrix::TTextTable& texts, ludrix::ui::ProgramLauncher& launcher);

  void SetLauncher(ludrix::ui::ProgramLauncher& launcher) { launcher_ = &launcher; }
  // The current project file, for the proposed names.
  std::function<std::string()> project_file;
  // Puts text on the clipboard.
  std::function<void(const std::string&)> clipboard;
  // The Scheme program of the automaton (its code lines).  The Scheme
  // hand-over is offered only when it is set.
  std::function<std::vector<std::string>(ludrix::TAutomaton&)> scheme_code;
  // The folder whose siblings the hand-overs start: the program's own.
  std::string sibling_folder;
  // The font family of the graph and of the definition and table pictures.
  std::string font_name = ludrix::kGraphFontName;
  // Where the Scheme environment is looked for; tests replace it.
  std::function<SchemeLaunch(const std::string& file)> find_scheme = FindSchemeLaunch;

  // The Export Image window's "Export": format is the position in
  // ExportFormats(target); dpi one of 72, 150, 300, 600.  False when
  // nothing was written (cancelled or failed; a failure was shown).
  bool ExportImage(ExportTarget target, int format, int dpi);
  // The automaton document without its layout, to a file the user picks.
  bool ExportAutomatonXml();
  // The HTML page with JPEG (or GIF) pictures to a file.
  bool WriteHtmlPage(const std::string& file, bool gif);
  // "Export as HTML": the GIF question, the dialog, the page.
  bool ExportHtmlAs();

  // The hand-overs; each returns whether the file was written.
  bool ExportGrammar();
  bool ExportRegExp();
  bool ExportCompiler();
  bool ExportScheme();
  // Which hand-overs the tool bar offers for the automaton.
  bool GrammarEnabled() const;
  bool RegExpEnabled() const;
  bool CompilerEnabled() const;

 private:
  ludrix::TAutomaton& A() const { return automaton_(); }
  std::string Text(int id, const std::string& fallback) const;
  std::string ProjectFile() const { return project_file ? project_file() : std::string(); }
  std::optional<std::string> AskFile(const std::string& filter, const std::string& extension,
                                     const std::string& proposal);
  void Fail(const std::string& what, const std::string& err);
  void Launch(const std::string& sibling, const std::string& file);

  AutomatonGetter automaton_;
  ludrix::Prompter& prompter_;
  ludrix::ui::FileDialogs& dialogs_;
  const ludrix::TTextTable& texts_;
  ludrix::ui::ProgramLauncher* launcher_;
};

}  // namespace kelvane
