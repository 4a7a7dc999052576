// The recent-files list as the File menu keeps it: a fixed array of five
// that is shifted in place, read from and written to the settings store.
#include "common/recent_files.h"

namespace ludrix {
namespace {
std::string ValueName(int i) { return "LastFile" + std::to_string(i + 1); }
}  // namespace

void RecentFiles::Load(const SettingsStore& store) {
  for (int i = 0; i < kCount; ++i) entries_[static_cast<size_t>(i)] = store.Read(ValueName(i)).value_or("");
}

void RecentFiles::Add(const std::string& path) {
  // The entry at the path's old place (or the last one) is overwritten by
  // shifting everything above it down one place.
  int from = kCount - 1;
  for (int i = 0; i < kCount; ++i) {
    if (entries_[static_cast<size_t>(i)] == path) {
      from = i;
      break;
    }
  }
  for (int i = from; i > 0; --i) entries_[static_cast<size_t>(i)] = entries_[static_cast<size_t>(i - 1)];
  entries_[0] = path;
}

bool RecentFiles::Store(SettingsStore& store) const {
  bool ok = true;
  for (int i = 0; i < kCount; ++i) ok = store.Write(ValueName(i), entries_[static_cast<size_t>(i)]) && ok;
  return ok;
}

void RecentFiles::Update(SettingsStore& store, const std::optional<std::string>& path) {
  if (path) {
    Add(*path);
  } else {
    Load(store);
  }
  Store(store);
}

}  // namespace ludrix
