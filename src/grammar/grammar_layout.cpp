// The editor's layouts read the grammar and write it out again: the
// reader orders the alternatives of a rule, so writing once may produce a
// text whose next reading orders differently; SettledLayout repeats until
// the order has settled.  The derivation table replays the tree's
// expansion order on a form made of tree nodes, so a step replaces exactly
// the node it expands even where the form holds the same symbol twice.
#include "grammar/grammar_layout.h"

#include <algorithm>

namespace ludrix::grammar {

namespace {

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

std::string SettledLayout(const std::string& text, std::string (*layout)(const TGrammar&)) {
  std::string current = text;
  for (int k = 0; k < 3; ++k) {
    TGrammar g;
    g.ParseGrammar(current);
    current = layout(g);
  }
  return current;
}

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

}  // namespace ludrix::grammar
