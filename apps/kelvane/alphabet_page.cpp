// The Alphabet page.  The lists hold the symbols as item texts and, in the
// item's user data, the symbol the item stood for when the list was last
// filled or rebuilt; an edit compares the two to tell a rename (the item had
// a symbol) from a new item being typed (it had none).
#include "alphabet_page.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace kelvane {

namespace {

// Conversions between std::string and QString; Qt's fromStdString and toStdString treat the bytes
// as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Items created by AddItem or AppendSymbols carry no data in this role, so it reads as an empty
// string until Rebuild or FillList sets it.
constexpr int kSymbolRole = Qt::UserRole;

// True for every kind except the two named here; Fill hides the whole second panel when it is
// false.
bool HasSecondList(const ludrix::TAutomaton& a) { return !a.IsKind(ludrix::kKindDEA) && !a.IsKind(ludrix::kKindNEA); }
// Only pushdown automata and Turing machines have an initial character, so only they show the
// button and the red mark.
bool HasInitialChar(const ludrix::TAutomaton& a) { return a.IsPushdown() || a.IsKind(ludrix::kKindTM); }

// Deletes the selected items of a list on the Delete key.
class DeleteKeyFilter : public QObject {
 public:
  // Parented to the list it filters, so it is destroyed with that list.
  DeleteKeyFilter(QObject* parent, std::function<void()> on_delete) : QObject(parent), on_delete_(on_delete) {}
  // Returning true consumes the Delete key, so the list never handles it itself; every other key
  // and event passes through untouched.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Delete) return false;
    on_delete_();
    return true;
  }

 private:
  std::function<void()> on_delete_;
};

}  // namespace

// Both sides are built before SetButtons runs, because SetButtons reads both lists and the
// initial-character button.
TAlphabetPage::TAlphabetPage(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* parent)
    : QWidget(parent), prompter_(prompter), texts_(texts) {
  setObjectName("AlphabetPage");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  splitter_ = new QSplitter(Qt::Vertical);
  // Neither panel can be dragged down to nothing.
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(BuildSide(false));
  second_panel_ = BuildSide(true);
  splitter_->addWidget(second_panel_);
  layout->addWidget(splitter_, 1);
  // The default asker; an accepted empty line comes back as an empty string, which AppendRange
  // rejects just like a cancel.
  ask_text = [this](const std::string& title, const std::string& label) -> std::optional<std::string> {
    bool ok = false;
    QString value = QInputDialog::getText(this, Q(title), Q(label), QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return S(value);
  };
  SetButtons();
}

// Builds one side, with the list on the left and a fixed-width command column on the right, and
// stores its widgets in the input_ or second_ members according to the flag. The button order add,
// delete, predefined, clear is the index used by SetButtons, RegisterTexts and DeleteSelected.
QWidget* TAlphabetPage::BuildSide(bool second) {
  auto* side = new QWidget;
  auto* row = new QHBoxLayout(side);
  row->setContentsMargins(4, 4, 4, 4);
  auto* left = new QVBoxLayout;
  QLabel* title = new QLabel;
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  left->addWidget(title);
  auto* list = new QListWidget;
  list->setObjectName(second ? "SecondAlphabetList" : "InputAlphabetList");
  // Several items can be selected for DeleteSelected; MakeInitialChar uses only the first.
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Edits made here return through the itemChanged connection below.
  list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::SelectedClicked);
  left->addWidget(list, 1);
  row->addLayout(left, 1);

  auto* commands = new QVBoxLayout;
  QLabel* commands_title = new QLabel;
  commands_title->setFont(bold);
  commands_title->setWordWrap(true);
  commands->addWidget(commands_title);
  // Points into one of the two member arrays, so the loop fills that array directly.
  QPushButton** buttons = second ? second_buttons_ : input_buttons_;
  const char* captions[] = {"Add Alphabet Item", "Delete Alphabet Item", "Predefined Alphabet", "clear"};
  for (int k = 0; k < 4; ++k) {
    buttons[k] = new QPushButton(captions[k]);
    // Object names run "Input0" to "Input3" and "Second0" to "Second3", following the button
    // index.
    buttons[k]->setObjectName(QString(second ? "Second" : "Input") + QString::number(k));
    commands->addWidget(buttons[k]);
  }
  buttons[3]->setToolTip("Clear all Alphabet Items");
  QMenu* menu = BuildPredefinedMenu(second);
  connect(buttons[0], &QPushButton::clicked, this, [this, second] { AddItem(second); });
  connect(buttons[1], &QPushButton::clicked, this, [this, second] { DeleteSelected(second); });
  // exec blocks at the cursor until an action is chosen or the menu is dismissed.
  connect(buttons[2], &QPushButton::clicked, this, [menu] { menu->exec(QCursor::pos()); });
  connect(buttons[3], &QPushButton::clicked, this, [this, second] { ClearList(second); });
  if (second) {
    // Created only for the second side, so there is a single initial-character button.
    initial_button_ = new QPushButton("Inital char");
    initial_button_->setObjectName("InitialCharButton");
    initial_button_->setToolTip("The character on the stack or tape when the automaton starts");
    connect(initial_button_, &QPushButton::clicked, this, [this] { MakeInitialChar(); });
    commands->addWidget(initial_button_);
  }
  commands->addStretch();
  auto* command_box = new QWidget;
  command_box->setLayout(commands);
  command_box->setFixedWidth(190);
  row->addWidget(command_box);

  connect(list, &QListWidget::itemSelectionChanged, this, [this] { SetButtons(); });
  // QListWidget emits itemChanged for any change of an item's data, including colour, font and
  // user data. That is why every programmatic change in this page sets filling_, which ItemChanged
  // checks first.
  connect(list, &QListWidget::itemChanged, this, [this, second](QListWidgetItem* item) { ItemChanged(second, item); });
  list->installEventFilter(new DeleteKeyFilter(list, [this, second] { DeleteSelected(second); }));
  if (second) {
    second_list_ = list;
    second_title_ = title;
    second_commands_title_ = commands_title;
    second_menu_ = menu;
  } else {
    input_list_ = list;
    input_title_ = title;
    input_commands_title_ = commands_title;
    input_menu_ = menu;
  }
  return side;
}

// Each side gets its own menu, parented to the page. Five fixed alphabets and the range entry all
// append through AppendSymbols, so they record undo and rebuild the same way.
QMenu* TAlphabetPage::BuildPredefinedMenu(bool second) {
  auto* menu = new QMenu(this);
  // Inclusive range of single characters, e.g. '0' to '9' gives ten strings "0" to "9".
  auto letters = [](char from, char to) {
    std::vector<std::string> out;
    for (char c = from; c <= to; ++c) out.push_back(std::string(1, c));
    return out;
  };
  const std::pair<const char*, std::vector<std::string>> entries[] = {{"a, b, c", {"a", "b", "c"}},
                                                                      {"x, y, z", {"x", "y", "z"}},
                                                                      {"0, 1", {"0", "1"}},
                                                                      {"0, 1, 2, 3, 4 ... 9", letters('0', '9')},
                                                                      {"a, b, c, d ... z", letters('a', 'z')}};
  for (const auto& [caption, symbols] : entries) {
    // Captured by value, because entries is local and gone by the time an action fires.
    std::vector<std::string> copy = symbols;
    menu->addAction(caption, this, [this, second, copy] { AppendSymbols(second, copy); });
  }
  menu->addAction("X ... Y", this, [this, second] { AppendRange(second); });
  return menu;
}

void TAlphabetPage::RegisterTexts(ludrix::ui::TextTargets& t) {
  // Both sides use the same text ids, so their buttons always read alike.
  for (QPushButton** buttons : {input_buttons_, second_buttons_}) {
    t.Caption(70, buttons[0]);
    t.Caption(71, buttons[1]);
    t.ToolTip(177, buttons[1]);
    t.Caption(72, buttons[2]);
    t.Caption(73, buttons[3]);
    t.ToolTip(74, buttons[3]);
  }
  t.Caption(75, initial_button_);
  t.ToolTip(76, initial_button_);
  // the titles depend on the kind: the next Fill reads them again
  for (int id : {215, 216, 217, 218, 219, 220, 240, 241})
    t.Custom(id, [this](const QString&) {
      // Without an automaton there is nothing to fill; with one, Fill also rebuilds both lists
      // from the model.
      if (a_) Fill();
    });
}

// Includes the two leading spaces that Fill puts before the title.
QString TAlphabetPage::InputTitle() const { return input_title_->text(); }
QString TAlphabetPage::SecondTitle() const { return second_title_->text(); }

// Every item gets its symbol both as text and in kSymbolRole, so a later edit of any filled item
// counts as a rename.
void TAlphabetPage::FillList(QListWidget* list, const std::vector<std::unique_ptr<ludrix::AAlphabetItem>>& items) {
  list->clear();
  for (const auto& item : items) {
    auto* row = new QListWidgetItem(Q(item->Value));
    row->setData(kSymbolRole, Q(item->Value));
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    list->addItem(row);
  }
}

// Title ids are chosen by kind. Kinds not matched below leave the second titles as they were,
// while HasSecondList still decides whether that panel shows.
void TAlphabetPage::Fill() {
  if (!a_) return;
  filling_ = true;
  const ludrix::AAutomaton& m = a_->Automaton;
  input_title_->setText(Q("  " + Text(219)));
  input_commands_title_->setText(Q(Text(220)));
  // Zero means no title is set for this kind.
  int title = 0, commands = 0;
  if (a_->IsKind(ludrix::kKindMOORE) || a_->IsKind(ludrix::kKindMEALY)) {
    title = 240;
    commands = 241;
  } else if (a_->IsPushdown()) {
    title = 217;
    commands = 218;
  } else if (a_->IsKind(ludrix::kKindTM)) {
    title = 215;
    commands = 216;
  }
  if (title) {
    second_title_->setText(Q("  " + Text(title)));
    second_commands_title_->setText(Q(Text(commands)));
  }
  second_panel_->setVisible(HasSecondList(*a_));
  initial_button_->setVisible(HasInitialChar(*a_));
  FillList(input_list_, m.Alphabet);
  FillList(second_list_, m.StackAlphabet);
  filling_ = false;
  // The first pane gets 190 pixels and the second the rest, but at least 100: height 500 gives
  // {190, 310}, height 250 gives {190, 100}.
  if (HasSecondList(*a_)) splitter_->setSizes({190, std::max(100, splitter_->height() - 190)});
  MarkInitialChar();
  // Goes through AppendSymbols and so Rebuild, which records an undo snapshot and calls
  // on_changed; showing such a machine therefore changes the model.
  if (a_->IsKind(ludrix::kKindTM) && m.StackAlphabet.empty()) AppendSymbols(true, {"$"});
  SetButtons();
}

// Compares each item's stored symbol, not its text, so an item being typed is not marked before
// Rebuild accepts it. When the kind has no initial character, every item is reset to plain.
void TAlphabetPage::MarkInitialChar() {
  const bool marks = a_ && HasInitialChar(*a_);
  filling_ = true;
  QFont plain = second_list_->font();
  for (int r = 0; r < second_list_->count(); ++r) {
    QListWidgetItem* item = second_list_->item(r);
    // The empty check keeps an item without a symbol from matching an empty InitialChar, which
    // would otherwise mark every new blank item.
    const bool initial = marks && S(item->data(kSymbolRole).toString()) == a_->Automaton.InitialChar &&
                         !item->data(kSymbolRole).toString().isEmpty();
    item->setForeground(initial ? QBrush(Qt::red) : QBrush());
    // the mark is a tool tip and the colour, so the item text stays the symbol
    item->setToolTip(initial ? "(" + initial_button_->text() + ")" : QString());
    // Starts from the list's font each time, so an item that lost the mark also loses the bold.
    QFont f = plain;
    f.setBold(initial);
    item->setFont(f);
  }
  filling_ = false;
}

// Only the delete buttons and the initial-character button depend on a selection; add, predefined
// and clear stay enabled.
void TAlphabetPage::SetButtons() {
  input_buttons_[1]->setEnabled(!input_list_->selectedItems().isEmpty());
  const bool selected = !second_list_->selectedItems().isEmpty();
  second_buttons_[1]->setEnabled(selected);
  initial_button_->setEnabled(selected);
}

// Rebuilds one alphabet from the list's texts in list order, after one undo snapshot. It returns
// at once while filling_ is set, so programmatic list changes never reach the model.
void TAlphabetPage::Rebuild(bool second) {
  if (!a_ || filling_) return;
  a_->RecordUndo();
  QListWidget* list = second ? second_list_ : input_list_;
  std::vector<std::string> symbols;
  // Blank items are read too and are skipped below, so an unfinished new item never becomes a
  // symbol.
  for (int r = 0; r < list->count(); ++r) symbols.push_back(S(list->item(r)->text()));
  if (second) {
    a_->ClearStackAlphabet();
    for (const std::string& s : symbols) {
      if (s.empty()) continue;
      // AddStackSymbol refuses "EPSILON" with its own message
      if (s != ludrix::kEpsilon && a_->Automaton.InitialChar.empty()) a_->Automaton.InitialChar = s;
      a_->AddStackSymbol(s);
    }
  } else {
    a_->ClearAlphabet();
    for (const std::string& s : symbols) {
      if (s.empty()) continue;
      // One message for each such item.
      if (s == ludrix::kEpsilon) {
        prompter_.Message(Text(180));
        continue;
      }
      a_->AddInputSymbol(s);
    }
  }
  // Runs only after the alphabet is complete, so it sees the final set of symbols.
  a_->PurgeUnknownReads();
  // The items now stand for their symbols; a Turing machine's tape list
  // shows the symbols the input alphabet brought along.
  filling_ = true;
  // Every item, blank ones included, now records its text as its symbol; the next edit compares
  // against this.
  for (int r = 0; r < list->count(); ++r) list->item(r)->setData(kSymbolRole, list->item(r)->text());
  if (!second && a_->IsKind(ludrix::kKindTM)) FillList(second_list_, a_->Automaton.StackAlphabet);
  filling_ = false;
  MarkInitialChar();
  SetButtons();
  // Called last, so listeners see the finished model and list.
  if (on_changed) on_changed();
}

void TAlphabetPage::AddItem(bool second) {
  QListWidget* list = second ? second_list_ : input_list_;
  // Moving focus back to the list ends an edit already open in another item, so that edit goes
  // through ItemChanged before the new item appears.
  if (QWidget* editor = list->focusWidget(); editor && editor != list) list->setFocus();
  filling_ = true;
  // The item has no symbol data, so finishing its editor goes through ItemChanged as a new item
  // and rebuilds the alphabet.
  auto* item = new QListWidgetItem(QString());
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  list->addItem(item);
  filling_ = false;
  list->setCurrentItem(item);
  list->editItem(item);
}

void TAlphabetPage::DeleteSelected(bool second) {
  QListWidget* list = second ? second_list_ : input_list_;
  const QList<QListWidgetItem*> selected = list->selectedItems();
  // Nothing selected: no undo snapshot and no rebuild.
  if (selected.isEmpty()) return;
  filling_ = true;
  for (QListWidgetItem* item : selected) delete list->takeItem(list->row(item));
  filling_ = false;
  if (second && a_) {
    // a deleted initial character gives way to the first symbol left
    bool kept = false;
    // Compares item texts: deleting "#" from "$", "#", "a" while "#" is initial clears
    // InitialChar, and Rebuild then makes "$" initial.
    for (int r = 0; r < list->count(); ++r) kept |= S(list->item(r)->text()) == a_->Automaton.InitialChar;
    if (!kept) a_->Automaton.InitialChar.clear();
  }
  Rebuild(second);
  second_buttons_[1]->setEnabled(false);
  input_buttons_[1]->setEnabled(!input_list_->selectedItems().isEmpty());
  if (second) initial_button_->setEnabled(false);
}

// Emptying the second list also drops the initial character, since no symbol is left for it.
void TAlphabetPage::ClearList(bool second) {
  QListWidget* list = second ? second_list_ : input_list_;
  filling_ = true;
  list->clear();
  filling_ = false;
  if (second && a_) a_->Automaton.InitialChar.clear();
  Rebuild(second);
}

void TAlphabetPage::AppendSymbols(bool second, const std::vector<std::string>& symbols) {
  // An empty list appends nothing and records no snapshot.
  if (symbols.empty()) return;
  QListWidget* list = second ? second_list_ : input_list_;
  filling_ = true;
  for (const std::string& s : symbols) {
    auto* item = new QListWidgetItem(Q(s));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list->addItem(item);
  }
  filling_ = false;
  // Rebuild reads every text, so list "a", "b" plus "a, b, c" reaches the model as a, b, a, b, c.
  Rebuild(second);
  // the model dropped doubles and sorted; the list shows what it holds now
  filling_ = true;
  // Refilling gives the new items their symbol data, so later edits of them count as renames.
  FillList(list, second ? a_->Automaton.StackAlphabet : a_->Automaton.Alphabet);
  filling_ = false;
  MarkInitialChar();
}

// Appends every single-byte character from the first character of the X answer to the first of the
// Y answer, inclusive: "a" and "e" give a, b, c, d, e, and "apple" counts as 'a'. A Y below X
// appends nothing.
void TAlphabetPage::AppendRange(bool second) {
  if (!ask_text) return;
  std::optional<std::string> x = ask_text("X ... Y", "X:");
  if (!x || x->empty()) return;
  std::optional<std::string> y = ask_text("X ... Y", "Y:");
  if (!y || y->empty()) return;
  // Read as unsigned char so bytes above 127 compare as 128 to 255 instead of as negative values.
  const unsigned char from = (*x)[0], to = (*y)[0];
  if (to < from) return;
  std::vector<std::string> symbols;
  // The loop counter is unsigned int, so the loop also ends when Y is byte 255; an unsigned char
  // counter would wrap to zero.
  for (unsigned c = from; c <= to; ++c) symbols.push_back(std::string(1, static_cast<char>(c)));
  AppendSymbols(second, symbols);
}

// The first selected item's text becomes the initial character. Rebuild then records the snapshot
// and re-marks the list; because InitialChar is no longer empty, Rebuild keeps it.
void TAlphabetPage::MakeInitialChar() {
  if (!a_) return;
  const QList<QListWidgetItem*> selected = second_list_->selectedItems();
  if (selected.isEmpty()) return;
  const std::string symbol = S(selected.front()->text());
  // Blank items and the reserved word cannot be the initial character; the call then changes
  // nothing.
  if (symbol.empty() || symbol == ludrix::kEpsilon) return;
  a_->Automaton.InitialChar = symbol;
  // Selection is cleared before Rebuild, so its SetButtons finds nothing selected.
  selected.front()->setSelected(false);
  second_list_->clearSelection();
  Rebuild(true);
  second_buttons_[1]->setEnabled(false);
  initial_button_->setEnabled(false);
}

void TAlphabetPage::EditItem(bool second, int row, const std::string& text) {
  QListWidget* list = second ? second_list_ : input_list_;
  // A row outside the list is ignored.
  if (row < 0 || row >= list->count()) return;
  list->item(row)->setText(Q(text));  // itemChanged does the rest
}

// Tells a rename from the other edits by comparing the item's text with the symbol recorded in
// kSymbolRole.
void TAlphabetPage::ItemChanged(bool second, QListWidgetItem* item) {
  if (filling_ || !a_) return;
  QListWidget* list = second ? second_list_ : input_list_;
  const std::string old = S(item->data(kSymbolRole).toString());
  std::string text = S(item->text());
  // Old empty is a new item; text empty removes the symbol; the reserved word is rejected by
  // Rebuild; old equal to text means the editor closed without a change.
  if (old.empty() || text.empty() || text == ludrix::kEpsilon || old == text) {
    // a new item typed, an item emptied, or the reserved word: the list
    // is the alphabet again
    if (old != text) Rebuild(second);
    return;
  }
  // a rename: another item with the same text makes this one "_" + text
  auto taken = [&](const std::string& t) {
    for (int r = 0; r < list->count(); ++r)
      if (list->item(r) != item && S(list->item(r)->text()) == t) return true;
    return false;
  };
  while (taken(text)) text = "_" + text;
  // A rename records its own snapshot and does not go through Rebuild, so there is exactly one
  // snapshot.
  a_->RecordUndo();
  const bool tm = a_->IsKind(ludrix::kKindTM);
  if (tm) {
    // a Turing machine's input symbols are tape symbols as well
    if (ludrix::AAlphabetItem* i = a_->FindInputSymbol(old)) i->Value = text;
    a_->RenameStackSymbol(old, text);
    a_->SortAlphabets();
  } else if (second) {
    a_->RenameStackSymbol(old, text);
  } else {
    a_->RenameInputSymbol(old, text);
  }
  // The initial character follows a rename in the second list, and for a Turing machine a rename
  // in either list.
  if (second && a_->Automaton.InitialChar == old) a_->Automaton.InitialChar = text;
  if (tm && a_->Automaton.InitialChar == old) a_->Automaton.InitialChar = text;
  filling_ = true;
  // The item shows the final, possibly prefixed name and records it as its symbol for the next
  // edit.
  item->setText(Q(text));
  item->setData(kSymbolRole, Q(text));
  // For a Turing machine the other list is refilled, because the rename changed both alphabets.
  if (tm) FillList(second ? input_list_ : second_list_, second ? a_->Automaton.Alphabet : a_->Automaton.StackAlphabet);
  filling_ = false;
  MarkInitialChar();
  if (on_changed) on_changed();
}

}  // namespace kelvane
