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
// The records are read once into arrays of positions that every pass
// shares; the new moves N[p][a] lie one after another in one array.  The
// closure of p that pass three needs (does it hold a final state?) is the
// same for every visited set, so one walk backwards from the final states
// over the epsilon moves answers it for all states at once instead of a
// walk per state.  A long expression's epsilon automaton has some 80,000
// states and its moves without epsilon a million, so what is left costs
// the closures and moves themselves.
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

// The label of a read text through an index of the symbols' positions.
int Label(const std::unordered_map<std::string, int>& symbol_position, const std::string& read) {
  auto it = symbol_position.find(read);
  if (it != symbol_position.end()) return it->second;
  return read == kEpsilon ? kEpsilonLabel : kOtherLabel;
}

// The epsilon graph and the two sets a closure works with, held as stamps:
// a state is in the current visited set (or result) when its stamp equals
// the current generation, so starting a new set costs nothing and a
// closure costs the states it reaches and their epsilon moves, not a pass
// over all states.
class Closures {
 public:
  explicit Closures(const FlatAutomaton& a)
      : first_(a.StateCount() + 1, 0), visited_(a.StateCount(), 0), in_(a.StateCount(), 0) {
    const int n = a.StateCount();
    for (int q = 0; q < n; ++q) {
      for (int k = a.first[q]; k < a.first[q + 1]; ++k) {
        const auto& t = a.transitions[k];
        // (loops lose their epsilon labels first)
        if (t.target < 0 || t.loop) continue;
        for (int l = t.label_begin; l < t.label_end; ++l) {
          if (a.IsEpsilon(a.labels[l])) {
            epsilon_.push_back(t.target);
            break;
          }
        }
      }
      first_[q + 1] = static_cast<int>(epsilon_.size());
    }
  }

  // Starts an empty visited set.
  void NewVisit() { Advance(visited_, visit_generation_); }

  // Appends to out the closure of list (in increasing position), expanding
  // only states not yet in the visited set; the states expanded join it.
  void Add(const int* list, const int* list_end, std::vector<int>& out) {
    Advance(in_, in_generation_);
    const size_t from = out.size();
    auto take = [&](int s) {
      if (in_[s] == in_generation_) return;
      in_[s] = in_generation_;
      out.push_back(s);
    };
    for (const int* m = list; m != list_end; ++m) {
      take(*m);
      if (visited_[*m] == visit_generation_) continue;
      visited_[*m] = visit_generation_;
      work_.push_back(*m);
      while (!work_.empty()) {
        int s = work_.back();
        work_.pop_back();
        for (int k = first_[s]; k < first_[s + 1]; ++k) {
          const int t = epsilon_[k];
          take(t);
          if (visited_[t] != visit_generation_) {
            visited_[t] = visit_generation_;
            work_.push_back(t);
          }
        }
      }
    }
    std::sort(out.begin() + from, out.end());
  }

  // Whether each state's complete closure holds a final state: the states
  // from which a final one is reached by epsilon moves (itself included).
  std::vector<char> ReachFinal(const std::vector<char>& final) const {
    const int n = static_cast<int>(final.size());
    std::vector<int> back_first(n + 1, 0), back;
    for (int k : epsilon_) ++back_first[k + 1];
    for (int q = 0; q < n; ++q) back_first[q + 1] += back_first[q];
    back.resize(epsilon_.size());
    std::vector<int> fill(back_first.begin(), back_first.end() - 1);
    for (int q = 0; q < n; ++q)
      for (int k = first_[q]; k < first_[q + 1]; ++k) back[fill[epsilon_[k]]++] = q;
    std::vector<char> reach(final);
    std::vector<int> work;
    for (int q = 0; q < n; ++q)
      if (reach[q]) work.push_back(q);
    while (!work.empty()) {
      const int s = work.back();
      work.pop_back();
      for (int k = back_first[s]; k < back_first[s + 1]; ++k) {
        if (!reach[back[k]]) {
          reach[back[k]] = 1;
          work.push_back(back[k]);
        }
      }
    }
    return reach;
  }

 private:
  static void Advance(std::vector<unsigned>& stamps, unsigned& generation) {
    if (++generation == 0) {
      std::fill(stamps.begin(), stamps.end(), 0);
      generation = 1;
    }
  }

  std::vector<int> first_, epsilon_;
  std::vector<unsigned> visited_, in_;
  unsigned visit_generation_ = 0, in_generation_ = 0;
  std::vector<int> work_;
};

// What the three passes share: the flat records, the closures and the new
// moves N[p][a] of pass one.
struct Removal {
  explicit Removal(const FlatAutomaton& a)
      : flat(a), closures(flat), symbol_count(static_cast<int>(flat.symbols.size())) {}

  // Pass one: every N[p][a], worked out before anything changes.
  void NewMoves(const std::function<void()>& step) {
    const int n = flat.StateCount();
    // moves[move_first[q * symbols + a] ...]: targets of q's transitions
    // with a label a, each symbol once per transition.
    const size_t cells = static_cast<size_t>(n) * symbol_count;
    std::vector<int> move_first(cells + 1, 0), moves;
    for (int pass = 0; pass < 2; ++pass) {
      for (int q = 0; q < n; ++q) {
        for (int k = flat.first[q]; k < flat.first[q + 1]; ++k) {
          const auto& t = flat.transitions[k];
          if (t.target < 0) continue;
          for (int l = t.label_begin; l < t.label_end; ++l) {
            const int a = flat.labels[l];
            if (a < 0 || std::find(flat.labels.begin() + t.label_begin, flat.labels.begin() + l, a) !=
                             flat.labels.begin() + l)
              continue;
            const size_t c = static_cast<size_t>(q) * symbol_count + a;
            if (pass == 0) {
              ++move_first[c + 1];
            } else {
              moves[move_first[c]++] = t.target;
            }
          }
        }
      }
      if (pass == 0) {
        for (size_t c = 0; c < cells; ++c) move_first[c + 1] += move_first[c];
        moves.resize(move_first[cells]);
      } else {
        // the fill moved every start to the next cell's start
        for (size_t c = cells; c > 0; --c) move_first[c] = move_first[c - 1];
        move_first[0] = 0;
      }
    }
    next_first.assign(1, 0);
    next_first.reserve(cells + 1);
    std::vector<unsigned> moved_stamp(n, 0);
    unsigned moved_generation = 0;
    std::vector<int> closure, moved;
    for (int p = 0; p < n; ++p) {
      closures.NewVisit();
      closure.clear();
      closures.Add(&p, &p + 1, closure);
      for (int a = 0; a < symbol_count; ++a) {
        if (++moved_generation == 0) {
          std::fill(moved_stamp.begin(), moved_stamp.end(), 0);
          moved_generation = 1;
        }
        moved.clear();
        for (int m : closure) {
          const size_t c = static_cast<size_t>(m) * symbol_count + a;
          for (int i = move_first[c]; i < move_first[c + 1]; ++i) {
            const int t = moves[i];
            if (moved_stamp[t] == moved_generation) continue;
            moved_stamp[t] = moved_generation;
            moved.push_back(t);
          }
        }
        std::sort(moved.begin(), moved.end());
        closures.Add(moved.data(), moved.data() + moved.size(), next);
        next_first.push_back(next.size());
      }
      step();
    }
  }

  // N[p][a] as next[NextBegin(p, a)] up to next[NextEnd(p, a)].
  size_t NextBegin(int p, int a) const { return next_first[static_cast<size_t>(p) * symbol_count + a]; }
  size_t NextEnd(int p, int a) const { return next_first[static_cast<size_t>(p) * symbol_count + a + 1]; }

  const FlatAutomaton& flat;
  Closures closures;
  int symbol_count;
  std::vector<int> next;
  std::vector<size_t> next_first;
};

// The progress of the three passes: (position, maximum).
std::function<void()> Stepper(int n, const std::function<void(int, int)>& progress) {
  if (!progress) return [] {};
  const int maximum = 3 * (n - 1);
  progress(0, maximum);
  return [progress, maximum, position = 0]() mutable { progress(++position, maximum); };
}

}  // namespace

FlatAutomaton Flatten(const AAutomaton& a) {
  FlatAutomaton flat;
  const StateIndex index(a);
  std::unordered_map<std::string, int> symbol_position;
  for (const auto& item : a.Alphabet) {
    symbol_position.emplace(item->Value, static_cast<int>(flat.symbols.size()));
    flat.symbols.push_back(item->Value);
  }
  flat.FindEpsilonSymbol();
  for (const auto& state : a.States) {
    flat.final.push_back(state->Final ? 1 : 0);
    flat.named_trap.push_back(state->Name == "Trap" ? 1 : 0);
    for (const auto& t : state->Transitions) {
      const int begin = static_cast<int>(flat.labels.size());
      for (const auto& c : t->Conditions) flat.labels.push_back(Label(symbol_position, c->Read));
      flat.transitions.push_back(
          {index.Find(t->Target), t->Target == state->Name, begin, static_cast<int>(flat.labels.size())});
    }
    flat.first.push_back(static_cast<int>(flat.transitions.size()));
  }
  flat.has_initial = !a.InitialState.empty();
  if (flat.has_initial) flat.initial = index.Find(a.InitialState);
  return flat;
}

void TAutomatonTransformation::RemoveEpsilon() {
  AAutomaton& src = a_.Automaton;
  a_.RemoveEpsilonSelfLoops();
  if (src.InitialState.empty() || src.States.size() <= 1) return;

  const int n = static_cast<int>(src.States.size());
  auto step = Stepper(n, progress_);
  const FlatAutomaton flat = Flatten(src);
  Removal removal(flat);
  removal.NewMoves(step);
  const int symbol_count = removal.symbol_count;

  std::vector<AStatement*> states;
  for (auto& s : src.States) states.push_back(s.get());
  a_.BeginBulkLoad();
  for (int p = 0; p < n; ++p) {
    for (int a = 0; a < symbol_count; ++a) {
      for (size_t i = removal.NextBegin(p, a); i < removal.NextEnd(p, a); ++i) {
        const std::string& target = states[removal.next[i]]->Name;
        ATransition* tr = a_.FindTransition(states[p], target);
        if (!tr) tr = a_.AddTransition(states[p], target);
        a_.AddCondition(tr, src.Alphabet[a]->Value);
      }
    }
    step();
  }
  a_.EndBulkLoad();

  const std::vector<char> reach = removal.closures.ReachFinal(removal.flat.final);
  for (int p = 0; p < n; ++p) {
    if (reach[p]) states[p]->Final = true;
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
  return EpsilonFreeCells(Flatten(src), progress);
}

MoveCells EpsilonFreeCells(const FlatAutomaton& flat, const std::function<void(int, int)>& progress) {
  if (!flat.has_initial || flat.StateCount() <= 1) return {};

  const int n = flat.StateCount();
  auto step = Stepper(n, progress);
  Removal removal(flat);
  removal.NewMoves(step);
  const int symbol_count = removal.symbol_count;

  struct Move {
    int target = -1;           // position, -1 when the name is no state's
    std::vector<int> symbols;  // alphabet positions of the labels
    int labels = 0;            // every label, epsilon and unknown ones included
    int epsilons = 0;
    bool loop = false;
  };
  MoveCells out;
  out.symbol_count = symbol_count;
  out.start.reserve(static_cast<size_t>(n) * symbol_count + 1);
  out.final.resize(n);
  std::vector<int> slot(n, -1), slot_owner(n, -1);
  std::vector<unsigned> seen(symbol_count, 0);
  unsigned seen_generation = 0;
  // moves[0, count) are the state's transitions; the records behind count
  // keep their buffers for the next state.
  std::vector<Move> moves;
  size_t count = 0;
  auto append = [&](int target, bool loop) -> Move& {
    if (count == moves.size()) moves.emplace_back();
    Move& m = moves[count++];
    m.target = target;
    m.symbols.clear();
    m.labels = 0;
    m.epsilons = 0;
    m.loop = loop;
    return m;
  };
  auto remove = [&](size_t k) {
    if (k + 1 != count) std::swap(moves[k], moves[count - 1]);
    --count;
  };
  std::vector<std::vector<int>> cells(symbol_count);
  for (int p = 0; p < n; ++p) {
    count = 0;
    for (int k = flat.first[p]; k < flat.first[p + 1]; ++k) {
      const auto& t = flat.transitions[k];
      Move& m = append(t.target, t.loop);
      for (int l = t.label_begin; l < t.label_end; ++l) {
        ++m.labels;
        const int label = flat.labels[l];
        if (flat.IsEpsilon(label)) {
          ++m.epsilons;
        } else if (label >= 0) {
          m.symbols.push_back(label);
        }
      }
    }
    // RemoveEpsilonSelfLoops: loops lose their epsilon labels, and a loop
    // left without labels is replaced by the last transition.
    for (size_t k = 0; k < count;) {
      Move& m = moves[k];
      if (m.loop) {
        m.labels -= m.epsilons;
        m.epsilons = 0;
        if (m.labels == 0) {
          remove(k);
          k = 0;
          continue;
        }
      }
      ++k;
    }
    // the look-up by target finds the first transition to it
    for (size_t k = 0; k < count; ++k) {
      const int target = moves[k].target;
      if (target >= 0 && slot_owner[target] != p) {
        slot_owner[target] = p;
        slot[target] = static_cast<int>(k);
      }
    }
    for (int sym = 0; sym < symbol_count; ++sym) {
      for (size_t i = removal.NextBegin(p, sym); i < removal.NextEnd(p, sym); ++i) {
        const int t = removal.next[i];
        if (slot_owner[t] != p) {
          slot_owner[t] = p;
          slot[t] = static_cast<int>(count);
          append(t, false);
        }
        Move& m = moves[slot[t]];
        m.symbols.push_back(sym);
        ++m.labels;
      }
    }
    for (size_t k = 0; k < count;) {
      Move& m = moves[k];
      if (m.epsilons > 0) {
        --m.epsilons;
        --m.labels;
      }
      if (m.labels == 0) {
        remove(k);
        continue;
      }
      ++k;
    }
    for (auto& cell : cells) cell.clear();
    for (size_t k = 0; k < count; ++k) {
      const Move& m = moves[k];
      if (m.target < 0) continue;
      if (++seen_generation == 0) {
        std::fill(seen.begin(), seen.end(), 0);
        seen_generation = 1;
      }
      for (int sym : m.symbols) {
        if (seen[sym] == seen_generation) continue;
        seen[sym] = seen_generation;
        cells[sym].push_back(m.target);
      }
    }
    for (const auto& cell : cells) {
      out.targets.insert(out.targets.end(), cell.begin(), cell.end());
      out.start.push_back(out.targets.size());
    }
    step();
  }
  const std::vector<char> reach = removal.closures.ReachFinal(flat.final);
  for (int p = 0; p < n; ++p) {
    out.final[p] = reach[p];
    step();
  }
  return out;
}

}  // namespace ludrix
