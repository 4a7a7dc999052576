// The grammar of a pushdown automaton by the triple construction.
//
// The automaton is first made to accept by empty stack: a new bottom
// symbol k goes under the initial stack symbol, a new start state S pushes
// both, and every final state may move to a new state F that pops
// whatever is left.  Then the nonterminal [p,A,q] stands for "from state p
// with A on top, the automaton can reach q having removed A", and every
// move p -a,A/B1..Bn-> r gives [p,A,q] -> a [r,B1,t1] [t1,B2,t2] ... [..,Bn,q]
// for all choices of the intermediate states.  The start symbol [s]
// derives [S,k,q] for every q.
//
// A move that pops nothing (top "EPSILON") does not fit the construction;
// it is replaced by one move per stack symbol X that pops X and pushes it
// back under the pushed string, which is the same move on every non-empty
// stack (and the stack is never empty before F is reached).
//
// Pruning drops productions that use a nonterminal without productions and
// nonterminals all of whose productions use themselves, until nothing
// changes; both kinds derive no word, so the language stays the same.
#include "automaton_export/pushdown_grammar.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "automaton_export/regular_grammar.h"

namespace ludrix {

namespace {

std::string Describe(const AStatement& s, const ATransition& t, const ACondition& c) {
  return "\r" + s.Name + " -> " + t.Target + " : (" + c.TopOfStack + "," + c.Read + "," + c.Write + ")";
}

// Cuts a push string into tokens; false when a rest matches nothing.
bool PushTokens(const TAutomaton& a, const std::string& push, std::vector<std::string>* tokens) {
  tokens->clear();
  std::string rest = push;
  while (!rest.empty()) {
    if (rest.compare(0, 7, kEpsilon) == 0) {
      tokens->push_back(kEpsilon);
      rest.erase(0, 7);
      continue;
    }
    bool found = false;
    for (const auto& item : a.Automaton.StackAlphabet) {
      if (!item->Value.empty() && rest.compare(0, item->Value.size(), item->Value) == 0) {
        tokens->push_back(item->Value);
        rest.erase(0, item->Value.size());
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

std::string FreeName(const std::string& prefix, const std::function<bool(const std::string&)>& taken) {
  for (int n = 0;; ++n) {
    std::string name = prefix + std::to_string(n);
    if (!taken(name)) return name;
  }
}

struct Production {
  std::string left;
  std::vector<std::string> right;  // nonterminals and terminals
  std::vector<bool> terminal;
};

}  // namespace

bool CheckPushStrings(const TAutomaton& a, std::string* err) {
  for (const auto& s : a.Automaton.States) {
    for (const auto& t : s->Transitions) {
      for (const auto& c : t->Conditions) {
        std::vector<std::string> tokens;
        if (!PushTokens(a, c->Write, &tokens)) {
          if (err) *err = kMessageUnknownPush + Describe(*s, *t, *c);
          return false;
        }
        if (tokens.size() > 2) {
          if (err) *err = kMessagePushTooLong + Describe(*s, *t, *c);
          return false;
        }
      }
    }
  }
  return true;
}

void PrepareEmptyStackCopy(const TAutomaton& a, TAutomaton& w) {
  w.CopyFrom(a);
  AAutomaton& m = w.Automaton;
  m.Kind = kKindNKA;
  const std::string k = FreeName("k", [&](const std::string& n) { return w.FindStackSymbol(n) != nullptr; });
  w.AddStackSymbol(k);
  const std::string start = FreeName("S", [&](const std::string& n) { return w.FindState(n) != nullptr; });
  AStatement* s = w.AddState(start);
  const std::string sink = FreeName("F", [&](const std::string& n) { return w.FindState(n) != nullptr; });
  AStatement* f = w.AddState(sink);
  const std::string old_initial = m.InitialState;
  ATransition* t = w.AddTransition(s, old_initial);
  ACondition* c = t ? w.AddCondition(t, kEpsilon) : nullptr;
  if (c) {
    c->TopOfStack = k;
    c->Write = m.InitialChar + k;
  }
  m.InitialState = start;
  m.InitialChar = k;
  f->Final = true;
  for (const auto& state : m.States) {
    if (!state->Final) continue;
    ATransition* to_f = w.FindTransition(state.get(), sink);
    if (!to_f) to_f = w.AddTransition(state.get(), sink);
    for (const auto& symbol : m.StackAlphabet) {
      // Labels of one transition are told apart by read and top.
      ACondition* pop = nullptr;
      for (const auto& existing : to_f->Conditions)
        if (existing->Read == kEpsilon && existing->TopOfStack == symbol->Value) pop = existing.get();
      if (!pop) {
        to_f->Conditions.push_back(std::make_unique<ACondition>());
        pop = to_f->Conditions.back().get();
        pop->Read = kEpsilon;
      }
      pop->TopOfStack = symbol->Value;
      pop->Write = kEpsilon;
    }
  }
  for (const auto& state : m.States) state->Final = false;
}

bool PushdownGrammarText(const TAutomaton& a, std::string* text, std::string* err) {
  text->clear();
  if (!CheckPushStrings(a, err)) return false;
  if (!a.FindState(a.Automaton.InitialState)) return true;
  TAutomaton w;
  PrepareEmptyStackCopy(a, w);
  const AAutomaton& m = w.Automaton;

  // Names as grammar text can carry them.
  std::vector<std::string> state_names, symbol_names;
  for (const auto& s : m.States) state_names.push_back(s->Name);
  for (const auto& x : m.StackAlphabet) symbol_names.push_back(x->Value);
  std::vector<std::string> safe_states = GrammarNonterminals(state_names);
  std::vector<std::string> safe_symbols = GrammarNonterminals(symbol_names);
  std::map<std::string, std::string> state_of, symbol_of;
  for (size_t i = 0; i < state_names.size(); ++i) state_of.emplace(state_names[i], safe_states[i]);
  for (size_t i = 0; i < symbol_names.size(); ++i) symbol_of.emplace(symbol_names[i], safe_symbols[i]);
  auto triple = [&](const std::string& p, const std::string& x, const std::string& q) {
    return "[" + state_of[p] + "," + symbol_of[x] + "," + state_of[q] + "]";
  };

  std::vector<Production> productions;
  const std::string start_symbol = "[s]";
  for (const auto& q : m.States)
    productions.push_back({start_symbol, {triple(m.InitialState, m.InitialChar, q->Name)}, {false}});

  std::vector<std::string> stack_symbols;
  for (const auto& x : m.StackAlphabet) stack_symbols.push_back(x->Value);
  for (const auto& p : m.States) {
    for (const auto& t : p->Transitions) {
      if (!w.FindState(t->Target)) continue;
      for (const auto& c : t->Conditions) {
        std::vector<std::string> pushed;
        PushTokens(w, c->Write, &pushed);
        pushed.erase(std::remove(pushed.begin(), pushed.end(), std::string(kEpsilon)), pushed.end());
        // The symbol popped: the first stack token of the top, or every
        // symbol (pushed back) for a move that pops nothing.
        std::vector<std::pair<std::string, std::vector<std::string>>> variants;
        std::string top = c->TopOfStack;
        std::vector<std::string> top_tokens;
        if (top.empty() || top == kEpsilon || !PushTokens(w, top, &top_tokens) || top_tokens.empty() ||
            top_tokens.front() == kEpsilon) {
          for (const std::string& x : stack_symbols) {
            std::vector<std::string> with = pushed;
            with.push_back(x);
            variants.push_back({x, with});
          }
        } else {
          variants.push_back({top_tokens.front(), pushed});
        }
        const bool reads = c->Read != kEpsilon;
        for (const auto& [popped, push] : variants) {
          // All sequences of intermediate states t1..t(n-1) and the end q.
          const size_t n = push.size();
          const size_t count = m.States.size();
          size_t combinations = 1;
          for (size_t i = 0; i < std::max<size_t>(n, 1); ++i) combinations *= count;
          for (size_t code = 0; code < combinations; ++code) {
            std::vector<std::string> chain;  // t1 .. t(n-1), q
            size_t rest = code;
            for (size_t i = 0; i < std::max<size_t>(n, 1); ++i) {
              chain.push_back(m.States[rest % count]->Name);
              rest /= count;
            }
            Production pr;
            const std::string q = chain.back();
            if (n == 0 && q != t->Target) continue;  // pushing nothing ends in the target
            pr.left = triple(p->Name, popped, q);
            if (reads) {
              pr.right.push_back(c->Read);
              pr.terminal.push_back(true);
            }
            std::string from = t->Target;
            for (size_t i = 0; i < n; ++i) {
              const std::string to = chain[i];
              pr.right.push_back(triple(from, push[i], to));
              pr.terminal.push_back(false);
              from = to;
            }
            productions.push_back(pr);
          }
        }
      }
    }
  }

  // Pruning until nothing changes.
  for (;;) {
    std::set<std::string> lefts;
    for (const Production& pr : productions) lefts.insert(pr.left);
    std::vector<Production> kept_rules;
    for (const Production& pr : productions) {
      bool ok = true;
      for (size_t i = 0; i < pr.right.size(); ++i)
        if (!pr.terminal[i] && !lefts.count(pr.right[i])) ok = false;
      if (ok) kept_rules.push_back(pr);
    }
    std::set<std::string> kept{start_symbol};
    for (const Production& pr : kept_rules)
      if (std::find(pr.right.begin(), pr.right.end(), pr.left) == pr.right.end()) kept.insert(pr.left);
    std::vector<Production> next;
    for (const Production& pr : kept_rules)
      if (kept.count(pr.left)) next.push_back(pr);
    const bool same = next.size() == productions.size();
    productions = std::move(next);
    if (same) break;
  }

  // Without a production of the start symbol the automaton accepts nothing.
  if (productions.empty() || productions.front().left != start_symbol) return true;
  std::vector<std::string> nonterminals;
  for (const Production& pr : productions) nonterminals.push_back(pr.left);
  for (const Production& pr : productions) {
    std::string line = pr.left + " ->";
    if (pr.right.empty()) line += " EPSILON";
    for (size_t i = 0; i < pr.right.size(); ++i)
      line += " " + (pr.terminal[i] ? GrammarTerminal(pr.right[i], nonterminals) : pr.right[i]);
    if (!text->empty()) *text += "\r\n";
    *text += line;
  }
  return true;
}

}  // namespace ludrix
