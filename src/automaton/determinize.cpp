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
// holding the lists as position vectors in a hash map and by replacing the
// recursion with an explicit stack of (state, next symbol) frames.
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

struct Subsets {
  std::vector<std::vector<int>> members;
  std::vector<std::vector<SubsetTransition>> moves;
};

// The construction itself, on positions; false past budget states.
bool ConstructSubsets(const AAutomaton& src, const StateIndex& index, int initial, size_t budget, Subsets* out,
                      std::string* err) {
  const int symbol_count = static_cast<int>(src.Alphabet.size());
  std::unordered_map<std::string, int> symbol_position;
  for (int s = 0; s < symbol_count; ++s) symbol_position.emplace(src.Alphabet[s]->Value, s);

  // The table cells: cells[state * symbols + symbol] = targets in label order.
  const int n = static_cast<int>(src.States.size());
  std::vector<std::vector<int>> cells(static_cast<size_t>(n) * symbol_count);
  for (int q = 0; q < n; ++q) {
    for (const auto& t : src.States[q]->Transitions) {
      int target = index.Find(t->Target);
      if (target < 0) continue;
      for (const auto& c : t->Conditions) {
        auto it = symbol_position.find(c->Read);
        if (it != symbol_position.end()) cells[static_cast<size_t>(q) * symbol_count + it->second].push_back(target);
      }
    }
  }

  std::vector<std::vector<int>>& members = out->members;
  std::vector<std::vector<SubsetTransition>>& moves = out->moves;
  // The lists known so far, by an open-addressing table of their numbers:
  // one allocation per list (its member vector) and none per look-up.
  std::vector<int> slots(1024, -1);
  std::vector<size_t> hashes;
  auto slot_of = [&](const std::vector<int>& list, size_t hash) {
    const size_t mask = slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const int id = slots[i];
      if (id < 0 || (hashes[id] == hash && members[id] == list)) return i;
    }
  };
  auto find_or_add = [&](const std::vector<int>& list) {
    const size_t hash = PositionListHash()(list);
    size_t slot = slot_of(list, hash);
    if (slots[slot] >= 0) return slots[slot];
    const int id = static_cast<int>(members.size());
    members.push_back(list);
    hashes.push_back(hash);
    moves.emplace_back();
    slots[slot] = id;
    if (members.size() * 2 > slots.size()) {
      std::vector<int> grown(slots.size() * 2, -1);
      slots.swap(grown);
      for (int k = 0; k <= id; ++k) slots[slot_of(members[k], hashes[k])] = k;
    }
    return id;
  };
  find_or_add({initial});

  std::vector<int> stamp(n, -1);
  int stamp_value = 0;
  struct Frame {
    int state;
    int next_symbol;
  };
  std::vector<Frame> stack{{0, 0}};
  std::vector<int> successor;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next_symbol == symbol_count) {
      stack.pop_back();
      continue;
    }
    const int s = top.state;
    const int a = top.next_symbol++;
    successor.clear();
    ++stamp_value;
    for (int m : members[s]) {
      for (int t : cells[static_cast<size_t>(m) * symbol_count + a]) {
        if (stamp[t] != stamp_value) {
          stamp[t] = stamp_value;
          successor.push_back(t);
        }
      }
    }
    const int target = find_or_add(successor);
    if (members.size() > budget) {
      if (err)
        *err = "The deterministic automaton would have more than " + std::to_string(budget) +
               " states; the conversion was stopped.";
      return false;
    }
    SubsetTransition* move = nullptr;
    for (auto& m : moves[s])
      if (m.target == target) move = &m;
    if (!move) {
      moves[s].push_back({target, {}});
      move = &moves[s].back();
    }
    bool has_label = false;
    for (int x : move->symbols) has_label |= x == a;
    if (!has_label) {
      move->symbols.push_back(a);
      stack.push_back({target, 0});
    }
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
  if (!ConstructSubsets(src, index, initial, state_budget_, &subsets, err)) return false;
  const std::vector<std::vector<int>>& members = subsets.members;
  const std::vector<std::vector<SubsetTransition>>& moves = subsets.moves;

  // Names: the first state keeps the initial state's name, the others join
  // their members with "-", and the empty list takes the first free "Trap"
  // name (Trap, Trap0, Trap1, ...).
  std::vector<std::string> names(members.size());
  names[0] = src.InitialState;
  int empty_state = -1;
  std::unordered_set<std::string> taken{names[0]};
  for (size_t d = 1; d < members.size(); ++d) {
    std::string name;
    for (size_t k = 0; k < members[d].size(); ++k) {
      if (k) name += '-';
      name += src.States[members[d][k]]->Name;
    }
    if (members[d].empty()) empty_state = static_cast<int>(d);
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
  states.reserve(members.size());
  for (size_t k = 0; k < members.size(); ++k) {
    AStatement* st = d.AddState(names[k]);
    for (int m : members[k]) st->Final |= src.States[m]->Final;
    states.push_back(st);
  }
  for (size_t k = 0; k < members.size(); ++k) {
    for (const auto& move : moves[k]) {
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
  AAutomaton& src = a.Automaton;
  a.RemoveEpsilonSelfLoops();
  *table = DeterministicTable();
  StateIndex index(src);
  const int initial = index.Find(src.InitialState);
  if (src.InitialState.empty() || src.States.size() <= 1 || initial < 0) return true;
  Subsets subsets;
  if (!ConstructSubsets(src, index, initial, budget, &subsets, err)) return false;
  const size_t count = subsets.members.size();

  const int symbol_count = static_cast<int>(src.Alphabet.size());
  std::vector<int> by_text(symbol_count);
  for (int s = 0; s < symbol_count; ++s) by_text[s] = s;
  std::stable_sort(by_text.begin(), by_text.end(),
                   [&](int x, int y) { return src.Alphabet[x]->Value < src.Alphabet[y]->Value; });
  table->symbol_rank.assign(symbol_count, 0);
  for (int r = 0; r < symbol_count; ++r) table->symbol_rank[by_text[r]] = r;

  table->order.resize(count);
  table->moves.resize(count);
  table->final.assign(count, 0);
  for (size_t d = 0; d < count; ++d) {
    table->order[d] = static_cast<int>(d);
    for (int m : subsets.members[d]) table->final[d] |= src.States[m]->Final ? 1 : 0;
    for (auto& move : subsets.moves[d]) {
      // The records' labels are sorted by their text when the bulk load ends.
      std::stable_sort(move.symbols.begin(), move.symbols.end(),
                       [&](int x, int y) { return table->symbol_rank[x] < table->symbol_rank[y]; });
      table->moves[d].push_back({move.target, std::move(move.symbols)});
    }
  }
  table->initial = 0;
  // Determinize's names: the first state keeps the initial state's name, a
  // list of one state that state's name (lists of more hold a "-"), a
  // repeated name gets a suffix, and the empty list takes "Trap" when no
  // state has that name yet.
  table->trap = -1;
  if (src.InitialState == "Trap") table->trap = 0;
  for (size_t d = 1; d < count && table->trap < 0; ++d) {
    const auto& list = subsets.members[d];
    if (list.size() == 1 && src.States[list[0]]->Name == "Trap") table->trap = static_cast<int>(d);
  }
  for (size_t d = 1; d < count && table->trap < 0; ++d) {
    if (subsets.members[d].empty()) table->trap = static_cast<int>(d);
  }
  return true;
}

}  // namespace ludrix
