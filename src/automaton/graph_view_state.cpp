// The view state of a transition graph.  Every question first checks that
// the automaton has not rebuilt its records since the view last looked
// (Stale); every change first drops what a rebuild made meaningless
// (Refresh), so stale addresses neither answer nor linger.
#include "automaton/graph_view_state.h"

namespace ludrix {

void TGraphViewState::SetAutomaton(const TAutomaton* automaton) {
  automaton_ = automaton;
  generation_ = automaton ? automaton->Generation() : 0;
  selected_.clear();
  hover_.clear();
  source_.clear();
}

bool TGraphViewState::Stale() const { return automaton_ && automaton_->Generation() != generation_; }

void TGraphViewState::Refresh() {
  if (Stale()) SetAutomaton(automaton_);
}

bool TGraphViewState::IsSelected(const void* record) const {
  return !selected_.empty() && !Stale() && selected_.count(record) > 0;
}

void TGraphViewState::Select(const void* record) {
  Refresh();
  if (record) selected_.insert(record);
}

void TGraphViewState::Deselect(const void* record) {
  Refresh();
  selected_.erase(record);
}

void TGraphViewState::ClearSelection() {
  Refresh();
  selected_.clear();
}

bool TGraphViewState::HasSelection() const {
  return FirstSelectedState() || FirstSelectedTransition() || FirstSelectedCondition() || FirstSelectedComment();
}

AStatement* TGraphViewState::FirstSelectedState() const {
  if (!automaton_ || selected_.empty() || Stale()) return nullptr;
  for (const auto& s : automaton_->Automaton.States) {
    if (selected_.count(s.get())) return s.get();
  }
  return nullptr;
}

ATransition* TGraphViewState::FirstSelectedTransition() const {
  if (!automaton_ || selected_.empty() || Stale()) return nullptr;
  for (const auto& s : automaton_->Automaton.States) {
    for (const auto& t : s->Transitions) {
      if (selected_.count(t.get())) return t.get();
    }
  }
  return nullptr;
}

ACondition* TGraphViewState::FirstSelectedCondition() const {
  if (!automaton_ || selected_.empty() || Stale()) return nullptr;
  for (const auto& s : automaton_->Automaton.States) {
    for (const auto& t : s->Transitions) {
      for (const auto& c : t->Conditions) {
        if (selected_.count(c.get())) return c.get();
      }
    }
  }
  return nullptr;
}

AComment* TGraphViewState::FirstSelectedComment() const {
  if (!automaton_ || selected_.empty() || Stale()) return nullptr;
  for (const auto& c : automaton_->Automaton.Comments) {
    if (selected_.count(c.get())) return c.get();
  }
  return nullptr;
}

bool TGraphViewState::HoverMark(const AStatement* s) const {
  return !hover_.empty() && !Stale() && hover_.count(s) > 0;
}

bool TGraphViewState::SourceMark(const AStatement* s) const {
  return !source_.empty() && !Stale() && source_.count(s) > 0;
}

void TGraphViewState::SetMarks(const AStatement* s, bool hover, bool source) {
  Refresh();
  if (hover) {
    hover_.insert(s);
  } else {
    hover_.erase(s);
  }
  if (source) {
    source_.insert(s);
  } else {
    source_.erase(s);
  }
}

void TGraphViewState::ClearStateMarks() {
  Refresh();
  hover_.clear();
  source_.clear();
}

void TGraphViewState::ClearMarks() {
  Refresh();
  selected_.clear();
  hover_.clear();
  source_.clear();
}

}  // namespace ludrix
