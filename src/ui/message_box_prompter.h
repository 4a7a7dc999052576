// The programs' prompter: every message and question of the libraries
// becomes a message box captioned with the program's name.  Messages are
// written with CR line breaks; the box shows them as line breaks.
#pragma once

#include <QString>
#include <string>

#include "common/prompter.h"

class QWidget;

namespace ludrix::ui {

class MessageBoxPrompter : public Prompter {
 public:
  MessageBoxPrompter(QString program, QWidget* parent = nullptr) : program_(std::move(program)), parent_(parent) {}

  void Message(const std::string& text) override;
  bool AskYesNo(const std::string& question) override;
  Answer AskYesNoCancel(const std::string& question) override;
  bool AskYesNoDefaultYes(const std::string& question) override;
  Answer AskYesNoCancelDefaultYes(const std::string& question) override;

  // The text as the box shows it: CR LF and lone CR become line feeds.
  static QString DisplayText(const std::string& text);

 private:
  QString program_;
  QWidget* parent_;
};

}  // namespace ludrix::ui
