// The Simulation page.  The graph picture sits above a tab box with the
// simulation table, the output and the list of words; the settings run
// down the left side.
//
// Each tick of the animation timer shows one cell of the table: the cell is
// drawn, the move that reached it (transition and label) is marked on the
// graph, and a Mealy label's output is written; the state reached is marked
// at the start of the next tick, where a Moore state's output is written.
// The last tick leaves the state marked.
#include "simulation_page.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "automaton/automaton_scheme_code.h"
#include "automaton_export/pushdown_acceptance.h"
#include "common/atomic_file.h"
#include "kelvane_messages.h"
#include "raster/qpainter_canvas.h"

namespace kelvane {

namespace {

// Q and S convert between std::string and QString for the widget calls below.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Moore and Moore-like Mealy kinds are the two that produce output. This test decides whether the
// Output tab is shown and whether outputs are collected.
bool Transducer(const ludrix::TAutomaton& a) { return a.IsKind(ludrix::kKindMOORE) || a.IsKind(ludrix::kKindMEALY); }

}  // namespace

// A picture shown at its own size; a repaint copies only the exposed part.
class TPictureView : public QWidget {
 public:
  // Mouse tracking delivers move events without a button held. The table's hover hints depend on
  // this.
  explicit TPictureView(QWidget* parent = nullptr) : QWidget(parent) { setMouseTracking(true); }
  // The widget takes the image's exact size so the scroll area scrolls over it. A null image still
  // leaves a 1×1 widget.
  void SetPicture(const QImage& image) {
    image_ = image;
    setFixedSize(std::max(1, image_.width()), std::max(1, image_.height()));
    update();
  }
  const QImage& Picture() const { return image_; }
  std::function<void(QPoint)> on_move;

 protected:
  // Only the exposed rectangle is filled and copied. Any part of that rectangle outside the image
  // stays white.
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    if (!image_.isNull()) p.drawImage(event->rect().topLeft(), image_, event->rect());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (on_move) on_move(event->position().toPoint());
  }

 private:
  QImage image_;
};

// Builds the settings column, the graph view and the three tabs, connects the controls and leaves
// the page idle. The 1×1 table canvas is resized once a run has been computed.
TSimulationPage::TSimulationPage(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* parent)
    : QWidget(parent), prompter_(prompter), texts_(texts) {
  setObjectName("SimulationPage");
  table_canvas_ = std::make_unique<ludrix::QPainterCanvas>(1, 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  // settings down the left side
  auto* settings = new QVBoxLayout;
  QFont bold = font();
  bold.setBold(true);
  settings_title_ = new QLabel("Edit Simulation settings:");
  settings_title_->setWordWrap(true);
  settings_title_->setFont(bold);
  settings->addWidget(settings_title_);
  input_label_ = new QLabel("Input:");
  settings->addWidget(input_label_);
  input_ = new QLineEdit;
  input_->setObjectName("SimulationInput");
  settings->addWidget(input_);
  start_ = new QPushButton("Start Simulation");
  start_->setObjectName("StartSimulation");
  settings->addWidget(start_);
  single_step_ = new QCheckBox("     Single Step");
  settings->addWidget(single_step_);
  step_ = new QPushButton("Step forward");
  step_->hide();
  settings->addWidget(step_);
  speed_label_ = new QLabel("Speed:");
  settings->addWidget(speed_label_);
  speed_ = new QSlider(Qt::Horizontal);
  // The timer interval is 2501 minus the slider position. Position 2500 gives 1 ms per cell,
  // position 1 gives 2500 ms, and the default of 1500 gives 1001 ms.
  speed_->setRange(1, 2500);
  speed_->setValue(1500);
  settings->addWidget(speed_);
  accept_ = new QPushButton("Check");
  accept_->setObjectName("AcceptanceCheck");
  accept_->setToolTip("Accepted or not accepted");
  settings->addWidget(accept_);
  scheme_ = new QPushButton("Export Scheme Code");
  settings->addWidget(scheme_);
  settings->addStretch();
  auto* settings_box = new QWidget;
  settings_box->setLayout(settings);
  settings_box->setFixedWidth(190);
  layout->addWidget(settings_box);

  // the graph above the tabs
  auto* right = new QVBoxLayout;
  graph_scroll_ = new QScrollArea;
  graph_scroll_->setBackgroundRole(QPalette::Base);
  graph_ = new TPictureView;
  graph_scroll_->setWidget(graph_);
  right->addWidget(graph_scroll_, 3);
  tabs_ = new QTabWidget;
  tabs_->setObjectName("SimulationTabs");
  table_scroll_ = new QScrollArea;
  table_scroll_->setBackgroundRole(QPalette::Base);
  table_ = new TPictureView;
  table_scroll_->setWidget(table_);
  tabs_->addTab(table_scroll_, "Transition Table");
  output_tab_ = new QWidget;
  auto* output_layout = new QVBoxLayout(output_tab_);
  output_layout->setContentsMargins(0, 0, 0, 0);
  output_ = new QPlainTextEdit;
  output_->setReadOnly(true);
  output_->setObjectName("SimulationOutput");
  output_layout->addWidget(output_);
  tabs_->addTab(output_tab_, "Output");
  list_tab_ = new QWidget;
  auto* list_layout = new QVBoxLayout(list_tab_);
  list_layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  check_ = new QPushButton("  Check");
  delete_row_ = new QPushButton("Delete");
  length_label_ = new QLabel("Length: ");
  length_ = new QSpinBox;
  length_->setRange(1, 100);
  length_->setValue(10);
  random_ = new QPushButton(" Create Random Word");
  for (QWidget* w : std::initializer_list<QWidget*>{check_, delete_row_, length_label_, length_, random_})
    bar->addWidget(w);
  bar->addStretch();
  list_layout->addLayout(bar);
  list_ = new QTableWidget(0, 2);
  list_->setObjectName("InputList");
  list_->setHorizontalHeaderLabels({"Input", ""});
  list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_layout->addWidget(list_, 1);
  tabs_->addTab(list_tab_, "Check multible Input");
  right->addWidget(tabs_, 2);
  layout->addLayout(right, 1);

  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
  connect(start_, &QPushButton::clicked, this, [this] { StartClick(); });
  connect(input_, &QLineEdit::returnPressed, this, [this] { StartClick(); });
  connect(step_, &QPushButton::clicked, this, [this] { StepForward(); });
  connect(accept_, &QPushButton::clicked, this, [this] { AcceptanceCheck(); });
  connect(scheme_, &QPushButton::clicked, this, [this] { ShowSchemeCode(); });
  connect(check_, &QPushButton::clicked, this, [this] { CheckList(); });
  // a result belongs to the word it was found for
  connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // CheckList's writes to column 1 also raise itemChanged. The column test keeps those writes
    // from clearing the verdict that was just set.
    if (item->column() == 0 && list_->item(item->row(), 1)) list_->item(item->row(), 1)->setText("");
  });
  connect(random_, &QPushButton::clicked, this, [this] { CreateRandomWord(); });
  connect(delete_row_, &QPushButton::clicked, this, [this] { DeleteListRow(); });
  connect(speed_, &QSlider::valueChanged, this, [this](int position) {
    // A stopped timer is left alone here, because Computed reads the slider again when it starts
    // the timer.
    if (timer_->isActive()) timer_->setInterval(2501 - position);
  });
  connect(list_, &QTableWidget::itemSelectionChanged, this, [this] {
    const int row = list_->currentRow();
    delete_row_->setEnabled(row >= 0 && !list_->selectedItems().isEmpty());
    // Picking a row copies its word into the input, but not during a run, while the input is
    // locked.
    if (row >= 0 && list_->item(row, 0) && !running_) input_->setText(list_->item(row, 0)->text());
  });
  delete_row_->setEnabled(false);
  table_->on_move = [this](QPoint p) {
    // the run's records are only read while the automaton is unchanged
    if (!results_valid_ || !run_) return;
    // The hover position is in table picture coordinates, which are the coordinates the run drew
    // the table in.
    std::string hint = run_->HintAt(p.x(), p.y());
    if (hint.empty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(table_->mapToGlobal(p) - QPoint(10, 20), Q(hint), table_);
    }
  };

  // This is a top-level window that is still a child of the page, so it is destroyed together with
  // the page.
  scheme_window_ = new QWidget(this, Qt::Window);
  scheme_window_->setObjectName("SchemeCodeWindow");
  scheme_window_->setWindowTitle("Scheme Code");
  auto* scheme_layout = new QVBoxLayout(scheme_window_);
  scheme_text_ = new QPlainTextEdit;
  scheme_text_->setReadOnly(true);
  scheme_text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  scheme_text_->setFont(QFont("Monospace"));
  scheme_layout->addWidget(scheme_text_);
  save_scheme_ = new QPushButton("Save ...");
  auto* save_scheme = save_scheme_;
  // An empty path means the dialog was cancelled. If the write fails, the error text is shown
  // through the prompter.
  connect(save_scheme, &QPushButton::clicked, this, [this] {
    QString path = QFileDialog::getSaveFileName(scheme_window_, "Scheme Code", "automaton.ss", "Scheme (*.ss)");
    if (path.isEmpty()) return;
    std::string text = S(scheme_text_->toPlainText());
    std::string err;
    if (!ludrix::WriteFileAtomically(S(path), text, &err)) prompter_.Message(err);
  });
  scheme_layout->addWidget(save_scheme);
  scheme_window_->resize(640, 480);
  // This is called last, when every control it touches exists.
  SetIdleControls();
}

// The worker thread uses run_ and other members of this page, so the destructor blocks until the
// run returns before anything is torn down.
TSimulationPage::~TSimulationPage() {
  timer_->stop();
  // a run being computed works on its own copy; it ends within the
  // simulation's limits
  if (worker_) {
    worker_->wait();
    delete worker_;
  }
}

// The extra strings repeat the padding the controls were created with: five leading spaces on the
// check box, two on the Check button, one on the random word button, and a trailing space on the
// length label.
void TSimulationPage::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Caption(120, settings_title_);
  t.Caption(121, input_label_);
  t.Caption(122, single_step_, "     ");
  t.Caption(123, speed_label_);
  t.Caption(124, step_);
  t.Caption(125, scheme_);
  t.ToolTip(127, accept_);
  // Tabs are addressed by position in the order they were added: table, output, word list. Hiding
  // the output tab does not change the indexes.
  t.Custom(126, [this](const QString& v) { tabs_->setTabText(0, v); });
  t.Custom(292, [this](const QString& v) { tabs_->setTabText(1, v); });
  t.Custom(295, [this](const QString& v) { tabs_->setTabText(2, v); });
  t.Caption(296, check_, "  ");
  t.Caption(297, length_label_, "", " ");
  t.Caption(298, random_, " ");
  t.Caption(299, delete_row_);
  t.Custom(kInputHeaderText, [this](const QString& v) { list_->setHorizontalHeaderItem(0, new QTableWidgetItem(v)); });
  t.Property(340, scheme_window_, "windowTitle");
  t.Caption(341, save_scheme_);
  // the start button's two captions are read when it changes
  for (int id : {330, 331, 332})
    t.Custom(id, [this](const QString&) {
      if (running_) {
        start_->setText(Q(Text(331)));
      } else {
        start_->setText(Q(Text(330)));
      }
      accept_->setText(Q(Text(332)));
    });
}

// Any run is stopped first. A null automaton is allowed and leaves simulation_ null as well. Old
// table pictures and outputs are dropped, because they belong to the previous automaton.
void TSimulationPage::SetAutomaton(ludrix::TAutomaton* automaton) {
  Idle();
  a_ = automaton;
  generation_ = a_ ? a_->Generation() : 0;
  simulation_ = a_ ? std::make_unique<ludrix::TAutomatonSimulation>(*a_) : nullptr;
  view_.SetAutomaton(a_);
  results_valid_ = false;
  table_->SetPicture(QImage());
  output_->clear();
}

// False when there is no automaton, or when its generation has moved on since the last snapshot.
// The snapshots are taken in SetAutomaton, Prepare and PrepareRun.
bool TSimulationPage::SameAutomaton() const { return a_ && a_->Generation() == generation_; }

const QImage& TSimulationPage::GraphPicture() const { return graph_->Picture(); }
const QImage& TSimulationPage::TablePicture() const { return table_->Picture(); }
QString TSimulationPage::OutputText() const { return output_->toPlainText(); }

// ------------------------------------------------------------ page state

void TSimulationPage::Idle() {
  // Setting stopped_ does not end a computation that is still running. It makes Computed throw
  // away the result when it arrives.
  timer_->stop();
  running_ = false;
  stopped_ = true;  // a run still being computed is dropped when it arrives
  view_.ClearSelection();
  SetIdleControls();
}

void TSimulationPage::SetIdleControls() {
  step_->hide();
  single_step_->show();
  speed_->show();
  speed_label_->show();
  // The built-in caption is used while the text table has no entry for the id.
  start_->setText(Q(Text(330).empty() ? "Start Simulation" : Text(330)));
  input_->setEnabled(true);
  input_->setStyleSheet("QLineEdit { background: white; }");
}

// In single step mode the step button takes the place of the speed controls.
void TSimulationPage::SetRunningControls(bool single) {
  input_->setEnabled(false);
  input_->setStyleSheet("QLineEdit { background: #d4d4d4; }");
  start_->setText(Q(Text(331).empty() ? "Stop Simulation" : Text(331)));
  single_step_->hide();
  step_->setVisible(single);
  speed_->setVisible(!single);
  speed_label_->setVisible(!single);
}

// Takes a new generation snapshot, resets the zoom to 1 and redraws. Every run command is disabled
// when the initial state cannot be found. The Output tab is hidden for acceptors, and if it was
// the current tab the page switches to the table.
void TSimulationPage::Prepare() {
  if (!a_) return;
  generation_ = a_->Generation();
  view_.SetAutomaton(a_);
  view_.SetZoom(1.0f);
  view_.ClearSelection();
  RedrawGraph();
  scheme_window_->hide();
  const bool initial = a_->FindState(a_->Automaton.InitialState) != nullptr;
  for (QWidget* w : std::initializer_list<QWidget*>{scheme_, start_, accept_, check_, input_, single_step_})
    w->setEnabled(initial);
  const bool transducer = Transducer(*a_);
  const int output_index = tabs_->indexOf(output_tab_);
  tabs_->setTabVisible(output_index, transducer);
  if (!transducer && tabs_->currentIndex() == output_index) tabs_->setCurrentIndex(0);
}

// This does nothing until the window sets draw_graph.
void TSimulationPage::RedrawGraph() {
  if (!draw_graph || !a_) return;
  graph_->SetPicture(draw_graph(view_));
}

// --------------------------------------------------------------- the run

bool TSimulationPage::PrepareRun() {
  // Changes the shown automaton: for non-pushdown kinds, epsilon self-loops are removed before
  // validation. The generation is read after the removal, so any change it made does not end the
  // coming run.
  if (!a_) return false;
  // the check box of the expression mode is never shown: epsilon loops on
  // single states go before any run, except for pushdown automata
  if (!a_->IsPushdown()) a_->RemoveEpsilonSelfLoops();
  if (validate && !validate()) {
    // The message is the automaton's kind followed by text 196.
    prompter_.Message(a_->GetKind() + " " + Text(196));
    return false;
  }
  generation_ = a_->Generation();
  return true;
}

// A press during a run stops it. While a computation is pending, worker_ stays set, so a new start
// is refused until Computed has cleared it.
void TSimulationPage::StartClick() {
  if (!a_) return;
  if (running_) {
    Idle();
    return;
  }
  if (worker_ || !PrepareRun()) return;
  single_ = single_step_->isChecked();
  output_->clear();
  output_lines_.clear();
  results_valid_ = false;
  run_.reset();
  run_copy_.reset();
  // The run works on a copy that has a recording prompter, so the worker thread never shows a
  // dialog. Computed replays the recorded messages and questions on the window's thread.
  run_prompter_ = std::make_unique<ludrix::RecordingPrompter>();
  run_copy_ = std::make_unique<ludrix::TAutomaton>(*run_prompter_);
  run_copy_->CopyFrom(*a_);
  // run_ refers to run_copy_, so it is always reset before the copy is.
  run_ = std::make_unique<ludrix::TAutomatonSimulation>(*run_copy_);
  table_drawn_ = false;
  running_ = true;
  stopped_ = false;
  SetRunningControls(single_);
  // Stepping stays disabled until Computed.
  step_->setEnabled(false);
  tick_times.clear();
  const std::string word = S(input_->text());
  worker_ = QThread::create([this, word] {
    // The table is drawn once here so that its size is known (the ticks
    // draw it again cell by cell).  Text measured in this thread stays
    // with a canvas of this thread: font caches are not shared.
    ludrix::QPainterCanvas canvas(1, 1);
    bool drawn = false;
    run_->SetTableCanvas(&canvas, [&canvas, &drawn](int w, int h) {
      canvas.SetSize(w, h);
      drawn = true;
    });
    // run_ok_ and table_drawn_ are read only in Computed, after the thread has finished.
    run_ok_ = run_->Run(word, true);
    run_->SetTableCanvas(nullptr);
    table_drawn_ = drawn;
  });
  // This lambda belongs to the page, so Computed runs on the window's thread once the worker ends.
  connect(worker_, &QThread::finished, this, [this] { Computed(); });
  worker_->start();
}

void TSimulationPage::Computed() {
  worker_->deleteLater();
  worker_ = nullptr;
  step_->setEnabled(true);
  // Results that no longer fit the shown automaton are dropped together with their copy.
  if (stopped_ || !SameAutomaton()) {
    // stopped, or the automaton changed while the run was computed
    run_.reset();
    run_copy_.reset();
    return;
  }
  for (const std::string& m : run_prompter_->messages) prompter_.Message(m);
  if (!run_prompter_->questions.empty()) {
    // the table would be very big: the user decides whether to draw it
    table_drawn_ = prompter_.AskYesNo(run_prompter_->questions.front());
  }
  if (table_drawn_) {
    // If the canvas image comes out null at the requested size, the table is treated as not drawn.
    table_canvas_->SetSize(run_->TableWidth(), run_->TableHeight());
    table_drawn_ = !table_canvas_->Image().isNull();
  }
  // A failed run ends here. Its messages have already been shown.
  if (!run_ok_) {
    Idle();
    return;
  }
  // the copy's records stand for the shown automaton's, in the same order
  originals_.clear();
  // Records are paired by index, which relies on CopyFrom keeping the order. Each loop stops at
  // the shorter list. For example, copy state 2, transition 0, condition 1 maps to the shown
  // record at those same indexes.
  const auto& shown = a_->Automaton.States;
  const auto& copied = run_copy_->Automaton.States;
  for (size_t i = 0; i < shown.size() && i < copied.size(); ++i) {
    originals_[copied[i].get()] = shown[i].get();
    const auto& ts = shown[i]->Transitions;
    const auto& cs = copied[i]->Transitions;
    for (size_t j = 0; j < ts.size() && j < cs.size(); ++j) {
      originals_[cs[j].get()] = ts[j].get();
      for (size_t k = 0; k < ts[j]->Conditions.size() && k < cs[j]->Conditions.size(); ++k)
        originals_[cs[j]->Conditions[k].get()] = ts[j]->Conditions[k].get();
    }
  }
  results_valid_ = true;
  total_cells_ = run_->CellCount();
  revealed_ = 0;
  if (table_drawn_) {
    // the frame without cells; the ticks add them
    run_->DrawTable(*table_canvas_, 0);
    table_->SetPicture(table_canvas_->Image());
  } else {
    table_->SetPicture(QImage());
  }
  // In single step mode the first cell appears at once. Otherwise the timer runs with the slider's
  // interval, for example 1001 ms at position 1500.
  if (single_) {
    Tick();  // the first cell at once
  } else {
    timer_->start(2501 - speed_->value());
  }
}

// Gives nullptr for any record that has no pair, including a null way point member.
const void* TSimulationPage::Original(const void* record) const {
  auto it = originals_.find(record);
  return it == originals_.end() ? nullptr : it->second;
}

// Ignored while the run is still being computed.
void TSimulationPage::StepForward() {
  if (running_ && !worker_) Tick();
}

// Each tick first writes the Moore output of the state reached by the previous cell, then shows
// the next cell or finishes. With 3 cells, ticks 1 to 3 show cells 0, 1 and 2, and tick 4 adds
// cell 2's state output and ends the run. n cells therefore take n + 1 ticks or presses.
void TSimulationPage::Tick() {
  if (!running_ || worker_ || !run_) return;
  if (!SameAutomaton()) {
    // the automaton was replaced or rebuilt under the run
    Idle();
    return;
  }
  // Measures how long this tick takes, for tick_times.
  QElapsedTimer clock;
  clock.start();
  const bool moore = a_->IsKind(ludrix::kKindMOORE);
  if (revealed_ > 0) {
    const ludrix::AWayPoint& reached = run_->CellWayPoint(revealed_ - 1);
    if (moore && reached.State) ludrix::AppendSimulationOutput(output_lines_, reached.State->Output);
  }
  if (revealed_ >= total_cells_) {
    FinishRun();
    return;
  }
  ShowCell(revealed_);
  ++revealed_;
  if (revealed_ >= total_cells_ && !timer_->isActive()) {
    // single stepping: the last cell shown, the next press ends the run
  }
  tick_times.push_back(clock.nsecsElapsed() / 1e6);
}

// A way point that has a transition marks that transition and its label; one without a transition
// marks its state. Only Mealy labels add output here.
void TSimulationPage::ShowCell(int cell) {
  const ludrix::AWayPoint& w = run_->CellWayPoint(cell);
  if (table_drawn_) {
    run_->DrawRevealedCell(*table_canvas_, cell);
    table_->SetPicture(table_canvas_->Image());
  }
  view_.ClearSelection();
  if (w.Transition) {
    view_.Select(Original(w.Transition));
    view_.Select(Original(w.Condition));
  } else {
    view_.Select(Original(w.State));
  }
  if (a_->IsKind(ludrix::kKindMEALY) && w.Condition) ludrix::AppendSimulationOutput(output_lines_, w.Condition->Output);
  WriteOutputs(output_lines_);
  RedrawGraph();
}

// The records map into the shown automaton only while it is unchanged. Otherwise the last marking
// is left as it was.
void TSimulationPage::FinishRun() {
  timer_->stop();
  // the state reached last stays marked
  if (total_cells_ > 0 && SameAutomaton()) {
    const ludrix::AWayPoint& last = run_->CellWayPoint(total_cells_ - 1);
    view_.ClearSelection();
    view_.Select(Original(last.State));
    RedrawGraph();
  }
  WriteOutputs(output_lines_);
  running_ = false;
  SetIdleControls();
}

// The text is set only when it differs. Non-blank output of a transducer brings the Output tab to
// the front.
void TSimulationPage::WriteOutputs(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& l : lines) text << Q(l);
  const QString joined = text.join("\n");
  if (output_->toPlainText() != joined) output_->setPlainText(joined);
  if (!joined.trimmed().isEmpty() && Transducer(*a_)) tabs_->setCurrentWidget(output_tab_);
}

// ---------------------------------------------------------------- checks

// The verdict comes first; an accepted word's paths follow it, headed by
// the translated "States:".  Where the simulation of a pushdown automaton
// gives up at its limit, the exact method answers and says so.
void TSimulationPage::AcceptanceCheck() {
  // Runs synchronously on simulation_, the simulation of the shown automaton, without drawing a
  // table. Hover hints stop after a check.
  if (!a_ || running_ || !PrepareRun()) return;
  simulation_->SetTableCanvas(nullptr);
  const std::string word = S(input_->text());
  const bool ran = simulation_->Run(word, true);
  results_valid_ = false;
  // A failed run gets an answer only when DecideExactly can give one. Otherwise the check ends
  // without a verdict from here.
  if (!ran) {
    bool accepted = false;
    if (DecideExactly(word, &accepted))
      prompter_.Message(Text(accepted ? kAcceptedText : 232) + "\n\n" + Text(kExactMethodText));
    return;
  }
  WriteOutputs(simulation_->Outputs());
  std::string paths = simulation_->AcceptedPaths();
  if (paths.empty()) {
    prompter_.Message(Text(232));
    return;
  }
  const std::string heading = "States:";
  // rfind with position 0 tests whether the text starts with the heading, so only a heading at the
  // start is translated.
  if (paths.rfind(heading, 0) == 0) paths.replace(0, heading.size(), Text(211));
  prompter_.Message(Text(kAcceptedText) + "\n\n" + paths);
}

// Returns false, with no answer, unless the simulation hit its limit on a pushdown automaton.
// *accepted is written only when this returns true.
bool TSimulationPage::DecideExactly(const std::string& word, bool* accepted) {
  if (!simulation_->LimitReached() || !a_->IsPushdown()) return false;
  const ludrix::PushdownAcceptance exact = ludrix::DecidePushdownAcceptance(*a_, word);
  if (!exact.decided) {
    prompter_.Message(exact.error);
    return false;
  }
  *accepted = exact.accepted;
  return true;
}

// First every verdict cell is created or blanked, then each word is run. Transducers get one
// headed block per word in the Output tab, and acceptors get "#true" or "#false". An empty cell is
// run as the empty word.
void TSimulationPage::CheckList() {
  if (!a_ || running_ || !PrepareRun()) return;
  simulation_->SetTableCanvas(nullptr);
  output_->clear();
  const bool transducer = Transducer(*a_);
  if (transducer) tabs_->setCurrentWidget(output_tab_);
  QStringList blocks;
  for (int r = 0; r < list_->rowCount(); ++r) {
    if (!list_->item(r, 1)) list_->setItem(r, 1, new QTableWidgetItem);
    list_->item(r, 1)->setText("");
  }
  for (int r = 0; r < list_->rowCount(); ++r) {
    const std::string word = list_->item(r, 0) ? S(list_->item(r, 0)->text()) : std::string();
    const bool ran = simulation_->Run(word, true);
    if (transducer) {
      blocks << Q("======= \"" + word + "\" =======");
      for (const std::string& l : simulation_->Outputs()) blocks << Q(l);
      blocks << "";
    } else {
      // Stays false when the run failed and the exact method cannot decide, so such words show
      // "#false".
      bool accepted = ran && simulation_->Accepted();
      if (!ran) DecideExactly(word, &accepted);
      list_->item(r, 1)->setText(accepted ? "#true" : "#false");
    }
  }
  results_valid_ = false;
  if (transducer) output_->setPlainText(blocks.join("\n"));
}

// If every symbol comes back empty, no row is added. With rows already present, the word goes in
// before the last row: with 3 rows it lands at index 2, and the former last row moves to index 3.
void TSimulationPage::CreateRandomWord() {
  if (!a_) return;
  std::string word;
  for (int k = 0; k < length_->value(); ++k) word += a_->RandomInputSymbol();
  if (word.empty()) return;
  const int at = list_->rowCount() == 0 ? 0 : list_->rowCount() - 1;
  list_->insertRow(at);
  list_->setItem(at, 0, new QTableWidgetItem(Q(word)));
  list_->setItem(at, 1, new QTableWidgetItem);
}

void TSimulationPage::DeleteListRow() {
  const int row = list_->currentRow();
  if (row < 0 || list_->selectedItems().isEmpty()) return;
  // If the input shows the deleted word, the input is cleared as well.
  if (list_->item(row, 0) && list_->item(row, 0)->text() == input_->text()) input_->clear();
  list_->removeRow(row);
  // The row now at the same index is selected, or the new last row when the deleted row was the
  // last one.
  if (list_->rowCount() > 0) list_->selectRow(std::min(row, list_->rowCount() - 1));
}

// Replaces every row. The verdict cells start empty.
void TSimulationPage::SetWords(const std::vector<std::string>& words) {
  list_->setRowCount(0);
  for (const std::string& w : words) {
    const int r = list_->rowCount();
    list_->insertRow(r);
    list_->setItem(r, 0, new QTableWidgetItem(Q(w)));
    list_->setItem(r, 1, new QTableWidgetItem);
  }
}

// A missing word cell comes back as an empty string, so the result always has one entry per row.
std::vector<std::string> TSimulationPage::Words() const {
  std::vector<std::string> out;
  for (int r = 0; r < list_->rowCount(); ++r) out.push_back(list_->item(r, 0) ? S(list_->item(r, 0)->text()) : "");
  return out;
}

// The code is generated again on each call. If the window is already open, show and raise bring it
// to the front.
void TSimulationPage::ShowSchemeCode() {
  if (!a_ || !a_->FindState(a_->Automaton.InitialState)) return;
  ludrix::TAutomatonSchemeCode code(*a_);
  code.GenerateSchemeCode();
  QStringList lines;
  for (const std::string& l : code.CodeLines()) lines << Q(l);
  scheme_text_->setPlainText(lines.join("\n"));
  scheme_window_->show();
  scheme_window_->raise();
}

}  // namespace kelvane
