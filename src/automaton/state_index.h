// Position look-up of states by name for the algorithms that work on
// indices.  The model looks states up by name and takes the first match, so
// the index keeps the first position of every name.
//
// The same algorithms number lists of positions (subset states, refinement
// signatures) through hash maps keyed by the list; PositionListHash is the
// one hash they share.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "automaton/automaton.h"

namespace ludrix {

// FNV-1a over the integers of a list.
struct PositionListHash {
  size_t operator()(const std::vector<int>& v) const {
    size_t h = 1469598103934665603ull;
    for (int x : v) h = (h ^ static_cast<size_t>(x)) * 1099511628211ull;
    return h;
  }
};

class StateIndex {
 public:
  explicit StateIndex(const AAutomaton& a) {
    positions_.reserve(a.States.size());
    for (size_t i = 0; i < a.States.size(); ++i) positions_.emplace(a.States[i]->Name, static_cast<int>(i));
  }
  // The position of the first state with that name, or -1.
  int Find(const std::string& name) const {
    auto it = positions_.find(name);
    return it == positions_.end() ? -1 : it->second;
  }

 private:
  std::unordered_map<std::string, int> positions_;
};

}  // namespace ludrix
