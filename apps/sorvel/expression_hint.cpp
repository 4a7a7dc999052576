// One left-to-right pass with a stack of open groups; each group remembers
// what its last item was (nothing, an operand, "+" or "*"), which is all
// the reader's rules look at.  The matching ")" of every "(" is found first,
// as the reader does, so an unclosed "(" is named at its own position.
#include "expression_hint.h"

#include <vector>

#include "sorvel_messages.h"

namespace sorvel {
namespace {

enum class Last { Nothing, Operand, Union, Star };

struct Group {
  Last last = Last::Nothing;
  size_t union_at = 0;  // byte offset of the group's last "+"
};

// The character position (from 1) of a byte offset of UTF-8 text.
int CharacterAt(const std::string& text, size_t offset) {
  int position = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++position;
  return position;
}

size_t CharacterLength(const std::string& text, size_t at) {
  size_t length = 1;
  while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
  return length;
}

// The offset of the ")" that closes the "(" at open, npos when none does.
size_t ClosingParenthesis(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i;
  }
  return std::string::npos;
}

// The length of the symbol the reader takes at offset, 0 when none.
size_t SymbolAt(const std::string& text, size_t at, const std::vector<std::string>& alphabet) {
  size_t longest = 0;
  for (const std::string& symbol : alphabet)
    if (!symbol.empty() && symbol.size() > longest && text.compare(at, symbol.size(), symbol) == 0)
      longest = symbol.size();
  if (longest < 7 && text.compare(at, 7, "EPSILON") == 0) return 7;
  return longest;
}

ExpressionFault Fault(const std::string& text, int message, size_t at) {
  return {message, CharacterAt(text, at), text.substr(at, CharacterLength(text, at))};
}

}  // namespace

ExpressionFault DiagnoseExpression(const std::string& text, const std::vector<std::string>& alphabet) {
  if (alphabet.empty()) return {kEmptyAlphabet, 0, ""};
  std::vector<Group> groups(1);
  size_t i = 0;
  while (i < text.size()) {
    Group& group = groups.back();
    const char c = text[i];
    if (c == '(') {
      size_t close = ClosingParenthesis(text, i);
      if (close == std::string::npos) return Fault(text, kUnbalanced, i);
      if (text.find_first_not_of(' ', i + 1) == close) return Fault(text, kEmptyParentheses, i);
      groups.emplace_back();
      ++i;
      continue;
    }
    if (c == ')') {
      if (groups.size() == 1) return Fault(text, kUnbalanced, i);
      if (group.last == Last::Union) return Fault(text, kUnionWithoutRight, group.union_at);
      groups.pop_back();
      groups.back().last = Last::Operand;
      ++i;
      continue;
    }
    if (size_t length = SymbolAt(text, i, alphabet)) {
      group.last = Last::Operand;
      i += length;
      continue;
    }
    if (c == '*') {
      if (group.last == Last::Nothing || group.last == Last::Union) return Fault(text, kStarWithoutOperand, i);
      group.last = Last::Star;
    } else if (c == '+') {
      // "++" reads as one "+"
      if (!(i > 0 && text[i - 1] == '+')) {
        if (group.last == Last::Nothing || group.last == Last::Union) return Fault(text, kUnionWithoutLeft, i);
        group.last = Last::Union;
        group.union_at = i;
      }
    } else if (c != ' ') {
      return Fault(text, kNotInAlphabet, i);
    }
    ++i;
  }
  if (groups.back().last == Last::Union) return Fault(text, kUnionWithoutRight, groups.back().union_at);
  return {kNotInAlphabet, 0, ""};
}

}  // namespace sorvel
