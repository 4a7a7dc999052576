// A list of strings whose look-up compares exactly, case included.
#pragma once

#include <string>
#include <vector>

namespace ludrix {

class TStringListCS {
 public:
  void Add(const std::string& s) { items_.push_back(s); }
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
  // Index of the first entry equal to text, or -1.
  int IndexOf(const std::string& text) const {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i] == text) return static_cast<int>(i);
    }
    return -1;
  }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
};

}  // namespace ludrix
