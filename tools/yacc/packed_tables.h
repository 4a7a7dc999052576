// The parse table in the compact form every generated parser reads:
// per state a sorted run of explicit (terminal, action) entries and a
// default reduction; per nonterminal a sorted run of (from, to) gotos.
// An entry's action is state + 1 for a shift, -rule for a reduce and 0 for
// an error (a terminal that %nonassoc took both actions from).
#pragma once

#include <vector>

#include "yacc/lalr_table.h"
#include "yacc/yacc_grammar.h"

namespace yacc {

struct PackedTables {
  int final_state = 0;
  int max_token_value = 0;
  std::vector<int> translate;  // token value -> terminal number, -1 for values no token has
  std::vector<int> act_base, act_sym, act_val;
  std::vector<int> defred;
  std::vector<int> goto_base, goto_from, goto_to;
  std::vector<int> lhs, len;  // per rule: nonterminal (number - ntokens), right side length
};

PackedTables PackTables(const YGrammar& g, const LalrTables& t);

}  // namespace yacc
