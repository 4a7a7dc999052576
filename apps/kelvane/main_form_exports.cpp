// The export side of Kelvane's main window: the File menu's "Export ..."
// entries, the Export Image window, the Publish Automaton page and the
// hand-over commands of the main tool bar.  The commands themselves live
// in AutomatonExports; this file only places and labels their controls.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include "automaton/automaton_scheme_code.h"
#include "automaton_exports.h"
#include "automaton_view/graph_document.h"
#include "main_form.h"
#include "publish_page.h"
#include "ui/image_export_window.h"

namespace kelvane {

// Wires the export commands into the window in this order: it builds the AutomatonExports object,
// adds the Publish page, the File menu's "Export ..." submenu and the three tool bar buttons, and
// then registers every captioned control under its text id. RefreshExports and SetLauncher test
// exports_ for null, so each can be called before this runs.
void TMainForm::BuildExports() {
  // The automaton is passed as a getter rather than a reference. Each command therefore works on
  // whatever Automaton() returns when it runs, not on the automaton that was present at build
  // time.
  exports_ = std::make_unique<AutomatonExports>([this]() -> ludrix::TAutomaton& { return Automaton(); }, prompter_,
                                                dialogs_, texts_, own_launcher_);
  exports_->project_file = [this] { return ProjectFile(); };
  // A fresh TAutomatonSchemeCode is built for each call, so the lines always match the automaton
  // passed in at that moment.
  exports_->scheme_code = [](ludrix::TAutomaton& a) {
    ludrix::TAutomatonSchemeCode code(a);
    code.GenerateSchemeCode();
    return code.CodeLines();
  };
  exports_->clipboard = [](const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  };
  publish_page_ = new PublishPage(*exports_);
  // The page sends 0, 1 or 2 from its graph, definition and table buttons, and the cast takes that
  // number as an ExportTarget value unchanged.
  publish_page_->open_export_window = [this](int target) { OpenExportWindow(static_cast<ExportTarget>(target)); };
  publish_page_->change_font = [this] { ChangeGraphFont(); };
  AddPage(kPublishPage, publish_page_, "Publish Automaton");

  export_menu_ = new QMenu("Export ...", this);
  export_graph_action_ = export_menu_->addAction("Transition Graph Image");
  export_definition_action_ = export_menu_->addAction("Definition Graph Image");
  export_table_action_ = export_menu_->addAction("Transition Table Graph Image");
  export_xml_action_ = export_menu_->addAction("Automaton XML");
  // Both insertions go in front of the Exit action, so the File menu ends with "Export ...", then
  // the separator, then Exit.
  FileMenu()->insertMenu(ExitAction(), export_menu_);
  FileMenu()->insertSeparator(ExitAction());
  connect(export_graph_action_, &QAction::triggered, this, [this] { OpenExportWindow(ExportTarget::Graph); });
  connect(export_definition_action_, &QAction::triggered, this, [this] { OpenExportWindow(ExportTarget::Definition); });
  connect(export_table_action_, &QAction::triggered, this, [this] { OpenExportWindow(ExportTarget::Table); });
  connect(export_xml_action_, &QAction::triggered, this, [this] { exports_->ExportAutomatonXml(); });

  MainToolBar()->addSeparator();
  export_grammar_tool_ = MainToolBar()->addAction("Export Grammar");
  export_regexp_tool_ = MainToolBar()->addAction("Export RegExp");
  export_compiler_tool_ = MainToolBar()->addAction("Export Compiler");
  connect(export_grammar_tool_, &QAction::triggered, this, [this] { exports_->ExportGrammar(); });
  connect(export_regexp_tool_, &QAction::triggered, this, [this] { exports_->ExportRegExp(); });
  connect(export_compiler_tool_, &QAction::triggered, this, [this] { exports_->ExportCompiler(); });

  // Each control is registered with the window's text targets under its text id. The menu entries,
  // the page's buttons and labels, and the tool buttons all get their texts through this one
  // place.
  ludrix::ui::TextTargets& t = Targets();
  t.Caption(25, export_menu_);
  t.Caption(26, export_graph_action_);
  t.Caption(27, export_definition_action_);
  t.Caption(28, export_table_action_);
  t.Caption(29, export_xml_action_);
  t.Caption(110, publish_page_->SettingsLabel());
  t.Caption(111, publish_page_->FontButton());
  t.Caption(112, publish_page_->GraphButton());
  t.Caption(113, publish_page_->DefinitionButton());
  t.Caption(114, publish_page_->TableButton());
  t.Caption(115, publish_page_->HtmlButton());
  t.Caption(116, publish_page_->ViewLabel());
  t.Caption(128, export_grammar_tool_);
  t.Caption(129, export_compiler_tool_);
  // The Export Image window has to exist here already, because its title is set by property name
  // and its labels and button are registered now.
  ludrix::ui::ImageExportWindow* window = ExportWindow();
  t.Property(520, window, "windowTitle");
  t.Caption(521, window->FormatLabel());
  t.Caption(522, window->ResolutionLabel());
  t.Caption(523, window->UnitLabel());
  t.Caption(524, window->ExportButton());
  t.Caption(525, export_regexp_tool_);
}

// Builds one choice per format of the target. For formats ["A", "B"] the window gets two entries,
// with indexes 0 and 1, and each carries a callback that the window calls with the chosen dpi.
void TMainForm::OpenExportWindow(ExportTarget target) {
  std::vector<ludrix::ui::ExportChoice> choices;
  const std::vector<std::string> formats = ExportFormats(target);
  for (int i = 0; i < static_cast<int>(formats.size()); ++i) {
    // The lambda captures i by value, so each entry exports its own format index.
    // FormatHasResolution is asked by index alone, not by target.
    choices.push_back({QString::fromStdString(formats[i]), FormatHasResolution(i), [this, target, i](int dpi) {
                         const bool written = exports_->ExportImage(target, i, dpi);
                         // the picture exports draw at their own zoom; the page keeps the box's
                         editor_->SetZoom(ZoomFactor());
                         return written;
                       }});
  }
  ExportWindow()->Open(std::move(choices));
}

// This runs before BuildExports too, and then does nothing. The Publish page is rebuilt only while
// it is the active page, because Rebuild removes and writes files in the work folder.
void TMainForm::RefreshExports() {
  if (!exports_) return;
  export_grammar_tool_->setEnabled(exports_->GrammarEnabled());
  export_regexp_tool_->setEnabled(exports_->RegExpEnabled());
  export_compiler_tool_->setEnabled(exports_->CompilerEnabled());
  if (ActivePage() == kPublishPage) publish_page_->Rebuild();
}

// If the dialog is cancelled or returns an empty name, nothing changes. Otherwise the name goes
// both to the document, for the graph drawn on screen, and to exports_, for the exports. The
// Publish page is rebuilt even when it is not the active page.
void TMainForm::ChangeGraphFont() {
  std::optional<std::string> family = dialogs_.AskFontFamily(document_.FontName());
  if (!family || family->empty()) return;
  document_.SetFontName(*family);
  exports_->font_name = *family;
  RedrawGraph();
  publish_page_->Rebuild();
}

// Before BuildExports this call is a no-op, so a launcher set that early is never handed on.
void TMainForm::SetLauncher(ludrix::ui::ProgramLauncher& launcher) {
  if (exports_) exports_->SetLauncher(launcher);
}

}  // namespace kelvane
