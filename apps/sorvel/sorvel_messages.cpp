// The built-in message texts.  The witness texts hold "%1" where the
// shortest word that tells the two languages apart goes.
#include "sorvel_messages.h"

#include "regex/regex_pipeline.h"

namespace sorvel {

// Each call builds and returns a new table by value, keyed by the Message identifiers, so a caller
// that changes its copy leaves later calls untouched.
ludrix::TTextTable SorvelMessages() {
  // The too-many-statements and four progress entries take their texts from the pipeline's
  // constants rather than literals, so window and pipeline show the same words. Entries with "%1"
  // (and "%2" in kFaultPlace) are templates the caller fills: kTooLargeToDraw with 300 reads "This
  // automaton has 300 states, too many to draw."
  return ludrix::TTextTable{
      {kErrorInXmlFile, "Error in XML File:"},
      {kNeedTwoExpressions, "You need to define two expressions in order to compare them!"},
      {kSecondNotInAlphabet, "Second expressions has characters not defined in alphabet!"},
      {kSameLanguage, "Both expressions define the same language!"},
      {kDifferentLanguages, "The expressions define different languages!"},
      {kSaveQuestion, "Save current RegExp?"},
      {kNotInAlphabet, "Some characters in your RegExp are not defined in Alphabet!"},
      {kTooManyStatements, ludrix::kMessageTooManyStatements},
      {kProgressEpsilon, ludrix::kProgressEpsilonAutomaton},
      {kProgressWithoutEpsilon, ludrix::kProgressWithoutEpsilon},
      {kProgressDeterministic, ludrix::kProgressDeterministic},
      {kProgressMinimal, ludrix::kProgressMinimal},
      {kWitnessFirstOnly, "The shortest word that tells them apart, \"%1\", belongs to the first expression only."},
      {kWitnessSecondOnly, "The shortest word that tells them apart, \"%1\", belongs to the second expression only."},
      {kEmptyAlphabet, "The alphabet is empty: add its symbols on the Alphabet page first!"},
      {kUnbalanced, "The parentheses of your RegExp do not match!"},
      {kTooLargeToDraw, "This automaton has %1 states, too many to draw."},
      {kProgressComparing, "Vergleiche die Sprachen..."},
      {kComparisonTooLarge, "The comparison grew too large and was stopped; the answer is unknown."},
      {kFormalNotationHint, "Use the formal notation for regular expressions. "},
      {kReplaceWith, "Replace with..."},
      {kValue, "Value:"},
      {kUnionWithoutLeft, "The \"+\" at character %1 has no expression on its left."},
      {kUnionWithoutRight, "The \"+\" at character %1 has no expression on its right."},
      {kStarWithoutOperand, "The \"*\" at character %1 follows nothing it could repeat."},
      {kEmptyParentheses, "The parentheses at character %1 hold no expression."},
      {kFaultPlace, "(character %1: \"%2\")"},
  };
}

}  // namespace sorvel
