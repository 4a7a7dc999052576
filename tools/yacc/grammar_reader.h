// Reading a yacc grammar file: the declarations section (%token, %type,
// %left, %right, %nonassoc, %start, %union, %expect, %{ %} blocks, and
// bison's %define, %code, %defines, %verbose, %precedence, %nterm and the
// directives that change nothing in the tables), the
// rules with their actions, mid-rule actions and %prec, and the code after
// the second %%.  Anything it does not accept stops the reading with
// "file:line: reason".
#pragma once

#include <string>

#include "yacc/yacc_grammar.h"

namespace yacc {

bool ReadGrammar(const std::string& text, const std::string& file, YGrammar* out, std::string* err);

}  // namespace yacc
