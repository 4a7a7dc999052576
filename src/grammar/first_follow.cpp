// FIRST and FOLLOW sets and the LL(1) conditions.
//
// Which symbols can derive the empty word is settled once, by iterating to a
// fixed point, so that recursion through nullable symbols (A -> A 'x' |
// EPSILON) neither loops nor loses members.  With nullability known, FIRST
// is a depth-first walk: each alternative contributes the first terminal
// after its nullable prefix and the FIRST sets of the nonterminals in that
// prefix; a nonterminal is expanded at its first meeting only, which both
// ends left recursion and fixes the order of discovery that reports show.
//
// FOLLOW of A collects, for every occurrence of A in every alternative of
// every rule B, FIRST of the rest of the alternative, and FOLLOW(B) when
// that rest is nullable.  All of it goes into one set per call and every
// nonterminal is expanded once, which is the transitive closure and
// therefore complete even for mutually dependent nonterminals.
#include "grammar/first_follow.h"

#include <algorithm>

namespace ludrix::grammar {
namespace {

void AddUnique(SymbolSet& set, const std::string& text) {
  if (std::find(set.begin(), set.end(), text) == set.end()) set.push_back(text);
}

SymbolSet Intersection(const SymbolSet& a, const SymbolSet& b) {
  SymbolSet result;
  for (const auto& x : a)
    if (std::find(b.begin(), b.end(), x) != b.end()) result.push_back(x);
  return result;
}

}  // namespace

std::string SymbolStringText(const SymbolString& symbols, char quote) {
  std::string text;
  for (const auto& s : symbols) {
    if (!s.terminal && s.name == kEpsilon) continue;
    if (!text.empty()) text += ' ';
    if (s.terminal)
      text += quote + s.name + quote;
    else
      text += s.name;
  }
  return text.empty() ? std::string(kEpsilon) : text;
}

FirstFollow::FirstFollow(std::vector<SymbolRule> rules) : rules_(std::move(rules)) {
  for (size_t i = 0; i < rules_.size(); ++i) index_.emplace(rules_[i].name, i);
  nullable_.assign(rules_.size(), false);
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < rules_.size(); ++i) {
      if (nullable_[i]) continue;
      for (const auto& alternative : rules_[i].alternatives) {
        if (std::all_of(alternative.begin(), alternative.end(),
                        [this](const GrammarSymbol& s) { return NullableSymbol(s); })) {
          nullable_[i] = changed = true;
          break;
        }
      }
    }
  }
}

const SymbolRule* FirstFollow::FindRule(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &rules_[it->second];
}

bool FirstFollow::NullableSymbol(const GrammarSymbol& symbol) const {
  if (symbol.terminal) return false;
  if (symbol.name == kEpsilon) return true;
  auto it = index_.find(symbol.name);
  return it != index_.end() && nullable_[it->second];
}

bool FirstFollow::Nullable(const std::string& name) const { return NullableSymbol({name, false}); }

void FirstFollow::CollectFirst(const std::string& name, std::vector<bool>& visited, SymbolSet& out) const {
  auto it = index_.find(name);
  if (it == index_.end() || visited[it->second]) return;
  visited[it->second] = true;
  for (const auto& alternative : rules_[it->second].alternatives) {
    for (const auto& s : alternative) {
      if (s.terminal) {
        AddUnique(out, s.name);
        break;
      }
      if (s.name == kEpsilon) continue;
      CollectFirst(s.name, visited, out);
      if (!NullableSymbol(s)) break;
    }
  }
}

SymbolSet FirstFollow::FirstOf(const SymbolString& symbols) const {
  SymbolSet result;
  std::vector<bool> visited(rules_.size(), false);
  for (const auto& s : symbols) {
    if (s.terminal) {
      AddUnique(result, s.name);
      return result;
    }
    if (s.name == kEpsilon) continue;
    CollectFirst(s.name, visited, result);
    if (!NullableSymbol(s)) return result;
  }
  AddUnique(result, kEpsilon);
  return result;
}

SymbolSet FirstFollow::FirstOfNonterminal(const std::string& name) const {
  // The union over the alternatives in stored order; "EPSILON" takes its
  // place at the first alternative that can vanish.
  SymbolSet result;
  const SymbolRule* rule = FindRule(name);
  if (rule == nullptr) return result;
  for (const auto& alternative : rule->alternatives)
    for (const auto& x : FirstOf(alternative)) AddUnique(result, x);
  return result;
}

SymbolSet FirstFollow::FollowOf(const std::string& name) const {
  SymbolSet result;
  std::vector<bool> expanded(rules_.size(), false);
  auto mark = [&](const std::string& n) {
    auto it = index_.find(n);
    if (it == index_.end()) return false;
    if (expanded[it->second]) return false;
    expanded[it->second] = true;
    return true;
  };
  mark(name);
  // A depth-first expansion keeps the order in which a recursive walk would
  // discover the members.
  auto expand = [&](auto&& self, const std::string& target) -> void {
    if (!rules_.empty() && rules_.front().name == target) AddUnique(result, kEndMarker);
    for (const auto& rule : rules_) {
      for (const auto& alternative : rule.alternatives) {
        for (size_t k = 0; k < alternative.size(); ++k) {
          if (alternative[k].terminal || alternative[k].name != target) continue;
          SymbolString rest(alternative.begin() + k + 1, alternative.end());
          SymbolSet first = FirstOf(rest);
          bool vanishes = false;
          for (const auto& x : first) {
            if (x == kEpsilon)
              vanishes = true;
            else
              AddUnique(result, x);
          }
          if (vanishes && mark(rule.name)) self(self, rule.name);
        }
      }
    }
  };
  expand(expand, name);
  return result;
}

std::vector<FirstConflict> FirstFollow::FirstConditionConflicts() const {
  std::vector<FirstConflict> conflicts;
  for (size_t r = 0; r < rules_.size(); ++r) {
    const auto& alternatives = rules_[r].alternatives;
    if (alternatives.size() < 2) continue;
    std::vector<SymbolSet> firsts;
    for (const auto& alternative : alternatives) firsts.push_back(FirstOf(alternative));
    for (size_t j = 0; j < firsts.size(); ++j)
      for (size_t k = j + 1; k < firsts.size(); ++k) {
        SymbolSet common = Intersection(firsts[j], firsts[k]);
        if (!common.empty()) conflicts.push_back({r, j, k, std::move(common)});
      }
  }
  return conflicts;
}

std::vector<SecondConflict> FirstFollow::SecondConditionConflicts() const {
  std::vector<SecondConflict> conflicts;
  for (size_t r = 0; r < rules_.size(); ++r) {
    if (index_.at(rules_[r].name) != r) continue;  // a repeated name is one nonterminal
    SymbolSet first = FirstOfNonterminal(rules_[r].name);
    if (std::find(first.begin(), first.end(), kEpsilon) == first.end()) continue;
    SymbolSet common = Intersection(first, FollowOf(rules_[r].name));
    if (!common.empty()) conflicts.push_back({r, std::move(common)});
  }
  return conflicts;
}

std::string FirstFollow::FirstConditionLines(char quote, const std::string& intersected_with,
                                             const std::string& not_empty) const {
  std::string lines;
  for (const auto& c : FirstConditionConflicts()) {
    const auto& alternatives = rules_[c.rule].alternatives;
    lines += "FIRST (" + SymbolStringText(alternatives[c.first], quote) + ") " + intersected_with + " FIRST (" +
             SymbolStringText(alternatives[c.second], quote) + ") " + not_empty + "\r\n";
  }
  return lines;
}

std::string FirstFollow::SecondConditionLines(const std::string& intersected_with, const std::string& not_empty) const {
  auto conflicts = SecondConditionConflicts();
  if (conflicts.empty()) return {};
  const std::string& name = rules_[conflicts.front().rule].name;
  return "FIRST (" + name + ") " + intersected_with + " FOLLOW (" + name + ") " + not_empty + "\r\n";
}

}  // namespace ludrix::grammar
