// Ostrel's main window: the pages "Ostrel" (start), "T-Diagram Graph" (the
// editor with the "Components" palette and the property panel docked
// beside it) and "Execute T-Diagram" inside the shared program window.
// The frame gives the menus, the recent files, the life cycle and its
// questions, undo and the language file; this class wires the editor's
// commands to the diagram library: creating elements by drag and drop,
// deleting, cloning, group selection, the three windows of the element
// fields, execution of the diagram's script and the picture export.
//
// Every command that changes the diagram goes through the document's
// Edit (a whole-diagram snapshot first); moving elements and typing into
// a text field take none, as their changes are many and small.
#pragma once

#include <QPoint>
#include <memory>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/settings_store.h"
#include "ostrel/diagram_document.h"
#include "ostrel/diagram_graph.h"
#include "raster/diagram_picture.h"
#include "raster/qpainter_canvas.h"
#include "ui/file_dialogs.h"
#include "ui/program_window.h"
#include "ui/sibling_launcher.h"

class QAction;
class QToolButton;

namespace ostrel_app {

class ComponentsPalette;
class DiagramView;
class ExecutePage;
class LanguageWindow;
class PredefinedWindow;
class PropertyPanel;
class RunParameterWindow;

class TMainForm : public ludrix::ui::ProgramWindow {
  Q_OBJECT

 public:
  enum Page { kStartPage = 0, kGraphPage, kExecutePage };

  // arguments: the command line after the program's name; a diagram file
  // to open, or "auto" followed by one (its load failure is not shown).
  TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, ludrix::ui::FileDialogs& dialogs,
            ludrix::ui::ProgramLauncher& launcher, std::vector<std::string> arguments = {},
            QWidget* parent = nullptr);
  ~TMainForm() override;

  ludrix::ostrel::DiagramDocument& Doc() { return document_; }
  ludrix::ostrel::TDiagram& Diagram() { return document_.Diagram(); }
  ludrix::ostrel::TDiagramGraph& Graph() { return graph_; }
  DiagramView* View() const { return view_; }
  ComponentsPalette* Palette() const { return palette_; }
  PropertyPanel* Properties() const { return properties_; }
  LanguageWindow* Languages() const { return language_window_; }
  RunParameterWindow* RunParameters() const { return run_window_; }
  PredefinedWindow* Predefined() const { return predefined_window_; }
  ExecutePage* Execution() const { return execute_page_; }
  QAction* ExecuteAction() const { return execute_action_; }
  QAction* ExecuteExternalAction() const { return execute_external_action_; }
  QAction* ExportAction() const { return export_action_; }
  QAction* DeleteAction() const { return delete_action_; }
  QAction* CloneAction() const { return clone_action_; }
  QAction* SelectConnectedAction() const { return select_connected_action_; }
  using ProgramWindow::NewAction;
  using ProgramWindow::SaveAsAction;

  // --- editing commands
  void DeleteSelection();
  void AddComment();
  void CloneSelection();
  void SelectConnected();
  void WheelZoom(bool forward);
  // Palette drag and drop: start on a palette picture, the drag over the
  // diagram (model units), the drop, and the end of the drag wherever it
  // was released.
  void PaletteDragStart(char kind);
  bool PaletteDragOver(char kind, QPoint model);
  void PaletteDrop();
  void PaletteDragEnd();
  // The selection changed: the property panel follows.
  void RefreshProperties();
  // The fields' windows for the element shown in the property panel.
  void OpenLanguageWindow(ludrix::ostrel::LanguageField field);
  void OpenRunParameters();

  // --- execution and export
  void ExecuteDiagram(bool selected_only);
  void ExecuteExternal();
  void ExportDiagram();
  // Replaces the terminal start of "Execute external" (tests).
  ludrix::ui::ProgramLauncher& Launcher() { return launcher_; }

  // The docking pass and the redraw of the 10 ms tick, now.
  void Tick();
  // Every text identifier the window sets or shows.
  std::vector<int> UsedTextIds();

  void UndoClick() override;
  void RedoClick() override;

 protected:
  void NewDocument() override;
  bool LoadDocument(const std::string& path, std::string* notes, std::string* err) override;
  void DocumentOpened() override;
  bool SaveDocument(const std::string& path, const std::string& notes, std::string* err) override;
  void DocumentChanged() override;
  void RefreshTick() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildStartPage();
  void BuildGraphPage();
  void BuildExecutePage();
  void BuildWindows();
  void BuildCommands();
  void RegisterTexts();
  void UpdateCommandStates();
  void HideFieldWindows();
  ludrix::ostrel::AElement* PanelElement();

  ludrix::ui::ProgramLauncher& launcher_;
  ludrix::ostrel::DiagramDocument document_;
  ludrix::QPainterCanvas canvas_;
  ludrix::ostrel::TDiagramGraph graph_;
  ludrix::TDiagramPicture picture_;
  bool quiet_ = false;
  bool saving_as_ = false;
  ludrix::ostrel::ElementHandle pending_ = 0;
  ludrix::ostrel::LanguageField language_field_ = ludrix::ostrel::LanguageField::Language;

  DiagramView* view_ = nullptr;
  ComponentsPalette* palette_ = nullptr;
  PropertyPanel* properties_ = nullptr;
  QDockWidget* properties_dock_ = nullptr;
  QDockWidget* palette_dock_ = nullptr;
  LanguageWindow* language_window_ = nullptr;
  RunParameterWindow* run_window_ = nullptr;
  PredefinedWindow* predefined_window_ = nullptr;
  ExecutePage* execute_page_ = nullptr;
  QToolButton* execute_tool_ = nullptr;
  QAction* execute_action_ = nullptr;
  QAction* execute_inside_action_ = nullptr;
  QAction* execute_external_action_ = nullptr;
  QAction* export_action_ = nullptr;
  QAction* edit_label_ = nullptr;
  QAction* delete_action_ = nullptr;
  QAction* select_connected_action_ = nullptr;
  QAction* clone_action_ = nullptr;
  QAction* execute_selected_action_ = nullptr;
  QAction* popup_delete_ = nullptr;
  QAction* popup_execute_ = nullptr;
  QAction* popup_comment_ = nullptr;
  QMenu* popup_ = nullptr;
  std::vector<QObject*> palette_hints_;
};

}  // namespace ostrel_app
