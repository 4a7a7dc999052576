// One lesson as the detail answer (GETITEMEX) delivers it, and the task
// description document the window shows.  An empty author means the
// server delivered nothing: the lesson does not exist, or the view password
// sent with the request was wrong.
#pragma once

#include <string>

#include "lessons/lesson_protocol.h"

namespace ludrix {

inline constexpr const char* kMessageWrongPassword = "Wrong password.";

// Columns of the detail answer's first row.
inline constexpr int kDetailAuthorColumn = 0;
inline constexpr int kDetailTitleColumn = 2;
inline constexpr int kDetailDateColumn = 5;
inline constexpr int kDetailDescriptionColumn = 6;
inline constexpr int kDetailSolutionColumn = 7;
inline constexpr int kDetailChickenColumn = 8;
// Our server's own column: the view token after a right view password.
inline constexpr int kDetailViewTokenColumn = 9;
inline constexpr int kDetailPredefinedColumn = 10;
inline constexpr int kDetailSolutionVisibleColumn = 11;
inline constexpr int kDetailColumnCount = 12;

struct LessonDetail {
  std::string author;
  std::string title;
  std::string date;
  std::string description;  // HTML fragment
  // automaton document; when the lesson keeps its solution to itself
  // (solution_visible false) our server sends only the lesson's kind,
  // alphabets and notes here, and the server checks the answer
  std::string solution;
  std::string chicken;     // chicken program; empty for ordinary lessons
  std::string predefined;  // automaton document; empty = start empty
  bool solution_visible = false;
  // Opens the lesson for later requests instead of its view password
  // (protected lessons on our server only).
  std::string view_token;
};

// False when the answer delivered no lesson (no row or an empty author);
// columns missing from a short row read as empty.
bool ReadLessonDetail(const AMySQLQuery& answer, LessonDetail* detail);

// "Select this lesson" is possible only when the solution text has more
// than one line.
bool SolutionSelectable(const std::string& solution_text);

// The description fragment inside the XHTML frame the task view shows.
std::string DescriptionDocument(const std::string& description);

}  // namespace ludrix
