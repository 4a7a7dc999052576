// The hand-made cases of grading a class, per kind: the exact verdict,
// witnesses (word, who accepts it, the submission's run) and score of
// equal answers, one-word differences, empty against non-empty languages,
// different alphabets, an incomplete DEA, an NEA with a cycle of epsilon
// moves, a JFLAP file and unreadable files.  The scores are worked out by
// hand in the comments from the formula the reports state.
#include <gtest/gtest.h>

#include "grading/class_grader.h"
#include "grading/grade_report.h"

namespace ludrix {
namespace {

struct Expected {
  std::string file;
  std::vector<Requirement> requirements;
  std::string verdict;
  std::string score;
  // word, accepted_by, run
  std::vector<std::vector<std::string>> witnesses;
  std::vector<std::string> notes;  // each note must start with its entry
};

std::string Fixture(const std::string& name) {
  return std::string(LUDRIX_SOURCE_DIR) + "/tests/grading/fixtures/" + name;
}

void Check(const std::string& solution, const std::string& kind, int max_length, const std::vector<Expected>& cases) {
  for (const Expected& e : cases) {
    ClassGradeOptions o;
    o.kind = kind;
    o.max_length = max_length;
    o.requirements = e.requirements;
    ClassGrader grader(o);
    std::string err;
    ASSERT_TRUE(grader.LoadSolution(Fixture(solution), &err)) << err;
    GradeRow row = grader.Grade(Fixture(e.file));
    SCOPED_TRACE(e.file);
    EXPECT_EQ(row.file, Fixture(e.file));
    EXPECT_EQ(VerdictName(row.verdict), e.verdict);
    EXPECT_EQ(ScoreText(row.score), e.score);
    std::vector<std::vector<std::string>> witnesses;
    for (const RowWitness& w : row.witnesses)
      witnesses.push_back({w.word, w.accepted_by_solution ? "solution" : "submission", w.run});
    EXPECT_EQ(witnesses, e.witnesses);
    ASSERT_EQ(row.notes.size(), e.notes.size()) << (row.notes.empty() ? "" : row.notes[0]);
    for (size_t i = 0; i < e.notes.size(); ++i) EXPECT_EQ(row.notes[i].rfind(e.notes[i], 0), 0u) << row.notes[i];
  }
}

// Solution: the words over a, b with an even number of a; words up to
// length 3 count, so the score is the mean of four shares.
TEST(ClassGrader, AutomataAndExpressions) {
  Check("even_a.xml", "", 3,
        {
            {"epsilon_cycle.xml", {}, "right", "1", {}, {}},
            {"even_a.txt", {}, "right", "1", {}, {}},
            // only "a" differs: (1 + 1/2 + 1 + 1) / 4
            {"even_a_or_a.txt", {}, "wrong", "0.875", {{"a", "submission", ""}}, {}},
            {"even_a_or_a_project.xml", {}, "wrong", "0.875", {{"a", "submission", ""}}, {}},
            // every even word is missed: (0 + 1/2 + 2/4 + 4/8) / 4
            {"empty.xml",
             {},
             "wrong",
             "0.375",
             {{"ε", "solution", "q0 (rejected)"}},
             {"DEA not valid: You need to define at least one final state!"}},
            // c is in the submission's alphabet only; over a, b, c:
            // (1 + 2/3 + 6/9 + 17/27) / 4
            {"with_c.xml", {}, "wrong", "0.7407", {{"c", "submission", "q0 -c-> q0 (accepted)"}}, {}},
            // q1 has no b: "aba" is missed, (1 + 1 + 1 + 7/8) / 4, halved
            {"incomplete.xml",
             {Requirement::Complete},
             "wrong",
             "0.4844",
             {{"aba", "solution", "q0 -a-> q1 -b-> (no move) -a-> (no move) (rejected)"}},
             {"not complete: q1 has no move on b"}},
            {"incomplete.xml",
             {},
             "wrong",
             "0.9688",
             {{"aba", "solution", "q0 -a-> q1 -b-> (no move) -a-> (no move) (rejected)"}},
             {}},
            {"three_states.jff", {}, "right", "1", {}, {}},
            {"three_states.jff", {Requirement::Minimal}, "wrong", "0.5", {}, {"not minimal: 3 states where 2 suffice"}},
            {"three_states.xml", {Requirement::Deterministic, Requirement::Complete}, "right", "1", {}, {}},
            {"epsilon_cycle.xml",
             {Requirement::Deterministic},
             "wrong",
             "0.5",
             {},
             {"not deterministic: p0 has an EPSILON move"}},
            {"even_a_or_a.txt",
             {Requirement::Minimal},
             "wrong",
             "0.875",
             {{"a", "submission", ""}},
             {"the requirements apply to automata only"}},
            {"broken.xml", {}, "unreadable", "0", {}, {"This is not a valid automaton file!"}},
            {"two_lines.txt", {}, "unreadable", "0", {}, {"more than one line"}},
            {"anbn.grammar", {}, "unreadable", "0", {}, {"a grammar, where an automaton or an expression is expected"}},
            {"missing.xml", {}, "unreadable", "0", {}, {Fixture("missing.xml") + ": "}},
        });
}

// The same solution as an expression: the expression decides the alphabet.
TEST(ClassGrader, ExpressionSolution) {
  Check("even_a.txt", "regex", 3,
        {
            {"even_a.xml", {}, "right", "1", {}, {}},
            {"even_a_or_a.txt", {}, "wrong", "0.875", {{"a", "submission", ""}}, {}},
        });
}

// Solution: a^n b^n; words up to length 4 count, five shares.
TEST(ClassGrader, Grammars) {
  Check("anbn.grammar", "", 4,
        {
            {"anbn_two_rules.grammar", {}, "right", "1", {}, {"the same words up to length 4"}},
            // only "ba": (1 + 1 + 3/4 + 1 + 1) / 5
            {"anbn_or_ba.grammar",
             {},
             "wrong",
             "0.95",
             {{"ba", "submission", ""}},
             {"1 word up to length 4 differs: 1 derived only by the submission, 0 only by the solution"}},
            // (0 + 1 + 3/4 + 1 + 15/16) / 5
            {"no_base.grammar",
             {},
             "wrong",
             "0.7375",
             {{"ε", "solution", ""}, {"ab", "solution", ""}, {"aabb", "solution", ""}},
             {"3 words up to length 4 differ: 0 derived only by the submission, 3 only by the solution"}},
            // over a, b, c: (0 + 2/3 + 8/9 + 26/27 + 80/81) / 5
            {"with_c.grammar",
             {},
             "wrong",
             "0.7012",
             {{"c", "submission", ""},
              {"acb", "submission", ""},
              {"ε", "solution", ""},
              {"ab", "solution", ""},
              {"aabb", "solution", ""}},
             {"5 words up to length 4 differ"}},
            {"ambiguous.grammar",
             {},
             "right",
             "1",
             {},
             {"the same words up to length 4", "ambiguous: \"ab\" has 2 parse trees",
              "ambiguous: \"aabb\" has 2 parse trees"}},
            {"empty.grammar", {}, "unreadable", "0", {}, {"No start symbol defined!"}},
            {"even_a.xml", {}, "unreadable", "0", {}, {"an automaton, where a grammar is expected"}},
        });
}

TEST(ClassGrader, SolutionsThatCannotBeRead) {
  struct Case {
    std::string file, kind, message;
  } cases[] = {
      {"broken.xml", "", "This is not a valid automaton file!"},
      {"anbn.grammar", "automaton", "a grammar, where an automaton or an expression is expected"},
      {"even_a.xml", "grammar", "an automaton or an expression, where a grammar is expected"},
      {"empty.grammar", "grammar", "No start symbol defined!"},
  };
  for (const Case& c : cases) {
    ClassGradeOptions o;
    o.kind = c.kind;
    ClassGrader grader(o);
    std::string err;
    EXPECT_FALSE(grader.LoadSolution(Fixture(c.file), &err)) << c.file;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace ludrix
