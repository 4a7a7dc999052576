// The message table.  The texts themselves belong to the programs, which
// fill a table with their built-in texts and let their language file
// replace them by the same identifiers.
#include "common/text_table.h"

namespace ludrix {

bool TTextTable::Set(int id, const std::string& value) {
  auto it = texts_.find(id);
  if (it == texts_.end()) return false;
  it->second = value;
  return true;
}

const std::string& TTextTable::Text(int id) const {
  static const std::string empty;
  auto it = texts_.find(id);
  return it == texts_.end() ? empty : it->second;
}

}  // namespace ludrix
