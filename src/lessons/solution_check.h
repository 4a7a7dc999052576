// The workbook's check of a student's automaton against the lesson's
// solution, and the steps of "Select this lesson" that only touch the
// model: reading the solution into the lesson automaton and giving the
// student's automaton the lesson's kind and symbols.
//
// The check compares languages, not structures: a DEA solution is right
// against an NEA reference that accepts the same words.  Only finite
// automata (DEA, NEA) are compared; other kinds get the message that tells
// the student to use the simulation.
#pragma once

#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "grading/automaton_grade.h"

namespace ludrix {

inline constexpr const char* kMessageSeemsInvalid = "seems to be invalid!";
inline constexpr const char* kMessageCannotCheck =
    "MOORE and MEALY machines can not be checked automatically. Use the simulation tab to validate your machine.";
inline constexpr const char* kMessageTooLargeToCheck =
    "The automata are too large to be compared. Use the simulation tab to validate your machine.";

enum class CheckVerdict {
  Invalid,       // message: kind + " seems to be invalid!"
  NotCheckable,  // message: kMessageCannotCheck (or the size limit)
  Correct,       // show the correct-result window
  Wrong,         // show the wrong-result window; the caller counts the try
};

struct SolutionCheck {
  CheckVerdict verdict = CheckVerdict::Invalid;
  std::string message;  // empty for Correct and Wrong
  // Wrong: the words that tell the two apart, as the class grading names
  // them (the shortest word accepted only by the student's automaton, then
  // the shortest accepted only by the solution), and a sentence about the
  // shorter one for the student.
  std::vector<GradeWitness> witnesses;
  std::string hint;
};

// Validates the student's automaton with reporting on (its prompter tells
// the fault and may offer to complete a DEA with a trap state), then grades
// it against the lesson automaton the way the class grading does.
SolutionCheck CheckSolution(TAutomaton& student, const TAutomaton& lesson);
// The part of the check that needs no solution: validation with reporting
// and the kind.  False with *result filled when the automaton cannot be
// compared; true when it may go to the comparison (here or on the server).
bool PrecheckSolution(TAutomaton& student, SolutionCheck* result);

// The witness a student is told about first: the shorter one (the wrongly
// accepted word on a tie), and the sentence that tells it.
const GradeWitness& ShortestWitness(const std::vector<GradeWitness>& witnesses);
std::string WitnessHint(const GradeWitness& witness);
std::string WitnessHintText(const std::string& word_text, bool accepted_by_solution);

// The solution (or predefined) text into an automaton, through the
// snapshot load (a 4-byte length, then the text).  On failure the
// automaton is unchanged and *err says why.
bool LoadLessonAutomaton(const std::string& text, TAutomaton& automaton, std::string* err);

// Sets current's kind to the lesson's and adds every lesson input symbol
// and second-alphabet symbol current lacks, in the lesson's order.
void AdoptLessonAlphabets(const TAutomaton& lesson, TAutomaton& current);

// The label of the Task window's second alphabet list for a kind; empty
// for "DEA" and "NEA", which have none.
std::string SecondAlphabetLabel(const std::string& kind);

}  // namespace ludrix
