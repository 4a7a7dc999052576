// The scanner test page.  Starting the animation scans the whole input
// once (the model keeps every step); the timer, the buttons and the
// position bar only move the shown position, so any position shows at
// once however long the input is.
#include "scanner_test_page.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "common/atomic_file.h"
#include "quenby_messages.h"
#include "ui/text_targets.h"

namespace quenby {

ScannerTestPage::ScannerTestPage(QuenbyContext& context, QWidget* parent) : QWidget(parent), c_(context) {
  setObjectName("ScannerTestPage");
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  run_button_ = new QPushButton("Run Scanner");
  load_button_ = new QPushButton("Load Input File");
  animate_button_ = new QPushButton("Scanner Animation");
  // The animation button stays pressed while the animation runs; its toggled signal drives
  // SetAnimation.
  animate_button_->setCheckable(true);
  for (QPushButton* b : {run_button_, load_button_, animate_button_}) buttons->addWidget(b);
  buttons->addStretch(1);
  connect(run_button_, &QPushButton::clicked, this, [this] { RunScanner(); });
  connect(load_button_, &QPushButton::clicked, this, [this] { LoadInputFile(); });
  connect(animate_button_, &QPushButton::toggled, this, [this](bool on) { SetAnimation(on); });
  layout->addLayout(buttons);
  input_caption_ = new QLabel("  Input:");
  input_ = new QPlainTextEdit;
  input_->setObjectName("ScannerInput");
  input_->setFont(QFont("DejaVu Sans Mono", 10));
  layout->addWidget(input_caption_);
  layout->addWidget(input_, 1);

  animation_panel_ = new QWidget;
  auto* grid = new QGridLayout(animation_panel_);
  grid->setContentsMargins(0, 0, 0, 0);
  possible_caption_ = new QLabel("Possible Tokens");
  possible_ = new QListWidget;
  possible_->setObjectName("PossibleTokens");
  chosen_caption_ = new QLabel("Choosen Token");
  chosen_ = new QLineEdit;
  chosen_->setReadOnly(true);
  list_caption_ = new QLabel("Tokenlist");
  token_list_ = new QPlainTextEdit;
  token_list_->setReadOnly(true);
  grid->addWidget(possible_caption_, 0, 0);
  grid->addWidget(possible_, 1, 0, 3, 1);
  grid->addWidget(chosen_caption_, 0, 1);
  grid->addWidget(chosen_, 1, 1);
  grid->addWidget(list_caption_, 2, 1);
  grid->addWidget(token_list_, 3, 1);
  auto* controls = new QHBoxLayout;
  back_ = new QToolButton;
  back_->setText("\u25C0\u25C0");
  play_ = new QToolButton;
  play_->setText("\u25B6");
  play_->setObjectName("PlayButton");
  forward_ = new QToolButton;
  forward_->setText("\u25B6\u25B6");
  slider_ = new QSlider(Qt::Horizontal);
  slider_->setObjectName("PositionBar");
  controls->addWidget(back_);
  controls->addWidget(play_);
  controls->addWidget(forward_);
  controls->addWidget(slider_, 1);
  grid->addLayout(controls, 4, 0, 1, 2);
  layout->addWidget(animation_panel_, 1);
  // The step controls stay disabled until an animation starts.
  animation_panel_->setEnabled(false);

  timer_ = new QTimer(this);
  // Each timeout moves the animation one step forward.
  timer_->setInterval(kStepMilliseconds);
  connect(timer_, &QTimer::timeout, this, [this] { StepForward(); });
  connect(play_, &QToolButton::clicked, this, [this] { TogglePlay(); });
  connect(back_, &QToolButton::clicked, this, [this] { StepBack(); });
  connect(forward_, &QToolButton::clicked, this, [this] { StepForward(); });
  // Wherever this page sets the slider's value itself, the slider's signals are blocked, so only
  // the user's moves reach SetPosition.
  connect(slider_, &QSlider::valueChanged, this, [this](int v) { SetPosition(v); });
}

void ScannerTestPage::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Caption(70, run_button_);
  t.Caption(71, load_button_);
  t.Caption(72, animate_button_);
  t.Caption(73, possible_caption_);
  t.Caption(74, chosen_caption_);
  t.Caption(75, list_caption_);
  t.Caption(76, input_caption_, "  ");
}

// The scanner runs over the editor's current text; this page does not read the result.
void ScannerTestPage::RunScanner() { c_.q.Scanner.ScanAll(S(input_->toPlainText()), true); }

void ScannerTestPage::LoadInputFile() {
  std::optional<std::string> file = c_.dialogs.AskOpenFile("Text *.txt|*.txt|All files *.*|*.*");
  if (!file) return;
  std::string text, err;
  if (!ludrix::ReadWholeFile(*file, &text, &err)) {
    c_.prompter.Message(err);
    return;
  }
  // The file's bytes are taken as UTF-8.
  input_->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool ScannerTestPage::Playing() const { return timer_->isActive(); }

void ScannerTestPage::SetAnimation(bool on) {
  // A request for the state that is already in place does nothing. This also covers the toggled
  // signal echoing a call made from code.
  if (on == animation_.Running()) return;
  {
    QSignalBlocker block(animate_button_);
    // The blocker keeps a call from code, such as from Reset, from firing toggled and running
    // SetAnimation a second time.
    animate_button_->setChecked(on);
  }
  // While the animation runs, the input is read-only and Run and Load are off. The model holds the
  // text it scanned at start, and the selection shown in the input uses offsets into that text.
  run_button_->setEnabled(!on);
  load_button_->setEnabled(!on);
  input_->setReadOnly(on);
  animation_panel_->setEnabled(on);
  timer_->stop();
  play_->setText("\u25B6");
  if (!on) {
    animation_.Stop();
    QSignalBlocker block(slider_);
    slider_->setRange(0, 0);
    slider_->setValue(0);
    ShowPosition();
    return;
  }
  std::string err;
  if (!animation_.Start(c_.q.Scanner, S(input_->toPlainText()), &err)) {
    // When no step was made and the error starts with "RegExp error" (rfind at 0 tests the
    // prefix), the expression error itself is shown. Otherwise message 184 is shown. Either way
    // the slider below still covers the steps that were made.
    if (animation_.StepCount() == 0 && err.rfind("RegExp error", 0) == 0) {
      c_.prompter.Message(err);
    } else {
      c_.prompter.Message(c_.T(kAnimationRefused));
    }
  }
  QSignalBlocker block(slider_);
  // Positions run from 0 to StepCount, so 5 steps give the 6 positions 0 to 5.
  slider_->setRange(0, animation_.StepCount());
  slider_->setValue(0);
  ShowPosition();
}

void ScannerTestPage::TogglePlay() {
  // Play does nothing while no animation runs.
  if (!animation_.Running()) return;
  if (timer_->isActive()) {
    timer_->stop();
    play_->setText("\u25B6");
  } else {
    timer_->start();
    play_->setText("\u23F8");
  }
}

void ScannerTestPage::StepForward() {
  // Forward fails at the last step, and the timer stops there.
  if (!animation_.Forward()) {
    timer_->stop();
    play_->setText("\u25B6");
    return;
  }
  QSignalBlocker block(slider_);
  slider_->setValue(animation_.Position());
  ShowPosition();
  // The timer also stops as soon as the last step is reached, for example Position 5 of StepCount
  // 5, so the play button does not stay in its pause state.
  if (animation_.Position() == animation_.StepCount()) {
    timer_->stop();
    play_->setText("\u25B6");
  }
}

void ScannerTestPage::StepBack() {
  if (!animation_.Back()) return;
  QSignalBlocker block(slider_);
  slider_->setValue(animation_.Position());
  ShowPosition();
}

void ScannerTestPage::SetPosition(int position) {
  animation_.SetPosition(position);
  QSignalBlocker block(slider_);
  // The slider is set back to the model's position, so it shows the position the model actually
  // holds.
  slider_->setValue(animation_.Position());
  ShowPosition();
}

void ScannerTestPage::ShowPosition() {
  possible_->clear();
  const std::vector<std::string> lines = animation_.PossibleTokens();
  for (const std::string& line : lines) possible_->addItem(Q(line));
  const int chosen = animation_.ChosenCandidate();
  // ChosenCandidate is -1 when no candidate is chosen; otherwise that row is selected and set in
  // bold.
  if (chosen >= 0) {
    possible_->setCurrentRow(chosen);
    QFont bold = possible_->font();
    bold.setBold(true);
    possible_->item(chosen)->setFont(bold);
  }
  chosen_->setText(Q(animation_.ChosenToken()));
  // The list of a long input is shown by its end, where the animation is;
  // a text of hundreds of kilobytes would stall every step.
  constexpr size_t kShownList = 20000;
  std::string list = animation_.TokenList();
  // A 25000-byte list is shown as an ellipsis followed by its last 20000 bytes.
  if (list.size() > kShownList) list = "\u2026" + list.substr(list.size() - kShownList);
  token_list_->setPlainText(QString::fromUtf8(list.data(), static_cast<qsizetype>(list.size())));
  // The consumed characters, selected in the input.  Offsets count bytes of
  // the UTF-8 text; the editor counts UTF-16 units.
  const auto [offset, length] = animation_.Consumed();
  QTextCursor cursor(input_->document());
  if (length > 0) {
    const std::string& text = animation_.Input();
    // The byte offset is turned into UTF-16 units by decoding the prefix. For the input "ä+1", "+"
    // has byte offset 2 but position 1, because "ä" takes two UTF-8 bytes and one UTF-16 unit.
    const int start = QString::fromUtf8(text.data(), static_cast<qsizetype>(offset)).size();
    const int size = QString::fromUtf8(text.data() + offset, static_cast<qsizetype>(length)).size();
    cursor.setPosition(start);
    cursor.setPosition(start + size, QTextCursor::KeepAnchor);
  }
  // With nothing consumed the cursor sits at position 0 with no selection, which clears the
  // previous step's highlight.
  input_->setTextCursor(cursor);
}

void ScannerTestPage::Reset() {
  // The animation is stopped first so that the input is editable again before it is cleared.
  SetAnimation(false);
  input_->clear();
}

}  // namespace quenby
