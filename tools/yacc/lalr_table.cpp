// LR(0) item sets are built from kernels: a state is its kernel, the
// closure is recomputed on demand from each nonterminal's precomputed set
// of rules that can start it (so closures never need to be stored).  The
// lookaheads follow DeRemer and Pennello, "Efficient computation of LALR(1)
// look-ahead sets" (1982): direct reads over the nonterminal transitions,
// the reads relation through nullable nonterminals, then the includes
// relation, each closed by the same digraph traversal; lookback edges hand
// the Follow sets to the reductions.  No canonical LR(1) sets are ever
// built.  Bit sets are rows of 64-bit words over the terminals.
#include "yacc/lalr_table.h"

#include <algorithm>
#include <unordered_map>

namespace yacc {
namespace {

using Word = uint64_t;

// Row-major bit matrix: each row takes `words` 64-bit words, so the columns are rounded up to a
// multiple of 64 and the padding bits stay zero.
struct BitRows {
  int words = 0;
  std::vector<Word> bits;
  void Init(int rows, int columns) {
    // Rounds up to whole words, e.g. 70 columns need (70 + 63) / 64 = 2 words per row.
    words = (columns + 63) / 64;
    bits.assign(static_cast<size_t>(rows) * words, 0);
  }
  Word* Row(int r) { return bits.data() + static_cast<size_t>(r) * words; }
  const Word* Row(int r) const { return bits.data() + static_cast<size_t>(r) * words; }
  // Column c lives in word c / 64 at bit c % 64, e.g. c = 70 sets bit 6 of word 1.
  void Set(int r, int c) { Row(r)[c / 64] |= Word(1) << (c % 64); }
  bool Test(int r, int c) const { return (Row(r)[c / 64] >> (c % 64)) & 1; }
  // Row union used by the digraph passes and the closure; both rows must come from the same matrix
  // so their widths match.
  void OrInto(int dst, int src) {
    Word* d = Row(dst);
    const Word* s = Row(src);
    for (int i = 0; i < words; ++i) d[i] |= s[i];
  }
};

// Keys the kernel map by item list; the length seeds the hash and each item is folded in by
// multiply-and-xor, while equality stays the vector's own operator==.
struct KernelHash {
  size_t operator()(const std::vector<int>& v) const {
    size_t h = v.size();
    for (int x : v) h = h * 1000003u ^ static_cast<size_t>(x);
    return h;
  }
};

// The digraph traversal of DeRemer and Pennello, without recursion: every
// node's row becomes the union over everything reachable from it.
void Digraph(const std::vector<std::vector<int>>& relation, BitRows& f) {
  const int n = static_cast<int>(relation.size());
  // Marks finished nodes; it exceeds any stack depth (at most n), so taking the min with a
  // finished node never lowers a live node's depth.
  const int infinity = n + 2;
  std::vector<int> depth(n, 0), stack;
  // One frame per node under traversal, replacing a recursion level; edge is the next outgoing
  // edge to follow, and d keeps the entry depth because depth[x] is lowered as lower links are
  // found.
  struct Frame {
    int x;
    int d;  // the node's own depth on the stack
    size_t edge;
  };
  std::vector<Frame> frames;
  auto enter = [&](int x) {
    stack.push_back(x);
    depth[x] = static_cast<int>(stack.size());
    frames.push_back({x, depth[x], 0});
  };
  for (int root = 0; root < n; ++root) {
    // A node with no edges already holds its final row, so it is not used as a root; it is entered
    // later only if another node reaches it.
    if (depth[root] != 0 || relation[root].empty()) continue;
    enter(root);
    while (!frames.empty()) {
      Frame& fr = frames.back();
      const int x = fr.x;
      if (fr.edge < relation[x].size()) {
        int y = relation[x][fr.edge++];
        if (depth[y] == 0) {
          enter(y);
          continue;
        }
        // y was already entered: either it is still on the stack, and its depth links x into y's
        // cycle, or it is finished and infinity leaves depth[x] unchanged.
        depth[x] = std::min(depth[x], depth[y]);
        // A self-loop would only OR the row into itself.
        if (y != x) f.OrInto(x, y);
        continue;
      }
      const int d = fr.d;
      frames.pop_back();
      // An unchanged depth means x is the root of a strongly connected component: every node above
      // it on the stack shares x's row and is marked finished.
      if (depth[x] == d) {
        for (;;) {
          int top = stack.back();
          stack.pop_back();
          depth[top] = infinity;
          if (top == x) break;
          // Members of a cycle may have taken rows that were incomplete at the time, so each is
          // overwritten with the root's complete union.
          std::copy(f.Row(x), f.Row(x) + f.words, f.Row(top));
        }
      }
      // Returning to the parent: the parent inherits the child's lower link and its reachable set,
      // as the recursive call would have done.
      if (!frames.empty()) {
        int parent = frames.back().x;
        depth[parent] = std::min(depth[parent], depth[x]);
        f.OrInto(parent, x);
      }
    }
  }
}

}  // namespace

// Shifts of a state are sorted by symbol (touched is sorted before they are built), and the -1
// target sorts the probe before any real entry for that symbol; -1 means no transition.
int LalrTables::Goto(int state, int symbol) const {
  const auto& s = shifts[state];
  auto it = std::lower_bound(s.begin(), s.end(), std::make_pair(symbol, -1));
  return it != s.end() && it->first == symbol ? it->second : -1;
}

// Clears *out first; on exceeding max_states it fills *err and returns false, leaving only partial
// tables.
bool BuildTables(const YGrammar& g, LalrTables* out, std::string* err, int max_states) {
  LalrTables& t = *out;
  t = LalrTables();
  const int ntokens = g.ntokens;
  const int nsyms = static_cast<int>(g.symbols.size());
  const int nvars = nsyms - ntokens;
  const int nrules = static_cast<int>(g.rules.size());

  for (int r = 0; r < nrules; ++r) {
    // Items are indexes into ritem: each rule's rhs is followed by the marker -(r+1), and rrhs[r]
    // is the item ". rhs". Example: rule 0 = {5,1} and an empty rule 1 give ritem {5,1,-1,-2} and
    // rrhs {0,3}; the +1 keeps rule 0's marker away from symbol 0.
    t.rrhs.push_back(static_cast<int>(t.ritem.size()));
    for (int s : g.rules[r].rhs) t.ritem.push_back(s);
    t.ritem.push_back(-(r + 1));
  }

  // Rules per nonterminal, nullable nonterminals.
  std::vector<std::vector<int>> derives(nvars);
  // Nonterminal numbers start at ntokens, so they are shifted down to index the per-nonterminal
  // tables.
  for (int r = 0; r < nrules; ++r) derives[g.rules[r].lhs - ntokens].push_back(r);
  std::vector<char> nullable(nsyms, 0);
  // Fixed point: a nonterminal becomes nullable once any of its rules has an all-nullable rhs, so
  // empty rules qualify on the first pass; terminals stay 0.
  for (bool changed = true; changed;) {
    changed = false;
    for (int r = 0; r < nrules; ++r) {
      if (nullable[g.rules[r].lhs]) continue;
      bool all = true;
      for (int s : g.rules[r].rhs)
        if (!nullable[s]) {
          all = false;
          break;
        }
      if (all) {
        nullable[g.rules[r].lhs] = 1;
        changed = true;
      }
    }
  }

  // first_derives[A]: every rule whose item ". rhs" is in the closure of an
  // item before A, i.e. the rules of every B with A =>* B... by leftmost symbols.
  BitRows eff;
  // eff[a][b] says b can become the leftmost symbol of a sentential form from a; only rhs[0]
  // counts, because closure adds only items with the dot at the start.
  eff.Init(nvars, nvars);
  for (int a = 0; a < nvars; ++a) {
    eff.Set(a, a);
    for (int r : derives[a]) {
      const auto& rhs = g.rules[r].rhs;
      if (!rhs.empty() && rhs[0] >= ntokens) eff.Set(a, rhs[0] - ntokens);
    }
  }
  // Transitive closure (Warshall on rows).
  for (int k = 0; k < nvars; ++k)
    for (int a = 0; a < nvars; ++a)
      if (eff.Test(a, k)) eff.OrInto(a, k);
  // Example: with A -> B x and B -> c, the row of A holds the rules of A and of B.
  BitRows first_derives;
  first_derives.Init(nvars, nrules);
  for (int a = 0; a < nvars; ++a)
    for (int b = 0; b < nvars; ++b)
      if (eff.Test(a, b))
        for (int r : derives[b]) first_derives.Set(a, r);

  // LR(0) states.
  std::unordered_map<std::vector<int>, int, KernelHash> state_of;
  BitRows ruleset;
  ruleset.Init(1, nrules);
  std::vector<int> closure;
  // The merge below relies on the kernel being sorted ascending; rules come out of the bit row in
  // ascending order and rrhs grows with the rule number, so the closure is sorted and a kernel
  // item equal to a rule start is written once.
  auto close = [&](const std::vector<int>& kernel) {
    std::fill(ruleset.Row(0), ruleset.Row(0) + ruleset.words, 0);
    for (int item : kernel) {
      int s = t.ritem[item];
      if (s >= ntokens) {
        Word* d = ruleset.Row(0);
        const Word* src = first_derives.Row(s - ntokens);
        for (int i = 0; i < ruleset.words; ++i) d[i] |= src[i];
      }
    }
    closure.clear();
    size_t k = 0;
    const Word* row = ruleset.Row(0);
    for (int w = 0; w < ruleset.words; ++w) {
      Word bits = row[w];
      while (bits) {
        // Takes the lowest set bit, then clears it.
        int r = w * 64 + __builtin_ctzll(bits);
        bits &= bits - 1;
        int item = t.rrhs[r];
        while (k < kernel.size() && kernel[k] < item) closure.push_back(kernel[k++]);
        if (k < kernel.size() && kernel[k] == item) ++k;
        closure.push_back(item);
      }
    }
    while (k < kernel.size()) closure.push_back(kernel[k++]);
  };

  // State 0 is the start item of rule 0 alone.
  std::vector<int> k0;
  k0.push_back(t.rrhs[0]);
  t.kernels.push_back(k0);
  t.accessing_symbol.push_back(0);
  state_of[k0] = 0;
  std::vector<std::vector<int>> next_kernel(nsyms);
  std::vector<int> touched;
  // States are appended as they are found, so this index loop visits every state breadth-first
  // until no new kernel appears.
  for (size_t st = 0; st < t.kernels.size(); ++st) {
    close(t.kernels[st]);
    touched.clear();
    std::vector<int> reds;
    for (int item : closure) {
      int s = t.ritem[item];
      if (s < 0) {
        reds.push_back(-s - 1);
        continue;
      }
      if (s == 0) continue;  // $end is never shifted: the final state accepts on it
      // next_kernel is shared across states; touched remembers which symbols were filled so they
      // can be cleared afterwards, and closure order keeps each new kernel sorted, making it a
      // canonical map key.
      if (next_kernel[s].empty()) touched.push_back(s);
      next_kernel[s].push_back(item + 1);
    }
    std::sort(reds.begin(), reds.end());
    // Sorted symbols make each shift list ordered with terminals first, which Goto and the action
    // loop rely on; sorted reductions serve the lower_bound on rule numbers.
    std::sort(touched.begin(), touched.end());
    std::vector<std::pair<int, int>> sh;
    for (int s : touched) {
      auto it = state_of.find(next_kernel[s]);
      int to;
      if (it == state_of.end()) {
        to = static_cast<int>(t.kernels.size());
        if (to >= max_states) {
          *err = "the grammar needs more than " + std::to_string(max_states) + " states";
          return false;
        }
        state_of.emplace(next_kernel[s], to);
        t.kernels.push_back(next_kernel[s]);
        t.accessing_symbol.push_back(s);
      } else {
        to = it->second;
      }
      sh.emplace_back(s, to);
      next_kernel[s].clear();
    }
    t.shifts.push_back(std::move(sh));
    t.reductions.push_back(std::move(reds));
  }
  t.nstates = static_cast<int>(t.kernels.size());
  // Stays -1 when state 0 has no transition on the start symbol.
  t.final_state = t.Goto(0, g.start);

  // Nonterminal transitions, numbered by nonterminal then state.
  std::vector<int> goto_begin(nvars + 1, 0);
  // Counting sort: per-nonterminal counts, then prefix sums give each nonterminal's range; states
  // are scanned in ascending order, so from_state is ascending inside each range, as goto_index
  // requires.
  for (int st = 0; st < t.nstates; ++st)
    for (auto [s, to] : t.shifts[st])
      if (s >= ntokens) ++goto_begin[s - ntokens + 1];
  for (int a = 0; a < nvars; ++a) goto_begin[a + 1] += goto_begin[a];
  const int ngotos = goto_begin[nvars];
  std::vector<int> from_state(ngotos), to_state(ngotos);
  {
    std::vector<int> fill(goto_begin.begin(), goto_begin.end() - 1);
    for (int st = 0; st < t.nstates; ++st)
      for (auto [s, to] : t.shifts[st])
        if (s >= ntokens) {
          int i = fill[s - ntokens]++;
          from_state[i] = st;
          to_state[i] = to;
        }
  }
  // Binary search within nonterminal a's range; the caller must pass a transition that exists.
  auto goto_index = [&](int st, int a) {
    int lo = goto_begin[a - ntokens], hi = goto_begin[a - ntokens + 1];
    auto it = std::lower_bound(from_state.begin() + lo, from_state.begin() + hi, st);
    return static_cast<int>(it - from_state.begin());
  };

  // Direct reads and the reads relation.
  BitRows f;
  f.Init(ngotos, ntokens);
  std::vector<std::vector<int>> reads(ngotos);
  for (int i = 0; i < ngotos; ++i) {
    int to = to_state[i];
    // $end is never shifted, so reaching the final state reads it directly.
    if (to == t.final_state) f.Set(i, 0);
    for (auto [s, next] : t.shifts[to]) {
      // Terminals shifted after the transition are read directly; a nullable nonterminal
      // transition there adds a reads edge.
      if (s < ntokens)
        f.Set(i, s);
      else if (nullable[s])
        reads[i].push_back(goto_index(to, s));
    }
  }
  Digraph(reads, f);

  // Lookahead slots: one per (state, reduction).
  std::vector<int> la_begin(t.nstates + 1, 0);
  // Slot la_begin[st] + k holds the lookahead of the k-th reduction of state st.
  for (int st = 0; st < t.nstates; ++st) la_begin[st + 1] = la_begin[st] + static_cast<int>(t.reductions[st].size());
  const int nla = la_begin[t.nstates];
  std::vector<std::vector<int>> lookback(nla);
  std::vector<std::vector<int>> includes(ngotos);
  std::vector<int> path;
  for (int i = 0; i < ngotos; ++i) {
    // The nonterminal of transition i.
    const int lhs = static_cast<int>(std::upper_bound(goto_begin.begin(), goto_begin.end(), i) - goto_begin.begin()) -
                    1 + ntokens;
    // Walks each rule's rhs from the transition's source state; path[k] is the state before
    // rhs[k], and the end state holds the rule's completed item, which gets a lookback edge to i.
    for (int r : derives[lhs - ntokens]) {
      path.clear();
      int st = from_state[i];
      path.push_back(st);
      for (int s : g.rules[r].rhs) {
        st = t.Goto(st, s);
        path.push_back(st);
      }
      const auto& reds = t.reductions[st];
      int slot = static_cast<int>(std::lower_bound(reds.begin(), reds.end(), r) - reds.begin());
      lookback[la_begin[st] + slot].push_back(i);
      const auto& rhs = g.rules[r].rhs;
      // Scanning from the right, each nonterminal whose suffix is nullable inherits the Follow set
      // of transition i; the scan stops at a terminal or after a non-nullable symbol.
      for (int k = static_cast<int>(rhs.size()) - 1; k >= 0; --k) {
        int s = rhs[k];
        if (s < ntokens) break;
        includes[goto_index(path[k], s)].push_back(i);
        if (!nullable[s]) break;
      }
    }
  }
  Digraph(includes, f);

  BitRows la;
  la.Init(nla, ntokens);
  // Each reduction's lookahead is the union of the Follow sets of its lookback transitions.
  for (int l = 0; l < nla; ++l)
    for (int i : lookback[l]) {
      Word* d = la.Row(l);
      const Word* src = f.Row(i);
      for (int w = 0; w < la.words; ++w) d[w] |= src[w];
    }

  // Parse actions and conflicts.
  t.actions.resize(t.nstates);
  // 0 stands for no default reduction.
  t.default_reduction.assign(t.nstates, 0);
  t.sr_conflicts.assign(t.nstates, 0);
  t.rr_conflicts.assign(t.nstates, 0);
  t.rule_used.assign(nrules, false);
  for (int st = 0; st < t.nstates; ++st) {
    std::vector<ParseAction>& acts = t.actions[st];
    // Terminal shifts come first, so the first nonterminal ends them.
    for (auto [s, to] : t.shifts[st]) {
      if (s >= ntokens) break;
      acts.push_back({s, ActionCode::Shift, to, g.symbols[s].prec, g.symbols[s].assoc, 0});
    }
    const auto& reds = t.reductions[st];
    for (size_t k = 0; k < reds.size(); ++k) {
      const Word* row = la.Row(la_begin[st] + static_cast<int>(k));
      for (int w = 0; w < la.words; ++w) {
        Word bits = row[w];
        while (bits) {
          int s = w * 64 + __builtin_ctzll(bits);
          bits &= bits - 1;
          acts.push_back({s, ActionCode::Reduce, reds[k], g.rules[reds[k]].prec, g.rules[reds[k]].assoc, 0});
        }
      }
    }
    // Within a symbol the shift precedes the reductions and the reductions ascend by rule, so the
    // first action is the winner unless precedence decides.
    std::stable_sort(acts.begin(), acts.end(), [](const ParseAction& x, const ParseAction& y) {
      if (x.symbol != y.symbol) return x.symbol < y.symbol;
      if (x.code != y.code) return x.code == ActionCode::Shift;
      return x.number < y.number;
    });
    int sr = 0, rr = 0, symbol = -1;
    ParseAction* pref = nullptr;
    for (ParseAction& p : acts) {
      if (p.symbol != symbol) {
        pref = &p;
        symbol = p.symbol;
      } else if (st == t.final_state && symbol == 0) {
        ++sr;
        p.suppressed = 1;
      } else if (pref && pref->code == ActionCode::Shift) {
        // suppressed 2 marks an action removed by precedence and is not counted as a conflict: the
        // higher precedence wins, left associativity keeps the reduce, right keeps the shift, and
        // otherwise both go.
        if (pref->prec > 0 && p.prec > 0) {
          if (pref->prec < p.prec) {
            pref->suppressed = 2;
            pref = &p;
          } else if (pref->prec > p.prec) {
            p.suppressed = 2;
          } else if (pref->assoc == Assoc::Left) {
            pref->suppressed = 2;
            pref = &p;
          } else if (pref->assoc == Assoc::Right) {
            p.suppressed = 2;
          } else {
            pref->suppressed = 2;
            p.suppressed = 2;
          }
        } else {
          // Without precedence on both sides the shift is kept and the conflict counted.
          ++sr;
          p.suppressed = 1;
        }
      } else {
        // Reduce/reduce: the lower-numbered rule, first after sorting, is kept.
        ++rr;
        p.suppressed = 1;
      }
    }
    t.sr_conflicts[st] = sr;
    t.rr_conflicts[st] = rr;
    t.sr_total += sr;
    t.rr_total += rr;
    // The default reduction: the only rule reduced in the state when it shifts no token.
    int rule = 0, count = 0;
    bool sole = true;
    for (const ParseAction& p : acts) {
      if (p.suppressed > 1) continue;
      if (p.code == ActionCode::Shift) {
        sole = false;
        break;
      }
      if (rule > 0 && p.number != rule) {
        sole = false;
        break;
      }
      if (p.symbol != 1) ++count;
      rule = p.number;
    }
    if (sole && count > 0) t.default_reduction[st] = rule;
    // A rule counts as used only when it survives as a reduction somewhere.
    for (const ParseAction& p : acts)
      if (p.code == ActionCode::Reduce && p.suppressed == 0) t.rule_used[p.number] = true;
  }
  // Rule 0 is counted as used in every case.
  t.rule_used[0] = true;
  for (int r = 0; r < nrules; ++r)
    if (!t.rule_used[r]) ++t.unused_rules;
  return true;
}

}  // namespace yacc
