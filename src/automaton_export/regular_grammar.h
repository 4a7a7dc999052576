// The regular grammar of a finite automaton: as grammar text for the
// grammar editor and as HTML for the automaton's page.
#pragma once

#include <string>
#include <vector>

#include "automaton/automaton.h"

namespace ludrix {

struct RegularAlternative {
  std::string symbol;          // the terminal read; empty for the empty word or a bare state
  std::string state;           // the nonterminal after it; empty when none
  bool epsilon_label = false;  // made from an "EPSILON" label
};

struct RegularProduction {
  std::string state;  // the automaton's state name
  std::vector<RegularAlternative> alternatives;
};

struct RegularGrammar {
  std::vector<std::string> nonterminals;  // state names
  std::vector<std::string> terminals;
  std::string start;
  std::vector<RegularProduction> productions;
};

// The productions, in the order both texts list them.
RegularGrammar BuildRegularGrammar(const TAutomaton& a);

// Grammar text: one "X -> alternatives" line per state, CR LF between.
std::string RegularGrammarText(const TAutomaton& a);
std::string RegularGrammarHTML(const TAutomaton& a);

// The nonterminal a state name becomes in grammar text: the name itself
// when the notation can carry it as one word, otherwise the name with the
// characters the notation gives a meaning replaced, made unique over all
// states of the automaton.
std::vector<std::string> GrammarNonterminals(const std::vector<std::string>& names);
// A terminal in grammar text, quoted when the notation would otherwise
// read it differently (blanks, "|", "->", a nonterminal's name...).
std::string GrammarTerminal(const std::string& symbol, const std::vector<std::string>& nonterminals);

}  // namespace ludrix
