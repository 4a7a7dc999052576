// The regular grammar of a finite automaton.
//
// Every state X from which a final state can be reached in at least one
// move becomes a nonterminal; the initial state always does.  A move
// X -a-> Y gives the alternative "a Y" when Y is such a state and "a" when Y
// is final, so the grammar derives exactly the words the automaton
// accepts; an epsilon move gives the bare "Y" or the empty word.  States
// that reach no final state produce nothing and are left out.
//
// "At least one move" includes a way back to X itself: a final state that
// is reached again over other states (q0 -a-> q1 -b-> q0) keeps its
// nonterminal, otherwise the repetitions of such a cycle would be lost.
#include "automaton_export/regular_grammar.h"

#include <algorithm>
#include <map>
#include <set>

#include "automaton_export/document_escape.h"
#include "common/html_escape.h"

namespace ludrix {

namespace {

const char* kBlueFont = "<font color=\"#5555FF\">";

// For each state: can a final state be reached in one move or more?
std::vector<bool> ReachesFinalInOneStepOrMore(const TAutomaton& a) {
  const auto& states = a.Automaton.States;
  std::map<std::string, size_t> index;
  for (size_t i = 0; i < states.size(); ++i) index.emplace(states[i]->Name, i);
  // Backwards search from the final states over reversed moves: a state
  // with a move into a final state or into a marked state is marked.
  std::vector<std::vector<size_t>> into(states.size());
  for (size_t i = 0; i < states.size(); ++i)
    for (const auto& t : states[i]->Transitions)
      if (auto it = index.find(t->Target); it != index.end() && !t->Conditions.empty()) into[it->second].push_back(i);
  std::vector<bool> marked(states.size(), false);
  std::vector<size_t> work;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i]->Final) work.push_back(i);
  while (!work.empty()) {
    size_t y = work.back();
    work.pop_back();
    for (size_t x : into[y]) {
      if (!marked[x]) {
        marked[x] = true;
        work.push_back(x);
      }
    }
  }
  return marked;
}

bool ValidNonterminal(const std::string& name) {
  if (name.empty() || name == kEpsilon || name == "..." || name[0] == '%' || name[0] == '\'') return false;
  if (name.find("->") != std::string::npos) return false;
  for (char c : name)
    if (c == ' ' || c == '|' || c == '\'' || c == '\t' || c == '\r' || c == '\n') return false;
  return true;
}

}  // namespace

std::vector<std::string> GrammarNonterminals(const std::vector<std::string>& names) {
  std::set<std::string> taken;
  for (const std::string& n : names)
    if (ValidNonterminal(n)) taken.insert(n);
  std::vector<std::string> out;
  std::set<std::string> made;
  for (const std::string& n : names) {
    if (ValidNonterminal(n)) {
      out.push_back(n);
      continue;
    }
    std::string base;
    for (size_t i = 0; i < n.size(); ++i) {
      char c = n[i];
      if (c == '-' && i + 1 < n.size() && n[i + 1] == '>') {
        base += "_";
        ++i;
      } else if (c == ' ' || c == '|' || c == '\'' || c == '\t' || c == '\r' || c == '\n' || c == '%') {
        base += '_';
      } else {
        base += c;
      }
    }
    if (!ValidNonterminal(base)) base = "S_" + base;
    std::string candidate = base;
    for (int k = 1; taken.count(candidate) || made.count(candidate); ++k) candidate = base + "_" + std::to_string(k);
    made.insert(candidate);
    out.push_back(candidate);
  }
  return out;
}

std::string GrammarTerminal(const std::string& symbol, const std::vector<std::string>& nonterminals) {
  if (symbol.empty()) return "''";
  bool quote = symbol.find("->") != std::string::npos || symbol.find(' ') != std::string::npos ||
               symbol.find('|') != std::string::npos || symbol == kEpsilon || symbol == "..." ||
               symbol.front() == '\'' || symbol.front() == '%' ||
               std::find(nonterminals.begin(), nonterminals.end(), symbol) != nonterminals.end();
  return quote ? "'" + symbol + "'" : symbol;
}

RegularGrammar BuildRegularGrammar(const TAutomaton& a) {
  RegularGrammar g;
  const AStatement* initial = a.FindState(a.Automaton.InitialState);
  if (!initial) return g;
  const auto& states = a.Automaton.States;
  std::vector<bool> p1 = ReachesFinalInOneStepOrMore(a);
  std::map<std::string, bool> later;  // name -> reaches a final state in one move or more
  for (size_t i = 0; i < states.size(); ++i) later.emplace(states[i]->Name, p1[i]);
  auto is_p1 = [&](const std::string& name) {
    auto it = later.find(name);
    return it != later.end() && it->second;
  };

  g.start = initial->Name;
  g.nonterminals.push_back(initial->Name);
  for (const auto& s : states)
    if (s.get() != initial && is_p1(s->Name)) g.nonterminals.push_back(s->Name);
  for (const auto& item : a.Automaton.Alphabet) g.terminals.push_back(item->Value);

  auto productions_of = [&](const AStatement& x) {
    RegularProduction p;
    p.state = x.Name;
    if (&x == initial && x.Final) p.alternatives.push_back({});
    for (const auto& t : x.Transitions) {
      const AStatement* y = a.FindState(t->Target);
      if (!y || !(y->Final || is_p1(y->Name))) continue;
      for (const auto& c : t->Conditions) {
        const bool eps = c->Read == kEpsilon;
        RegularAlternative alt;
        alt.symbol = eps ? "" : c->Read;
        alt.epsilon_label = eps;
        if (is_p1(y->Name)) {
          alt.state = y->Name;
          p.alternatives.push_back(alt);
        }
        if (y->Final) {
          alt.state.clear();
          p.alternatives.push_back(alt);
        }
      }
    }
    return p;
  };
  g.productions.push_back(productions_of(*initial));
  for (const auto& s : states)
    if (s.get() != initial && is_p1(s->Name)) g.productions.push_back(productions_of(*s));
  return g;
}

std::string RegularGrammarText(const TAutomaton& a) {
  RegularGrammar g = BuildRegularGrammar(a);
  if (g.productions.empty()) return "";
  if (g.productions.front().alternatives.empty()) return "";
  std::vector<std::string> names;
  for (const auto& s : a.Automaton.States) names.push_back(s->Name);
  std::vector<std::string> safe = GrammarNonterminals(names);
  std::map<std::string, std::string> nonterminal;
  for (size_t i = 0; i < names.size(); ++i) nonterminal.emplace(names[i], safe[i]);
  std::vector<std::string> used;
  for (const std::string& n : g.nonterminals) used.push_back(nonterminal[n]);

  std::string text;
  for (const RegularProduction& p : g.productions) {
    if (!text.empty()) text += "\r\n";
    text += nonterminal[p.state] + " -> ";
    for (size_t i = 0; i < p.alternatives.size(); ++i) {
      const RegularAlternative& alt = p.alternatives[i];
      if (i) text += " | ";
      std::string body;
      if (!alt.symbol.empty()) body = GrammarTerminal(alt.symbol, used);
      if (!alt.state.empty()) body += (body.empty() ? "" : " ") + nonterminal[alt.state];
      text += body.empty() ? kEpsilon : body;
    }
  }
  return text;
}

std::string RegularGrammarHTML(const TAutomaton& a) {
  RegularGrammar g = BuildRegularGrammar(a);
  std::string names, terminals;
  for (const std::string& n : g.nonterminals) names += (names.empty() ? "" : ",") + HtmlMarkupName(n);
  for (const std::string& t : g.terminals) terminals += (terminals.empty() ? "" : ",") + HtmlEscape(t);
  std::string html = "G = (N,T,P,s)<br><br>G = ({" + names + "},{" + kBlueFont + terminals + "</font>},P," +
                     HtmlMarkupName(g.start) + ")<br><br>";
  if (g.productions.empty() || g.productions.front().alternatives.empty()) return html + "P = {}";
  html += "P = {";
  for (const RegularProduction& p : g.productions) {
    html += " <br>&nbsp;&nbsp;&nbsp;" + HtmlMarkupName(p.state) + " -&gt; ";
    for (size_t i = 0; i < p.alternatives.size(); ++i) {
      const RegularAlternative& alt = p.alternatives[i];
      if (i) html += " | ";
      if (!alt.symbol.empty()) html += kBlueFont + HtmlEscape(alt.symbol) + "</font> ";
      if (!alt.state.empty()) html += HtmlMarkupName(alt.state);
      if (alt.symbol.empty() && alt.state.empty())
        html += alt.epsilon_label ? std::string(kBlueFont) + "&epsilon;</font>" : "&epsilon;";
    }
  }
  return html + " <br>}";
}

}  // namespace ludrix
