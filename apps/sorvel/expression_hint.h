// Why an expression does not read, and where: the hint under the
// expression field and the answer of "Show NEA" on a bad expression.
//
// The reader of the expression library only says yes or no (an invalid
// expression is an empty tree), so the reasons come from a second walk
// over the typed text that follows the reader's rules in the reader's
// order: runs of "*" and of "+" count once, parentheses are matched first,
// then every position takes the longest symbol of the alphabet, "EPSILON",
// an operator, a blank, or fails.  The first fault from the left is named,
// with its position in characters counted from 1 in the text as typed.
#pragma once

#include <string>
#include <vector>

namespace sorvel {

struct ExpressionFault {
  int message = 0;      // a message identifier of the program's text table
  int position = 0;     // the character the fault is at, from 1; 0 = none known
  std::string excerpt;  // that character (or symbol)
};

// The fault of an expression that does not read (its normal form is
// empty).  The messages: empty alphabet, unbalanced parentheses, empty
// parentheses, "+" without a left or a right side, "*" after nothing it
// could repeat, and a character that belongs to no symbol.
ExpressionFault DiagnoseExpression(const std::string& expression, const std::vector<std::string>& alphabet);

}  // namespace sorvel
