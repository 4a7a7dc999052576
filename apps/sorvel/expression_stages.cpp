// The expression pipeline gives the epsilon automaton and the automaton of
// the last stage asked for.  The two stages in between are taken on the
// way: the pipeline transforms one working automaton in place and reports
// each step before it starts it, so at step 3 the working automaton is the
// one without epsilon moves and at step 4 the deterministic one; a copy is
// taken there.  That keeps one run of the pipeline for all four pictures.
//
// Every arranged automaton is measured with a drawing canvas first, as the
// command line does, so the window's arrangement and the command line's
// agree.
#include "expression_stages.h"

#include "automaton/automaton_graph.h"
#include "raster/qpainter_canvas.h"
#include "regex/regex_pipeline.h"
#include "regex/regular_expression.h"

namespace sorvel {
namespace {

// A measuring canvas and graph for one automaton while it is arranged.
struct Measured {
  ludrix::QPainterCanvas canvas;
  ludrix::TAutomatonGraph graph;
  explicit Measured(ludrix::TAutomaton& a) : graph(a, canvas, [this](int w, int h) { canvas.SetSize(w, h); }) {}
};

std::unique_ptr<ludrix::TAutomaton> ArrangedCopy(const ludrix::TAutomaton& working) {
  auto copy = std::make_unique<ludrix::TAutomaton>();
  copy->Automaton = ludrix::CopyAutomaton(working.Automaton);
  Measured measured(*copy);
  copy->BeginBulkLoad();
  copy->ArrangeAll();
  copy->EndBulkLoad();
  return copy;
}

}  // namespace

ExpressionStages BuildStages(const std::string& normalised, const std::vector<std::string>& alphabet,
                             const std::atomic<bool>* cancel, const StepReport& report) {
  ExpressionStages stages;
  auto epsilon = std::make_unique<ludrix::TAutomaton>();
  auto working = std::make_unique<ludrix::TAutomaton>();
  {
    Measured measured(*working);
    ludrix::RegexPipeline pipeline;
    pipeline.cancel = cancel;
    pipeline.builds_every_stage = true;
    pipeline.progress = [&](const std::string&, int step) {
      if (step == 3) stages.without_epsilon = ArrangedCopy(*working);
      if (step == 4) stages.deterministic = ArrangedCopy(*working);
      if (report) report(step);
    };
    bool done = pipeline.Run(normalised, alphabet, ludrix::RegexStage::Minimal, *epsilon, *working, &stages.error);
    stages.too_large = pipeline.too_large;
    stages.cancelled = !done && stages.error == ludrix::kMessageCancelled;
    if (!epsilon->Automaton.States.empty()) stages.epsilon = std::move(epsilon);
    if (done) stages.minimal = std::move(working);
  }
  return stages;
}

ExpressionComparison CompareExpressions(const std::string& first, const std::string& second,
                                        const std::vector<std::string>& alphabet, const std::atomic<bool>* cancel,
                                        const StepReport& report) {
  ExpressionComparison result;
  result.second_normalised = ludrix::TRE::Normalize(second, alphabet);
  if (result.second_normalised.empty()) {
    result.second_valid = false;
    return result;
  }
  // The comparison walks pairs of subset states of the two epsilon
  // automata, so a difference comes with a shortest word; neither needs
  // to be made deterministic first.
  ludrix::TAutomaton a, b, unused;
  ludrix::RegexPipeline pipeline;
  pipeline.cancel = cancel;
  if (report) report(1);
  pipeline.Run(first, alphabet, ludrix::RegexStage::Epsilon, a, unused);
  if (report) report(4);
  pipeline.Run(result.second_normalised, alphabet, ludrix::RegexStage::Epsilon, b, unused);
  if (cancel && cancel->load()) {
    result.cancelled = true;
    return result;
  }
  if (report) report(7);
  result.comparison = ludrix::CompareLanguages(a, b);
  return result;
}

std::string WordText(const std::vector<std::string>& word) {
  if (word.empty()) return "EPSILON";
  std::string text;
  for (const std::string& symbol : word) text += symbol;
  return text;
}

}  // namespace sorvel
