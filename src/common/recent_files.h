// The five most recently used files of a program, newest first, kept in
// the program's settings as "LastFile1" to "LastFile5".
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/settings_store.h"

namespace ludrix {

class RecentFiles {
 public:
  static constexpr int kCount = 5;

  // Reads the five entries (missing values read as empty).
  void Load(const SettingsStore& store);
  // Moves path to the top: an entry already in the list moves up and the
  // ones above it move down one place; a new path pushes the last out.
  void Add(const std::string& path);
  // Writes all five entries back; false when the store refused.
  bool Store(SettingsStore& store) const;

  // Both steps together, as the File menu does after every open and save:
  // with no path the list is only loaded and written back.
  void Update(SettingsStore& store, const std::optional<std::string>& path);

  const std::array<std::string, kCount>& Entries() const { return entries_; }
  const std::string& Entry(int i) const { return entries_[static_cast<size_t>(i)]; }

 private:
  std::array<std::string, kCount> entries_;
};

}  // namespace ludrix
