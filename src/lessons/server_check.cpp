// The server's check of an answer (see server_check.h).  The answer is
// outside input: it is read with the same loader the workbook uses, its
// size is bounded before the comparison starts, and the comparison itself
// runs under a budget of subset pairs, so no document can keep a server
// process busy for long.  The verdict is the one the workbook's own check
// gives for the same two automata (same validation, same GradeAutomaton).
#include "lessons/server_check.h"

#include "automaton/automaton_file.h"
#include "automaton/automaton_validater.h"
#include "grading/automaton_grade.h"
#include "lessons/solution_check.h"

namespace ludrix {
namespace {

ServerCheckAnswer Refused(std::string message) {
  ServerCheckAnswer a;
  a.verdict = ServerVerdict::Refused;
  a.message = std::move(message);
  return a;
}

bool WithinLimits(const TAutomaton& a) {
  if (a.Automaton.States.size() > kMaxAnswerStates) return false;
  size_t labels = 0;
  for (const auto& s : a.Automaton.States) {
    for (const auto& t : s->Transitions) labels += std::max<size_t>(1, t->Conditions.size());
  }
  return labels <= kMaxAnswerTransitions;
}

// A field of our own that may hold anything: value-encoded, so it never
// carries "|" or a line break.
std::string Field(const std::string& text) { return EncodeValue(text); }

}  // namespace

std::string CheckAction(int id, const std::string& view_password, const std::string& view_token,
                        const std::string& answer_document) {
  return std::string(kCheckActionName) + "&ID=" + std::to_string(id) + "&viewpass=" + EncodeValue(view_password) +
         "&viewtoken=" + EncodeValue(view_token) + "&answer=" + EncodeValue(answer_document);
}

ServerCheckAnswer JudgeAnswer(const std::string& solution_document, const std::string& answer_document) {
  if (answer_document.size() > kMaxAnswerBytes) return Refused(kMessageAnswerTooLarge);
  TAutomaton solution, answer;
  std::string err;
  if (!LoadLessonAutomaton(solution_document, solution, &err)) return Refused(kMessageAnswerUnreadable);
  if (!LoadLessonAutomaton(answer_document, answer, &err))
    return Refused(std::string(kMessageAnswerUnreadable) + " " + err);
  if (!WithinLimits(answer)) return Refused(kMessageAnswerTooLarge);
  if (!answer.IsKind(kKindDEA) && !answer.IsKind(kKindNEA)) return Refused(kMessageCannotCheck);
  if (!TAutomatonValidater(answer).Validate(false)) return Refused(answer.GetKind() + " " + kMessageSeemsInvalid);
  AutomatonGradeOptions options;
  options.max_length = 0;
  options.runs = false;
  options.max_pairs = 200000;
  AutomatonGrade grade = GradeAutomaton(answer, solution, options);
  if (grade.budget_exceeded) return Refused(kMessageTooLargeToCheck);
  ServerCheckAnswer a;
  if (grade.equivalent) {
    a.verdict = ServerVerdict::Right;
    a.solution = solution_document;
    return a;
  }
  a.verdict = ServerVerdict::Wrong;
  if (!grade.witnesses.empty()) {
    const GradeWitness& w = ShortestWitness(grade.witnesses);
    a.witness = WordText(w.word);
    a.accepted_by_solution = w.accepted_by_solution;
  }
  return a;
}

std::string CheckAnswerLine(const ServerCheckAnswer& a) {
  switch (a.verdict) {
    case ServerVerdict::Right: return AnswerLine({"right", "", "", AnswerMarkupField(a.solution)});
    case ServerVerdict::Wrong: return AnswerLine({"wrong", Field(a.witness), a.accepted_by_solution ? "1" : "0"});
    case ServerVerdict::Refused: break;
  }
  return AnswerLine({"refused", Field(a.message)});
}

bool ReadCheckAnswer(const AMySQLQuery& rows, ServerCheckAnswer* a) {
  if (rows.empty() || rows[0].empty()) return false;
  const auto& row = rows[0];
  auto column = [&](size_t i) { return i < row.size() ? row[i] : std::string(); };
  *a = ServerCheckAnswer();
  if (row[0] == "right") {
    a->verdict = ServerVerdict::Right;
    a->solution = column(3);
    return true;
  }
  if (row[0] == "wrong") {
    a->verdict = ServerVerdict::Wrong;
    a->accepted_by_solution = column(2) == "1";
    return DecodeValue(column(1), &a->witness);
  }
  if (row[0] == "refused") {
    a->verdict = ServerVerdict::Refused;
    return DecodeValue(column(1), &a->message);
  }
  return false;
}

std::string LessonShellDocument(const std::string& solution_document) {
  TAutomaton a;
  std::string err;
  if (!LoadLessonAutomaton(solution_document, a, &err)) return "";
  a.Automaton.States.clear();
  a.Automaton.Comments.clear();
  a.Automaton.InitialState.clear();
  return AutomatonFileText(a);
}

}  // namespace ludrix
