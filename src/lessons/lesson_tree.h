// The lesson tree: folders from the category paths of a list answer
// (segments separated by "=>"), lessons as leaves.  Two lessons whose paths
// begin alike share those folders; the same name at another depth or under
// another parent is another folder.  The window mirrors this tree in its
// tree view; the look-ups the window needs after a click (is the lesson
// protected?) read the list answer again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lessons/lesson_protocol.h"

namespace ludrix {

// Columns of a list answer.
inline constexpr int kListTitleColumn = 2;
inline constexpr int kListCategoryColumn = 3;
inline constexpr int kListIdColumn = 4;
// Our server sends "*" here for a lesson with a view password and nothing
// for an open one; it never sends the password itself.
inline constexpr int kListProtectedColumn = 5;

struct LessonTreeNode {
  std::string text;
  // -1 for a folder, else the lesson ID.
  int lesson_id = -1;
  std::vector<LessonTreeNode> children;
  bool IsLesson() const { return lesson_id >= 0; }
};

// "A => B=>C" -> {"A", "B", "C"}; each segment is trimmed of blanks and
// tabs; empty segments are dropped.
std::vector<std::string> SplitCategoryPath(std::string_view path);

// The top-level nodes, in the order of the answer's rows.  Rows with fewer
// than five fields, an empty category path or an ID that is not a
// non-negative decimal integer are left out.
std::vector<LessonTreeNode> BuildLessonTree(const AMySQLQuery& list);

// Column 4 read as a lesson ID; -1 when it is not one.
int LessonIdOf(const std::vector<std::string>& row);

// The first row whose ID is id has a non-empty column 5.
bool LessonIsProtected(const AMySQLQuery& list, int id);

}  // namespace ludrix
