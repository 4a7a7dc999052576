// The chicken world on the "Submit" page: the drawn field in a scroll area,
// the manual controls (turn left, turn right, forward, "Take") and the
// "Chicken Speed:" slider.  A timer ticks the world while the view is
// visible; the interval and the walking step follow the slider.  While the
// world runs, idle chickens decide through the automaton that the page
// hands in; otherwise they only finish what they are doing.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "chicken/chicken_world.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QTimer;

namespace kelvane {

class ChickenView : public QWidget {
  Q_OBJECT

 public:
  explicit ChickenView(QWidget* parent = nullptr);

  // Loads the world from a lesson's chicken program; the chickens stand.
  void LoadProgram(const std::string& program);
  // Every chicken starts in the automaton's initial state and decides from
  // now on, through whatever automaton the function gives at each tick (the
  // window may replace its document while the world runs).
  void Start(std::function<const ludrix::TAutomaton*()> automaton);
  void Stop();
  bool Running() const { return static_cast<bool>(automaton_); }

  // One tick as the timer runs it, then the picture is redrawn.
  void Tick();

  ludrix::chicken::TChickenWorld& World() { return world_; }
  const std::vector<ludrix::chicken::TChickenPose>& Poses() const { return poses_; }
  QLabel* Picture() const { return picture_; }
  QSlider* Speed() const { return speed_; }
  QTimer* Timer() const { return timer_; }
  QPushButton* TurnLeftButton() const { return turn_left_; }
  QPushButton* TurnRightButton() const { return turn_right_; }
  QPushButton* ForwardButton() const { return forward_; }
  QPushButton* TakeButton() const { return take_; }
  QLabel* SpeedLabel() const { return speed_label_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Redraw();
  void ApplySpeed();

  ludrix::chicken::TChickenWorld world_;
  std::vector<ludrix::chicken::TChickenPose> poses_;
  std::function<const ludrix::TAutomaton*()> automaton_;

  QScrollArea* scroll_ = nullptr;
  QLabel* picture_ = nullptr;
  QSlider* speed_ = nullptr;
  QLabel* speed_label_ = nullptr;
  QTimer* timer_ = nullptr;
  QPushButton* turn_left_ = nullptr;
  QPushButton* turn_right_ = nullptr;
  QPushButton* forward_ = nullptr;
  QPushButton* take_ = nullptr;
};

}  // namespace kelvane
