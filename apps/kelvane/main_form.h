// Kelvane's main window: the pages and their order, the editor mode, the
// project life cycle (new, open, save, save as, recent files, the save
// question on close), the kind selection and conversions of the "Type"
// page, undo and redo, zoom, the tool bar and the File and Help menus, and
// the "Transition Graph" page around the graph editor.
//
// Messages, questions, file dialogs and settings come in through injected
// interfaces so that the tests drive the window exactly as a user would
// and answer its questions themselves.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "command_line.h"
#include "common/prompter.h"
#include "common/recent_files.h"
#include "common/settings_store.h"
#include "common/text_table.h"
#include "ui/file_dialogs.h"
#include "automaton_view/graph_editor.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace ludrix {
class TLanguage;
}  // namespace ludrix

namespace ludrix::ui {
class GraphDocument;
class GraphView;
class AlphabetPicker;
class PropertyPanel;
class TNotepadWindow;
class StartPage;
}  // namespace ludrix::ui

namespace kelvane {

using ludrix::ui::AlphabetPicker;
using ludrix::ui::FileDialogs;
using ludrix::ui::GraphDocument;
using ludrix::ui::GraphView;
using ludrix::ui::PropertyPanel;
using ludrix::ui::QtFileDialogs;
using ludrix::ui::StartPage;
using ludrix::ui::TGraphEditor;
using ludrix::ui::TNotepadWindow;

class TMainForm : public QMainWindow {
  Q_OBJECT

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

  // Project life cycle.
  void NewProject();
  // With no path the open dialog asks.  False when nothing was opened.
  bool OpenProject(std::optional<std::string> path = std::nullopt);
  bool SaveProject();
  bool SaveProjectAs();
  void OpenRecentFile(int index);
  bool Modified() const;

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
  void UndoClick();
  void RedoClick();
  bool UndoEnabled() const;
  bool RedoEnabled() const;

  // Pages.
  void ShowPage(Page page);
  Page ActivePage() const;
  bool PageShown(Page page) const;
  void NextPage();
  void BackPage();
  void PageChange();

  // Zoom box text, e.g. "  50%".
  void SetZoomText(const QString& text);
  double ZoomFactor() const;

  // Language buttons and the "Change Language" menu.
  void ChooseLanguage(const std::string& name);

  ludrix::TAutomaton& Automaton() const;
  TGraphEditor& Editor() const { return *editor_; }
  GraphView* View() const { return view_; }
  AlphabetPicker* Picker() const { return picker_; }
  PropertyPanel* StatePanel() const { return state_panel_; }
  PropertyPanel* TransitionPanel() const { return transition_panel_; }
  PropertyPanel* LabelPanel() const { return label_panel_; }
  PropertyPanel* CommentPanel() const { return comment_panel_; }
  QTreeWidget* Tree() const { return tree_; }
  TNotepadWindow* Notepad() const { return notepad_; }
  StartPage* Start() const { return start_page_; }
  QAction* NotepadButton() const { return notepad_tool_; }
  void ToggleNotepad();
  QMenu* FileMenu() const { return file_menu_; }
  const ludrix::RecentFiles& Recent() const { return recent_; }
  const std::string& ProjectFile() const { return project_file_; }
  QString KindPanelText() const;
  QString StartStateText() const;
  QString ImageSizeText() const;
  const ludrix::TTextTable& Texts() const { return texts_; }
  bool WorkbookMode() const { return workbook_; }

  // The redraw of the graph picture, also used by the benchmark.
  void RedrawGraph();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildStartPage();
  void BuildTypePage();
  void BuildGraphPage();
  QWidget* NavigationBar(bool with_next);
  void ApplyMode(bool workbook);
  void SetCaption();
  void RefreshUndoButtons();
  void RefreshRecentMenu();
  void UpdateRecent(const std::optional<std::string>& path);
  void SetConversionButtons();
  void ReplaceDocument();
  void AfterConversion();
  bool ConfirmLoss();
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
  void RefreshTimer();
  void ShowRandomTip();
  void DispatchText(int id, const std::string& value);
  void SetTypeInformation();

  ludrix::Prompter& prompter_;
  ludrix::SettingsStore& settings_;
  FileDialogs& dialogs_;
  CommandLine command_line_;
  ludrix::TTextTable texts_;
  std::unique_ptr<ludrix::TLanguage> language_;
  std::mt19937 random_;

  std::unique_ptr<GraphDocument> document_;
  std::unique_ptr<TGraphEditor> editor_;

  bool workbook_ = false;
  bool large_fonts_ = false;
  bool first_show_done_ = false;
  QString caption_base_ = "Kelvane";
  QString caption_suffix_;
  std::string project_file_;
  std::string open_file_;
  ludrix::RecentFiles recent_;

  // Frame.
  QTabWidget* pages_ = nullptr;
  std::vector<QWidget*> page_widgets_;  // by page index; nullptr = page not built
  QMenu* file_menu_ = nullptr;
  QMenu* help_menu_ = nullptr;
  QMenu* language_menu_ = nullptr;
  QAction* new_action_ = nullptr;
  QAction* open_action_ = nullptr;
  QAction* save_action_ = nullptr;
  QAction* save_as_action_ = nullptr;
  QAction* exit_action_ = nullptr;
  std::vector<QAction*> recent_actions_;
  QAction* undo_action_ = nullptr;
  QAction* redo_action_ = nullptr;
  QAction* new_tool_ = nullptr;
  QAction* open_tool_ = nullptr;
  QAction* save_tool_ = nullptr;
  QLabel* about_box_ = nullptr;
  TNotepadWindow* notepad_ = nullptr;
  QAction* notepad_tool_ = nullptr;
  QTimer* refresh_timer_ = nullptr;
  std::vector<QPushButton*> back_buttons_;
  std::vector<QPushButton*> next_buttons_;

  // Start page.
  StartPage* start_page_ = nullptr;
  int tip_index_ = 0;

  // Type page.
  QLabel* type_kind_panel_ = nullptr;
  QTextBrowser* type_info_ = nullptr;
  QPushButton* set_type_button_ = nullptr;
  QPushButton* convert_dea_button_ = nullptr;
  QPushButton* convert_nea_button_ = nullptr;
  QPushButton* minimize_button_ = nullptr;
  QPushButton* validate_button_ = nullptr;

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
};

}  // namespace kelvane
