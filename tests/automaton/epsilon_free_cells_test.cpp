// The cells the expression pipeline reads off an epsilon automaton without
// making its records must be the cells of the records RemoveEpsilon makes:
// compared through the subset construction built on each (state order,
// moves, finality, trap), and the progress of the three passes, on random
// NEAs with what epsilon automata from files may hold: epsilon loops with
// and without other labels, a transition with two epsilon labels, labels
// outside the alphabet, a transition to no state, states that are reached
// by nothing.
#include <gtest/gtest.h>

#include <random>

#include "automaton/automaton_transformation.h"
#include "automaton/deterministic_table.h"

namespace ludrix {
namespace {

void AddLabel(ATransition* t, const std::string& read) {
  auto c = std::make_unique<ACondition>();
  c->Read = read;
  t->Conditions.push_back(std::move(c));
}

void RandomNea(std::mt19937& random, TAutomaton& a) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  a.SetKind(kKindNEA);
  const int symbols = pick(1, 3), states = pick(2, 7);
  for (int s = 0; s < symbols; ++s) a.AddInputSymbol(std::string(1, static_cast<char>('a' + s)));
  for (int q = 0; q < states; ++q) a.AddState("q" + std::to_string(q))->Final = pick(0, 4) == 0;
  a.Automaton.InitialState = "q" + std::to_string(pick(0, states - 1));
  for (int q = 0; q < states; ++q) {
    AStatement* s = a.Automaton.States[q].get();
    for (int k = pick(0, 4); k > 0; --k) {
      const std::string target = pick(0, 12) == 0 ? "nowhere" : "q" + std::to_string(pick(0, states - 1));
      ATransition* t = nullptr;
      for (const auto& existing : s->Transitions)
        if (existing->Target == target) t = existing.get();
      if (!t) {
        auto made = std::make_unique<ATransition>();
        made->Target = target;
        t = made.get();
        s->Transitions.push_back(std::move(made));
      }
      const int what = pick(0, 9);
      if (what < 4) {
        AddLabel(t, kEpsilon);
        if (what == 0) AddLabel(t, kEpsilon);
      } else if (what == 4) {
        AddLabel(t, "z");  // not in the alphabet
      } else {
        AddLabel(t, std::string(1, static_cast<char>('a' + pick(0, symbols - 1))));
      }
    }
  }
}

bool SameTable(const DeterministicTable& x, const DeterministicTable& y) {
  if (x.order != y.order || x.final != y.final || x.initial != y.initial || x.trap != y.trap ||
      x.symbol_rank != y.symbol_rank || x.moves.size() != y.moves.size())
    return false;
  for (size_t d = 0; d < x.moves.size(); ++d) {
    if (x.moves[d].size() != y.moves[d].size()) return false;
    for (size_t k = 0; k < x.moves[d].size(); ++k)
      if (x.moves[d][k].target != y.moves[d][k].target || x.moves[d][k].symbols != y.moves[d][k].symbols) return false;
  }
  return true;
}

TEST(EpsilonFreeCells, EqualTheCellsOfTheRecordsRemoveEpsilonMakes) {
  std::mt19937 random(31);
  for (int n = 0; n < 3000; ++n) {
    TAutomaton original;
    RandomNea(random, original);
    std::vector<std::pair<int, int>> by_records, by_cells;

    TAutomaton removed;
    removed.Automaton = CopyAutomaton(original.Automaton);
    TAutomatonTransformation transformation(removed);
    transformation.SetProgress([&](int p, int m) { by_records.push_back({p, m}); });
    transformation.RemoveEpsilon();
    DeterministicTable expected, got;
    std::string err;
    ASSERT_TRUE(BuildDeterministicTable(removed, 100000, &expected, &err)) << err;

    const AAutomaton kept = CopyAutomaton(original.Automaton);
    const MoveCells cells = EpsilonFreeCells(original.Automaton, [&](int p, int m) { by_cells.push_back({p, m}); });
    ASSERT_FALSE(cells.final.empty());
    ASSERT_TRUE(BuildDeterministicTable(original.Automaton, cells, 100000, &got, &err)) << err;
    EXPECT_TRUE(SameTable(expected, got)) << "case " << n;
    EXPECT_EQ(by_records, by_cells) << "case " << n;
    for (size_t q = 0; q < removed.Automaton.States.size(); ++q)
      EXPECT_EQ(cells.final[q] != 0, removed.Automaton.States[q]->Final) << "case " << n << " state " << q;
    // the epsilon automaton itself is left as it was
    ASSERT_EQ(kept.States.size(), original.Automaton.States.size());
    for (size_t q = 0; q < kept.States.size(); ++q)
      EXPECT_EQ(kept.States[q]->Transitions.size(), original.Automaton.States[q]->Transitions.size());
  }
}

}  // namespace
}  // namespace ludrix
