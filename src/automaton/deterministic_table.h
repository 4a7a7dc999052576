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

// The moves the subset construction reads: cell c = q * symbol_count + a
// holds the targets of state q on alphabet position a, in the order of q's
// transitions and their labels, as targets[start[c]] to targets[start[c + 1]]
// (one array for all cells: an automaton without epsilon moves made from a
// long expression has a million of them); final[q] tells whether q is final.
struct MoveCells {
  int symbol_count = 0;
  std::vector<int> targets;
  std::vector<size_t> start{0};
  std::vector<char> final;

  size_t CellCount() const { return start.size() - 1; }
  const int* Begin(size_t cell) const { return targets.data() + start[cell]; }
  const int* End(size_t cell) const { return targets.data() + start[cell + 1]; }
};

// A finite automaton held as positions, the way epsilon removal and the
// subset construction read it: state q's transitions are
// transitions[first[q]] up to transitions[first[q + 1]], each with its
// labels as positions in symbols (kOtherLabel for a text that is no
// symbol, kEpsilonLabel for EPSILON unless an alphabet holds it as a
// symbol: such a label counts both as the symbol and as an epsilon move,
// as on the records).  Flatten reads the records; the expression builder
// makes one without records (TRE::BuildFlatAutomaton).
inline constexpr int kEpsilonLabel = -1;
inline constexpr int kOtherLabel = -2;

struct FlatAutomaton {
  struct Transition {
    int target;  // position, -1 when the name is no state's
    bool loop;   // the target is the state's own name
    int label_begin, label_end;
  };
  std::vector<std::string> symbols;  // the input alphabet in stored order
  std::vector<int> first{0};
  std::vector<Transition> transitions;
  std::vector<int> labels;
  std::vector<char> final;
  std::vector<char> named_trap;  // the state's name is "Trap"
  bool has_initial = false;      // the initial state's name is not empty
  int initial = -1;              // the first state of that name, or -1

  int epsilon_symbol = -1;       // the position of EPSILON in symbols, or -1

  int StateCount() const { return static_cast<int>(final.size()); }
  bool IsEpsilon(int label) const { return label == kEpsilonLabel || (label >= 0 && label == epsilon_symbol); }
  // Call once symbols is complete.
  void FindEpsilonSymbol() {
    for (size_t k = 0; k < symbols.size() && epsilon_symbol < 0; ++k)
      if (symbols[k] == kEpsilon) epsilon_symbol = static_cast<int>(k);
  }
  // The label of a read text (the first symbol of that text).
  int Label(const std::string& read) const {
    for (size_t k = 0; k < symbols.size(); ++k)
      if (symbols[k] == read) return static_cast<int>(k);
    return read == kEpsilon ? kEpsilonLabel : kOtherLabel;
  }
};

FlatAutomaton Flatten(const AAutomaton& a);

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

// The same two steps for an automaton held as positions.
MoveCells EpsilonFreeCells(const FlatAutomaton& a, const std::function<void(int, int)>& progress);
bool BuildDeterministicTable(const FlatAutomaton& a, const MoveCells& moves, size_t budget, DeterministicTable* table,
                             std::string* err);

// What Minimize does to the records Determinize builds, on the table.
void MinimizeTable(DeterministicTable& table);

// What DeleteState does to the state named "Trap", on the table.
void DeleteTrap(DeterministicTable& table);

}  // namespace ludrix
