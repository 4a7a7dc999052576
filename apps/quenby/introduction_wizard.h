// The introduction wizard: a small window beside the pages that walks
// through building the calculator compiler in nineteen steps, switching to
// the page each step talks about.  (A shared wizard window for every
// program is on its way into the frame; this one keeps to what Quenby
// needs until then.)
#pragma once

#include <QDialog>
#include <functional>

#include "common/text_table.h"

class QLabel;
class QPushButton;

namespace ludrix::ui {
class TextTargets;
}

namespace quenby {

class IntroductionWizard : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLastStep = 19;

  IntroductionWizard(const ludrix::TTextTable& texts, QWidget* parent = nullptr);
  void RegisterTexts(ludrix::ui::TextTargets& t);
  void SetStep(int step);
  int Step() const { return step_; }
  QString Text() const;
  // The page a step shows (-1: stays); current is the page shown now.
  static int PageOfStep(int step, int current);
  std::function<void(int page)> show_page;
  std::function<int()> current_page;

 private:
  const ludrix::TTextTable& texts_;
  QLabel* text_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  int step_ = 0;
};

}  // namespace quenby
