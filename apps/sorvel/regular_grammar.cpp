// A state Y stands for the words that lead from it to a final state.  It
// is a nonterminal when it is "productive in at least one step": some
// other state reachable from it is final, or it is final and lies on a
// loop (a move to itself, or a cycle through other states), so at least
// one more symbol can follow and the word still end there.  A move X -a-> Y then gives the
// alternative "a Y" when Y is such a nonterminal, and the alternative "a"
// when Y is final (the word may end there); the initial state also gets
// the empty word when it is final.  Reachability is one breadth-first walk
// per state, which is quadratic in the states but the minimal automata of
// the expression program are small.
#include "regular_grammar.h"

#include <deque>
#include <unordered_map>
#include <vector>

namespace sorvel {
namespace {

using ludrix::AStatement;

std::string Terminal(const std::string& symbol) {
  if (symbol.find("->") != std::string::npos || symbol.find(' ') != std::string::npos ||
      symbol.find('|') != std::string::npos)
    return "'" + symbol + "'";
  return symbol;
}

}  // namespace

std::string RegularGrammarText(const ludrix::TAutomaton& automaton) {
  const auto& states = automaton.Automaton.States;
  std::unordered_map<std::string, size_t> index;
  for (size_t i = 0; i < states.size(); ++i) index.emplace(states[i]->Name, i);
  auto initial_it = index.find(automaton.Automaton.InitialState);
  if (initial_it == index.end()) return {};
  const size_t initial = initial_it->second;
  if (states[initial]->Transitions.empty()) return {};

  // successors by index, and which states reach a final one in one or more steps
  std::vector<std::vector<size_t>> next(states.size());
  for (size_t i = 0; i < states.size(); ++i)
    for (const auto& t : states[i]->Transitions)
      if (auto it = index.find(t->Target); it != index.end()) next[i].push_back(it->second);
  std::vector<bool> productive(states.size()), one_step(states.size());
  for (size_t i = 0; i < states.size(); ++i) {
    std::vector<bool> seen(states.size());
    std::deque<size_t> queue(next[i].begin(), next[i].end());
    bool reaches_other_final = false, loop = false;
    while (!queue.empty()) {
      size_t s = queue.front();
      queue.pop_front();
      if (seen[s]) continue;
      seen[s] = true;
      if (s == i) {
        loop = true;
      } else if (states[s]->Final) {
        reaches_other_final = true;
      }
      for (size_t n : next[s]) queue.push_back(n);
    }
    productive[i] = states[i]->Final || reaches_other_final;
    one_step[i] = reaches_other_final || (loop && states[i]->Final);
  }
  std::vector<size_t> order = {initial};
  for (size_t i = 0; i < states.size(); ++i)
    if (i != initial && productive[i] && one_step[i]) order.push_back(i);
  std::string text;
  for (size_t x : order) {
    const AStatement& state = *states[x];
    std::vector<std::string> alternatives;
    if (x == initial && state.Final) alternatives.push_back(" EPSILON ");
    for (const auto& t : state.Transitions) {
      auto it = index.find(t->Target);
      if (it == index.end()) continue;
      const size_t y = it->second;
      if (!states[y]->Final && !one_step[y]) continue;
      for (const auto& c : t->Conditions) {
        const bool epsilon = c->Read == "EPSILON";
        if (one_step[y])
          alternatives.push_back(epsilon ? " " + states[y]->Name : " " + Terminal(c->Read) + " " + states[y]->Name);
        if (states[y]->Final) alternatives.push_back(epsilon ? " EPSILON " : " " + Terminal(c->Read) + " ");
      }
    }
    if (x != initial && state.Transitions.empty()) alternatives.push_back(" EPSILON ");
    std::string line = state.Name + " -> ";
    for (size_t i = 0; i < alternatives.size(); ++i) line += (i ? " | " : "") + alternatives[i];
    text += line + "\r\n";
  }
  return text;
}

}  // namespace sorvel
