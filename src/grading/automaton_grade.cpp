// Grading one finite automaton against a solution.
//
// Both automata are read through their subset states (lazy_subsets.h) over
// one list of symbols: the input symbols of both and the teacher's
// alphabet, in alphabet order.  One breadth-first walk over pairs of subset
// states does all the work.  Pairs are numbered in the order the walk
// meets them, and since symbols are tried in alphabet order, the word that
// first reaches a pair is the least one in length-then-alphabet order; so
// the first pair where only the submission is final gives the shortest
// wrongly accepted word, and the first where only the solution is final
// the shortest wrongly rejected one.  The walk keeps going after both are
// found, because the share of agreement needs every reachable pair:
//
//   share(n) = (words of length n on which both agree) / |symbols|^n
//
// is the mass of a distribution over pairs that starts as 1 on the first
// pair and spreads evenly over the symbols n times; summing the mass on
// agreeing pairs needs no counting of words, so nothing overflows at any
// length.  The walk is linear in pairs times symbols, the shares in
// lengths times that.
//
// The requirements look at the submission alone.  "minimal" compares its
// number of states with the minimal deterministic automaton of its own
// language, found by refining the subset states the walk made (the trap
// state counts only when the submission is complete, since an incomplete
// one may leave it out).
#include "grading/automaton_grade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "automaton/lazy_subsets.h"
#include "automaton/state_index.h"

namespace ludrix {
namespace {

std::vector<std::string> Symbols(const TAutomaton& submission, const TAutomaton& solution,
                                 const std::vector<std::string>& extra) {
  std::vector<std::string> symbols = JointAlphabet(submission, solution);
  for (const std::string& s : extra)
    if (!s.empty() && s != kEpsilon && std::find(symbols.begin(), symbols.end(), s) == symbols.end())
      symbols.push_back(s);
  std::stable_sort(symbols.begin(), symbols.end(),
                   [](const std::string& x, const std::string& y) { return CompareAlphabetSymbols(x, y) < 0; });
  return symbols;
}

struct PairWalk {
  struct Pair {
    int a, b;
    int parent;
    int symbol;
  };
  std::vector<Pair> pairs;
  std::vector<int> next;  // pairs.size() * symbols: the successor pair
  int wrongly_accepted = -1, wrongly_rejected = -1;
  bool budget_exceeded = false;
};

PairWalk Walk(LazySubsets& sub, LazySubsets& sol, int symbols, std::size_t max_pairs) {
  PairWalk w;
  w.pairs.push_back({sub.Initial(), sol.Initial(), -1, -1});
  std::unordered_map<uint64_t, int> seen{{0, 0}};
  for (size_t k = 0; k < w.pairs.size(); ++k) {
    const PairWalk::Pair p = w.pairs[k];
    if (sub.Final(p.a) && !sol.Final(p.b) && w.wrongly_accepted < 0) w.wrongly_accepted = static_cast<int>(k);
    if (!sub.Final(p.a) && sol.Final(p.b) && w.wrongly_rejected < 0) w.wrongly_rejected = static_cast<int>(k);
    for (int s = 0; s < symbols; ++s) {
      int na = sub.Next(p.a, s), nb = sol.Next(p.b, s);
      uint64_t key = (static_cast<uint64_t>(na) << 32) | static_cast<uint32_t>(nb);
      auto [it, added] = seen.emplace(key, static_cast<int>(w.pairs.size()));
      if (added) {
        if (w.pairs.size() >= max_pairs) {
          w.budget_exceeded = true;
          return w;
        }
        w.pairs.push_back({na, nb, static_cast<int>(k), s});
      }
      w.next.push_back(it->second);
    }
  }
  return w;
}

std::vector<std::string> WordTo(const PairWalk& w, int pair, const std::vector<std::string>& symbols) {
  std::vector<std::string> word;
  for (int at = pair; w.pairs[at].parent >= 0; at = w.pairs[at].parent) word.push_back(symbols[w.pairs[at].symbol]);
  std::reverse(word.begin(), word.end());
  return word;
}

double Agreement(const PairWalk& w, LazySubsets& sub, LazySubsets& sol, int symbols, int max_length) {
  const size_t n = w.pairs.size();
  std::vector<double> mass(n, 0.0), spread(n, 0.0);
  mass[0] = 1.0;
  double total = 0.0;
  int lengths = 0;
  for (int length = 0; length <= max_length; ++length) {
    double agree = 0.0;
    for (size_t k = 0; k < n; ++k)
      if (sub.Final(w.pairs[k].a) == sol.Final(w.pairs[k].b)) agree += mass[k];
    total += agree;
    ++lengths;
    // Without symbols there are no words longer than the empty one.
    if (symbols == 0 || length == max_length) break;
    std::fill(spread.begin(), spread.end(), 0.0);
    const double part = 1.0 / symbols;
    for (size_t k = 0; k < n; ++k) {
      if (mass[k] == 0.0) continue;
      for (int s = 0; s < symbols; ++s) spread[w.next[k * symbols + s]] += mass[k] * part;
    }
    mass.swap(spread);
  }
  return total / lengths;
}

bool IsSingleCharacter(const std::string& s) {
  if (s.empty()) return false;
  unsigned char c = static_cast<unsigned char>(s[0]);
  size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return s.size() == length;
}

std::string SubsetText(const TAutomaton& a, const std::vector<int>& members, bool sets) {
  std::string text;
  for (int q : members) text += (text.empty() ? "" : ",") + a.Automaton.States[q]->Name;
  return sets ? "{" + text + "}" : members.empty() ? "(no move)" : text;
}

// True when no state has an epsilon move or two moves on one symbol.
bool Deterministic(const TAutomaton& a, std::string* fault) {
  for (const auto& s : a.Automaton.States) {
    std::vector<std::string> reads;
    for (const auto& t : s->Transitions)
      for (const auto& c : t->Conditions) {
        if (c->Read == kEpsilon) {
          *fault = "not deterministic: " + s->Name + " has an EPSILON move";
          return false;
        }
        if (std::find(reads.begin(), reads.end(), c->Read) != reads.end()) {
          *fault = "not deterministic: " + s->Name + " has two moves on " + c->Read;
          return false;
        }
        reads.push_back(c->Read);
      }
  }
  return true;
}

bool Complete(const TAutomaton& a, const std::vector<std::string>& symbols, std::string* fault) {
  for (const auto& s : a.Automaton.States) {
    for (const std::string& symbol : symbols) {
      bool found = false;
      for (const auto& t : s->Transitions)
        for (const auto& c : t->Conditions) found |= c->Read == symbol;
      if (!found) {
        if (fault) *fault = "not complete: " + s->Name + " has no move on " + symbol;
        return false;
      }
    }
  }
  return true;
}

// The states of the minimal complete deterministic automaton of a's
// language, and whether one of them is a trap (accepts nothing).
struct MinimalSize {
  int states = 0;
  bool has_trap = false;
};

MinimalSize Minimal(const TAutomaton& a, const std::vector<std::string>& symbols) {
  LazySubsets d(a, symbols);
  const int k = static_cast<int>(symbols.size());
  std::vector<int> next;
  for (size_t q = 0; q < d.Count(); ++q)
    for (int s = 0; s < k; ++s) next.push_back(d.Next(static_cast<int>(q), s));
  const size_t n = d.Count();
  std::vector<int> block(n);
  for (size_t q = 0; q < n; ++q) block[q] = d.Final(static_cast<int>(q)) ? 1 : 0;
  int blocks = 0;
  for (;;) {
    std::unordered_map<std::vector<int>, int, PositionListHash> ids;
    std::vector<int> refined(n);
    for (size_t q = 0; q < n; ++q) {
      std::vector<int> signature{block[q]};
      for (int s = 0; s < k; ++s) signature.push_back(block[next[q * k + s]]);
      refined[q] = ids.emplace(std::move(signature), static_cast<int>(ids.size())).first->second;
    }
    const int count = static_cast<int>(ids.size());
    block.swap(refined);
    if (count == blocks) break;
    blocks = count;
  }
  // A block is a trap when no final subset can be reached from it.
  std::vector<char> live(blocks, 0);
  for (size_t q = 0; q < n; ++q)
    if (d.Final(static_cast<int>(q))) live[block[q]] = 1;
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t q = 0; q < n; ++q)
      for (int s = 0; s < k && !live[block[q]]; ++s)
        if (live[block[next[q * k + s]]]) live[block[q]] = grew = 1;
  }
  MinimalSize m;
  m.states = blocks;
  m.has_trap = std::count(live.begin(), live.end(), 0) > 0;
  return m;
}

// The submission's way through the word: its states (sets of states for a
// nondeterministic one) after each symbol, and the outcome.
std::string Run(const TAutomaton& a, LazySubsets& subsets, const std::vector<std::string>& symbols,
                const std::vector<std::string>& word, bool sets) {
  int at = subsets.Initial();
  std::string run = SubsetText(a, subsets.Members(at), sets);
  for (const std::string& symbol : word) {
    int s = static_cast<int>(std::find(symbols.begin(), symbols.end(), symbol) - symbols.begin());
    at = subsets.Next(at, s);
    run += " -" + symbol + "-> " + SubsetText(a, subsets.Members(at), sets);
  }
  return run + (subsets.Final(at) ? " (accepted)" : " (rejected)");
}

std::vector<std::string> Unmet(const TAutomaton& a, const std::vector<std::string>& symbols,
                               const std::vector<Requirement>& requirements) {
  std::vector<std::string> unmet;
  for (Requirement r : requirements) {
    std::string fault;
    if (r == Requirement::Deterministic && !Deterministic(a, &fault)) unmet.push_back(fault);
    if (r == Requirement::Complete && !Complete(a, symbols, &fault)) unmet.push_back(fault);
    if (r == Requirement::Minimal) {
      MinimalSize m = Minimal(a, symbols);
      int needed = m.states - (m.has_trap && !Complete(a, symbols, nullptr) ? 1 : 0);
      int have = static_cast<int>(a.Automaton.States.size());
      if (have > needed)
        unmet.push_back("not minimal: " + std::to_string(have) + " states where " + std::to_string(needed) +
                        " suffice");
    }
  }
  return unmet;
}

}  // namespace

const char* RequirementName(Requirement r) {
  switch (r) {
    case Requirement::Deterministic: return "deterministic";
    case Requirement::Complete: return "complete";
    case Requirement::Minimal: return "minimal";
  }
  return "";
}

bool ParseRequirement(const std::string& name, Requirement* r) {
  for (Requirement each : {Requirement::Deterministic, Requirement::Complete, Requirement::Minimal}) {
    if (name == RequirementName(each)) {
      *r = each;
      return true;
    }
  }
  return false;
}

std::string WordText(const std::vector<std::string>& word) {
  if (word.empty()) return "ε";
  bool single = std::all_of(word.begin(), word.end(), IsSingleCharacter);
  std::string text;
  for (const std::string& s : word) text += (single || text.empty() ? "" : " ") + s;
  return text;
}

std::string ScoreFormulaText(int max_length) {
  return "score = (1/" + std::to_string(max_length + 1) + ") · Σ over n = 0.." + std::to_string(max_length) +
         " of (words of length n on which submission and solution agree) / |Σ|^n, where Σ holds the symbols "
         "of both; halved for every unmet requirement";
}

AutomatonGrade GradeAutomaton(const TAutomaton& submission, const TAutomaton& solution,
                              const AutomatonGradeOptions& options) {
  const std::vector<std::string> symbols = Symbols(submission, solution, options.alphabet);
  const int k = static_cast<int>(symbols.size());
  LazySubsets sub(submission, symbols), sol(solution, symbols);
  PairWalk w = Walk(sub, sol, k, options.max_pairs);
  AutomatonGrade grade;
  if (w.budget_exceeded) {
    grade.budget_exceeded = true;
    return grade;
  }
  grade.equivalent = w.wrongly_accepted < 0 && w.wrongly_rejected < 0;
  std::string unused;
  const bool sets = !Deterministic(submission, &unused);
  for (int pair : {w.wrongly_accepted, w.wrongly_rejected}) {
    if (pair < 0) continue;
    GradeWitness witness;
    witness.word = WordTo(w, pair, symbols);
    witness.accepted_by_solution = pair == w.wrongly_rejected;
    if (options.runs) witness.run = Run(submission, sub, symbols, witness.word, sets);
    grade.witnesses.push_back(std::move(witness));
  }
  grade.agreement = grade.equivalent ? 1.0 : Agreement(w, sub, sol, k, std::max(0, options.max_length));
  grade.unmet = Unmet(submission, symbols, options.requirements);
  grade.score = std::ldexp(grade.agreement, -static_cast<int>(grade.unmet.size()));
  grade.right = grade.equivalent && grade.unmet.empty();
  return grade;
}

}  // namespace ludrix
