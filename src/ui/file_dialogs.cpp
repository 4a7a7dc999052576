// The file dialogs over QFileDialog.  The filters keep their two-column
// "caption|pattern" form in the window code and are turned into Qt's
// "caption (pattern)" lines here.
#include "ui/file_dialogs.h"

#include <QFileDialog>
#include <QFontDialog>

namespace ludrix::ui {

// Turns "caption|pattern" pairs into Qt filter lines joined by ";;". For example,
// "Text|*.txt|All|*.*" becomes "Text (*.txt);;All (*.*)". An empty filter gives "", and a trailing
// caption with no bar is dropped.
std::string QtFilterText(const std::string& filter) {
  std::string result;
  size_t pos = 0;
  while (pos <= filter.size()) {
    size_t bar = filter.find('|', pos);
    if (bar == std::string::npos) break;
    size_t end = filter.find('|', bar + 1);
    // The last pattern ends at the end of the string instead of at a bar.
    if (end == std::string::npos) end = filter.size();
    std::string caption = filter.substr(pos, bar - pos);
    std::string pattern = filter.substr(bar + 1, end - bar - 1);
    if (!result.empty()) result += ";;";
    result += caption + " (" + pattern + ")";
    pos = end + 1;
  }
  return result;
}

std::optional<std::string> QtFileDialogs::AskOpenFile(const std::string& filter) {
  QString name = QFileDialog::getOpenFileName(parent_, QString(), QString(),
                                              QString::fromStdString(QtFilterText(filter)));
  // An empty name means the user cancelled the dialog.
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::optional<std::string> QtFileDialogs::AskSaveFile(const std::string& filter, const std::string& proposal) {
  QString name = QFileDialog::getSaveFileName(parent_, QString(), QString::fromStdString(proposal),
                                              QString::fromStdString(QtFilterText(filter)));
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

std::optional<std::string> QtFileDialogs::AskFontFamily(const std::string& current) {
  bool ok = false;
  // The dialog starts at the current family in 12 point. Only the chosen family is returned; size
  // and style are discarded.
  QFont font = QFontDialog::getFont(&ok, QFont(QString::fromStdString(current), 12), parent_);
  if (!ok) return std::nullopt;
  return font.family().toStdString();
}

}  // namespace ludrix::ui
