// The grade of one finite automaton against a solution: the verdict, the
// shortest word the submission accepts wrongly and the shortest word it
// rejects wrongly (each with the submission's run on it), a share of
// agreement for partial credit, and the structural requirements a teacher
// may add.  The workbook's "Check your solution" and the command line's
// grading of a whole class both come here, so the student and the teacher
// see the same verdict and the same words.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "automaton/automaton.h"

namespace ludrix {

enum class Requirement { Deterministic, Complete, Minimal };

// "deterministic", "complete", "minimal".
const char* RequirementName(Requirement r);
bool ParseRequirement(const std::string& name, Requirement* r);

struct GradeWitness {
  std::vector<std::string> word;      // symbol by symbol; empty for the empty word
  bool accepted_by_solution = false;  // else the submission accepts it
  // The submission's run on the word, e.g. "q0 -a-> q1 -b-> q2 (rejected)";
  // empty when the caller has no states worth showing.
  std::string run;
};

struct AutomatonGradeOptions {
  // Words of length 0 to max_length enter the share of agreement.
  int max_length = 10;
  std::vector<Requirement> requirements;
  // Symbols counted besides those of both automata (the teacher's alphabet).
  std::vector<std::string> alphabet;
  // Bound on the pairs of subset states the comparison visits.
  std::size_t max_pairs = 2000000;
  // Whether witnesses carry the submission's run.
  bool runs = true;
};

struct AutomatonGrade {
  bool equivalent = false;
  // The comparison stopped at its budget; nothing below is meaningful then.
  bool budget_exceeded = false;
  // At most two: the shortest word only the submission accepts, then the
  // shortest word only the solution accepts (shortest first, ties by
  // alphabet order).
  std::vector<GradeWitness> witnesses;
  // The mean over the lengths 0..max_length of the share of words of that
  // length on which both agree.
  double agreement = 1.0;
  // One line per unmet requirement ("not minimal: 7 states where 4 suffice").
  std::vector<std::string> unmet;
  // agreement, halved for every unmet requirement.
  double score = 0.0;
  // Equivalent and every requirement met.
  bool right = false;
};

// Neither automaton is changed; both are read as finite automata with
// epsilon moves, whatever their kind says.
AutomatonGrade GradeAutomaton(const TAutomaton& submission, const TAutomaton& solution,
                              const AutomatonGradeOptions& options = {});

// The word as a reader sees it: the symbols side by side when all are one
// character long, separated by blanks otherwise, and "ε" for the empty word.
std::string WordText(const std::vector<std::string>& word);

// The formula of the score, for reports.
std::string ScoreFormulaText(int max_length);

}  // namespace ludrix
