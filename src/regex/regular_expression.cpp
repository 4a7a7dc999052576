// Reading and writing of TRE.
//
// Reading scans the text once, left to right.  At every position the
// longest alphabet symbol wins (the earliest in alphabet order among equal
// lengths), because symbols may be prefixes of one another ("a", "ab");
// "EPSILON" wins over any shorter symbol.  Parentheses are read recursively
// into groups.  After the scan the flat item list is split at its "+" atoms
// into alternatives, each wrapped into a group of its own, and the
// alternatives are sorted so that equal alternatives written in different
// orders end up next to each other, where the simplifier can merge them.
//
// Writing puts parentheses only where the flat shape needs them: around a
// union that is an item of a concatenation, and around a group of several
// items under a star.  Symbols are written next to each other without
// separators, which can be read back differently when the alphabet has a
// symbol that spans the joint (with the alphabet a, b, ab the concatenation
// of a and b would read back as the one symbol ab); in exactly that case a
// blank is written after the first symbol, since reading skips blanks.
#include "regex/regular_expression.h"

#include <algorithm>

#include "common/replace_all.h"

namespace ludrix {
namespace {

constexpr const char* kEpsilonWord = "EPSILON";
// Deeper nesting than this reads as invalid: every stage of the tree walks
// it recursively and the nesting would otherwise exhaust the stack.
constexpr int kMaxNesting = 400;

// The symbol read at pos: the longest alphabet symbol that matches (first
// in alphabet order among equal lengths), or "EPSILON" when it follows and
// no symbol of seven or more characters matches; "" when nothing matches.
std::string SymbolAt(const std::string& s, size_t pos, const std::vector<std::string>& alphabet) {
  std::string best;
  for (const std::string& symbol : alphabet) {
    if (symbol.size() > best.size() && s.compare(pos, symbol.size(), symbol) == 0) best = symbol;
  }
  if (best.size() < 7 && s.compare(pos, 7, kEpsilonWord) == 0) return kEpsilonWord;
  return best;
}

std::string CollapseRepeats(std::string text, const std::string& twice, const std::string& once) {
  while (true) {
    std::string next = ReplaceAll(text, twice, once);
    if (next == text) return text;
    text = std::move(next);
  }
}

// The group that decides how an item is written: a group holding exactly
// one group is written as that inner group.
const TRE* Unwrap(const TRE* node) {
  while (!node->atom && node->items.size() == 1 && !node->items[0]->atom) node = node->items[0].get();
  return node;
}

struct Token {
  std::string text;
  bool symbol;  // an alphabet symbol or "EPSILON", as opposed to ( ) * +
};

void WriteTokens(const TRE& node, std::vector<Token>& out) {
  if (node.atom) {
    out.push_back({node.text, !node.IsStar() && !node.IsUnionSign()});
    return;
  }
  for (size_t k = 0; k < node.items.size(); ++k) {
    const TRE& item = *node.items[k];
    if (item.atom) {
      WriteTokens(item, out);
      continue;
    }
    const TRE* shown = Unwrap(&item);
    bool starred = k + 1 < node.items.size() && node.items[k + 1]->IsStar();
    bool enclose = shown->UnionIndex() >= 0 || (starred && shown->items.size() > 1);
    if (enclose) out.push_back({"(", false});
    WriteTokens(*shown, out);
    if (enclose) out.push_back({")", false});
  }
}

bool NestingOk(const std::string& text) {
  int depth = 0, deepest = 0;
  for (char c : text) {
    if (c == '(') deepest = std::max(deepest, ++depth);
    if (c == ')') --depth;
  }
  return deepest <= kMaxNesting;
}

// Items of one level, read from text; false on any error.
bool ReadItems(const std::string& text, const std::vector<std::string>& alphabet,
               std::vector<std::unique_ptr<TRE>>& items) {
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '(') {
      int depth = 0;
      size_t close = i;
      for (; close < text.size(); ++close) {
        if (text[close] == '(') ++depth;
        if (text[close] == ')' && --depth == 0) break;
      }
      if (close >= text.size()) return false;
      std::string inner = text.substr(i + 1, close - i - 1);
      if (inner.find_first_not_of(' ') == std::string::npos) return false;
      auto group = std::make_unique<TRE>();
      group->Parse(inner, alphabet);
      if (!group->Valid()) return false;
      group->text = inner;
      items.push_back(std::move(group));
      i = close + 1;
      continue;
    }
    if (c == ')') return false;
    std::string symbol = SymbolAt(text, i, alphabet);
    if (!symbol.empty()) {
      auto a = std::make_unique<TRE>();
      a->atom = true;
      a->text = symbol;
      items.push_back(std::move(a));
      i += symbol.size();
      continue;
    }
    if (c == '*' || c == '+') {
      if (c == '*' && (items.empty() || items.back()->IsUnionSign())) return false;
      auto a = std::make_unique<TRE>();
      a->atom = true;
      a->text = c == '*' ? "*" : "+";
      items.push_back(std::move(a));
    } else if (c != ' ') {
      return false;
    }
    ++i;
  }
  return true;
}

// Alternatives are ordered by their texts without "(", byte by byte;
// "EPSILON" comes after everything else.
bool AlternativeBefore(const std::unique_ptr<TRE>& a, const std::unique_ptr<TRE>& b) {
  bool a_eps = a->text == kEpsilonWord, b_eps = b->text == kEpsilonWord;
  if (a_eps || b_eps) return !a_eps && b_eps;
  return ReplaceAll(a->text, "(", "") < ReplaceAll(b->text, "(", "");
}

}  // namespace

void TRE::Parse(const std::string& source, const std::vector<std::string>& symbols) {
  items.clear();
  atom = false;
  alphabet = symbols;
  // Symbols may never be empty; an empty one would match everywhere.
  alphabet.erase(std::remove(alphabet.begin(), alphabet.end(), std::string()), alphabet.end());
  text = CollapseRepeats(CollapseRepeats(source, "**", "*"), "++", "+");

  auto invalid = [this] {
    items.clear();
    text.clear();
  };
  if (!NestingOk(text) || !ReadItems(text, alphabet, items) || items.empty()) return invalid();

  if (UnionIndex() < 0) return;
  for (size_t k = 0; k < items.size(); ++k) {
    if (!items[k]->IsUnionSign()) continue;
    if (k == 0 || k + 1 == items.size() || items[k - 1]->IsUnionSign()) return invalid();
  }
  // Split into alternatives.  The first keeps a lone group as it is; every
  // other run of items is wrapped into a group written as its text.
  std::vector<std::unique_ptr<TRE>> alternatives;
  std::vector<std::unique_ptr<TRE>> run;
  auto close_run = [&](bool first) {
    if (first && run.size() == 1 && !run[0]->atom) {
      alternatives.push_back(std::move(run[0]));
    } else {
      auto group = std::make_unique<TRE>();
      group->alphabet = alphabet;
      group->items = std::move(run);
      group->text = group->AsText();
      alternatives.push_back(std::move(group));
    }
    run.clear();
  };
  for (auto& item : items) {
    if (item->IsUnionSign()) {
      close_run(alternatives.empty());
    } else {
      run.push_back(std::move(item));
    }
  }
  close_run(false);
  std::stable_sort(alternatives.begin(), alternatives.end(), AlternativeBefore);
  items.clear();
  for (auto& alternative : alternatives) {
    if (!items.empty()) {
      auto plus = std::make_unique<TRE>();
      plus->atom = true;
      plus->text = "+";
      items.push_back(std::move(plus));
    }
    items.push_back(std::move(alternative));
  }
}

std::string TRE::AsText() const {
  std::vector<Token> tokens;
  WriteTokens(*this, tokens);
  size_t longest = 7;
  for (const std::string& s : alphabet) longest = std::max(longest, s.size());
  std::string out;
  for (size_t k = 0; k < tokens.size(); ++k) {
    out += tokens[k].text;
    if (!tokens[k].symbol || alphabet.empty()) continue;
    // Would this symbol read back as itself with what follows it?
    std::string ahead = tokens[k].text;
    for (size_t n = k + 1; n < tokens.size() && ahead.size() < tokens[k].text.size() + longest; ++n) {
      ahead += tokens[n].text;
    }
    if (ahead.size() > tokens[k].text.size() && SymbolAt(ahead, 0, alphabet) != tokens[k].text) out += ' ';
  }
  return out;
}

int TRE::UnionIndex() const {
  for (size_t k = 0; k < items.size(); ++k) {
    if (items[k]->IsUnionSign()) return static_cast<int>(k);
  }
  return -1;
}

void TRE::SimplifyFully() {
  while (Simplify()) {
  }
}

std::string TRE::Normalize(const std::string& text, const std::vector<std::string>& alphabet) {
  TRE tree;
  tree.Parse(text, alphabet);
  tree.SimplifyFully();
  return tree.AsText();
}

}  // namespace ludrix
