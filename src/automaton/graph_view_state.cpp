// The view state of a transition graph.  Every question first checks that
// the automaton has not rebuilt its records since the view last looked
// (Stale); every change first drops what a rebuild made meaningless
// (Refresh), so stale addresses neither answer nor linger.
#include "automaton/graph_view_state.h"

#include <algorithm>

namespace ludrix {
namespace {

// A plain scan from the front: the lists hold only a few addresses, and the address is only
// compared, never followed.
bool Has(const std::vector<const void*>& list, const void* record) {
  return std::find(list.begin(), list.end(), record) != list.end();
}

// Adds the record only when on and absent, and removes it only when off and present, so each
// address is listed at most once.
void Put(std::vector<const void*>& list, const void* record, bool on) {
  auto it = std::find(list.begin(), list.end(), record);
  if (on && it == list.end()) list.push_back(record);
  if (!on && it != list.end()) list.erase(it);
}

}  // namespace

// Stores the automaton's current generation for Stale to compare against. A null automaton stores
// 0, so Stale stays false. The zoom is kept.
void TGraphViewState::SetAutomaton(const TAutomaton* automaton) {
  automaton_ = automaton;
  generation_ = automaton ? automaton->Generation() : 0;
  selected_.clear();
  hover_.clear();
  source_.clear();
}

// True only while an automaton is set and its generation has moved on since SetAutomaton stored
// it.
bool TGraphViewState::Stale() const { return automaton_ && automaton_->Generation() != generation_; }

// Re-adopting the same automaton takes its new generation and empties all three lists.
void TGraphViewState::Refresh() {
  if (Stale()) SetAutomaton(automaton_);
}

bool TGraphViewState::IsSelected(const void* record) const {
  // Testing for an empty list first saves the generation query; once stale, even a listed address
  // answers false.
  return !selected_.empty() && !Stale() && Has(selected_, record);
}

void TGraphViewState::Select(const void* record) {
  Refresh();
  // A null record is never stored.
  if (record) Put(selected_, record, true);
}

void TGraphViewState::Deselect(const void* record) {
  Refresh();
  Put(selected_, record, false);
}

void TGraphViewState::ClearSelection() {
  Refresh();
  selected_.clear();
}

bool TGraphViewState::HasSelection() const {
  // Counts only listed addresses still found among the automaton's records.
  return FirstSelectedState() || FirstSelectedTransition() || FirstSelectedCondition() || FirstSelectedComment();
}

AStatement* TGraphViewState::FirstSelectedState() const {
  if (!automaton_ || selected_.empty() || Stale()) return nullptr;
  // Walks States in array order, so of two selected states the earlier one wins.
  for (const auto& s : automaton_->Automaton.States) {
    if (Has(selected_, s.get())) return s.get();
  }
  return nullptr;
}

ATransition* TGraphViewState::FirstSelectedTransition() const {
  if (!automaton_ || selected_.empty() || Stale()) return nullptr;
  for (const auto& s : automaton_->Automaton.States) {
    for (const auto& t : s->Transitions) {
      if (Has(selected_, t.get())) return t.get();
    }
  }
  return nullptr;
}

ACondition* TGraphViewState::FirstSelectedCondition() const {
  if (!automaton_ || selected_.empty() || Stale()) return nullptr;
  for (const auto& s : automaton_->Automaton.States) {
    for (const auto& t : s->Transitions) {
      for (const auto& c : t->Conditions) {
        if (Has(selected_, c.get())) return c.get();
      }
    }
  }
  return nullptr;
}

AComment* TGraphViewState::FirstSelectedComment() const {
  if (!automaton_ || selected_.empty() || Stale()) return nullptr;
  for (const auto& c : automaton_->Automaton.Comments) {
    if (Has(selected_, c.get())) return c.get();
  }
  return nullptr;
}

bool TGraphViewState::HoverMark(const AStatement* s) const { return !hover_.empty() && !Stale() && Has(hover_, s); }

bool TGraphViewState::SourceMark(const AStatement* s) const { return !source_.empty() && !Stale() && Has(source_, s); }

// Each mark is set or taken off on its own: hover true and source false lists s in hover_ and
// drops it from source_.
void TGraphViewState::SetMarks(const AStatement* s, bool hover, bool source) {
  Refresh();
  Put(hover_, s, hover);
  Put(source_, s, source);
}

void TGraphViewState::ClearStateMarks() {
  Refresh();
  hover_.clear();
  source_.clear();
}

// Keeps the automaton and its stored generation, unlike SetAutomaton.
void TGraphViewState::ClearMarks() {
  Refresh();
  selected_.clear();
  hover_.clear();
  source_.clear();
}

}  // namespace ludrix
