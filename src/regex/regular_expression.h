// TRE: the tree of a regular expression in the course notation (union "+",
// postfix star "*", parentheses, "EPSILON" and the symbols of an alphabet,
// which may be longer than one character).
//
// The tree is deliberately flat: "+" and "*" are atoms standing among the
// items of a group rather than operators owning operands.  A group is a
// concatenation read left to right, a "*" applies to the item before it, and
// a group holding a "+" is a union whose items alternate between
// alternatives (each itself a group) and single "+" atoms.  The simplifier
// rewrites neighbouring items of this flat list, and the automaton builder
// names and places states in an order that depends on the same shape, so
// the shape is part of what users see in saved files.
//
// The text of a group only serves comparisons: two groups whose texts are
// equal were read from the same text with the same alphabet and denote the
// same language, which is what the simplification rules rely on.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ludrix {

class TAutomaton;
struct FlatAutomaton;

class TRE {
 public:
  // Children; empty for an atom.
  std::vector<std::unique_ptr<TRE>> items;
  // Atom: its symbol, "EPSILON", "*" or "+".  Group: the text it was read
  // from (see the header comment); used only for comparisons.
  std::string text;
  bool atom = false;
  // The alphabet the tree was read with; BuildAutomaton gives it to the automaton.
  std::vector<std::string> alphabet;

  // Fills this (empty) node from text.  On any error the node is left with
  // empty text and no items, which is how an invalid expression looks.
  void Parse(const std::string& text, const std::vector<std::string>& alphabet);
  bool Valid() const { return !items.empty(); }

  // Applies the rewriting rules once over the items, simplifying each child
  // until it is stable; true when something at this level changed.  Callers
  // repeat it until it returns false (or use SimplifyFully).
  bool Simplify();
  void SimplifyFully();

  // The written form; "" for an invalid expression.
  std::string AsText() const;

  // Index of the first "+" atom among the items, -1 when there is none.
  int UnionIndex() const;

  // Replaces out's states, alphabets and comments with the epsilon
  // automaton of the tree (kind "NEA", every state placed).  The notepad,
  // the simulation inputs and the initial character stay as they were.
  void BuildAutomaton(TAutomaton& out) const;

  // The same epsilon automaton as positions only (states, moves and labels
  // in the order BuildAutomaton stores them, the alphabet sorted as there),
  // for a caller that needs no records of it.
  FlatAutomaton BuildFlatAutomaton() const;

  // Convenience: parse, simplify until stable and write.
  static std::string Normalize(const std::string& text, const std::vector<std::string>& alphabet);

  bool IsUnionSign() const { return atom && text == "+"; }
  bool IsStar() const { return atom && text == "*"; }
};

}  // namespace ludrix
