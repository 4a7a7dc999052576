// The undo history and the snapshots it is made of.  The snapshot text comes
// from the automaton XML writer and goes back through its reader, so a
// snapshot holds exactly what a saved file holds.
#include "automaton/automaton_history.h"

#include "automaton/automaton_xml.h"

namespace ludrix {

void TAutomatonHistory::Clear() {
  list_.clear();
  position_ = 0;
}

void TAutomatonHistory::Record() {
  list_.resize(static_cast<size_t>(position_));
  list_.push_back(AutomatonSnapshot(a_));
  position_ = static_cast<int>(list_.size());
}

void TAutomatonHistory::Undo() {
  if (position_ == static_cast<int>(list_.size())) {
    list_.push_back(AutomatonSnapshot(a_));
    position_ = static_cast<int>(list_.size()) - 1;
  }
  if (position_ > 0) {
    a_.Restore(list_[static_cast<size_t>(position_ - 1)]);
    --position_;
  }
}

void TAutomatonHistory::Redo() {
  if (position_ + 1 >= static_cast<int>(list_.size())) return;
  ++position_;
  a_.Restore(list_[static_cast<size_t>(position_)]);
  if (position_ == static_cast<int>(list_.size()) - 1) {
    list_.pop_back();
    position_ = static_cast<int>(list_.size());
  }
}

std::string AutomatonSnapshot(const TAutomaton& a) {
  std::string out;
  TAutomatonXML(const_cast<TAutomaton&>(a)).SaveToSnapshot(out);
  return out;
}

bool RestoreAutomatonSnapshot(TAutomaton& a, const std::string& snapshot, std::string* err) {
  return TAutomatonXML(a).LoadFromSnapshot(snapshot, err);
}

// ---------------------------------------------------------------------------
// The automaton's own undo calls

TAutomatonHistory& TAutomaton::History() {
  if (!history_) history_ = std::make_unique<TAutomatonHistory>(*this);
  return *history_;
}

void TAutomaton::ClearUndo() { History().Clear(); }
void TAutomaton::RecordUndo() { History().Record(); }
void TAutomaton::Undo() { History().Undo(); }
void TAutomaton::Redo() { History().Redo(); }
int TAutomaton::UndoCount() const { return history_ ? history_->Count() : 0; }
int TAutomaton::UndoPosition() const { return history_ ? history_->Position() : 0; }
bool TAutomaton::CanUndo() const { return history_ && history_->CanUndo(); }
bool TAutomaton::CanRedo() const { return history_ && history_->CanRedo(); }

const std::vector<std::string>& TAutomaton::UndoSnapshots() const {
  static const std::vector<std::string> none;
  return history_ ? history_->Snapshots() : none;
}

std::string TAutomaton::Snapshot() const { return AutomatonSnapshot(*this); }

// A window restores snapshots it made itself; should one be damaged all
// the same, the user is told through the automaton's prompter.
bool TAutomaton::Restore(const std::string& snapshot) {
  ++generation_;  // every record is rebuilt, even when the snapshot fails half-way
  std::string err;
  if (RestoreAutomatonSnapshot(*this, snapshot, &err)) return true;
  GetPrompter().Message(err);
  return false;
}

}  // namespace ludrix
