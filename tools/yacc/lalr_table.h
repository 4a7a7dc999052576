// The LALR(1) parse table of a grammar: the LR(0) item sets, lookaheads by
// DeRemer and Pennello's relations, and the parse actions with conflicts
// resolved by precedence and associativity the way yacc resolves them
// (a shift/reduce conflict without precedence goes to the shift, a
// reduce/reduce conflict to the earlier rule, and both are counted).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "yacc/yacc_grammar.h"

namespace yacc {

enum class ActionCode { Shift, Reduce };

struct ParseAction {
  int symbol = 0;
  ActionCode code = ActionCode::Shift;
  int number = 0;  // target state of a shift, rule of a reduce
  int prec = 0;
  Assoc assoc = Assoc::None;
  int suppressed = 0;  // 0 in force, 1 lost a conflict, 2 removed by precedence
};

struct LalrTables {
  // Items: ritem holds every rule's right side followed by -(rule + 1);
  // an item is an index into ritem, rrhs[r] the first item of rule r.
  std::vector<int> ritem;
  std::vector<int> rrhs;

  int nstates = 0;
  std::vector<std::vector<int>> kernels;                 // per state, ascending item numbers
  std::vector<int> accessing_symbol;                     // per state
  std::vector<std::vector<std::pair<int, int>>> shifts;  // per state: (symbol, state), ascending symbol
  std::vector<std::vector<int>> reductions;              // per state: rules, ascending
  int final_state = 0;

  std::vector<std::vector<ParseAction>> actions;  // per state, ascending symbol; shifts before reduces
  std::vector<int> default_reduction;             // per state: the sole reduction, 0 when none
  std::vector<int> sr_conflicts, rr_conflicts;    // per state
  int sr_total = 0, rr_total = 0;
  std::vector<bool> rule_used;  // rules reduced somewhere
  int unused_rules = 0;

  // The goto on a nonterminal from a state, -1 when none.
  int Goto(int state, int symbol) const;
};

// Builds the tables; false only when a budget is exceeded (the grammar's
// LR(0) automaton would grow past max_states).
bool BuildTables(const YGrammar& g, LalrTables* t, std::string* err, int max_states = 200000);

}  // namespace yacc
