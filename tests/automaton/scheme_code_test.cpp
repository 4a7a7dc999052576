// The Scheme program of an automaton: the shape of the generated lines for
// the cases that matter, and the program run by Chez Scheme against the
// simulation (the run of "ludrix automaton run") on every word up to
// length 6, for random DEAs and NEAs with awkward names, for NEAs with
// epsilon cycles and self-loops (whose programs must end), and for the
// examples.  The Chez part is skipped when "scheme" is not installed.
#include "automaton/automaton_scheme_code.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <set>

#include "automaton/automaton_file.h"
#include "automaton/automaton_simulation.h"

namespace ludrix {
namespace {

// Looks for an exact, whole generated line anywhere in the program, for lines whose position
// depends on layout the test does not pin down.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Creates either state on first mention and reuses an existing transition between the two states,
// so several symbols on one edge become conditions of a single transition; each call adds one
// condition, even when that symbol is already there.
void AddMove(TAutomaton& a, const std::string& from, const std::string& to, const std::string& read) {
  for (const auto& name : {from, to})
    if (!a.FindState(name)) a.AddState(name);
  ATransition* t = a.FindTransition(a.FindState(from), to);
  if (!t) t = a.AddTransition(a.FindState(from), to);
  a.AddCondition(t, read);
}

// Checks lines by fixed index: the lambda opens at index 5, and each state procedure fills five
// lines, q0 from index 7 to 11 and q1 from 12 to 16.
TEST(SchemeCode, DeterministicShape) {
  TAutomaton a;
  a.AddInputSymbol("a");
  AddMove(a, "q0", "q1", "a");
  a.FindState("q1")->Final = true;
  a.Automaton.InitialState = "q0";
  TAutomatonSchemeCode code(a);
  code.GenerateSchemeCode();
  const auto& l = code.CodeLines();
  EXPECT_EQ(l[0], std::string(59, ';'));
  EXPECT_EQ(l[1], ";;; DFA");
  EXPECT_EQ(l[2], ";;; example: (DFA '(a a a a a))");
  EXPECT_EQ(l[5], "  (lambda (input)");
  EXPECT_EQ(l[7], "      ((q0 (lambda (tape)");
  EXPECT_EQ(l[10], "               ((a) (tape '(right!)) (q1 tape))");
  EXPECT_EQ(l[11], "               (else #f))))");
  EXPECT_EQ(l[12], "       (q1 (lambda (tape)");
  // q1 is final, so its case answers #t on $, while its else branch gives #f.
  EXPECT_EQ(l[15], "               (($) #t)");
  EXPECT_EQ(l[16], "               (else #f))))");
  // The run starts by calling q0 on the tape t, three lines before the empty last line.
  EXPECT_EQ(l[l.size() - 3], "        (q0 t)))))");
  EXPECT_EQ(l.back(), "");
}

TEST(SchemeCode, KindsAndEdgeCases) {
  {  // two targets for one symbol: an "or" of clones
    TAutomaton a;
    a.SetKind(kKindNEA);
    a.AddInputSymbol("a");
    AddMove(a, "p", "q", "a");
    AddMove(a, "p", "r", "a");
    a.Automaton.InitialState = "p";
    TAutomatonSchemeCode code(a);
    code.GenerateSchemeCode();
    // Two targets for one symbol give an or over clone-and-run calls; Scheme's or tries them in
    // transition order and stops at the first true result.
    EXPECT_TRUE(Has(code.CodeLines(), "               ((a) (tape '(right!)) (or (clone-and-run q tape)"));
    // The second call is indented by 41 spaces, the 15 of the clause's own indent plus the 26
    // characters of "((a) (tape '(right!)) (or ", so it lines up under the first call.
    EXPECT_TRUE(Has(code.CodeLines(), std::string(41, ' ') + "(clone-and-run r tape)))"));
  }
  {  // Moore output with backslash-n, quotes and tildes escaped for printf
    TAutomaton a;
    a.SetKind(kKindMOORE);
    a.AddState("s")->Output = "A\\n\"~";
    a.Automaton.InitialState = "s";
    TAutomatonSchemeCode code(a);
    code.GenerateSchemeCode();
    EXPECT_EQ(code.CodeLines()[1], ";;; MOORE Machine");
    // In the C++ literal the output is A, a backslash-n pair, a quote and a tilde; printf gets ~n
    // for the backslash-n, \" for the quote and ~~ for the tilde, since a lone tilde starts a
    // format directive.
    EXPECT_TRUE(Has(code.CodeLines(), "             (printf \"A~n\\\"~~\" )"));
    // an empty alphabet: five empty symbols in the example
    EXPECT_EQ(code.CodeLines()[2], ";;; example: (MOORE '(    ))");
  }
  {  // a TM label that stays writes and moves nowhere
    TAutomaton a;
    a.SetKind(kKindTM);
    a.AddInputSymbol("a");
    a.AddStackSymbol("B");
    a.Automaton.InitialChar = "B";
    AddMove(a, "s", "s", "a");
    a.Automaton.InitialState = "s";
    TAutomatonSchemeCode code(a);
    code.GenerateSchemeCode();
    // AddMove sets only the read symbol, and the program writes that symbol back and issues no
    // head move before calling s again.
    EXPECT_TRUE(Has(code.CodeLines(), "               ((a) (tape '(write! a )) (s tape))"));
  }
  {  // an unknown kind: nothing
    TAutomaton a;
    a.Automaton.Kind = "XYZ";
    a.AddState("s");
    a.Automaton.InitialState = "s";
    TAutomatonSchemeCode code(a);
    code.GenerateSchemeCode();
    // Kind is set directly rather than through SetKind, and a kind the generator does not know
    // yields no lines at all, not even the header.
    EXPECT_TRUE(code.CodeLines().empty());
  }
}

TEST(SchemeCode, NamesThatAreNoIdentifiers) {
  // Letters, underscore, + and a lone digit stay as they are; a leading digit followed by more
  // characters, a space, an opening parenthesis, a leading #, a quote and | become \x..; escapes
  // of their code, and a two-byte UTF-8 name becomes a single escape.
  const std::pair<std::string, std::string> cases[] = {{"a", "a"},        {"q_1", "q_1"},      {"0", "0"},
                                                       {"01", "\\x30;1"}, {"q 0", "q\\x20;0"}, {"(", "\\x28;"},
                                                       {"#x", "\\x23;x"}, {"\"", "\\x22;"},    {"\xC3\xA4", "\\xE4;"},
                                                       {"|", "\\x7C;"},   {"1a", "\\x31;a"},   {"+", "+"}};
  // The name is streamed with a failure so the failing case can be told apart.
  for (const auto& [name, written] : cases) EXPECT_EQ(TAutomatonSchemeCode::SchemeSymbol(name), written) << name;
  // state procedures keep clear of the program's own names
  TAutomaton a;
  a.AddInputSymbol("a");
  // States named else and tape clash with the program's own identifiers, and a third state is
  // literally named state-else, the name the first one would be given.
  AddMove(a, "else", "tape", "a");
  AddMove(a, "tape", "state-else", "a");
  a.Automaton.InitialState = "else";
  TAutomatonSchemeCode code(a);
  code.GenerateSchemeCode();
  EXPECT_TRUE(Has(code.CodeLines(), "      ((state-else (lambda (tape)"));
  EXPECT_TRUE(Has(code.CodeLines(), "       (state-tape (lambda (tape)"));
  // Because state-else is already taken by the renamed else, the state really called state-else
  // gets the suffix ~2.
  EXPECT_TRUE(Has(code.CodeLines(), "       (state-else~2 (lambda (tape)"));
}

// --------------------------------------------------------- against Chez

bool SchemeInstalled() { return std::system("scheme --version >/dev/null 2>&1") == 0; }

// Builds the words layer by layer, each layer extending every word of the previous one by every
// symbol, so they come shortest first and in alphabet order within a length; with 3 symbols and
// length 6 that is 1 + 3 + 9 + 27 + 81 + 243 + 729 = 1093 words. The Chez output is compared
// position by position, so both sides depend on this order.
std::vector<std::vector<std::string>> AllWords(const std::vector<std::string>& alphabet, int max_length) {
  std::vector<std::vector<std::string>> words = {{}}, layer = {{}};
  for (int n = 1; n <= max_length; ++n) {
    std::vector<std::vector<std::string>> next;
    for (const auto& w : layer)
      for (const auto& s : alphabet) {
        next.push_back(w);
        next.back().push_back(s);
      }
    words.insert(words.end(), next.begin(), next.end());
    layer = std::move(next);
  }
  return words;
}

// The verdict of the simulation, as "ludrix automaton run" gives it.
char Verdict(TAutomaton& a, const std::vector<std::string>& word) {
  std::string text;
  for (const auto& s : word) text += s;
  TAutomatonSimulation sim(a);
  // A run the simulation breaks off gives '?', which the test later rejects.
  if (!sim.Run(text, false)) return '?';
  // Moore and Mealy machines have no final states; a word counts as accepted when some machine's
  // last step has no text left, meaning it read the whole word.
  if (a.IsKind(kKindMOORE) || a.IsKind(kKindMEALY)) {
    for (const auto& m : sim.Machines())
      if (!m.Path.empty() && m.Path.back().Text.empty()) return '1';
    return '0';
  }
  return sim.Accepted() ? '1' : '0';
}

// The verdict of a finite automaton by the sets of states it may be in, for
// a second opinion where the simulation gives up on an epsilon cycle.
char SetVerdict(const TAutomaton& a, const std::vector<std::string>& word) {
  std::set<const AStatement*> now;
  // The closure takes its set by value and puts a state on the work list only when insert reports
  // it new, so epsilon cycles and self-loops end once every reachable state has been seen.
  auto close = [&](std::set<const AStatement*> states) {
    std::vector<const AStatement*> work(states.begin(), states.end());
    while (!work.empty()) {
      const AStatement* s = work.back();
      work.pop_back();
      for (const auto& t : s->Transitions)
        for (const auto& c : t->Conditions)
          if (c->Read == kEpsilon)
            if (const AStatement* u = a.FindState(t->Target); u && states.insert(u).second) work.push_back(u);
    }
    return states;
  };
  // Without a findable initial state the set stays empty and every word gives '0'.
  if (const AStatement* initial = a.FindState(a.Automaton.InitialState)) now = close({initial});
  for (const auto& symbol : word) {
    std::set<const AStatement*> next;
    // One step reads the symbol from every current state, skipping targets that name no state, and
    // then closes the result over epsilon moves.
    for (const AStatement* s : now)
      for (const auto& t : s->Transitions)
        for (const auto& c : t->Conditions)
          if (c->Read == symbol)
            if (const AStatement* u = a.FindState(t->Target)) next.insert(u);
    now = close(next);
  }
  for (const AStatement* s : now)
    if (s->Final) return '1';
  return '0';
}

struct Case {
  std::string name;
  // Held by pointer so the automaton keeps its address while the vector of cases grows and its
  // elements move.
  std::unique_ptr<TAutomaton> automaton;
};

// Random finite automata over awkward symbols and state names.  Epsilon
// moves lead to later states only, or, with cycles, anywhere: back to
// earlier states, and to the state itself.
void RandomFinite(std::mt19937& random, TAutomaton& a, bool nondeterministic, bool cycles = false) {
  // Both bounds are inclusive, so pick(0, 3) == 0 holds with probability one in four.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const std::vector<std::string> symbols = {"a", "b", "0", "#", "(", "\xC3\xA4", "'", "x"};
  const std::vector<std::string> names = {"q0", "q 1", "(s)", "#2", "\"q\"", "\xC3\xBC", "else", "t", "3", "tape"};
  a.SetKind(nondeterministic ? kKindNEA : kKindDEA);
  // 1 to 3 input symbols and 1 to 5 states; the first shuffled name becomes the initial state.
  const int alphabet = pick(1, 3), states = pick(1, 5);
  std::vector<std::string> chosen = symbols;
  std::shuffle(chosen.begin(), chosen.end(), random);
  for (int i = 0; i < alphabet; ++i) a.AddInputSymbol(chosen[i]);
  std::vector<std::string> state_names = names;
  std::shuffle(state_names.begin(), state_names.end(), random);
  state_names.resize(states);
  // Each state is final with probability one in three.
  for (const auto& n : state_names) a.AddState(n)->Final = pick(0, 2) == 0;
  a.Automaton.InitialState = state_names[0];
  for (int p = 0; p < states; ++p) {
    for (const auto& item : a.Automaton.Alphabet) {
      // A DEA gets at most one target per symbol, since pick(0, 3) > 0 converts to 0 or 1 and is 1
      // three times in four; an NEA gets 0 to 2 targets, which may be the same state twice.
      const int targets = nondeterministic ? pick(0, 2) : pick(0, 3) > 0;
      for (int k = 0; k < targets; ++k) AddMove(a, state_names[p], state_names[pick(0, states - 1)], item->Value);
    }
    // Without cycles, epsilon moves go only to later states, so no epsilon cycle can form.
    if (nondeterministic && p + 1 < states && pick(0, 3) == 0)
      AddMove(a, state_names[p], state_names[pick(p + 1, states - 1)], kEpsilon);
    if (cycles) {
      // With cycles, 0 to 2 epsilon moves go to any state, and one time in four an epsilon
      // self-loop is added as well.
      for (int k = pick(0, 2); k > 0; --k) AddMove(a, state_names[p], state_names[pick(0, states - 1)], kEpsilon);
      if (pick(0, 3) == 0) AddMove(a, state_names[p], state_names[p], kEpsilon);
    }
  }
}

// A JFLAP file whose epsilon cycle once made the program run forever.
const char* const kEpsilonCycleJflap = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<structure><type>fa</type><automaton>
<state id="0" name="q0"><x>60.0</x><y>80.0</y><initial/></state>
<state id="1" name="q1"><x>200.0</x><y>80.0</y><final/></state>
<state id="2" name="q2"><x>130.0</x><y>180.0</y><final/></state>
<transition><from>0</from><to>2</to><read/></transition>
<transition><from>2</from><to>2</to><read/></transition>
<transition><from>1</from><to>0</to><read/></transition>
<transition><from>0</from><to>1</to><read>a</read></transition>
<transition><from>2</from><to>1</to><read>b</read></transition>
<transition><from>2</from><to>0</to><read>c</read></transition>
</automaton></structure>
)";

TEST(SchemeCode, ChezAcceptsWhatTheSimulationAccepts) {
  if (!SchemeInstalled()) GTEST_SKIP() << "Chez Scheme (scheme) is not installed";
  std::vector<Case> cases;
  // A fixed seed keeps the same automata from run to run, so a failure can be repeated.
  std::mt19937 random(20261213);
  for (int k = 0; k < 24; ++k) {
    Case c{"random " + std::to_string(k), std::make_unique<TAutomaton>()};
    // Odd rounds build NEAs, even rounds DEAs.
    RandomFinite(random, *c.automaton, k % 2 == 1);
    c.automaton->RemoveEpsilonSelfLoops();
    cases.push_back(std::move(c));
  }
  for (int k = 0; k < 16; ++k) {
    Case c{"epsilon cycles " + std::to_string(k), std::make_unique<TAutomaton>()};
    // These keep their epsilon self-loops, so the generated program has to terminate on them,
    // while the simulation works on a copy without them.
    RandomFinite(random, *c.automaton, true, true);
    cases.push_back(std::move(c));
  }
  {
    Case c{"JFLAP epsilon cycle", std::make_unique<TAutomaton>()};
    const std::string path = ::testing::TempDir() + "scheme_epsilon_cycle.jff";
    // The XML is written to a temporary file because loading goes by path.
    std::ofstream(path) << kEpsilonCycleJflap;
    std::string err;
    ASSERT_TRUE(LoadAutomatonFile(path, *c.automaton, &err)) << err;
    cases.push_back(std::move(c));
  }
  for (const char* example : {"even.xml", "parity.xml", "increment.xml", "anbn.xml"}) {
    Case c{example, std::make_unique<TAutomaton>()};
    std::string err;
    ASSERT_TRUE(LoadAutomatonFile(std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/examples/" + example, *c.automaton,
                                  &err))
        << err;
    cases.push_back(std::move(c));
  }
  // one script for all: each program is defined and run on every word,
  // its printed steps swallowed, one line of verdicts per automaton
  std::string script, expected;
  for (Case& c : cases) {
    TAutomaton& a = *c.automaton;
    std::vector<std::string> alphabet;
    for (const auto& i : a.Automaton.Alphabet) alphabet.push_back(i->Value);
    // Turing machines get words up to length 4 and pushdown automata up to 8, the others up to 6;
    // the count of words grows as the alphabet size to that power.
    const int length = a.IsKind(kKindTM) ? 4 : a.IsPushdown() ? 8 : 6;
    TAutomatonSchemeCode code(a);
    code.GenerateSchemeCode();
    // The program is generated from the automaton as loaded, self-loops included.
    script += code.Text();
    std::string words, verdicts;
    // The name of the procedure the program defines, used below to call it on each word.
    const std::string k = TAutomatonSchemeCode::SchemeKindName(a.GetKind());
    // the run command loses epsilon self-loops before it simulates
    TAutomaton simulated;
    // The simulation runs on this copy, as the run command does; the program text still comes from
    // a.
    simulated.Automaton = CopyAutomaton(a.Automaton);
    simulated.RemoveEpsilonSelfLoops();
    for (const auto& w : AllWords(alphabet, length)) {
      std::string list;
      for (const auto& s : w) list += " " + TAutomatonSchemeCode::SchemeSymbol(s);
      words += " (" + list + ")";
      char verdict = Verdict(simulated, w);
      // For NEAs the set-based verdict is a second opinion: it fills in a word the simulation gave
      // up on and must agree with the simulation everywhere else.
      if (a.IsKind(kKindNEA)) {
        const char sets = SetVerdict(a, w);
        if (verdict == '?') verdict = sets;
        EXPECT_EQ(verdict, sets) << c.name;
      }
      verdicts += verdict;
    }
    // Rebinding the output port to a string port inside parameterize swallows everything the
    // program prints, so only the 1 or 0 for each word reaches the real output, one line per
    // automaton.
    script += "(for-each (lambda (w) (display (if (parameterize ((current-output-port (open-output-string))) (" + k +
              " w)) 1 0))) '(" + words + "))\n(newline)\n";
    expected += verdicts + "\n";
  }
  const std::string path = ::testing::TempDir() + "scheme_code_test.ss";
  std::ofstream(path) << script;
  // timeout bounds a program that never ends, and stderr is merged so a Scheme error appears in
  // the output shown on failure.
  FILE* pipe = popen(("timeout 300 scheme --script " + path + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  // Only text ended by a newline becomes a line; expected always ends in one, so it splits into
  // exactly one line per case.
  auto split = [](const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
      lines.push_back(text.substr(from, at - from));
    return lines;
  };
  const std::vector<std::string> got_lines = split(out), expected_lines = split(expected);
  // The line count is asserted first so the indexing below stays within both vectors; on failure
  // the start of the output shows what Chez printed.
  ASSERT_EQ(got_lines.size(), cases.size()) << out.substr(0, 2000);
  for (size_t i = 0; i < cases.size(); ++i) {
    // A '?' left here means the simulation broke off on an automaton where no set verdict filled
    // it in.
    EXPECT_EQ(expected_lines[i].find('?'), std::string::npos) << cases[i].name << ": the simulation gave up";
    EXPECT_EQ(got_lines[i], expected_lines[i]) << cases[i].name << "\n" << AutomatonFileText(*cases[i].automaton);
  }
}

}  // namespace
}  // namespace ludrix
