/*
 * Turns a parsed grammar back into editor text in two layouts and settles a layout by re-reading
 * its own output. It also turns a parse tree into the rows of a derivation table, and finds the
 * lines and the symbol a validation message refers to. Every function is free and keeps no state:
 * the layouts take a TGrammar, and the others work on text or on a TWayItem tree.
 */
#include "grammar_layout.h"

#include <algorithm>

namespace tarnik {

using ludrix::grammar::TEarleyParser;
using ludrix::grammar::TGrammar;
using ludrix::grammar::TWayItem;

namespace {

// Without quotes, such a terminal would be read back as an arrow, a separator or two symbols.
bool NeedsQuotes(const std::string& t) {
  return t.find("->") != std::string::npos || t.find(' ') != std::string::npos || t.find('|') != std::string::npos;
}

std::string WithoutCarriageReturns(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

}  // namespace

// Names S and Expr give w = 4, so an alternative of S becomes "S    -> a Expr " with a trailing
// space. An item whose Terminal is empty is written as its Nonterminal.
std::string NoOrJunctions(const TGrammar& g) {
  size_t w = 0;
  for (const auto& r : g.Rules) w = std::max(w, r.Name.size());
  std::string out;
  for (const auto& r : g.Rules) {
    for (const auto& side : r.RightSides) {
      out += r.Name + std::string(w - r.Name.size(), ' ') + " -> ";
      for (const auto& item : side.Items) {
        if (!item.Terminal.empty())
          out += NeedsQuotes(item.Terminal) ? "'" + item.Terminal + "' " : item.Terminal + " ";
        else
          out += item.Nonterminal + " ";
      }
      out += "\n";
    }
  }
  return out;
}

std::string OnlyOrJunctions(const TGrammar& g) { return WithoutCarriageReturns(g.ProductionList()); }

// Each round parses the previous round's text, so the result is the layout of the grammar read
// back from the second round's output.
std::string SettledLayout(const std::string& text, std::string (*layout)(const TGrammar&)) {
  std::string current = text;
  for (int k = 0; k < 3; ++k) {
    TGrammar g;
    g.ParseGrammar(current);
    current = layout(g);
  }
  return current;
}

// A root without children yields no rows. The first entry of the expansion order is not replayed,
// because the form starts as root's first child. A node missing from the current form ends the
// steps, and the form reached so far still closes the table.
std::vector<TableRow> DerivationRows(const TWayItem& root, bool rightmost) {
  std::vector<TableRow> rows;
  if (root.Children.empty()) return rows;
  auto order = TEarleyParser::ExpansionOrder(root, rightmost);
  // the form as nodes, so a step replaces exactly the expanded node
  std::vector<const TWayItem*> form{root.Children.front().get()};
  auto text = [&form] {
    std::string s;
    for (const TWayItem* n : form) {
      if (!s.empty()) s += ' ';
      s += n->IsNonterminal ? n->Symbol : "'" + n->Symbol + "'";
    }
    return s;
  };
  // For a tree S(a, S(EPSILON), b) whose order expands the outer S and then the inner one, the
  // forms are "S", "'a' S 'b'" and finally "'a' 'b'", the last with an empty rule.
  for (size_t k = 1; k < order.size(); ++k) {
    const TWayItem* node = order[k];
    std::string line = TEarleyParser::RuleLine(*node);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    rows.push_back({text(), line});
    auto it = std::find(form.begin(), form.end(), node);
    if (it == form.end()) break;
    std::vector<const TWayItem*> children;
    for (const auto& c : node->Children)
      if (!(c->IsNonterminal && c->Symbol == "EPSILON")) children.push_back(c.get());
    it = form.erase(it);
    form.insert(it, children.begin(), children.end());
  }
  rows.push_back({text(), ""});
  return rows;
}

// Comment lines are counted for numbering but not searched. A match needs a boundary on both
// sides: the line's start or end, a blank, "|", a quote, a carriage return or "->". For "S -> a
// S\nA -> S" and symbol S the result is {0, 1}, and with definition_only it is {0}. Each line is
// listed once at most.
std::vector<int> SymbolLines(const std::string& text, const std::string& symbol, bool definition_only) {
  std::vector<int> out;
  // An empty symbol would match at every position.
  if (symbol.empty()) return out;
  int line = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string l = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    if (l.empty() || l[0] != '%') {
      auto boundary = [&l](size_t i) {
        return i >= l.size() || l[i] == ' ' || l[i] == '\t' || l[i] == '|' || l[i] == '\'' || l[i] == '\r' ||
               l.compare(i, 2, "->") == 0;
      };
      for (size_t i = l.find(symbol); i != std::string::npos; i = l.find(symbol, i + 1)) {
        bool before = i == 0 || boundary(i - 1) || (i >= 2 && l.compare(i - 2, 2, "->") == 0);
        if (!before || !boundary(i + symbol.size())) continue;
        if (definition_only) {
          size_t after = l.find_first_not_of(" \t", i + symbol.size());
          if (after == std::string::npos || l.compare(after, 2, "->") != 0) continue;
        }
        out.push_back(line);
        break;
      }
    }
    if (nl == std::string::npos) break;
    pos = nl + 1;
    ++line;
  }
  return out;
}

// The head must start the message. The symbol is whatever lies between the head and the last
// occurrence of a tail, so "Warning: Symbol Expr never used!" gives "Expr".
std::string MessageSymbol(const std::string& message) {
  const std::string head = "Warning: Symbol ";
  if (message.rfind(head, 0) != 0) return {};
  for (const char* tail : {" never defined!", " never used!"}) {
    size_t at = message.rfind(tail);
    if (at != std::string::npos && at >= head.size()) return message.substr(head.size(), at - head.size());
  }
  return {};
}

}  // namespace tarnik
