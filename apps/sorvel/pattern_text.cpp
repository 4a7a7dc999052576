// The pattern is compiled once per call; the search itself runs over the
// text in one pass of the engine's global match.
#include "pattern_text.h"

#include "common/replace_all.h"

namespace sorvel {

QString SearchPattern(const std::string& normalised) {
  if (normalised.empty()) return {};
  QString text = QString::fromStdString(ludrix::ReplaceAll(normalised, "EPSILON", "\x01"));
  QString pattern;
  for (QChar c : text) {
    if (c == QChar(1)) {
      pattern += "()";
    } else if (c == '+') {
      pattern += '|';
    } else if (c == '*' || c == '(' || c == ')') {
      pattern += c;
    } else if (QString("\\.^$|?[]{}").contains(c)) {
      pattern += '\\';
      pattern += c;
    } else {
      pattern += c;
    }
  }
  return pattern;
}

std::vector<std::pair<int, int>> FindMatches(const QString& pattern, const QString& text) {
  std::vector<std::pair<int, int>> matches;
  if (pattern.isEmpty()) return matches;
  QRegularExpression expression(pattern);
  if (!expression.isValid()) return matches;
  QRegularExpressionMatchIterator it = expression.globalMatch(text);
  while (it.hasNext()) {
    QRegularExpressionMatch match = it.next();
    if (match.capturedLength() > 0)
      matches.emplace_back(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()));
  }
  return matches;
}

QString ReplaceMatches(const QString& pattern, const QString& text, const QString& replacement) {
  std::vector<std::pair<int, int>> matches = FindMatches(pattern, text);
  if (matches.empty()) return text;
  QString out;
  out.reserve(text.size());
  int at = 0;
  for (const auto& [start, length] : matches) {
    out += QStringView(text).mid(at, start - at);
    out += replacement;
    at = start + length;
  }
  out += QStringView(text).mid(at);
  return out;
}

QString KeepMatched(const QString& pattern, const QString& text) {
  QString out;
  for (const auto& [start, length] : FindMatches(pattern, text)) out += QStringView(text).mid(start, length);
  return out;
}

}  // namespace sorvel
