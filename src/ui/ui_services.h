// The real services behind a program window's seams: message boxes
// captioned with the program's name, the program's settings and the file
// dialogs, and the launcher of hand-overs.  The window is made after the services (it takes them in its
// constructor), so the boxes and dialogs get their parent afterwards.
#pragma once

#include <QString>

#include "ui/file_dialogs.h"
#include "ui/message_box_prompter.h"
#include "ui/qsettings_store.h"
#include "ui/sibling_launcher.h"

namespace ludrix::ui {

class UiServices {
 public:
  explicit UiServices(const QString& program)
      : program_(program), prompter_(program), settings_(program), dialogs_(nullptr) {}
  ludrix::Prompter& Prompter() { return prompter_; }
  ludrix::SettingsStore& Settings() { return settings_; }
  FileDialogs& Dialogs() { return dialogs_; }
  ProgramLauncher& Launcher() { return launcher_; }
  void SetParent(QWidget* parent) {
    prompter_ = MessageBoxPrompter(program_, parent);
    dialogs_ = QtFileDialogs(parent);
  }

 private:
  QString program_;
  MessageBoxPrompter prompter_;
  QSettingsStore settings_;
  QtFileDialogs dialogs_;
  QtProgramLauncher launcher_;
};

}  // namespace ludrix::ui
