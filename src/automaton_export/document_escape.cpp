// Escaping user text for LaTeX, HTML and Graphviz.  The LaTeX rules go
// further than escaping the three characters that end a formula: percent
// signs start comments, braces open and close groups, a backslash starts a
// command, and a non-ASCII letter is not allowed in math mode; each of
// them is written in a form that prints the character and keeps the groups
// balanced.
#include "automaton_export/document_escape.h"

#include <vector>

#include "automaton/automaton.h"
#include "common/html_escape.h"

namespace ludrix {

namespace {

// The LaTeX form of one ASCII character inside math mode, or "" when the
// character needs nothing.
const char* MathSpecial(char c) {
  switch (c) {
    case '#': return "\\#";
    case '$': return "\\$";
    case '%': return "\\%";
    case '&': return "\\&";
    case '{': return "\\{";
    case '}': return "\\}";
    case '~': return "\\sim{}";
    case '\\': return "\\backslash{}";
    case ' ': return "\\ ";
    default: return "";
  }
}

const char* TextSpecial(char c) {
  switch (c) {
    case '#': return "\\#";
    case '$': return "\\$";
    case '%': return "\\%";
    case '&': return "\\&";
    case '{': return "\\{";
    case '}': return "\\}";
    case '_': return "\\_";
    case '^': return "\\^{}";
    case '~': return "\\~{}";
    case '\\': return "\\textbackslash{}";
    default: return "";
  }
}

bool NonAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

}  // namespace

std::string LatexMathName(const std::string& name) {
  std::string out;
  int open = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '_' || c == '^') {
      out += c;
      out += '{';
      ++open;
    } else if (NonAscii(c)) {
      // A run of non-ASCII bytes (one or more UTF-8 characters) in a box,
      // where text-mode input encodings apply.
      size_t j = i;
      while (j < name.size() && NonAscii(name[j])) ++j;
      out += "\\mbox{" + name.substr(i, j - i) + "}";
      i = j - 1;
    } else if (const char* s = MathSpecial(c); *s) {
      out += s;
    } else if (c >= 0 && c < 0x20) {
      out += ' ';
    } else {
      out += c;
    }
  }
  out.append(open, '}');
  return out;
}

std::string LatexTextSymbol(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (const char* s = TextSpecial(c); *s) {
      out += s;
    } else if (c >= 0 && c < 0x20) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string LatexSymbol(const std::string& symbol) {
  if (symbol == kEpsilon) return "\\epsilon";
  return "\\texttt{" + LatexTextSymbol(symbol) + "}";
}

std::string HtmlMarkupName(const std::string& name) { return HtmlName(HtmlEscape(name)); }

std::string DotString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n' || c == '\r') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string DotNameLabel(const std::string& name, const std::string& suffix) {
  if (name.find_first_of("_^") == std::string::npos) return DotString(name + suffix);
  std::string out = "<";
  std::vector<const char*> open;
  for (char c : name) {
    if (c == '_' || c == '^') {
      out += c == '_' ? "<SUB>" : "<SUP>";
      open.push_back(c == '_' ? "</SUB>" : "</SUP>");
    } else {
      out += HtmlEscape(std::string(1, c));
    }
  }
  for (auto it = open.rbegin(); it != open.rend(); ++it) out += *it;
  return out + HtmlEscape(suffix) + ">";
}

}  // namespace ludrix
