// Kelvane's main window: its pages inside the shared program window.  The
// frame gives the page order, the File and Help menus, the main tool bar,
// the project life cycle with its questions, the language file, the
// introduction wizard, the export window and the Notepad; the document is
// the automaton with its snapshot history (automaton_document.h).  This
// class places the ten page slots, switches the modes (editor and
// workbook) and wires the pages to the document and to each other; each
// page is its own class.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "automaton_document.h"
#include "automaton_exports.h"
#include "automaton_view/graph_editor.h"
#include "command_line.h"
#include "common/prompter.h"
#include "common/settings_store.h"
#include "graph_page.h"
#include "kelvane_pages.h"
#include "type_page.h"
#include "ui/file_dialogs.h"
#include "ui/program_window.h"
#include "ui/sibling_launcher.h"

class QAction;
class QMenu;

namespace ludrix::ui {
class AlphabetPicker;
class GraphView;
class PropertyPanel;
}  // namespace ludrix::ui

namespace kelvane {

class PublishPage;
class TWorkbook;
class TAlphabetPage;
class TSimulationPage;
class TTransitionTablePage;
class WorkbookHost;

using ludrix::ui::AlphabetPicker;
using ludrix::ui::FileDialogs;
using ludrix::ui::GraphView;
using ludrix::ui::PropertyPanel;
using ludrix::ui::QtFileDialogs;
using ludrix::ui::TGraphEditor;

class TMainForm : public ludrix::ui::ProgramWindow {
  Q_OBJECT

 public:
  using Page = kelvane::Page;
  using enum kelvane::Page;

  // The services outlive the window.  The command line gives the mode and
  // the file to open when the window is first shown.
  TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, FileDialogs& dialogs,
            const CommandLine& command_line = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Type page.
  void SetProjectType(const std::string& kind) { type_page_->SetProjectType(kind); }
  void ConvertToDEA() { type_page_->ConvertToDEA(); }
  void ConvertToNEA() { type_page_->ConvertToNEA(); }
  void MinimizeAutomaton() { type_page_->MinimizeAutomaton(); }
  void ValidateAutomaton() { type_page_->ValidateAutomaton(); }
  bool ConvertToDEAEnabled() const { return type_page_->ConvertToDEAEnabled(); }
  bool ConvertToNEAEnabled() const { return type_page_->ConvertToNEAEnabled(); }
  bool MinimizeEnabled() const { return type_page_->MinimizeEnabled(); }

  // Undo and redo of the tool bar: the document's, then the page again.
  void UndoClick() override;
  void RedoClick() override;

  // Pages.
  void ShowPage(Page page) { ProgramWindow::ShowPage(page); }
  Page ActivePage() const { return static_cast<Page>(ActivePageIndex()); }
  bool PageShown(Page page) const { return ProgramWindow::PageShown(page); }
  void PageChange() override;

  // Zoom box text, e.g. "  50%".
  void SetZoomText(const QString& text) { graph_page_->SetZoomText(text); }
  double ZoomFactor() const { return graph_page_->ZoomFactor(); }

  ludrix::TAutomaton& Automaton() const { return document_.Automaton(); }
  AutomatonDocument& Document() { return document_; }
  TGraphEditor& Editor() const { return *editor_; }
  TGraphPage* GraphPage() const { return graph_page_; }
  TTypePage* TypePage() const { return type_page_; }
  GraphView* View() const { return graph_page_->View(); }
  AlphabetPicker* Picker() const { return graph_page_->Picker(); }
  PropertyPanel* StatePanel() const { return graph_page_->StatePanel(); }
  PropertyPanel* TransitionPanel() const { return graph_page_->TransitionPanel(); }
  PropertyPanel* LabelPanel() const { return graph_page_->LabelPanel(); }
  PropertyPanel* CommentPanel() const { return graph_page_->CommentPanel(); }
  QTreeWidget* Tree() const { return graph_page_->Tree(); }
  TAlphabetPage* AlphabetPage() const { return alphabet_page_; }
  TTransitionTablePage* TablePage() const { return table_page_; }
  TSimulationPage* SimulationPage() const { return simulation_page_; }
  QString KindPanelText() const;
  QString StartStateText() const;
  QString ImageSizeText() const { return graph_page_->ImageSizeText(); }
  bool WorkbookMode() const { return workbook_; }
  TWorkbook* Workbook() const { return lessons_.get(); }

  // Every text identifier the window uses: its controls' and its messages'.
  std::vector<int> TextIds() const;

  // The redraw of the graph picture, also used by the benchmark.
  void RedrawGraph() { graph_page_->Redraw(); }

  // Exports, the Publish page and the hand-overs (main_form_exports.cpp).
  AutomatonExports& Exports() const { return *exports_; }
  // The Export Image window with the target's formats.
  void OpenExportWindow(ExportTarget target);
  PublishPage* Publish() const { return publish_page_; }
  QAction* ExportGrammarTool() const { return export_grammar_tool_; }
  QAction* ExportRegExpTool() const { return export_regexp_tool_; }
  QAction* ExportCompilerTool() const { return export_compiler_tool_; }
  QMenu* ExportMenu() const { return export_menu_; }
  // How the hand-overs start the sibling programs.
  void SetLauncher(ludrix::ui::ProgramLauncher& launcher);

 protected:
  void NewDocument() override;
  void DocumentOpened() override;
  bool SaveDocument(const std::string& path, const std::string& notes, std::string* err) override;
  void OnFirstShow() override;
  void RefreshTick() override;

  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  class Host;

  void BuildStartPage();
  void BuildPages();
  void WireEditor();
  // The pages follow the document's automaton after New and Open.
  void AutomatonReplaced();
  void RegisterTexts();
  void ApplyMode(bool workbook);
  void AfterConversion();
  void BuildExports();
  void RefreshExports();
  void ChangeGraphFont();
  std::unique_ptr<WorkbookHost> MakeWorkbookHost();

  CommandLine command_line_;
  AutomatonDocument document_;
  std::unique_ptr<TGraphEditor> editor_;
  bool workbook_ = false;

  TTypePage* type_page_ = nullptr;
  TAlphabetPage* alphabet_page_ = nullptr;
  TTransitionTablePage* table_page_ = nullptr;
  TGraphPage* graph_page_ = nullptr;
  TSimulationPage* simulation_page_ = nullptr;

  // Exports and hand-overs.
  ludrix::ui::QtProgramLauncher own_launcher_;
  std::unique_ptr<AutomatonExports> exports_;
  PublishPage* publish_page_ = nullptr;
  QMenu* export_menu_ = nullptr;
  QAction* export_graph_action_ = nullptr;
  QAction* export_definition_action_ = nullptr;
  QAction* export_table_action_ = nullptr;
  QAction* export_xml_action_ = nullptr;
  QAction* export_grammar_tool_ = nullptr;
  QAction* export_regexp_tool_ = nullptr;
  QAction* export_compiler_tool_ = nullptr;
  // The "Automaton Workbook", "Lessons" and "Submit" pages and the lesson.
  std::unique_ptr<WorkbookHost> host_;
  std::unique_ptr<TWorkbook> lessons_;
};

}  // namespace kelvane
