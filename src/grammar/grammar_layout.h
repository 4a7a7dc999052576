// The two layouts of a grammar text ("Format to no OR junctions" and
// "Format to only OR junctions"), and the derivation table of a tree.  Both
// are text the editor shows or replaces its text with, and the command line
// prints the same.
#pragma once

#include <string>
#include <vector>

#include "grammar/grammar.h"

namespace ludrix::grammar {

// One line per alternative: the rule name padded to the longest name,
// " -> ", each symbol followed by a space (terminals bare unless they hold
// "->", a space or "|"), a line feed.
std::string NoOrJunctions(const TGrammar& g);
// Every rule on one line, alternatives joined by "| " (the production list
// with line feeds only).
std::string OnlyOrJunctions(const TGrammar& g);
// Applies a layout three times, reading the grammar in between, so the
// reader's ordering of alternatives has settled in the result.
std::string SettledLayout(const std::string& text, std::string (*layout)(const TGrammar&));

// One row of the derivation table: the sentential form before a step and
// the rule applied to it ("" on the last row, which holds the sentence).
struct TableRow {
  std::string from;
  std::string to;
};
// The forms of the derivation of the tree below root, without "EPSILON"
// forms: a step to the empty word removes the nonterminal.
std::vector<TableRow> DerivationRows(const TWayItem& root, bool rightmost);

}  // namespace ludrix::grammar
