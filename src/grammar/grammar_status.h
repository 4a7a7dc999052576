// What the checks of a grammar found, as a status the window translates:
// an id, the symbol or rule the message names, and the lines of the grammar
// text it is about.  The English text is built from the same pieces the
// editor's language file names (the "Warning: Symbol " + X + " never used!"
// kind), so a window replaces the pieces and never reads the English text
// back to find out what happened.
#pragma once

#include <string>
#include <vector>

#include "grammar/grammar_text_status.h"

namespace ludrix::grammar {

enum class GrammarMessage {
  kNone,
  kNoStartSymbol,        // "No start symbol defined!"
  kNeverDefined,         // "Warning: Symbol " + X + " never defined!"
  kNeverUsed,            // "Warning: Symbol " + X + " never used!"
  kUndefinedCharacters,  // "Some characters in input are not defined in grammar!"
  kNotRegular,           // "Rule:" + rule + " is not regular!"
  kWrongSide,            // "Rule:" + rule + " nonterminal on wrong side!"
  kText,                 // the text itself is at fault: text says where and what
};

// The pieces the messages are made of, in the library's own English words;
// a window fills them from its language.
struct GrammarMessageTexts {
  std::string no_start_symbol = "No start symbol defined!";
  std::string warning_symbol = "Warning: Symbol ";
  std::string never_used = " never used!";
  std::string never_defined = " never defined!";
  std::string undefined_characters = "Some characters in input are not defined in grammar!";
  std::string rule = "Rule:";
  std::string not_regular = " is not regular!";
  std::string wrong_side = " nonterminal on wrong side!";
  GrammarTextMessages text;  // the faults of the text itself
};

struct GrammarStatus {
  GrammarMessage id = GrammarMessage::kNone;
  // The symbol of kNeverDefined and kNeverUsed; the rule of kNotRegular and
  // kWrongSide in display form ("S -> 'a' 'b' ").
  std::string subject;
  GrammarTextStatus text;  // kText only

  bool ok() const { return id == GrammarMessage::kNone; }
  // The message built from the pieces; "" for kNone.
  std::string Text(const GrammarMessageTexts& texts = {}) const;
};

// The 0-based lines of a grammar text a status is about: the lines that use
// a symbol never defined, the defining lines of a rule never used; none for
// the other messages.
std::vector<int> StatusLines(const std::string& text, const GrammarStatus& status);

// The 0-based lines of text on which symbol stands as a word outside a
// comment (quoted or not); for a rule name only its defining lines when
// definition_only.
std::vector<int> SymbolLines(const std::string& text, const std::string& symbol, bool definition_only);

}  // namespace ludrix::grammar
