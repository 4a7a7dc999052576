// Load and save of a generated automaton: N states with ten transitions of
// one label each (5,000 states give 50,000 labels), with layout.  Run at
// several sizes so that the times show whether reading stays linear.
#include <benchmark/benchmark.h>

#include <random>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"

namespace {

void Generate(ludrix::TAutomaton& a, int states) {
  // A fixed seed makes every run and every size produce the same automaton, so the times stay
  // comparable.
  std::mt19937 random(42);
  a.SetKind(ludrix::kKindNEA);
  // Every state and transition is added between this call and EndBulkLoad below.
  a.BeginBulkLoad();
  for (int i = 0; i < 20; ++i) a.AddInputSymbol("s" + std::to_string(i));
  for (int i = 0; i < states; ++i) {
    ludrix::AStatement* s = a.AddState("q" + std::to_string(i));
    s->Layout.Left = static_cast<int32_t>(random() % 5000);
    s->Layout.Top = static_cast<int32_t>(random() % 5000);
    s->Final = random() % 4 == 0;
  }
  a.Automaton.InitialState = "q0";
  for (int i = 0; i < states; ++i) {
    ludrix::AStatement* s = a.Automaton.States[static_cast<size_t>(i)].get();
    for (int k = 1; k <= 10; ++k) {
      // The target moves 37 states ahead per step k. With 1250 states, q0 reaches q37, q74, up to
      // q370, so all ten targets differ.
      std::string target = "q" + std::to_string((i + k * 37) % states);
      // If two values of k reach the same target, the label is added to the existing transition
      // instead of creating a second one.
      ludrix::ATransition* t = a.FindTransition(s, target);
      if (!t) t = a.AddTransition(s, target);
      a.AddCondition(t, "s" + std::to_string(random() % 20));
    }
  }
  a.EndBulkLoad();
}

void BM_SaveAutomaton(benchmark::State& state) {
  ludrix::TAutomaton a;
  Generate(a, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ludrix::AutomatonFileText(a));
}
BENCHMARK(BM_SaveAutomaton)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_LoadAutomaton(benchmark::State& state) {
  ludrix::TAutomaton source;
  Generate(source, static_cast<int>(state.range(0)));
  // The text is made once, outside the loop, so only the parsing is timed.
  std::string text = ludrix::AutomatonFileText(source);
  // The document size is reported for each argument, so the times can be set against the input
  // length.
  state.counters["bytes"] = static_cast<double>(text.size());
  for (auto _ : state) {
    // Each iteration loads into a fresh automaton, so every load starts empty.
    ludrix::TAutomaton a;
    if (!ludrix::LoadAutomatonText(text, a, nullptr)) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadAutomaton)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

// A document without layout is arranged after reading.
void BM_LoadAutomatonWithoutLayout(benchmark::State& state) {
  ludrix::TAutomaton source;
  Generate(source, static_cast<int>(state.range(0)));
  // Passing false writes the document without layout.
  std::string text = ludrix::AutomatonFileText(source, false);
  for (auto _ : state) {
    ludrix::TAutomaton a;
    if (!ludrix::LoadAutomatonText(text, a, nullptr)) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadAutomatonWithoutLayout)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
