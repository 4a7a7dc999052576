// Quenby's two drawings as the window redraws them: the rule view of a
// 400-rule project (three right sides of a token and a rule each) and the
// token view of 200 tokens, measured and drawn into a window-sized picture
// (1000 x 700, scrolled to the middle of the surface) on every turn, as a
// change of the project does.  A redraw within a frame (16 ms) is the goal.
#include <benchmark/benchmark.h>

#include "common/prompter.h"
#include "quenby/quenby.h"
#include "quenby/rule_view.h"
#include "quenby/token_view.h"
#include "raster/qpainter_canvas.h"

namespace {

using namespace ludrix;
using namespace ludrix::quenby;

constexpr int kWidth = 1000;
constexpr int kHeight = 700;

void Build(TQuenby& q, int tokens, int rules) {
  for (int i = 0; i < tokens; ++i)
    q.Scanner.AddToken("T" + std::to_string(i), "t" + std::to_string(i) + "[a-z]*", 0xE1FFFF);
  for (int i = 0; i < rules; ++i) {
    ARule* r = q.Parser.AddRule("R" + std::to_string(i), 0xFFE1FF);
    for (int j = 0; j < 3; ++j) {
      ARightSide* s = q.Parser.AddRightSide(*r);
      q.Parser.AddTokenItem(*s, q.Scanner.Tokens[static_cast<size_t>((i + j) % tokens)]->ID);
      q.Parser.AddRuleItem(*s, q.Parser.Rules[static_cast<size_t>((i * 7 + j) % (i + 1))]->ID);
    }
  }
}

void RuleViewRedraw(benchmark::State& state) {
  SilentPrompter prompter;
  TQuenby q(prompter);
  Build(q, 200, static_cast<int>(state.range(0)));
  QPainterCanvas canvas(kWidth, kHeight);
  TRuleView view;
  for (auto _ : state) {
    view.Layout(canvas, q);
    view.Draw(canvas, q, {0, view.Height() / 2}, kHeight);
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
}
BENCHMARK(RuleViewRedraw)->Arg(400)->Unit(benchmark::kMillisecond);

void TokenViewRedraw(benchmark::State& state) {
  SilentPrompter prompter;
  TQuenby q(prompter);
  Build(q, static_cast<int>(state.range(0)), 1);
  QPainterCanvas canvas(kWidth, kHeight);
  TTokenView view;
  for (auto _ : state) {
    view.Layout(canvas, q.Scanner);
    view.Draw(canvas, q.Scanner, -1, {0, view.Height() / 2}, kHeight);
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
}
BENCHMARK(TokenViewRedraw)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
