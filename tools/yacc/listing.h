// The state listing written with -v, in the layout of the classic
// y.output: the numbered rules, every state with its kernel items, parse
// actions and gotos (conflicts named above the state), a conflict summary,
// then "N terminals, M nonterminals" and "K grammar rules, S states".
#pragma once

#include <string>

#include "yacc/lalr_table.h"
#include "yacc/yacc_grammar.h"

namespace yacc {

std::string WriteListing(const YGrammar& g, const LalrTables& t);

// The conflict report for standard error ("yacc: 3 shift/reduce conflicts,
// 1 reduce/reduce conflict."), empty when there is nothing to say; %expect
// and %expect-rr silence the counts they predict exactly.
std::string ConflictReport(const YGrammar& g, const LalrTables& t, const std::string& program);

}  // namespace yacc
