// The transition table and the pruning of useless states.  Epsilon
// removal, subset construction, minimisation and the language comparison
// have files of their own.
//
// ReduceStates deletes while it walks, and a deletion moves the last state
// into the freed slot and drops every move into the deleted state; the walk
// therefore holds transitions by position and re-reads them after every
// deletion.
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "automaton/automaton_transformation.h"

namespace ludrix {

TAutomatonTransformation::TAutomatonTransformation(TAutomaton& automaton) : a_(automaton) {}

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
      if (!target) continue;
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

// The names of the states from which a final state can be reached.
// Deleting states that cannot reach one never changes this for the others,
// so it is worked out once.
std::unordered_set<std::string> Live(const AAutomaton& a) {
  std::unordered_map<std::string, std::vector<std::string>> sources;
  std::vector<std::string> work;
  std::unordered_set<std::string> live;
  for (const auto& s : a.States) {
    for (const auto& t : s->Transitions) sources[t->Target].push_back(s->Name);
    if (s->Final && live.insert(s->Name).second) work.push_back(s->Name);
  }
  while (!work.empty()) {
    std::string name = std::move(work.back());
    work.pop_back();
    auto it = sources.find(name);
    if (it == sources.end()) continue;
    for (const auto& from : it->second)
      if (live.insert(from).second) work.push_back(from);
  }
  return live;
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
    std::unordered_map<std::string, AStatement*> by_name;
    for (const auto& s : src.States) by_name.emplace(s->Name, s.get());
    const std::unordered_set<std::string> live = Live(src);
    std::unordered_set<std::string> seen{src.InitialState};
    // A visited state is live or initial and is never deleted while its
    // transitions are walked; a deletion only moves its last transition
    // into the freed position, which is then examined again.
    std::function<void(AStatement*)> visit = [&](AStatement* s) {
      for (size_t k = 0; k < s->Transitions.size(); ++k) {
        const std::string target = s->Transitions[k]->Target;
        if (!seen.insert(target).second) continue;
        auto it = by_name.find(target);
        if (it == by_name.end()) continue;
        if (live.count(target)) {
          visit(it->second);
        } else {
          by_name.erase(it);
          if (a_.DeleteState(target)) --k;
        }
      }
    };
    visit(by_name[src.InitialState]);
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

MinimizeResult TAutomatonTransformation::MinimizeByKind() {
  if (a_.IsKind(kKindDEA)) {
    Minimize();
    return MinimizeResult::kMinimal;
  }
  if (a_.IsKind(kKindNEA) || a_.IsKind(kKindNKA) || a_.IsKind(kKindTM)) {
    ReduceStates();
    return MinimizeResult::kReduced;
  }
  return MinimizeResult::kUnchanged;
}

bool TAutomatonTransformation::IsEquivalent(const TAutomaton& other) {
  LanguageComparison result = CompareLanguages(a_, other);
  return result.equivalent && !result.budget_exceeded;
}

}  // namespace ludrix
