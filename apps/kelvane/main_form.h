// Kelvane's main window: its pages inside the shared program window.  The
// frame gives the page order, the File and Help menus, the main tool bar,
// the project life cycle with its questions, the language file and the
// Notepad; this class adds the ten page slots and their modes (editor and
// workbook), the kind selection and conversions of the "Type" page, undo
// and redo of the automaton, zoom, and the "Transition Graph" page around
// the graph editor.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/automaton_graph.h"
#include "automaton_view/graph_editor.h"
#include "command_line.h"
#include "common/prompter.h"
#include "common/settings_store.h"
#include "ui/file_dialogs.h"
#include "ui/program_window.h"
#include "ui/sibling_launcher.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace ludrix::ui {
class GraphDocument;
class GraphView;
class AlphabetPicker;
class PropertyPanel;
}  // namespace ludrix::ui

namespace kelvane {

class AutomatonExports;
class ExportImageWindow;
class PublishPage;
class TWorkbook;
class TAlphabetPage;
class TIntroductionWizard;
class TSimulationPage;
class TTransitionTablePage;

using ludrix::ui::AlphabetPicker;
using ludrix::ui::FileDialogs;
using ludrix::ui::GraphDocument;
using ludrix::ui::GraphView;
using ludrix::ui::PropertyPanel;
using ludrix::ui::QtFileDialogs;
using ludrix::ui::TGraphEditor;

class TMainForm : public ludrix::ui::ProgramWindow {
  Q_OBJECT
  // the workbook pages (workbook.h) work the frame as the window's own pages do
  friend class TWorkbook;

 public:
  // Page indices in their fixed order of creation.
  enum Page {
    kEditorPage = 0,
    kWorkbookPage = 1,
    kLessonsPage = 2,
    kTypePage = 3,
    kAlphabetPage = 4,
    kTablePage = 5,
    kGraphPage = 6,
    kPublishPage = 7,
    kSubmitPage = 8,
    kSimulationPage = 9,
  };

  // The services outlive the window.  The command line gives the mode and
  // the file to open when the window is first shown.
  TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, FileDialogs& dialogs,
            const CommandLine& command_line = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Type page.
  void SetProjectType(const std::string& kind);
  void ConvertToDEA();
  void ConvertToNEA();
  void MinimizeAutomaton();
  void ValidateAutomaton();
  bool ConvertToDEAEnabled() const;
  bool ConvertToNEAEnabled() const;
  bool MinimizeEnabled() const;

  // Undo and redo of the tool bar.
  void UndoClick() override;
  void RedoClick() override;
  bool UndoEnabled() const override;
  bool RedoEnabled() const override;

  // Pages.
  void ShowPage(Page page) { ProgramWindow::ShowPage(page); }
  Page ActivePage() const { return static_cast<Page>(ActivePageIndex()); }
  bool PageShown(Page page) const { return ProgramWindow::PageShown(page); }
  void PageChange() override;

  // Zoom box text, e.g. "  50%".
  void SetZoomText(const QString& text);
  double ZoomFactor() const;

  ludrix::TAutomaton& Automaton() const;
  TGraphEditor& Editor() const { return *editor_; }
  GraphView* View() const { return view_; }
  AlphabetPicker* Picker() const { return picker_; }
  PropertyPanel* StatePanel() const { return state_panel_; }
  PropertyPanel* TransitionPanel() const { return transition_panel_; }
  PropertyPanel* LabelPanel() const { return label_panel_; }
  PropertyPanel* CommentPanel() const { return comment_panel_; }
  QTreeWidget* Tree() const { return tree_; }
  TAlphabetPage* AlphabetPage() const { return alphabet_page_; }
  TTransitionTablePage* TablePage() const { return table_page_; }
  TSimulationPage* SimulationPage() const { return simulation_page_; }
  TIntroductionWizard* Wizard() const { return wizard_; }
  QString KindPanelText() const;
  QString StartStateText() const;
  QString ImageSizeText() const;
  bool WorkbookMode() const { return workbook_; }
  TWorkbook* Workbook() const { return lessons_.get(); }

  // Every text identifier the window uses: its controls' and its messages'.
  std::vector<int> TextIds() const;

  // The redraw of the graph picture, also used by the benchmark.
  void RedrawGraph();

  // Exports, the Publish page and the hand-overs (main_form_exports.cpp).
  AutomatonExports& Exports() const { return *exports_; }
  ExportImageWindow* ExportWindow() const { return export_window_; }
  PublishPage* Publish() const { return publish_page_; }
  QAction* ExportGrammarTool() const { return export_grammar_tool_; }
  QAction* ExportRegExpTool() const { return export_regexp_tool_; }
  QAction* ExportCompilerTool() const { return export_compiler_tool_; }
  QMenu* ExportMenu() const { return export_menu_; }
  // How the hand-overs start the sibling programs.
  void SetLauncher(ludrix::ui::ProgramLauncher& launcher);

 protected:
  bool DocumentModified() const override;
  void NewDocument() override;
  bool LoadDocument(const std::string& path, std::string* notes, std::string* err) override;
  void DocumentOpened() override;
  bool SaveDocument(const std::string& path, const std::string& notes, std::string* err) override;
  void OnFirstShow() override;
  void RefreshTick() override;

  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildStartPage();
  void BuildTypePage();
  void BuildGraphPage();
  void BuildAlphabetPage();
  void BuildTablePage();
  void BuildSimulationPage();
  // The pages that edit the automaton besides the graph follow a new one.
  void AutomatonReplaced();
  void RegisterTexts();
  void ApplyMode(bool workbook);
  void SetConversionButtons();
  void ReplaceDocument();
  void AfterConversion();
  void RefreshPanels();
  // New values of the shown element into its panels, rows kept.
  void RefreshPanelValues(bool keep_focused);
  void FillStatePanel(bool rebuild = true, bool keep_focused = false);
  void FillTransitionPanel(bool rebuild = true, bool keep_focused = false);
  void FillLabelPanel(bool rebuild = true, bool keep_focused = false);
  void FillCommentPanel(bool rebuild = true, bool keep_focused = false);
  void RebuildTree();
  void FitTreeHeight();
  void SelectTreeItemOfSelection();
  void TreeItemClicked(QTreeWidgetItem* item);
  void ShowPicker(const std::vector<std::string>& entries, ludrix::TPoint anchor, int height);
  void SetEditorButtons();
  void SetTypeInformation();
  void BuildExports();
  void RefreshExports();
  void ChangeGraphFont();

  CommandLine command_line_;

  std::unique_ptr<GraphDocument> document_;
  std::unique_ptr<TGraphEditor> editor_;

  bool workbook_ = false;
  bool large_fonts_ = false;
  // The graph's font family, kept for every project of the session.
  std::string graph_font_ = ludrix::kGraphFontName;

  // Type page.
  QLabel* type_kind_panel_ = nullptr;
  QTextBrowser* type_info_ = nullptr;
  QPushButton* set_type_button_ = nullptr;
  QPushButton* convert_dea_button_ = nullptr;
  QPushButton* convert_nea_button_ = nullptr;
  QPushButton* minimize_button_ = nullptr;
  QPushButton* validate_button_ = nullptr;

  TAlphabetPage* alphabet_page_ = nullptr;
  TTransitionTablePage* table_page_ = nullptr;
  TSimulationPage* simulation_page_ = nullptr;
  TIntroductionWizard* wizard_ = nullptr;

  // Graph page.
  GraphView* view_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  AlphabetPicker* picker_ = nullptr;
  QLabel* graph_kind_panel_ = nullptr;
  QLabel* start_state_label_ = nullptr;
  QLabel* image_size_label_ = nullptr;
  QComboBox* zoom_box_ = nullptr;
  QAction* show_properties_ = nullptr;
  QAction* show_tree_ = nullptr;
  QAction* new_state_tool_ = nullptr;
  QAction* new_junction_tool_ = nullptr;
  QAction* new_label_tool_ = nullptr;
  QAction* delete_tool_ = nullptr;
  QAction* final_tool_ = nullptr;
  QAction* copy_layout_tool_ = nullptr;
  QAction* arrange_tool_ = nullptr;
  QAction* validate_tool_ = nullptr;
  QWidget* side_panel_ = nullptr;
  QWidget* properties_window_ = nullptr;
  QWidget* tree_window_ = nullptr;
  PropertyPanel* state_panel_ = nullptr;
  PropertyPanel* transition_panel_ = nullptr;
  PropertyPanel* label_panel_ = nullptr;
  PropertyPanel* comment_panel_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  bool filling_panels_ = false;

  // Exports and hand-overs.
  ludrix::ui::QtProgramLauncher own_launcher_;
  std::unique_ptr<AutomatonExports> exports_;
  ExportImageWindow* export_window_ = nullptr;
  PublishPage* publish_page_ = nullptr;
  QMenu* export_menu_ = nullptr;
  QAction* export_graph_action_ = nullptr;
  QAction* export_definition_action_ = nullptr;
  QAction* export_table_action_ = nullptr;
  QAction* export_xml_action_ = nullptr;
  QAction* graph_export_tool_ = nullptr;
  QAction* export_grammar_tool_ = nullptr;
  QAction* export_regexp_tool_ = nullptr;
  QAction* export_compiler_tool_ = nullptr;
  // The "Automaton Workbook", "Lessons" and "Submit" pages and the lesson.
  std::unique_ptr<TWorkbook> lessons_;
};

}  // namespace kelvane
