// The transition table and the pruning of useless states.  Epsilon
// removal, subset construction, minimisation and the language comparison
// have files of their own.
//
// ReduceStates works on the live automaton while it deletes, and a deletion
// moves the last state into the freed slot and drops every move into the
// deleted state; the walk therefore holds states by name and transitions by
// position and re-reads both after every deletion.
#include <functional>
#include <unordered_set>

#include "automaton/automaton_transformation.h"

namespace ludrix {

TAutomatonTransformation::TAutomatonTransformation(TAutomaton& automaton, TransformationVariant variant)
    : a_(automaton), variant_(variant) {}

void TAutomatonTransformation::BuildTable() {
  ClearTable();
  const AAutomaton& src = a_.Automaton;
  const bool tm = a_.IsKind(kKindTM);
  for (const auto& item : tm ? src.StackAlphabet : src.Alphabet) columns_.push_back(item->Value);
  // "EPSILON" sorts after every other symbol, so its column is the last.
  if (!tm && !a_.IsKind(kKindMOORE) && !a_.IsKind(kKindMEALY)) columns_.push_back(kEpsilon);
  for (const auto& s : src.States) {
    std::vector<ATableItem> row;
    for (const auto& symbol : columns_) row.push_back({{}, s.get(), symbol});
    for (const auto& t : s->Transitions) {
      AStatement* target = a_.FindState(t->Target);
      for (const auto& c : t->Conditions) {
        for (auto& cell : row) {
          if (cell.Symbol == c->Read) {
            cell.Targets.push_back(target);
            break;
          }
        }
      }
    }
    table_.push_back(std::move(row));
  }
}

void TAutomatonTransformation::ClearTable() {
  table_.clear();
  columns_.clear();
}

namespace {

// Whether a final state can be reached from the named state over moves to
// other states.
bool ReachesFinal(const TAutomaton& a, const std::string& start) {
  std::unordered_set<std::string> seen{start};
  std::vector<const AStatement*> work;
  if (const AStatement* s = a.FindState(start)) work.push_back(s);
  while (!work.empty()) {
    const AStatement* s = work.back();
    work.pop_back();
    if (s->Final) return true;
    for (const auto& t : s->Transitions) {
      if (seen.insert(t->Target).second) {
        if (const AStatement* next = a.FindState(t->Target)) work.push_back(next);
      }
    }
  }
  return false;
}

}  // namespace

void TAutomatonTransformation::ReduceStates() {
  AAutomaton& src = a_.Automaton;
  a_.RemoveEpsilonSelfLoops();
  if (a_.IsKind(kKindDEA) || a_.IsKind(kKindNEA)) src.Kind = kKindNEA;

  // Dead states reachable from the initial state.  The initial state itself
  // counts as seen from the start: deleting it when it cannot reach a final
  // state would make some other state initial and change the language.
  if (a_.FindState(src.InitialState)) {
    std::unordered_set<std::string> seen{src.InitialState};
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
      for (size_t k = 0;; ++k) {
        AStatement* s = a_.FindState(name);
        if (!s || k >= s->Transitions.size()) return;
        const std::string target = s->Transitions[k]->Target;
        if (!seen.insert(target).second) continue;
        if (ReachesFinal(a_, target)) {
          visit(target);
        } else if (a_.DeleteState(target)) {
          --k;  // the transition now at this position is examined next
        }
      }
    };
    visit(src.InitialState);
  }

  for (bool changed = true; changed;) {
    changed = false;
    std::unordered_set<std::string> targets;
    for (const auto& s : src.States)
      for (const auto& t : s->Transitions) targets.insert(t->Target);
    std::vector<std::string> doomed;
    for (const auto& s : src.States)
      if (s->Name != src.InitialState && !targets.count(s->Name)) doomed.push_back(s->Name);
    for (const auto& name : doomed) changed |= a_.DeleteState(name);
    doomed.clear();
    for (const auto& s : src.States)
      if (s->Name != src.InitialState && s->Transitions.empty() && !s->Final) doomed.push_back(s->Name);
    for (const auto& name : doomed) changed |= a_.DeleteState(name);
  }
}

bool TAutomatonTransformation::IsEquivalent(const TAutomaton& other) {
  LanguageComparison result = CompareLanguages(a_, other);
  return result.equivalent && !result.budget_exceeded;
}

}  // namespace ludrix
