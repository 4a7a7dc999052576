// Tarnik's main window: the grammar editor's six pages inside the shared
// program window.  The frame gives the page order, the File and Help menus,
// the main tool bar, the project life cycle with its questions, the
// language file, the introduction wizard, the background job and the
// export window; the pages are their own classes, and this class wires
// them together and keeps the main tool bar's commands and the hand-overs
// to Quenby and Kelvane.
//
// The project is the editor text (TGrammarDocument).  The grammar is
// rebuilt from it on every change; everything derived from it (derivation,
// tree, table, reports) is dropped then, so no page ever shows a result of
// an older text.
#pragma once

#include <optional>
#include <string>

#include "common/prompter.h"
#include "common/settings_store.h"
#include "ui/file_dialogs.h"
#include "ui/program_window.h"
#include "ui/sibling_launcher.h"

class QAction;
class QLabel;
class QPushButton;

namespace tarnik {

class LanguageBasicsPage;
class TDefinitionPage;
class TDerivePage;
class TFirstFollowPage;
class TGrammarPage;

using ludrix::ui::FileDialogs;
using ludrix::ui::ProgramLauncher;

class TMainForm : public ludrix::ui::ProgramWindow {
  Q_OBJECT

 public:
  enum Page {
    kIntroPage = 0,
    kBasicsPage = 1,
    kGrammarPage = 2,
    kDerivePage = 3,
    kFirstFollowPage = 4,
    kDefinitionPage = 5,
  };

  // The services outlive the window.  file, when given, is opened when the
  // window is first shown.
  TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, FileDialogs& dialogs,
            ProgramLauncher& launcher, std::optional<std::string> file = std::nullopt, QWidget* parent = nullptr);
  ~TMainForm() override;

  TGrammarPage* EditorPage() const { return grammar_page_; }
  TDerivePage* Derivation() const { return derive_page_; }
  TFirstFollowPage* FirstFollowView() const { return first_follow_page_; }
  TDefinitionPage* Definition() const { return definition_page_; }
  LanguageBasicsPage* Basics() const { return basics_; }

  // The main tool bar's commands (from the introduction they open the
  // grammar page first).
  bool ValidateGrammar();
  void IsRegular();
  void ExportToQuenby();
  void ExportToKelvane();
  void OpenTreeExport();
  QAction* ValidateAction() const { return validate_action_; }

  void ShowPage(Page page) { ProgramWindow::ShowPage(page); }
  Page ActivePage() const { return static_cast<Page>(ActivePageIndex()); }
  void PageChange() override;

 protected:
  void NewDocument() override;
  bool LoadDocument(const std::string& path, std::string* notes, std::string* err) override;
  void OnFirstShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildIntroPage();
  void BuildPages();
  void BuildToolBar();
  void BuildWizard();
  void RegisterTexts();
  void GrammarChanged(bool valid);

  ProgramLauncher& launcher_;
  std::optional<std::string> start_file_;

  TGrammarPage* grammar_page_ = nullptr;
  TDerivePage* derive_page_ = nullptr;
  TFirstFollowPage* first_follow_page_ = nullptr;
  TDefinitionPage* definition_page_ = nullptr;
  LanguageBasicsPage* basics_ = nullptr;

  QAction* validate_action_ = nullptr;
  QAction* regular_action_ = nullptr;
  QAction* quenby_action_ = nullptr;
  QAction* kelvane_action_ = nullptr;
  QPushButton* basics_button_ = nullptr;
  QLabel* basics_heading_ = nullptr;
  bool shown_valid_ = false;
};

}  // namespace tarnik
