// The C parser, as the classic yacc writes it: the %{ %} code, token
// #defines, YYSTYPE, the tables, yyparse() (calling the user's yylex() and
// yyerror()) with yacc's error recovery through the "error" token, then the
// code after the second %%.  The header (-d) holds the token #defines,
// YYSTYPE and the declaration of yylval.
#pragma once

#include <string>

#include "yacc/lalr_table.h"
#include "yacc/yacc_grammar.h"

namespace yacc {

bool WriteCParser(const YGrammar& g, const LalrTables& t, std::string* source, std::string* header, std::string* err);

}  // namespace yacc
