// Earley parser speed: an unambiguous expression grammar on sentences of
// 100, 1,000 and 5,000 tokens (the time should grow about linearly), and
// the count of the 6,564,120,420 trees of E -> E '+' E | 'a' with twenty
// plus signs.
#include <benchmark/benchmark.h>

#include "grammar/grammar.h"

namespace {

using ludrix::grammar::TGrammar;

// a+a*(a+a)*a+... with about n tokens.
std::string Expression(int n) {
  std::string s = "a";
  int tokens = 1;
  while (tokens + 6 <= n) {
    s += "+a*(a+a)";
    tokens += 8;
  }
  while (tokens + 2 <= n) {
    s += "+a";
    tokens += 2;
  }
  return s;
}

void BM_ExpressionGrammar(benchmark::State& state) {
  TGrammar g;
  g.ParseGrammar("E -> E '+' T | T\nT -> T '*' F | F\nF -> '(' E ')' | 'a'");
  std::string sentence = Expression(static_cast<int>(state.range(0)));
  if (!g.TokenizeInput(sentence)) state.SkipWithError("tokenizing failed");
  auto rules = g.SymbolRules();
  for (auto _ : state) {
    bool accepted = g.Parser.ParseSentence(rules);
    if (!accepted || g.Parser.Count.value != 1) state.SkipWithError("wrong parse");
  }
  state.counters["tokens"] = static_cast<double>(g.Parser.Tokens.size() - 1);
}
BENCHMARK(BM_ExpressionGrammar)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CatalanCount(benchmark::State& state) {
  TGrammar g;
  g.ParseGrammar("E -> E '+' E | 'a'");
  std::string sentence = "a";
  for (int k = 0; k < 20; ++k) sentence += "+a";
  g.TokenizeInput(sentence);
  auto rules = g.SymbolRules();
  for (auto _ : state) {
    g.Parser.ParseSentence(rules);
    if (g.Parser.Count.value != 6564120420ull) state.SkipWithError("wrong count");
  }
}
BENCHMARK(BM_CatalanCount)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
