// The listing follows the y.output layout so that people who know it read
// ours at once; items are the kernel items of each state (the closure items
// follow from them), actions in symbol order.
#include "yacc/listing.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string_view>

namespace yacc {
namespace {

std::string Plural(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

// The listing is built by appending pieces to one string: it runs to
// hundreds of kilobytes, and temporaries per line would cost more than
// the tables.
void Put(std::string& out, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts) out.append(p.data(), p.size());
}

void PutNumber(std::string& out, long n) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
  out.append(buffer, end);
}

// An item as "lhs : a . b  (rule)"; without the dot it is the rule itself.
void PutItem(std::string& out, const YGrammar& g, const LalrTables& t, int item, bool dot = true) {
  int end = item;
  while (t.ritem[end] >= 0) ++end;
  const int rule = -t.ritem[end] - 1;
  Put(out, {g.symbols[g.rules[rule].lhs].name, " :"});
  for (int i = t.rrhs[rule]; i < end; ++i) {
    // The dot precedes the symbol at the item's position; a completed item sits on the marker and
    // gets its dot after the last symbol below, so an empty rule reads "lhs : .  (r)".
    if (i == item && dot) out += " .";
    Put(out, {" ", g.symbols[t.ritem[i]].name});
  }
  if (item == end && dot) out += " .";
  out += "  (";
  PutNumber(out, rule);
  out += ")";
}

}  // namespace

std::string WriteListing(const YGrammar& g, const LalrTables& t) {
  std::string out;
  out.reserve(static_cast<size_t>(t.nstates) * 256 + g.rules.size() * 64);
  int previous = -1;
  for (size_t r = 0; r < g.rules.size(); ++r) {
    const YRule& rule = g.rules[r];
    std::string num = std::to_string(r);
    // Rule numbers are right-aligned in four columns: rule 7 starts "   7  ".
    std::string line = std::string(num.size() < 4 ? 4 - num.size() : 0, ' ') + num + "  ";
    if (rule.lhs == previous) {
      // A further rule of the same left side is padded by the name's length, so its bar falls
      // under the colon; a blank line opens each new left side after the first.
      line += std::string(g.symbols[rule.lhs].name.size(), ' ') + " |";
    } else {
      if (r > 0) out += "\n";
      line += g.symbols[rule.lhs].name + " :";
    }
    previous = rule.lhs;
    for (int s : rule.rhs) line += " " + g.symbols[s].name;
    out += line + "\n";
  }
  // A form feed parts the rules from the states.
  out += "\f\n";
  std::string shifts, reduces;
  for (int st = 0; st < t.nstates; ++st) {
    for (const ParseAction& p : t.actions[st]) {
      // Each action that lost a conflict is named above its state beside the action in force for
      // its symbol, as in "12: shift/reduce conflict (shift 5, reduce 3) on '+'"; actions removed
      // by precedence draw no line.
      if (p.suppressed != 1) continue;
      // The action in force for this symbol.
      const ParseAction* win = nullptr;
      for (const ParseAction& q : t.actions[st])
        if (q.symbol == p.symbol && q.suppressed == 0) {
          win = &q;
          break;
        }
      if (!win) continue;
      const bool sr = win->code == ActionCode::Shift;
      out += std::to_string(st) + (sr ? ": shift/reduce conflict (shift " : ": reduce/reduce conflict (reduce ") +
             std::to_string(win->number) + ", reduce " + std::to_string(p.number) + ") on " + g.symbols[p.symbol].name +
             "\n";
    }
    out += "state ";
    PutNumber(out, st);
    out += "\n";
    for (int item : t.kernels[st]) {
      out += "\t";
      PutItem(out, g, t, item);
      out += "\n";
    }
    out += "\n";
    // The final state accepts on $end before its other actions.
    if (st == t.final_state) out += "\t$end  accept\n";
    // Shifts first, then reductions, each in symbol order; symbols that
    // %nonassoc took both actions from are errors.
    shifts.clear();
    reduces.clear();
    bool reduces_any = false;
    int last_symbol = -1;
    const std::vector<ParseAction>& acts = t.actions[st];
    for (size_t i = 0; i < acts.size(); ++i) {
      const ParseAction& p = acts[i];
      // This is set before the run skip, so any reduce, even one that lost, keeps the state from
      // ending in ". error".
      if (p.code == ActionCode::Reduce) reduces_any = true;
      if (p.symbol == last_symbol) continue;
      // The actions are sorted by symbol: p opens the run of its symbol.
      const ParseAction* win = nullptr;
      bool removed = false;
      // Scans the symbol's run: the first action in force wins, and one removed by precedence
      // marks a %nonassoc error.
      for (size_t k = i; k < acts.size() && acts[k].symbol == p.symbol; ++k) {
        if (acts[k].suppressed == 0 && !win) win = &acts[k];
        if (acts[k].suppressed == 2) removed = true;
      }
      last_symbol = p.symbol;
      if (!win) {
        // The error goes into the shift lines, which keeps it in symbol order with them.
        if (removed) shifts += "\t" + g.symbols[p.symbol].name + "  error\n";
        continue;
      }
      if (win->code == ActionCode::Shift) {
        Put(shifts, {"\t", g.symbols[p.symbol].name, "  shift "});
        PutNumber(shifts, win->number);
        shifts += "\n";
      } else if (win->number != t.default_reduction[st]) {
        Put(reduces, {"\t", g.symbols[p.symbol].name, "  reduce "});
        PutNumber(reduces, win->number);
        reduces += "\n";
      }
    }
    Put(out, {shifts, reduces});
    if (t.default_reduction[st]) {
      out += "\t.  reduce ";
      PutNumber(out, t.default_reduction[st]);
      out += "\n";
    } else if (!reduces_any) {
      out += "\t.  error\n";
    }
    bool any_goto = false;
    for (auto [s, to] : t.shifts[st]) {
      // Only entries numbered from ntokens up are nonterminals and so gotos; a blank line precedes
      // the first.
      if (s < g.ntokens) continue;
      if (!any_goto) out += "\n";
      any_goto = true;
      Put(out, {"\t", g.symbols[s].name, "  goto "});
      PutNumber(out, to);
      out += "\n";
    }
    out += "\n\n";
  }
  bool any = false;
  if (t.unused_rules) {
    out += "\nRules never reduced:\n";
    for (size_t r = 0; r < g.rules.size(); ++r)
      if (!t.rule_used[r]) {
        out += "\t";
        // rrhs[r] is the rule's first item, and printing it without a dot shows the whole rule.
        PutItem(out, g, t, t.rrhs[r], false);
        out += "\n";
      }
    out += "\n\n";
  }
  for (int st = 0; st < t.nstates; ++st) {
    if (!t.sr_conflicts[st] && !t.rr_conflicts[st]) continue;
    any = true;
    // This yields lines such as "State 12 contains 1 shift/reduce conflict, 2 reduce/reduce
    // conflicts.".
    out += "State " + std::to_string(st) + " contains ";
    if (t.sr_conflicts[st]) out += Plural(t.sr_conflicts[st], "shift/reduce conflict");
    if (t.sr_conflicts[st] && t.rr_conflicts[st]) out += ", ";
    if (t.rr_conflicts[st]) out += Plural(t.rr_conflicts[st], "reduce/reduce conflict");
    out += ".\n";
  }
  if (any) out += "\n";
  out += "\n" + std::to_string(g.ntokens) + " terminals, " + std::to_string(g.nvars()) + " nonterminals\n";
  out += std::to_string(g.rules.size()) + " grammar rules, " + std::to_string(t.nstates) + " states\n";
  out += "\ngrammar parser grammar\nsymbol# value# symbol\n";
  int max_value = 0;
  // Nonterminals are numbered past the largest token value: with tokens up to 260 and ntokens 10,
  // symbol 10 gets 261 and symbol 11 gets 262.
  for (int i = 0; i < g.ntokens; ++i) max_value = std::max(max_value, g.symbols[i].value);
  for (size_t i = 0; i < g.symbols.size(); ++i) {
    const int value = g.IsToken(static_cast<int>(i)) ? g.symbols[i].value
                                                     : max_value + 1 + static_cast<int>(i) - g.ntokens;
    std::string a = std::to_string(i), b = std::to_string(value);
    // The symbol number is right-aligned in six columns and the value in seven.
    out += std::string(a.size() < 6 ? 6 - a.size() : 0, ' ') + a + std::string(b.size() < 7 ? 7 - b.size() : 0, ' ') +
           b + "  " + g.symbols[i].name + "\n";
  }
  return out;
}

std::string ConflictReport(const YGrammar& g, const LalrTables& t, const std::string& program) {
  std::string out;
  if (t.unused_rules) out += program + ": " + Plural(t.unused_rules, "rule") + " never reduced\n";
  // A nonzero total is printed unless it equals the grammar's expected count; a negative
  // expectation equals no count, so the total shows.
  const bool show_sr = t.sr_total && t.sr_total != g.expect;
  const bool show_rr = t.rr_total && t.rr_total != g.expect_rr;
  if (show_sr || show_rr) {
    out += program + ": ";
    if (show_sr) out += Plural(t.sr_total, "shift/reduce conflict");
    if (show_sr && show_rr) out += ", ";
    if (show_rr) out += Plural(t.rr_total, "reduce/reduce conflict");
    out += ".\n";
  }
  // An expectation that is set and that the total misses adds its own line, even at zero
  // conflicts: %expect 2 with none found prints only "expected 2 shift/reduce conflicts.".
  if (g.expect >= 0 && t.sr_total != g.expect)
    out += program + ": expected " + Plural(g.expect, "shift/reduce conflict") + ".\n";
  if (g.expect_rr >= 0 && t.rr_total != g.expect_rr)
    out += program + ": expected " + Plural(g.expect_rr, "reduce/reduce conflict") + ".\n";
  return out;
}

}  // namespace yacc
