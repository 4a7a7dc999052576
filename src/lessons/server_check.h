// The check of a student's answer by the lesson server, both sides.  A
// lesson that keeps its solution from the students never sends it; the
// workbook posts the student's automaton instead and the server compares
// languages exactly as the workbook would (GradeAutomaton), answering
// with one line:
//   right|||SOLUTION|     the solution document comes along now, for the
//                         picture of the correct-result window
//   wrong|WORD|SIDE|      WORD the shortest word that tells the two
//                         apart, value-encoded (EncodeValue), as WordText
//                         writes it; SIDE "1" when the solution accepts it
//   refused|MESSAGE|      the answer could not be judged (not a finite
//                         automaton, invalid, too large)
// The request carries the lesson, its view password or view token, and
// the automaton document:
//   CHECKANSWER&ID=..&viewpass=..&viewtoken=..&answer=..
#pragma once

#include <string>

#include "automaton/automaton.h"
#include "lessons/lesson_protocol.h"

namespace ludrix {

inline constexpr const char* kCheckActionName = "CHECKANSWER";
// What the server judges at most: the document, its states and its
// transitions (labels counted one by one).
inline constexpr size_t kMaxAnswerBytes = 512 * 1024;
inline constexpr size_t kMaxAnswerStates = 500;
inline constexpr size_t kMaxAnswerTransitions = 20000;
inline constexpr const char* kMessageAnswerTooLarge =
    "The automaton is too large to be checked by the server (at most 500 states and 20000 transition labels).";
inline constexpr const char* kMessageAnswerUnreadable = "The server could not read the automaton.";

enum class ServerVerdict { Right, Wrong, Refused };

struct ServerCheckAnswer {
  ServerVerdict verdict = ServerVerdict::Refused;
  std::string witness;                // Wrong: the word as WordText writes it
  bool accepted_by_solution = false;  // Wrong: which side accepts it
  std::string message;                // Refused
  std::string solution;               // Right: the solution document
};

std::string CheckAction(int id, const std::string& view_password, const std::string& view_token,
                        const std::string& answer_document);

// Server side: the student's answer judged against the stored solution.
ServerCheckAnswer JudgeAnswer(const std::string& solution_document, const std::string& answer_document);
std::string CheckAnswerLine(const ServerCheckAnswer& answer);
// Client side: false when the answer is not a check answer.
bool ReadCheckAnswer(const AMySQLQuery& rows, ServerCheckAnswer* answer);

// What a lesson that keeps its solution sends instead of it: the same
// document without states and comments (kind, alphabets, notes and stored
// simulation inputs stay, the workbook needs them).  "" when the solution
// cannot be read.
std::string LessonShellDocument(const std::string& solution_document);

}  // namespace ludrix
