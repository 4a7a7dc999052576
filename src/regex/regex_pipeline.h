// From an expression to its minimal automaton, the way Sorvel shows it:
// the epsilon automaton built by TRE, then without epsilon moves, then
// deterministic, then minimal.  Every stage is a step of the automaton
// transformations; the pipeline only orders them, reports progress and
// keeps large epsilon automata away from the subset construction.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "common/prompter.h"

namespace ludrix {

enum class RegexStage { Epsilon, WithoutEpsilon, Deterministic, Minimal };

inline constexpr const char* kMessageTooManyStatements =
    "The automaton has over 300 statements. It would take too much time to minimize it.";
// Progress texts; the language file may replace them.
inline constexpr const char* kProgressEpsilonAutomaton = "Erstelle NEA mit Epsilon Übergängen...";
inline constexpr const char* kProgressWithoutEpsilon = "Erstelle NEA ohne Epsilon Übergängen...";
inline constexpr const char* kProgressDeterministic = "Erstelle DEA aus NEA...";
inline constexpr const char* kProgressMinimal = "Erstelle Minimal-DEA...";
// The highest state index the later stages accept (301 states).
inline constexpr size_t kMaxEpsilonAutomatonIndex = 300;

struct RegexPipeline {
  // (text, step 1..4) before each stage.
  std::function<void(const std::string& text, int step)> progress;

  // Reads expression (already normalised; it is not simplified again) and
  // fills epsilon_automaton with its epsilon automaton and result with the
  // automaton of the last stage asked for, each arranged for drawing.
  // Returns false when the stage was not reached: the expression is
  // invalid (error tells), or the epsilon automaton is too large for the
  // later stages (the prompter is told; epsilon_automaton stays filled).
  bool Run(const std::string& expression, const std::vector<std::string>& alphabet, RegexStage last,
           TAutomaton& epsilon_automaton, TAutomaton& result, Prompter& prompter, std::string* error = nullptr);
};

}  // namespace ludrix
