// The subset states of a finite automaton, made on demand (see
// lazy_subsets.h).  Moves and epsilon moves are tabled by position once;
// a subset is a sorted list of positions, numbered through a hash map, and
// a stamp array stands in for a cleared visited set on every step, so one
// step costs the moves it follows.
#include "automaton/lazy_subsets.h"

#include <algorithm>

namespace ludrix {

LazySubsets::LazySubsets(const TAutomaton& a, const std::vector<std::string>& symbols) {
  const AAutomaton& src = a.Automaton;
  StateIndex index(src);
  const int n = static_cast<int>(src.States.size());
  symbol_count_ = static_cast<int>(symbols.size());
  std::unordered_map<std::string, int> column;
  for (int s = 0; s < symbol_count_; ++s)
    if (a.FindInputSymbol(symbols[s])) column.emplace(symbols[s], s);
  final_.resize(n);
  epsilon_.resize(n);
  moves_.resize(static_cast<size_t>(n) * symbol_count_);
  for (int q = 0; q < n; ++q) {
    final_[q] = src.States[q]->Final;
    for (const auto& t : src.States[q]->Transitions) {
      int target = index.Find(t->Target);
      if (target < 0) continue;
      for (const auto& c : t->Conditions) {
        if (c->Read == kEpsilon) {
          epsilon_[q].push_back(target);
        } else if (auto it = column.find(c->Read); it != column.end()) {
          moves_[static_cast<size_t>(q) * symbol_count_ + it->second].push_back(target);
        }
      }
    }
  }
  mark_.assign(n, 0);
  std::vector<int> start;
  int initial = index.Find(src.InitialState);
  if (!src.InitialState.empty() && initial >= 0) start.push_back(initial);
  Intern(Close(start));
}

int LazySubsets::Next(int subset, int symbol) {
  std::vector<int> moved;
  ++stamp_;
  for (int q : subsets_[subset]) {
    for (int t : moves_[static_cast<size_t>(q) * symbol_count_ + symbol]) {
      if (mark_[t] != stamp_) {
        mark_[t] = stamp_;
        moved.push_back(t);
      }
    }
  }
  return Intern(Close(moved));
}

std::vector<int> LazySubsets::Close(std::vector<int> set) {
  ++stamp_;
  for (int q : set) mark_[q] = stamp_;
  for (size_t k = 0; k < set.size(); ++k) {
    for (int t : epsilon_[set[k]]) {
      if (mark_[t] != stamp_) {
        mark_[t] = stamp_;
        set.push_back(t);
      }
    }
  }
  std::sort(set.begin(), set.end());
  return set;
}

int LazySubsets::Intern(std::vector<int>&& set) {
  auto it = ids_.find(set);
  if (it != ids_.end()) return it->second;
  int id = static_cast<int>(subsets_.size());
  bool fin = false;
  for (int q : set) fin |= final_[q];
  subset_final_.push_back(fin);
  ids_.emplace(set, id);
  subsets_.push_back(std::move(set));
  return id;
}

std::vector<std::string> JointAlphabet(const TAutomaton& first, const TAutomaton& second) {
  std::vector<std::string> symbols;
  for (const auto& item : first.Automaton.Alphabet) symbols.push_back(item->Value);
  for (const auto& item : second.Automaton.Alphabet)
    if (std::find(symbols.begin(), symbols.end(), item->Value) == symbols.end()) symbols.push_back(item->Value);
  std::stable_sort(symbols.begin(), symbols.end(),
                   [](const std::string& x, const std::string& y) { return CompareAlphabetSymbols(x, y) < 0; });
  return symbols;
}

}  // namespace ludrix
