// The introduction wizard: a small window that walks a newcomer through the
// program in eight steps, each a text and the page it is about.  The window
// only shows the text and asks its owner to show the step's page; the
// texts are interface texts the language file replaces.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace sorvel {

class IntroductionWizard : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSteps = 8;
  // The page index each step shows.
  static int PageOfStep(int step);

  explicit IntroductionWizard(QWidget* parent = nullptr);
  // Shows step (0 to 7); step 8 shows nothing new.
  void ShowStep(int step);
  int Step() const { return step_; }
  void SetText(int step, const QString& text);
  void NextStep() { ShowStep(step_ + 1); }
  void PreviousStep() { ShowStep(step_ - 1); }
  QString CurrentText() const;

  std::function<void(int page)> on_show_page;
  QPushButton* close_button = nullptr;
  QPushButton* previous_button = nullptr;
  QPushButton* next_button = nullptr;

 private:
  QLabel* text_ = nullptr;
  QString texts_[kSteps];
  int step_ = 0;
};

}  // namespace sorvel
