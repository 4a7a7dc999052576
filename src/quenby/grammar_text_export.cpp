// The project's grammar in the grammar editor's notation.
//
// A literal token is written as the text it matches, any other token as
// "..." (it stands for many texts), a rule as its name; every symbol is
// followed by a space and an empty alternative has none.  The layout is
// the grammar editor's own production list.
//
// The text has to read back as the same rules, so a terminal is quoted
// (with the editor's single quotes, inside which "|", "->" and spaces are
// ordinary characters) when it holds any of those, when it is spelt like a
// rule or "EPSILON", and when it is "..." standing alone in an alternative,
// which the editor would otherwise take for a character range between its
// neighbours.
#include "common/atomic_file.h"
#include "grammar/grammar.h"
#include "quenby/quenby_export.h"

namespace ludrix::quenby {
namespace {

constexpr char kOpenExpression[] = "...";

bool NamedLikeRule(const TQuenby& q, const std::string& text) {
  for (const auto& rule : q.Parser.Rules)
    if (rule->Name == text) return true;
  return false;
}

std::string WrittenTerminal(const TQuenby& q, const std::string& text, bool alone) {
  const bool quote = text.find("->") != std::string::npos || text.find(' ') != std::string::npos ||
                     text.find('|') != std::string::npos || text == grammar::kEpsilon || NamedLikeRule(q, text) ||
                     (alone && text == kOpenExpression);
  return (quote ? "'" + text + "'" : text) + " ";
}

std::string WrittenAlternative(const TQuenby& q, const ARightSide& side) {
  std::string text;
  const bool alone = side.Items.size() == 1;
  for (const ARightSideItem& item : side.Items) {
    if (item.TokenRef < 0) {
      text += q.Parser.ItemName(item) + " ";
      continue;
    }
    for (const auto& token : q.Scanner.Tokens) {
      if (token->ID != item.TokenRef) continue;
      const bool literal = !token->Expression.empty() && IsLiteralExpression(token->Expression);
      text += WrittenTerminal(q, literal ? TerminalText(*token) : kOpenExpression, alone);
    }
  }
  return text;
}

}  // namespace

std::string GrammarText(const TQuenby& q) {
  std::vector<grammar::WrittenRule> rules;
  for (const auto& rule : q.Parser.Rules) {
    rules.push_back({rule->Name, {}});
    for (const auto& side : rule->RightSides) rules.back().alternatives.push_back(WrittenAlternative(q, *side));
  }
  return grammar::LayOutProductions(rules);
}

bool ExportGrammarText(const TQuenby& q, const std::string& file_name, std::string* err) {
  if (q.Parser.Rules.empty()) {
    if (err) *err = "No rules defined!";
    return false;
  }
  return WriteFileAtomically(file_name, GrammarText(q), err);
}

}  // namespace ludrix::quenby
