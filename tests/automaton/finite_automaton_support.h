// Helpers for the tests of the finite-automaton algorithms: building small
// automata from a compact text, random automata from a seed, a plain
// subset simulation as the reference for acceptance, and a text dump.
#pragma once

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/automaton_dump.h"

namespace ludrix::testing {

// "q0>q1:a,b q1>q1:EPSILON" adds states as they are named (the first one is
// initial), a transition per item and its labels; finals lists final states.
inline void Build(TAutomaton& a, const std::string& kind, const std::vector<std::string>& alphabet,
                  const std::string& moves, const std::vector<std::string>& finals, const std::string& states = "") {
  a.SetKind(kind);
  for (const auto& s : alphabet) a.AddInputSymbol(s);
  auto state = [&](const std::string& name) {
    AStatement* s = a.FindState(name);
    if (!s) s = a.AddState(name);
    if (a.Automaton.InitialState.empty()) a.Automaton.InitialState = name;
    return s;
  };
  std::istringstream names(states);
  for (std::string name; names >> name;) state(name);
  std::istringstream in(moves);
  for (std::string item; in >> item;) {
    size_t gt = item.find('>'), colon = item.find(':');
    AStatement* from = state(item.substr(0, gt));
    std::string to = item.substr(gt + 1, colon - gt - 1);
    state(to);
    ATransition* t = a.FindTransition(from, to);
    if (!t) t = a.AddTransition(from, to);
    std::istringstream labels(item.substr(colon + 1));
    for (std::string l; std::getline(labels, l, ',');) a.AddCondition(t, l);
  }
  for (const auto& f : finals) state(f)->Final = true;
}

// A random automaton over alphabet with n states q0..q(n-1), q0 initial.
inline void BuildRandom(TAutomaton& a, std::mt19937& rng, int n, const std::vector<std::string>& alphabet, bool epsilon,
                        bool deterministic) {
  // About one and a half moves per state and symbol.
  const int percent = std::min(60, 150 / std::max(n, 1));
  a.SetKind(deterministic ? "DEA" : "NEA");
  for (const auto& s : alphabet) a.AddInputSymbol(s);
  for (int i = 0; i < n; ++i) a.AddState("q" + std::to_string(i))->Final = rng() % 3 == 0;
  a.Automaton.InitialState = "q0";
  std::vector<std::string> reads = alphabet;
  if (epsilon) reads.push_back(kEpsilon);
  for (int i = 0; i < n; ++i) {
    AStatement* s = a.Automaton.States[i].get();
    if (deterministic) {
      for (const auto& sym : alphabet) {
        std::string to = "q" + std::to_string(rng() % n);
        ATransition* t = a.FindTransition(s, to);
        if (!t) t = a.AddTransition(s, to);
        a.AddCondition(t, sym);
      }
      continue;
    }
    for (int j = 0; j < n; ++j) {
      std::string to = "q" + std::to_string(j);
      for (const auto& sym : reads) {
        if (static_cast<int>(rng() % 100) >= percent) continue;
        ATransition* t = a.FindTransition(s, to);
        if (!t) t = a.AddTransition(s, to);
        if (!a.FindCondition(t, sym)) a.AddCondition(t, sym);
      }
    }
  }
}

// Reference acceptance: sets of state names, epsilon closure by search.
inline bool Accepts(const TAutomaton& a, const std::vector<std::string>& word) {
  std::set<std::string> current;
  std::function<void(const std::string&)> close = [&](const std::string& name) {
    if (!current.insert(name).second) return;
    if (const AStatement* s = a.FindState(name))
      for (const auto& t : s->Transitions)
        for (const auto& c : t->Conditions)
          if (c->Read == kEpsilon) close(t->Target);
  };
  if (a.Automaton.InitialState.empty() || !a.FindState(a.Automaton.InitialState)) return false;
  close(a.Automaton.InitialState);
  for (const auto& sym : word) {
    if (!a.FindInputSymbol(sym)) return false;
    std::set<std::string> before;
    before.swap(current);
    for (const auto& name : before)
      if (const AStatement* s = a.FindState(name))
        for (const auto& t : s->Transitions)
          for (const auto& c : t->Conditions)
            if (c->Read == sym) close(t->Target);
  }
  for (const auto& name : current)
    if (a.FindState(name)->Final) return true;
  return false;
}

// Every word over alphabet up to max_length, shortest first, then in
// alphabet order.
inline std::vector<std::vector<std::string>> Words(const std::vector<std::string>& alphabet, int max_length) {
  std::vector<std::vector<std::string>> words{{}};
  for (size_t from = 0; from < words.size(); ++from) {
    if (static_cast<int>(words[from].size()) == max_length) continue;
    for (const auto& s : alphabet) {
      auto w = words[from];
      w.push_back(s);
      words.push_back(w);
    }
  }
  return words;
}

inline std::vector<bool> Language(const TAutomaton& a, const std::vector<std::vector<std::string>>& words) {
  std::vector<bool> out;
  for (const auto& w : words) out.push_back(Accepts(a, w));
  return out;
}

// The library's canonical text, under the name the tests use.
using ludrix::Dump;

inline std::string Join(const std::vector<std::string>& word) {
  std::string out;
  for (const auto& s : word) out += (out.empty() ? "" : " ") + s;
  return out;
}

}  // namespace ludrix::testing
