// From an expression to its minimal automaton, the way the expression
// program shows it: the epsilon automaton built by TRE, then without
// epsilon moves, then deterministic, then minimal.  Every stage is a step of the automaton
// transformations; the pipeline only orders them, reports progress and
// keeps large epsilon automata away from the subset construction.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "automaton/automaton.h"

namespace ludrix {

enum class RegexStage { Epsilon, WithoutEpsilon, Deterministic, Minimal };

inline constexpr const char* kMessageTooManyStatements =
    "The automaton has over 300 statements. It would take too much time to minimize it.";
// Progress texts; the language file may replace them.
inline constexpr const char* kProgressEpsilonAutomaton = "Erstelle NEA mit Epsilon Übergängen...";
inline constexpr const char* kProgressWithoutEpsilon = "Erstelle NEA ohne Epsilon Übergängen...";
inline constexpr const char* kProgressDeterministic = "Erstelle DEA aus NEA...";
inline constexpr const char* kProgressMinimal = "Erstelle Minimal-DEA...";
inline constexpr const char* kMessageCancelled = "cancelled";
// The highest state index the later stages accept (301 states).
inline constexpr size_t kMaxEpsilonAutomatonIndex = 300;

struct RegexPipeline {
  // (text, step 1..4) before each stage.
  std::function<void(const std::string& text, int step)> progress;

  // Called with (position, maximum) while epsilon moves are removed.
  std::function<void(int position, int maximum)> removal_progress;

  // Reads expression (already normalised; it is not simplified again) and
  // fills epsilon_automaton with its epsilon automaton and result with the
  // automaton of the last stage asked for, each arranged for drawing.
  // Returns false when the stage was not reached, with the reason in
  // *error: the expression is invalid, or the automaton grew too large for
  // the later stages (too_large is set, the reason is a message for the
  // user, and epsilon_automaton stays filled).
  bool Run(const std::string& expression, const std::vector<std::string>& alphabet, RegexStage last,
           TAutomaton& epsilon_automaton, TAutomaton& result, std::string* error = nullptr);

  // The window's guards: epsilon automata with more states than this are
  // kept away from the later stages (0: no such limit), and the subset
  // construction stops past state_budget states.
  size_t epsilon_state_limit = kMaxEpsilonAutomatonIndex + 1;
  size_t state_budget = 200000;

  // A caller that shows every stage (it takes a copy of result when the
  // progress reaches step 4) needs the deterministic automaton built as
  // records; otherwise the way to the minimal stage keeps it a table.
  bool builds_every_stage = false;

  // A caller that writes only the minimal automaton clears this: Run then
  // leaves epsilon_automaton empty on the way to the minimal stage and
  // reads the construction's positions instead of making its records.
  bool keeps_epsilon_automaton = true;

  // Set by the latest Run that stopped because an automaton grew too large.
  bool too_large = false;

  // When set, Run looks at it before each stage and stops (returning false
  // with kMessageCancelled) once it is true; a window running the pipeline
  // on another thread sets it to cancel.
  const std::atomic<bool>* cancel = nullptr;
};

}  // namespace ludrix
