// The search runs PCRE2 on the text's own UTF-16 units, so the positions
// it gives are those the text document uses, with no conversion.  The
// pattern is compiled once per call.
#include "pattern_text.h"

#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>

#include "regex/regular_expression.h"

namespace sorvel {

namespace {

// Every character an engine would read as an operator, with a backslash.
QString Escaped(const std::string& symbol) {
  QString out;
  for (QChar c : QString::fromStdString(symbol)) {
    if (QStringLiteral("\\.^$|?*+()[]{}").contains(c)) out += '\\';
    out += c;
  }
  return out;
}

// The pattern of a node of the tree.  Every group and every symbol longer
// than one character is put in a non-capturing group, so a star after it
// covers all of it, as the expression means.
QString NodePattern(const ludrix::TRE& node) {
  if (node.atom) {
    if (node.text == "EPSILON") return "(?:)";
    if (node.text == "*") return "*";
    if (node.text == "+") return "|";
    QString symbol = Escaped(node.text);
    return QString::fromStdString(node.text).size() > 1 ? "(?:" + symbol + ")" : symbol;
  }
  QString inside;
  for (const auto& item : node.items) inside += NodePattern(*item);
  return "(?:" + inside + ")";
}

}  // namespace

QString SearchPattern(const std::string& normalised, const std::vector<std::string>& alphabet) {
  if (normalised.empty()) return {};
  ludrix::TRE tree;
  tree.Parse(normalised, alphabet);
  if (!tree.Valid()) return {};
  return NodePattern(tree);
}

std::vector<std::pair<int, int>> FindMatches(const QString& pattern, const QString& text) {
  std::vector<std::pair<int, int>> matches;
  if (pattern.isEmpty()) return matches;
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  pcre2_code_16* code = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(pattern.utf16()),
                                         static_cast<PCRE2_SIZE>(pattern.size()), PCRE2_UTF, &error, &error_offset,
                                         nullptr);
  if (!code) return matches;
  // the compiled machine code makes a megabyte of text a matter of
  // milliseconds; without it the interpreter gives the same matches
  pcre2_jit_compile_16(code, PCRE2_JIT_COMPLETE);
  pcre2_match_data_16* data = pcre2_match_data_create_from_pattern_16(code, nullptr);
  auto subject = reinterpret_cast<PCRE2_SPTR16>(text.utf16());
  const auto length = static_cast<PCRE2_SIZE>(text.size());
  PCRE2_SIZE at = 0;
  // the text is checked for valid UTF-16 once, not at every match
  uint32_t options = 0;
  while (at <= length) {
    int found = pcre2_match_16(code, subject, length, at, options, data, nullptr);
    if (found < 0) break;
    options = PCRE2_NO_UTF_CHECK;
    PCRE2_SIZE* vector = pcre2_get_ovector_pointer_16(data);
    PCRE2_SIZE start = vector[0], end = vector[1];
    if (end > start) {
      matches.emplace_back(static_cast<int>(start), static_cast<int>(end - start));
      at = end;
    } else {
      // an empty match: go on one character later (both halves of a
      // surrogate pair)
      at = start + 1;
      if (at < length && QChar::isLowSurrogate(text.at(static_cast<qsizetype>(at)).unicode())) ++at;
    }
  }
  pcre2_match_data_free_16(data);
  pcre2_code_free_16(code);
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
