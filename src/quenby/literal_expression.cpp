// Which token expressions stand for one fixed text, and that text.
//
// The exports show a token by the text it matches when there is exactly
// one ("+" for "\+"), and by its name otherwise.  The test walks the
// expression once with an escape state: a backslash takes the next
// character as text, so "\\(" (a backslash, then a group) is not mistaken
// for an escaped parenthesis, and the classes \s, \d, \w and their
// negations make the expression open-ended.  Unescaping walks the same way
// in one pass, so an escaped backslash never joins the character after it.
#include <cctype>
#include <cstring>

#include "quenby/quenby_export.h"

namespace ludrix::quenby {
namespace {

constexpr char kOperators[] = "$(*+.?[^|";
constexpr char kUnescaped[] = "+.()[]*-^${}?\\";

}  // namespace

bool IsLiteralExpression(const std::string& expression) {
  for (size_t i = 0; i < expression.size(); ++i) {
    const char c = expression[i];
    if (c == '\\') {
      if (i + 1 < expression.size()) {
        const char next = static_cast<char>(std::tolower(static_cast<unsigned char>(expression[i + 1])));
        if (next == 's' || next == 'd' || next == 'w') return false;
      }
      ++i;
    } else if (c != '\0' && std::strchr(kOperators, c) != nullptr) {
      return false;
    }
  }
  return true;
}

std::string UnescapeLiteral(const std::string& expression) {
  std::string text;
  text.reserve(expression.size());
  for (size_t i = 0; i < expression.size(); ++i) {
    const char c = expression[i];
    if (c == '\\' && i + 1 < expression.size() && expression[i + 1] != '\0' &&
        std::strchr(kUnescaped, expression[i + 1]) != nullptr) {
      text += expression[++i];
    } else {
      text += c;
    }
  }
  return text;
}

std::string TerminalText(const AToken& token) {
  // An empty expression matches nothing a scanner could deliver; it is no
  // text to show, so the name stands for it as for any open expression.
  if (!token.Expression.empty() && IsLiteralExpression(token.Expression)) return UnescapeLiteral(token.Expression);
  return UnescapeLiteral(token.Name);
}

}  // namespace ludrix::quenby
