// Sorvel's message table: the messages 110 to 126 and the progress texts
// with their built-in English texts (the progress texts keep the German
// defaults the pipeline names), replaced by the language file's entries.
#pragma once

#include "common/text_table.h"

namespace sorvel {

// Identifiers of the messages the window shows.
enum Message {
  kErrorInXmlFile = 110,
  kNeedTwoExpressions = 111,
  kSecondNotInAlphabet = 112,
  kSameLanguage = 113,
  kDifferentLanguages = 114,
  kSaveQuestion = 115,
  kNotInAlphabet = 116,
  kTooManyStatements = 117,
  kProgressEpsilon = 118,
  kProgressWithoutEpsilon = 119,
  kProgressDeterministic = 120,
  kProgressMinimal = 121,
  kWitnessFirstOnly = 122,
  kWitnessSecondOnly = 123,
  kEmptyAlphabet = 124,
  kUnbalanced = 125,
  kTooLargeToDraw = 126,
  kProgressComparing = 127,
  kComparisonTooLarge = 128,
  kFormalNotationHint = 76,
  kReplaceWith = 130,
  kValue = 131,
  // Why an expression does not read, and where (%1 the character's
  // position, %2 the character).
  kUnionWithoutLeft = 132,
  kUnionWithoutRight = 133,
  kStarWithoutOperand = 134,
  kEmptyParentheses = 135,
  kFaultPlace = 136,
};

ludrix::TTextTable SorvelMessages();

}  // namespace sorvel
