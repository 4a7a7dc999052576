// The chicken world's widget.  The world is drawn through the suite's
// raster canvas into a picture shown by a label, so the screen shows
// exactly what the drawing code produces; the scroll area centres the
// field and lets a large one scroll.  The timer runs only while the widget
// is visible, so a world on a page the user left costs nothing.
#include "chicken_view.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "chicken/chicken_drawing.h"
#include "raster/qpainter_canvas.h"

namespace kelvane {

using ludrix::chicken::Action;
using ludrix::chicken::TChickenWorld;

ChickenView::ChickenView(QWidget* parent) : QWidget(parent) {
  setObjectName("ChickenView");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Base);
  picture_ = new QLabel;
  picture_->setObjectName("ChickenPicture");
  scroll_->setWidget(picture_);
  layout->addWidget(scroll_, 1);

  auto* controls = new QHBoxLayout;
  turn_left_ = new QPushButton("Turn left");
  turn_right_ = new QPushButton("Turn right");
  forward_ = new QPushButton("Forward");
  take_ = new QPushButton("Take");
  for (QPushButton* b : {turn_left_, forward_, turn_right_, take_}) controls->addWidget(b);
  controls->addSpacing(20);
  speed_label_ = new QLabel("Chicken Speed:");
  controls->addWidget(speed_label_);
  speed_ = new QSlider(Qt::Horizontal);
  speed_->setRange(1, 90);
  speed_->setValue(50);
  speed_->setMinimumWidth(160);
  controls->addWidget(speed_);
  controls->addStretch(1);
  layout->addLayout(controls);

  connect(turn_left_, &QPushButton::clicked, this, [this] { world_.Act(Action::TurnLeft); });
  connect(turn_right_, &QPushButton::clicked, this, [this] { world_.Act(Action::TurnRight); });
  connect(forward_, &QPushButton::clicked, this, [this] { world_.Act(Action::Forward); });
  connect(take_, &QPushButton::clicked, this, [this] { world_.Act(Action::PickUp); });

  timer_ = new QTimer(this);
  timer_->setInterval(50);
  connect(timer_, &QTimer::timeout, this, &ChickenView::Tick);
  connect(speed_, &QSlider::valueChanged, this, [this] { ApplySpeed(); });
  ApplySpeed();
  LoadProgram("");
}

void ChickenView::ApplySpeed() { timer_->setInterval(TChickenWorld::IntervalOf(speed_->value())); }

void ChickenView::LoadProgram(const std::string& program) {
  automaton_ = nullptr;
  world_.Load(program);
  // the first picture shows everyone standing where the program put them
  poses_ = world_.Tick(nullptr, false, 2);
  Redraw();
}

void ChickenView::Start(std::function<const ludrix::TAutomaton*()> automaton) {
  automaton_ = std::move(automaton);
  if (const ludrix::TAutomaton* a = automaton_ ? automaton_() : nullptr) world_.StartIn(*a);
}

void ChickenView::Stop() { automaton_ = nullptr; }

void ChickenView::Tick() {
  const int step = TChickenWorld::StepOf(TChickenWorld::IntervalOf(speed_->value()));
  const ludrix::TAutomaton* a = automaton_ ? automaton_() : nullptr;
  poses_ = world_.Tick(a, a != nullptr, step);
  Redraw();
}

void ChickenView::Redraw() {
  const int width = world_.Width() * ludrix::chicken::kTileSize;
  const int height = world_.Height() * ludrix::chicken::kTileSize;
  ludrix::QPainterCanvas canvas(width, height);
  ludrix::chicken::DrawWorld(canvas, world_, poses_);
  // the field grows by whole multiples to fill the page, so its tiles stay
  // sharp; a field larger than the page keeps its size and scrolls
  const QSize room = scroll_->viewport()->size();
  const int factor = std::max(1, std::min(room.width() / std::max(1, width), room.height() / std::max(1, height)));
  QImage image = canvas.Image();
  if (factor > 1) image = image.scaled(width * factor, height * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  picture_->setPixmap(QPixmap::fromImage(image));
  picture_->resize(image.size());
}

void ChickenView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Redraw();
}

void ChickenView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  timer_->start();
}

void ChickenView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_->stop();
}

}  // namespace kelvane
