// DeterministicTable: the subset construction's automaton held as integers,
// for the path from an expression to its minimal automaton.  That path
// shows only the minimal automaton, whose states are numbered afresh, so
// the deterministic automaton in between (hundreds of thousands of states
// for some expressions, each named by a list of names) never needs records:
// the subset construction, the minimisation with its merging and stored
// order, and the deletion of the trap state run on these arrays, with
// exactly the effects the record operations (Determinize, Minimize,
// DeleteState) have, and only the result becomes records.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "automaton/automaton.h"

namespace ludrix {

struct DeterministicMove {
  int target;
  std::vector<int> symbols;  // alphabet positions, in the order of the labels
};

struct DeterministicTable {
  // The states in stored order, by their number in the subset construction.
  std::vector<int> order;
  // By state number: the transitions in their stored order, and finality.
  std::vector<std::vector<DeterministicMove>> moves;
  std::vector<char> final;
  int initial = 0;
  // The state Determinize names exactly "Trap", or -1.
  int trap = -1;
  // Alphabet position -> rank of its text, the order labels are sorted in.
  std::vector<int> symbol_rank;
};

// The moves the subset construction reads: cells[q * symbol_count + a] holds
// the targets of state q on alphabet position a, in the order of q's
// transitions and their labels; final[q] tells whether q is final.
struct MoveCells {
  int symbol_count = 0;
  std::vector<std::vector<int>> cells;
  std::vector<char> final;
};

// Runs the subset construction of a (which loses its epsilon self-loops,
// as in Determinize) into table.  Returns false with Determinize's message
// past budget states; leaves table->order empty when Determinize would
// build nothing (no initial state, at most one state).
bool BuildDeterministicTable(TAutomaton& a, size_t budget, DeterministicTable* table, std::string* err);

// The same for moves given as cells over the states of src (whose alphabet,
// names and initial state they belong to).
bool BuildDeterministicTable(const AAutomaton& src, const MoveCells& moves, size_t budget, DeterministicTable* table,
                             std::string* err);

// The cells of the automaton RemoveEpsilon would make of a, without making
// any records; a stays as it is.  progress follows RemoveEpsilon's three
// passes.  Empty cells (symbol_count 0 and no states) when RemoveEpsilon
// would change nothing but epsilon self-loops (no initial state, at most
// one state).
MoveCells EpsilonFreeCells(const AAutomaton& a, const std::function<void(int, int)>& progress);

// What Minimize does to the records Determinize builds, on the table.
void MinimizeTable(DeterministicTable& table);

// What DeleteState does to the state named "Trap", on the table.
void DeleteTrap(DeterministicTable& table);

}  // namespace ludrix
