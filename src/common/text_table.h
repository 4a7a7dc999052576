// The message texts of a program by identifier.  Every message keeps its
// built-in English text until a language file replaces it; texts that have
// no built-in form (a program's type information, say) are empty until
// then.  A program's language dispatcher offers each entry to its table
// first.  The programs define their own tables.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ludrix {

class TTextTable {
 public:
  TTextTable() = default;
  TTextTable(std::initializer_list<std::pair<const int, std::string>> builtin) : texts_(builtin) {}

  // Declares a message with its built-in text.
  void Define(int id, std::string builtin) { texts_[id] = std::move(builtin); }
  // Replaces a declared message; false (and nothing stored) for an
  // identifier the table does not declare.
  bool Set(int id, const std::string& value);
  bool Has(int id) const { return texts_.count(id) != 0; }
  // Every declared identifier, in ascending order.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& [id, text] : texts_) ids.push_back(id);
    return ids;
  }
  // The current text; empty for an undeclared identifier.
  const std::string& Text(int id) const;
  const std::string& operator[](int id) const { return Text(id); }

 private:
  std::map<int, std::string> texts_;
};

}  // namespace ludrix
