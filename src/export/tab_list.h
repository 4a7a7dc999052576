// Tab lists: sets of state names carried as one string, the names separated
// by single tab characters.
#pragma once

#include <string>

namespace ludrix {

bool TabListContains(const std::string& list, const std::string& name);
bool TabListHasTwice(const std::string& list, const std::string& name);
// True when both lists hold the same names.  Otherwise b is replaced by the
// first name found missing: first a name of a that b lacks, else a name of
// b that a lacks.
bool TabListsEqual(const std::string& a, std::string& b);

}  // namespace ludrix
