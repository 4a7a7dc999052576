// TStateTreeView: the automaton as an editable outline on the "Transition
// Table" page: one box per state, inside it one box per transition, inside
// that one box per label, each with its fields as text boxes and lists.
//
// The rows mirror the model and hold nothing of their own but the
// selection: every command and every field change goes to the model (after
// an undo snapshot) and the outline is then rebuilt from it.  A rebuild
// that a field of the outline itself triggers is deferred to the event
// loop, so the list or text box that sent the change is never destroyed
// inside its own signal.  Which rows are collapsed is remembered by the
// view for the records it has seen; undo and redo, which rebuild every
// record, expand everything again.
#pragma once

#include <QWidget>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "common/prompter.h"
#include "common/text_table.h"

class QFrame;
class QScrollArea;
class QVBoxLayout;

namespace kelvane {

class TStateTreeView : public QWidget {
  Q_OBJECT

 public:
  enum RowKind { kStateRow = 0, kTransitionRow = 1, kLabelRow = 2 };
  struct Row {
    QFrame* box = nullptr;
    int parent = -1;  // index of the enclosing row
    RowKind kind = kStateRow;
    ludrix::AStatement* state = nullptr;
    ludrix::ATransition* transition = nullptr;
    ludrix::ACondition* label = nullptr;
  };

  TStateTreeView(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* parent = nullptr);

  void SetAutomaton(ludrix::TAutomaton* automaton);
  // The scroll box the outline sits in; commands scroll it.
  void SetScrollArea(QScrollArea* scroll) { scroll_ = scroll; }

  // Drops every row and builds them again from the model; the selection
  // goes to the row of selected_record when it still exists.
  void Rebuild(const void* selected_record = nullptr);

  // Page commands.
  void AddState();
  void AddTransition();
  void AddLabel();
  // Asks first; false when nothing was deleted.
  bool DeleteSelected();
  bool CanAddTransition() const { return selected_ >= 0; }
  bool CanAddLabel() const;
  bool CanDelete() const { return selected_ >= 0; }

  void SelectRow(int index);
  int SelectedRow() const { return selected_; }
  const std::vector<Row>& Rows() const { return rows_; }
  int RowOf(const void* record) const;
  bool Collapsed(const void* record) const { return collapsed_.count(record) != 0; }
  void SetCollapsed(int row, bool collapsed);

  // Field changes as the row widgets make them (also for tests).
  void RenameState(int row, const std::string& name);
  void SetFinal(int row, bool final);
  void SetStateOutput(int row, const std::string& output);
  void SetTarget(int row, const std::string& target);
  // field: "Read", "Output", "TopOfStack", "Push", "Write", "Direction"
  void SetLabelField(int row, const std::string& field, const std::string& value);

  // The entries the lists of a row offer.
  std::vector<std::string> TargetChoices(const ludrix::AStatement& s, const ludrix::ATransition& t) const;
  std::vector<std::string> ReadChoices(const ludrix::ATransition& t, const ludrix::ACondition& c) const;
  std::vector<std::string> TopChoices(const ludrix::ATransition& t, const ludrix::ACondition& c) const;

  // The model changed (undo buttons, initial lists, table).
  std::function<void()> on_changed;
  // The selection changed (the page's buttons).
  std::function<void()> on_selection_changed;

 private:
  QFrame* BuildRow(int index, QWidget* parent_box);
  void AddRowHeader(QFrame* box, int index, const QString& title);
  void Colour();
  void Changed(const void* keep_selected);
  void ScrollBy(int pixels);
  std::string Text(int id) const { return texts_.Text(id); }

  ludrix::Prompter& prompter_;
  const ludrix::TTextTable& texts_;
  ludrix::TAutomaton* a_ = nullptr;
  uint64_t generation_ = 0;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  std::vector<Row> rows_;
  int selected_ = -1;
  std::set<const void*> collapsed_;
  bool rebuild_pending_ = false;
};

}  // namespace kelvane
