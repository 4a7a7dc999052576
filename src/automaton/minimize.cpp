// Minimisation of a complete deterministic automaton.
//
// Two states are distinguishable when one is final and the other is not, or
// when some symbol leads them to distinguishable states.  The classes of
// indistinguishable states form the coarsest partition of final / non-final
// that is stable under every symbol, which Hopcroft's partition refinement
// finds in O(n k log n): a block split by a splitter queues only the smaller
// half as a new splitter, so every state is re-examined at most log n
// times.  A missing move counts as a move to a class of its own (a sink in a
// block no state joins), so an incomplete automaton is never merged into a
// wrong language.
//
// The merge then keeps, in every class, the state that comes first in the
// array: each later member i is folded into that state j in increasing
// order of i.  Every state k with a move to i either gives its labels to its
// move to j (when it has one, and the move to i is deleted) or has the move
// retargeted to j; i loses its own moves and is deleted at the end, in
// increasing order.  Deletions move the last state into the freed slot, and
// the result keeps that order.  The same merge runs on the records and on
// the integer table of the expression pipeline (deterministic_table.h),
// which must end in the same states, order, moves and labels.
#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "automaton/automaton_transformation.h"
#include "automaton/deterministic_table.h"
#include "automaton/state_index.h"

namespace ludrix {
namespace {

// The labels a deterministic automaton's AddCondition would append, with the
// transition's labels kept in their sort order; appending one by one would
// re-sort every label of the automaton each time.
void AddLabels(ATransition& t, const std::vector<std::string>& reads) {
  if (reads.empty()) return;
  for (const auto& read : reads) {
    auto c = std::make_unique<ACondition>();
    c->Read = read;
    c->Layout.FontSize = t.Layout.FontSize;
    c->Layout.FontColor = t.Layout.FontColor;
    t.Conditions.push_back(std::move(c));
  }
  std::stable_sort(t.Conditions.begin(), t.Conditions.end(), [](const auto& x, const auto& y) {
    return std::tie(x->Read, x->Write, x->TopOfStack, x->Output) <
           std::tie(y->Read, y->Write, y->TopOfStack, y->Output);
  });
}

// Hopcroft's refinement.  succ[q * symbols + a] is q's target on a or -1;
// returns each state's class and sets *count to the number of classes.
std::vector<int> CoarsestClasses(int n, int symbols, const std::vector<int>& succ, const std::vector<char>& final,
                                 int* count) {
  const int total = n + 1;  // state n is the sink of the missing moves
  const int k = symbols;
  auto target = [&](int q, int a) {
    if (q == n) return n;
    const int t = succ[static_cast<size_t>(q) * k + a];
    return t < 0 ? n : t;
  };
  // Predecessors per symbol and target, as one array with offsets.
  std::vector<int> start(static_cast<size_t>(k) * (total + 1), 0);
  std::vector<int> sources(static_cast<size_t>(k) * total);
  for (int a = 0; a < k; ++a) {
    int* row = &start[static_cast<size_t>(a) * (total + 1)];
    for (int q = 0; q < total; ++q) ++row[target(q, a) + 1];
    for (int t = 0; t < total; ++t) row[t + 1] += row[t];
    std::vector<int> fill(row, row + total);
    for (int q = 0; q < total; ++q) sources[static_cast<size_t>(a) * total + fill[target(q, a)]++] = q;
  }
  std::vector<int> elems(total), pos(total), block_of(total);
  std::vector<int> first, end, marked;
  auto add_block = [&](int from, int to) {
    first.push_back(from);
    end.push_back(to);
    marked.push_back(0);
    for (int i = from; i < to; ++i) block_of[elems[i]] = static_cast<int>(first.size()) - 1;
  };
  int filled = 0;
  for (int pass = 0; pass < 3; ++pass) {
    const int from = filled;
    for (int q = 0; q < total; ++q) {
      const int group = q == n ? 2 : final[q] ? 1 : 0;
      if (group == pass) elems[filled++] = q;
    }
    if (filled > from) add_block(from, filled);
  }
  for (int i = 0; i < total; ++i) pos[elems[i]] = i;
  std::vector<char> queued;
  std::vector<std::pair<int, int>> work;
  auto queue = [&](int block, int a) {
    const size_t at = static_cast<size_t>(block) * k + a;
    if (queued.size() <= at) queued.resize((static_cast<size_t>(first.size()) + 1) * k, 0);
    if (queued[at]) return;
    queued[at] = 1;
    work.emplace_back(block, a);
  };
  for (int b = 0; b < static_cast<int>(first.size()); ++b)
    for (int a = 0; a < k; ++a) queue(b, a);
  std::vector<int> splitter, touched;
  while (!work.empty()) {
    const auto [b, a] = work.back();
    work.pop_back();
    queued[static_cast<size_t>(b) * k + a] = 0;
    splitter.assign(elems.begin() + first[b], elems.begin() + end[b]);
    touched.clear();
    const int* row = &start[static_cast<size_t>(a) * (total + 1)];
    const int* from = &sources[static_cast<size_t>(a) * total];
    for (int t : splitter) {
      for (int i = row[t]; i < row[t + 1]; ++i) {
        const int p = from[i];
        const int x = block_of[p];
        const int slot = first[x] + marked[x];
        if (pos[p] < slot) continue;  // marked already
        const int other = elems[slot];
        std::swap(elems[pos[p]], elems[slot]);
        pos[other] = pos[p];
        pos[p] = slot;
        if (marked[x]++ == 0) touched.push_back(x);
      }
    }
    for (int x : touched) {
      const int m = marked[x];
      marked[x] = 0;
      if (m == end[x] - first[x]) continue;
      const int split_at = first[x] + m;
      add_block(first[x], split_at);
      first[x] = split_at;
      const int y = static_cast<int>(first.size()) - 1;
      for (int c = 0; c < k; ++c) {
        const size_t at = static_cast<size_t>(x) * k + c;
        if (at < queued.size() && queued[at]) {
          queue(y, c);
        } else {
          queue(end[y] - first[y] < end[x] - first[x] ? y : x, c);
        }
      }
    }
  }
  std::vector<int> cls(block_of.begin(), block_of.begin() + n);
  std::vector<char> seen(first.size(), 0);
  *count = 0;
  for (int c : cls) {
    if (!seen[c]) {
      seen[c] = 1;
      ++*count;
    }
  }
  return cls;
}

}  // namespace

void TAutomatonTransformation::Minimize() {
  AAutomaton& src = a_.Automaton;
  const int n = static_cast<int>(src.States.size());
  if (n < 2) return;
  StateIndex index(src);
  const int symbol_count = static_cast<int>(src.Alphabet.size());

  // succ[q * symbols + a]: the target of q's first move reading a, or -1.
  std::vector<int> succ(static_cast<size_t>(n) * symbol_count, -1);
  {
    std::unordered_map<std::string, int> symbol_position;
    for (int s = 0; s < symbol_count; ++s) symbol_position.emplace(src.Alphabet[s]->Value, s);
    for (int q = 0; q < n; ++q) {
      for (const auto& t : src.States[q]->Transitions) {
        int target = index.Find(t->Target);
        for (const auto& c : t->Conditions) {
          auto it = symbol_position.find(c->Read);
          if (it == symbol_position.end()) continue;
          int& cell = succ[static_cast<size_t>(q) * symbol_count + it->second];
          if (cell == -1) cell = target;
        }
      }
    }
  }

  std::vector<char> final(n);
  for (int q = 0; q < n; ++q) final[q] = src.States[q]->Final ? 1 : 0;
  int class_count = 0;
  const std::vector<int> cls = CoarsestClasses(n, symbol_count, succ, final, &class_count);
  if (class_count == n) return;

  std::vector<int> first_of_class(n, -1);
  // Who has a move to whom, kept current while moves are retargeted.
  std::vector<std::vector<int>> predecessors(n);
  for (int k = 0; k < n; ++k) {
    for (const auto& t : src.States[k]->Transitions) {
      int target = index.Find(t->Target);
      if (target >= 0) predecessors[target].push_back(k);
    }
  }
  std::vector<AStatement*> removed;
  for (int i = 0; i < n; ++i) {
    int& first = first_of_class[cls[i]];
    if (first < 0) {
      first = i;
      continue;
    }
    const int j = first;
    AStatement* si = src.States[i].get();
    AStatement* sj = src.States[j].get();
    const std::string name_i = si->Name;
    const std::string name_j = sj->Name;
    std::vector<int>& preds = predecessors[i];
    std::sort(preds.begin(), preds.end());
    preds.erase(std::unique(preds.begin(), preds.end()), preds.end());
    for (int k : preds) {
      AStatement* sk = src.States[k].get();
      ATransition* to_i = a_.FindTransition(sk, name_i);
      if (!to_i) continue;
      if (ATransition* to_j = a_.FindTransition(sk, name_j)) {
        std::vector<std::string> missing;
        for (const auto& c : to_i->Conditions)
          if (!a_.FindCondition(to_j, c->Read)) missing.push_back(c->Read);
        AddLabels(*to_j, missing);
        a_.DeleteTransition(sk, name_i);
      } else {
        to_i->Target = name_j;
        predecessors[j].push_back(k);
      }
    }
    if (src.InitialState == name_i) src.InitialState = name_j;
    si->Transitions.clear();
    removed.push_back(si);
  }

  // Nothing refers to the removed states any more, so deleting them is the
  // array removal alone: the last state moves into the freed slot.
  auto& states = src.States;
  std::unordered_map<const AStatement*, size_t> position;
  for (size_t k = 0; k < states.size(); ++k) position.emplace(states[k].get(), k);
  for (AStatement* gone : removed) {
    const size_t at = position.at(gone);
    const size_t last = states.size() - 1;
    if (at != last) {
      position[states[last].get()] = at;
      states[at] = std::move(states[last]);
    }
    states.pop_back();
  }
}

void MinimizeTable(DeterministicTable& table) {
  const int n = static_cast<int>(table.order.size());
  if (n < 2) return;
  const int symbol_count = static_cast<int>(table.symbol_rank.size());
  // Right after the construction the stored order is the numbering.
  std::vector<int> succ(static_cast<size_t>(n) * symbol_count, -1);
  for (int q = 0; q < n; ++q) {
    for (const auto& move : table.moves[q]) {
      for (int a : move.symbols) {
        int& cell = succ[static_cast<size_t>(q) * symbol_count + a];
        if (cell == -1) cell = move.target;
      }
    }
  }
  int class_count = 0;
  const std::vector<int> cls = CoarsestClasses(n, symbol_count, succ, table.final, &class_count);
  if (class_count == n) return;

  auto find = [](const std::vector<DeterministicMove>& moves, int target) {
    for (size_t m = 0; m < moves.size(); ++m)
      if (moves[m].target == target) return static_cast<int>(m);
    return -1;
  };
  std::vector<int> first_of_class(n, -1);
  std::vector<std::vector<int>> predecessors(n);
  for (int k = 0; k < n; ++k) {
    for (const auto& move : table.moves[k]) predecessors[move.target].push_back(k);
  }
  std::vector<int> removed;
  for (int i = 0; i < n; ++i) {
    int& first = first_of_class[cls[i]];
    if (first < 0) {
      first = i;
      continue;
    }
    const int j = first;
    std::vector<int>& preds = predecessors[i];
    std::sort(preds.begin(), preds.end());
    preds.erase(std::unique(preds.begin(), preds.end()), preds.end());
    for (int k : preds) {
      auto& moves = table.moves[k];
      const int to_i = find(moves, i);
      if (to_i < 0) continue;
      const int to_j = find(moves, j);
      if (to_j >= 0) {
        std::vector<int>& labels = moves[to_j].symbols;
        std::vector<int> missing;
        for (int a : moves[to_i].symbols)
          if (std::find(labels.begin(), labels.end(), a) == labels.end()) missing.push_back(a);
        labels.insert(labels.end(), missing.begin(), missing.end());
        std::stable_sort(labels.begin(), labels.end(),
                         [&](int x, int y) { return table.symbol_rank[x] < table.symbol_rank[y]; });
        if (static_cast<size_t>(to_i) + 1 != moves.size()) moves[to_i] = std::move(moves.back());
        moves.pop_back();
      } else {
        moves[to_i].target = j;
        predecessors[j].push_back(k);
      }
    }
    if (table.initial == i) table.initial = j;
    table.moves[i].clear();
    removed.push_back(i);
  }
  std::vector<int> position(n);
  for (int k = 0; k < n; ++k) position[table.order[k]] = k;
  for (int gone : removed) {
    const int at = position[gone];
    const int last = static_cast<int>(table.order.size()) - 1;
    if (at != last) {
      position[table.order[last]] = at;
      table.order[at] = table.order[last];
    }
    table.order.pop_back();
  }
}

void DeleteTrap(DeterministicTable& table) {
  if (table.trap < 0) return;
  auto& order = table.order;
  const auto found = std::find(order.begin(), order.end(), table.trap);
  if (found == order.end()) return;
  const size_t at = static_cast<size_t>(found - order.begin());
  for (int s : order) {
    if (s == table.trap) continue;
    auto& moves = table.moves[s];
    for (size_t m = 0; m < moves.size();) {
      if (moves[m].target == table.trap) {
        if (m + 1 != moves.size()) moves[m] = std::move(moves.back());
        moves.pop_back();
      } else {
        ++m;
      }
    }
  }
  order[at] = order.back();
  order.pop_back();
  if (table.initial == table.trap) table.initial = order.empty() ? -1 : order[0];
}

}  // namespace ludrix
