// Syntax colouring of the code panels by the project's code type: Java,
// C# (C-style), Delphi (Pascal) and Scheme.  QScintilla has no Lisp lexer
// class, so Scheme gets a small lexer of its own: comments, strings,
// numbers and the special forms.
#pragma once

#include <string>

class QObject;
class QsciLexer;

namespace quenby {

// A new lexer for code_type ("Java", "C#", "Delphi", "Scheme"); Java for
// anything else.
QsciLexer* MakeCodeLexer(const std::string& code_type, QObject* parent);

}  // namespace quenby
