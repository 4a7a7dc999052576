// Subset construction.  A state of the deterministic result stands for the
// list of original states it may be in, named by joining their names with
// "-" ("q0-q1"); the empty list becomes "Trap".
//
// The lists are not sorted: the successor of a list on a symbol takes the
// members in list order and, for each, the targets of its table cell in
// label order, each once.  The same set reached in another order is
// therefore another state (minimisation merges them later), and the states
// appear in the order of a depth-first expansion over the alphabet.  Both
// facts decide the names and the order of the result, which the editor
// shows, so they are kept exactly; the work behind them is made cheap by
// holding the lists one after another in one array of positions, found
// again through an open-addressing table of their hashes, by replacing the
// recursion with an explicit stack of (state, next symbol) frames, and by
// settling every state and symbol once: an expansion that reaches a state
// again only passes over the symbols settled before.
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "automaton/automaton_transformation.h"
#include "automaton/deterministic_table.h"
#include "automaton/state_index.h"

namespace ludrix {
namespace {

struct SubsetTransition {
  int target;
  std::vector<int> symbols;  // symbol positions, in the order added
};

// The lists of the constructed states, one after another in one array, and
// each state's target per symbol.
struct Subsets {
  std::vector<int> pool;
  std::vector<size_t> offset{0};  // list d is pool[offset[d], offset[d + 1])
  std::vector<int> successor;     // successor[d * symbols + a], -1 while unknown
  std::vector<char> final;        // whether list d holds a final state
  int symbol_count = 0;

  size_t Count() const { return offset.size() - 1; }
  const int* Begin(size_t d) const { return pool.data() + offset[d]; }
  const int* End(size_t d) const { return pool.data() + offset[d + 1]; }
  size_t Size(size_t d) const { return offset[d + 1] - offset[d]; }

  // The transitions of state d in the order the construction made them:
  // a state's symbols are settled in increasing order (every expansion runs
  // through the alphabet and skips the symbols settled before), a move is
  // made when its target first comes up, and later symbols join it.
  std::vector<SubsetTransition> Moves(size_t d) const {
    std::vector<SubsetTransition> moves;
    for (int a = 0; a < symbol_count; ++a) {
      const int target = successor[d * symbol_count + a];
      if (target < 0) continue;
      auto it = std::find_if(moves.begin(), moves.end(), [&](const SubsetTransition& m) { return m.target == target; });
      if (it == moves.end()) {
        moves.push_back({target, {a}});
      } else {
        it->symbols.push_back(a);
      }
    }
    return moves;
  }
};

// FNV-1a over a list of positions, as PositionListHash, one step at a time.
constexpr size_t kHashStart = 1469598103934665603ull;
size_t HashStep(size_t h, int x) { return (h ^ static_cast<size_t>(x)) * 1099511628211ull; }

// The cells of the records, read as the subset construction reads them.
MoveCells CellsOf(const AAutomaton& src, const StateIndex& index) {
  MoveCells m;
  const int symbol_count = static_cast<int>(src.Alphabet.size());
  m.symbol_count = symbol_count;
  std::unordered_map<std::string, int> symbol_position;
  for (int s = 0; s < symbol_count; ++s) symbol_position.emplace(src.Alphabet[s]->Value, s);
  const int n = static_cast<int>(src.States.size());
  m.final.resize(n);
  m.start.reserve(static_cast<size_t>(n) * symbol_count + 1);
  std::vector<std::vector<int>> cells(symbol_count);
  for (int q = 0; q < n; ++q) {
    m.final[q] = src.States[q]->Final ? 1 : 0;
    for (auto& cell : cells) cell.clear();
    for (const auto& t : src.States[q]->Transitions) {
      int target = index.Find(t->Target);
      if (target < 0) continue;
      for (const auto& c : t->Conditions) {
        auto it = symbol_position.find(c->Read);
        if (it != symbol_position.end()) cells[it->second].push_back(target);
      }
    }
    for (const auto& cell : cells) {
      m.targets.insert(m.targets.end(), cell.begin(), cell.end());
      m.start.push_back(m.targets.size());
    }
  }
  return m;
}

// Numbers the cells by their content: cells with the same targets in the
// same order get one number and share one copy, targets[first[c]] up to
// targets[last[c]].  Open addressing over the cells' hashes, so the
// million cells of a long expression cost no allocation each.
struct CellNumbers {
  std::vector<int> number, first, last, targets;

  explicit CellNumbers(const MoveCells& moves) {
    const size_t count = moves.CellCount();
    number.resize(count);
    first.resize(count);
    last.resize(count);
    size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    std::vector<int> slots(capacity, -1);
    std::vector<size_t> hashes;
    std::vector<int> representative;  // by number: the first cell with it
    for (size_t c = 0; c < count; ++c) {
      const int* begin = moves.Begin(c);
      const int* end = moves.End(c);
      size_t h = kHashStart;
      for (const int* x = begin; x != end; ++x) h = HashStep(h, *x);
      size_t i = h & (capacity - 1);
      while (slots[i] >= 0) {
        const int id = slots[i];
        const size_t r = static_cast<size_t>(representative[id]);
        if (hashes[id] == h && std::equal(begin, end, moves.Begin(r), moves.End(r))) break;
        i = (i + 1) & (capacity - 1);
      }
      if (slots[i] < 0) {
        slots[i] = static_cast<int>(hashes.size());
        hashes.push_back(h);
        representative.push_back(static_cast<int>(c));
        first[c] = static_cast<int>(targets.size());
        targets.insert(targets.end(), begin, end);
        last[c] = static_cast<int>(targets.size());
      } else {
        const size_t r = static_cast<size_t>(representative[slots[i]]);
        first[c] = first[r];
        last[c] = last[r];
      }
      number[c] = slots[i];
    }
  }
};

// The construction itself, on positions; false past budget states.
bool ConstructSubsets(const MoveCells& moves, int initial, size_t budget, Subsets* out, std::string* err) {
  const int symbol_count = moves.symbol_count;
  out->symbol_count = symbol_count;
  const int n = static_cast<int>(moves.final.size());
  // A list often holds many states with the same cell, and only the first
  // of them adds anything to the successor.
  const CellNumbers numbers(moves);
  const std::vector<int>& cell_number = numbers.number;
  const std::vector<int>& cell_start = numbers.first;
  const std::vector<int>& cell_end = numbers.last;
  const std::vector<int>& targets = numbers.targets;
  std::vector<int> cell_stamp(moves.CellCount(), -1);

  std::vector<int>& pool = out->pool;
  std::vector<size_t>& offset = out->offset;
  std::vector<int>& successor = out->successor;
  // The lists known so far, by an open-addressing table of their numbers:
  // no allocation per list or per look-up.
  std::vector<int> slots(1024, -1);
  std::vector<size_t> hashes;
  auto same = [&](int id, const int* begin, size_t size) {
    return offset[id + 1] - offset[id] == size &&
           (size == 0 || std::equal(begin, begin + size, pool.data() + offset[id]));
  };
  auto slot_of = [&](const int* begin, size_t size, size_t hash) {
    const size_t mask = slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const int id = slots[i];
      if (id < 0 || (hashes[id] == hash && same(id, begin, size))) return i;
    }
  };
  const std::vector<char>& final_state = moves.final;
  auto find_or_add = [&](const std::vector<int>& list, size_t hash) {
    size_t slot = slot_of(list.data(), list.size(), hash);
    if (slots[slot] >= 0) return slots[slot];
    const int id = static_cast<int>(hashes.size());
    pool.insert(pool.end(), list.begin(), list.end());
    offset.push_back(pool.size());
    hashes.push_back(hash);
    successor.resize(successor.size() + symbol_count, -1);
    char is_final = 0;
    for (int m : list) is_final |= final_state[m];
    out->final.push_back(is_final);
    slots[slot] = id;
    if (hashes.size() * 2 > slots.size()) {
      std::vector<int> grown(slots.size() * 2, -1);
      slots.swap(grown);
      for (int k = 0; k <= id; ++k) {
        const size_t from = offset[k], size = offset[k + 1] - from;
        slots[slot_of(pool.data() + from, size, hashes[k])] = k;
      }
    }
    return id;
  };
  find_or_add({initial}, HashStep(kHashStart, initial));

  std::vector<int> stamp(n, -1);
  int stamp_value = 0;
  struct Frame {
    int state;
    int next_symbol;
  };
  // A frame expands its state over the whole alphabet; a symbol settled
  // before (by an earlier frame of the same state) adds nothing and
  // starts no frame, so it is skipped without computing its list again.
  std::vector<Frame> stack{{0, 0}};
  std::vector<int> list;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next_symbol == symbol_count) {
      stack.pop_back();
      continue;
    }
    const int s = top.state;
    const int a = top.next_symbol++;
    if (successor[static_cast<size_t>(s) * symbol_count + a] >= 0) continue;
    list.clear();
    size_t hash = kHashStart;
    ++stamp_value;
    for (const int *m = out->Begin(s), *last = out->End(s); m != last; ++m) {
      const size_t c = static_cast<size_t>(*m) * symbol_count + a;
      if (cell_stamp[cell_number[c]] == stamp_value) continue;
      cell_stamp[cell_number[c]] = stamp_value;
      for (int i = cell_start[c]; i < cell_end[c]; ++i) {
        const int t = targets[i];
        if (stamp[t] != stamp_value) {
          stamp[t] = stamp_value;
          list.push_back(t);
          hash = HashStep(hash, t);
        }
      }
    }
    const int target = find_or_add(list, hash);
    if (hashes.size() > budget) {
      if (err)
        *err = "The deterministic automaton would have more than " + std::to_string(budget) +
               " states; the conversion was stopped.";
      return false;
    }
    successor[static_cast<size_t>(s) * symbol_count + a] = target;
    stack.push_back({target, 0});
  }
  return true;
}

}  // namespace

bool TAutomatonTransformation::Determinize(std::string* err) {
  AAutomaton& src = a_.Automaton;
  a_.RemoveEpsilonSelfLoops();
  StateIndex index(src);
  int initial = index.Find(src.InitialState);
  if (src.InitialState.empty() || src.States.size() <= 1 || initial < 0) {
    src.Kind = kKindDEA;
    return true;
  }
  Subsets subsets;
  if (!ConstructSubsets(CellsOf(src, index), initial, state_budget_, &subsets, err)) return false;
  const size_t count = subsets.Count();

  // Names: the first state keeps the initial state's name, the others join
  // their members with "-", and the empty list takes the first free "Trap"
  // name (Trap, Trap0, Trap1, ...).
  std::vector<std::string> names(count);
  names[0] = src.InitialState;
  int empty_state = -1;
  std::unordered_set<std::string> taken{names[0]};
  for (size_t d = 1; d < count; ++d) {
    std::string name;
    for (const int* m = subsets.Begin(d); m != subsets.End(d); ++m) {
      if (m != subsets.Begin(d)) name += '-';
      name += src.States[*m]->Name;
    }
    if (subsets.Size(d) == 0) empty_state = static_cast<int>(d);
    // Names with "-" of their own can make two lists read alike ("q0-q1"
    // alone and q0 with q1); two states of one name would merge their moves
    // on every look-up, so the later one gets a subscript number.
    if (!name.empty() && taken.count(name)) {
      int n = 1;
      while (taken.count(name + "_" + std::to_string(n))) ++n;
      name += "_" + std::to_string(n);
    }
    taken.insert(name);
    names[d] = std::move(name);
  }
  if (empty_state >= 0) {
    std::string trap = "Trap";
    for (int k = 0; taken.count(trap); ++k) trap = "Trap" + std::to_string(k);
    names[empty_state] = trap;
  }

  // The new automaton keeps the model's own arrangement rules; callers
  // arrange the result afterwards.
  TAutomaton d(a_.GetPrompter());
  d.BeginBulkLoad();
  for (const auto& item : src.Alphabet) d.AddInputSymbol(item->Value);
  std::vector<AStatement*> states;
  states.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    AStatement* st = d.AddState(names[k]);
    for (const int* m = subsets.Begin(k); m != subsets.End(k); ++m) st->Final |= src.States[*m]->Final;
    states.push_back(st);
  }
  for (size_t k = 0; k < count; ++k) {
    for (const auto& move : subsets.Moves(k)) {
      ATransition* t = d.AddTransition(states[k], names[move.target]);
      for (int sym : move.symbols) d.AddCondition(t, src.Alphabet[sym]->Value);
    }
  }
  d.EndBulkLoad();

  src.Kind = kKindDEA;
  src.Alphabet = std::move(d.Automaton.Alphabet);
  src.StackAlphabet.clear();
  src.States = std::move(d.Automaton.States);
  src.Comments.clear();
  src.InitialState = names[0];
  src.InitialChar.clear();
  return true;
}

bool BuildDeterministicTable(TAutomaton& a, size_t budget, DeterministicTable* table, std::string* err) {
  a.RemoveEpsilonSelfLoops();
  *table = DeterministicTable();
  const AAutomaton& src = a.Automaton;
  StateIndex index(src);
  if (src.InitialState.empty() || src.States.size() <= 1 || index.Find(src.InitialState) < 0) return true;
  return BuildDeterministicTable(src, CellsOf(src, index), budget, table, err);
}

bool BuildDeterministicTable(const AAutomaton& src, const MoveCells& moves, size_t budget, DeterministicTable* table,
                             std::string* err) {
  // Only the alphabet, the initial state and the names "Trap" count here.
  FlatAutomaton flat;
  for (const auto& item : src.Alphabet) flat.symbols.push_back(item->Value);
  for (const auto& state : src.States) flat.named_trap.push_back(state->Name == "Trap" ? 1 : 0);
  flat.final.resize(src.States.size());
  flat.has_initial = !src.InitialState.empty();
  // The first state of the initial state's name; one look-up needs no index.
  for (size_t q = 0; q < src.States.size() && flat.initial < 0; ++q)
    if (src.States[q]->Name == src.InitialState) flat.initial = static_cast<int>(q);
  return BuildDeterministicTable(flat, moves, budget, table, err);
}

bool BuildDeterministicTable(const FlatAutomaton& src, const MoveCells& moves, size_t budget, DeterministicTable* table,
                             std::string* err) {
  *table = DeterministicTable();
  const int initial = src.initial;
  if (!src.has_initial || src.StateCount() <= 1 || initial < 0) return true;
  Subsets subsets;
  if (!ConstructSubsets(moves, initial, budget, &subsets, err)) return false;
  const size_t count = subsets.Count();

  const int symbol_count = static_cast<int>(src.symbols.size());
  std::vector<int> by_text(symbol_count);
  for (int s = 0; s < symbol_count; ++s) by_text[s] = s;
  std::stable_sort(by_text.begin(), by_text.end(), [&](int x, int y) { return src.symbols[x] < src.symbols[y]; });
  table->symbol_rank.assign(symbol_count, 0);
  for (int r = 0; r < symbol_count; ++r) table->symbol_rank[by_text[r]] = r;

  table->order.resize(count);
  table->moves.resize(count);
  table->final = std::move(subsets.final);
  for (size_t d = 0; d < count; ++d) {
    table->order[d] = static_cast<int>(d);
    // The moves as Moves() lists them, with each move's symbols in the
    // order of their texts, as the records' labels are sorted when the
    // bulk load ends (symbols come in increasing position, ranks differ).
    auto& moves = table->moves[d];
    for (int a = 0; a < symbol_count; ++a) {
      const int target = subsets.successor[d * symbol_count + a];
      if (target < 0) continue;
      auto it = std::find_if(moves.begin(), moves.end(),
                             [&](const DeterministicMove& m) { return m.target == target; });
      if (it == moves.end()) {
        moves.push_back({target, {a}});
        continue;
      }
      auto& symbols = it->symbols;
      const int rank = table->symbol_rank[a];
      auto at = std::find_if(symbols.begin(), symbols.end(), [&](int x) { return table->symbol_rank[x] > rank; });
      symbols.insert(at, a);
    }
  }
  table->initial = 0;
  // Determinize's names: the first state keeps the initial state's name, a
  // list of one state that state's name (lists of more hold a "-"), a
  // repeated name gets a suffix, and the empty list takes "Trap" when no
  // state has that name yet.
  table->trap = -1;
  if (src.named_trap[initial]) table->trap = 0;
  for (size_t d = 1; d < count && table->trap < 0; ++d) {
    if (subsets.Size(d) == 1 && src.named_trap[*subsets.Begin(d)]) table->trap = static_cast<int>(d);
  }
  for (size_t d = 1; d < count && table->trap < 0; ++d) {
    if (subsets.Size(d) == 0) table->trap = static_cast<int>(d);
  }
  return true;
}

}  // namespace ludrix
