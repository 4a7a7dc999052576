// Long expressions with small automata: the expression an automaton turns
// into (the 16-state minimal automaton of (a+b)*a(a+b)(a+b)(a+b) gives one
// of 32 KB, whose epsilon automaton has 79,935 states) read back through
// every stage, each timed on its own: the epsilon automaton, epsilon
// removal as records, the way to the minimal automaton (cells and table),
// and the conversion of the epsilon automaton to a minimal DEA as the
// command line's "automaton convert --to dea" does it.  Then the round
// trip automaton -> expression -> minimal automaton of small expressions.
#include <benchmark/benchmark.h>

#include <map>

#include "automaton/automaton.h"
#include "automaton/automaton_transformation.h"
#include "regex/automaton_to_regex.h"
#include "regex/regex_pipeline.h"
#include "regex/regular_expression.h"

namespace {

using namespace ludrix;

const std::vector<std::string> kAlphabet = {"a", "b"};

// The expression of the minimal automaton of (a+b)*a followed by n (a+b).
const std::string& LongExpression(int n) {
  static std::map<int, std::string> made;
  std::string& text = made[n];
  if (!text.empty()) return text;
  std::string source = "(a+b)*a";
  for (int i = 0; i < n; ++i) source += "(a+b)";
  SilentPrompter prompter;
  TAutomaton epsilon(prompter), minimal(prompter);
  RegexPipeline().Run(TRE::Normalize(source, kAlphabet), kAlphabet, RegexStage::Minimal, epsilon, minimal);
  ToRegularExpressionOptions options;
  options.question_after_seconds = 1e9;
  text = ToRegularExpression(minimal, prompter, options);
  return text;
}

void BM_LongExpressionEpsilonStage(benchmark::State& state) {
  const std::string& text = LongExpression(static_cast<int>(state.range(0)));
  size_t states = 0;
  for (auto _ : state) {
    SilentPrompter prompter;
    TAutomaton epsilon(prompter), result(prompter);
    RegexPipeline().Run(text, kAlphabet, RegexStage::Epsilon, epsilon, result);
    states = epsilon.Automaton.States.size();
  }
  state.counters["states"] = static_cast<double>(states);
  state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LongExpressionEpsilonStage)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(5);

// Epsilon removal on the records (the stage the window shows), without
// building the epsilon automaton.
void BM_LongExpressionRemoveEpsilon(benchmark::State& state) {
  const std::string& text = LongExpression(static_cast<int>(state.range(0)));
  SilentPrompter prompter;
  TAutomaton epsilon(prompter), unused(prompter);
  RegexPipeline().Run(text, kAlphabet, RegexStage::Epsilon, epsilon, unused);
  for (auto _ : state) {
    state.PauseTiming();
    TAutomaton copy(prompter);
    copy.Automaton = CopyAutomaton(epsilon.Automaton);
    state.ResumeTiming();
    TAutomatonTransformation(copy).RemoveEpsilon();
    state.PauseTiming();
    copy.Automaton = AAutomaton();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LongExpressionRemoveEpsilon)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole way to the minimal stage, as "ludrix regex automaton --stage min".
void BM_LongExpressionMinimalStage(benchmark::State& state) {
  const std::string& text = LongExpression(static_cast<int>(state.range(0)));
  size_t states = 0;
  for (auto _ : state) {
    SilentPrompter prompter;
    TAutomaton epsilon(prompter), result(prompter);
    RegexPipeline pipeline;
    pipeline.epsilon_state_limit = 0;
    // 0: as the window runs it, keeping the epsilon automaton's records;
    // 1: as the command line runs it, reading the construction's positions.
    pipeline.keeps_epsilon_automaton = state.range(1) == 0;
    pipeline.Run(text, kAlphabet, RegexStage::Minimal, epsilon, result);
    states = result.Automaton.States.size();
  }
  state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_LongExpressionMinimalStage)->Args({3, 0})->Args({3, 1})->Unit(benchmark::kMillisecond)->Iterations(5);

// The NEA stage the window shows: epsilon removal on the records and the
// arrangement of its million moves.
void BM_LongExpressionNeaStage(benchmark::State& state) {
  const std::string& text = LongExpression(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SilentPrompter prompter;
    TAutomaton epsilon(prompter), result(prompter);
    RegexPipeline pipeline;
    pipeline.epsilon_state_limit = 0;
    pipeline.Run(text, kAlphabet, RegexStage::WithoutEpsilon, epsilon, result);
  }
}
BENCHMARK(BM_LongExpressionNeaStage)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// Round trips expression -> minimal automaton -> expression -> minimal
// automaton on a set of course expressions; the expressions coming back
// are the long ones with small automata.
void BM_RoundTrips(benchmark::State& state) {
  static const char* const kExpressions[] = {"(a+b)*ab(a+b)*",    "a*b*",
                                             "(ab+ba)*",          "(a+b)*a(a+b)",
                                             "a(a+b)*b+b(a+b)*a", "(aa+bb)*(ab+ba)(aa+bb)*",
                                             "b*(ab*ab*)*",       "(a+EPSILON)(b+EPSILON)",
                                             "(a*b*)*aba",        "((a+b)(a+b))*",
                                             "a*ba*ba*",          "(b+ab)*(EPSILON+a)",
                                             "(a+b)*a(a+b)(a+b)", "(aab+b)*a",
                                             "(ab)*+(ba)*"};
  size_t characters = 0;
  for (auto _ : state) {
    characters = 0;
    for (const char* expression : kExpressions) {
      SilentPrompter prompter;
      TAutomaton epsilon(prompter), minimal(prompter), back_epsilon(prompter), back(prompter);
      RegexPipeline pipeline;
      pipeline.keeps_epsilon_automaton = false;
      pipeline.epsilon_state_limit = 0;
      pipeline.Run(TRE::Normalize(expression, kAlphabet), kAlphabet, RegexStage::Minimal, epsilon, minimal);
      const size_t states = minimal.Automaton.States.size();
      ToRegularExpressionOptions options;
      options.question_after_seconds = 1e9;
      const std::string text = TRE::Normalize(ToRegularExpression(minimal, prompter, options), kAlphabet);
      characters += text.size();
      pipeline.Run(text, kAlphabet, RegexStage::Minimal, back_epsilon, back);
      if (back.Automaton.States.size() != states) {
        state.SkipWithError(
            ("the round trip changed the automaton of " + std::string(expression) + ": " + text).c_str());
        return;
      }
    }
  }
  state.counters["chars"] = static_cast<double>(characters);
}
BENCHMARK(BM_RoundTrips)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// "automaton convert --to dea" of the epsilon automaton: RemoveEpsilon,
// ReduceStates, Determinize and Minimize on the records.
void BM_LongExpressionConvertToDea(benchmark::State& state) {
  const std::string& text = LongExpression(static_cast<int>(state.range(0)));
  SilentPrompter prompter;
  TAutomaton epsilon(prompter), unused(prompter);
  RegexPipeline().Run(text, kAlphabet, RegexStage::Epsilon, epsilon, unused);
  for (auto _ : state) {
    state.PauseTiming();
    TAutomaton copy(prompter);
    copy.Automaton = CopyAutomaton(epsilon.Automaton);
    state.ResumeTiming();
    TAutomatonTransformation t(copy);
    t.RemoveEpsilon();
    t.ReduceStates();
    t.Determinize();
    t.Minimize();
  }
}
BENCHMARK(BM_LongExpressionConvertToDea)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
