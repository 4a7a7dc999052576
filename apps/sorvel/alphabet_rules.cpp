// The order of the removals in CleanSymbol is the page's: each removal runs
// over the result of the one before, so a symbol cannot sneak an operator
// or "EPSILON" back in by being built around one.
#include "alphabet_rules.h"

#include <algorithm>

#include "common/replace_all.h"

namespace sorvel {

std::string CleanSymbol(std::string symbol) {
  for (const char* banned : {"+", "*", "EPSILON", "(", ")"}) symbol = ludrix::ReplaceAll(symbol, banned, "");
  return symbol;
}

std::vector<std::string> CleanAlphabet(const std::vector<std::string>& symbols, int edited) {
  std::vector<std::string> cleaned;
  std::string edited_text;
  if (edited >= 0 && edited < static_cast<int>(symbols.size())) edited_text = CleanSymbol(symbols[edited]);
  for (size_t i = 0; i < symbols.size(); ++i) {
    std::string symbol = CleanSymbol(symbols[i]);
    if (symbol.empty()) continue;
    bool edited_one = static_cast<int>(i) == edited;
    if (!edited_one && !edited_text.empty() && symbol == edited_text) continue;
    if (std::find(cleaned.begin(), cleaned.end(), symbol) != cleaned.end()) continue;
    cleaned.push_back(symbol);
  }
  return cleaned;
}

const std::vector<PredefinedAlphabet>& PredefinedAlphabets() {
  static const std::vector<PredefinedAlphabet> all = [] {
    std::vector<PredefinedAlphabet> list = {{"a, b, c", {"a", "b", "c"}},
                                            {"x, y, z", {"x", "y", "z"}},
                                            {"0, 1", {"0", "1"}},
                                            {"0, 1, 2, 3, 4 ... 9", {}},
                                            {"a, b, c, d ... z", {}}};
    for (char c = '0'; c <= '9'; ++c) list[3].symbols.push_back(std::string(1, c));
    for (char c = 'a'; c <= 'z'; ++c) list[4].symbols.push_back(std::string(1, c));
    return list;
  }();
  return all;
}

std::vector<std::string> CharacterRange(const std::string& from, const std::string& to) {
  std::vector<std::string> symbols;
  if (from.empty() || to.empty()) return symbols;
  auto first = static_cast<unsigned char>(from[0]);
  auto last = static_cast<unsigned char>(to[0]);
  // one byte at a time would split UTF-8 sequences: the range stays ASCII
  if (last < first || last > 0x7E) return symbols;
  for (unsigned c = first; c <= last; ++c) {
    if (c == ' ' || c == '(' || c == ')' || c == '*' || c == '+' || c == '|' || c < 0x20) continue;
    symbols.push_back(std::string(1, static_cast<char>(c)));
  }
  return symbols;
}

void AddMissing(std::vector<std::string>& alphabet, const std::vector<std::string>& symbols) {
  for (const std::string& s : symbols)
    if (std::find(alphabet.begin(), alphabet.end(), s) == alphabet.end()) alphabet.push_back(s);
}

}  // namespace sorvel
