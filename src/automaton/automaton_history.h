// TAutomatonHistory: the undo and redo history of one automaton, kept as
// whole-automaton snapshots.
//
// A snapshot is the automaton XML document without indentation, with its
// layout, behind a 32-bit little-endian byte count.  Whole snapshots are
// simple and exact: restoring one rebuilds the automaton through the reader
// exactly as it was, which per-operation undo records could not promise for
// the many editing operations that rearrange arrays.  The history is the
// only part of the model that knows the file format; the model forwards its
// undo calls here.
//
// The list holds the states before each recorded change.  Undo from the
// newest position first appends the current state, so that Redo can come
// back to it; a Redo that reaches that appended state drops it again.
#pragma once

#include <string>
#include <vector>

#include "automaton/automaton.h"

namespace ludrix {

class TAutomatonHistory {
 public:
  explicit TAutomatonHistory(TAutomaton& automaton) : a_(automaton) {}

  void Clear();
  // Records the automaton's current state before a change.
  void Record();
  void Undo();
  void Redo();
  int Count() const { return static_cast<int>(list_.size()); }
  int Position() const { return position_; }
  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ + 1 < static_cast<int>(list_.size()); }
  const std::vector<std::string>& Snapshots() const { return list_; }

 private:
  TAutomaton& a_;
  std::vector<std::string> list_;
  int position_ = 0;
};

// The snapshot of the whole automaton (content, simulation inputs, notepad).
std::string AutomatonSnapshot(const TAutomaton& a);
// Restores a snapshot exactly, including an empty notepad, no simulation
// inputs and no initial character.  A damaged snapshot leaves the automaton
// unchanged and returns false with the reason in err.
bool RestoreAutomatonSnapshot(TAutomaton& a, const std::string& snapshot, std::string* err);

}  // namespace ludrix
