// Message boxes and settings for the running program.  The texts carry the
// carriage returns of the message table ("\r" line breaks); Qt wants "\n".
#include "ui_services.h"

namespace kelvane {

// "\r\n" is replaced first, so "a\r\nb" becomes "a\nb" rather than "a\n\nb". Any lone "\r" left
// over then becomes "\n".
static QString BoxText(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

void MessageBoxes::Message(const std::string& text) {
  QMessageBox::information(parent_, "Kelvane", BoxText(text));
}

bool MessageBoxes::AskYesNo(const std::string& question) {
  return QMessageBox::question(parent_, "Kelvane", BoxText(question), QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

// Any button other than Yes or No maps to Cancel.
ludrix::Answer MessageBoxes::AskYesNoCancel(const std::string& question) {
  auto button = QMessageBox::question(parent_, "Kelvane", BoxText(question),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (button == QMessageBox::Yes) return ludrix::Answer::Yes;
  if (button == QMessageBox::No) return ludrix::Answer::No;
  return ludrix::Answer::Cancel;
}

std::optional<std::string> ProgramSettings::Read(const std::string& name) const {
  QVariant v = settings_.value(QString::fromStdString(name));
  // A key that was never written gives nullopt, which callers can tell apart from a stored empty
  // string.
  if (!v.isValid()) return std::nullopt;
  return v.toString().toStdString();
}

bool ProgramSettings::Write(const std::string& name, const std::string& value) {
  settings_.setValue(QString::fromStdString(name), QString::fromStdString(value));
  // sync writes to storage now, so status() reports the outcome of this write, not of an earlier
  // one.
  settings_.sync();
  return settings_.status() == QSettings::NoError;
}

}  // namespace kelvane
