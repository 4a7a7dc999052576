// The grade of an automaton against brute force on random pairs: the
// verdict equals word enumeration up to the length where the minimal
// automata must differ, each witness lies in exactly the language the
// grade says and no word before it (shorter, or as long and earlier in
// alphabet order) does, and the share of agreement equals the share
// counted word by word.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "automaton/automaton_transformation.h"
#include "automaton/finite_automaton_support.h"
#include "common/prompter.h"
#include "grading/automaton_grade.h"

namespace ludrix {
namespace {

using testing::Accepts;
using testing::Build;
using testing::BuildRandom;
using testing::Dump;

// States of the minimal complete deterministic automaton.
int MinimalStates(const TAutomaton& a) {
  TAutomaton copy;
  copy.CopyFrom(a);
  copy.SetKind(kKindNEA);
  TAutomatonTransformation t(copy);
  t.RemoveEpsilon();
  t.Determinize();
  t.Minimize();
  return static_cast<int>(copy.Automaton.States.size());
}

// The reference reading: sets of state names, epsilon closure by search.
using Names = std::set<std::string>;

void Close(const TAutomaton& a, const std::string& name, Names& set) {
  if (!set.insert(name).second) return;
  if (const AStatement* s = a.FindState(name))
    for (const auto& t : s->Transitions)
      for (const auto& c : t->Conditions)
        if (c->Read == kEpsilon) Close(a, t->Target, set);
}

Names Start(const TAutomaton& a) {
  Names set;
  if (a.FindState(a.Automaton.InitialState)) Close(a, a.Automaton.InitialState, set);
  return set;
}

Names Step(const TAutomaton& a, const Names& from, const std::string& symbol) {
  Names to;
  if (!a.FindInputSymbol(symbol)) return to;
  for (const auto& name : from)
    if (const AStatement* s = a.FindState(name))
      for (const auto& t : s->Transitions)
        for (const auto& c : t->Conditions)
          if (c->Read == symbol) Close(a, t->Target, to);
  return to;
}

bool Final(const TAutomaton& a, const Names& set) {
  for (const auto& name : set)
    if (a.FindState(name)->Final) return true;
  return false;
}

// Every word up to max_length in length-then-alphabet order, with whether
// each automaton accepts it, read level by level.
void Enumerate(const TAutomaton& x, const TAutomaton& y, const std::vector<std::string>& alphabet, int max_length,
               const std::function<void(const std::vector<std::string>&, bool, bool)>& visit) {
  struct Node {
    std::vector<std::string> word;
    Names x, y;
  };
  std::vector<Node> level{{{}, Start(x), Start(y)}};
  for (int length = 0; length <= max_length; ++length) {
    std::vector<Node> next;
    for (const Node& n : level) {
      visit(n.word, Final(x, n.x), Final(y, n.y));
      if (length == max_length) continue;
      for (const auto& s : alphabet) {
        next.push_back({n.word, Step(x, n.x, s), Step(y, n.y, s)});
        next.back().word.push_back(s);
      }
    }
    level.swap(next);
  }
}

TEST(AutomatonGrade, AgreesWithEnumerationOnRandomPairs) {
  std::mt19937 rng(3407);
  const std::vector<std::string> alphabet{"a", "b"};
  const int kShare = 5;
  int equivalent = 0, both = 0;
  for (int round = 0; round < 500; ++round) {
    SilentPrompter quiet;
    TAutomaton sub(quiet), sol(quiet);
    // At most three states: minimal automata of at most eight states keep
    // the enumeration below 2^15 words.
    BuildRandom(sub, rng, 1 + rng() % 3, alphabet, rng() % 2, rng() % 3 == 0);
    // Half the solutions are the submission made deterministic, so that
    // equal languages come up often.
    if (round % 2) {
      sol.CopyFrom(sub);
      sol.SetKind(kKindNEA);
      TAutomatonTransformation t(sol);
      t.RemoveEpsilon();
      t.Determinize();
      if (rng() % 2) sol.Automaton.States[rng() % sol.Automaton.States.size()]->Final ^= true;
    } else {
      BuildRandom(sol, rng, 1 + rng() % 3, alphabet, rng() % 2, rng() % 2);
    }
    AutomatonGradeOptions options;
    options.max_length = kShare;
    AutomatonGrade g = GradeAutomaton(sub, sol, options);
    ASSERT_FALSE(g.budget_exceeded);
    SCOPED_TRACE("round " + std::to_string(round) + "\n" + Dump(sub) + "\n" + Dump(sol));

    // Two minimal automata of m and n states that differ do so on a word
    // shorter than m + n - 1; words past a witness need no look when the
    // grade names one of each kind.
    int longest = kShare;
    for (const auto& w : g.witnesses) longest = std::max<int>(longest, w.word.size());
    if (g.witnesses.size() < 2) longest = std::max(longest, MinimalStates(sub) + MinimalStates(sol) - 2);
    std::vector<std::string> first_accepted, first_rejected;
    bool seen_accepted = false, seen_rejected = false;
    std::vector<double> agree(kShare + 1, 0.0), words(kShare + 1, 0.0);
    Enumerate(sub, sol, alphabet, longest, [&](const std::vector<std::string>& w, bool in_sub, bool in_sol) {
      if (in_sub && !in_sol && !seen_accepted) seen_accepted = true, first_accepted = w;
      if (!in_sub && in_sol && !seen_rejected) seen_rejected = true, first_rejected = w;
      if (static_cast<int>(w.size()) <= kShare) {
        words[w.size()] += 1;
        agree[w.size()] += in_sub == in_sol;
      }
    });
    EXPECT_EQ(g.equivalent, !seen_accepted && !seen_rejected);
    equivalent += g.equivalent;
    both += g.witnesses.size() == 2;
    // The grade names the first word of each kind, and only those.
    size_t expected = 0;
    for (const GradeWitness& w : g.witnesses) {
      EXPECT_EQ(Accepts(sol, w.word), w.accepted_by_solution);
      EXPECT_NE(Accepts(sub, w.word), w.accepted_by_solution);
      EXPECT_EQ(w.word, w.accepted_by_solution ? first_rejected : first_accepted);
      EXPECT_EQ(w.run.size() > 0, true);
    }
    expected += seen_accepted + seen_rejected;
    EXPECT_EQ(g.witnesses.size(), expected);
    double share = 0;
    for (int n = 0; n <= kShare; ++n) share += agree[n] / words[n];
    EXPECT_NEAR(g.agreement, share / (kShare + 1), 1e-12);
    EXPECT_EQ(g.right, g.equivalent);
  }
  // Both outcomes, and both witnesses at once, came up often enough to count.
  EXPECT_GT(equivalent, 50);
  EXPECT_GT(both, 10);
}

// The run shows states for a deterministic submission and sets of states
// for a nondeterministic one; the workbook's words come from the same
// grade.
TEST(AutomatonGrade, RunsAndRequirements) {
  SilentPrompter quiet;
  TAutomaton sol(quiet);
  Build(sol, "DEA", {"a", "b"}, "s0>s1:a s0>s0:b s1>s1:a,b", {"s1"});  // contains an a
  struct Case {
    std::string kind, moves;
    std::vector<std::string> finals;
    std::vector<Requirement> requirements;
    std::vector<std::string> runs;
    std::vector<std::string> unmet;
  } cases[] = {
      {"DEA", "q0>q0:a,b", {"q0"}, {}, {"q0 (accepted)"}, {}},
      {"NEA",
       "q0>q0:a,b q0>q1:a q1>q2:EPSILON",
       {"q2"},
       {Requirement::Deterministic, Requirement::Minimal},
       {"{q0} -a-> {q0,q1,q2} -b-> {q0} (rejected)"},
       {"not deterministic: q0 has two moves on a", "not minimal: 3 states where 2 suffice"}},
      {"NEA", "q0>q1:b q1>q1:a", {"q1"}, {}, {"q0 -b-> q1 (accepted)", "q0 -a-> (no move) (rejected)"}, {}},
      {"DEA",
       "q0>q1:a q1>q1:a,b",
       {"q1"},
       {Requirement::Complete, Requirement::Minimal},
       {"q0 -b-> (no move) -a-> (no move) (rejected)"},
       {"not complete: q0 has no move on b"}},
  };
  for (const Case& c : cases) {
    TAutomaton sub(quiet);
    Build(sub, c.kind, {"a", "b"}, c.moves, c.finals);
    AutomatonGradeOptions o;
    o.requirements = c.requirements;
    AutomatonGrade g = GradeAutomaton(sub, sol, o);
    std::vector<std::string> runs;
    for (const auto& w : g.witnesses) runs.push_back(w.run);
    EXPECT_EQ(runs, c.runs) << c.moves;
    EXPECT_EQ(g.unmet, c.unmet) << c.moves;
  }
}

TEST(AutomatonGrade, WordTexts) {
  EXPECT_EQ(WordText({}), "ε");
  EXPECT_EQ(WordText({"a", "b", "a"}), "aba");
  EXPECT_EQ(WordText({"ä", "b"}), "äb");
  EXPECT_EQ(WordText({"if", "x"}), "if x");
}

}  // namespace
}  // namespace ludrix
