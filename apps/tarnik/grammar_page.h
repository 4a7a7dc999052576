// The "Define Grammar" page: the grammar editor with its highlighting, the
// symbol list, the hint panel, the page's tool bar (insert templates, the
// two layouts, the four transformations) and the checks that mark their
// findings at the lines of the text.
//
// The grammar is rebuilt from the text on every change; on_changed then
// tells the window, which drops whatever it derived from the older text.
// Commands that rewrite the whole text replace it as one undoable edit.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/text_table.h"
#include "grammar/grammar.h"
#include "ui/text_targets.h"

class QAction;
class QSplitter;
class QVBoxLayout;
class QLabel;
class QListWidget;
class QTextBrowser;
class QTimer;
class QsciScintilla;

namespace tarnik {

class GrammarLexer;
class TGrammarDocument;

class TGrammarPage : public QWidget {
  Q_OBJECT

 public:
  TGrammarPage(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* parent = nullptr);
  ~TGrammarPage() override;

  QsciScintilla* Editor() const { return editor_; }
  GrammarLexer* Lexer() const { return lexer_; }
  QListWidget* SymbolList() const { return symbol_list_; }
  // The document over the editor; the window hands it to the frame.
  TGrammarDocument& Document() const { return *document_; }
  std::string Text() const;
  const ludrix::grammar::TGrammar& Grammar() const { return grammar_; }
  bool GrammarValid() const { return grammar_valid_; }

  // The rebuild that runs on every change of the text.
  void RebuildGrammar();
  void InsertSymbol(const std::string& symbol, bool terminal);
  void InsertNumberRule();
  void InsertIdentifierRule();
  void FormatNoOrJunctions();
  void FormatOnlyOrJunctions();
  void RemoveEpsilonRules();
  void AddEpsilonStart();
  void LeftToRightRegular();
  void ChomskyNormalForm();
  void RenameSymbol(const std::string& old_name, bool terminal, const std::string& new_name);
  // The symbol list's "Rename selected element": asks for the new name.
  void RenameSelected();

  // "Validate Grammar": errors and warnings shown and marked at their lines.
  bool ValidateGrammar();
  void IsRegular();
  // Before a command that needs a well-formed grammar: an error is shown
  // and marked, warnings are not.
  bool UsableGrammar();
  // The editor lines that carry a mark.
  std::vector<int> MarkedLines() const { return marked_lines_; }

  // While a parse runs the text stays as it is.
  void SetEditable(bool editable);

  void RegisterTexts(ludrix::ui::TextTargets& t);

  // The new name of a symbol ("New name..."), nothing when cancelled.
  std::function<std::optional<std::string>(const std::string& old_name)> ask_new_name;
  // After every rebuild, with the grammar's validity.
  std::function<void(bool valid)> on_changed;

 private:
  void BuildToolBar(QVBoxLayout* layout);
  void BuildEditor(QSplitter* splitter);
  void BuildSymbolList(QSplitter* splitter);
  void RefreshViews();
  void RefreshSymbolList();
  void ClearMarks();
  void MarkStatus(const ludrix::grammar::GrammarStatus& status);

  ludrix::Prompter& prompter_;
  const ludrix::TTextTable& texts_;
  ludrix::grammar::TGrammar grammar_;
  bool grammar_valid_ = false;
  bool rebuilding_ = false;
  std::vector<std::string> symbol_entries_;
  std::vector<int> marked_lines_;
  QTimer* deferred_views_ = nullptr;
  bool full_restyle_pending_ = false;

  QsciScintilla* editor_ = nullptr;
  GrammarLexer* lexer_ = nullptr;
  std::unique_ptr<TGrammarDocument> document_;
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
};

}  // namespace tarnik
