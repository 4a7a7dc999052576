// Building the lesson tree from a list answer (see lesson_tree.h).  The
// folder for a segment is looked up only among the children of the folder
// chosen for the previous segment, which gives both rules at once: equal
// prefixes share folders, and an equal name elsewhere is a new folder.  A
// lesson leaf is never reused as a folder, even when its title equals a
// segment.
#include "lessons/lesson_tree.h"

#include <charconv>

namespace ludrix {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<std::string> SplitCategoryPath(std::string_view path) {
  std::vector<std::string> segments;
  while (true) {
    size_t arrow = path.find("=>");
    std::string_view segment = Trim(path.substr(0, arrow));
    if (!segment.empty()) segments.emplace_back(segment);
    if (arrow == std::string_view::npos) break;
    path.remove_prefix(arrow + 2);
  }
  return segments;
}

int LessonIdOf(const std::vector<std::string>& row) {
  if (row.size() <= static_cast<size_t>(kListIdColumn)) return -1;
  const std::string& text = row[kListIdColumn];
  if (text.empty() || text.size() > 9) return -1;
  int id = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || end != text.data() + text.size() || id < 0) return -1;
  return id;
}

std::vector<LessonTreeNode> BuildLessonTree(const AMySQLQuery& list) {
  std::vector<LessonTreeNode> top;
  for (const auto& row : list) {
    int id = LessonIdOf(row);
    if (id < 0) continue;
    std::vector<std::string> segments = SplitCategoryPath(row[kListCategoryColumn]);
    if (segments.empty()) continue;
    std::vector<LessonTreeNode>* level = &top;
    for (const auto& segment : segments) {
      LessonTreeNode* folder = nullptr;
      for (auto& node : *level) {
        if (!node.IsLesson() && node.text == segment) {
          folder = &node;
          break;
        }
      }
      if (!folder) {
        level->push_back(LessonTreeNode{segment, -1, {}});
        folder = &level->back();
      }
      level = &folder->children;
    }
    level->push_back(LessonTreeNode{row[kListTitleColumn], id, {}});
  }
  return top;
}

bool LessonIsProtected(const AMySQLQuery& list, int id) {
  for (const auto& row : list) {
    if (LessonIdOf(row) != id) continue;
    return row.size() > static_cast<size_t>(kListProtectedColumn) && !row[kListProtectedColumn].empty();
  }
  return false;
}

}  // namespace ludrix
