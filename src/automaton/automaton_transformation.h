// TAutomatonTransformation: the rewrites of an automaton in place that the
// editor's "Convert to NEA", "Convert to DEA" and "Minimize Automaton"
// commands and the expression pipeline are made of: the transition table,
// epsilon removal, subset construction, minimisation by partition
// refinement, the pruning of useless states, and the language comparison of
// two finite automata.
//
// The operations name their result states after the input (subset states
// "q0-q1", the empty set "Trap") and keep the array orders the editor shows,
// so the same input always gives the same drawing.  None of them asks the
// user anything; callers validate first.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "automaton/automaton.h"

namespace ludrix {

// One cell of the transition table.
struct ATableItem {
  std::vector<AStatement*> Targets;  // in label order, duplicates possible
  AStatement* State = nullptr;
  std::string Symbol;
};

// The outcome of comparing the languages of two finite automata.
struct LanguageComparison {
  bool equivalent = false;
  // Set when the comparison stopped at its state budget; nothing else is
  // meaningful then.
  bool budget_exceeded = false;
  // A shortest word accepted by exactly one of the two (when not
  // equivalent), symbol by symbol, and which of them accepts it.
  std::vector<std::string> witness;
  bool first_accepts = false;
};

// What the editor's "Minimize Automaton" made of a valid automaton.
enum class MinimizeResult {
  kMinimal,    // a DEA, now its minimal DEA
  kReduced,    // an NEA, NKA or TM without its useless states: smaller, not minimal
  kUnchanged,  // a kind the command does not minimise (MOORE, MEALY, DKA)
};

class TAutomatonTransformation {
 public:
  explicit TAutomatonTransformation(TAutomaton& automaton);

  // The transition table: one row per state in array order, one column per
  // symbol (TM: the tape alphabet; else the input alphabet, plus "EPSILON"
  // last for kinds other than MOORE and MEALY).
  void BuildTable();
  void ClearTable();
  const std::vector<std::string>& TableColumns() const { return columns_; }
  const std::vector<std::vector<ATableItem>>& Table() const { return table_; }

  // Epsilon removal (NEA); the kind stays.
  void RemoveEpsilon();
  // Subset construction; the result is a "DEA".  Returns false, leaving the
  // automaton as it was (less its epsilon loops) and the reason in *err,
  // when the result would have more states than the budget.
  bool Determinize(std::string* err = nullptr);
  // Minimisation of a complete DEA by partition refinement.
  void Minimize();
  // Removes dead and unreachable states; "DEA" becomes "NEA".
  void ReduceStates();
  // "Minimize Automaton" by kind, on an automaton the caller has validated:
  // Minimize for a DEA, ReduceStates for an NEA, NKA or TM.  The result
  // tells which, so no caller mistakes a pruned NEA for a minimal automaton.
  MinimizeResult MinimizeByKind();
  // Both accept the same words (finite automata).
  bool IsEquivalent(const TAutomaton& other);

  // Called with (position, maximum) while the epsilon removal works, for a
  // progress bar; nothing is reported without one.
  void SetProgress(std::function<void(int, int)> progress) { progress_ = std::move(progress); }

  static constexpr std::size_t kDefaultStateBudget = 200000;
  void SetStateBudget(std::size_t states) { state_budget_ = states; }

 private:
  TAutomaton& a_;
  std::vector<std::string> columns_;
  std::vector<std::vector<ATableItem>> table_;
  std::function<void(int, int)> progress_;
  std::size_t state_budget_ = kDefaultStateBudget;
};

// Compares the languages of two finite automata (epsilon moves allowed) by a
// breadth-first walk over pairs of their subset states, so a difference is
// found with a shortest word, ties broken by alphabet order.  Words are
// sequences of symbols of either input alphabet; a symbol outside an
// automaton's own alphabet leads that automaton nowhere.  max_pairs bounds
// the walk.
LanguageComparison CompareLanguages(const TAutomaton& first, const TAutomaton& second, std::size_t max_pairs = 2000000);

}  // namespace ludrix
