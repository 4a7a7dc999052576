// The built-in texts follow the walk through the program: the alphabet,
// an expression, its normal form and the comparison, the graphs, a text to
// search, and the editing commands.
#include "introduction_wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace sorvel {

namespace {

// One built-in text per step, copied into texts_ by the constructor until SetText replaces it.
const char* const kBuiltinTexts[IntroductionWizard::kSteps] = {
    "Welcome to Sorvel! This wizard shows you in a few steps how to turn a regular expression into automata.",
    "First define the alphabet of your expression: use \"Add Alphabet Item\" for each symbol, or take a "
    "\"Predefined Alphabet\". For the example take a, b, c.",
    "Now type your regular expression on the \"RegExp\" page, for example aa+bb+cc.",
    "Below it you see the normalised expression. You can also compare your expression with a second one: "
    "Sorvel tells you whether both define the same language, and if not, a shortest word that tells them apart.",
    "\"Show NEA\" builds the automaton with epsilon transitions, the one without them, the deterministic one and "
    "the minimal one, each on its own graph tab.",
    "On the \"Simulation\" page type a text, for example: In this text bubble some strange words occur we just "
    "accept.",
    "Every part of the text your expression matches is shown blue and bold. \"Replace all with ...\" replaces "
    "the matches, \"Only keep matched\" keeps nothing else, and \"back to last version\" undoes either.",
    "That is all. Have fun with regular expressions!"};

}  // namespace

int IntroductionWizard::PageOfStep(int step) {
  // Steps 0 and 1 go to pages 0 and 1, steps 2 to 4 to page 2 and steps 5 to 7 to page 3.
  // Out-of-range steps are clamped first, so -1 gives page 0 and 8 gives page 3.
  static const int pages[kSteps] = {0, 1, 2, 2, 2, 3, 3, 3};
  return pages[std::clamp(step, 0, kSteps - 1)];
}

IntroductionWizard::IntroductionWizard(QWidget* parent) : QDialog(parent) {
  setObjectName("IntroductionWizard");
  setWindowTitle("Wizard");
  // Not modal, so the user can work on the page the wizard points to while it stays open.
  setModal(false);
  for (int i = 0; i < kSteps; ++i) texts_[i] = kBuiltinTexts[i];
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel;
  text_->setWordWrap(true);
  text_->setMinimumSize(360, 110);
  text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  layout->addWidget(text_, 1);
  auto* buttons = new QHBoxLayout;
  previous_button = new QPushButton("Previous Step");
  next_button = new QPushButton("Next Step");
  close_button = new QPushButton("Close");
  buttons->addWidget(previous_button);
  buttons->addWidget(next_button);
  buttons->addStretch();
  buttons->addWidget(close_button);
  layout->addLayout(buttons);
  connect(previous_button, &QPushButton::clicked, this, [this] { PreviousStep(); });
  connect(next_button, &QPushButton::clicked, this, [this] { NextStep(); });
  // Close only hides the window; the step and the texts remain for the next time it shows.
  connect(close_button, &QPushButton::clicked, this, [this] { hide(); });
}

void IntroductionWizard::ShowStep(int step) {
  // Clamped to kSteps, not kSteps - 1: after NextStep at step 7 the step is 8, which disables Next
  // but leaves step 7's text and page on screen.
  step_ = std::clamp(step, 0, kSteps);
  previous_button->setEnabled(step_ > 0);
  next_button->setEnabled(step_ < kSteps);
  if (step_ == kSteps) return;
  text_->setText(texts_[step_]);
  // The page callback is optional; without an owner only the text changes.
  if (on_show_page) on_show_page(PageOfStep(step_));
}

void IntroductionWizard::SetText(int step, const QString& text) {
  // Out-of-range steps are ignored, so step 8 can never receive a text.
  if (step < 0 || step >= kSteps) return;
  texts_[step] = text;
  // The label changes only when the edited step is the one showing.
  if (step == step_) text_->setText(text);
}

// Reads the label, which at step 8 still holds step 7's text.
QString IntroductionWizard::CurrentText() const { return text_->text(); }

}  // namespace sorvel
