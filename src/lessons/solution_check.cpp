// The solution check and the model steps of lesson selection (see
// solution_check.h).  The language comparison works on both automata as
// they are and changes neither, so the student's automaton is untouched
// by a check unless the student agrees to the validation's trap
// completion.
#include "lessons/solution_check.h"

#include <cstdint>

#include "automaton/automaton_transformation.h"
#include "automaton/automaton_validater.h"
#include "automaton/automaton_xml.h"
#include "grading/automaton_grade.h"

namespace ludrix {

const GradeWitness& ShortestWitness(const std::vector<GradeWitness>& witnesses) {
  const GradeWitness* best = &witnesses.front();
  for (const GradeWitness& w : witnesses)
    if (w.word.size() < best->word.size()) best = &w;
  return *best;
}

std::string WitnessHint(const GradeWitness& w) { return WitnessHintText(WordText(w.word), w.accepted_by_solution); }

std::string WitnessHintText(const std::string& word_text, bool accepted_by_solution) {
  const std::string word = "\"" + word_text + "\"";
  return accepted_by_solution ? "Your automaton rejects " + word + ", which the solution accepts."
                              : "Your automaton accepts " + word + ", which the solution rejects.";
}

bool PrecheckSolution(TAutomaton& student, SolutionCheck* result) {
  if (!TAutomatonValidater(student).Validate(true)) {
    result->verdict = CheckVerdict::Invalid;
    result->message = student.GetKind() + " " + kMessageSeemsInvalid;
    return false;
  }
  if (!student.IsKind(kKindDEA) && !student.IsKind(kKindNEA)) {
    result->verdict = CheckVerdict::NotCheckable;
    result->message = kMessageCannotCheck;
    return false;
  }
  return true;
}

SolutionCheck CheckSolution(TAutomaton& student, const TAutomaton& lesson) {
  SolutionCheck result;
  if (!PrecheckSolution(student, &result)) return result;
  AutomatonGrade grade = GradeAutomaton(student, lesson);
  if (grade.budget_exceeded) {
    result.verdict = CheckVerdict::NotCheckable;
    result.message = kMessageTooLargeToCheck;
    return result;
  }
  result.verdict = grade.equivalent ? CheckVerdict::Correct : CheckVerdict::Wrong;
  result.witnesses = grade.witnesses;
  if (!grade.witnesses.empty()) result.hint = WitnessHint(ShortestWitness(grade.witnesses));
  return result;
}

bool LoadLessonAutomaton(const std::string& text, TAutomaton& automaton, std::string* err) {
  std::string stream(4, '\0');
  uint32_t n = static_cast<uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) stream[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
  stream += text;
  // The snapshot load clears parts of its target before it reads, so it
  // reads into a scratch automaton and the result is copied over only on
  // success.
  TAutomaton scratch;
  if (!TAutomatonXML(scratch).LoadFromSnapshot(stream, err)) return false;
  automaton.CopyFrom(scratch);
  return true;
}

void AdoptLessonAlphabets(const TAutomaton& lesson, TAutomaton& current) {
  current.SetKind(lesson.GetKind());
  for (const auto& item : lesson.Automaton.Alphabet) {
    if (!current.FindInputSymbol(item->Value)) current.AddInputSymbol(item->Value);
  }
  for (const auto& item : lesson.Automaton.StackAlphabet) {
    if (!current.FindStackSymbol(item->Value)) current.AddStackSymbol(item->Value);
  }
}

std::string SecondAlphabetLabel(const std::string& kind) {
  if (kind == kKindDEA || kind == kKindNEA) return "";
  if (kind == kKindTM) return "Tape Alphabet Items:";
  if (kind == kKindMOORE || kind == kKindMEALY) return "Output Alphabet Items:";
  return "Stack Alphabet Items:";
}

}  // namespace ludrix
