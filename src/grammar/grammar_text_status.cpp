// The text check of the grammar notation.
//
// The reader joins all lines into one before it looks for rules, so a
// fault on one line shows up as odd rules somewhere else: a line that
// starts with "->" takes the last word of the line before as its rule name,
// and a quote left open swallows everything up to the next quote, however
// many lines later.  The check therefore works line by line, with the same
// quoting rules as the reader (a quote after a backslash is text, comment
// lines start with "%" in the first column), and stops at the first fault:
// up to there the text reads as written, so that line is where the user
// has to look.
#include "grammar/grammar_text_status.h"

#include <string_view>

#include "grammar/first_follow.h"

namespace ludrix::grammar {
namespace {

// The last blank-separated word of part (blanks inside quotes belong to
// the word), or "" when part holds only blanks.
std::string_view LastWord(std::string_view part) {
  size_t end = part.find_last_not_of(' ');
  if (end == std::string_view::npos) return {};
  bool inside = false;
  size_t begin = 0;
  for (size_t i = 0; i <= end; ++i) {
    if (part[i] == '\'' && (i == 0 || part[i - 1] != '\\')) inside = !inside;
    if (part[i] == ' ' && !inside) begin = i + 1;
  }
  return part.substr(begin, end + 1 - begin);
}

// The first fault of one line, which starts outside any quote.
GrammarTextError CheckLine(std::string_view line) {
  bool inside = false;
  size_t quote_at = 0;
  size_t segment = 0;  // where the text that may hold the next rule name starts
  for (size_t i = 0; i < line.size(); ++i) {
    const bool quote = line[i] == '\'' && (i == 0 || line[i - 1] != '\\');
    if (quote && !inside) {
      inside = true;
      quote_at = i;
    } else if (quote) {
      inside = false;
      if (line.substr(quote_at + 1, i - quote_at - 1) == kEpsilon) return GrammarTextError::kEpsilonTerminal;
    } else if (!inside && line[i] == '-' && i + 1 < line.size() && line[i + 1] == '>') {
      const std::string_view name = LastWord(line.substr(segment, i - segment));
      if (name.empty()) return GrammarTextError::kNoRuleName;
      if (name == kEpsilon) return GrammarTextError::kEpsilonRuleName;
      segment = i + 2;
      ++i;
    }
  }
  return inside ? GrammarTextError::kUnterminatedQuote : GrammarTextError::kNone;
}

}  // namespace

std::string GrammarTextStatus::Text(const GrammarTextMessages& texts) const {
  const std::string at = texts.line + std::to_string(line) + ": ";
  switch (error) {
    case GrammarTextError::kNone: return {};
    case GrammarTextError::kNoRuleName: return at + texts.no_rule_name;
    case GrammarTextError::kUnterminatedQuote: return at + texts.unterminated_quote;
    case GrammarTextError::kEpsilonRuleName: return at + texts.epsilon_rule_name;
    case GrammarTextError::kEpsilonTerminal: return at + texts.epsilon_terminal;
  }
  return {};
}

GrammarTextStatus CheckGrammarText(const std::string& source) {
  int number = 0;
  for (size_t pos = 0; pos <= source.size();) {
    size_t end = source.find('\n', pos);
    if (end == std::string::npos) end = source.size();
    ++number;
    std::string line = source.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line[0] == '%') continue;
    for (char& c : line) {
      if (c == '\t' || c == '\r') c = ' ';
    }
    const GrammarTextError error = CheckLine(line);
    if (error != GrammarTextError::kNone) return {error, number};
  }
  return {};
}

}  // namespace ludrix::grammar
