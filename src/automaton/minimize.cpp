// Minimisation of a complete deterministic automaton.
//
// Two states are distinguishable when one is final and the other is not, or
// when some symbol leads them to distinguishable states.  The classic way
// is to fill a triangular table pass by pass until nothing changes; that
// costs a full pass over all pairs per round and is far too slow for the
// thousands of states a subset construction produces.  The same relation
// (for a complete automaton it is the coarsest partition stable under every
// symbol) comes out of partition refinement: states start in the classes
// final / non-final and are split by the classes of their successors until
// the number of classes stops growing.  A missing move counts as a move to
// a class of its own, so an incomplete automaton is never merged into a
// wrong language.
//
// The merge then keeps, in every class, the state that comes first in the
// array: each later member i is folded into that state j in increasing
// order of i.  Every state k with a move to i either gives its labels to its
// move to j (when it has one, and the move to i is deleted) or has the move
// retargeted to j; i loses its own moves and is deleted at the end, in
// increasing order.  Deletions move the last state into the freed slot, and
// the result keeps that order.
#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "automaton/automaton_transformation.h"
#include "automaton/state_index.h"

namespace ludrix {
namespace {

// The labels a deterministic automaton's AddCondition would append, with the
// transition's labels kept in their sort order; appending one by one would
// re-sort every label of the automaton each time.
void AddLabels(ATransition& t, const std::vector<std::string>& reads) {
  if (reads.empty()) return;
  for (const auto& read : reads) {
    auto c = std::make_unique<ACondition>();
    c->Read = read;
    c->Layout.FontSize = t.Layout.FontSize;
    c->Layout.FontColor = t.Layout.FontColor;
    t.Conditions.push_back(std::move(c));
  }
  std::stable_sort(t.Conditions.begin(), t.Conditions.end(), [](const auto& x, const auto& y) {
    return std::tie(x->Read, x->Write, x->TopOfStack, x->Output) <
           std::tie(y->Read, y->Write, y->TopOfStack, y->Output);
  });
}

}  // namespace

void TAutomatonTransformation::Minimize() {
  AAutomaton& src = a_.Automaton;
  const int n = static_cast<int>(src.States.size());
  if (n < 2) return;
  StateIndex index(src);
  const int symbol_count = static_cast<int>(src.Alphabet.size());

  // succ[q * symbols + a]: the target of q's first move reading a, or -1.
  std::vector<int> succ(static_cast<size_t>(n) * symbol_count, -1);
  {
    std::unordered_map<std::string, int> symbol_position;
    for (int s = 0; s < symbol_count; ++s) symbol_position.emplace(src.Alphabet[s]->Value, s);
    for (int q = 0; q < n; ++q) {
      for (const auto& t : src.States[q]->Transitions) {
        int target = index.Find(t->Target);
        for (const auto& c : t->Conditions) {
          auto it = symbol_position.find(c->Read);
          if (it == symbol_position.end()) continue;
          int& cell = succ[static_cast<size_t>(q) * symbol_count + it->second];
          if (cell == -1) cell = target;
        }
      }
    }
  }

  std::vector<int> cls(n);
  for (int q = 0; q < n; ++q) cls[q] = src.States[q]->Final ? 1 : 0;
  int class_count = -1;
  std::vector<int> signature(symbol_count + 1);
  for (;;) {
    std::unordered_map<std::vector<int>, int, PositionListHash> ids;
    ids.reserve(n);
    std::vector<int> next(n);
    for (int q = 0; q < n; ++q) {
      signature[0] = cls[q];
      for (int a = 0; a < symbol_count; ++a) {
        int t = succ[static_cast<size_t>(q) * symbol_count + a];
        signature[a + 1] = t < 0 ? -1 : cls[t];
      }
      next[q] = ids.emplace(signature, static_cast<int>(ids.size())).first->second;
    }
    int count = static_cast<int>(ids.size());
    cls.swap(next);
    if (count == class_count) break;
    class_count = count;
  }
  if (class_count == n) return;

  std::vector<int> first_of_class(n, -1);
  // Who has a move to whom, kept current while moves are retargeted.
  std::vector<std::vector<int>> predecessors(n);
  for (int k = 0; k < n; ++k) {
    for (const auto& t : src.States[k]->Transitions) {
      int target = index.Find(t->Target);
      if (target >= 0) predecessors[target].push_back(k);
    }
  }
  std::vector<AStatement*> removed;
  for (int i = 0; i < n; ++i) {
    int& first = first_of_class[cls[i]];
    if (first < 0) {
      first = i;
      continue;
    }
    const int j = first;
    AStatement* si = src.States[i].get();
    AStatement* sj = src.States[j].get();
    const std::string name_i = si->Name;
    const std::string name_j = sj->Name;
    std::vector<int>& preds = predecessors[i];
    std::sort(preds.begin(), preds.end());
    preds.erase(std::unique(preds.begin(), preds.end()), preds.end());
    for (int k : preds) {
      AStatement* sk = src.States[k].get();
      ATransition* to_i = a_.FindTransition(sk, name_i);
      if (!to_i) continue;
      if (ATransition* to_j = a_.FindTransition(sk, name_j)) {
        std::vector<std::string> missing;
        for (const auto& c : to_i->Conditions)
          if (!a_.FindCondition(to_j, c->Read)) missing.push_back(c->Read);
        AddLabels(*to_j, missing);
        a_.DeleteTransition(sk, name_i);
      } else {
        to_i->Target = name_j;
        predecessors[j].push_back(k);
      }
    }
    if (src.InitialState == name_i) src.InitialState = name_j;
    si->Transitions.clear();
    removed.push_back(si);
  }

  // Nothing refers to the removed states any more, so deleting them is the
  // array removal alone: the last state moves into the freed slot.
  auto& states = src.States;
  std::unordered_map<const AStatement*, size_t> position;
  for (size_t k = 0; k < states.size(); ++k) position.emplace(states[k].get(), k);
  for (AStatement* gone : removed) {
    const size_t at = position.at(gone);
    const size_t last = states.size() - 1;
    if (at != last) {
      position[states[last].get()] = at;
      states[at] = std::move(states[last]);
    }
    states.pop_back();
  }
}

}  // namespace ludrix
