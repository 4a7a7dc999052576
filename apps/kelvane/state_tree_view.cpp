// The statement outline.  Each row is a frame with a header line (title,
// fields, the "-"/"+" and "X" buttons) and, below it, a column holding the
// frames of its children; collapsing hides that column.  The colours are
// the outline's: state rows in their state's fill colour, transition and
// label rows in two greys, the selected row in orange.
#include "state_tree_view.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace kelvane {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Unpacks a model colour with red in the lowest byte, green in the next and blue in the third; for
// example 0x3366CC gives red 0xCC (204), green 0x66 (102) and blue 0x33 (51).
QColor FromModel(ludrix::TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

const QColor kTransitionColour(233, 231, 226);
const QColor kLabelColour(245, 245, 243);
const QColor kSelectedColour(253, 191, 151);
const QColor kBackground(236, 234, 230);

// A row's frame: a press anywhere on it that no field takes selects it.
class RowFrame : public QFrame {
 public:
  // Set by BuildRow to select the row's own index; left empty, a press is still accepted but does
  // nothing.
  std::function<void()> on_press;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (on_press) on_press();
    // Accepting the press keeps it from passing on to the enclosing row frames, which would
    // otherwise select the outer state or transition instead of the row actually clicked.
    event->accept();
  }
};

// A stored value that is missing from the entries is appended as an extra item, so the box still
// shows what the model holds. An empty current value that is not found leaves index -1, so no item
// is shown.
QComboBox* List(const std::vector<std::string>& entries, const std::string& current, int width = 80) {
  auto* box = new QComboBox;
  for (const std::string& e : entries) box->addItem(Q(e));
  int index = box->findText(Q(current));
  if (index < 0 && !current.empty()) {
    box->addItem(Q(current));
    index = box->count() - 1;
  }
  box->setCurrentIndex(index);
  box->setMinimumWidth(width);
  return box;
}

// Any character other than 'L' or 'R' reads as NONE; SetLabelField maps the three texts back to
// 'L', 'R' and 'N'.
QString DirectionText(char d) { return d == 'L' ? "LEFT" : d == 'R' ? "RIGHT" : "NONE"; }

}  // namespace

TStateTreeView::TStateTreeView(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* parent)
    : QWidget(parent), prompter_(prompter), texts_(texts) {
  setObjectName("StateTreeView");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, kBackground);
  setPalette(p);
  // layout_ holds exactly one content widget, which Rebuild replaces as a whole.
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(10, 10, 10, 10);
}

void TStateTreeView::SetAutomaton(ludrix::TAutomaton* automaton) {
  a_ = automaton;
  // Collapsed rows are remembered by record pointer, and those pointers belong to the previous
  // automaton.
  collapsed_.clear();
  generation_ = a_ ? a_->Generation() : 0;
  Rebuild();
}

// Compares only the pointer that matches each row's own kind. Transition and label rows also carry
// their state, so comparing the state field on every row would return the first child of that
// state rather than the state row itself. A null or unknown record gives -1.
int TStateTreeView::RowOf(const void* record) const {
  if (!record) return -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    const void* shown = r.kind == kStateRow        ? static_cast<const void*>(r.state)
                        : r.kind == kTransitionRow ? static_cast<const void*>(r.transition)
                                                   : static_cast<const void*>(r.label);
    if (shown == record) return static_cast<int>(i);
  }
  return -1;
}

void TStateTreeView::Rebuild(const void* selected_record) {
  // Cleared first, so a deferred rebuild that is already queued finds nothing pending and does not
  // run a second time.
  rebuild_pending_ = false;
  const int scroll = scroll_ ? scroll_->verticalScrollBar()->value() : 0;
  if (content_) {
    content_->hide();
    // deleteLater rather than delete, because the call may come from a signal of a field inside
    // the old content. Hiding it first keeps it from showing next to the new content until it is
    // gone.
    content_->deleteLater();
    content_ = nullptr;
  }
  rows_.clear();
  selected_ = -1;
  if (!a_) return;
  if (a_->Generation() != generation_) {
    // undo or redo made new records; the remembered ones are gone
    collapsed_.clear();
    generation_ = a_->Generation();
  }
  content_ = new QWidget;
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  if (a_->Automaton.States.empty()) {
    column->addWidget(new QLabel(Q(Text(89))));
    column->addWidget(new QLabel(Q(Text(90))));
  }
  // rows_ is flat and depth-first: a state, then each of its transitions, each one followed by its
  // labels, with parent holding the index of the enclosing row and -1 for a state.
  for (const auto& s : a_->Automaton.States) {
    rows_.push_back({nullptr, -1, kStateRow, s.get(), nullptr, nullptr});
    const int state_row = static_cast<int>(rows_.size()) - 1;
    for (const auto& t : s->Transitions) {
      rows_.push_back({nullptr, state_row, kTransitionRow, s.get(), t.get(), nullptr});
      const int transition_row = static_cast<int>(rows_.size()) - 1;
      for (const auto& c : t->Conditions)
        rows_.push_back({nullptr, transition_row, kLabelRow, s.get(), t.get(), c.get()});
    }
  }
  // frames, parents before children
  std::vector<QVBoxLayout*> children(rows_.size(), nullptr);
  // A parent always comes before its children in rows_, so children[parent] exists when a child is
  // placed. For example, state row 0, transition row 1 with parent 0, and label row 2 with parent
  // 1 nest as 0 > 1 > 2.
  for (size_t i = 0; i < rows_.size(); ++i) {
    QFrame* box = BuildRow(static_cast<int>(i), content_);
    auto* inner = static_cast<QVBoxLayout*>(box->layout());
    auto* child_box = new QWidget;
    auto* child_column = new QVBoxLayout(child_box);
    child_column->setContentsMargins(10, 0, 10, 0);
    child_column->setSpacing(10);
    inner->addWidget(child_box);
    children[i] = child_column;
    const void* record = rows_[i].kind == kStateRow        ? static_cast<const void*>(rows_[i].state)
                         : rows_[i].kind == kTransitionRow ? static_cast<const void*>(rows_[i].transition)
                                                           : static_cast<const void*>(rows_[i].label);
    // Label rows never have children, so their column stays hidden whatever the collapsed set
    // says.
    child_box->setVisible(!Collapsed(record) && rows_[i].kind != kLabelRow);
    if (rows_[i].parent < 0) {
      column->addWidget(box);
    } else {
      children[rows_[i].parent]->addWidget(box);
    }
  }
  column->addStretch();
  layout_->addWidget(content_);
  // Indices change on every rebuild, so the selection is found again by record and becomes -1 when
  // the record no longer exists.
  selected_ = RowOf(selected_record);
  Colour();
  content_->show();
  if (scroll_) {
    // The new content is only laid out once control returns to the event loop, so the saved scroll
    // position is restored from a zero-delay timer.
    QTimer::singleShot(0, this, [this, scroll] {
      if (scroll_) scroll_->verticalScrollBar()->setValue(scroll);
    });
  }
  if (on_selection_changed) on_selection_changed();
}

void TStateTreeView::AddRowHeader(QFrame* box, int index, const QString& title) {
  auto* header = new QHBoxLayout;
  header->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(title);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  header->addWidget(caption);
  static_cast<QVBoxLayout*>(box->layout())->addLayout(header);
  // The row index is stored on the frame as the dynamic property "row".
  box->setProperty("row", index);
}

QFrame* TStateTreeView::BuildRow(int index, QWidget* parent_box) {
  // A copy, because rows_ is cleared and refilled by Rebuild while the closures created here may
  // still run.
  const Row row = rows_[index];
  auto* box = new RowFrame;
  box->setParent(parent_box);
  box->setFrameShape(QFrame::StyledPanel);
  box->setAutoFillBackground(true);
  box->on_press = [this, index] { SelectRow(index); };
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(6, 4, 6, 6);
  inner->setSpacing(4);
  auto* fields = new QHBoxLayout;
  fields->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel;
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  fields->addWidget(caption);
  const ludrix::TAutomaton& a = *a_;
  const bool moore = a.IsKind(ludrix::kKindMOORE), mealy = a.IsKind(ludrix::kKindMEALY);
  // Adds a plain caption from the text table before the next field.
  auto label = [&](int id) { fields->addWidget(new QLabel(Q(Text(id)))); };
  std::vector<std::string> outputs;
  // The choices for Moore and Mealy outputs are the values of the stack alphabet list.
  for (const auto& i : a.Automaton.StackAlphabet) outputs.push_back(i->Value);
  const void* record = nullptr;
  if (row.kind == kStateRow) {
    record = row.state;
    caption->setText(Q(Text(221)));
    fields->addWidget(new QLabel(Q(Text(339))));
    auto* name = new QLineEdit(Q(row.state->Name));
    name->setObjectName("StateName");
    name->setFixedWidth(80);
    // editingFinished also fires when focus leaves without an edit, so the rename runs only on a
    // real change. The size check guards the captured index against a rows_ that has since become
    // shorter.
    connect(name, &QLineEdit::editingFinished, this, [this, index, name] {
      if (index < static_cast<int>(rows_.size()) && rows_[index].state && S(name->text()) != rows_[index].state->Name)
        RenameState(index, S(name->text()));
    });
    fields->addWidget(name);
    if (!moore && !mealy) {
      label(222);
      QComboBox* final = List({"NO", "YES"}, row.state->Final ? "YES" : "NO", 60);
      final->setObjectName("FinalState");
      // textActivated fires only on a choice by the user, not on the setCurrentIndex call inside
      // List, so building the row changes nothing in the model.
      connect(final, &QComboBox::textActivated, this, [this, index](const QString& v) { SetFinal(index, v == "YES"); });
      fields->addWidget(final);
    }
    if (moore) {
      label(242);
      QComboBox* output = List(outputs, row.state->Output);
      output->setObjectName("StateOutput");
      connect(output, &QComboBox::textActivated, this,
              [this, index](const QString& v) { SetStateOutput(index, S(v)); });
      fields->addWidget(output);
    }
  } else if (row.kind == kTransitionRow) {
    record = row.transition;
    caption->setText(Q(Text(223)));
    label(224);
    // Offers only the states that no other transition of this state targets yet, so two
    // transitions never share a target.
    QComboBox* target = List(TargetChoices(*row.state, *row.transition), row.transition->Target);
    target->setObjectName("Target");
    connect(target, &QComboBox::textActivated, this, [this, index](const QString& v) { SetTarget(index, S(v)); });
    fields->addWidget(target);
  } else {
    record = row.label;
    caption->setText(Q(Text(225)));
    const ludrix::ACondition& c = *row.label;
    auto add_list = [&](int id, const char* field, const std::vector<std::string>& entries, const std::string& value,
                        int width = 80) {
      label(id);
      QComboBox* box_list = List(entries, value, width);
      box_list->setObjectName(field);
      std::string f = field;
      connect(box_list, &QComboBox::textActivated, this,
              [this, index, f](const QString& v) { SetLabelField(index, f, S(v)); });
      fields->addWidget(box_list);
    };
    std::vector<std::string> tape;
    // A Turing machine reads and writes symbols of the stack alphabet list; the pushdown branch
    // reads from the input alphabet plus epsilon.
    for (const auto& i : a.Automaton.StackAlphabet) tape.push_back(i->Value);
    if (a.IsKind(ludrix::kKindTM)) {
      add_list(229, "Read", tape, c.Read);
      add_list(231, "Write", tape, c.Write);
      add_list(230, "Direction", {"LEFT", "RIGHT", "NONE"}, S(DirectionText(c.Direction)));
    } else if (a.IsPushdown()) {
      std::vector<std::string> reads;
      for (const auto& i : a.Automaton.Alphabet) reads.push_back(i->Value);
      reads.push_back(ludrix::kEpsilon);
      add_list(226, "Read", reads, c.Read);
      // Free text for the push, because it can be a string of several stack symbols rather than a
      // single symbol.
      add_list(227, "TopOfStack", TopChoices(*row.transition, c), c.TopOfStack);
      label(228);
      auto* push = new QLineEdit(Q(c.Write));
      push->setObjectName("Push");
      push->setFixedWidth(80);
      connect(push, &QLineEdit::editingFinished, this, [this, index, push] {
        if (index < static_cast<int>(rows_.size()) && rows_[index].label &&
            S(push->text()) != rows_[index].label->Write)
          SetLabelField(index, "Push", S(push->text()));
      });
      fields->addWidget(push);
    } else {
      add_list(226, "Read", ReadChoices(*row.transition, c), c.Read);
      if (mealy) add_list(242, "Output", outputs, c.Output, 250);
    }
  }
  fields->addStretch();
  auto* toggle = new QPushButton(Collapsed(record) ? "+" : "-");
  toggle->setObjectName("Toggle");
  toggle->setFixedWidth(24);
  toggle->setVisible(row.kind != kLabelRow);
  // Collapse is keyed by record and not by index, so the state of each row survives rebuilds until
  // the generation changes.
  connect(toggle, &QPushButton::clicked, this, [this, index, record] { SetCollapsed(index, !Collapsed(record)); });
  auto* remove = new QPushButton("X");
  remove->setObjectName("Remove");
  remove->setFixedWidth(24);
  connect(remove, &QPushButton::clicked, this, [this, index] {
    // Selected first, so that the delayed DeleteSelected acts on this row.
    SelectRow(index);
    // a moment later, so that the click has finished before the question
    QTimer::singleShot(100, this, [this] { DeleteSelected(); });
  });
  fields->addWidget(toggle);
  fields->addWidget(remove);
  inner->addLayout(fields);
  // Stored so that Colour can repaint the frame later.
  rows_[index].box = box;
  return box;
}

void TStateTreeView::Colour() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    QColor colour = r.kind == kStateRow        ? FromModel(r.state->Layout.Color)
                    : r.kind == kTransitionRow ? kTransitionColour
                                               : kLabelColour;
    // The selection colour overrides the state fill colour and both greys.
    if (static_cast<int>(i) == selected_) colour = kSelectedColour;
    QPalette p = r.box->palette();
    p.setColor(QPalette::Window, colour);
    r.box->setPalette(p);
  }
}

void TStateTreeView::SelectRow(int index) {
  // An out-of-range index clears the selection rather than failing.
  selected_ = index >= 0 && index < static_cast<int>(rows_.size()) ? index : -1;
  Colour();
  if (on_selection_changed) on_selection_changed();
}

// A label row qualifies as well; AddLabel then adds to that label's transition.
bool TStateTreeView::CanAddLabel() const { return selected_ >= 0 && rows_[selected_].kind != kStateRow; }

void TStateTreeView::SetCollapsed(int row, bool collapsed) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const Row& r = rows_[row];
  const void* record = r.kind == kStateRow ? static_cast<const void*>(r.state) : static_cast<const void*>(r.transition);
  if (collapsed) {
    collapsed_.insert(record);
  } else {
    collapsed_.erase(record);
  }
  // The most specific record of the selected row. State rows have no transition or label, and
  // transition rows have no label, so the first non-null field names the row's own record.
  const void* keep = selected_ >= 0
                         ? (rows_[selected_].label        ? static_cast<const void*>(rows_[selected_].label)
                            : rows_[selected_].transition ? static_cast<const void*>(rows_[selected_].transition)
                                                          : static_cast<const void*>(rows_[selected_].state))
                         : nullptr;
  // The rebuild runs after the toggle's click handler has returned, because it deletes that
  // button's row. Further calls before it runs add no second rebuild, and the first call's keep is
  // the one that is used.
  if (!rebuild_pending_) {
    rebuild_pending_ = true;
    QTimer::singleShot(0, this, [this, keep] {
      if (rebuild_pending_) Rebuild(keep);
    });
  }
}

void TStateTreeView::Changed(const void* keep_selected) {
  if (on_changed) on_changed();
  // the sender may be one of the rows' own fields: rebuild once it returned
  if (!rebuild_pending_) {
    rebuild_pending_ = true;
    QTimer::singleShot(0, this, [this, keep_selected] {
      if (rebuild_pending_) Rebuild(keep_selected);
    });
  }
}

void TStateTreeView::ScrollBy(int pixels) {
  if (!scroll_) return;
  // Queued after Rebuild's own zero-delay restore, so the offset applies to the restored position.
  // For example, a saved value of 200 is set back to 200, then moved to 250 by ScrollBy(50).
  QTimer::singleShot(0, this, [this, pixels] {
    if (scroll_) scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->value() + pixels);
  });
}

// ------------------------------------------------------------ commands

void TStateTreeView::AddState() {
  if (!a_) return;
  a_->RecordUndo();
  int n = 0;
  while (a_->FindState("q_" + std::to_string(n))) ++n;
  ludrix::AStatement* s = a_->AddState("q_" + std::to_string(n));
  // The first state of an empty automaton becomes the initial state.
  if (a_->Automaton.States.size() == 1) a_->Automaton.InitialState = s->Name;
  a_->PlaceState(s);
  Rebuild(s);
  if (on_changed) on_changed();
}

void TStateTreeView::AddTransition() {
  if (!a_ || selected_ < 0) return;
  // For transition and label rows this is the owning state, so the new transition starts from it.
  ludrix::AStatement* source = rows_[selected_].state;
  std::string target = source->Name;
  // Prefers the first state, in list order, that the source has no transition to yet, and falls
  // back to the source itself.
  for (const auto& s : a_->Automaton.States) {
    if (!a_->FindTransition(source, s->Name)) {
      target = s->Name;
      break;
    }
  }
  a_->RecordUndo();
  ludrix::ATransition* t = nullptr;
  if (a_->FindTransition(source, target)) {
    // every state is a target already: a second loop on the source, made
    // under a name no state has so that the model does not refuse it
    t = a_->AddTransition(source, "\x01");
    if (t) t->Target = target;
  } else {
    t = a_->AddTransition(source, target);
  }
  a_->PlaceState(source);
  if (t) a_->ComputeCurve(t);
  // The new transition becomes the selected row.
  Rebuild(t);
  ScrollBy(50);
  if (on_changed) on_changed();
}

void TStateTreeView::AddLabel() {
  if (!a_ || !CanAddLabel()) return;
  ludrix::ATransition* t = rows_[selected_].transition;
  const std::string kind = a_->GetKind();
  std::string symbol;
  // Picks the first alphabet symbol that no condition of the transition reads yet.
  for (const auto& i : a_->Automaton.Alphabet) {
    bool used = false;
    for (const auto& c : t->Conditions) used |= c->Read == i->Value;
    if (!used) {
      symbol = i->Value;
      break;
    }
  }
  // With every symbol used, an NEA still gets epsilon if the transition has no epsilon condition,
  // and a pushdown automaton reuses the last symbol. Any other case, or an empty alphabet, ends
  // with message 192 and no undo step.
  if (symbol.empty() && !a_->Automaton.Alphabet.empty()) {
    const bool has_epsilon = a_->FindCondition(t, ludrix::kEpsilon) != nullptr;
    if (kind == ludrix::kKindNEA && !has_epsilon) {
      symbol = ludrix::kEpsilon;
    } else if (a_->IsPushdown()) {
      symbol = a_->Automaton.Alphabet.back()->Value;
    }
  }
  if (symbol.empty()) {
    prompter_.Message(Text(192));
    return;
  }
  a_->RecordUndo();
  ludrix::ACondition* c = a_->AddCondition(t, symbol);
  Rebuild(c);
  ScrollBy(50);
  if (on_changed) on_changed();
}

bool TStateTreeView::DeleteSelected() {
  if (!a_ || selected_ < 0 || selected_ >= static_cast<int>(rows_.size())) return false;
  // A copy, because Rebuild clears rows_ after the deletion.
  const Row r = rows_[selected_];
  std::string question;
  if (r.kind == kStateRow) {
    question = Text(200) + " " + ludrix::PlainName(r.state->Name) + " ?";
  } else if (r.kind == kTransitionRow) {
    question = Text(201) + " " + ludrix::PlainName(r.state->Name) + " -> " + ludrix::PlainName(r.transition->Target) +
               " ?";
  } else {
    question = Text(202) + " " + r.label->Read + " ?";
  }
  // Declining leaves the model untouched and records no undo step; the result tells the caller
  // whether anything was deleted.
  if (!prompter_.AskYesNo(question)) return false;
  a_->RecordUndo();
  if (r.kind == kStateRow) {
    a_->DeleteState(r.state->Name);
  } else if (r.kind == kTransitionRow) {
    a_->DeleteTransition(r.state, r.transition->Target);
  } else {
    a_->DeleteConditionItem(r.transition, r.label);
  }
  Rebuild();
  if (on_changed) on_changed();
  return true;
}

// ------------------------------------------------------- field changes

void TStateTreeView::RenameState(int row, const std::string& wanted) {
  if (!a_ || row < 0 || row >= static_cast<int>(rows_.size()) || wanted.empty()) return;
  ludrix::AStatement* s = rows_[row].state;
  std::string name = wanted;
  auto taken = [&](const std::string& n) {
    for (const auto& other : a_->Automaton.States)
      if (other.get() != s && other->Name == n) return true;
    return false;
  };
  while (taken(name)) name = "_" + name;
  // Keeping the same name records no undo step.
  if (name == s->Name) return;
  a_->RecordUndo();
  a_->RenameState(s, name);
  Changed(s);
}

void TStateTreeView::SetFinal(int row, bool final) {
  if (!a_ || row < 0 || row >= static_cast<int>(rows_.size())) return;
  a_->RecordUndo();
  rows_[row].state->Final = final;
  Changed(rows_[row].state);
}

void TStateTreeView::SetStateOutput(int row, const std::string& output) {
  if (!a_ || row < 0 || row >= static_cast<int>(rows_.size())) return;
  a_->RecordUndo();
  rows_[row].state->Output = output;
  Changed(rows_[row].state);
}

void TStateTreeView::SetTarget(int row, const std::string& target) {
  if (!a_ || row < 0 || row >= static_cast<int>(rows_.size())) return;
  ludrix::ATransition* t = rows_[row].transition;
  // An unchanged target, or a name that matches no state, is ignored without an undo step.
  if (!t || t->Target == target || !a_->FindState(target)) return;
  a_->RecordUndo();
  t->Target = target;
  a_->ComputeCurve(t);
  Changed(t);
}

// The field names match the objectNames given in BuildRow; "Push" and "Write" both set the
// condition's Write.
void TStateTreeView::SetLabelField(int row, const std::string& field, const std::string& value) {
  if (!a_ || row < 0 || row >= static_cast<int>(rows_.size())) return;
  ludrix::ACondition* c = rows_[row].label;
  if (!c) return;
  a_->RecordUndo();
  if (field == "Read") {
    c->Read = value;
  } else if (field == "Output") {
    c->Output = value;
  } else if (field == "TopOfStack") {
    c->TopOfStack = value;
  } else if (field == "Push" || field == "Write") {
    c->Write = value;
  } else if (field == "Direction") {
    c->Direction = value == "LEFT" ? 'L' : value == "RIGHT" ? 'R' : 'N';
  }
  Changed(c);
}

// --------------------------------------------------------- list contents

std::vector<std::string> TStateTreeView::TargetChoices(const ludrix::AStatement& s,
                                                       const ludrix::ATransition& t) const {
  // The current target stays in the list, because only other transitions count. For example, with
  // states p, q, r and a second transition to r, a transition to q offers p and q.
  std::vector<std::string> out;
  for (const auto& state : a_->Automaton.States) {
    bool other_target = false;
    for (const auto& other : s.Transitions)
      if (other.get() != &t && other->Target == state->Name) other_target = true;
    if (!other_target) out.push_back(state->Name);
  }
  return out;
}

std::vector<std::string> TStateTreeView::ReadChoices(const ludrix::ATransition& t, const ludrix::ACondition& c) const {
  std::vector<std::string> out;
  bool epsilon = false;
  // Epsilon counts as taken only when another condition reads it.
  for (const auto& other : t.Conditions) epsilon |= other.get() != &c && other->Read == ludrix::kEpsilon;
  for (const auto& i : a_->Automaton.Alphabet) {
    bool used = false;
    for (const auto& other : t.Conditions) used |= other.get() != &c && other->Read == i->Value;
    // The condition's own symbol is skipped here and appended once after the loop, so it is always
    // offered last. For example, with alphabet a, b, c, another condition reading b and this one
    // reading a, the list is c, a, plus epsilon for an NEA.
    if (!used && i->Value != c.Read) out.push_back(i->Value);
  }
  out.push_back(c.Read);
  if (a_->IsKind(ludrix::kKindNEA) && !epsilon && c.Read != ludrix::kEpsilon) out.push_back(ludrix::kEpsilon);
  return out;
}

// Every stack symbol plus epsilon is offered. Only for a DKA, a top is dropped when another
// condition with the same read already uses it, so no two conditions share both read and top.
std::vector<std::string> TStateTreeView::TopChoices(const ludrix::ATransition& t, const ludrix::ACondition& c) const {
  std::vector<std::string> out;
  const bool dka = a_->IsKind(ludrix::kKindDKA);
  std::vector<std::string> tops;
  for (const auto& i : a_->Automaton.StackAlphabet) tops.push_back(i->Value);
  tops.push_back(ludrix::kEpsilon);
  for (const std::string& top : tops) {
    bool taken = false;
    if (dka) {
      for (const auto& other : t.Conditions)
        taken |= other.get() != &c && other->Read == c.Read && other->TopOfStack == top;
    }
    if (!taken) out.push_back(top);
  }
  return out;
}

}  // namespace kelvane
