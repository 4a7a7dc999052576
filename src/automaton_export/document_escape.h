// Escaping of user text (state names, symbols, outputs, notes) for every
// document format the automaton exports write.  Each format has its own
// special characters; a name must come out as the same visible text and
// must never end a group, a string or an element early, so a state named
// "}\end{document}" or "<script>" stays a harmless label.
#pragma once

#include <string>

namespace ludrix {

// A state name inside LaTeX math: "_" and "^" keep their meaning as
// subscript and superscript markup (q_1 becomes q_{1}, each marker opening
// a group closed at the end of the name); every other special character is
// written so that it prints as itself.
std::string LatexMathName(const std::string& name);
// A symbol or output as the content of \texttt{...}: every character
// prints as itself, markup characters included.
std::string LatexTextSymbol(const std::string& text);
// "\texttt{" + LatexTextSymbol + "}", or "\epsilon" for the empty word.
std::string LatexSymbol(const std::string& symbol);

// A state name in HTML with its markup as <sub> and <sup>; the text itself
// is escaped first, so only the markup becomes elements.
std::string HtmlMarkupName(const std::string& name);

// A Graphviz double-quoted string, quotes included.
std::string DotString(const std::string& text);
// A state name as a Graphviz label: a quoted string, or, when the name
// holds markup, an HTML-like label <...> in which "_" opens a <SUB> and "^"
// a <SUP> group closed at the end of the name.  suffix (a Moore output
// with its "/") follows the name as plain text.
std::string DotNameLabel(const std::string& name, const std::string& suffix = "");

}  // namespace ludrix
