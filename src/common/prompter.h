// The libraries never open a window.  Failures travel back to the caller as
// an error string; what goes through a Prompter that the program injects is
// only what the user must be asked (Yes/No) or told while an operation goes
// on.  The programs pass a message-box prompter, the command line answers
// questions from its flags, and tests record what was said.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace ludrix {

enum class Answer { Yes, No, Cancel };

class Prompter {
 public:
  virtual ~Prompter() = default;
  // An information or error message; returns when the user has seen it.
  virtual void Message(const std::string& text) = 0;
  virtual bool AskYesNo(const std::string& question) = 0;
  virtual Answer AskYesNoCancel(const std::string& question) = 0;
  // The same questions where Yes is what a key press on Enter should
  // answer ("Save current Project?": one key must not throw work away).
  // Prompters without a default button answer as the plain questions.
  virtual bool AskYesNoDefaultYes(const std::string& question) { return AskYesNo(question); }
  virtual Answer AskYesNoCancelDefaultYes(const std::string& question) { return AskYesNoCancel(question); }
};

// Records every message and question and answers from a queue; when the
// queue is empty the answer is default_answer.  The command line uses it to
// answer as its flags say and to print the messages where they belong.
class RecordingPrompter : public Prompter {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  bool AskYesNo(const std::string& question) override {
    questions.push_back(question);
    return Next() == Answer::Yes;
  }
  Answer AskYesNoCancel(const std::string& question) override {
    questions.push_back(question);
    return Next();
  }

  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::deque<Answer> answers;
  Answer default_answer = Answer::No;

 private:
  Answer Next() {
    if (answers.empty()) return default_answer;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
};

// Says nothing and answers every question the same way.
class SilentPrompter : public Prompter {
 public:
  explicit SilentPrompter(Answer answer = Answer::No) : answer_(answer) {}
  void Message(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return answer_ == Answer::Yes; }
  Answer AskYesNoCancel(const std::string&) override { return answer_; }

 private:
  Answer answer_;
};

}  // namespace ludrix
