// The open, save and font dialogs of the window, behind a small interface
// so the tests can answer them without a modal dialog.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace ludrix::ui {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Filters are written "Caption|*.ext|Caption|*.ext"; nothing = cancelled.
  virtual std::optional<std::string> AskOpenFile(const std::string& filter) = 0;
  virtual std::optional<std::string> AskSaveFile(const std::string& filter, const std::string& proposal) = 0;
  // A font family, the dialog preset with the current one.
  virtual std::optional<std::string> AskFontFamily(const std::string& current) = 0;
};

// The real dialogs.
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> AskOpenFile(const std::string& filter) override;
  std::optional<std::string> AskSaveFile(const std::string& filter, const std::string& proposal) override;
  std::optional<std::string> AskFontFamily(const std::string& current) override;

 private:
  QWidget* parent_;
};

// Answers from queues, for tests and scripted runs: each question takes the
// next answer (nothing = cancelled when the queue is empty) and its filter
// is kept.
class ScriptedDialogs : public FileDialogs {
 public:
  std::optional<std::string> AskOpenFile(const std::string& filter) override {
    filters.push_back(filter);
    return Next(open_answers);
  }
  std::optional<std::string> AskSaveFile(const std::string& filter, const std::string& proposal) override {
    filters.push_back(filter);
    proposals.push_back(proposal);
    return Next(save_answers);
  }
  std::optional<std::string> AskFontFamily(const std::string& current) override {
    font_presets.push_back(current);
    return Next(font_answers);
  }
  std::deque<std::optional<std::string>> open_answers, save_answers, font_answers;
  std::vector<std::string> font_presets;
  std::vector<std::string> filters;
  std::vector<std::string> proposals;  // of the save questions

 private:
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto a = q.front();
    q.pop_front();
    return a;
  }
};

// "Automaton XML|*.xml|All Files *.*|*.*" in the form QFileDialog reads.
std::string QtFilterText(const std::string& filter);

}  // namespace ludrix::ui
