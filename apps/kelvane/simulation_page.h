// The "Simulation" page: runs words through the automaton with the
// simulation of the automaton library, shows the run on the graph picture
// and in the simulation table, writes Moore and Mealy outputs, checks one
// word for acceptance and a whole list of words.
//
// A run is computed completely first (the library's Run without a wait)
// on a working copy of the automaton in a worker thread, with its messages
// and its one question recorded and handed to the user afterwards; then
// the page reveals it cell by cell from a QTimer: each tick draws one cell
// of the table and marks the move on the graph.  Nothing ever waits inside
// a nested event loop and no long computation runs on the window's thread,
// so the window stays responsive during any run, Stop takes effect before
// the next cell, and closing the window or changing the automaton in the
// middle of a run simply ends it.  The run reads only its own copy, so the
// table, its hints and the outputs never reach a record the user deleted;
// the graph marks are mapped to the shown automaton's records, which the
// view only compares.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/automaton_simulation.h"
#include "automaton/graph_view_state.h"
#include "common/prompter.h"
#include "common/text_table.h"
#include "ui/text_targets.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QThread;
class QTimer;

namespace ludrix {
class QPainterCanvas;
}

namespace kelvane {

class TPictureView;

class TSimulationPage : public QWidget {
  Q_OBJECT

 public:
  TSimulationPage(ludrix::Prompter& prompter, const ludrix::TTextTable& texts, QWidget* parent = nullptr);
  ~TSimulationPage() override;

  void SetAutomaton(ludrix::TAutomaton* automaton);
  void RegisterTexts(ludrix::ui::TextTargets& t);
  // Page change while the page is shown: graph drawn, controls enabled by
  // the initial state, "Output" only for Moore and Mealy.
  void Prepare();
  // Page change to any page: the run stops and the page is idle.
  void Idle();

  // The project's stored words, into and out of the list.
  void SetWords(const std::vector<std::string>& words);
  std::vector<std::string> Words() const;

  // Commands.
  void StartClick();  // "Start Simulation" / "Stop Simulation"; Enter in the input
  void StepForward();
  void AcceptanceCheck();
  void CheckList();
  void CreateRandomWord();
  void DeleteListRow();
  void ShowSchemeCode();

  bool Running() const { return running_; }
  // The run is still being computed in the worker thread.
  bool Computing() const { return worker_ != nullptr; }
  int RevealedCells() const { return revealed_; }
  int TotalCells() const { return total_cells_; }
  QString OutputText() const;
  QLineEdit* Input() const { return input_; }
  QPushButton* StartButton() const { return start_; }
  QCheckBox* SingleStep() const { return single_step_; }
  QPushButton* StepButton() const { return step_; }
  QSlider* Speed() const { return speed_; }
  QTableWidget* List() const { return list_; }
  QSpinBox* Length() const { return length_; }
  QTabWidget* Tabs() const { return tabs_; }
  QWidget* OutputTab() const { return output_tab_; }
  QWidget* SchemeWindow() const { return scheme_window_; }
  QPlainTextEdit* SchemeText() const { return scheme_text_; }
  const QImage& GraphPicture() const;
  const QImage& TablePicture() const;

  // Draws the graph with a view state (selection of the animation) at
  // zoom 1; the window's document does it.
  std::function<QImage(const ludrix::TGraphViewState&)> draw_graph;
  // The validity check with report.
  std::function<bool()> validate;
  // The times of the last animation ticks, for measuring (milliseconds).
  std::vector<double> tick_times;

 private:
  void Computed();
  const void* Original(const void* record) const;
  void Tick();
  void ShowCell(int cell);
  void FinishRun();
  void SetIdleControls();
  void SetRunningControls(bool single);
  bool PrepareRun();
  bool SameAutomaton() const;
  void RedrawGraph();
  void WriteOutputs(const std::vector<std::string>& lines);
  std::string Text(int id) const { return texts_.Text(id); }
  // The exact answer for a pushdown automaton whose simulation stopped at
  // its limit; false when there is none (the reason was told).
  bool DecideExactly(const std::string& word, bool* accepted);

  ludrix::Prompter& prompter_;
  const ludrix::TTextTable& texts_;
  ludrix::TAutomaton* a_ = nullptr;
  uint64_t generation_ = 0;
  std::unique_ptr<ludrix::TAutomatonSimulation> simulation_;
  // the animated run: its copy of the automaton, its simulation, the
  // messages it gave, and the copy's records mapped to the shown ones
  std::unique_ptr<ludrix::RecordingPrompter> run_prompter_;
  std::unique_ptr<ludrix::TAutomaton> run_copy_;
  std::unique_ptr<ludrix::TAutomatonSimulation> run_;
  std::unordered_map<const void*, const void*> originals_;
  QThread* worker_ = nullptr;
  bool run_ok_ = false;
  bool single_ = false;
  std::unique_ptr<ludrix::QPainterCanvas> table_canvas_;
  ludrix::TGraphViewState view_;
  bool running_ = false;
  bool stopped_ = false;
  bool table_drawn_ = false;
  bool results_valid_ = false;
  int revealed_ = 0;
  int total_cells_ = 0;
  std::vector<std::string> output_lines_;

  QLineEdit* input_ = nullptr;
  QLabel* input_label_ = nullptr;
  QLabel* settings_title_ = nullptr;
  QPushButton* start_ = nullptr;
  QCheckBox* single_step_ = nullptr;
  QPushButton* step_ = nullptr;
  QLabel* speed_label_ = nullptr;
  QSlider* speed_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* scheme_ = nullptr;
  QScrollArea* graph_scroll_ = nullptr;
  TPictureView* graph_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QScrollArea* table_scroll_ = nullptr;
  TPictureView* table_ = nullptr;
  QWidget* output_tab_ = nullptr;
  QPlainTextEdit* output_ = nullptr;
  QWidget* list_tab_ = nullptr;
  QTableWidget* list_ = nullptr;
  QPushButton* check_ = nullptr;
  QPushButton* delete_row_ = nullptr;
  QLabel* length_label_ = nullptr;
  QSpinBox* length_ = nullptr;
  QPushButton* random_ = nullptr;
  QTimer* timer_ = nullptr;
  QWidget* scheme_window_ = nullptr;
  QPlainTextEdit* scheme_text_ = nullptr;
  QPushButton* save_scheme_ = nullptr;
};

}  // namespace kelvane
