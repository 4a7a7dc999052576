// The grammar editor's message table: the messages 120 to 155, the hint
// panel's HTML (41), the derivation texts, and the ten wizard steps 180 to
// 189, each with its built-in English text.
#pragma once

#include <string>

#include "common/text_table.h"
#include "grammar/grammar_status.h"

namespace tarnik {

ludrix::TTextTable TarnikMessages();

// A grammar check's finding in the words of the current language.
std::string StatusText(const ludrix::TTextTable& texts, const ludrix::grammar::GrammarStatus& status);

// Identifiers of the table, named where the code uses them.
enum Text {
  kHintHtml = 41,
  kFromCaption = 66,
  kToCaption = 67,
  kRightDerivationOff = 68,
  kRightDerivationOn = 69,
  kChooseTreeTitle = 96,
  kUndefinedCharacters = 120,
  kRulePrefix = 123,
  kNotRegular = 124,
  kWrongSide = 125,
  kNoStartSymbol = 126,
  kWarningSymbol = 127,
  kNeverUsed = 128,
  kLeftToRightQuestion = 129,
  kGrammarCorrect = 130,
  kNotDerivable = 131,
  kLeftRegular = 132,
  kRightRegular = 133,
  kSaveQuestion = 134,
  kNeverDefined = 136,
  kEndOfInput = 137,
  kWith = 138,
  kFirstSets = 139,
  kFirstFulfilled = 140,
  kFirstNotFulfilled = 141,
  kSecondFulfilled = 142,
  kSecondNotFulfilled = 143,
  kSetBraces = 145,
  kOpenQuote = 146,
  kEmptyElement = 147,
  kNotASet = 148,
  kDoubleElements = 149,
  kAlphabetInUse = 150,
  kGrammarCopied = 151,
  kOnlyLeftLinear = 152,
  kDerivationCopied = 153,
  kSententialForm = 154,
  kLossQuestion = 155,
  kNotText = 156,
  kParseStopped = 157,
  kParseCancelled = 158,
  kLinePrefix = 159,
  kNoRuleName = 160,
  kUnterminatedQuote = 161,
  kEpsilonRuleName = 162,
  kEpsilonTerminal = 163,
  kWizardFirst = 180,
};

}  // namespace tarnik
