// The "Alphabet" page: the list of symbols, sorted by caption, with the
// commands that add, edit, delete and predefine them.  The list shows the
// document's alphabet; every edit goes through the cleaning rules of
// alphabet_rules.h into the document, and the list is filled again from
// it.  A new item exists only in the list until its caption is typed.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/text_targets.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace sorvel {

class SorvelDocument;

class TAlphabetPage : public QWidget {
  Q_OBJECT

 public:
  // navigation is the row with Back and Next, placed at the bottom.
  TAlphabetPage(SorvelDocument& document, QWidget* navigation, QWidget* parent = nullptr);

  // Asks for a line of text (the ends of "X ... Y"); nothing = cancelled.
  std::function<std::optional<std::string>(const std::string& title, const std::string& label,
                                           const std::string& proposal)>
      ask_text;

  // The captions as the list shows them, empty new items included.
  std::vector<std::string> Captions() const;
  // Fills the list from the document unless it already shows it.
  void Refresh();

  void AddItem();
  void DeleteSelected();
  void ClearAll();
  void AddPredefined(int index);  // an entry of PredefinedAlphabets()
  void AddCharacterRange();       // "X ... Y"
  // The caption of the item at row was edited (as the list's editor does).
  void EditItem(int row, const std::string& caption);
  // Leaving the page: items whose caption is only blanks go.
  void DropBlankItems();

  QListWidget* List() const { return list_; }
  void RegisterTexts(ludrix::ui::TextTargets& t);

 private:
  void Fill(const std::vector<std::string>& symbols);
  void Commit(std::vector<std::string> symbols);

  SorvelDocument& document_;
  bool filling_ = false;
  QLabel* caption_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* predefined_ = nullptr;
  QPushButton* clear_ = nullptr;
};

}  // namespace sorvel
