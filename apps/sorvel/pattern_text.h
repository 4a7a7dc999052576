// The simulation page's search pattern made from a normalised expression,
// and the three editing operations on the text that use it.
//
// In the normalised form "+", "*", "(" and ")" are always operators (no
// alphabet symbol may contain them), so the pattern keeps them as
// alternation, star and grouping, and puts a backslash before every other
// character the search engine would read as an operator; a symbol such as
// "." then only matches itself.  "EPSILON" becomes the empty group "()".
// Matching, highlighting and replacing all use this one pattern, and empty
// matches count for nothing: an expression whose language holds the empty
// word matches nowhere by that word alone, so a replacement is never put
// between every two characters.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace sorvel {

// "" for an empty normalised expression.
QString SearchPattern(const std::string& normalised);

// The non-empty matches, left to right, each search going on after the
// previous match: (position, length) in UTF-16 units of text.
std::vector<std::pair<int, int>> FindMatches(const QString& pattern, const QString& text);

// Every non-empty match replaced by replacement, taken literally.
QString ReplaceMatches(const QString& pattern, const QString& text, const QString& replacement);

// The matched parts of text, concatenated.
QString KeepMatched(const QString& pattern, const QString& text);

}  // namespace sorvel
