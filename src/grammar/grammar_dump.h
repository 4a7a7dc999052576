// Canonical texts of the grammar structures for tests and diagnostics.
#pragma once

#include <string>

#include "grammar/first_follow.h"
#include "grammar/grammar.h"

namespace ludrix::grammar {

// One line: rules in order separated by "; ", each "Name -> " with its
// alternatives separated by " | "; terminals quoted, nonterminals (and
// EPSILON) bare, an alternative without items as "()".
//   S -> 'a' S 'b' | (); T -> EPSILON
std::string Dump(const TGrammar& g);

// One line per rule in order: whether it is nullable, its FIRST set and its
// FOLLOW set in the order the sets hold them, the end marker written "$".
//   E nullable=no first={(, id} follow={$, )}
std::string Dump(const FirstFollow& sets);

}  // namespace ludrix::grammar
