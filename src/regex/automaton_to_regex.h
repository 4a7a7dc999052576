// From a finite automaton to a regular expression by state elimination.
//
// The conversion works on a minimised copy of the automaton, so the
// automaton shown to the user is never touched.  Labels become expression
// texts: "|" for union, "*" for repetition, parentheses, and marker bytes
// for the empty word and for operator characters inside symbols (bytes
// 250-255 never occur in UTF-8 text).  States are eliminated one by one,
// the texts are tidied by string rewriting after every step, and the final
// text is normalised through TRE.
#pragma once

#include <functional>
#include <string>

#include "automaton/automaton.h"
#include "common/prompter.h"

namespace ludrix {

inline constexpr const char* kQuestionLongRegularExpression =
    "Creating the RegularExpression will take more time - continue?";

struct ToRegularExpressionOptions {
  // Called with the working copy after each stage the editor shows step by
  // step; empty for a conversion without pauses.
  std::function<void(const TAutomaton& working_copy)> pause;
  // The user is asked once whether to go on when the elimination runs
  // longer than this.
  double question_after_seconds = 3.0;
};

// The expression of the automaton's language, or "" when there is none: no
// initial state, an invalid automaton, no final state, or the user stopped
// a long conversion.
std::string ToRegularExpression(const TAutomaton& automaton, Prompter& prompter,
                                const ToRegularExpressionOptions& options = {});

// The text operations of the conversion, on texts with marker bytes.
namespace expression_terms {

inline constexpr char kEpsilonMarker = '\xFF';

// Position of the ")" closing the "(" at i, or npos.
size_t Match(const std::string& s, size_t i);
// ((X)) becomes (X), everywhere, until no such pair is left.
std::string StripDoubleParens(const std::string& s);
// s parenthesised when it is a union not already enclosed.
std::string Group(const std::string& s);
// Empty-word markers dropped from one alternative where they add nothing.
std::string DropEpsilons(const std::string& alternative);
// Duplicate alternatives removed; parenthesised when still a union.
std::string Union(const std::string& s);
// Rewrites until stable: empty alternatives and groups, redundant markers
// and parentheses, duplicate alternatives, repeated starred groups.
std::string Tidy(const std::string& s);

}  // namespace expression_terms
}  // namespace ludrix
