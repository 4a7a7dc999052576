// The "Transition Table" page: the statement outline (TStateTreeView) with
// its commands, the initial state and initial character lists, and the
// read-only transition table of the automaton (rows are states, columns
// the symbols, each cell the targets), built by the transformation's
// BuildTable so that the page shows exactly the table the algorithms use.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "automaton/automaton.h"
#include "common/prompter.h"
#include "common/text_table.h"
#include "state_tree_view.h"
#include "ui/text_targets.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace kelvane {

class TTransitionTablePage : public QWidget {
  Q_OBJECT

 public:
  TTransitionTablePage(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* parent = nullptr);

  void SetAutomaton(ludrix::TAutomaton* automaton);
  // Page change: outline, initial-state line and lists, table.
  void Fill();
  void RegisterTexts(ludrix::ui::TextTargets& t);

  void ChooseInitialState(const std::string& name);
  void ChooseInitialChar(const std::string& symbol);

  TStateTreeView* Tree() const { return tree_; }
  QTableWidget* Table() const { return table_; }
  QComboBox* InitialStateList() const { return initial_state_; }
  QComboBox* InitialCharList() const { return initial_char_; }
  QPushButton* AddStateButton() const { return add_state_; }
  QPushButton* AddTransitionButton() const { return add_transition_; }
  QPushButton* AddLabelButton() const { return add_label_; }
  QPushButton* DeleteButton() const { return delete_; }
  QString InitialStateLine() const;
  QScrollArea* Scroll() const { return scroll_; }

  // The model changed (undo buttons, the window's other views).
  std::function<void()> on_changed;

 private:
  void FillLists();
  void FillTable();
  void SetButtons();
  std::string Text(int id) const { return texts_.Text(id); }

  ludrix::Prompter& prompter_;
  const ludrix::TTextTable& texts_;
  ludrix::TAutomaton* a_ = nullptr;
  bool filling_ = false;

  TStateTreeView* tree_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* initial_line_ = nullptr;
  QLabel* edit_title_ = nullptr;
  QLabel* initial_title_ = nullptr;
  QLabel* initial_state_title_ = nullptr;
  QLabel* initial_char_title_ = nullptr;
  QLabel* tree_title_ = nullptr;
  QLabel* table_title_ = nullptr;
  QPushButton* add_state_ = nullptr;
  QPushButton* add_transition_ = nullptr;
  QPushButton* add_label_ = nullptr;
  QPushButton* delete_ = nullptr;
  QComboBox* initial_state_ = nullptr;
  QComboBox* initial_char_ = nullptr;
};

}  // namespace kelvane
