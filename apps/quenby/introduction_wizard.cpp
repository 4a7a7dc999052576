/*
 * Runs the introduction wizard's window. The Previous and Next buttons move a step counter, and
 * SetStep clamps the counter, shows that step's text from the text table, updates the buttons and
 * asks the window to switch to the page the step is about. current_page and show_page, set by the
 * owner, link the wizard to the window's pages.
 */
#include "introduction_wizard.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "quenby_messages.h"
#include "ui/text_targets.h"

namespace quenby {

IntroductionWizard::IntroductionWizard(const ludrix::TTextTable& texts, QWidget* parent)
    : QDialog(parent), texts_(texts) {
  setObjectName("Wizard");
  setWindowTitle("Wizard");
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel;
  text_->setObjectName("WizardText");
  text_->setWordWrap(true);
  text_->setMinimumSize(380, 110);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(text_, 1);
  auto* row = new QHBoxLayout;
  previous_ = new QPushButton("Previous Step");
  next_ = new QPushButton("Next Step");
  close_ = new QPushButton("Close");
  row->addWidget(previous_);
  row->addWidget(next_);
  row->addStretch(1);
  row->addWidget(close_);
  layout->addLayout(row);
  connect(previous_, &QPushButton::clicked, this, [this] { SetStep(step_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { SetStep(step_ + 1); });
  // Close only hides the dialog, so the step and text survive until it is shown again.
  connect(close_, &QPushButton::clicked, this, [this] { hide(); });
}

void IntroductionWizard::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Property(40, this, "windowTitle");
  t.Caption(41, close_);
  t.Caption(42, previous_);
  t.Caption(43, next_);
  // A language change re-runs SetStep on the current step, so the shown text is re-read in the new
  // language.
  t.Custom(kWizardFirst + 0, [this](const QString&) { SetStep(step_); });
}

// Steps 0 and 18 switch only when the given page is not already shown. Step 19 and steps out of
// range keep the current page. For example, step 18 while on page 5 returns -1, and while on page
// 2 returns 5.
int IntroductionWizard::PageOfStep(int step, int current) {
  if (step == 0) return current != 0 ? 0 : -1;
  if (step >= 1 && step <= 6) return 2;
  if (step >= 7 && step <= 16) return 4;
  if (step == 17) return 5;
  if (step == 18) return current != 5 ? 5 : -1;
  return -1;
}

QString IntroductionWizard::Text() const { return text_->text(); }

void IntroductionWizard::SetStep(int step) {
  // Clamps to 0 through 19, so clicking Next on the last step does nothing.
  step_ = std::max(0, std::min(step, kLastStep));
  // A step at or beyond kWizardSteps keeps the text that is already shown.
  if (step_ < kWizardSteps) text_->setText(QString::fromStdString(texts_.Text(kWizardFirst + step_)));
  previous_->setEnabled(step_ > 0);
  next_->setEnabled(step_ < kLastStep);
  // Without a current_page callback, page 0 counts as shown.
  const int page = PageOfStep(step_, current_page ? current_page() : 0);
  if (page >= 0 && show_page) show_page(page);
}

}  // namespace quenby
