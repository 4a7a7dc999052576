// GrammarLexer: the highlighting of the grammar editor.  Rule names are
// nonterminals (their set comes from the rebuilt grammar), every other
// unquoted word is a terminal, quoted texts are terminals, "->" and "|" are
// operators, "EPSILON" is the empty word and a line that starts with "%" is
// a comment.
//
// Scintilla asks for the styles of a range whenever text changes or comes
// into view; the lexer styles whole lines of that range only, so typing in
// a long grammar restyles a line or two.  When the rule names change, the
// owner asks for a full restyle (SetNonterminals returns true then).
#pragma once

#include <Qsci/qscilexercustom.h>

#include <set>
#include <string>

namespace tarnik {

class GrammarLexer : public QsciLexerCustom {
  Q_OBJECT

 public:
  enum Style { kDefault = 0, kNonterminal = 1, kTerminal = 2, kOperator = 3, kEpsilon = 4, kComment = 5 };

  explicit GrammarLexer(QObject* parent = nullptr);

  const char* language() const override { return "Grammar"; }
  QString description(int style) const override;
  void styleText(int start, int end) override;

  // True when the set differs from the one in use (a full restyle is due).
  bool SetNonterminals(std::set<std::string> names);

  // The style of each byte of one line, as styleText gives it; for tests.
  std::string LineStyles(const std::string& line) const;

 private:
  std::set<std::string> nonterminals_;
};

}  // namespace tarnik
