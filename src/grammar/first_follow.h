// FIRST and FOLLOW sets and the two LL(1) conditions over a plain rule list.
//
// The computation knows nothing about where the grammar comes from: the
// grammar editor feeds it the rules of a TGrammar, the compiler-compiler the
// rules of its project.  Both hand over rules in their stored order (the first
// rule is the start symbol) whose alternatives are sequences of symbols that
// are marked terminal or nonterminal.  An alternative without symbols, or one
// whose symbols are all the nonterminal "EPSILON", is the empty word.
//
// Sets are ordered lists of distinct texts: terminal texts without quotes,
// "EPSILON", and in FOLLOW sets the end-of-input marker kEndMarker (shown to
// users as "$").  The order is the order of discovery, which the reports rely
// on: FIRST walks the alternatives depth first in stored order, FOLLOW walks
// every occurrence of the nonterminal in rule and alternative order.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ludrix::grammar {

// The empty word, as a symbol and as a member of a FIRST set.
inline constexpr char kEpsilon[] = "EPSILON";
// The end-of-input marker of FOLLOW sets; the byte 0xFE never occurs in
// UTF-8 text, so no terminal can be mistaken for it.
inline constexpr char kEndMarker[] = "\xFE";

struct GrammarSymbol {
  std::string name;
  bool terminal = false;

  bool operator==(const GrammarSymbol&) const = default;
};

using SymbolString = std::vector<GrammarSymbol>;

struct SymbolRule {
  std::string name;
  std::vector<SymbolString> alternatives;
};

using SymbolSet = std::vector<std::string>;

// Writes a symbol string in the form used in reports and conflict lines:
// symbols separated by single spaces, terminals between quote characters,
// nonterminals bare, "EPSILON" for the empty string.
std::string SymbolStringText(const SymbolString& symbols, char quote);

// A pair of alternatives of one rule whose FIRST sets meet.
struct FirstConflict {
  size_t rule = 0;         // index into the rule list
  size_t first = 0;        // the earlier alternative in stored order
  size_t second = 0;       // the later one
  SymbolSet intersection;  // in the order of the earlier alternative's set
};

// A nullable nonterminal whose FIRST and FOLLOW sets meet.
struct SecondConflict {
  size_t rule = 0;
  SymbolSet intersection;  // in the order of the FIRST set
};

class FirstFollow {
 public:
  explicit FirstFollow(std::vector<SymbolRule> rules);

  const std::vector<SymbolRule>& Rules() const { return rules_; }

  // FIRST of a symbol string; contains "EPSILON" when the string can derive
  // the empty word.  Symbols that are nonterminals without a rule derive
  // nothing and contribute nothing.
  SymbolSet FirstOf(const SymbolString& symbols) const;
  // FIRST of one nonterminal (the union over its alternatives).
  SymbolSet FirstOfNonterminal(const std::string& name) const;
  // FOLLOW of a nonterminal; starts with kEndMarker for the start symbol.
  SymbolSet FollowOf(const std::string& name) const;
  bool Nullable(const std::string& name) const;

  // Every pair of alternatives (earlier first) whose FIRST sets meet, rules
  // in order.  Empty when the first LL(1) condition holds.
  std::vector<FirstConflict> FirstConditionConflicts() const;
  // Every nullable nonterminal whose FIRST and FOLLOW sets meet, in rule
  // order.  Empty when the second LL(1) condition holds.
  std::vector<SecondConflict> SecondConditionConflicts() const;

  // The plain-text conflict lines of the compiler-compiler, each ended by
  // "\r\n": one line per conflicting pair of alternatives, and one line for
  // the first nonterminal that breaks the second condition (later ones are
  // not reported).  The two phrases are interface texts that a language file
  // may replace.
  std::string FirstConditionLines(char quote, const std::string& intersected_with = "intersected with",
                                  const std::string& not_empty = "is not an empty set!") const;
  std::string SecondConditionLines(const std::string& intersected_with = "intersected with",
                                   const std::string& not_empty = "is not an empty set!") const;

 private:
  const SymbolRule* FindRule(const std::string& name) const;
  bool NullableSymbol(const GrammarSymbol& symbol) const;
  void CollectFirst(const std::string& name, std::vector<bool>& visited, SymbolSet& out) const;

  std::vector<SymbolRule> rules_;
  std::map<std::string, size_t> index_;
  std::vector<bool> nullable_;
};

}  // namespace ludrix::grammar
