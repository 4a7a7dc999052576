// IntroductionWizard: the small floating window that walks a newcomer
// through a program, one step at a time.  A program describes its wizard
// as a table of steps, each a text identifier of its language file and the
// page the step talks about; the window shows the step's current text
// (built in, or from the language file) and asks its owner to show the
// page.  Previous and Next stop at the first and the last step.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "common/text_table.h"

class QPushButton;
class QTextBrowser;

namespace ludrix::ui {

struct WizardStep {
  int text_id;
  int page;
  const char* builtin = "";  // the English text until a language file replaces it
};

class IntroductionWizard : public QWidget {
  Q_OBJECT

 public:
  // texts outlives the wizard (the window's text table, which the language
  // file updates).
  IntroductionWizard(const ludrix::TTextTable& texts, std::vector<WizardStep> steps, QWidget* parent = nullptr);

  // Opens at the first step.
  void Start();
  void NextStep() { ShowStep(step_ + 1); }
  void PreviousStep() { ShowStep(step_ - 1); }
  void ShowStep(int step);
  int Step() const { return step_; }
  int StepCount() const { return static_cast<int>(steps_.size()); }
  QString StepText() const;
  // Shows the current step's text again (after a language change).
  void RefreshText();

  std::function<void(int page)> show_page;

  QPushButton* CloseButton() const { return close_; }
  QPushButton* PreviousButton() const { return previous_; }
  QPushButton* NextButton() const { return next_; }

 private:
  const ludrix::TTextTable& texts_;
  std::vector<WizardStep> steps_;
  int step_ = 0;
  QTextBrowser* text_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace ludrix::ui
