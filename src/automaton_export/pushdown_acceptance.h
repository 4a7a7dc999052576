// Whether a pushdown automaton accepts a word, decided exactly.
//
// The simulation (automaton_simulation.h) follows every run of a pushdown
// automaton as a machine of its own and gives up after 1,000 machines or
// 1,000 steps, which an automaton that guesses (every pushdown automaton
// made from an expression grammar) reaches on short words.  Acceptance is
// decidable all the same: the automaton's context-free grammar derives
// exactly the words it accepts, and the Earley parser decides derivability.
// DecidePushdownAcceptance does that for any DKA or NKA and any word, so a
// check can answer where the simulation stopped.
//
// Acceptance is the simulation's: some run reads the whole word and is then
// in a final state.  Moves are read as the simulation reads them: a label
// applies when the first stack symbol of its top is on top of the stack (a
// top "EPSILON" always applies and pops nothing), and its push string is
// put on the stack symbol by symbol, the first one on top.
#pragma once

#include <cstddef>
#include <string>

#include "automaton/automaton.h"

namespace ludrix {

struct PushdownAcceptance {
  bool decided = false;  // false: error says why there is no answer
  bool accepted = false;
  std::string error;
};

// Grammar productions the decision builds at most before it gives up with
// an error; the grammar grows with the moves times the square of the states.
inline constexpr std::size_t kPushdownProductionBudget = 4'000'000;

// Decides whether the pushdown automaton accepts the word (typed as for the
// simulation: input symbols, blanks between them ignored).  Not decided for
// an automaton of another kind, a word that is not made of input symbols, a
// push string that is not made of stack symbols, or a grammar beyond the
// budget.
PushdownAcceptance DecidePushdownAcceptance(const TAutomaton& a, const std::string& word,
                                            std::size_t production_budget = kPushdownProductionBudget);

}  // namespace ludrix
