// Tarnik's main window: the grammar editor's six pages inside the shared
// program window.  The frame gives the page order, the File and Help menus,
// the main tool bar, the project life cycle with its questions and the
// language file; this class adds the QScintilla editor with its symbol
// list and commands, the derivation page (run off the window's thread),
// the FIRST and FOLLOW page, the formal definition and the hand-overs to
// Quenby and Kelvane.
//
// The project is the editor text.  The grammar is rebuilt from it on every
// change; everything derived from it (derivation, tree, table, reports) is
// dropped then, so no page ever shows a result of an older text.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/settings_store.h"
#include "grammar/grammar.h"
#include "grammar/grammar_layout.h"
#include "raster/picture_file.h"
#include "ui/file_dialogs.h"
#include "ui/program_window.h"
#include "ui/sibling_launcher.h"

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QSlider;
class QTableWidget;
class QTextBrowser;
class QTimer;
class QToolButton;
class QsciScintilla;

namespace tarnik {

class DerivationRunner;
class DerivationTreeView;
class GrammarLexer;
class LanguageBasicsPage;
class RuleChooser;
struct DerivationResult;
using ludrix::grammar::TableRow;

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

  // --- editor
  QsciScintilla* Editor() const { return editor_; }
  GrammarLexer* Lexer() const { return lexer_; }
  QListWidget* SymbolList() const { return symbol_list_; }
  const ludrix::grammar::TGrammar& Grammar() const { return grammar_; }
  bool GrammarValid() const { return grammar_valid_; }
  // The rebuild that runs on every change of the text.
  void RebuildGrammar();
  void InsertSymbol(const std::string& symbol, bool terminal);
  void InsertNumberRule();
  void InsertIdentifierRule();
  void FormatNoOrJunctions();
  void FormatOnlyOrJunctions();
  // The transformations of the "Define Grammar" page.
  void RemoveEpsilonRules();
  void AddEpsilonStart();
  void LeftToRightRegular();
  void ChomskyNormalForm();
  void RenameSymbol(const std::string& old_name, bool terminal, const std::string& new_name);
  // Validate Grammar (with errors and warnings, marked at their lines).
  bool ValidateGrammar();
  void IsRegular();
  // The editor lines that carry a validation mark.
  std::vector<int> MarkedLines() const;

  // --- derivation
  // Derives the sentence in the input box (off the window's thread).
  void DeriveSentence();
  void SetSentence(const std::string& sentence);
  bool Deriving() const;
  void CancelDerivation();
  void ChooseTree(int tree);  // 1-based
  void SetRightmost(bool rightmost);
  QString TreeCounterText() const;
  bool TreeCounterRed() const;
  int ListedTrees() const;
  // The rule lines of the shown derivation ("S -> 'a' S 'a'"), and its table.
  std::vector<std::string> DerivationLines() const;
  std::vector<TableRow> TableRows() const { return rows_; }
  QTableWidget* Table() const { return table_; }
  DerivationTreeView* TreeView() const { return tree_view_; }
  QSlider* AnimationSlider() const { return slider_; }
  void SetAnimationPosition(int position);
  void TogglePlay();
  bool Playing() const;
  QDialog* ProcessingWindow() const { return processing_; }
  // Writes the tree in the format of path's extension (raster formats).
  bool ExportTreeImage(const std::string& path, int dpi);
  void OpenTreeExport();
  void CopyDerivationTable();
  // User-guided derivation.
  void StartUserDerivation();
  RuleChooser* Chooser() const { return chooser_; }

  // --- First && Follow
  void CheckFirstCondition();
  void CheckSecondCondition();
  void CheckLL1();
  // "FIRST(S) = {a, b}" and "FOLLOW(S) = {$}" lines of the current grammar.
  std::vector<std::string> FirstFollowLines() const;
  QTextBrowser* FirstFollowView() const { return ff_view_; }

  // --- Formal definition and exports
  QTextBrowser* DefinitionView() const { return definition_view_; }
  void CopyDefinition(bool latex);
  void ExportDefinitionFile();
  void ExportToQuenby();
  void ExportToKelvane();
  // How a written text file is opened with the system's program; tests
  // replace it.
  std::function<void(const std::string& path)> open_with_system;
  // The answer to "New name..." of the symbol list's rename; tests replace it.
  std::function<std::optional<std::string>(const std::string& old_name)> ask_new_name;

  // --- wizard
  void ShowWizard();
  void WizardStep(int step);
  int WizardPosition() const { return wizard_step_; }
  QDialog* Wizard() const { return wizard_; }

  LanguageBasicsPage* Basics() const { return basics_; }

  void ShowPage(Page page) { ProgramWindow::ShowPage(page); }
  Page ActivePage() const { return static_cast<Page>(ActivePageIndex()); }
  void PageChange() override;

  void UndoClick() override;
  void RedoClick() override;
  bool UndoEnabled() const override;
  bool RedoEnabled() const override;

 protected:
  bool DocumentModified() const override;
  void NewDocument() override;
  bool LoadDocument(const std::string& path, std::string* notes, std::string* err) override;
  bool SaveDocument(const std::string& path, const std::string& notes, std::string* err) override;
  void OnFirstShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildIntroPage();
  void BuildGrammarPage();
  void BuildDerivePage();
  void BuildFirstFollowPage();
  void BuildDefinitionPage();
  void BuildToolBar();
  void BuildProcessingWindow();
  void BuildWizard();
  void RegisterTexts();
  void ReplaceText(const std::string& text);
  void RefreshSymbolList();
  void ClearMarks();
  void MarkMessage(const ludrix::grammar::GrammarStatus& status);
  bool UsableGrammar();
  void ResetDerivation();
  void DerivationFinished(DerivationResult result);
  // rows: the table when the worker made it already.
  void ShowDerivation(std::vector<TableRow>* rows = nullptr);
  void FillTable();
  void SetDeriveControlsEnabled(bool enabled);
  void RefreshDefinition();
  void ShowFirstFollow(bool first, bool second, bool messages);
  std::string ProposedName(const std::string& suffix) const;
  void Tell(int id);
  std::string T(int id) const;

  ProgramLauncher& launcher_;
  std::optional<std::string> start_file_;

  ludrix::grammar::TGrammar grammar_;
  bool grammar_valid_ = false;
  bool rebuilding_ = false;
  std::vector<std::string> symbol_entries_;
  QTimer* deferred_views_ = nullptr;
  bool full_restyle_pending_ = false;

  // Derivation state: the parsed grammar with its trees, the sentence, and
  // the table of the shown tree.
  std::unique_ptr<ludrix::grammar::TGrammar> derivation_;
  std::unique_ptr<ludrix::PictureSource> tree_picture_;
  ludrix::PictureSource& TreePicture();
  std::string derived_sentence_;
  bool rightmost_ = false;
  std::vector<TableRow> rows_;
  DerivationRunner* runner_ = nullptr;

  // Define Grammar.
  QsciScintilla* editor_ = nullptr;
  GrammarLexer* lexer_ = nullptr;
  QListWidget* symbol_list_ = nullptr;
  QWidget* symbol_window_ = nullptr;
  QTextBrowser* hint_panel_ = nullptr;
  QAction* show_symbols_ = nullptr;
  QAction* copy_action_ = nullptr;
  QAction* paste_action_ = nullptr;
  QAction* number_action_ = nullptr;
  QAction* identifier_action_ = nullptr;
  QAction* no_or_action_ = nullptr;
  QAction* only_or_action_ = nullptr;
  QAction* remove_epsilon_action_ = nullptr;
  QAction* epsilon_start_action_ = nullptr;
  QAction* left_right_action_ = nullptr;
  QAction* chomsky_action_ = nullptr;
  QAction* rename_action_ = nullptr;
  QLabel* insert_label_ = nullptr;
  QLabel* transformation_label_ = nullptr;
  QLabel* grammar_caption_ = nullptr;
  QLabel* symbols_caption_ = nullptr;
  std::vector<int> marked_lines_;

  // Main tool bar.
  QAction* validate_action_ = nullptr;
  QAction* regular_action_ = nullptr;
  QAction* quenby_action_ = nullptr;
  QAction* kelvane_action_ = nullptr;

  // Derive a sentence.
  QLabel* input_label_ = nullptr;
  QComboBox* input_ = nullptr;
  QPushButton* derive_button_ = nullptr;
  QToolButton* right_button_ = nullptr;
  QToolButton* counter_button_ = nullptr;
  QPushButton* user_button_ = nullptr;
  QToolButton* table_toggle_ = nullptr;
  QPushButton* copy_table_button_ = nullptr;
  QPushButton* export_image_button_ = nullptr;
  QComboBox* zoom_box_ = nullptr;
  QLabel* zoom_label_ = nullptr;
  DerivationTreeView* tree_view_ = nullptr;
  QScrollArea* tree_scroll_ = nullptr;
  QWidget* table_window_ = nullptr;
  QLabel* tree_caption_ = nullptr;
  QLabel* table_caption_ = nullptr;
  QTableWidget* table_ = nullptr;
  QSlider* slider_ = nullptr;
  QToolButton* play_button_ = nullptr;
  QToolButton* step_back_button_ = nullptr;
  QToolButton* step_forward_button_ = nullptr;
  QTimer* play_timer_ = nullptr;
  QTimer* processing_timer_ = nullptr;
  QDialog* processing_ = nullptr;
  QLabel* processing_label_ = nullptr;
  QPushButton* processing_cancel_ = nullptr;
  RuleChooser* chooser_ = nullptr;

  // First && Follow.
  QLabel* ll1_label_ = nullptr;
  QPushButton* check1_button_ = nullptr;
  QPushButton* check2_button_ = nullptr;
  QPushButton* ll1_button_ = nullptr;
  QTextBrowser* ff_view_ = nullptr;
  bool ff_shown_ = false;

  // Formal definition.
  QTextBrowser* definition_view_ = nullptr;
  QLabel* diagram_ = nullptr;
  QLabel* export_definition_label_ = nullptr;
  QPushButton* copy_definition_button_ = nullptr;
  QPushButton* latex_button_ = nullptr;
  QPushButton* definition_file_button_ = nullptr;

  // Introduction and wizard.
  QWidget* wizard_button_ = nullptr;
  QPushButton* basics_button_ = nullptr;
  QLabel* basics_heading_ = nullptr;
  QWidget* wizard_explanation_ = nullptr;
  QDialog* wizard_ = nullptr;
  QLabel* wizard_text_ = nullptr;
  QPushButton* wizard_close_ = nullptr;
  QPushButton* wizard_previous_ = nullptr;
  QPushButton* wizard_next_ = nullptr;
  int wizard_step_ = 0;

  LanguageBasicsPage* basics_ = nullptr;
};

}  // namespace tarnik
