// The editor's text commands that need no window: the two layouts of the
// grammar ("Format to no OR junctions" and "Format to only OR junctions"),
// the derivation table of a tree, and finding the editor lines a
// validation message is about.
#pragma once

#include <string>
#include <vector>

#include "grammar/grammar.h"

namespace tarnik {

// One line per alternative: the rule name padded to the longest name,
// " -> ", each symbol followed by a space (terminals bare unless they hold
// "->", a space or "|"), a line feed.
std::string NoOrJunctions(const ludrix::grammar::TGrammar& g);
// Every rule on one line, alternatives joined by "| " (the production list
// with the editor's line feeds).
std::string OnlyOrJunctions(const ludrix::grammar::TGrammar& g);
// Applies a layout three times, reading the grammar in between, so the
// reader's ordering of alternatives has settled in the result.
std::string SettledLayout(const std::string& text, std::string (*layout)(const ludrix::grammar::TGrammar&));

// One row of the derivation table: the sentential form before a step and
// the rule applied to it ("" on the last row, which holds the sentence).
struct TableRow {
  std::string from;
  std::string to;
};
// The forms of the derivation of the tree below root, without "EPSILON"
// forms: a step to the empty word removes the nonterminal.
std::vector<TableRow> DerivationRows(const ludrix::grammar::TWayItem& root, bool rightmost);

// The 0-based lines of text on which symbol stands as a word outside a
// comment (quoted or not); for a rule name only its defining lines when
// definition_only.
std::vector<int> SymbolLines(const std::string& text, const std::string& symbol, bool definition_only);

// The symbol a validation message names: the X of "Warning: Symbol X never
// defined!" (or "never used!"); empty when there is none.
std::string MessageSymbol(const std::string& message);

}  // namespace tarnik
