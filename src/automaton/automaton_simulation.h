// TAutomatonSimulation: runs one word through an automaton of any kind.
// Nondeterminism copies the configuration into a new machine, so a run is a
// growing list of machines advanced in passes; afterwards the machines and
// their paths form the simulation table, which is revealed cell by cell
// while the graph highlights the move taken and Moore/Mealy outputs are
// written.
//
// The library never waits by itself: the program injects the wait (a timer
// plus its event loop in Kelvane; nothing on the command line), the table
// canvas and the graph redraw.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/graph_view_state.h"
#include "common/canvas.h"

namespace ludrix {

// Adds one Moore or Mealy output to the output lines as the simulation
// writes it: "" and "EPSILON" add nothing, a written backslash-n starts a
// new line, the rest runs on in the last line.
void AppendSimulationOutput(std::vector<std::string>& lines, const std::string& output);

struct AWayPoint {
  AStatement* State = nullptr;
  ATransition* Transition = nullptr;  // by which it was reached
  std::string Text;                   // input not yet read; TM: the tape
  std::string Stack;
  ACondition* Condition = nullptr;
  int Head = 0;
};

struct AMachine {
  int Row = 0;
  AStatement* State = nullptr;
  ATransition* Transition = nullptr;
  ACondition* Condition = nullptr;
  std::string Input;    // TM: the whole tape
  std::string Current;  // TM: the symbol under the head
  std::string Stack;    // top first
  int Head = 0;
  bool Expanded = false;
  int StartStep = 0;
  int EndStep = -1;
  int Steps = 0;
  bool Finished = false;
  std::vector<AWayPoint> Path;
};

class TAutomatonSimulation {
 public:
  static constexpr int kMaxPasses = 1001;
  static constexpr int kMaxMachines = 1001;

  explicit TAutomatonSimulation(TAutomaton& automaton);

  // Waits between two cells of the animation.  milliseconds is the timer
  // interval when the run animates, or -1 when only StepForward may go on.
  // The wait should return early once TakeStep() is true.
  using WaitFunction = std::function<void(int milliseconds)>;
  void SetWait(WaitFunction wait) { wait_ = std::move(wait); }
  // Called after each revealed cell (the graph selection changed and the
  // table canvas holds the new cell), so the program can repaint.
  void SetCellShown(std::function<void()> shown) { cell_shown_ = std::move(shown); }
  // The graph view whose selection follows the animation: the transition
  // and label taken, then the state reached.  Without one nothing is
  // selected.
  void SetGraphView(TGraphViewState* view) { view_ = view; }
  // The canvas the table is drawn on; resize is called with the picture
  // size before drawing.  Without a canvas no table is drawn.
  void SetTableCanvas(Canvas* canvas, std::function<void(int, int)> resize = {}) {
    canvas_ = canvas;
    resize_ = std::move(resize);
  }

  // A complete run: machines, table, outputs and accepted paths.  Returns
  // false when nothing was simulated (invalid word, no initial state, a
  // limit reached); the reason went to the prompter.
  bool Run(const std::string& word, bool animate);
  void Stop() { running_ = false; }
  bool Running() const { return running_; }
  void SetSpeed(int milliseconds) { interval_ = milliseconds; }
  int Speed() const { return interval_; }
  void StepForward() { step_ = true; }
  // True once after StepForward was called.
  bool TakeStep() {
    bool s = step_;
    step_ = false;
    return s;
  }

  const std::vector<AMachine>& Machines() const { return machines_; }
  // "" when no machine accepted, else "States:" and the paths.
  const std::string& AcceptedPaths() const { return accepted_paths_; }
  bool Accepted() const { return !accepted_paths_.empty(); }
  // The latest run stopped at its step or machine limit without a result.
  bool LimitReached() const { return limit_reached_; }
  // Moore and Mealy outputs, one string per line.
  const std::vector<std::string>& Outputs() const { return outputs_; }

  // Table geometry of the latest run.
  int ColumnWidth() const { return column_width_; }
  int RowHeight() const { return row_height_; }
  int Columns() const;
  int TableWidth() const { return column_width_ * Columns() + 50; }
  int TableHeight() const { return row_height_ * static_cast<int>(machines_.size()) + 15; }
  // Draws the frame and the first `cells` cells in reveal order (all when
  // negative).
  void DrawTable(Canvas& canvas, int cells = -1);
  // The full state name under a point of the table, or "".
  std::string HintAt(int x, int y) const;

  // The cells of the latest run in reveal order (rows top-down, each row
  // left to right), for a program that animates the table itself: the
  // waypoint a cell shows, and the drawing of that one cell.
  int CellCount() const;
  const AWayPoint& CellWayPoint(int cell) const;
  void DrawRevealedCell(Canvas& canvas, int cell);

 private:
  struct Cell {
    int machine;
    int index;  // waypoint index
  };
  void CreateMachine(int parent_row, AStatement* state, ACondition* c, ATransition* t, int head, int step,
                     const std::string& stack, const std::string& input);
  void RunPass();
  void MoveTM(AMachine& m, const ACondition& c) const;
  std::string Apply(const std::string& stack, const ACondition& c) const;
  std::string FirstStackToken(std::string text) const;
  void MergeRows();
  void BuildAcceptedPaths();
  bool EndsAccepted(const AMachine& m) const;
  std::vector<Cell> RevealOrder() const;
  void Measure(Canvas* canvas);
  void ShowTable(bool animate);
  void AddOutput(const std::string& output);
  void DrawCell(Canvas& canvas, const Cell& cell);
  bool IsTM() const { return a_.IsKind(kKindTM); }

  TAutomaton& a_;
  std::vector<AMachine> machines_;
  std::string word_;
  std::vector<std::string> outputs_;
  std::string accepted_paths_;
  bool running_ = false;
  bool limit_reached_ = false;
  bool step_ = false;
  int interval_ = 1000;
  int column_width_ = 45;
  int row_height_ = 50;
  WaitFunction wait_;
  std::function<void()> cell_shown_;
  Canvas* canvas_ = nullptr;
  std::function<void(int, int)> resize_;
  TGraphViewState* view_ = nullptr;
};

}  // namespace ludrix
