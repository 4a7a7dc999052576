// Exact acceptance of pushdown automata: against a breadth-first search of
// configurations and the simulation on random small automata, and on the
// automaton of an expression grammar, where the simulation gives up.
#include "automaton_export/pushdown_acceptance.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <tuple>

#include "automaton/automaton_simulation.h"
#include "grammar/grammar.h"

namespace ludrix {
namespace {

void Label(TAutomaton& a, const std::string& from, const std::string& to, const std::string& read,
           const std::string& top, const std::string& write) {
  AStatement* s = a.FindState(from);
  ATransition* t = a.FindTransition(s, to);
  if (!t) t = a.AddTransition(s, to);
  t->Conditions.push_back(std::make_unique<ACondition>());
  ACondition* c = t->Conditions.back().get();
  c->Read = read;
  c->TopOfStack = top;
  c->Write = write;
}

// Every configuration reachable on the word, one-character stack symbols.
// Empty when there are more than `cap` of them (an unbounded stack).
std::optional<bool> SearchAccepts(const TAutomaton& a, const std::vector<std::string>& word, size_t cap,
                                  size_t* searched) {
  using Config = std::tuple<std::string, size_t, std::string>;  // state, read so far, stack top first
  std::set<Config> seen;
  std::deque<Config> queue;
  auto push = [&](Config c) {
    if (seen.insert(c).second) queue.push_back(std::move(c));
  };
  push({a.Automaton.InitialState, 0, a.Automaton.InitialChar});
  while (!queue.empty()) {
    *searched = seen.size();
    if (seen.size() > cap) return std::nullopt;
    auto [name, at, stack] = queue.front();
    queue.pop_front();
    const AStatement* s = a.FindState(name);
    if (s->Final && at == word.size()) return true;
    *searched = seen.size();
    for (const auto& t : s->Transitions) {
      for (const auto& c : t->Conditions) {
        const bool eps = c->Read == kEpsilon;
        if (!eps && (at == word.size() || word[at] != c->Read)) continue;
        std::string next = stack;
        if (c->TopOfStack != kEpsilon) {
          if (stack.empty() || stack.substr(0, 1) != c->TopOfStack) continue;
          next.erase(0, 1);
        }
        if (c->Write != kEpsilon) next = c->Write + next;
        push({t->Target, eps ? at : at + 1, next});
      }
    }
  }
  *searched = seen.size();
  return false;
}

void RandomPushdown(std::mt19937& rng, TAutomaton& a) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  a.SetKind(kKindNKA);
  for (const char* s : {"a", "b"}) a.AddInputSymbol(s);
  for (const char* s : {"A", "B"}) a.AddStackSymbol(s);
  const int states = 2 + pick(2);
  for (int i = 0; i < states; ++i) a.AddState("q" + std::to_string(i))->Final = pick(3) == 0;
  a.Automaton.InitialState = "q0";
  a.Automaton.InitialChar = pick(4) == 0 ? "" : "A";
  const char* reads[] = {"a", "b", kEpsilon};
  const char* tops[] = {"A", "B", kEpsilon};
  const char* writes[] = {kEpsilon, "A", "B", "AB", "BA", "AAB"};
  const int labels = 3 + pick(5);
  for (int i = 0; i < labels; ++i) {
    Label(a, "q" + std::to_string(pick(states)), "q" + std::to_string(pick(states)), reads[pick(3)], tops[pick(3)],
          writes[pick(6)]);
  }
}

TEST(PushdownAcceptance, AgreesWithSearchAndSimulationOnRandomAutomata) {
  constexpr int kRounds = 40;
  std::mt19937 rng(33);
  const std::vector<std::vector<std::string>> words = {
      {}, {"a"}, {"b"}, {"a", "a"}, {"a", "b"}, {"b", "a"}, {"b", "b"}, {"a", "a", "b"}, {"a", "b", "b"}};
  int compared = 0, simulated = 0, accepted = 0;
  for (int round = 0; round < kRounds; ++round) {
    TAutomaton a;
    RandomPushdown(rng, a);
    TAutomatonSimulation sim(a);
    bool reads_always = true;
    for (const auto& s : a.Automaton.States)
      for (const auto& t : s->Transitions)
        for (const auto& c : t->Conditions) reads_always &= c->Read != kEpsilon;
    for (const auto& w : words) {
      std::string text;
      for (const auto& s : w) text += s;
      const PushdownAcceptance exact = DecidePushdownAcceptance(a, text);
      ASSERT_TRUE(exact.decided) << exact.error;
      size_t searched = 0;
      const std::optional<bool> reference = SearchAccepts(a, w, 2000, &searched);
      if (reference) {
        ASSERT_EQ(exact.accepted, *reference) << "round " << round << " word " << text << "\n" << a.Snapshot();
        ++compared;
        accepted += *reference;
      }
      // The simulation copies a machine for every choice, and an epsilon
      // cycle keeps it busy up to its limits; it is asked where every move
      // reads a symbol.
      if (reads_always && sim.Run(text, false)) {
        ASSERT_EQ(exact.accepted, sim.Accepted()) << "round " << round << " word " << text;
        ++simulated;
      }
    }
  }
  // The table is only a test when most cases meet a reference, both ways.
  EXPECT_GT(compared, kRounds * 9 * 3 / 4);
  EXPECT_GT(simulated, 9);
  EXPECT_GT(accepted, compared / 10);
  EXPECT_LT(accepted, compared * 9 / 10);
}

TEST(PushdownAcceptance, LongPushesAndTheEmptyStack) {
  // Pushes of three symbols go through helper states; popping the initial
  // symbol leaves a stack on which only moves without a top apply.
  TAutomaton a;
  a.SetKind(kKindNKA);
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  for (const char* s : {"Z", "X"}) a.AddStackSymbol(s);
  a.AddState("p");
  a.AddState("f")->Final = true;
  a.Automaton.InitialState = "p";
  a.Automaton.InitialChar = "Z";
  Label(a, "p", "p", "a", "Z", "XXXZ");  // a: three X per a
  Label(a, "p", "p", "a", "X", "XXXX");
  Label(a, "p", "p", "b", "X", kEpsilon);
  Label(a, "p", "f", kEpsilon, "Z", kEpsilon);
  Label(a, "f", "f", "a", kEpsilon, kEpsilon);  // after the stack is gone: any a
  struct Case {
    const char* word;
    bool accepted;
  };
  const Case cases[] = {{"", true},      {"abbb", true},   {"abb", false},     {"aabbbbbb", true},
                        {"abbba", true}, {"abbbb", false}, {"aabbbbb", false}, {"b", false}};
  for (const auto& c : cases) {
    const PushdownAcceptance r = DecidePushdownAcceptance(a, c.word);
    ASSERT_TRUE(r.decided) << r.error;
    EXPECT_EQ(r.accepted, c.accepted) << c.word;
  }
  EXPECT_FALSE(DecidePushdownAcceptance(a, "ac").decided);
  TAutomaton dea;
  dea.SetKind(kKindDEA);
  EXPECT_FALSE(DecidePushdownAcceptance(dea, "").decided);
}

TEST(PushdownAcceptance, ExpressionGrammarBeyondTheSimulationLimit) {
  grammar::TGrammar g;
  g.ParseGrammar("E -> E + T | T\nT -> T * F | F\nF -> ( E ) | a");
  TAutomaton a;
  std::string err;
  ASSERT_TRUE(g.BuildAutomaton(a, &err)) << err;
  ASSERT_TRUE(a.IsPushdown());
  TAutomatonSimulation sim(a);
  EXPECT_FALSE(sim.Run("a+a*a", false));
  EXPECT_TRUE(sim.LimitReached());
  struct Case {
    const char* word;
    bool accepted;
  };
  const Case cases[] = {{"a+a*a", true}, {"(a+a)*a", true}, {"a", true},        {"a+*a", false},
                        {"(a", false},   {"", false},       {"a*(a+a)+a", true}};
  for (const auto& c : cases) {
    const PushdownAcceptance r = DecidePushdownAcceptance(a, c.word);
    ASSERT_TRUE(r.decided) << r.error;
    EXPECT_EQ(r.accepted, c.accepted) << c.word;
  }
}

}  // namespace
}  // namespace ludrix
