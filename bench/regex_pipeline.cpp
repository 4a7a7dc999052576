// The expression pipeline on the classic blow-up family (a+b)*a(a+b)...(a+b),
// whose minimal deterministic automaton doubles with every trailing group,
// and the conversion of a random 12-state deterministic automaton back into
// an expression.  The unlimited case runs the family at the command line's
// sizes, and the command-line case adds what the command does around the
// pipeline.
#include <benchmark/benchmark.h>

#include <limits>
#include <random>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "automaton/automaton_graph.h"
#include "automaton/automaton_transformation.h"
#include "raster/qpainter_canvas.h"
#include "regex/automaton_to_regex.h"
#include "regex/regex_pipeline.h"
#include "regex/regular_expression.h"

namespace {

using namespace ludrix;

void BM_ExpressionToMinimalAutomaton(benchmark::State& state) {
  const std::vector<std::string> alphabet = {"a", "b"};
  std::string text = "(a+b)*a";
  for (int i = 0; i < state.range(0); ++i) text += "(a+b)";
  text = TRE::Normalize(text, alphabet);
  size_t states = 0;
  for (auto _ : state) {
    SilentPrompter prompter;
    TAutomaton epsilon(prompter), result(prompter);
    if (!RegexPipeline().Run(text, alphabet, RegexStage::Minimal, epsilon, result)) {
      state.SkipWithError("pipeline stopped");
      return;
    }
    states = result.Automaton.States.size();
  }
  state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_ExpressionToMinimalAutomaton)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same family at the sizes the command line reaches without the
// window's guards (no epsilon limit, no state budget): n = 15 has a minimal
// automaton of 65,536 states.  One run per size; the larger ones take
// seconds.
void BM_ExpressionToMinimalAutomatonUnlimited(benchmark::State& state) {
  const std::vector<std::string> alphabet = {"a", "b"};
  std::string text = "(a+b)*a";
  for (int i = 0; i < state.range(0); ++i) text += "(a+b)";
  text = TRE::Normalize(text, alphabet);
  size_t states = 0;
  for (auto _ : state) {
    SilentPrompter prompter;
    TAutomaton epsilon(prompter), result(prompter);
    RegexPipeline pipeline;
    pipeline.epsilon_state_limit = 0;
    pipeline.state_budget = std::numeric_limits<size_t>::max();
    if (!pipeline.Run(text, alphabet, RegexStage::Minimal, epsilon, result)) {
      state.SkipWithError("pipeline stopped");
      return;
    }
    states = result.Automaton.States.size();
  }
  state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_ExpressionToMinimalAutomatonUnlimited)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1);

// What "ludrix regex automaton EXPR --stage min" does between reading its
// arguments and printing: the pipeline without limits, the arrangement
// measuring label texts on a raster canvas, and the automaton XML text.
void BM_CommandLineExpressionToMinimalAutomaton(benchmark::State& state) {
  const std::vector<std::string> alphabet = {"a", "b"};
  std::string text = "(a+b)*a";
  for (int i = 0; i < state.range(0); ++i) text += "(a+b)";
  text = TRE::Normalize(text, alphabet);
  size_t states = 0, bytes = 0;
  for (auto _ : state) {
    SilentPrompter prompter;
    TAutomaton epsilon(prompter), result(prompter);
    QPainterCanvas canvas;
    TAutomatonGraph graph(result, canvas, [&canvas](int w, int h) { canvas.SetSize(w, h); });
    RegexPipeline pipeline;
    pipeline.epsilon_state_limit = 0;
    pipeline.state_budget = std::numeric_limits<size_t>::max();
    if (!pipeline.Run(text, alphabet, RegexStage::Minimal, epsilon, result)) {
      state.SkipWithError("pipeline stopped");
      return;
    }
    states = result.Automaton.States.size();
    bytes = AutomatonFileText(result).size();
  }
  state.counters["states"] = static_cast<double>(states);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CommandLineExpressionToMinimalAutomaton)
    ->Arg(10)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A complete random DEA over {a, b} with 12 states, a third of them final.
void BuildRandomDea(TAutomaton& a, uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  a.Automaton.Kind = kKindDEA;
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  const int n = 12;
  for (int i = 0; i < n; ++i) a.AddState("q" + std::to_string(i))->Final = pick(3) == 0;
  a.Automaton.States[0]->Final = true;
  for (int i = 0; i < n; ++i) {
    AStatement* s = a.Automaton.States[i].get();
    for (const char* symbol : {"a", "b"}) {
      std::string target = "q" + std::to_string(pick(n));
      ATransition* t = a.FindTransition(s, target);
      if (!t) t = a.AddTransition(s, target);
      a.AddCondition(t, symbol);
    }
  }
  a.Automaton.InitialState = "q0";
}

// The conversion minimises first, so only DEAs that are minimal already
// keep all 12 states to eliminate; seeds are tried from the given one on.
void BuildMinimalRandomDea(TAutomaton& a, uint32_t seed) {
  for (;; ++seed) {
    a.ClearStates();
    a.ClearAlphabet();
    BuildRandomDea(a, seed);
    TAutomaton copy;
    copy.Restore(a.Snapshot());
    TAutomatonTransformation(copy).Minimize();
    if (copy.Automaton.States.size() == a.Automaton.States.size()) return;
  }
}

void BM_RandomDeaToExpression(benchmark::State& state) {
  SilentPrompter prompter(Answer::Yes);
  TAutomaton a(prompter);
  BuildMinimalRandomDea(a, static_cast<uint32_t>(state.range(0)));
  ToRegularExpressionOptions options;
  options.question_after_seconds = 1e9;
  size_t length = 0;
  for (auto _ : state) length = ToRegularExpression(a, prompter, options).size();
  state.counters["length"] = static_cast<double>(length);
}
BENCHMARK(BM_RandomDeaToExpression)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
