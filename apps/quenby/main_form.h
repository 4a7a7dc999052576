// Quenby's main window: the six pages ("Quenby", "Type", "Scanner",
// "Scanner Test", "Parser", "Output Log") inside the shared program window.
// The frame gives the page order, the File and Help menus with the recent
// files, the main tool bar, the project life cycle with its questions and
// the language file; this class only builds the pages, wires them to the
// project and to each other, and adds Quenby's own commands ("Create
// Compiler", the wizard) and the window-wide keyboard and wheel rules.
//
// The project's undo history is the whole-project snapshot list of
// TQuenby; the project counts as modified while that list is not empty.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/settings_store.h"
#include "quenby/compiler_generation.h"
#include "quenby/project_editor.h"
#include "quenby/quenby.h"
#include "quenby_context.h"
#include "ui/file_dialogs.h"
#include "ui/program_window.h"
#include "ui/sibling_launcher.h"

class QAction;

namespace quenby {

class CompilerCreation;
class ProjectExports;
class OutputLogPage;
class ParserPage;
class ScannerPage;
class ScannerTestPage;
class TypePage;

class TMainForm : public ludrix::ui::ProgramWindow {
  Q_OBJECT

 public:
  enum Page { kStartPage = 0, kTypePage, kScannerPage, kTestPage, kParserPage, kLogPage };

  // The services outlive the window.  file, when given, is opened on the
  // "Scanner" page.
  TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, ludrix::ui::FileDialogs& dialogs,
            ludrix::ui::ProgramLauncher& launcher, std::optional<std::string> file = std::nullopt,
            QWidget* parent = nullptr);
  ~TMainForm() override;

  ludrix::quenby::TQuenby& Project() { return q_; }
  ludrix::quenby::TProjectEditor& Editor() { return editor_; }
  TypePage* Type() const { return type_; }
  ScannerPage* Scanner() const { return scanner_; }
  ScannerTestPage* ScanTest() const { return test_; }
  ParserPage* Parser() const { return parser_; }
  OutputLogPage* Log() const { return log_; }
  CompilerCreation* Creation() const { return creation_; }
  ProjectExports& Exports() { return *exports_; }
  QAction* CreateCompilerAction() const { return create_tool_; }
  QAction* CreateAutomatonAction() const { return automaton_tool_; }
  QAction* CreateGrammarAction() const { return grammar_tool_; }
  QAction* CreateTDiagramAction() const { return tdiagram_tool_; }

  // "New Project" of the menu, the tool bar and the start page: the close
  // question with Yes, No and Cancel when the project changed, then a new
  // project.  False when cancelled.
  bool AskNewProject();
  void ShowWizard() { StartWizard(); }
  // The wizard starts from a new project (after the close question).
  void StartWizard() override;
  // Every text identifier the window sets or shows.
  std::vector<int> UsedTextIds();

  void ShowPage(Page page) { ProgramWindow::ShowPage(page); }
  Page ActivePage() const { return static_cast<Page>(ActivePageIndex()); }
  void PageChange() override;
  void UndoClick() override;
  void RedoClick() override;
  bool UndoEnabled() const override { return q_.CanUndo(); }
  bool RedoEnabled() const override { return q_.CanRedo(); }

 protected:
  bool DocumentModified() const override { return !q_.UndoList.empty(); }
  void NewDocument() override;
  bool LoadDocument(const std::string& path, std::string* notes, std::string* err) override;
  void DocumentOpened() override;
  bool SaveDocument(const std::string& path, const std::string& notes, std::string* err) override;
  void OnFirstShow() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildStartPage();
  void BuildCommands();
  void RegisterTexts();
  void Changed();
  void RefreshTypeDependents();
  void UpdateCommandStates();
  void ResetProjectState();
  bool WindowKey(QObject* watched, int key, Qt::KeyboardModifiers modifiers);
  bool Wheel(QObject* watched, QEvent* event);

  ludrix::ui::ProgramLauncher& launcher_;
  std::optional<std::string> start_file_;
  std::string saved_file_;  // the project's file as last opened or saved
  ludrix::quenby::TQuenby q_;
  ludrix::quenby::TProjectEditor editor_{q_};
  ludrix::quenby::TCompilerGenerator generator_{q_};
  std::unique_ptr<QuenbyContext> context_;
  std::unique_ptr<ProjectExports> exports_;

  TypePage* type_ = nullptr;
  ScannerPage* scanner_ = nullptr;
  ScannerTestPage* test_ = nullptr;
  ParserPage* parser_ = nullptr;
  OutputLogPage* log_ = nullptr;
  CompilerCreation* creation_ = nullptr;
  QAction* create_tool_ = nullptr;
  QAction* automaton_tool_ = nullptr;
  QAction* grammar_tool_ = nullptr;
  QAction* tdiagram_tool_ = nullptr;
  QAction* create_action_ = nullptr;
  QAction* create_as_action_ = nullptr;
};

}  // namespace quenby
