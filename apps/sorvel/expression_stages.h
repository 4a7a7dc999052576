// The work behind "Show NEA" and "Compare", free of widgets so that it can
// run on a worker thread: the four automata of an expression, and the
// comparison of two expressions with a shortest word that tells their
// languages apart.
//
// Both take a cancel flag, which the expression pipeline looks at before
// each stage, and report their step through a callback (called on the
// worker thread).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/automaton_transformation.h"

namespace sorvel {

using StepReport = std::function<void(int step)>;

// The progress steps of "Show NEA" (a bar of 5) and "Compare" (a bar of 8).
inline constexpr int kStagesSteps = 5;
inline constexpr int kCompareSteps = 8;

struct ExpressionStages {
  // Each present when its stage was reached.  Every automaton is arranged
  // for drawing except the epsilon automaton, which keeps the construction's
  // own placement.
  std::unique_ptr<ludrix::TAutomaton> epsilon, without_epsilon, deterministic, minimal;
  bool too_large = false;  // the epsilon automaton was too large, or the subset construction
  bool cancelled = false;
  std::string error;
};

// Runs the pipeline on a normalised expression up to the minimal automaton.
ExpressionStages BuildStages(const std::string& normalised, const std::vector<std::string>& alphabet,
                             const std::atomic<bool>* cancel, const StepReport& report);

struct ExpressionComparison {
  bool second_valid = true;
  bool cancelled = false;
  ludrix::LanguageComparison comparison;
  std::string second_normalised;
};

// first is a normalised expression; second is read and simplified here.
ExpressionComparison CompareExpressions(const std::string& first, const std::string& second,
                                        const std::vector<std::string>& alphabet, const std::atomic<bool>* cancel,
                                        const StepReport& report);

// A word of a comparison as the user types it: the symbols one after the
// other, "EPSILON" for the empty word.
std::string WordText(const std::vector<std::string>& word);

}  // namespace sorvel
