// The Transition Table page.  The command column sits left of a vertical
// splitter whose upper part is the outline in its scroll box and whose
// lower part is the read-only table.  The table is built on a working copy
// of the automaton: BuildTable adds "EPSILON" to the alphabet while it
// works, and the page must not touch the project it only shows.
#include "transition_table_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "automaton/automaton_transformation.h"

namespace kelvane {

namespace {

// Converts model strings, which are std::string, for Qt widgets.
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The command column is fixed at 200 pixels. The splitter's stretch factors 3 and 1 give the
// outline three parts of each four as the page grows and the table one.
TTransitionTablePage::TTransitionTablePage(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* parent)
    : QWidget(parent), prompter_(prompter), texts_(texts) {
  setObjectName("TransitionTablePage");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  initial_line_ = new QLabel;
  initial_line_->setObjectName("InitialStateLine");
  layout->addWidget(initial_line_);
  auto* row = new QHBoxLayout;
  auto* commands = new QVBoxLayout;
  QFont bold = font();
  bold.setBold(true);
  edit_title_ = new QLabel("Edit Transition Table:");
  edit_title_->setWordWrap(true);
  edit_title_->setFont(bold);
  commands->addWidget(edit_title_);
  add_state_ = new QPushButton("Add State");
  add_transition_ = new QPushButton("Add Transition");
  add_label_ = new QPushButton("Add Label");
  delete_ = new QPushButton("Delete selected");
  for (QPushButton* b : {add_state_, add_transition_, add_label_, delete_}) commands->addWidget(b);
  commands->addSpacing(12);
  initial_title_ = new QLabel("Edit initial conditions:");
  initial_title_->setWordWrap(true);
  initial_title_->setFont(bold);
  commands->addWidget(initial_title_);
  initial_state_title_ = new QLabel("Automaton initial state:");
  initial_state_title_->setWordWrap(true);
  commands->addWidget(initial_state_title_);
  initial_state_ = new QComboBox;
  initial_state_->setObjectName("InitialStateList");
  commands->addWidget(initial_state_);
  initial_char_title_ = new QLabel("Stack/Tape initial character:");
  initial_char_title_->setWordWrap(true);
  commands->addWidget(initial_char_title_);
  initial_char_ = new QComboBox;
  initial_char_->setObjectName("InitialCharList");
  commands->addWidget(initial_char_);
  commands->addStretch();
  auto* command_box = new QWidget;
  command_box->setLayout(commands);
  command_box->setFixedWidth(200);
  row->addWidget(command_box);

  auto* splitter = new QSplitter(Qt::Vertical);
  auto* upper = new QWidget;
  auto* upper_layout = new QVBoxLayout(upper);
  upper_layout->setContentsMargins(0, 0, 0, 0);
  tree_title_ = new QLabel("State Transition Table:");
  tree_title_->setFont(bold);
  upper_layout->addWidget(tree_title_);
  scroll_ = new QScrollArea;
  scroll_->setWidgetResizable(true);
  tree_ = new TStateTreeView(prompter_, texts_);
  tree_->SetScrollArea(scroll_);
  scroll_->setWidget(tree_);
  upper_layout->addWidget(scroll_, 1);
  splitter->addWidget(upper);
  auto* lower = new QWidget;
  auto* lower_layout = new QVBoxLayout(lower);
  lower_layout->setContentsMargins(0, 0, 0, 0);
  table_title_ = new QLabel("Transition Table");
  table_title_->setFont(bold);
  lower_layout->addWidget(table_title_);
  table_ = new QTableWidget;
  table_->setObjectName("TransitionTableGrid");
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  lower_layout->addWidget(table_, 1);
  splitter->addWidget(lower);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  row->addWidget(splitter, 1);
  layout->addLayout(row, 1);

  connect(add_state_, &QPushButton::clicked, this, [this] { tree_->AddState(); });
  connect(add_transition_, &QPushButton::clicked, this, [this] { tree_->AddTransition(); });
  connect(add_label_, &QPushButton::clicked, this, [this] { tree_->AddLabel(); });
  connect(delete_, &QPushButton::clicked, this, [this] { tree_->DeleteSelected(); });
  // textActivated fires only on a user's choice, not when FillLists sets the current index. The
  // filling_ flag guards both handlers as well.
  connect(initial_state_, &QComboBox::textActivated, this,
          [this](const QString& name) { ChooseInitialState(name.toStdString()); });
  connect(initial_char_, &QComboBox::textActivated, this,
          [this](const QString& symbol) { ChooseInitialChar(symbol.toStdString()); });
  // The outline reports model changes here. It rebuilds itself, so only the lists and the table
  // are refilled before the change is passed on.
  tree_->on_selection_changed = [this] { SetButtons(); };
  tree_->on_changed = [this] {
    FillLists();
    FillTable();
    if (on_changed) on_changed();
  };
  // With no automaton and no selection this disables Add Transition and Delete.
  SetButtons();
}

void TTransitionTablePage::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Caption(80, edit_title_);
  t.Caption(81, add_state_);
  t.Caption(82, add_transition_);
  t.Caption(83, add_label_);
  t.Caption(84, delete_);
  t.Caption(85, initial_title_);
  t.Caption(86, initial_state_title_);
  t.Caption(87, initial_char_title_);
  t.Caption(88, tree_title_);
  t.Caption(4, table_title_);
  // the outline's captions are read at every rebuild
  for (int id : {89, 90, 209, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 242})
    t.Custom(id, [this](const QString&) {
      if (a_ && isVisible()) Fill();
    });
}

// This does not fill anything; the outline and table stay stale until Fill is called.
void TTransitionTablePage::SetAutomaton(ludrix::TAutomaton* automaton) {
  a_ = automaton;
  tree_->SetAutomaton(automaton);
}

QString TTransitionTablePage::InitialStateLine() const { return initial_line_->text(); }

void TTransitionTablePage::Fill() {
  if (!a_) return;
  // The outline is rebuilt first, so SetButtons at the end reads the new selection.
  tree_->Rebuild();
  FillLists();
  FillTable();
  SetButtons();
}

void TTransitionTablePage::FillLists() {
  if (!a_) return;
  // The flag makes ChooseInitialState and ChooseInitialChar return at once while the lists are
  // cleared and filled again.
  filling_ = true;
  const ludrix::AAutomaton& m = a_->Automaton;
  initial_line_->setText(Q(Text(209) + ": " + m.InitialState + "  "));
  initial_state_->clear();
  for (const auto& s : m.States) initial_state_->addItem(Q(s->Name));
  // findText gives -1 when the initial state is not among the states, and the list then shows no
  // current entry. The same holds for the initial character below.
  initial_state_->setCurrentIndex(initial_state_->findText(Q(m.InitialState)));
  // The second list and its title are shown only for pushdown automata and the TM kind, though the
  // list is still filled for every kind.
  const bool second = a_->IsPushdown() || a_->IsKind(ludrix::kKindTM);
  initial_char_title_->setVisible(second);
  initial_char_->setVisible(second);
  initial_char_->clear();
  for (const auto& i : m.StackAlphabet) initial_char_->addItem(Q(i->Value));
  initial_char_->setCurrentIndex(initial_char_->findText(Q(m.InitialChar)));
  filling_ = false;
}

void TTransitionTablePage::FillTable() {
  if (!a_) return;
  // The copy reports through a silent prompter, so nothing BuildTable says reaches the user, and
  // its added alphabet entry never reaches the project.
  ludrix::SilentPrompter silent;
  ludrix::TAutomaton copy(silent);
  copy.CopyFrom(*a_);
  ludrix::TAutomatonTransformation transformation(copy);
  transformation.BuildTable();
  const auto& columns = transformation.TableColumns();
  const auto& cells = transformation.Table();
  table_->clear();
  table_->setColumnCount(static_cast<int>(columns.size()));
  table_->setRowCount(static_cast<int>(cells.size()));
  QStringList headers;
  for (const std::string& c : columns) headers << Q(c);
  table_->setHorizontalHeaderLabels(headers);
  QStringList rows;
  for (size_t r = 0; r < cells.size(); ++r) {
    // Table rows are matched to states by position. A row past the last state gets an empty
    // caption and no initial or final marks.
    const ludrix::AStatement* s = r < copy.Automaton.States.size() ? copy.Automaton.States[r].get() : nullptr;
    QString caption = s ? Q(ludrix::PlainName(s->Name)) : QString();
    // The initial state's caption gets a prefix and each final state a trailing " *", so a final
    // initial state named q0 reads as the prefix, q0 and " *".
    if (s && s->Name == copy.Automaton.InitialState) caption = "\u2192 " + caption;
    if (s && s->Final) caption += " *";
    rows << caption;
    for (size_t c = 0; c < cells[r].size(); ++c) {
      QStringList targets;
      // A cell lists its target states joined by ", ", so a cell with no targets stays an empty
      // item.
      for (const ludrix::AStatement* t : cells[r][c].Targets) targets << Q(ludrix::PlainName(t->Name));
      table_->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(targets.join(", ")));
    }
  }
  table_->setVerticalHeaderLabels(rows);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void TTransitionTablePage::SetButtons() {
  add_transition_->setEnabled(tree_->CanAddTransition());
  add_label_->setEnabled(tree_->CanAddLabel());
  delete_->setEnabled(tree_->CanDelete());
}

void TTransitionTablePage::ChooseInitialState(const std::string& name) {
  if (!a_ || filling_) return;
  ludrix::AStatement* s = a_->FindState(name);
  // Unknown names and the current initial state change nothing and record no undo step.
  if (!s || name == a_->Automaton.InitialState) return;
  // The snapshot is taken before the model changes, so undo restores the previous initial state.
  a_->RecordUndo();
  ludrix::AStatement* old = a_->FindState(a_->Automaton.InitialState);
  a_->Automaton.InitialState = name;
  // Both the new and the previous initial state go through PlaceState again; the old one only when
  // it still exists.
  a_->PlaceState(s);
  if (old) a_->PlaceState(old);
  Fill();
  if (on_changed) on_changed();
}

void TTransitionTablePage::ChooseInitialChar(const std::string& symbol) {
  // Returns unless the symbol differs from the current one and is in the stack alphabet.
  if (!a_ || filling_ || symbol == a_->Automaton.InitialChar || !a_->FindStackSymbol(symbol)) return;
  a_->RecordUndo();
  a_->Automaton.InitialChar = symbol;
  // Only the lists are refilled; the outline and the table are not rebuilt for this change.
  FillLists();
  if (on_changed) on_changed();
}

}  // namespace kelvane
