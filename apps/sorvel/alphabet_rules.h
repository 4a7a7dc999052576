// The rules of the "Alphabet" page, free of widgets: what an edited symbol
// becomes and the predefined alphabets.
#pragma once

#include <string>
#include <vector>

namespace sorvel {

// A symbol without "+", "*", "EPSILON", "(" and ")", removed in that order
// (so "EPS*ILON" loses its star and then reads "EPSILON", which goes too).
std::string CleanSymbol(std::string symbol);

// Cleans every symbol, drops the empty ones and, after an edit of the
// symbol at index edited (-1: none), every other symbol with the same text;
// duplicates that the cleaning made are dropped too, the first one kept.
std::vector<std::string> CleanAlphabet(const std::vector<std::string>& symbols, int edited);

// The entries of the "Predefined Alphabet" menu and their symbols.
struct PredefinedAlphabet {
  const char* caption;
  std::vector<std::string> symbols;
};
const std::vector<PredefinedAlphabet>& PredefinedAlphabets();

// "X ... Y": every character from the first character of from to the
// first of to, except the blank, "(", ")", "*", "+" and "|"; nothing when
// either is empty or to comes before from.
std::vector<std::string> CharacterRange(const std::string& from, const std::string& to);

// Appends the symbols that alphabet does not hold yet.
void AddMissing(std::vector<std::string>& alphabet, const std::vector<std::string>& symbols);

}  // namespace sorvel
