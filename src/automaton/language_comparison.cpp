// Language comparison of two finite automata.
//
// Each automaton is read as a nondeterministic one with epsilon moves; its
// subset states (epsilon-closed sets of positions) are built only as the
// comparison reaches them.  A breadth-first walk over pairs of subset
// states, symbols in alphabet order, meets a pair where exactly one side is
// final first on a shortest word, which is then read back through the
// parent links.  No copy of either automaton is changed, so nothing about
// names or state orders matters here, and an automaton whose subset
// construction would be cut short (a single state, missing moves) is still
// compared by its language.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "automaton/automaton_transformation.h"
#include "automaton/state_index.h"

namespace ludrix {
namespace {

// One automaton seen through the symbols of both alphabets.
class LazySubsets {
 public:
  LazySubsets(const TAutomaton& a, const std::vector<std::string>& symbols) {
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

  int Initial() const { return 0; }
  bool Final(int subset) const { return subset_final_[subset]; }
  size_t Count() const { return subsets_.size(); }

  int Next(int subset, int symbol) {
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

 private:
  std::vector<int> Close(std::vector<int> set) {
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

  int Intern(std::vector<int>&& set) {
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

}  // namespace

LanguageComparison CompareLanguages(const TAutomaton& first, const TAutomaton& second, std::size_t max_pairs) {
  std::vector<std::string> symbols;
  for (const auto& item : first.Automaton.Alphabet) symbols.push_back(item->Value);
  for (const auto& item : second.Automaton.Alphabet)
    if (std::find(symbols.begin(), symbols.end(), item->Value) == symbols.end()) symbols.push_back(item->Value);
  std::stable_sort(symbols.begin(), symbols.end(),
                   [](const std::string& x, const std::string& y) { return CompareAlphabetSymbols(x, y) < 0; });

  LazySubsets a(first, symbols), b(second, symbols);
  struct Pair {
    int a, b;
    int parent;
    int symbol;
  };
  std::vector<Pair> pairs{{a.Initial(), b.Initial(), -1, -1}};
  std::unordered_map<uint64_t, int> seen{{0, 0}};
  LanguageComparison result;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const Pair p = pairs[k];
    if (a.Final(p.a) != b.Final(p.b)) {
      result.first_accepts = a.Final(p.a);
      for (int at = static_cast<int>(k); pairs[at].parent >= 0; at = pairs[at].parent)
        result.witness.push_back(symbols[pairs[at].symbol]);
      std::reverse(result.witness.begin(), result.witness.end());
      return result;
    }
    for (int s = 0; s < static_cast<int>(symbols.size()); ++s) {
      int na = a.Next(p.a, s), nb = b.Next(p.b, s);
      uint64_t key = (static_cast<uint64_t>(na) << 32) | static_cast<uint32_t>(nb);
      if (seen.emplace(key, static_cast<int>(pairs.size())).second) {
        pairs.push_back({na, nb, static_cast<int>(k), s});
        if (pairs.size() > max_pairs) {
          result.budget_exceeded = true;
          return result;
        }
      }
    }
  }
  result.equivalent = true;
  return result;
}

}  // namespace ludrix
