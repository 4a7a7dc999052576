// A finite automaton read as a deterministic one whose states are
// epsilon-closed sets of its positions, built only as a walk reaches them.
//
// The language comparison and the grading walk pairs of such subset states
// breadth first; neither needs the whole subset construction, and neither
// changes the automaton.  Symbols are given as one list shared by both
// automata of a comparison; a symbol outside an automaton's own input
// alphabet leads it to the empty set, so words over the union of two
// alphabets are read the same way by both sides.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/state_index.h"

namespace ludrix {

class LazySubsets {
 public:
  LazySubsets(const TAutomaton& a, const std::vector<std::string>& symbols);

  // The closure of the initial state (the empty set without one) is subset 0.
  int Initial() const { return 0; }
  bool Final(int subset) const { return subset_final_[subset]; }
  size_t Count() const { return subsets_.size(); }
  // The positions of a subset, ascending.
  const std::vector<int>& Members(int subset) const { return subsets_[subset]; }
  // The subset reached from subset by symbol (an index into the symbol list).
  int Next(int subset, int symbol);

 private:
  std::vector<int> Close(std::vector<int> set);
  int Intern(std::vector<int>&& set);

  int symbol_count_ = 0;
  std::vector<bool> final_;
  std::vector<std::vector<int>> epsilon_;
  std::vector<std::vector<int>> moves_;
  std::vector<int> mark_;
  int stamp_ = 0;
  std::vector<std::vector<int>> subsets_;
  std::vector<bool> subset_final_;
  std::unordered_map<std::vector<int>, int, PositionListHash> ids_;
};

// The input symbols of both automata, each once, in alphabet order.
std::vector<std::string> JointAlphabet(const TAutomaton& first, const TAutomaton& second);

}  // namespace ludrix
