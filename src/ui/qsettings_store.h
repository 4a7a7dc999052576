// The programs' settings store: QSettings under the organisation
// "Morvane-K2" and the program's name, with the value names the libraries
// use ("Language", "LastFile1" ...).
#pragma once

#include <QString>
#include <memory>

#include "common/settings_store.h"

class QSettings;

namespace ludrix::ui {

class QSettingsStore : public SettingsStore {
 public:
  static constexpr const char* kOrganisation = "Morvane-K2";

  explicit QSettingsStore(const QString& program);
  ~QSettingsStore() override;

  std::optional<std::string> Read(const std::string& name) const override;
  bool Write(const std::string& name, const std::string& value) override;

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace ludrix::ui
