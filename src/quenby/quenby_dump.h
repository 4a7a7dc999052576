// The canonical text of a Quenby project for tests and diagnostics.
#pragma once

#include <string>

#include "quenby/quenby.h"

namespace ludrix::quenby {

// The settings, the tokens, the global code and the rules, one per line:
//
//   code Java parser LL(1)
//   token Number = \d+
//   token Str = "[^"]*" color #0000FF
//   global: int x;
//   Sum -> Number More
//   More -> Plus Number More | ()
//     More.1: $$ = $1 + $2 + $3;
//
// Colours appear only where they differ from the colour of a new token or
// rule.  Alternatives are separated by " | ", an alternative without items
// is "()", an item whose token or rule is gone is "?".  The code of the
// k-th alternative follows its rule as "  Rule.k: line" lines.
std::string Dump(const TQuenby& q);

}  // namespace ludrix::quenby
