// The open and save dialogs of the window, behind a small interface so the
// tests can answer them without a modal dialog.
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace ludrix::ui {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Filters are written "Caption|*.ext|Caption|*.ext"; nothing = cancelled.
  virtual std::optional<std::string> AskOpenFile(const std::string& filter) = 0;
  virtual std::optional<std::string> AskSaveFile(const std::string& filter, const std::string& proposal) = 0;
};

// The real dialogs.
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> AskOpenFile(const std::string& filter) override;
  std::optional<std::string> AskSaveFile(const std::string& filter, const std::string& proposal) override;

 private:
  QWidget* parent_;
};

// "Automaton XML|*.xml|All Files *.*|*.*" in the form QFileDialog reads.
std::string QtFilterText(const std::string& filter);

}  // namespace ludrix::ui
