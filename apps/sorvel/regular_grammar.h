// The regular grammar of a finite automaton in the grammar editor's text
// notation, which Sorvel's "Export Grammar" hands to Tarnik: one line per
// state, "X -> " followed by its alternatives, each a terminal followed by
// the next state, or the terminal alone where the move ends in a final
// state.
#pragma once

#include <string>

#include "automaton/automaton.h"

namespace sorvel {

// Lines end in CR LF; the empty word is written "EPSILON"; a terminal
// holding "->", a blank or "|" is put in single quotes.  Empty when the
// initial state has no transitions.
std::string RegularGrammarText(const ludrix::TAutomaton& automaton);

}  // namespace sorvel
