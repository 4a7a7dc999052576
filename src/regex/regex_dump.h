// The canonical text of a regular-expression tree for tests and
// diagnostics: atoms as they are, groups in brackets with their items
// separated by spaces.  (a+b)*ab reads as "[[[a] + [b]] * a b]".
#pragma once

#include <string>

#include "regex/regular_expression.h"

namespace ludrix {

std::string Dump(const TRE& node);

}  // namespace ludrix
