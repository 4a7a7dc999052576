// The introduction wizard: a small floating window that walks a new user
// through the pages in thirteen steps.  Each step shows its text (language
// identifiers 150 to 162) and switches to the page it talks about; the
// window itself only knows the step and asks the main window to show pages.
#pragma once

#include <QWidget>
#include <functional>

#include "common/text_table.h"
#include "ui/text_targets.h"

class QPushButton;
class QTextBrowser;

namespace kelvane {

// The steps' built-in English texts.
void DefineWizardTexts(ludrix::TTextTable& texts);

class TIntroductionWizard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSteps = 13;

  TIntroductionWizard(const ludrix::TTextTable& texts, QWidget* parent = nullptr);
  void RegisterTexts(ludrix::ui::TextTargets& t);

  // Opens at step 0.
  void Start();
  void NextStep();
  void PreviousStep();
  int Step() const { return step_; }
  QString StepText() const;
  // The page index (TMainForm::Page) of a step.
  static int PageOfStep(int step);

  // Shows a page unless it is the active one already.
  std::function<void(int page)> show_page;

 private:
  void ShowStep();

  const ludrix::TTextTable& texts_;
  int step_ = 0;
  QTextBrowser* text_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace kelvane
