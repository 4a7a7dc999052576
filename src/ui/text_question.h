// TextQuestion: the one-line question a window asks ("New name...",
// "Predefined Alphabet", a symbol to insert).  The window holds the
// interface; the programs pass the input dialog, tests a scripted answer.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace ludrix::ui {

class TextQuestion {
 public:
  virtual ~TextQuestion() = default;
  // The typed text, or nothing when the user cancelled.
  virtual std::optional<std::string> AskText(const std::string& title, const std::string& label,
                                             const std::string& proposal) = 0;
};

// The input dialog, over the parent window.
class InputDialogQuestion : public TextQuestion {
 public:
  explicit InputDialogQuestion(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> AskText(const std::string& title, const std::string& label,
                                     const std::string& proposal) override;

 private:
  QWidget* parent_;
};

// Answers from a queue (nothing = cancelled once the queue is empty) and
// remembers what was asked.
class ScriptedTextQuestion : public TextQuestion {
 public:
  std::optional<std::string> AskText(const std::string& title, const std::string& label,
                                     const std::string& proposal) override {
    asked.push_back({title, label, proposal});
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> a = answers.front();
    answers.pop_front();
    return a;
  }
  struct Asked {
    std::string title, label, proposal;
  };
  std::deque<std::optional<std::string>> answers;
  std::vector<Asked> asked;
};

}  // namespace ludrix::ui
