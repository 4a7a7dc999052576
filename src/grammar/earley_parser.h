// TEarleyParser: decides whether a sentence derives from a grammar, counts
// its parse trees and lists the derivations of the first few of them.
//
// The recogniser is a textbook Earley parser over the grammar's rules with
// nullable nonterminals advanced at prediction time.  Every item of the
// chart stands for the ways its done part derives the tokens between its
// origin and its set, so the number of parse trees follows from the chart by
// summing over the decompositions of each item, without enumerating trees:
// for E -> E '+' E | 'a' and twenty plus signs the count 6,564,120,420 is a
// few thousand additions.  Trees themselves are built only for the first
// kListedTrees of them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grammar/first_follow.h"

namespace ludrix::grammar {

// A node of a derivation tree.  The root holds "__ROOT__" and has one
// child, the start symbol; an alternative for the empty word gives its node
// one child "EPSILON".
struct TWayItem {
  std::string Symbol;
  bool IsNonterminal = false;
  std::vector<std::unique_ptr<TWayItem>> Children;
  TWayItem* Parent = nullptr;

  TWayItem& AddChild(const std::string& symbol, bool nonterminal);
};

inline constexpr char kRootSymbol[] = "__ROOT__";

// How many parse trees a sentence has.
struct TreeCount {
  uint64_t value = 0;
  bool saturated = false;  // at least value: the true number does not fit
  bool infinite = false;   // a cycle of unit or empty rules repeats without end

  std::string Text() const;
};

class TEarleyParser {
 public:
  static constexpr int kListedTrees = 20;
  // Items in one parse before it gives up; ambiguous grammars on long
  // sentences grow the chart quadratically.
  static constexpr size_t kMaxItems = 20'000'000;

  // Parses Tokens (quoted terminals after one empty entry) against rules
  // (the first rule is the start symbol).  True when the sentence derives.
  // Fills Count and, for the first kListedTrees trees, Trees and both
  // derivation lists (entry k of each belongs to the same tree).
  bool ParseSentence(const std::vector<SymbolRule>& rules);
  // Only decides whether Tokens derive: no count, no trees (they are left
  // empty), so a grammar whose sentences have endlessly many trees costs no
  // more than any other.  False with StopReason set when it gave up.
  bool Recognise(const std::vector<SymbolRule>& rules);

  // The nonterminal nodes of a tree in the order a leftmost (parent first,
  // children first to last) or rightmost (children last to first)
  // derivation expands them; the root comes first.
  static std::vector<const TWayItem*> ExpansionOrder(const TWayItem& root, bool rightmost);
  // The derivation line of one expanded node: its name, " -> " and each
  // child followed by a space (terminals quoted), or "EPSILON ".
  static std::string RuleLine(const TWayItem& node);
  // Reads a tree out as a derivation text, lines separated by line feeds.
  static std::string TreeDerivation(const TWayItem& root, bool rightmost);
  // The sentential forms of that derivation: the start symbol, then one
  // form per step, and for a step to the empty word first the form with
  // "EPSILON" in place and then the one without it.
  static std::vector<std::string> SententialForms(const TWayItem& root, bool rightmost);
  static std::unique_ptr<TWayItem> CopyTree(const TWayItem& root);

  std::vector<std::string> Tokens;
  // Cleared by the user interface (or any thread) to cancel; a cancelled
  // parse counts as not accepted.
  std::atomic<bool> Running{false};
  // Called between items so that a window can process its events and clear
  // Running; may be empty.
  std::function<void()> ProcessEvents;

  // The first kListedTrees parse trees, roots "__ROOT__".
  std::vector<std::unique_ptr<TWayItem>> Trees;
  std::vector<std::string> RightmostDerivations;
  std::vector<std::string> LeftmostDerivations;
  TreeCount Count;
  // Why the last parse stopped early ("" when it ran to its end).
  std::string StopReason;
};

}  // namespace ludrix::grammar
