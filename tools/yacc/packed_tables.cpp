// Entries equal to the state's default reduction are left out, so states
// that only reduce need no entries at all and reduce without reading ahead.
#include "yacc/packed_tables.h"

#include <algorithm>

namespace yacc {

PackedTables PackTables(const YGrammar& g, const LalrTables& t) {
  PackedTables p;
  p.final_state = t.final_state;
  // translate is indexed by token value from 0 to the largest; values no token has keep -1, so
  // tokens valued 0, 256 and 257 give 258 entries.
  for (int s = 0; s < g.ntokens; ++s) p.max_token_value = std::max(p.max_token_value, g.symbols[s].value);
  p.translate.assign(p.max_token_value + 1, -1);
  for (int s = 0; s < g.ntokens; ++s) p.translate[g.symbols[s].value] = s;
  for (int st = 0; st < t.nstates; ++st) {
    // act_base[st] opens the state's entries, and the closing push after the loop lets act_base[st
    // + 1] end them for every state.
    p.act_base.push_back(static_cast<int>(p.act_sym.size()));
    p.defred.push_back(t.default_reduction[st]);
    const auto& acts = t.actions[st];
    for (size_t i = 0; i < acts.size();) {
      const int sym = acts[i].symbol;
      const ParseAction* win = nullptr;
      bool removed = false;
      // Consumes the symbol's whole run; the first action in force wins, and a precedence removal
      // marks a %nonassoc error.
      for (; i < acts.size() && acts[i].symbol == sym; ++i) {
        if (acts[i].suppressed == 0 && !win) win = &acts[i];
        if (acts[i].suppressed == 2) removed = true;
      }
      if (win && win->code == ActionCode::Shift) {
        p.act_sym.push_back(sym);
        // Shift targets are stored plus one, so a shift to state 0 is stored as 1 and stays apart
        // from the error value 0.
        p.act_val.push_back(win->number + 1);
      } else if (win && win->number != t.default_reduction[st]) {
        p.act_sym.push_back(sym);
        // Reductions are negated, so rule 3 gives -3; the default's own rule gets no entry.
        p.act_val.push_back(-win->number);
      } else if (!win && removed) {
        p.act_sym.push_back(sym);
        p.act_val.push_back(0);
      }
    }
  }
  p.act_base.push_back(static_cast<int>(p.act_sym.size()));
  const int nvars = g.nvars();
  // States are visited in ascending order, so each nonterminal's (from, to) run comes out sorted
  // by source state.
  std::vector<std::vector<std::pair<int, int>>> by_var(nvars);
  for (int st = 0; st < t.nstates; ++st)
    for (auto [s, to] : t.shifts[st])
      if (s >= g.ntokens) by_var[s - g.ntokens].emplace_back(st, to);
  for (int a = 0; a < nvars; ++a) {
    p.goto_base.push_back(static_cast<int>(p.goto_from.size()));
    for (auto [from, to] : by_var[a]) {
      p.goto_from.push_back(from);
      p.goto_to.push_back(to);
    }
  }
  p.goto_base.push_back(static_cast<int>(p.goto_from.size()));
  for (const YRule& r : g.rules) {
    p.lhs.push_back(r.lhs - g.ntokens);
    p.len.push_back(static_cast<int>(r.rhs.size()));
  }
  return p;
}

}  // namespace yacc
