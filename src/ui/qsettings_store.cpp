// Every write is synced at once and checked, so a store that cannot be
// written (read-only file, full disk) reports it and the caller keeps what
// it applied without remembering it.
#include "ui/qsettings_store.h"

#include <QSettings>

namespace ludrix::ui {

QSettingsStore::QSettingsStore(const QString& program)
    : settings_(std::make_unique<QSettings>(QString::fromLatin1(kOrganisation), program)) {}

QSettingsStore::~QSettingsStore() = default;

std::optional<std::string> QSettingsStore::Read(const std::string& name) const {
  QString key = QString::fromStdString(name);
  if (!settings_->contains(key)) return std::nullopt;
  return settings_->value(key).toString().toStdString();
}

bool QSettingsStore::Write(const std::string& name, const std::string& value) {
  if (!settings_->isWritable()) return false;
  settings_->setValue(QString::fromStdString(name), QString::fromStdString(value));
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace ludrix::ui
