// Kelvane's export commands over the automaton_export library.
//
// Every command asks for its file first, checks what it must before
// writing, writes, and only then starts a sibling program; a cancelled
// dialog ends the command with nothing written.  A sibling that is not
// there leaves its file written and says so in one message (the frame's
// HandOver names the missing program), rather than doing nothing silently.
#include "automaton_exports.h"

#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <filesystem>

#include "automaton/automaton_file.h"
#include "automaton_export/automaton_export.h"
#include "automaton_export/graph_formats.h"
#include "automaton_export/latex_documents.h"
#include "automaton_export/pushdown_grammar.h"
#include "automaton_export/quenby_project_export.h"
#include "automaton_export/regular_grammar.h"
#include "common/atomic_file.h"
#include "common/html_escape.h"
#include "common/work_folder.h"
#include "regex/automaton_to_regex.h"

namespace kelvane {

namespace {

using ludrix::ImageFormat;
using ludrix::TAutomaton;

// caption is what the format list shows; filter goes to the save dialog in "Name|*.ext" form;
// extension is added when the chosen name has none.
struct Format {
  const char* caption;
  const char* filter;
  const char* extension;
};

// Positions 0 to 3 for both targets; ExportImage casts a position in this range directly to
// ImageFormat.
const Format kRaster[] = {{"JPEG", "JPEG|*.jpg", "jpg"},
                          {"BMP", "Bitmap|*.bmp", "bmp"},
                          {"GIF (transparent)", "GIF|*.gif", "gif"},
                          {"PNG", "PNG|*.png", "png"}};
const Format kGraphMore[] = {{"SVG", "SVG (Scaleable Vector Graphics)|*.svg", "svg"},
                             {"EPS", "EPS|*.eps", "eps"},
                             {"TikZ (LaTeX)", "TikZ (*.tex)|*.tex", "tex"},
                             {"Graphviz DOT", "Graphviz DOT|*.dot", "dot"},
                             {"JFLAP", "JFLAP|*.jff", "jff"}};
// Position 5 of a non-graph target writes to the clipboard, so it has no filter or extension and
// opens no dialog.
const Format kDocumentMore[] = {{"LaTeX (File)", "LaTeX (*.tex)|*.tex", "tex"}, {"LaTeX (Clipboard)", "", ""}};

// Positions below 4 are raster formats; higher ones index the target's own list at position minus
// 4. For example, Graph 7 gives the DOT entry and Definition 5 gives the clipboard. There is no
// range check here; callers check against FormatCount.
const Format& FormatAt(ExportTarget target, int position) {
  if (position < 4) return kRaster[position];
  return target == ExportTarget::Graph ? kGraphMore[position - 4] : kDocumentMore[position - 4];
}

// Four raster formats plus five graph formats, or plus two document formats.
int FormatCount(ExportTarget target) { return target == ExportTarget::Graph ? 9 : 6; }

// The project file without its last four characters (".xml").
std::string Stem(const std::string& project_file) {
  // "/p/auto.xml" gives "/p/auto"; a name of four characters or fewer is returned whole.
  return project_file.size() > 4 ? project_file.substr(0, project_file.size() - 4) : project_file;
}

// The initial state must name an existing state, not merely be set.
bool HasInitialState(const TAutomaton& a) { return a.FindState(a.Automaton.InitialState) != nullptr; }

}  // namespace

// Captions come in position order, so an index into this list is the position ExportImage takes.
std::vector<std::string> ExportFormats(ExportTarget target) {
  std::vector<std::string> out;
  for (int i = 0; i < FormatCount(target); ++i) out.push_back(FormatAt(target, i).caption);
  return out;
}

std::string ExportName(const std::string& project_file, const std::string& extension) {
  if (project_file.empty()) return "";
  // "/p/a.xml" with "png" gives "/p/a.png"; a project never saved gives an empty proposal.
  return std::filesystem::path(project_file).replace_extension(extension).string();
}

std::string GrammarProposal(const std::string& project_file) {
  // "/p/a.xml" gives "/p/a_grammar", with no extension; AskFile adds the command's extension if
  // the user keeps it.
  return project_file.empty() ? "" : Stem(project_file) + "_grammar";
}

std::string RegExpProposal(const std::string& project_file) {
  return project_file.empty() ? "" : Stem(project_file) + "_regexp";
}

std::string QuenbyProposal(const std::string& project_file) {
  if (project_file.empty()) return "";
  // The project's last four characters stay as the extension: "/p/a.xml" gives "/p/a_quenby.xml".
  return Stem(project_file) + "_quenby" + project_file.substr(project_file.size() > 4 ? project_file.size() - 4 : 0);
}

std::string SorvelProjectText(const TAutomaton& a, const std::string& expression) {
  // The Sorvel project as that program reads it; values are written as
  // the format has them, so the expression and symbols are escaped for XML
  // (the HTML entities are XML's as well).
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<REGEXP>\r\n<ALPHABET>\r\n";
  // One ITEM line per input symbol, in the model's alphabet order, with CRLF line ends throughout.
  for (const auto& item : a.Automaton.Alphabet)
    text += " <ITEM value=\"" + ludrix::HtmlEscape(item->Value) + "\"/>\r\n";
  text += "</ALPHABET>\r\n<EXPRESSION value=\"" + ludrix::HtmlEscape(expression) + "\"/>\r\n";
  return text + "<NEA/>\r\n<NEAminimized/>\r\n<SIMULATION/>\r\n</REGEXP>\r\n";
}

std::string WithDefaultExtension(const std::string& file, const std::string& extension) {
  // A name that already has any extension is kept as typed: "out" becomes "out.svg", "out.png"
  // stays "out.png".
  if (extension.empty() || std::filesystem::path(file).has_extension()) return file;
  return file + "." + extension;
}

// Prefers the named sibling program from this program's folder, given the file alone. Otherwise it
// uses the x-terminal-emulator command, if found on the search path, to run scheme on the file. An
// empty program means neither was found.
SchemeLaunch FindSchemeLaunch(const std::string& file) {
  std::string own = ludrix::ProgramFolder();
  std::string sibling = ludrix::ui::FindSibling("Pellora", own);
  if (!sibling.empty()) return {sibling, {file}};
  const QString terminal = QStandardPaths::findExecutable("x-terminal-emulator");
  if (terminal.isEmpty()) return {};
  return {terminal.toStdString(), {"-e", "scheme", file}};
}

AutomatonExports::AutomatonExports(AutomatonGetter automaton, ludrix::Prompter& prompter,
                                   ludrix::ui::FileDialogs& dialogs, const ludrix::TTextTable& texts,
                                   ludrix::ui::ProgramLauncher& launcher)
    : automaton_(std::move(automaton)), prompter_(prompter), dialogs_(dialogs), texts_(texts), launcher_(&launcher) {
  // Defaults to this program's own folder; Launch looks for siblings there.
  sibling_folder = ludrix::ProgramFolder();
}

std::string AutomatonExports::Text(int id, const std::string& fallback) const {
  // Falls back when the id is missing or its text is empty, so a message never comes out blank.
  return texts_.Has(id) && !texts_.Text(id).empty() ? texts_.Text(id) : fallback;
}

std::optional<std::string> AutomatonExports::AskFile(const std::string& filter, const std::string& extension,
                                                     const std::string& proposal) {
  std::optional<std::string> file = dialogs_.AskSaveFile(filter, proposal);
  // A cancelled dialog or an empty name ends the command before anything is written.
  if (!file || file->empty()) return std::nullopt;
  return WithDefaultExtension(*file, extension);
}

void AutomatonExports::Fail(const std::string& what, const std::string& err) {
  // A carriage return separates the message from the error detail; with no detail the message
  // stands alone.
  prompter_.Message(what + (err.empty() ? "" : "\r" + err));
}

void AutomatonExports::Launch(const std::string& sibling, const std::string& file) {
  std::string err;
  // The file is already written, so a failed hand-over is only reported.
  if (!ludrix::ui::HandOver(*launcher_, sibling, file, sibling_folder, &err)) prompter_.Message(err);
}

// The position comes from ExportFormats' order. Out of range returns false with no dialog; every
// other failure to write is reported through Fail.
bool AutomatonExports::ExportImage(ExportTarget target, int position, int dpi) {
  if (position < 0 || position >= FormatCount(target)) return false;
  const Format& format = FormatAt(target, position);
  TAutomaton& a = A();
  ludrix::TAutomatonExport exporter(a, prompter_);
  exporter.SetFontName(font_name);
  const std::string epstopdf = QStandardPaths::findExecutable("epstopdf").toStdString();
  // PDF conversion is set up only when the converter is found on the search path.
  if (!epstopdf.empty()) {
    // The file name goes to the converter as an argument, never through a shell.
    exporter.SetPdfConverter(epstopdf, [](const std::string& program, const std::vector<std::string>& args,
                                          const std::string& folder) {
      QProcess process;
      process.setWorkingDirectory(QString::fromStdString(folder));
      QStringList list;
      for (const std::string& arg : args) list << QString::fromStdString(arg);
      process.start(QString::fromStdString(program), list);
      // Counts as success only if the converter finishes within 60 seconds, exits normally and
      // returns code 0; a converter still running after that counts as failed.
      return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    });
  }
  std::string err;
  bool ok = false;
  // The clipboard entry returns true without asking for a file.
  if (target != ExportTarget::Graph && position == 5) {
    // The clipboard: no dialog.
    const std::string code = target == ExportTarget::Definition ? ludrix::DefinitionLatex(a) : ludrix::TableLatex(a);
    if (clipboard) clipboard(code);
    prompter_.Message(Text(244, ludrix::kMessageLatexInClipboard));
    return true;
  }
  std::optional<std::string> file = AskFile(format.filter, format.extension,
                                            ExportName(ProjectFile(), format.extension));
  if (!file) return false;
  // For example, 300 dpi gives a scale of about 4.17; formats without a resolution always use
  // 150/72, about 2.08.
  const float scale = FormatHasResolution(position) ? dpi / 72.0f : 150.0f / 72;
  if (position < 4) {
    const auto image_format = static_cast<ImageFormat>(position);
    ok = target == ExportTarget::Graph        ? exporter.ExportGraphPicture(image_format, *file, scale, &err)
         : target == ExportTarget::Definition ? exporter.ExportDefinitionPicture(image_format, *file, scale, &err)
                                              : exporter.ExportTablePicture(image_format, *file, scale, &err);
  } else if (target == ExportTarget::Graph) {
    std::string text;
    switch (position) {
      case 4: ok = exporter.ExportSVG(*file, scale, &err); break;
      case 5: ok = exporter.ExportEPS(*file, &err); break;
      case 6: ok = ludrix::WriteFileAtomically(*file, ludrix::TikzPicture(a), &err); break;
      case 7: ok = ludrix::WriteFileAtomically(*file, ludrix::DotGraph(a), &err); break;
      // The text is built first and written only if that succeeded; err holds the message of
      // whichever step failed.
      case 8: ok = ludrix::JflapText(a, &text, &err) && ludrix::WriteFileAtomically(*file, text, &err); break;
    }
  } else {
    ok = target == ExportTarget::Definition ? exporter.ExportDefinitionLaTeX(*file, &err)
                                            : exporter.ExportTableLaTeX(*file, &err);
  }
  if (!ok) Fail("Cannot write " + *file, err);
  return ok;
}

bool AutomatonExports::ExportAutomatonXml() {
  // Proposes the project file itself, so the default keeps its name and folder.
  std::optional<std::string> file = AskFile("Automaton XML|*.xml", "xml", ProjectFile());
  if (!file) return false;
  std::string err;
  if (!ludrix::SaveAutomatonFile(A(), *file, &err, false)) {
    Fail("Cannot write " + *file, err);
    return false;
  }
  return true;
}

bool AutomatonExports::WriteHtmlPage(const std::string& file, bool gif) {
  ludrix::TAutomatonExport exporter(A(), prompter_);
  exporter.SetFontName(font_name);
  std::string err;
  if (!exporter.ExportHTML(file, gif, &err)) {
    Fail("Cannot write " + file, err);
    return false;
  }
  return true;
}

bool AutomatonExports::ExportHtmlAs() {
  // Asked before the file dialog: yes picks GIF images, no picks JPEG.
  const bool gif = prompter_.AskYesNo(Text(203,
                                           "Would you like to use GIF images (fewer colors / smaller imagesize)?\rIf "
                                           "you say \"no\" JPEG images will "
                                           "be used!"));
  std::optional<std::string> file = AskFile("HTML|*.html", "html", ExportName(ProjectFile(), "html"));
  if (!file) return false;
  return WriteHtmlPage(*file, gif);
}

bool AutomatonExports::GrammarEnabled() const {
  const TAutomaton& a = A();
  // Grammar export covers finite automata and pushdown automata, and only when the initial state
  // exists.
  return (a.IsKind(ludrix::kKindDEA) || a.IsKind(ludrix::kKindNEA) || a.IsPushdown()) && HasInitialState(a);
}

bool AutomatonExports::RegExpEnabled() const {
  const TAutomaton& a = A();
  return (a.IsKind(ludrix::kKindDEA) || a.IsKind(ludrix::kKindNEA)) && HasInitialState(a);
}

bool AutomatonExports::CompilerEnabled() const {
  const TAutomaton& a = A();
  return (a.IsKind(ludrix::kKindDEA) || a.IsKind(ludrix::kKindNEA) || a.IsKind(ludrix::kKindMOORE)) &&
         HasInitialState(a);
}

bool AutomatonExports::ExportGrammar() {
  TAutomaton& a = A();
  std::optional<std::string> file = AskFile("Grammar (*.txt)|*.txt", "txt", GrammarProposal(ProjectFile()));
  if (!file) return false;
  std::string text, err;
  if (a.IsPushdown()) {
    // Success fills text; failure fills err, and nothing is written.
    if (!ludrix::PushdownGrammarText(a, &text, &err)) {
      // The two push messages in the window's language.
      for (const auto& [id, english] :
           {std::pair<int, std::string>{245, ludrix::kMessageUnknownPush}, {246, ludrix::kMessagePushTooLong}}) {
        // rfind at position 0 tests for a prefix; only that prefix is translated and the rest of
        // the message is kept.
        if (err.rfind(english, 0) == 0) err = Text(id, english) + err.substr(english.size());
      }
      prompter_.Message(err);
      return false;
    }
  } else {
    text = ludrix::RegularGrammarText(a);
  }
  // A trailing CRLF is added only to non-empty text.
  if (!text.empty()) text += "\r\n";
  if (!ludrix::WriteFileAtomically(*file, text, &err)) {
    Fail("Cannot write " + *file, err);
    return false;
  }
  // The sibling is started only after the file was written.
  Launch("Tarnik", *file);
  return true;
}

bool AutomatonExports::ExportRegExp() {
  TAutomaton& a = A();
  std::optional<std::string> file = AskFile("Sorvel |*.xml", "xml", RegExpProposal(ProjectFile()));
  if (!file) return false;
  std::string expression = ludrix::ToRegularExpression(a, prompter_);
  // Every '|' in the expression becomes '+' before it is written.
  for (char& c : expression)
    if (c == '|') c = '+';
  std::string err;
  if (!ludrix::WriteFileAtomically(*file, SorvelProjectText(a, expression), &err)) {
    Fail("Cannot write " + *file, err);
    return false;
  }
  Launch("Sorvel", *file);
  return true;
}

bool AutomatonExports::ExportCompiler() {
  TAutomaton& a = A();
  // Without states or a valid initial state the command ends silently; a wrong kind gets a
  // message.
  if (a.Automaton.States.empty() || !HasInitialState(a)) return false;
  if (!(a.IsKind(ludrix::kKindDEA) || a.IsKind(ludrix::kKindNEA) || a.IsKind(ludrix::kKindMOORE))) {
    prompter_.Message(Text(526, "This feature is only supported for DEA, NEA and Moore!"));
    return false;
  }
  std::optional<std::string> file = AskFile("", "xml", QuenbyProposal(ProjectFile()));
  if (!file) return false;
  std::string err;
  if (!ludrix::ExportQuenbyProject(a, *file, &err)) {
    Fail("Cannot write " + *file, err);
    return false;
  }
  Launch("Quenby", *file);
  return true;
}

bool AutomatonExports::ExportScheme() {
  TAutomaton& a = A();
  if (!scheme_code || a.Automaton.States.empty() || !HasInitialState(a)) return false;
  std::string code;
  // Each generated line ends in CRLF.
  for (const std::string& line : scheme_code(a)) code += line + "\r\n";
  // The work folder's automaton.ss when the Scheme environment is there,
  // else a file the user picks.
  const std::string work_file = ludrix::FindWorkFolder() + "automaton.ss";
  // An empty program means no Scheme environment was found; the code is then saved to a file the
  // user picks instead.
  SchemeLaunch launch = find_scheme(work_file);
  std::string err;
  if (launch.program.empty()) {
    std::optional<std::string> file = AskFile("Chez Scheme |*.ss", "ss", ExportName(ProjectFile(), "ss"));
    if (!file) return false;
    if (!ludrix::WriteFileAtomically(*file, code, &err)) {
      Fail("Cannot write " + *file, err);
      return false;
    }
    prompter_.Message(Text(527,
                           "No Scheme environment was found (neither Pellora nor a terminal to run Chez "
                           "Scheme in). The program was saved as ") +
                      *file);
    // Counts as done: the file was written and the user was told where.
    return true;
  }
  // The work file is overwritten on each export.
  if (!ludrix::WriteFileAtomically(work_file, code, &err)) {
    Fail("Cannot write " + work_file, err);
    return false;
  }
  // The program runs detached in the work folder; a failed start is reported, but the command
  // still returns true because the file is written.
  if (!launcher_->StartDetached(launch.program, launch.arguments, ludrix::FindWorkFolder(), &err))
    prompter_.Message(err);
  return true;
}

}  // namespace kelvane
