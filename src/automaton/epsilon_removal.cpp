// Epsilon removal.  Every state p gets, for every symbol a, a move to each
// state of Closure(Move(Closure(p), a)), becomes final when its closure
// holds a final state, and then all epsilon labels go.
//
// The closure after the move shares one visited set with the closure of p
// and with the closures for the earlier symbols, so a state that was
// already expanded contributes only itself.  That is harmless for the
// language: the moves start from the complete closure of p and finality
// looks at the complete closure, so any epsilon steps a shortened closure
// leaves out are taken by the next move or by the final check.  It does
// decide which moves the result has, and is kept for that.
//
// A progress callback, when one is set, follows the three passes over the
// states.
#include <algorithm>
#include <functional>
#include <unordered_map>

#include "automaton/automaton_transformation.h"
#include "automaton/deterministic_table.h"
#include "automaton/state_index.h"

namespace ludrix {
namespace {

// The epsilon graph and the two sets a closure works with, held as stamps:
// a state is in the current visited set (or result) when its stamp equals
// the current generation, so starting a new set costs nothing and a
// closure costs the states it reaches and their epsilon moves, not a pass
// over all states.  Epsilon automata of long expressions have tens of
// thousands of states and closures of a handful each.
class Closures {
 public:
  Closures(const AAutomaton& a, const StateIndex& index)
      : epsilon_(a.States.size()), visited_(a.States.size(), 0), in_(a.States.size(), 0) {
    for (size_t q = 0; q < a.States.size(); ++q) {
      for (const auto& t : a.States[q]->Transitions) {
        // (loops lose their epsilon labels first)
        int target = index.Find(t->Target);
        if (target < 0 || t->Target == a.States[q]->Name) continue;
        for (const auto& c : t->Conditions) {
          if (c->Read == kEpsilon) {
            epsilon_[q].push_back(target);
            break;
          }
        }
      }
    }
  }

  // Starts an empty visited set.
  void NewVisit() { Advance(visited_, visit_generation_); }

  // The closure of list (in increasing position), expanding only states not
  // yet in the visited set; the states expanded join it.
  std::vector<int> Add(const std::vector<int>& list) {
    Advance(in_, in_generation_);
    std::vector<int> out;
    auto take = [&](int s) {
      if (in_[s] == in_generation_) return;
      in_[s] = in_generation_;
      out.push_back(s);
    };
    for (int m : list) {
      take(m);
      if (visited_[m] == visit_generation_) continue;
      visited_[m] = visit_generation_;
      work_.push_back(m);
      while (!work_.empty()) {
        int s = work_.back();
        work_.pop_back();
        for (int t : epsilon_[s]) {
          take(t);
          if (visited_[t] != visit_generation_) {
            visited_[t] = visit_generation_;
            work_.push_back(t);
          }
        }
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  static void Advance(std::vector<unsigned>& stamps, unsigned& generation) {
    if (++generation == 0) {
      std::fill(stamps.begin(), stamps.end(), 0);
      generation = 1;
    }
  }

  std::vector<std::vector<int>> epsilon_;
  std::vector<unsigned> visited_, in_;
  unsigned visit_generation_ = 0, in_generation_ = 0;
  std::vector<int> work_;
};

// What the three passes share: the positions, the closures and the new
// moves N[p][a] of pass one.
struct Removal {
  Removal(const AAutomaton& src) : index(src), closures(src, index) {}

  // Pass one: every N[p][a], worked out before anything changes.
  void NewMoves(const AAutomaton& src, const std::function<void()>& step) {
    const int n = static_cast<int>(src.States.size());
    symbol_count = static_cast<int>(src.Alphabet.size());
    for (int s = 0; s < symbol_count; ++s) symbol_position.emplace(src.Alphabet[s]->Value, s);
    // moves[q * symbols + a]: targets of q's transitions with a label a.
    std::vector<std::vector<int>> moves(static_cast<size_t>(n) * symbol_count);
    std::vector<int> move_list;
    for (int q = 0; q < n; ++q) {
      for (const auto& t : src.States[q]->Transitions) {
        int target = index.Find(t->Target);
        if (target < 0) continue;
        // each symbol once per transition
        const size_t first = move_list.size();
        for (const auto& c : t->Conditions) {
          auto it = symbol_position.find(c->Read);
          if (it == symbol_position.end()) continue;
          if (std::find(move_list.begin() + first, move_list.end(), it->second) != move_list.end()) continue;
          move_list.push_back(it->second);
          moves[static_cast<size_t>(q) * symbol_count + it->second].push_back(target);
        }
        move_list.resize(first);
      }
    }
    next.assign(n, std::vector<std::vector<int>>(symbol_count));
    std::vector<unsigned> moved_stamp(n, 0);
    unsigned moved_generation = 0;
    std::vector<int> moved;
    for (int p = 0; p < n; ++p) {
      closures.NewVisit();
      const std::vector<int> closure = closures.Add({p});
      for (int a = 0; a < symbol_count; ++a) {
        if (++moved_generation == 0) {
          std::fill(moved_stamp.begin(), moved_stamp.end(), 0);
          moved_generation = 1;
        }
        moved.clear();
        for (int m : closure) {
          for (int t : moves[static_cast<size_t>(m) * symbol_count + a]) {
            if (moved_stamp[t] == moved_generation) continue;
            moved_stamp[t] = moved_generation;
            moved.push_back(t);
          }
        }
        std::sort(moved.begin(), moved.end());
        next[p][a] = closures.Add(moved);
      }
      step();
    }
  }

  // Pass three: whether the complete closure of p holds a final state.
  bool ReachesFinal(int p, const std::function<bool(int)>& final) {
    closures.NewVisit();
    for (int q : closures.Add({p}))
      if (final(q)) return true;
    return false;
  }

  StateIndex index;
  Closures closures;
  int symbol_count = 0;
  std::unordered_map<std::string, int> symbol_position;
  std::vector<std::vector<std::vector<int>>> next;
};

// The progress of the three passes: (position, maximum).
std::function<void()> Stepper(int n, const std::function<void(int, int)>& progress) {
  if (!progress) return [] {};
  const int maximum = 3 * (n - 1);
  progress(0, maximum);
  return [progress, maximum, position = 0]() mutable { progress(++position, maximum); };
}

}  // namespace

void TAutomatonTransformation::RemoveEpsilon() {
  AAutomaton& src = a_.Automaton;
  a_.RemoveEpsilonSelfLoops();
  if (src.InitialState.empty() || src.States.size() <= 1) return;

  const int n = static_cast<int>(src.States.size());
  auto step = Stepper(n, progress_);
  Removal removal(src);
  removal.NewMoves(src, step);
  const int symbol_count = removal.symbol_count;
  const auto& next = removal.next;

  std::vector<AStatement*> states;
  for (auto& s : src.States) states.push_back(s.get());
  a_.BeginBulkLoad();
  for (int p = 0; p < n; ++p) {
    for (int a = 0; a < symbol_count; ++a) {
      for (int t : next[p][a]) {
        ATransition* tr = a_.FindTransition(states[p], states[t]->Name);
        if (!tr) tr = a_.AddTransition(states[p], states[t]->Name);
        a_.AddCondition(tr, src.Alphabet[a]->Value);
      }
    }
    step();
  }
  a_.EndBulkLoad();

  for (int p = 0; p < n; ++p) {
    if (removal.ReachesFinal(p, [&](int q) { return states[q]->Final; })) states[p]->Final = true;
    step();
  }

  for (AStatement* s : states) {
    for (size_t k = 0; k < s->Transitions.size();) {
      ATransition* t = s->Transitions[k].get();
      auto& labels = t->Conditions;
      for (auto it = labels.begin(); it != labels.end(); ++it) {
        if ((*it)->Read == kEpsilon) {
          labels.erase(it);
          break;
        }
      }
      if (labels.empty()) {
        const std::string target = t->Target;
        a_.DeleteTransition(s, target);
        continue;  // the last transition now sits at k
      }
      ++k;
    }
  }
  a_.RemoveDuplicateReads();
}

// The same three passes on integers.  Each state's transitions are
// followed as RemoveEpsilon changes them: the moves of pass two join the
// transition to their target or are appended, the first epsilon label of
// every transition goes and a transition left without labels is replaced
// by the last one, so the transitions end in the order the records would
// have, and the cells list their targets in that order.
MoveCells EpsilonFreeCells(const AAutomaton& src, const std::function<void(int, int)>& progress) {
  if (src.InitialState.empty() || src.States.size() <= 1) return {};

  const int n = static_cast<int>(src.States.size());
  auto step = Stepper(n, progress);
  Removal removal(src);
  removal.NewMoves(src, step);
  const int symbol_count = removal.symbol_count;

  struct Move {
    int target;                // position, -1 when the name is no state's
    std::vector<int> symbols;  // alphabet positions of the labels
    int labels = 0;            // every label, epsilon and unknown ones included
    int epsilons = 0;
    bool loop = false;
  };
  MoveCells out;
  out.symbol_count = symbol_count;
  out.cells.resize(static_cast<size_t>(n) * symbol_count);
  out.final.resize(n);
  std::vector<int> slot(n, -1), slot_owner(n, -1);
  std::vector<unsigned> seen(symbol_count, 0);
  unsigned seen_generation = 0;
  std::vector<Move> moves;
  for (int p = 0; p < n; ++p) {
    moves.clear();
    for (const auto& t : src.States[p]->Transitions) {
      Move m{removal.index.Find(t->Target), {}};
      m.loop = t->Target == src.States[p]->Name;
      for (const auto& c : t->Conditions) {
        ++m.labels;
        if (c->Read == kEpsilon) {
          ++m.epsilons;
        } else if (auto it = removal.symbol_position.find(c->Read); it != removal.symbol_position.end()) {
          m.symbols.push_back(it->second);
        }
      }
      moves.push_back(std::move(m));
    }
    // RemoveEpsilonSelfLoops: loops lose their epsilon labels, and a loop
    // left without labels is replaced by the last transition.
    for (size_t k = 0; k < moves.size();) {
      Move& m = moves[k];
      if (m.loop) {
        m.labels -= m.epsilons;
        m.epsilons = 0;
        if (m.labels == 0) {
          if (k + 1 != moves.size()) m = std::move(moves.back());
          moves.pop_back();
          k = 0;
          continue;
        }
      }
      ++k;
    }
    // the look-up by target finds the first transition to it
    for (size_t k = 0; k < moves.size(); ++k) {
      const int target = moves[k].target;
      if (target >= 0 && slot_owner[target] != p) {
        slot_owner[target] = p;
        slot[target] = static_cast<int>(k);
      }
    }
    for (int sym = 0; sym < symbol_count; ++sym) {
      for (int t : removal.next[p][sym]) {
        if (slot_owner[t] != p) {
          slot_owner[t] = p;
          slot[t] = static_cast<int>(moves.size());
          moves.push_back({t, {}});
        }
        Move& m = moves[slot[t]];
        m.symbols.push_back(sym);
        ++m.labels;
      }
    }
    for (size_t k = 0; k < moves.size();) {
      Move& m = moves[k];
      if (m.epsilons > 0) {
        --m.epsilons;
        --m.labels;
      }
      if (m.labels == 0) {
        if (k + 1 != moves.size()) m = std::move(moves.back());
        moves.pop_back();
        continue;
      }
      ++k;
    }
    for (const Move& m : moves) {
      if (m.target < 0) continue;
      if (++seen_generation == 0) {
        std::fill(seen.begin(), seen.end(), 0);
        seen_generation = 1;
      }
      for (int sym : m.symbols) {
        if (seen[sym] == seen_generation) continue;
        seen[sym] = seen_generation;
        out.cells[static_cast<size_t>(p) * symbol_count + sym].push_back(m.target);
      }
    }
    step();
  }
  for (int p = 0; p < n; ++p) {
    out.final[p] = src.States[p]->Final || removal.ReachesFinal(p, [&](int q) { return src.States[q]->Final; });
    step();
  }
  return out;
}

}  // namespace ludrix
