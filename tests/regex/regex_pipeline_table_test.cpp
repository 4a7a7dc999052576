// The minimal stage keeps the deterministic automaton as an integer table.
// Its result must be the very records the record operations give: the
// deterministic stage, then Minimize, the kind NEA, the state "Trap"
// deleted and the states numbered in stored order.  Compared as written
// XML (names, order of states, transitions and labels, layout) on random
// expressions and on the blow-up family; and Minimize's partition against
// the round-by-round refinement it replaced, on random incomplete automata.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <unordered_map>

#include "automaton/automaton_transformation.h"
#include "automaton/automaton_xml.h"
#include "language_reference.h"
#include "regex/regex_pipeline.h"
#include "regex/regular_expression.h"

namespace ludrix {
namespace {

// The record path to the minimal automaton.
std::string ByRecords(const std::string& text, const std::vector<std::string>& alphabet) {
  SilentPrompter prompter;
  TAutomaton epsilon(prompter), result(prompter);
  if (!RegexPipeline().Run(text, alphabet, RegexStage::Deterministic, epsilon, result)) return "refused";
  TAutomatonTransformation(result).Minimize();
  result.Automaton.Kind = kKindNEA;
  result.DeleteState("Trap");
  std::unordered_map<std::string, std::string> names;
  auto& states = result.Automaton.States;
  for (size_t i = 0; i < states.size(); ++i) names.emplace(states[i]->Name, "q_" + std::to_string(i));
  auto rename = [&](std::string& name) {
    if (auto it = names.find(name); it != names.end()) name = it->second;
  };
  rename(result.Automaton.InitialState);
  for (const auto& s : states) {
    for (const auto& t : s->Transitions) rename(t->Target);
  }
  for (const auto& s : states) rename(s->Name);
  result.BeginBulkLoad();
  result.ArrangeAll();
  result.EndBulkLoad();
  return TAutomatonXML(result).Text(true);
}

std::string ByTable(const std::string& text, const std::vector<std::string>& alphabet) {
  SilentPrompter prompter;
  TAutomaton epsilon(prompter), result(prompter);
  if (!RegexPipeline().Run(text, alphabet, RegexStage::Minimal, epsilon, result)) return "refused";
  return TAutomatonXML(result).Text(true);
}

// The same way for a caller that keeps no epsilon automaton: its records
// are never made, the positions of the construction are read instead.
std::string ByPositions(const std::string& text, const std::vector<std::string>& alphabet) {
  SilentPrompter prompter;
  TAutomaton epsilon(prompter), result(prompter);
  RegexPipeline pipeline;
  pipeline.keeps_epsilon_automaton = false;
  if (!pipeline.Run(text, alphabet, RegexStage::Minimal, epsilon, result)) return "refused";
  if (!epsilon.Automaton.States.empty()) return "epsilon automaton made";
  return TAutomatonXML(result).Text(true);
}

TEST(RegexPipelineTable, MinimalStageEqualsTheRecordOperations) {
  std::vector<std::pair<std::string, std::vector<std::string>>> cases;
  std::string family = "(a+b)*a";
  for (int n = 0; n <= 6; ++n, family += "(a+b)") cases.push_back({family, {"a", "b"}});
  // Alphabets whose texts sort in another order than they are given, and
  // expressions whose subsets share a dead part.
  cases.push_back({"(b+a)*ba+ab*", {"b", "a"}});
  cases.push_back({"(x+yy)*(zy+x)", {"z", "y", "x"}});
  cases.push_back({"a*b(a+b)*+bb", {"a", "b"}});
  cases.push_back({"(ab+ba)*aa", {"b", "a"}});
  struct Setting {
    std::vector<std::string> alphabet;
    bool separate;
    int count;
    uint32_t seed;
  };
  const Setting settings[] = {
      {{"a", "b"}, false, 150, 11}, {{"a", "b", "ab"}, true, 80, 12}, {{"c", "b", "a"}, false, 80, 13}};
  for (const Setting& setting : settings) {
    regex_test::ExprGenerator generator(setting.seed, setting.alphabet.size());
    for (int n = 0; n < setting.count; ++n) {
      regex_test::ExprPtr e = generator.Make(4);
      cases.push_back({regex_test::Notation(*e, setting.alphabet, setting.separate), setting.alphabet});
    }
  }
  for (const auto& [expression, alphabet] : cases) {
    const std::string text = TRE::Normalize(expression, alphabet);
    const std::string expected = ByRecords(text, alphabet);
    EXPECT_EQ(ByTable(text, alphabet), expected) << expression;
    EXPECT_EQ(ByPositions(text, alphabet), expected) << expression;
  }
}

// The refinement Minimize used before: classes split by the classes of
// their successors, round by round, until their number stops growing.
size_t RoundByRoundClasses(const TAutomaton& a) {
  const auto& states = a.Automaton.States;
  const size_t n = states.size();
  std::unordered_map<std::string, int> position;
  for (size_t q = 0; q < n; ++q) position.emplace(states[q]->Name, static_cast<int>(q));
  const auto& alphabet = a.Automaton.Alphabet;
  std::vector<std::vector<int>> succ(n, std::vector<int>(alphabet.size(), -1));
  for (size_t q = 0; q < n; ++q) {
    for (const auto& t : states[q]->Transitions) {
      for (const auto& c : t->Conditions) {
        for (size_t s = 0; s < alphabet.size(); ++s) {
          if (alphabet[s]->Value == c->Read && succ[q][s] < 0) succ[q][s] = position.at(t->Target);
        }
      }
    }
  }
  std::vector<int> cls(n);
  for (size_t q = 0; q < n; ++q) cls[q] = states[q]->Final ? 1 : 0;
  size_t count = 0;
  for (;;) {
    std::map<std::vector<int>, int> ids;
    std::vector<int> next(n);
    for (size_t q = 0; q < n; ++q) {
      std::vector<int> signature{cls[q]};
      for (int t : succ[q]) signature.push_back(t < 0 ? -1 : cls[t]);
      next[q] = ids.emplace(signature, static_cast<int>(ids.size())).first->second;
    }
    cls.swap(next);
    if (ids.size() == count) return count;
    count = ids.size();
  }
}

TEST(RegexPipelineTable, MinimizeFindsTheClassesOfTheRoundByRoundRefinement) {
  std::mt19937 rng(21);
  for (int round = 0; round < 200; ++round) {
    TAutomaton a;
    a.SetKind(kKindDEA);
    const int symbols = 1 + static_cast<int>(rng() % 3);
    for (int s = 0; s < symbols; ++s) a.AddInputSymbol(std::string(1, static_cast<char>('a' + s)));
    const int n = 2 + static_cast<int>(rng() % 30);
    for (int q = 0; q < n; ++q) a.AddState("s" + std::to_string(q))->Final = rng() % 3 == 0;
    a.Automaton.InitialState = "s0";
    for (int q = 0; q < n; ++q) {
      for (int s = 0; s < symbols; ++s) {
        if (rng() % 6 == 0) continue;  // incomplete
        const std::string target = "s" + std::to_string(rng() % static_cast<unsigned>(n));
        AStatement* from = a.Automaton.States[q].get();
        ATransition* t = a.FindTransition(from, target);
        if (!t) t = a.AddTransition(from, target);
        a.AddCondition(t, std::string(1, static_cast<char>('a' + s)));
      }
    }
    const size_t expected = RoundByRoundClasses(a);
    TAutomatonTransformation(a).Minimize();
    EXPECT_EQ(a.Automaton.States.size(), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace ludrix
