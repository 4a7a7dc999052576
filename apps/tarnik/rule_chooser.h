// RuleChooser: the user-guided derivation ("Choose next rule...").  The
// user expands the leftmost (or rightmost) nonterminal of the sentential
// form step by step; the window offers only the alternatives whose leading
// (or, rightmost, trailing) terminals agree with the sentence at the place
// they would take, "Apply" expands, "Back" undoes the last step, and the
// window closes by itself once the form is the sentence.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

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

  // 76 "Back", 77 "Apply", 78 the window caption, 79 the empty entry.
  void SetTexts(int id, const QString& value);

  std::function<void(const std::vector<TableRow>& rows, int steps)> on_apply;
  std::function<void()> on_closed;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  using Form = std::vector<ludrix::grammar::GrammarSymbol>;
  int Target() const;  // index in the form of the nonterminal to expand, -1 when none
  void Refresh();
  static std::string FormText(const Form& form);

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
