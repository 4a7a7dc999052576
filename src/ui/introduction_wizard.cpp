/*
 * Builds the wizard's floating tool window and steps through its table of steps. Start and every
 * button go through ShowStep, which clamps the index and enables Previous and Next. It then shows
 * the step's text from the shared text table and asks the owner's show_page callback to show the
 * step's page. Close only hides the window, so the current step is kept.
 */
#include "ui/introduction_wizard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace ludrix::ui {

IntroductionWizard::IntroductionWizard(const ludrix::TTextTable& texts, std::vector<WizardStep> steps, QWidget* parent)
    : QWidget(parent, Qt::Tool), texts_(texts), steps_(std::move(steps)) {
  setObjectName("IntroductionWizard");
  setWindowTitle("Introduction Wizard");
  auto* layout = new QVBoxLayout(this);
  text_ = new QTextBrowser;
  layout->addWidget(text_, 1);
  auto* buttons = new QHBoxLayout;
  previous_ = new QPushButton("Previous Step");
  next_ = new QPushButton("Next Step");
  close_ = new QPushButton("Close");
  buttons->addWidget(previous_);
  buttons->addWidget(next_);
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  connect(previous_, &QPushButton::clicked, this, [this] { PreviousStep(); });
  connect(next_, &QPushButton::clicked, this, [this] { NextStep(); });
  connect(close_, &QPushButton::clicked, this, [this] { hide(); });
  resize(420, 300);
}

void IntroductionWizard::Start() {
  show();
  raise();
  ShowStep(0);
}

void IntroductionWizard::ShowStep(int step) {
  if (steps_.empty()) return;
  // Requests past either end stop there: with 5 steps, ShowStep(7) shows step 4 and ShowStep(-1)
  // shows step 0.
  step_ = std::clamp(step, 0, StepCount() - 1);
  previous_->setEnabled(step_ > 0);
  next_->setEnabled(step_ < StepCount() - 1);
  RefreshText();
  if (show_page) show_page(steps_[step_].page);
}

QString IntroductionWizard::StepText() const {
  if (steps_.empty()) return {};
  return QString::fromStdString(texts_.Text(steps_[step_].text_id));
}

void IntroductionWizard::RefreshText() { text_->setPlainText(StepText()); }

}  // namespace ludrix::ui
