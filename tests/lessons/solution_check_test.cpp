// The solution check against a brute-force reference on random automata,
// and the verdicts for invalid and non-finite kinds; lesson automata read
// from their text and the alphabets a selected lesson hands over.
#include <gtest/gtest.h>

#include <random>

#include "automaton/automaton_file.h"
#include "automaton/finite_automaton_support.h"
#include "common/prompter.h"
#include "lessons/solution_check.h"

namespace ludrix {
namespace {

using testing::Build;
using testing::BuildRandom;

// Accepts by a plain subset simulation, epsilon closure included.
bool Accepts(const TAutomaton& a, const std::vector<std::string>& word) {
  // The run starts from the initial state alone and closes it over epsilon moves before any symbol
  // is read.
  std::set<std::string> current{a.Automaton.InitialState};
  auto close = [&](std::set<std::string> set) {
    // One pass over States can miss an epsilon chain that runs against their order, so passes
    // repeat until nothing new is added.
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& s : a.Automaton.States) {
        if (!set.count(s->Name)) continue;
        for (const auto& t : s->Transitions)
          for (const auto& c : t->Conditions)
            if (c->Read == kEpsilon && set.insert(t->Target).second) grew = true;
      }
    }
    return set;
  };
  current = close(current);
  // Each symbol maps the current set to the targets of the transitions that read it, then closes
  // the set again; a symbol with no move empties the set, so the word is rejected.
  for (const auto& sym : word) {
    std::set<std::string> next;
    for (const auto& s : a.Automaton.States) {
      if (!current.count(s->Name)) continue;
      for (const auto& t : s->Transitions)
        for (const auto& c : t->Conditions)
          if (c->Read == sym) next.insert(t->Target);
    }
    current = close(next);
  }
  for (const auto& s : a.Automaton.States)
    if (current.count(s->Name) && s->Final) return true;
  return false;
}

// Same words up to length 7 over {a, b}: enough for automata of three states.
bool SameWordsUpTo7(const TAutomaton& x, const TAutomaton& y) {
  // The list is scanned while it grows, breadth first: every word shorter than 7 adds its two
  // one-symbol extensions, so all 255 words of length 0 to 7 are compared.
  std::vector<std::vector<std::string>> words{{}};
  for (size_t start = 0; start < words.size(); ++start) {
    if (Accepts(x, words[start]) != Accepts(y, words[start])) return false;
    if (words[start].size() == 7) continue;
    for (const char* s : {"a", "b"}) {
      auto w = words[start];
      w.push_back(s);
      words.push_back(w);
    }
  }
  return true;
}

TEST(SolutionCheck, AgreesWithSimulationOnRandomAutomata) {
  // A fixed seed keeps the random automata the same on every run.
  std::mt19937 rng(1712);
  int correct = 0, wrong = 0;
  for (int round = 0; round < 300; ++round) {
    SilentPrompter quiet;
    TAutomaton student(quiet), lesson(quiet);
    BuildRandom(student, rng, 1 + rng() % 3, {"a", "b"}, false, true);
    // A valid DEA needs a final state.
    student.Automaton.States.back()->Final = true;
    BuildRandom(lesson, rng, 1 + rng() % 3, {"a", "b"}, rng() % 2, false);
    // The snapshots taken before and after show that the check leaves the student's automaton
    // unchanged.
    std::string before = student.Snapshot();
    SolutionCheck c = CheckSolution(student, lesson);
    ASSERT_TRUE(c.verdict == CheckVerdict::Correct || c.verdict == CheckVerdict::Wrong) << c.message;
    EXPECT_EQ(c.verdict == CheckVerdict::Correct, SameWordsUpTo7(student, lesson));
    EXPECT_EQ(student.Snapshot(), before);
    (c.verdict == CheckVerdict::Correct ? correct : wrong)++;
  }
  // Both verdicts must come up more than 10 times in 300 rounds, so the agreement is tested on
  // both sides.
  EXPECT_GT(correct, 10);
  EXPECT_GT(wrong, 10);
}

TEST(SolutionCheck, VerdictsByKindAndValidity) {
  RecordingPrompter said;
  TAutomaton lesson(said);
  // The lesson accepts one or more a's: q1 is final and loops on a.
  Build(lesson, "NEA", {"a"}, "q0>q1:a q1>q1:a", {"q1"});
  struct Case {
    std::string kind, moves;
    CheckVerdict verdict;
    std::string message;
  } cases[] = {
      {"DEA", "p0>p1:a p1>p1:a", CheckVerdict::Correct, ""},
      {"DEA", "p0>p1:a p1>p0:a", CheckVerdict::Wrong, ""},
      {"NEA", "p0>p1:a p1>p1:a p0>p2:EPSILON", CheckVerdict::Correct, ""},
      {"DEA", "p0>p1:a p0>p0:a p1>p1:a", CheckVerdict::Invalid, "DEA seems to be invalid!"},
      {"MOORE", "", CheckVerdict::Invalid, "MOORE seems to be invalid!"},
  };
  // Among the student cases, the second accepts only odd counts of a, and in the NEA the epsilon
  // move to a non-final p2 changes nothing. Two a moves from p0 make the DEA invalid, and the
  // empty MOORE machine is invalid too. Only the invalid verdicts carry a message.
  for (const auto& c : cases) {
    TAutomaton student(said);
    Build(student, c.kind, {"a"}, c.moves, {"p1"}, "p0");
    SolutionCheck r = CheckSolution(student, lesson);
    EXPECT_EQ(r.verdict, c.verdict) << c.kind << " " << c.moves;
    EXPECT_EQ(r.message, c.message);
  }
}

// A wrong solution comes with the words the class grading names for it,
// and the student is told about the shorter one.
TEST(SolutionCheck, WrongSolutionsNameTheGradingsWords) {
  SilentPrompter quiet;
  TAutomaton lesson(quiet);
  // Each case fails differently: the first accepts everything including the empty word, the second
  // reads only a's, and the third accepts words starting with b.
  Build(lesson, "DEA", {"a", "b"}, "q0>q1:a q0>q0:b q1>q1:a,b", {"q1"});  // contains an a
  struct Case {
    std::string moves;
    std::vector<std::string> finals;
    std::string hint;
  } cases[] = {
      {"p0>p0:a,b", {"p0"}, "Your automaton accepts \"ε\", which the solution rejects."},
      {"p0>p1:a p1>p1:a", {"p1"}, "Your automaton rejects \"ab\", which the solution accepts."},
      {"p0>p1:b p1>p1:a,b", {"p1"}, "Your automaton accepts \"b\", which the solution rejects."},
  };
  for (const Case& c : cases) {
    TAutomaton student(quiet);
    Build(student, "NEA", {"a", "b"}, c.moves, c.finals);
    SolutionCheck r = CheckSolution(student, lesson);
    EXPECT_EQ(r.verdict, CheckVerdict::Wrong) << c.moves;
    EXPECT_EQ(r.hint, c.hint);
    // The check's witnesses must match the grading's in number and order, both in word and in run.
    AutomatonGrade g = GradeAutomaton(student, lesson);
    ASSERT_EQ(r.witnesses.size(), g.witnesses.size());
    for (size_t i = 0; i < g.witnesses.size(); ++i) {
      EXPECT_EQ(r.witnesses[i].word, g.witnesses[i].word);
      EXPECT_EQ(r.witnesses[i].run, g.witnesses[i].run);
    }
  }
}

// Only finite automata are compared; a valid machine of another kind gets
// the message that points to the simulation.
TEST(SolutionCheck, OtherKindsAreNotCheckedAutomatically) {
  SilentPrompter quiet;
  TAutomaton student(quiet), lesson(quiet);
  std::string err;
  ASSERT_TRUE(LoadAutomatonFile(std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/examples/increment.xml", student, &err))
      << err;
  ASSERT_EQ(student.GetKind(), "TM");
  // The lesson was never built, yet the machine's kind alone gives NotCheckable.
  SolutionCheck r = CheckSolution(student, lesson);
  EXPECT_EQ(r.verdict, CheckVerdict::NotCheckable);
  EXPECT_EQ(r.message, kMessageCannotCheck);
}

TEST(SolutionCheck, SelectionTakesOverKindAndSymbols) {
  SilentPrompter quiet;
  TAutomaton lesson(quiet), current(quiet);
  std::string text, err;
  {
    // The inner scope drops the loaded automaton, so the lesson is built from the file text alone.
    TAutomaton even(quiet);
    ASSERT_TRUE(LoadAutomatonFile(std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/examples/even.xml", even, &err));
    text = AutomatonFileText(even);
  }
  ASSERT_TRUE(LoadLessonAutomaton(text, lesson, &err)) << err;
  EXPECT_EQ(lesson.Automaton.States.size(), 2u);
  current.SetKind("NEA");
  current.AddInputSymbol("c");
  current.AddInputSymbol("b");
  // The current automaton takes the lesson's kind and keeps its own c and b; the count of three
  // symbols shows that nothing was duplicated.
  AdoptLessonAlphabets(lesson, current);
  EXPECT_EQ(current.GetKind(), "DEA");
  std::vector<std::string> symbols;
  for (const auto& s : current.Automaton.Alphabet) symbols.push_back(s->Value);
  EXPECT_EQ(symbols.size(), 3u);
  for (const char* s : {"a", "b", "c"}) EXPECT_NE(current.FindInputSymbol(s), nullptr) << s;

  // A broken text leaves the automaton as it was.
  std::string before = lesson.Snapshot();
  // A text cut inside a tag fails with an error, and the snapshot shows the lesson untouched.
  EXPECT_FALSE(LoadLessonAutomaton("<AUTOMATON><TYPE", lesson, &err));
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(lesson.Snapshot(), before);

  // The label of the second alphabet follows the kind; a DEA has no second alphabet, so its label
  // is empty.
  EXPECT_EQ(SecondAlphabetLabel("DEA"), "");
  EXPECT_EQ(SecondAlphabetLabel("TM"), "Tape Alphabet Items:");
  EXPECT_EQ(SecondAlphabetLabel("MEALY"), "Output Alphabet Items:");
  EXPECT_EQ(SecondAlphabetLabel("NKA"), "Stack Alphabet Items:");
}

}  // namespace
}  // namespace ludrix
