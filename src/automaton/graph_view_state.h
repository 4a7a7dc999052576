// TGraphViewState: what one view of a transition graph shows besides the
// automaton itself: the zoom, the selected records and the two marks a state
// under the pointer gets (the inner zone that moves it, the ring that starts
// a new transition).  The editor changes it, the drawing reads it; the
// records of the automaton carry none of it, so an undo snapshot, a saved
// file and a second view of the same automaton never see it.
//
// Records are known by their address.  An address is only compared, never
// followed, unless the record was found in the automaton's arrays first, so
// a deleted record can never be reached through the view.  When the
// automaton rebuilds all its records at once (undo and redo restore a
// snapshot), a freed address may come back for a new record; the view then
// notices the automaton's new generation and forgets its selection and
// marks, as the records it meant are gone.
#pragma once

#include <vector>

#include "automaton/automaton.h"

namespace ludrix {

class TGraphViewState {
 public:
  TGraphViewState() = default;
  explicit TGraphViewState(const TAutomaton& automaton) { SetAutomaton(&automaton); }

  // The automaton viewed; switching to another forgets selection and marks
  // but keeps the zoom.
  void SetAutomaton(const TAutomaton* automaton);
  const TAutomaton* Automaton() const { return automaton_; }

  // Drawing pixels per model pixel; anything not above 0 counts as 1.
  float Zoom() const { return zoom_; }
  void SetZoom(float zoom) { zoom_ = zoom > 0 ? zoom : 1.0f; }

  // Selection of states, transitions, labels and comments.
  bool IsSelected(const void* record) const;
  void Select(const void* record);
  void Deselect(const void* record);
  void ClearSelection();
  bool HasSelection() const;
  // The first selected record of a kind in array order, or nullptr.
  AStatement* FirstSelectedState() const;
  ATransition* FirstSelectedTransition() const;
  ACondition* FirstSelectedCondition() const;
  AComment* FirstSelectedComment() const;

  // Marks of states: the pointer in the inner zone (hover) or on the ring
  // (source of a new transition).
  bool HoverMark(const AStatement* s) const;
  bool SourceMark(const AStatement* s) const;
  void SetMarks(const AStatement* s, bool hover, bool source);
  // Takes both marks off every state.
  void ClearStateMarks();
  // Selection and marks.
  void ClearMarks();

 private:
  bool Stale() const;
  void Refresh();

  const TAutomaton* automaton_ = nullptr;
  uint64_t generation_ = 0;
  float zoom_ = 1.0f;
  // A handful of records at most (the editor selects one element, the
  // simulation a transition and its label), asked about for every record
  // at every redraw: a short list searched from the front beats hashing.
  std::vector<const void*> selected_;
  std::vector<const void*> hover_;
  std::vector<const void*> source_;
};

}  // namespace ludrix
