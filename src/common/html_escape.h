// Escaping of user text for HTML.  Every document and page we write as HTML
// (the automaton documents, the grammar reports, the lesson server's pages)
// passes names, titles and values through this one function, so a name like
// "<script>" or a value with quotes always stays visible text and can never
// end an element or an attribute early.
#pragma once

#include <string>

namespace ludrix {

// Text content or attribute value (in single or double quotes) of HTML:
// &, <, >, " and ' written as entities; everything else, UTF-8 included,
// is copied as it is.
std::string HtmlEscape(const std::string& text);

}  // namespace ludrix
