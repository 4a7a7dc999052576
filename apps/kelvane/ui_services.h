// The real services behind the window's seams: message boxes captioned
// with the program's name, the program's settings and the file dialogs.
#pragma once

#include "ui/file_dialogs.h"
#include "ui/message_box_prompter.h"
#include "ui/qsettings_store.h"

namespace kelvane {

using ludrix::ui::FileDialogs;
using ludrix::ui::QtFileDialogs;

class UiServices {
 public:
  UiServices() : settings_("Kelvane"), dialogs_(nullptr) {}
  ludrix::Prompter& Prompter() { return prompter_; }
  ludrix::SettingsStore& Settings() { return settings_; }
  FileDialogs& Dialogs() { return dialogs_; }
  void SetParent(QWidget* parent) {
    prompter_ = ludrix::ui::MessageBoxPrompter("Kelvane", parent);
    dialogs_ = QtFileDialogs(parent);
  }

 private:
  ludrix::ui::MessageBoxPrompter prompter_{"Kelvane"};
  ludrix::ui::QSettingsStore settings_;
  QtFileDialogs dialogs_;
};

}  // namespace kelvane
