// Parsers for Quenby's four target languages, written into a template.
// A template is the frame of the program with marker lines: the first line
// that begins with "%%" is where the caller's own text goes (it is dropped),
// "%%tokens" becomes the token constants, "%%tables" the parse table and
// "%%actions" the actions of the rules.  Values are strings in every
// target; "$$" starts as "$1" (the empty string for an empty rule).
#pragma once

#include <string>

#include "yacc/lalr_table.h"
#include "yacc/yacc_grammar.h"

namespace yacc {

enum class Target { C, Scheme, Delphi, CSharp, Java };

// The template file and the parser file of a target ("yacc.ctpl", "yacc.cs").
const char* TemplateFileName(Target target);
const char* OutputFileName(Target target);

bool WriteTemplateParser(const YGrammar& g, const LalrTables& t, Target target, const std::string& template_text,
                         std::string* out, std::string* err);

}  // namespace yacc
