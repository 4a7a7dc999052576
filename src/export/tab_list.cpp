// Tab-list look-ups.  Names are compared exactly; an empty list holds no
// name at all (not one empty name), so it equals only another empty list.
#include "export/tab_list.h"

#include <algorithm>
#include <vector>

namespace ludrix {
namespace {

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> names;
  if (list.empty()) return names;
  size_t start = 0;
  while (true) {
    const size_t tab = list.find('\t', start);
    names.push_back(list.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return names;
}

long Count(const std::string& list, const std::string& name) {
  const std::vector<std::string> names = Split(list);
  return std::count(names.begin(), names.end(), name);
}

}  // namespace

bool TabListContains(const std::string& list, const std::string& name) { return Count(list, name) > 0; }

bool TabListHasTwice(const std::string& list, const std::string& name) { return Count(list, name) > 1; }

bool TabListsEqual(const std::string& a, std::string& b) {
  const std::vector<std::string> names_a = Split(a);
  const std::vector<std::string> names_b = Split(b);
  for (const std::string& name : names_a) {
    if (std::find(names_b.begin(), names_b.end(), name) == names_b.end()) {
      b = name;
      return false;
    }
  }
  for (const std::string& name : names_b) {
    if (std::find(names_a.begin(), names_a.end(), name) == names_a.end()) {
      b = name;
      return false;
    }
  }
  return true;
}

}  // namespace ludrix
