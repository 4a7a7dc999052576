// Drawing the transition graph: the raster picture the editor redraws on
// every mouse move, and the SVG recording of an export.  Automata have n
// states on a square grid, and 5 transitions per state, each with one
// label, to targets picked at random (fixed seed) among the state itself and
// its grid neighbours up to two steps away, as in a drawing someone can
// read; a transition and its reverse bow apart.  The arranged case redraws
// a random deterministic automaton of 500 states (two symbols) after the
// automatic arrangement placed it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "automaton/automaton.h"
#include "automaton/automaton_graph.h"
#include "export/svg_printer.h"
#include "raster/qpainter_canvas.h"

namespace {

using namespace ludrix;

void Build(TAutomaton& a, int states) {
  std::mt19937 random(42);
  a.SetKind(kKindNEA);
  a.BeginBulkLoad();
  for (const char* symbol : {"a", "b", "c"}) a.AddInputSymbol(symbol);
  const int columns = static_cast<int>(std::ceil(std::sqrt(states)));
  for (int i = 0; i < states; ++i) {
    AStatement* s = a.AddState("q_" + std::to_string(i));
    s->Layout.Left = 50 + 110 * (i % columns);
    s->Layout.Top = 50 + 110 * (i / columns);
    s->Final = i % 7 == 0;
  }
  a.Automaton.InitialState = "q_0";
  std::uniform_int_distribution<int> step(-2, 2);
  for (int i = 0; i < states; ++i) {
    AStatement* s = a.Automaton.States[static_cast<size_t>(i)].get();
    for (int k = 0; k < 5; ++k) {
      const int column = std::clamp(i % columns + step(random), 0, columns - 1);
      const int row = std::clamp(i / columns + step(random), 0, (states - 1) / columns);
      const int j = std::min(states - 1, row * columns + column);
      const std::string target = "q_" + std::to_string(j);
      ATransition* t = a.FindTransition(s, target);
      if (!t) t = a.AddTransition(s, target);
      a.AddCondition(t, k % 3 == 0 ? "a" : k % 3 == 1 ? "b" : "c");
    }
  }
  a.EndBulkLoad();
}

void RasterDraw(benchmark::State& state) {
  TAutomaton a;
  Build(a, static_cast<int>(state.range(0)));
  QPainterCanvas canvas;
  TAutomatonGraph graph(a, canvas, [&canvas](int w, int h) { canvas.SetSize(w, h); });
  graph.Draw();
  for (auto _ : state) {
    graph.Draw();
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
}
BENCHMARK(RasterDraw)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void BuildArranged(TAutomaton& a, int states) {
  std::mt19937 random(5);
  a.SetKind(kKindDEA);
  for (const char* symbol : {"a", "b"}) a.AddInputSymbol(symbol);
  for (int i = 0; i < states; ++i) a.AddState("q" + std::to_string(i))->Final = i % 3 == 0;
  a.Automaton.InitialState = "q0";
  std::uniform_int_distribution<int> pick(0, states - 1);
  for (int i = 0; i < states; ++i) {
    for (const char* symbol : {"a", "b"}) {
      // The first moves chain every state to the next, so all are reachable.
      const int j = symbol[0] == 'a' && i + 1 < states ? i + 1 : pick(random);
      const std::string target = "q" + std::to_string(j);
      AStatement* s = a.Automaton.States[static_cast<size_t>(i)].get();
      ATransition* t = a.FindTransition(s, target);
      if (!t) t = a.AddTransition(s, target);
      a.AddCondition(t, symbol);
    }
  }
}

void RasterDrawArranged(benchmark::State& state) {
  TAutomaton a;
  BuildArranged(a, static_cast<int>(state.range(0)));
  QPainterCanvas canvas;
  TAutomatonGraph graph(a, canvas, [&canvas](int w, int h) { canvas.SetSize(w, h); });
  a.ArrangeAll();
  graph.Draw();
  for (auto _ : state) {
    graph.Draw();
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
}
BENCHMARK(RasterDrawArranged)->Arg(500)->Unit(benchmark::kMillisecond);

void SvgDraw(benchmark::State& state) {
  TAutomaton a;
  Build(a, static_cast<int>(state.range(0)));
  QPainterCanvas canvas;
  TAutomatonGraph graph(a, canvas, [&canvas](int w, int h) { canvas.SetSize(w, h); });
  graph.Draw();
  for (auto _ : state) {
    TSVGPrinter svg(canvas);
    graph.DrawOn(svg);
    benchmark::DoNotOptimize(svg.Xml().Root());
  }
}
BENCHMARK(SvgDraw)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
