// Per-user settings of one program ("Language", "LastFile1" ...).  The
// programs keep them in QSettings under the suite's organisation; the
// libraries see only this interface, so the rules that use settings are
// tested with the in-memory store.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace ludrix {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The value, or nothing when it was never written.
  virtual std::optional<std::string> Read(const std::string& name) const = 0;
  // False when the store cannot be written.
  virtual bool Write(const std::string& name, const std::string& value) = 0;
};

class MemorySettingsStore : public SettingsStore {
 public:
  std::optional<std::string> Read(const std::string& name) const override {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool Write(const std::string& name, const std::string& value) override {
    if (read_only) return false;
    values[name] = value;
    return true;
  }

  std::map<std::string, std::string> values;
  bool read_only = false;
};

}  // namespace ludrix
