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
#include <functional>
#include <unordered_map>

#include "automaton/automaton_transformation.h"
#include "automaton/state_index.h"

namespace ludrix {
namespace {

class Closures {
 public:
  Closures(const AAutomaton& a, const StateIndex& index) : epsilon_(a.States.size()) {
    for (size_t q = 0; q < a.States.size(); ++q) {
      for (const auto& t : a.States[q]->Transitions) {
        int target = index.Find(t->Target);
        if (target < 0 || target == static_cast<int>(q)) continue;
        for (const auto& c : t->Conditions) {
          if (c->Read == kEpsilon) {
            epsilon_[q].push_back(target);
            break;
          }
        }
      }
    }
  }

  // Adds the closure of list to in (a membership vector), expanding only
  // states not yet in visited.
  void Add(const std::vector<int>& list, std::vector<char>& visited, std::vector<char>& in) const {
    std::vector<int> work;
    for (int m : list) {
      in[m] = 1;
      if (visited[m]) continue;
      visited[m] = 1;
      work.push_back(m);
      while (!work.empty()) {
        int s = work.back();
        work.pop_back();
        for (int t : epsilon_[s]) {
          in[t] = 1;
          if (!visited[t]) {
            visited[t] = 1;
            work.push_back(t);
          }
        }
      }
    }
  }

 private:
  std::vector<std::vector<int>> epsilon_;
};

std::vector<int> Members(const std::vector<char>& in) {
  std::vector<int> out;
  for (size_t i = 0; i < in.size(); ++i)
    if (in[i]) out.push_back(static_cast<int>(i));
  return out;
}

}  // namespace

void TAutomatonTransformation::RemoveEpsilon() {
  AAutomaton& src = a_.Automaton;
  a_.RemoveEpsilonSelfLoops();
  if (src.InitialState.empty() || src.States.size() <= 1) return;

  const int n = static_cast<int>(src.States.size());
  const int symbol_count = static_cast<int>(src.Alphabet.size());
  const int progress_max = 3 * (n - 1);
  int progress_pos = 0;
  auto step = [&] {
    if (progress_) progress_(++progress_pos, progress_max);
  };
  if (progress_) progress_(0, progress_max);

  StateIndex index(src);
  Closures closures(src, index);
  std::unordered_map<std::string, int> symbol_position;
  for (int s = 0; s < symbol_count; ++s) symbol_position.emplace(src.Alphabet[s]->Value, s);
  // moves[q * symbols + a]: targets of q's transitions with a label a.
  std::vector<std::vector<int>> moves(static_cast<size_t>(n) * symbol_count);
  for (int q = 0; q < n; ++q) {
    for (const auto& t : src.States[q]->Transitions) {
      int target = index.Find(t->Target);
      if (target < 0) continue;
      std::vector<char> seen(symbol_count, 0);
      for (const auto& c : t->Conditions) {
        auto it = symbol_position.find(c->Read);
        if (it == symbol_position.end() || seen[it->second]) continue;
        seen[it->second] = 1;
        moves[static_cast<size_t>(q) * symbol_count + it->second].push_back(target);
      }
    }
  }

  // All new moves are worked out before anything changes.
  std::vector<std::vector<std::vector<int>>> next(n, std::vector<std::vector<int>>(symbol_count));
  for (int p = 0; p < n; ++p) {
    std::vector<char> visited(n, 0), in(n, 0);
    closures.Add({p}, visited, in);
    const std::vector<int> closure = Members(in);
    for (int a = 0; a < symbol_count; ++a) {
      std::vector<char> moved(n, 0);
      for (int m : closure)
        for (int t : moves[static_cast<size_t>(m) * symbol_count + a]) moved[t] = 1;
      std::vector<char> result(n, 0);
      closures.Add(Members(moved), visited, result);
      next[p][a] = Members(result);
    }
    step();
  }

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
    std::vector<char> visited(n, 0), in(n, 0);
    closures.Add({p}, visited, in);
    for (int q = 0; q < n; ++q)
      if (in[q] && states[q]->Final) states[p]->Final = true;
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

}  // namespace ludrix
