// Turning automata into regular expressions by state elimination: small
// automata, texts before normalisation, operator characters in symbols,
// the step-by-step mode, and the language kept on random automata.
#include "regex/automaton_to_regex.h"

#include <gtest/gtest.h>

#include <random>

#include "automaton/automaton_file.h"
#include "automaton/automaton_transformation.h"
#include "language_reference.h"
#include "regex/regular_expression.h"

namespace ludrix {
namespace {

using namespace expression_terms;
using regex_test::Language;

// "~" stands for the empty-word marker in the tables below.
std::string M(std::string s) {
  // Swaps each '~' for kEpsilonMarker so the tables can be written in plain text; inputs and
  // expected outputs both go through it.
  for (char& c : s) {
    if (c == '~') c = kEpsilonMarker;
  }
  return s;
}

TEST(ExpressionTerms, TextOperations) {
  // Match returns the index of the parenthesis closing the one at the given position: from 0 in
  // "(a(b))c" that is 5, from 2 it is 4, and an unclosed one gives npos.
  EXPECT_EQ(Match("(a(b))c", 0), 5u);
  EXPECT_EQ(Match("(a(b))c", 2), 4u);
  EXPECT_EQ(Match("(a", 0), std::string::npos);

  struct Case {
    std::string (*op)(const std::string&);
    std::string in, out;
  };
  // StripDoubleParens leaves "((a)(b))" alone because its outer pair does not wrap a single group;
  // Group parenthesises only a top-level alternation; DropEpsilons removes the marker beside
  // symbols but keeps a lone one and one before an unstarred group; Union drops repeated
  // alternatives, counts "a~" as "a" and puts the empty word last; Tidy also removes empty
  // alternatives and merges repeated starred groups.
  const Case cases[] = {
      {StripDoubleParens, "((ab))", "(ab)"},
      {StripDoubleParens, "(((a)))b((c)d)", "(a)b((c)d)"},
      {StripDoubleParens, "((a)(b))", "((a)(b))"},
      {Group, "a|b", "(a|b)"},
      {Group, "(a|b)", "(a|b)"},
      {Group, "((a|b))", "(a|b)"},
      {Group, "(a)|(b)", "((a)|(b))"},
      {Group, "ab", "ab"},
      {DropEpsilons, "~a~", "a"},
      {DropEpsilons, "~~", "~"},
      {DropEpsilons, "~(a)~", "~(a)"},
      {DropEpsilons, "~(a)*", "(a)*"},
      {DropEpsilons, "(~a)", "(~a)"},
      {Union, "a|b|a", "(a|b)"},
      {Union, "a|a~", "a"},
      {Union, "~|a|~~", "(a|~)"},
      {Union, "(a|b)", "(a|b)"},
      {Tidy, "a||b", "(a|b)"},
      {Tidy, "(|a)", "(a)"},
      {Tidy, "~(a)~", "(a)"},
      {Tidy, "a~~b", "ab"},
      {Tidy, "a(~)*b", "ab"},
      {Tidy, "a()*b", "ab"},
      {Tidy, "(a)*(a)*(a)*b", "(a)*b"},
      {Tidy, "((a|b))*((a|b))*", "(a|b)*"},
      {Tidy, "(a)+(a)+", "(a)(a)+"},
      {Tidy, "b|a|b", "(b|a)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.op(M(c.in)), M(c.out)) << c.in;
}

// One labelled move of the automaton under construction.
struct Move {
  std::string from, to, read;
};

// Builds an automaton of the given kind; the first listed state becomes initial, so an empty list
// leaves no initial state. Every name in finals and each move's from must be a listed state, since
// the found state is used without a check, and moves between the same pair share one transition.
TAutomaton& Make(TAutomaton& a, const std::string& kind, const std::vector<std::string>& alphabet,
                 const std::vector<std::string>& states, const std::vector<std::string>& finals,
                 const std::vector<Move>& moves) {
  a.Automaton.Kind = kind;
  for (const auto& s : alphabet) a.AddInputSymbol(s);
  for (const auto& s : states) a.AddState(s);
  for (const auto& f : finals) a.FindState(f)->Final = true;
  for (const Move& m : moves) {
    AStatement* s = a.FindState(m.from);
    ATransition* t = a.FindTransition(s, m.to);
    if (!t) t = a.AddTransition(s, m.to);
    // A repeated label would make the automaton invalid.
    if (!a.FindCondition(t, m.read)) a.AddCondition(t, m.read);
  }
  if (!states.empty()) a.Automaton.InitialState = states[0];
  return a;
}

TEST(AutomatonToRegex, SmallAutomata) {
  struct Case {
    const char* name;
    std::string kind;
    std::vector<std::string> alphabet, states, finals;
    std::vector<Move> moves;
    std::string expected;
  };
  // Trap states reach no final state and leave no trace, so the four-state automaton yields "ab";
  // no final state, no initial state or a Moore machine give the empty text; two finals join as
  // a+ab; a lone final initial state gives EPSILON.
  const Case cases[] = {
      {"one looping state", "DEA", {"a"}, {"q0"}, {"q0"}, {{"q0", "q0", "a"}}, "a*"},
      {"exactly ab",
       "DEA",
       {"a", "b"},
       {"q0", "q1", "q2", "Trap"},
       {"q2"},
       {{"q0", "q1", "a"},
        {"q0", "Trap", "b"},
        {"q1", "Trap", "a"},
        {"q1", "q2", "b"},
        {"q2", "Trap", "a"},
        {"q2", "Trap", "b"},
        {"Trap", "Trap", "a"},
        {"Trap", "Trap", "b"}},
       "ab"},
      {"no final state", "DEA", {"a"}, {"q0"}, {}, {{"q0", "q0", "a"}}, ""},
      {"two final states",
       "NEA",
       {"a", "b"},
       {"q0", "q1", "q2"},
       {"q1", "q2"},
       {{"q0", "q1", "a"}, {"q1", "q2", "b"}},
       "a+ab"},
      {"only the empty word", "NEA", {"a"}, {"q0"}, {"q0"}, {}, "EPSILON"},
      {"epsilon moves", "NEA", {"a", "b"}, {"q0", "q1"}, {"q1"}, {{"q0", "q1", "EPSILON"}, {"q1", "q1", "b"}}, "b*"},
      {"no initial state", "NEA", {"a"}, {}, {}, {}, ""},
      {"a Moore machine", "MOORE", {"a"}, {"q0"}, {}, {{"q0", "q0", "a"}}, ""},
  };
  for (const Case& c : cases) {
    RecordingPrompter prompter;
    TAutomaton a(prompter);
    Make(a, c.kind, c.alphabet, c.states, c.finals, c.moves);
    // Snapshots before and after show the conversion leaves the automaton as it was; none of these
    // small cases asks the prompter anything.
    std::string before = a.Snapshot();
    EXPECT_EQ(ToRegularExpression(a, prompter), c.expected) << c.name;
    EXPECT_EQ(a.Snapshot(), before) << c.name << ": the automaton itself is not changed";
    EXPECT_TRUE(prompter.questions.empty()) << c.name;
  }
}

// The text left on the new start's move before it is read by TRE.
TEST(AutomatonToRegex, TextsBeforeNormalisation) {
  struct Case {
    std::vector<std::string> alphabet, states, finals;
    std::vector<Move> moves;
    std::string raw;
  };
  const Case cases[] = {
      {{"a"}, {"q0"}, {"q0"}, {{"q0", "q0", "a"}}, "(a)*(~)"},
      {{"a", "b"},
       {"q0", "q1", "q2", "Trap"},
       {"q2"},
       {{"q0", "q1", "a"},
        {"q0", "Trap", "b"},
        {"q1", "Trap", "a"},
        {"q1", "q2", "b"},
        {"q2", "Trap", "a"},
        {"q2", "Trap", "b"},
        {"Trap", "Trap", "a"},
        {"Trap", "Trap", "b"}},
       "(a(b(~)))"},
  };
  for (const Case& c : cases) {
    TAutomaton a;
    Make(a, "DEA", c.alphabet, c.states, c.finals, c.moves);
    std::string last;
    ToRegularExpressionOptions options;
    // Each pause sees the working copy; once the added start state is down to a single move, the
    // read text of that move is kept, so the last pause's text remains.
    options.pause = [&](const TAutomaton& copy) {
      const AStatement* start = copy.FindState("___NEWSTART___");
      if (start && start->Transitions.size() == 1) last = start->Transitions[0]->Conditions[0]->Read;
    };
    RecordingPrompter prompter;
    ToRegularExpression(a, prompter, options);
    // For the looping state that is "(a)*(~)": the loop starred, then the empty word to the end;
    // the trap state leaves nothing in the second.
    EXPECT_EQ(last, M(c.raw));
  }
}

// A symbol holding operator characters travels as markers and comes out as
// written; such a text cannot be read by TRE, so it is returned unnormalised.
TEST(AutomatonToRegex, SymbolsWithOperatorCharacters) {
  SilentPrompter prompter;
  TAutomaton a(prompter);
  // Two symbols containing parentheses and a bar, read one after the other along a chain of two
  // moves.
  Make(a, "NEA", {"f(x)", "a|b"}, {"q0", "q1", "q2"}, {"q2"}, {{"q0", "q1", "f(x)"}, {"q1", "q2", "a|b"}});
  std::string text = ToRegularExpression(a, prompter);
  EXPECT_NE(text.find("f(x)"), std::string::npos) << text;
  EXPECT_NE(text.find("a|b"), std::string::npos) << text;
  EXPECT_EQ(text.find('\xFF'), std::string::npos) << text;
}

TEST(AutomatonToRegex, StepByStepAndTheLongConversionQuestion) {
  TAutomaton a;
  Make(a, "DEA", {"a", "b"}, {"q0", "q1"}, {"q1"},
       {{"q0", "q1", "a"}, {"q0", "q0", "b"}, {"q1", "q0", "a"}, {"q1", "q1", "b"}});
  std::vector<std::string> seen;
  ToRegularExpressionOptions options;
  // Records each pause as the copy's state count, with "e" once the added end state exists.
  options.pause = [&](const TAutomaton& copy) {
    seen.push_back(std::to_string(copy.Automaton.States.size()) + (copy.FindState("___NEWEND___") ? "e" : ""));
  };
  RecordingPrompter prompter;
  std::string stepped = ToRegularExpression(a, prompter, options);
  // Pausing changes nothing in the result.
  EXPECT_EQ(stepped, ToRegularExpression(a, prompter));
  // New start; new end; labels joined; unreached states dropped; then one
  // pause per new path and per eliminated state; last the normalised text.
  ASSERT_GE(seen.size(), 7u);
  // Two states plus the new start give 3, the new end gives 4e, and joining labels and dropping
  // unreached states keep 4e; at the end only the new start and end remain.
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4),
            (std::vector<std::string>{"3", "4e", "4e", "4e"}));
  EXPECT_EQ(seen.back(), "2e");

  options.pause = nullptr;
  // A negative limit asks the long-conversion question at once; with no answer recorded the
  // conversion gives an empty text, and a Yes lets it finish with the same result.
  options.question_after_seconds = -1;
  RecordingPrompter no;
  EXPECT_EQ(ToRegularExpression(a, no, options), "");
  EXPECT_EQ(no.questions, std::vector<std::string>{kQuestionLongRegularExpression});
  RecordingPrompter yes;
  yes.answers = {Answer::Yes};
  EXPECT_EQ(ToRegularExpression(a, yes, options), stepped);
  EXPECT_EQ(yes.questions.size(), 1u) << "asked once only";
}

// Random automata: the expression read back by TRE and built into an
// automaton accepts the same language.
TEST(AutomatonToRegex, RoundTripOnRandomAutomata) {
  const std::vector<std::string> alphabet = {"a", "b"};
  // A fixed seed makes the 150 automata the same on every run.
  std::mt19937 rng(42);
  // pick(n) draws uniformly from 0 to n - 1 and needs n of at least 1.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  int with_expression = 0;
  for (int n = 0; n < 150; ++n) {
    // Even rounds build a complete DEA, one move per symbol from each state; odd rounds an NEA
    // with 0 to 3 moves per state, about a third of them labelled EPSILON.
    bool deterministic = n % 2 == 0;
    size_t count = 1 + pick(5);
    std::vector<std::string> states, finals;
    for (size_t i = 0; i < count; ++i) states.push_back("q" + std::to_string(i));
    for (const auto& s : states) {
      // Each state is final with probability one in three, so some automata have no final state.
      if (pick(3) == 0) finals.push_back(s);
    }
    std::vector<Move> moves;
    for (const auto& s : states) {
      if (deterministic) {
        for (const auto& symbol : alphabet) moves.push_back({s, states[pick(count)], symbol});
      } else {
        size_t k = pick(4);
        for (size_t i = 0; i < k; ++i) {
          size_t r = pick(3);
          moves.push_back({s, states[pick(count)], r == 2 ? "EPSILON" : alphabet[r]});
        }
      }
    }
    SilentPrompter prompter;
    TAutomaton a(prompter);
    Make(a, deterministic ? "DEA" : "NEA", alphabet, states, finals, moves);
    std::string expression = ToRegularExpression(a, prompter);
    // The reference language is every accepted word of length up to 8.
    Language expected = regex_test::NfaFromAutomaton(a).Accepted(alphabet, 8);
    // An empty expression is accepted only when that language is empty or nothing is final.
    if (expression.empty()) {
      EXPECT_TRUE(expected.empty() || finals.empty())
          << "an expression was lost: " << (deterministic ? "DEA " : "NEA ") << a.Snapshot().substr(4);
      continue;
    }
    ++with_expression;
    TRE tree;
    // The expression must parse with the same alphabet and be built back into an automaton whose
    // words up to length 8 match, and a full comparison must find the two automata equivalent.
    tree.Parse(expression, alphabet);
    ASSERT_TRUE(tree.Valid()) << expression;
    TAutomaton back(prompter);
    tree.BuildAutomaton(back);
    Language got = regex_test::NfaFromAutomaton(back).Accepted(alphabet, 8);
    ASSERT_EQ(got, expected) << expression;
    EXPECT_TRUE(CompareLanguages(a, back).equivalent) << expression;
  }
  // At least 60 of the 150 rounds must produce an expression, so the round trip is really
  // exercised.
  EXPECT_GT(with_expression, 60);
}

}  // namespace
}  // namespace ludrix
