// The simulation page's search pattern made from a normalised expression,
// and the three editing operations on the text that use it.
//
// The pattern is written from the expression's tree, not from its text:
// a symbol may be longer than one character, and "ab*" with the symbol
// "ab" means (ab)* while a search engine would read a(b*).  Every symbol
// is written with a backslash before each character the engine would read
// as an operator, so a symbol such as "." only matches itself; "EPSILON"
// matches the empty word.
// Matching, highlighting and replacing all use this one pattern, and empty
// matches count for nothing: an expression whose language holds the empty
// word matches nowhere by that word alone, so a replacement is never put
// between every two characters.
#pragma once

#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace sorvel {

// "" for an empty or unreadable normalised expression.
QString SearchPattern(const std::string& normalised, const std::vector<std::string>& alphabet);

// The non-empty matches, left to right, each search going on after the
// previous match: (position, length) in UTF-16 units of text.
std::vector<std::pair<int, int>> FindMatches(const QString& pattern, const QString& text);

// Every non-empty match replaced by replacement, taken literally.
QString ReplaceMatches(const QString& pattern, const QString& text, const QString& replacement);

// The matched parts of text, concatenated.
QString KeepMatched(const QString& pattern, const QString& text);

}  // namespace sorvel
