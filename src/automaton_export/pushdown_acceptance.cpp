// Exact acceptance of a pushdown automaton by its grammar.
//
// The construction is the one the grammar export uses (pushdown_grammar.h),
// built here on numbers rather than text and without the export's limit on
// push strings:
//
// 1. Final-state acceptance becomes empty-stack acceptance.  A new bottom
//    symbol k lies under the initial stack; a new start state S pushes the
//    initial stack onto k; every final state may move to a new state F
//    without reading, and F pops whatever is left.  k is popped only on the
//    way into or inside F, so the stack empties exactly when a run that has
//    reached a final state gives up its stack.
// 2. Every move pops exactly one symbol: a move that pops nothing (top
//    "EPSILON") becomes one move per stack symbol X that pops X and pushes
//    it back under its push string.  The stack always holds k until F, so
//    this is the same move.
// 3. Every move pushes at most two symbols: a longer push B1..Bn goes
//    through fresh states that push Bn-1 Bn, then replace Bn-1 by Bn-2 Bn-1,
//    and so on up to B1 B2, each without reading.
// 4. The nonterminal (p, X, q) derives the words that take the automaton
//    from p with X on top to q with X (and only X) removed.  A move
//    p -a, X / B1 B2-> r gives (p, X, q) -> a (r, B1, t) (t, B2, q) for all
//    t and q; one with one or no symbol pushed gives the shorter forms.  The
//    start symbol derives (S, k, F).
//
// The Earley parser then only recognises: counting trees would be wasted on
// a grammar whose sentences have many (every epsilon cycle of the automaton
// is a cycle of unit rules).  Grammar size is moves times states squared,
// kept under a budget.
#include "automaton_export/pushdown_acceptance.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "grammar/earley_parser.h"
#include "grammar/first_follow.h"

namespace ludrix {
namespace {

struct Move {
  int from = 0;
  int to = 0;
  std::string read;  // "" for a move that reads nothing
  int pop = 0;
  std::vector<int> push;  // top first
};

class TripleGrammar {
 public:
  TripleGrammar(const TAutomaton& a, std::string* err) : a_(a) { ok_ = Collect(err); }

  bool ok() const { return ok_; }

  // The rules, start symbol first; false when over the budget.
  bool Build(std::size_t budget, std::vector<grammar::SymbolRule>* rules, std::string* err) {
    const uint64_t q = static_cast<uint64_t>(states_);
    rules->clear();
    grammar::SymbolRule start{"s", {}};
    start.alternatives.push_back({grammar::GrammarSymbol{Name(start_, bottom_, sink_), false}});
    rules->push_back(std::move(start));
    std::unordered_map<uint64_t, std::size_t> rule_of;
    std::size_t count = 0;
    auto add = [&](int p, int x, int end, grammar::SymbolString right) {
      const uint64_t id = Id(p, x, end);
      auto [it, fresh] = rule_of.emplace(id, rules->size());
      if (fresh) rules->push_back({Name(p, x, end), {}});
      (*rules)[it->second].alternatives.push_back(std::move(right));
      ++count;
    };
    for (const Move& m : moves_) {
      const std::size_t n = m.push.size();
      if (count + (n == 0 ? 1 : n == 1 ? q : q * q) > budget) {
        if (err) *err = "The automaton is too large to decide its acceptance exactly.";
        return false;
      }
      grammar::SymbolString head;
      if (!m.read.empty()) head.push_back({m.read, true});
      if (n == 0) {
        add(m.from, m.pop, m.to, head.empty() ? grammar::SymbolString{{grammar::kEpsilon, false}} : head);
        continue;
      }
      for (int end = 0; end < states_; ++end) {
        if (n == 1) {
          grammar::SymbolString right = head;
          right.push_back({Name(m.to, m.push[0], end), false});
          add(m.from, m.pop, end, std::move(right));
          continue;
        }
        for (int mid = 0; mid < states_; ++mid) {
          grammar::SymbolString right = head;
          right.push_back({Name(m.to, m.push[0], mid), false});
          right.push_back({Name(mid, m.push[1], end), false});
          add(m.from, m.pop, end, std::move(right));
        }
      }
    }
    return true;
  }

 private:
  uint64_t Id(int p, int x, int q) const {
    return (static_cast<uint64_t>(p) * static_cast<uint64_t>(symbols_) + static_cast<uint64_t>(x)) *
               static_cast<uint64_t>(states_) +
           static_cast<uint64_t>(q);
  }
  std::string Name(int p, int x, int q) const { return std::to_string(Id(p, x, q)); }

  // The stack symbols of a text, cut as the simulation cuts its stack;
  // false when a rest is no stack symbol.
  bool StackSymbols(const std::string& text, std::vector<int>* out) const {
    out->clear();
    std::string rest = text;
    while (rest.find_first_not_of(' ') != std::string::npos) {
      const std::string token = a_.NextStackToken(rest);
      auto it = symbol_of_.find(token);
      if (token.empty() || it == symbol_of_.end()) return false;
      out->push_back(it->second);
    }
    return true;
  }

  // Adds a move, through fresh states when it pushes more than two symbols.
  void AddMove(int from, int to, const std::string& read, int pop, const std::vector<int>& push) {
    const std::size_t n = push.size();
    if (n <= 2) {
      moves_.push_back({from, to, read, pop, push});
      return;
    }
    int current = states_++;
    moves_.push_back({from, current, read, pop, {push[n - 2], push[n - 1]}});
    for (std::size_t j = n - 2; j-- > 0;) {
      const int next = j == 0 ? to : states_++;
      moves_.push_back({current, next, "", push[j + 1], {push[j], push[j + 1]}});
      current = next;
    }
  }

  // Every label of the automaton, and the moves of S and F.
  bool Collect(std::string* err) {
    const auto& states = a_.Automaton.States;
    std::map<std::string, int> state_of;
    for (std::size_t i = 0; i < states.size(); ++i) state_of.emplace(states[i]->Name, static_cast<int>(i));
    for (const auto& item : a_.Automaton.StackAlphabet)
      symbol_of_.emplace(item->Value, static_cast<int>(symbol_of_.size()));
    bottom_ = static_cast<int>(symbol_of_.size());
    symbols_ = bottom_ + 1;
    start_ = static_cast<int>(states.size());
    sink_ = start_ + 1;
    states_ = sink_ + 1;

    std::vector<int> initial;
    if (!StackSymbols(a_.Automaton.InitialChar, &initial)) {
      if (err) *err = "The initial stack \"" + a_.Automaton.InitialChar + "\" is not made of stack symbols.";
      return false;
    }
    auto found = state_of.find(a_.Automaton.InitialState);
    if (found != state_of.end()) {
      initial.push_back(bottom_);
      AddMove(start_, found->second, "", bottom_, initial);
    }
    for (std::size_t p = 0; p < states.size(); ++p) {
      for (const auto& t : states[p]->Transitions) {
        auto target = state_of.find(t->Target);
        if (target == state_of.end()) continue;
        for (const auto& c : t->Conditions) {
          if (!AddLabel(static_cast<int>(p), target->second, *c, err)) return false;
        }
      }
      if (!states[p]->Final) continue;
      for (int x = 0; x < symbols_; ++x) AddMove(static_cast<int>(p), sink_, "", x, {});
    }
    for (int x = 0; x < symbols_; ++x) AddMove(sink_, sink_, "", x, {});
    return true;
  }

  bool AddLabel(int from, int to, const ACondition& c, std::string* err) {
    const std::string read = c.Read == kEpsilon ? "" : c.Read;
    if (read.empty() && c.Read != kEpsilon) return true;  // reads nothing the word holds
    std::vector<int> push;
    if (c.Write != kEpsilon && !StackSymbols(c.Write, &push)) {
      if (err) *err = "The push string \"" + c.Write + "\" is not made of stack symbols.";
      return false;
    }
    if (c.TopOfStack == kEpsilon) {
      for (int x = 0; x < symbols_; ++x) {
        std::vector<int> with = push;
        with.push_back(x);
        AddMove(from, to, read, x, with);
      }
      return true;
    }
    std::string top = c.TopOfStack;
    auto it = symbol_of_.find(a_.NextStackToken(top));
    if (it == symbol_of_.end()) return true;  // no stack ever shows that top
    AddMove(from, to, read, it->second, push);
    return true;
  }

  const TAutomaton& a_;
  bool ok_ = false;
  std::map<std::string, int> symbol_of_;
  int bottom_ = 0, symbols_ = 0;
  int start_ = 0, sink_ = 0, states_ = 0;
  std::vector<Move> moves_;
};

}  // namespace

PushdownAcceptance DecidePushdownAcceptance(const TAutomaton& a, const std::string& word,
                                            std::size_t production_budget) {
  PushdownAcceptance result;
  if (!a.IsPushdown()) {
    result.error = "Only a pushdown automaton (DKA, NKA) is decided this way.";
    return result;
  }
  const std::string rest = a.UntokenizableRest(word);
  if (!rest.empty()) {
    result.error = "Your input contains invalid characters! (check your alphabet): \"" + rest.substr(0, 1) + "\"";
    return result;
  }
  grammar::TEarleyParser parser;
  parser.Tokens.assign(1, "");
  std::string input = word;
  for (std::string token; !(token = a.NextInputToken(input)).empty();) parser.Tokens.push_back("'" + token + "'");

  TripleGrammar triples(a, &result.error);
  std::vector<grammar::SymbolRule> rules;
  if (!triples.ok() || !triples.Build(production_budget, &rules, &result.error)) return result;
  result.accepted = parser.Recognise(rules);
  if (!parser.StopReason.empty()) {
    result.accepted = false;
    result.error = "The exact decision stopped: " + parser.StopReason + ".";
    return result;
  }
  result.decided = true;
  return result;
}

}  // namespace ludrix
