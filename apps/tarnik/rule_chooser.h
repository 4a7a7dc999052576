// RuleChooser: the user-guided derivation ("Choose next rule...").  The
// user expands the leftmost (or rightmost) nonterminal of the sentential
// form step by step; the window offers only the alternatives after which
// the form can still derive the sentence, "Apply" expands, "Back" undoes
// the last step, and the window closes by itself once the form is the
// sentence.  However it closes (Escape, its close button, the end), the
// owner hears of it through on_closed.
//
// Whether a form still derives the sentence is decided by the Earley
// recogniser over the grammar with one more rule, a fresh start symbol
// whose only alternative is the form.  The leading (trailing) terminals are
// compared first, which settles most alternatives without a parse.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grammar/earley_parser.h"
#include "grammar/first_follow.h"
#include "grammar/grammar_layout.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tarnik {

using ludrix::grammar::TableRow;

class RuleChooser : public QDialog {
  Q_OBJECT

 public:
  explicit RuleChooser(QWidget* parent = nullptr);

  // tokens: the sentence's terminals, quoted ('a').  start: the rows of a
  // derivation to continue (the last one is the current form); empty
  // starts from the start symbol.
  void Start(const std::vector<ludrix::grammar::SymbolRule>& rules, const std::vector<std::string>& tokens,
             bool rightmost, const std::vector<TableRow>& start);
  void Stop();
  bool Active() const { return active_; }

  // The nonterminal to expand ("" when none is left) and the alternatives
  // offered for it, as derivation text ("'a' S 'a'", "EPSILON").
  std::string Nonterminal() const;
  std::vector<std::string> Offered() const;
  // Expands with the offered alternative at index; false when there is none.
  bool Apply(int index);
  bool Back();
  const std::vector<TableRow>& Rows() const { return rows_; }
  // The derivation tree of the steps so far (root "__ROOT__").
  std::unique_ptr<ludrix::grammar::TWayItem> Tree() const;

  // 76 "Back", 77 "Apply", 78 the window caption, 79 the empty entry.
  void SetTexts(int id, const QString& value);

  std::function<void(const std::vector<TableRow>& rows, int steps)> on_apply;
  std::function<void()> on_closed;
  // When the form has become the sentence, before the window closes.
  std::function<void()> on_reached;

  void done(int result) override;

 private:
  using Form = std::vector<ludrix::grammar::GrammarSymbol>;
  int Target() const;  // index in the form of the nonterminal to expand, -1 when none
  void Refresh();
  static std::string FormText(const Form& form);
  bool LeadingTerminalsFit(const Form& form, int target, const ludrix::grammar::SymbolString& alt) const;
  // True when form derives the sentence.
  bool Derives(const Form& form) const;

  std::vector<ludrix::grammar::SymbolRule> rules_;
  std::vector<std::string> tokens_;  // bare terminal texts
  bool rightmost_ = false;
  bool active_ = false;
  std::vector<Form> forms_;
  std::vector<TableRow> rows_;
  std::vector<int> offered_;  // alternative indices of the target's rule

  QLabel* label_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* back_ = nullptr;
  QString no_rule_text_ = "no rule left - go back";
};

}  // namespace tarnik
