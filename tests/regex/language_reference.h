// Independent references for the regex tests: random expressions generated
// as trees by the test itself and printed both in the course notation and
// as a PCRE2 pattern (each alphabet symbol mapped to one letter), a PCRE2
// matcher, and a plain set simulation of automata read from their records.
// Languages are compared as the sets of accepted words up to a length.
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace ludrix::regex_test {

// A word is a string of symbol indices, stored as letters 'A' + index.
using Language = std::set<std::string>;

// All words over n symbols up to max_length, shortest first.
inline std::vector<std::string> AllWords(size_t symbols, size_t max_length) {
  std::vector<std::string> words{""};
  for (size_t start = 0; start < words.size(); ++start) {
    if (words[start].size() == max_length) continue;
    for (size_t s = 0; s < symbols; ++s) words.push_back(words[start] + static_cast<char>('A' + s));
  }
  return words;
}

class Pcre {
 public:
  explicit Pcre(const std::string& pattern) {
    std::string anchored = "^(?:" + pattern + ")$";
    int code;
    PCRE2_SIZE offset;
    re_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(anchored.c_str()), anchored.size(), 0, &code, &offset, nullptr);
    data_ = re_ ? pcre2_match_data_create_from_pattern(re_, nullptr) : nullptr;
  }
  ~Pcre() {
    if (data_) pcre2_match_data_free(data_);
    if (re_) pcre2_code_free(re_);
  }
  bool Ok() const { return re_ != nullptr && !failed_; }
  bool Matches(const std::string& word) const {
    // The automaton-style matcher: no backtracking, so nested stars cost
    // nothing extra.
    int rc = pcre2_dfa_match(re_, reinterpret_cast<PCRE2_SPTR>(word.c_str()), word.size(), 0, 0, data_, nullptr,
                             workspace_.data(), workspace_.size());
    if (rc < 0 && rc != PCRE2_ERROR_NOMATCH) failed_ = true;
    return rc >= 0;
  }

 private:
  pcre2_code* re_ = nullptr;
  pcre2_match_data* data_ = nullptr;
  mutable bool failed_ = false;
  mutable std::vector<int> workspace_ = std::vector<int>(100000);
};

inline Language PcreLanguage(const std::string& pattern, size_t symbols, size_t max_length) {
  Pcre re(pattern);
  Language out;
  if (!re.Ok()) return {"<bad pattern " + pattern + ">"};
  for (const std::string& w : AllWords(symbols, max_length)) {
    if (re.Matches(w)) out.insert(w);
  }
  if (!re.Ok()) return {"<matcher failed on " + pattern + ">"};
  return out;
}

// A random expression tree with its two printed forms.
struct Expr {
  enum Kind { Symbol, Epsilon, Concat, Union, Star } kind;
  size_t symbol = 0;
  bool parenthesised = false;  // written inside redundant parentheses
  std::vector<std::shared_ptr<Expr>> parts;
};
using ExprPtr = std::shared_ptr<Expr>;

class ExprGenerator {
 public:
  ExprGenerator(uint32_t seed, size_t symbols) : rng_(seed), symbols_(symbols) {}

  ExprPtr Make(int depth) { return MakeNode(depth, true); }

 private:
  ExprPtr MakeNode(int depth, bool root) {
    // A small pool of earlier subtrees is reused so that equal neighbours
    // and equal alternatives (what the simplifier looks for) are common.
    if (!root && !pool_.empty() && Pick(4) == 0) return pool_[Pick(pool_.size())];
    auto e = std::make_shared<Expr>();
    size_t choice = depth <= 0 ? 0 : Pick(20);
    if (choice < 3) {
      e->kind = Pick(5) == 0 ? Expr::Epsilon : Expr::Symbol;
      e->symbol = Pick(symbols_);
    } else if (choice < 7) {
      e->kind = Expr::Star;
      e->parts.push_back(MakeNode(depth - 1, false));
    } else if (choice < 14) {
      e->kind = Expr::Concat;
      size_t n = 2 + Pick(2);
      for (size_t k = 0; k < n; ++k)
        e->parts.push_back(k > 0 && Pick(3) == 0 ? e->parts.back() : MakeNode(depth - 1, false));
    } else {
      e->kind = Expr::Union;
      size_t n = 2 + Pick(2);
      for (size_t k = 0; k < n; ++k)
        e->parts.push_back(k > 0 && Pick(3) == 0 ? e->parts.back() : MakeNode(depth - 1, false));
    }
    e->parenthesised = Pick(4) == 0;
    if (depth <= 1) pool_.push_back(e);
    return e;
  }

  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
  std::mt19937 rng_;
  size_t symbols_;
  std::vector<ExprPtr> pool_;
};

// The course notation; separate puts a blank between neighbouring items so
// that multi-character symbols cannot run together.
inline std::string Notation(const Expr& e, const std::vector<std::string>& alphabet, bool separate);

inline std::string BareNotation(const Expr& e, const std::vector<std::string>& alphabet, bool separate) {
  switch (e.kind) {
    case Expr::Symbol: return alphabet[e.symbol];
    case Expr::Epsilon: return "EPSILON";
    case Expr::Star: {
      const Expr& inner = *e.parts[0];
      std::string s = Notation(inner, alphabet, separate);
      bool simple = inner.kind == Expr::Symbol || inner.kind == Expr::Epsilon;
      return (simple ? s : "(" + s + ")") + "*";
    }
    case Expr::Concat: {
      std::string s;
      for (const auto& p : e.parts) {
        if (!s.empty() && separate) s += " ";
        std::string part = Notation(*p, alphabet, separate);
        s += p->kind == Expr::Union ? "(" + part + ")" : part;
      }
      return s;
    }
    case Expr::Union: {
      std::string s;
      for (const auto& p : e.parts) s += (s.empty() ? "" : "+") + Notation(*p, alphabet, separate);
      return s;
    }
  }
  return "";
}

inline std::string Notation(const Expr& e, const std::vector<std::string>& alphabet, bool separate) {
  std::string s = BareNotation(e, alphabet, separate);
  return e.parenthesised ? "(" + s + ")" : s;
}

inline std::string Pattern(const Expr& e) {
  switch (e.kind) {
    case Expr::Symbol: return std::string(1, static_cast<char>('A' + e.symbol));
    case Expr::Epsilon: return "(?:)";
    case Expr::Star: return "(?:" + Pattern(*e.parts[0]) + ")*";
    case Expr::Concat: {
      std::string s;
      for (const auto& p : e.parts) s += "(?:" + Pattern(*p) + ")";
      return s;
    }
    case Expr::Union: {
      std::string s;
      for (const auto& p : e.parts) s += (s.empty() ? "(?:" : "|") + Pattern(*p);
      return s + ")";
    }
  }
  return "";
}

// A finite automaton reduced to what acceptance needs.
struct Nfa {
  std::map<std::string, size_t> index;
  std::vector<bool> final_state;
  // moves[state] = list of (read, target); read "EPSILON" for empty moves.
  std::vector<std::vector<std::pair<std::string, size_t>>> moves;
  long initial = -1;

  size_t State(const std::string& name) {
    auto it = index.find(name);
    if (it != index.end()) return it->second;
    index[name] = final_state.size();
    final_state.push_back(false);
    moves.emplace_back();
    return final_state.size() - 1;
  }

  // Accepted words up to max_length, symbols given by the alphabet order.
  Language Accepted(const std::vector<std::string>& alphabet, size_t max_length) const {
    Language out;
    if (initial < 0) return out;
    size_t n = final_state.size();
    words_ = (n + 63) / 64;
    // Epsilon closure of every state, and the moves per symbol.
    closure_.assign(n, Set(words_, 0));
    for (size_t s = 0; s < n; ++s) {
      std::vector<size_t> todo{s};
      closure_[s][s / 64] |= uint64_t{1} << (s % 64);
      while (!todo.empty()) {
        size_t u = todo.back();
        todo.pop_back();
        for (const auto& [read, target] : moves[u]) {
          if (read != "EPSILON" || Has(closure_[s], target)) continue;
          closure_[s][target / 64] |= uint64_t{1} << (target % 64);
          todo.push_back(target);
        }
      }
    }
    step_.assign(alphabet.size(), std::vector<std::vector<size_t>>(n));
    for (size_t s = 0; s < n; ++s) {
      for (const auto& [read, target] : moves[s]) {
        for (size_t a = 0; a < alphabet.size(); ++a) {
          if (read == alphabet[a]) step_[a][s].push_back(target);
        }
      }
    }
    final_set_.assign(words_, 0);
    for (size_t s = 0; s < n; ++s) {
      if (final_state[s]) final_set_[s / 64] |= uint64_t{1} << (s % 64);
    }
    Walk(closure_[static_cast<size_t>(initial)], "", max_length, out);
    return out;
  }

 private:
  using Set = std::vector<uint64_t>;
  static bool Has(const Set& set, size_t s) { return (set[s / 64] >> (s % 64)) & 1; }

  void Walk(const Set& current, const std::string& word, size_t max_length, Language& out) const {
    bool any = false, accepted = false;
    for (size_t w = 0; w < words_; ++w) {
      any |= current[w] != 0;
      accepted |= (current[w] & final_set_[w]) != 0;
    }
    if (accepted) out.insert(word);
    if (word.size() == max_length || !any) return;
    for (size_t a = 0; a < step_.size(); ++a) {
      Set next(words_, 0);
      for (size_t s = 0; s < final_state.size(); ++s) {
        if (!Has(current, s)) continue;
        for (size_t t : step_[a][s]) {
          for (size_t w = 0; w < words_; ++w) next[w] |= closure_[t][w];
        }
      }
      Walk(next, word + static_cast<char>('A' + a), max_length, out);
    }
  }

  mutable size_t words_ = 0;
  mutable std::vector<Set> closure_;
  mutable std::vector<std::vector<std::vector<size_t>>> step_;
  mutable Set final_set_;
};

}  // namespace ludrix::regex_test

#include "automaton/automaton.h"

namespace ludrix::regex_test {

inline Nfa NfaFromAutomaton(const TAutomaton& a) {
  Nfa nfa;
  for (const auto& s : a.Automaton.States) {
    size_t index = nfa.State(s->Name);
    nfa.final_state[index] = s->Final;
    for (const auto& t : s->Transitions) {
      size_t target = nfa.State(t->Target);
      for (const auto& c : t->Conditions) nfa.moves[index].push_back({c->Read, target});
    }
  }
  if (nfa.index.count(a.Automaton.InitialState)) nfa.initial = static_cast<long>(nfa.index[a.Automaton.InitialState]);
  return nfa;
}

// The number of states of the minimal complete deterministic automaton of
// an automaton's language, and whether one of them is a dead state; by
// subset construction and partition refinement, independently of the
// library's own transformations.
inline std::pair<size_t, bool> MinimalStateCount(const Nfa& nfa, const std::vector<std::string>& alphabet) {
  auto closure = [&](std::set<size_t> states) {
    std::vector<size_t> todo(states.begin(), states.end());
    while (!todo.empty()) {
      size_t s = todo.back();
      todo.pop_back();
      for (const auto& [read, target] : nfa.moves[s]) {
        if (read == "EPSILON" && states.insert(target).second) todo.push_back(target);
      }
    }
    return states;
  };
  std::map<std::set<size_t>, size_t> id;
  std::vector<std::set<size_t>> sets;
  std::vector<std::vector<size_t>> delta;
  auto intern = [&](const std::set<size_t>& s) {
    auto [it, fresh] = id.emplace(s, sets.size());
    if (fresh) sets.push_back(s);
    return it->second;
  };
  intern(closure({static_cast<size_t>(nfa.initial)}));
  for (size_t i = 0; i < sets.size(); ++i) {
    std::vector<size_t> row;
    for (const std::string& symbol : alphabet) {
      std::set<size_t> next;
      for (size_t s : sets[i]) {
        for (const auto& [read, target] : nfa.moves[s]) {
          if (read == symbol) next.insert(target);
        }
      }
      row.push_back(intern(closure(next)));
    }
    delta.push_back(row);
  }
  size_t n = sets.size();
  std::vector<size_t> block(n);
  for (size_t i = 0; i < n; ++i) {
    block[i] = 0;
    for (size_t s : sets[i]) block[i] |= nfa.final_state[s] ? 1 : 0;
  }
  for (size_t count = 0;;) {
    std::map<std::vector<size_t>, size_t> signature;
    std::vector<size_t> next(n);
    for (size_t i = 0; i < n; ++i) {
      std::vector<size_t> key{block[i]};
      for (size_t t : delta[i]) key.push_back(block[t]);
      next[i] = signature.emplace(key, signature.size()).first->second;
    }
    block = next;
    if (signature.size() == count) break;
    count = signature.size();
  }
  std::set<size_t> blocks(block.begin(), block.end());
  // A dead block: no accepting state reachable from it.
  bool dead = false;
  for (size_t i = 0; i < n && !dead; ++i) {
    std::set<size_t> seen{i};
    std::vector<size_t> todo{i};
    bool accepting = false;
    while (!todo.empty() && !accepting) {
      size_t u = todo.back();
      todo.pop_back();
      for (size_t s : sets[u]) accepting |= nfa.final_state[s];
      for (size_t t : delta[u]) {
        if (seen.insert(t).second) todo.push_back(t);
      }
    }
    dead = !accepting;
  }
  return {blocks.size(), dead};
}

}  // namespace ludrix::regex_test
