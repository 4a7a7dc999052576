// The "Scanner Test" page: the input editor, "Run Scanner", "Load Input
// File", and the "Scanner Animation" with its candidate list, chosen
// token, token list and position bar.  The animation's content comes from
// the library's animation model; the page shows its position.
#pragma once

#include <QWidget>

#include "quenby/scanner_animation.h"
#include "quenby_context.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

namespace ludrix::ui {
class TextTargets;
}

namespace quenby {

class ScannerTestPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kStepMilliseconds = 2000;

  ScannerTestPage(QuenbyContext& context, QWidget* parent = nullptr);
  void RegisterTexts(ludrix::ui::TextTargets& t);

  void RunScanner();
  void LoadInputFile();
  void SetAnimation(bool on);
  void TogglePlay();
  void StepForward();
  void StepBack();
  void SetPosition(int position);
  // New project: animation off, input emptied.
  void Reset();

  bool Animating() const { return animation_.Running(); }
  bool Playing() const;
  const ludrix::quenby::TScannerAnimation& Animation() const { return animation_; }
  QPlainTextEdit* Input() const { return input_; }
  QListWidget* PossibleTokens() const { return possible_; }
  QLineEdit* ChosenToken() const { return chosen_; }
  QPlainTextEdit* TokenList() const { return token_list_; }
  QSlider* PositionBar() const { return slider_; }
  QPushButton* AnimationButton() const { return animate_button_; }

 private:
  void ShowPosition();

  QuenbyContext& c_;
  ludrix::quenby::TScannerAnimation animation_;
  QLabel* input_caption_ = nullptr;
  QPlainTextEdit* input_ = nullptr;
  QPushButton* run_button_ = nullptr;
  QPushButton* load_button_ = nullptr;
  QPushButton* animate_button_ = nullptr;
  QWidget* animation_panel_ = nullptr;
  QLabel* possible_caption_ = nullptr;
  QListWidget* possible_ = nullptr;
  QLabel* chosen_caption_ = nullptr;
  QLineEdit* chosen_ = nullptr;
  QLabel* list_caption_ = nullptr;
  QPlainTextEdit* token_list_ = nullptr;
  QToolButton* play_ = nullptr;
  QToolButton* back_ = nullptr;
  QToolButton* forward_ = nullptr;
  QSlider* slider_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace quenby
