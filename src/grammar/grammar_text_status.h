// What is wrong with a grammar text as text, before any rule is looked at:
// an arrow with no rule name before it, a quote that is not closed on its
// line, "EPSILON" used as a rule name or as a quoted terminal.
//
// The reader itself never fails (it makes the best rules it can of any
// text, so the editor can rebuild on every keystroke); this check is what
// tells the user that a piece of the text was not read as they meant it.
// It answers with an id and the 1-based line, so a window can translate the
// message and mark the line, and the command line can print Text().
#pragma once

#include <string>

namespace ludrix::grammar {

enum class GrammarTextError {
  kNone,
  kNoRuleName,         // "->" with no name before it on its line
  kUnterminatedQuote,  // a "'" that opens a terminal not closed on its line
  kEpsilonRuleName,    // "EPSILON -> ...": the empty word is no nonterminal
  kEpsilonTerminal,    // "'EPSILON'": the empty word is no terminal either
};

// The pieces of the messages, in the library's English; a window fills them
// from its language file.
struct GrammarTextMessages {
  std::string line = "Line ";  // followed by the number and ": "
  std::string no_rule_name = "\"->\" has no rule name before it.";
  std::string unterminated_quote = "a quote is not closed.";
  std::string epsilon_rule_name = "EPSILON stands for the empty word and cannot be a rule name.";
  std::string epsilon_terminal = "EPSILON stands for the empty word and cannot be a terminal.";
};

struct GrammarTextStatus {
  GrammarTextError error = GrammarTextError::kNone;
  int line = 0;  // 1-based line of the fault; 0 when there is none

  bool ok() const { return error == GrammarTextError::kNone; }
  // The message, "Line 3: ..." ("" when ok).
  std::string Text(const GrammarTextMessages& texts = {}) const;
  bool operator==(const GrammarTextStatus&) const = default;
};

// The first fault of the text in reading order, or a status that is ok.
GrammarTextStatus CheckGrammarText(const std::string& source);

}  // namespace ludrix::grammar
