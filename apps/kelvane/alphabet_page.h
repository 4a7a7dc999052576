// The "Alphabet" page: the input alphabet and, for the kinds that have one,
// the second alphabet (output, stack or tape) as two editable lists.
//
// The lists mirror the model.  Every change of a list (an item typed,
// deleted, appended from a predefined alphabet, cleared) records one undo
// snapshot and rebuilds that alphabet in the model from the list, so the
// model's own rules (sorting, the tape alphabet of a Turing machine taking
// every input symbol, labels losing symbols that are gone) apply exactly as
// everywhere else.  Renaming an item in place renames the symbol through
// the model instead, so the labels that read it keep it under its new name.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "common/prompter.h"
#include "common/text_table.h"
#include "ui/text_targets.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QSplitter;

namespace kelvane {

class TAlphabetPage : public QWidget {
  Q_OBJECT

 public:
  TAlphabetPage(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* parent = nullptr);

  void SetAutomaton(ludrix::TAutomaton* automaton) { a_ = automaton; }
  // Fills both lists from the model and sets the layout by kind (page
  // change).  A Turing machine without tape symbols gets "$".
  void Fill();
  void RegisterTexts(ludrix::ui::TextTargets& t);

  // The commands of the two lists; second picks the second list.
  void AddItem(bool second);
  void DeleteSelected(bool second);
  void ClearList(bool second);
  // Appends symbols as a predefined alphabet does.
  void AppendSymbols(bool second, const std::vector<std::string>& symbols);
  // "X ... Y": asks for both ends through ask_text.
  void AppendRange(bool second);
  void MakeInitialChar();
  // An item's text edited in place (as the list's editor does).
  void EditItem(bool second, int row, const std::string& text);

  QListWidget* InputList() const { return input_list_; }
  QListWidget* SecondList() const { return second_list_; }
  QWidget* SecondPanel() const { return second_panel_; }
  QPushButton* InitialCharButton() const { return initial_button_; }
  QMenu* PredefinedMenu(bool second) const { return second ? second_menu_ : input_menu_; }
  QString InputTitle() const;
  QString SecondTitle() const;

  // The model changed (undo buttons).
  std::function<void()> on_changed;
  // Asks for a line of text; nullopt when cancelled.  Defaults to an input
  // dialog.
  std::function<std::optional<std::string>(const std::string& title, const std::string& label)> ask_text;

 private:
  struct Side;
  QWidget* BuildSide(bool second);
  QMenu* BuildPredefinedMenu(bool second);
  void Rebuild(bool second);
  void FillList(QListWidget* list, const std::vector<std::unique_ptr<ludrix::AAlphabetItem>>& items);
  void SetButtons();
  // The initial character in red and bold, the others plain.
  void MarkInitialChar();
  void ItemChanged(bool second, QListWidgetItem* item);
  std::string Text(int id) const { return texts_.Text(id); }

  ludrix::Prompter& prompter_;
  const ludrix::TTextTable& texts_;
  ludrix::TAutomaton* a_ = nullptr;
  bool filling_ = false;

  QSplitter* splitter_ = nullptr;
  QLabel* input_title_ = nullptr;
  QLabel* input_commands_title_ = nullptr;
  QLabel* second_title_ = nullptr;
  QLabel* second_commands_title_ = nullptr;
  QListWidget* input_list_ = nullptr;
  QListWidget* second_list_ = nullptr;
  QWidget* second_panel_ = nullptr;
  QPushButton* input_buttons_[4] = {};   // add, delete, predefined, clear
  QPushButton* second_buttons_[4] = {};  // the same for the second list
  QPushButton* initial_button_ = nullptr;
  QMenu* input_menu_ = nullptr;
  QMenu* second_menu_ = nullptr;
};

}  // namespace kelvane
