// The real services behind the window's seams: message boxes captioned
// with the program's name, the program's QSettings and the file dialogs.
#pragma once

#include <QMessageBox>
#include <QSettings>
#include <memory>

#include "common/prompter.h"
#include "common/settings_store.h"
#include "file_dialogs.h"

namespace kelvane {

class MessageBoxes : public ludrix::Prompter {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Message(const std::string& text) override;
  bool AskYesNo(const std::string& question) override;
  ludrix::Answer AskYesNoCancel(const std::string& question) override;

 private:
  QWidget* parent_ = nullptr;
};

class ProgramSettings : public ludrix::SettingsStore {
 public:
  std::optional<std::string> Read(const std::string& name) const override;
  bool Write(const std::string& name, const std::string& value) override;

 private:
  mutable QSettings settings_{"Morvane-K2", "Kelvane"};
};

class UiServices {
 public:
  UiServices() : dialogs_(nullptr) {}
  ludrix::Prompter& Prompter() { return prompter_; }
  ludrix::SettingsStore& Settings() { return settings_; }
  FileDialogs& Dialogs() { return dialogs_; }
  void SetParent(QWidget* parent) {
    prompter_.SetParent(parent);
    dialogs_ = QtFileDialogs(parent);
  }

 private:
  MessageBoxes prompter_;
  ProgramSettings settings_;
  QtFileDialogs dialogs_;
};

}  // namespace kelvane
