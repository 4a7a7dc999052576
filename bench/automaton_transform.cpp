// Costs of the conversions on automata that blow up: the subset
// construction and minimisation of the automaton for (a|b)*a(a|b)^n, whose
// minimal deterministic automaton has 2^(n+1) states, and the language
// comparison of two deterministic automata with 1,000 states each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "automaton/automaton_transformation.h"

namespace ludrix {
namespace {

void AddMove(TAutomaton& a, const std::string& from, const std::string& to, const std::string& symbol) {
  AStatement* s = a.FindState(from);
  ATransition* t = a.FindTransition(s, to);
  if (!t) t = a.AddTransition(s, to);
  a.AddCondition(t, symbol);
}

// q0 loops on a and b and guesses the a that is n symbols from the end.
void BuildNthFromEnd(TAutomaton& a, int n) {
  a.SetKind(kKindNEA);
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  for (int i = 0; i <= n + 1; ++i) a.AddState("q" + std::to_string(i));
  a.Automaton.InitialState = "q0";
  a.FindState("q" + std::to_string(n + 1))->Final = true;
  AddMove(a, "q0", "q0", "a");
  AddMove(a, "q0", "q0", "b");
  AddMove(a, "q0", "q1", "a");
  for (int i = 1; i <= n; ++i) {
    AddMove(a, "q" + std::to_string(i), "q" + std::to_string(i + 1), "a");
    AddMove(a, "q" + std::to_string(i), "q" + std::to_string(i + 1), "b");
  }
}

void BM_DeterminizeMinimize(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  size_t states = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TAutomaton a;
    BuildNthFromEnd(a, n);
    state.ResumeTiming();
    TAutomatonTransformation t(a);
    t.Determinize();
    t.Minimize();
    states = a.Automaton.States.size();
  }
  state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_DeterminizeMinimize)
    ->Arg(8)
    ->Arg(10)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A random complete automaton, written with its states in the order of
// perm and renamed, so that the two copies look different.
void BuildRandomDea(TAutomaton& a, int n, unsigned seed, const std::vector<int>& perm, const std::string& prefix) {
  std::mt19937 rng(seed);
  std::vector<int> next_a(n), next_b(n);
  std::vector<bool> final(n);
  for (int i = 0; i < n; ++i) {
    next_a[i] = rng() % n;
    next_b[i] = rng() % n;
    final[i] = rng() % 2;
  }
  a.SetKind(kKindDEA);
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  a.BeginBulkLoad();
  auto name = [&](int i) { return prefix + std::to_string(i); };
  for (int i : perm) a.AddState(name(i))->Final = final[i];
  for (int i : perm) {
    AStatement* s = a.FindState(name(i));
    ATransition* t = a.AddTransition(s, name(next_a[i]));
    a.AddCondition(t, "a");
    ATransition* u = a.FindTransition(s, name(next_b[i]));
    if (!u) u = a.AddTransition(s, name(next_b[i]));
    a.AddCondition(u, "b");
  }
  a.EndBulkLoad();
  a.Automaton.InitialState = name(0);
}

void BM_IsEquivalent1000(benchmark::State& state) {
  const int n = 1000;
  std::vector<int> order(n), shuffled(n);
  for (int i = 0; i < n; ++i) order[i] = shuffled[i] = i;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
  TAutomaton a, b;
  BuildRandomDea(a, n, 42, order, "q");
  BuildRandomDea(b, n, 42, shuffled, "p");
  TAutomatonTransformation t(a);
  bool equivalent = false;
  for (auto _ : state) {
    equivalent = t.IsEquivalent(b);
    benchmark::DoNotOptimize(equivalent);
  }
  if (!equivalent) state.SkipWithError("copies compared unequal");
}
BENCHMARK(BM_IsEquivalent1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ludrix
