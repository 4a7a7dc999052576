// What must hold for any answer a lesson server sends, however broken:
// the reader splits it into rows without "|" or the line-break byte in a
// field, every lesson in the tree comes from a row with that ID, folders
// are never empty, and the detail reader takes only the first row.  Shared
// by the fuzz target and the test that replays its inputs.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "lessons/lesson_detail.h"
#include "lessons/lesson_protocol.h"
#include "lessons/lesson_tree.h"

namespace ludrix::fuzzing {

inline bool CheckTree(const std::vector<LessonTreeNode>& nodes, const std::set<int>& ids, std::string* why) {
  for (const auto& n : nodes) {
    if (n.IsLesson()) {
      if (!ids.count(n.lesson_id) || !n.children.empty()) return *why = "a lesson that no row names", false;
    } else if (n.children.empty() || n.text.empty()) {
      return *why = "an empty folder", false;
    } else if (!CheckTree(n.children, ids, why)) {
      return false;
    }
  }
  return true;
}

inline bool CheckAnswer(std::string_view bytes, std::string* why) {
  AMySQLQuery rows = ParseAnswer(bytes);
  std::set<int> ids;
  for (const auto& row : rows) {
    for (const auto& field : row) {
      if (field.find('|') != std::string::npos || field.find(kAnswerLineBreak) != std::string::npos)
        return *why = "a field holds a separator", false;
    }
    if (int id = LessonIdOf(row); id >= 0) ids.insert(id);
  }
  if (!CheckTree(BuildLessonTree(rows), ids, why)) return false;
  LessonDetail detail;
  if (ReadLessonDetail(rows, &detail) && (rows.empty() || detail.author != rows[0][0]))
    return *why = "a detail from another row", false;
  for (int id : ids) LessonIsProtected(rows, id);
  return true;
}

}  // namespace ludrix::fuzzing
