/*
 * Shows the document's alphabet in a sorted, editable list and turns each command into a new
 * symbol vector. Commit writes that vector into the document and Refresh fills the list again from
 * it. Edits go through CleanAlphabet first, while the predefined sets and "X ... Y" are added to
 * the document's alphabet with AddMissing. The filling_ flag separates changes made by the page
 * itself from edits typed by the user.
 */
#include "alphabet_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "alphabet_rules.h"
#include "sorvel_document.h"

namespace sorvel {

TAlphabetPage::TAlphabetPage(SorvelDocument& document, QWidget* navigation, QWidget* parent)
    : QWidget(parent), document_(document) {
  auto* layout = new QVBoxLayout(this);
  caption_ = new QLabel("  Alphabet Items:");
  layout->addWidget(caption_);
  auto* row = new QHBoxLayout;
  list_ = new QListWidget;
  list_->setObjectName("AlphabetList");
  // With sorting on, row numbers follow caption order, and Captions and EditItem both work on
  // those rows.
  list_->setSortingEnabled(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::SelectedClicked);
  row->addWidget(list_, 1);
  auto* commands = new QVBoxLayout;
  add_ = new QPushButton("Add Alphabet Item");
  add_->setObjectName("AddAlphabetItem");
  delete_ = new QPushButton("Delete Alphabet Item");
  predefined_ = new QPushButton("Predefined Alphabet");
  clear_ = new QPushButton("clear");
  clear_->setToolTip("Clear all Alphabet Items");
  for (QPushButton* b : {add_, delete_, predefined_, clear_}) commands->addWidget(b);
  commands->addStretch();
  row->addLayout(commands);
  layout->addLayout(row, 1);
  layout->addWidget(navigation);

  auto* menu = new QMenu(predefined_);
  for (size_t i = 0; i < PredefinedAlphabets().size(); ++i)
    menu->addAction(PredefinedAlphabets()[i].caption, this, [this, i] { AddPredefined(static_cast<int>(i)); });
  menu->addAction("X ... Y", this, [this] { AddCharacterRange(); });
  predefined_->setMenu(menu);
  connect(add_, &QPushButton::clicked, this, [this] { AddItem(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(clear_, &QPushButton::clicked, this, [this] { ClearAll(); });
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [this] { delete_->setEnabled(!list_->selectedItems().isEmpty()); });
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // Skipping while filling_ keeps the itemChanged signals raised by Fill and AddItem from being
    // committed as edits.
    if (!filling_) EditItem(list_->row(item), item->text().toStdString());
  });
  delete_->setEnabled(false);
}

void TAlphabetPage::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Caption(65, caption_);
  t.Caption(70, add_);
  t.Caption(71, delete_);
  t.Caption(72, predefined_);
  t.Caption(73, clear_);
  t.ToolTip(74, clear_);
}

std::vector<std::string> TAlphabetPage::Captions() const {
  std::vector<std::string> symbols;
  for (int i = 0; i < list_->count(); ++i) symbols.push_back(list_->item(i)->text().toStdString());
  return symbols;
}

void TAlphabetPage::Fill(const std::vector<std::string>& symbols) {
  filling_ = true;
  list_->clear();
  for (const std::string& s : symbols) {
    auto* item = new QListWidgetItem(QString::fromStdString(s));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list_->addItem(item);
  }
  filling_ = false;
  delete_->setEnabled(false);
}

void TAlphabetPage::Refresh() {
  // Refilling only when the captions differ keeps the selection and scroll position of a list that
  // already matches.
  if (Captions() != document_.Alphabet()) Fill(document_.Alphabet());
}

void TAlphabetPage::Commit(std::vector<std::string> symbols) {
  document_.SetAlphabet(std::move(symbols));
  // an edit the cleaning undid leaves the document as it was: the list
  // must still drop what was typed
  Refresh();
}

void TAlphabetPage::AddItem() {
  // an item being edited ends its editing first
  list_->setFocus();
  // The empty item is added with filling_ set, so it is not cleaned away at once; it exists only
  // in the list until a caption is typed.
  filling_ = true;
  auto* item = new QListWidgetItem(QString());
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  list_->addItem(item);
  filling_ = false;
  list_->setCurrentItem(item);
  list_->scrollToItem(item);
  // When editing ends, itemChanged passes the item's row and text to EditItem.
  list_->editItem(item);
}

void TAlphabetPage::DeleteSelected() {
  std::vector<std::string> kept;
  for (int i = 0; i < list_->count(); ++i)
    if (!list_->item(i)->isSelected()) kept.push_back(list_->item(i)->text().toStdString());
  // With -1 no item counts as edited, so only empty items and duplicates made by cleaning drop
  // out; unsaved empty items vanish as well.
  Commit(CleanAlphabet(kept, -1));
}

void TAlphabetPage::ClearAll() { Commit({}); }

void TAlphabetPage::AddPredefined(int index) {
  if (index < 0 || index >= static_cast<int>(PredefinedAlphabets().size())) return;
  std::vector<std::string> symbols = document_.Alphabet();
  // Example: the alphabet {"a", "x"} plus the entry "a, b, c" becomes {"a", "x", "b", "c"}.
  AddMissing(symbols, PredefinedAlphabets()[index].symbols);
  Commit(symbols);
}

void TAlphabetPage::AddCharacterRange() {
  // Without ask_text the range command does nothing, and cancelling either question ends it.
  if (!ask_text) return;
  std::optional<std::string> from = ask_text("X ... Y", "X:", "a");
  if (!from) return;
  std::optional<std::string> to = ask_text("X ... Y", "Y:", "z");
  if (!to) return;
  std::vector<std::string> symbols = document_.Alphabet();
  // Example: the answers "a" and "d" add "a", "b", "c" and "d", skipping any that are already
  // present.
  AddMissing(symbols, CharacterRange(*from, *to));
  Commit(symbols);
}

void TAlphabetPage::EditItem(int row, const std::string& caption) {
  std::vector<std::string> symbols = Captions();
  if (row < 0 || row >= static_cast<int>(symbols.size())) return;
  symbols[row] = caption;
  // Example: in the list {"a", "b"}, editing row 1 to "a" makes the other "a" drop out, giving
  // {"a"}.
  Commit(CleanAlphabet(symbols, row));
}

void TAlphabetPage::DropBlankItems() {
  std::vector<std::string> kept;
  // This reads the document rather than the list, and captions that are only blanks are removed.
  // The refill that Commit triggers also clears empty items that exist only in the list.
  for (const std::string& s : document_.Alphabet())
    if (!QString::fromStdString(s).trimmed().isEmpty()) kept.push_back(s);
  Commit(kept);
}

}  // namespace sorvel
