// The simulation of a word by copying machines.
//
// A machine is one configuration with its history.  Each pass advances
// every machine that existed when the pass began: first, once per
// configuration, it forks a machine for every epsilon move; then it takes
// the first reading move itself and forks a machine for every other one,
// each fork starting from the configuration the machine had at the start of
// the pass.  Forks are inserted right after their parent, so those that
// land below the pass's starting count run in the same pass.  A machine
// that cannot move records its last column and is finished one pass later.
// The pass and machine limits keep epsilon cycles and runaway branching
// bounded.
//
// After the run a machine that stopped exactly where the next row begins
// continues in that row (the only continuation was forked), which gives the
// table its rows.  The accepted paths read each accepting row back through
// the rows it was forked from.  A machine that ended accepted is never
// continued that way, so its acceptance stays at the end of its row.
#include "automaton/automaton_simulation.h"

#include <algorithm>

namespace ludrix {
namespace {

// Table colours: lavender for the lines joining circles, header grey for the row-label column,
// face for the column-number strip and for every box except a row's last, and green or red for a
// row's last input box when its machine ended accepted or not.
const TColor kLavender = RGBColor(171, 169, 215);
const TColor kHeaderGrey = RGBColor(236, 234, 230);
const TColor kFace = RGBColor(240, 240, 240);
const TColor kAcceptGreen = RGBColor(61, 184, 31);
const TColor kRejectRed = RGBColor(239, 49, 0);

}  // namespace

TAutomatonSimulation::TAutomatonSimulation(TAutomaton& automaton) : a_(automaton) {}

// The text is taken by value because NextStackToken consumes the token from its argument (Apply
// relies on that to pop), so the caller's stack string stays as it was.
std::string TAutomatonSimulation::FirstStackToken(std::string text) const { return a_.NextStackToken(text); }

// The stack after a pushdown label: one token popped unless the label's top
// is "EPSILON", then the label's push string in front unless it is
// "EPSILON".
std::string TAutomatonSimulation::Apply(const std::string& stack, const ACondition& c) const {
  std::string out = stack;
  if (c.TopOfStack != kEpsilon) a_.NextStackToken(out);
  // The push string is prepended as raw text, so its first token becomes the new top; e.g. stack
  // "AZ", top "A", write "BA": the pop leaves "Z", the push gives "BAZ".
  if (c.Write != kEpsilon) out = c.Write + out;
  return out;
}

void TAutomatonSimulation::MoveTM(AMachine& m, const ACondition& c) const {
  // The written symbol replaces the token under the head; a direction other than 'L' or 'R' leaves
  // the head where it is.
  m.Input = a_.ReplaceNthStackToken(m.Input, c.Write, m.Head);
  if (c.Direction == 'L') --m.Head;
  if (c.Direction == 'R') ++m.Head;
  // Moving left off the tape puts a blank in front and makes that blank position 0, so the head
  // index never goes negative.
  if (m.Head == -1) {
    m.Input = a_.Automaton.InitialChar + m.Input;
    m.Head = 0;
  }
  // Moving right past the last token appends a blank, so Current is never empty for a Turing
  // machine.
  if (a_.NthStackToken(m.Input, m.Head).empty()) m.Input += a_.Automaton.InitialChar;
  m.Current = a_.NthStackToken(m.Input, m.Head);
}

void TAutomatonSimulation::CreateMachine(int parent_row, AStatement* state, ACondition* c, ATransition* t, int head,
                                         int step, const std::string& stack, const std::string& input) {
  AMachine m;
  m.State = state;
  m.Condition = c;
  m.Transition = t;
  m.Stack = stack;
  m.Head = head;
  // Steps and StartStep both start at the given step, so the new row's first circle is drawn in
  // column step.
  m.Steps = m.StartStep = step;
  m.Input = input;
  if (IsTM()) {
    m.Current = a_.NthStackToken(m.Input, m.Head);
  } else {
    // For the other kinds the first input token goes into Current and Input keeps only what
    // follows it.
    m.Current = a_.NextInputToken(m.Input);
  }
  m.Path.push_back({state, t, IsTM() ? m.Input : m.Current + m.Input, m.Stack, c, m.Head});
  // A parent_row of -1 inserts at the front, which is how Run places the initial machine.
  machines_.insert(machines_.begin() + (parent_row + 1), std::move(m));
  // The insert shifts every later machine down by one, so all Row values are renumbered.
  for (size_t r = 0; r < machines_.size(); ++r) machines_[r].Row = static_cast<int>(r);
}

void TAutomatonSimulation::RunPass() {
  // n is fixed when the pass starts; a fork goes in at i + 1 and is visited next, while machines
  // pushed past index n wait for the next pass.
  const int n = static_cast<int>(machines_.size());
  const bool pushdown = a_.IsPushdown();
  for (int i = 0; i < n && running_; ++i) {
    if (machines_[i].Finished) continue;
    // Past the machine limit the pass stops; Run sees the same count and reports it.
    if (static_cast<int>(machines_.size()) > kMaxMachines) return;
    // Forks start one column after the machine's current step.
    const int s = machines_[i].Steps + 1;
    // Snapshot of the configuration at the start of the pass: the machine itself may change below,
    // but every fork must start from this.
    const std::string stack0 = machines_[i].Stack;
    const std::string input0 = machines_[i].Input;
    const int head0 = machines_[i].Head;
    std::string top = FirstStackToken(stack0);
    // An empty stack compares as EPSILON.
    if (stack0.empty()) top = kEpsilon;
    // The unread input including the current symbol; epsilon forks get all of it, so they read
    // that symbol again.
    const std::string rest = machines_[i].Current + machines_[i].Input;
    AStatement* state = machines_[i].State;
    auto applies = [&](const ACondition& c) {
      // Only pushdown kinds test the stack, and a label whose top is EPSILON matches any stack.
      return !pushdown || c.TopOfStack == kEpsilon || FirstStackToken(c.TopOfStack) == top;
    };

    // Every fork goes directly below machine i (a later fork above an
    // earlier one), so machine i keeps its position.
    if (!machines_[i].Expanded) {
      for (const auto& t : state->Transitions) {
        for (const auto& c : t->Conditions) {
          // Only epsilon labels that match the stack and lead to an existing state make forks.
          if (c->Read != kEpsilon || !applies(*c) || !a_.FindState(t->Target)) continue;
          // A finite machine already in a final state with no input left makes no epsilon forks,
          // so its row ends on the acceptance.
          if (!pushdown && state->Final && rest.empty()) continue;
          // This break leaves only the inner loop; the outer loop meets the same check again.
          if (static_cast<int>(machines_.size()) > kMaxMachines) break;
          CreateMachine(i, a_.FindState(t->Target), c.get(), t.get(), head0, s, Apply(stack0, *c), rest);
        }
      }
      // Expanded is cleared whenever the machine moves, so epsilon forks are made once per
      // configuration, not once per pass.
      machines_[i].Expanded = true;
      machines_[i].Transition = nullptr;
    }
    bool moved = false;
    const std::string current = machines_[i].Current;
    for (const auto& t : state->Transitions) {
      AStatement* target = a_.FindState(t->Target);
      if (!target) continue;
      for (const auto& c : t->Conditions) {
        // current is the symbol under the head for a Turing machine, otherwise the next input
        // symbol.
        if (c->Read != current || !applies(*c)) continue;
        if (!moved) {
          AMachine& m = machines_[i];
          m.State = target;
          ++m.Steps;
          m.Transition = t.get();
          m.Condition = c.get();
          m.Expanded = false;
          if (IsTM()) {
            MoveTM(m, *c);
          } else {
            m.Stack = Apply(m.Stack, *c);
            m.Current = a_.NextInputToken(m.Input);
          }
          moved = true;
        } else {
          if (static_cast<int>(machines_.size()) > kMaxMachines) break;
          // input0 is the input after the current symbol, so CreateMachine makes the following
          // symbol the fork's Current, as if the fork had read current like its parent.
          CreateMachine(i, target, c.get(), t.get(), head0, s, Apply(stack0, *c), input0);
          if (IsTM()) {
            // CreateMachine inserted the fork at i + 1 with the tape unmoved; it is reset to the
            // pass-start tape, moved, and its first waypoint rewritten so that cell shows the
            // moved tape.
            AMachine& fork = machines_[i + 1];
            fork.Stack = stack0;
            fork.Input = input0;
            fork.Head = head0;
            MoveTM(fork, *c);
            fork.Path[0].Text = fork.Input;
            fork.Path[0].Head = fork.Head;
            fork.Path[0].Stack = fork.Stack;
          }
        }
      }
    }
    AMachine& m = machines_[i];
    // EndStep stays negative until a pass finds no move; the next pass then marks the machine
    // finished, so a stuck machine lasts one extra pass.
    if (m.EndStep >= 0) {
      m.Finished = true;
    } else if (moved) {
      m.Path.push_back({m.State, m.Transition, IsTM() ? m.Input : m.Current + m.Input, m.Stack, m.Condition, m.Head});
    }
    if (!moved && m.EndStep < 0) m.EndStep = m.Steps;
  }
}

bool TAutomatonSimulation::Run(const std::string& input_word, bool animate) {
  running_ = true;
  limit_reached_ = false;
  outputs_.clear();
  std::string word = input_word;
  int p = 0;
  // Only the first caret sets the head position, but every caret is removed from the word.
  if (size_t caret = word.find('^'); caret != std::string::npos) {
    p = static_cast<int>(caret);
    word.erase(std::remove(word.begin(), word.end(), '^'), word.end());
  }
  word_ = word;
  if (!word.empty()) {
    std::string rest = a_.UntokenizableRest(word);
    if (!rest.empty()) {
      a_.GetPrompter().Message("Your input contains invalid characters! (check your alphabet): \"" + rest.substr(0, 1) +
                               "\"");
      running_ = false;
      machines_.clear();
      return false;
    }
  }
  machines_.clear();
  AStatement* initial = a_.FindState(a_.Automaton.InitialState);
  if (!initial) {
    a_.GetPrompter().Message("You need to select an initial state!");
    running_ = false;
    return false;
  }
  const std::string& blank = a_.Automaton.InitialChar;
  if (IsTM()) {
    // The tape is the word between two blanks, and p + 1 skips the leading blank; with
    // one-character symbols "a^b" gives head 2, on "b", so the caret stands before the head
    // symbol.
    CreateMachine(-1, initial, nullptr, nullptr, p + 1, 0, "", blank + word + blank);
  } else {
    // Non-Turing machines start with the blank symbol as the whole stack and the head unused at 0.
    CreateMachine(-1, initial, nullptr, nullptr, 0, 0, blank, word);
  }

  int passes = 0;
  for (;;) {
    ++passes;
    RunPass();
    bool unfinished = false;
    for (const auto& m : machines_) unfinished |= !m.Finished;
    // The run ends when it was stopped, when every machine is finished, or when a limit is hit.
    if (!running_ || !unfinished || passes == kMaxPasses) break;
    if (static_cast<int>(machines_.size()) > kMaxMachines) break;
  }
  // Reaching the pass limit throws the machines away, so no table or paths are built.
  if (passes == kMaxPasses) {
    machines_.clear();
    limit_reached_ = true;
    a_.GetPrompter().Message(
        "After 1`000 steps no result found!\nAutomaton may accept your input but simulation broke up!");
    running_ = false;
    return false;
  }
  if (static_cast<int>(machines_.size()) > kMaxMachines) {
    machines_.clear();
    limit_reached_ = true;
    a_.GetPrompter().Message(
        "After creating more than 1`000 multible machines no result found!\nAutomaton may accept your input but "
        "simulation broke up");
    running_ = false;
    return false;
  }
  // Rows are merged before drawing and before the paths are read, because both walk the merged
  // rows.
  MergeRows();
  ShowTable(animate);
  running_ = false;
  BuildAcceptedPaths();
  return true;
}

void TAutomatonSimulation::MergeRows() {
  // The scan starts from the bottom and restarts there after each merge, since erasing a row
  // shifts indices and can make a new pair adjacent.
  for (int d = static_cast<int>(machines_.size()) - 1; d >= 1;) {
    AMachine& below = machines_[d];
    AMachine& above = machines_[d - 1];
    // A row that ends accepted keeps its end visible: folding a pushdown
    // machine's epsilon continuation into it would hide the acceptance.
    if (below.StartStep == above.EndStep + 1 && !EndsAccepted(above)) {
      above.Path.insert(above.Path.end(), below.Path.begin(), below.Path.end());
      above.EndStep = below.EndStep;
      machines_.erase(machines_.begin() + d);
      d = static_cast<int>(machines_.size()) - 1;
      continue;
    }
    --d;
  }
  for (size_t r = 0; r < machines_.size(); ++r) machines_[r].Row = static_cast<int>(r);
}

bool TAutomatonSimulation::EndsAccepted(const AMachine& m) const {
  if (m.Path.empty()) return false;
  const AWayPoint& last = m.Path.back();
  // A Turing machine accepts as soon as it stops in a final state; other kinds also need the
  // unread input to be empty.
  return last.State && last.State->Final && (IsTM() || last.Text.empty());
}

void TAutomatonSimulation::BuildAcceptedPaths() {
  std::string paths;
  for (int r = 0; r < static_cast<int>(machines_.size()); ++r) {
    const AMachine& m = machines_[r];
    if (!EndsAccepted(m)) continue;
    std::string text;
    auto prepend = [&](const AWayPoint& w) { text = text.empty() ? w.State->Name : w.State->Name + " -> " + text; };
    // The row's own states are collected first, then those of its ancestors are put in front.
    for (int k = static_cast<int>(m.Path.size()) - 1; k >= 0; --k) prepend(m.Path[k]);
    int child_start = m.StartStep;
    // Walking up, rows that start no earlier than the current start are skipped; the first earlier
    // one is taken as the parent, and the walk stops once a start of 0 is reached.
    for (int up = r - 1; up >= 0 && child_start > 0; --up) {
      const AMachine& parent = machines_[up];
      if (parent.StartStep >= child_start) continue;
      // Parent waypoints before the child's first column are prepended; e.g. parent start 0, child
      // start 3 prepends parent waypoints 2, 1 and 0.
      for (int k = child_start - 1 - parent.StartStep; k >= 0; --k)
        if (k < static_cast<int>(parent.Path.size())) prepend(parent.Path[k]);
      child_start = parent.StartStep;
    }
    // Each path goes in front of those already built, so the lowest accepting row is listed first.
    paths = "\n\r" + text + paths;
  }
  accepted_paths_ = paths.empty() ? "" : "States:\n\r" + paths;
}

int TAutomatonSimulation::Columns() const {
  int columns = 0;
  // EndStep is negative for a machine that never stopped, so Steps also counts; columns are
  // numbered from 0, hence the + 1.
  for (const auto& m : machines_) columns = std::max(columns, std::max(m.EndStep, m.Steps) + 1);
  return columns;
}

std::vector<TAutomatonSimulation::Cell> TAutomatonSimulation::RevealOrder() const {
  // Rows hold parents above their forks, so row order reveals parents first.
  std::vector<Cell> cells;
  for (int r = 0; r < static_cast<int>(machines_.size()); ++r)
    for (int k = 0; k < static_cast<int>(machines_[r].Path.size()); ++k) cells.push_back({r, k});
  return cells;
}

void AppendSimulationOutput(std::vector<std::string>& lines, const std::string& output) {
  // Empty and EPSILON outputs add nothing.
  if (output.empty() || output == kEpsilon) return;
  if (lines.empty()) lines.emplace_back();
  // The two characters backslash and n start a new line and everything else joins the last line;
  // e.g. {"x"} with output a\nb becomes {"xa", "b"}.
  for (size_t from = 0;;) {
    size_t escape = output.find("\\n", from);
    lines.back() += output.substr(from, escape == std::string::npos ? std::string::npos : escape - from);
    if (escape == std::string::npos) break;
    lines.emplace_back();
    from = escape + 2;
  }
}

void TAutomatonSimulation::AddOutput(const std::string& output) { AppendSimulationOutput(outputs_, output); }

int TAutomatonSimulation::CellCount() const {
  int n = 0;
  // The total of all waypoints, which is the number of cells RevealOrder lists.
  for (const auto& m : machines_) n += static_cast<int>(m.Path.size());
  return n;
}

// Cells are counted row by row, as RevealOrder lists them.
const AWayPoint& TAutomatonSimulation::CellWayPoint(int cell) const {
  for (const auto& m : machines_) {
    if (cell < static_cast<int>(m.Path.size())) return m.Path[cell];
    cell -= static_cast<int>(m.Path.size());
  }
  // A cell index past the end gives the last row's last waypoint.
  return machines_.back().Path.back();
}

// The flat cell index is mapped to row and waypoint as in CellWayPoint; an index past the end
// draws nothing.
void TAutomatonSimulation::DrawRevealedCell(Canvas& canvas, int cell) {
  for (int r = 0; r < static_cast<int>(machines_.size()); ++r) {
    const int n = static_cast<int>(machines_[r].Path.size());
    if (cell < n) {
      DrawCell(canvas, {r, cell});
      return;
    }
    cell -= n;
  }
}

void TAutomatonSimulation::Measure(Canvas* canvas) {
  // Pushdown rows are taller to fit the stack box under the input box.
  row_height_ = a_.IsPushdown() ? 65 : 50;
  int w = 45;
  if (canvas) {
    // Columns are at least 45 wide and grow to the widest word, input text or stack plus 10;
    // without a canvas they stay at 45.
    w = std::max(w, canvas->TextWidth(word_) + 10);
    for (const auto& m : machines_) {
      for (const auto& p : m.Path) {
        w = std::max(w, canvas->TextWidth(p.Text) + 10);
        w = std::max(w, canvas->TextWidth(p.Stack) + 10);
      }
    }
  }
  column_width_ = w;
}

void TAutomatonSimulation::ShowTable(bool animate) {
  Measure(canvas_);
  const bool moore = a_.IsKind(kKindMOORE), mealy = a_.IsKind(kKindMEALY);
  bool draw = canvas_ != nullptr;
  // Above 5000 pixels of width the user decides whether the table is drawn at all.
  if (draw && column_width_ * Columns() > 5000) {
    draw = a_.GetPrompter().AskYesNo(
        "The simulation table will become very big. This will take some time and a huge amount of system memory. "
        "\rYou want to continue?");
  }
  const std::vector<Cell> cells = RevealOrder();
  if (draw) {
    if (resize_) resize_(TableWidth(), TableHeight());
    // Drawing with 0 cells gives an empty grid; the loop then reveals the cells one by one.
    DrawTable(*canvas_, 0);
  }
  for (const Cell& cell : cells) {
    const AWayPoint& w = machines_[cell.machine].Path[cell.index];
    if (draw) {
      // Once cleared, draw stays false for the rest, but outputs are still collected.
      if (!running_ || (animate && interval_ == 0)) draw = false;
    }
    if (draw) {
      DrawCell(*canvas_, cell);
      if (view_) {
        view_->ClearSelection();
        view_->Select(w.Transition);
        view_->Select(w.Condition);
      }
      if (cell_shown_) cell_shown_();
    }
    // A Mealy output belongs to the move, so it is added when the transition is shown; a Moore
    // output belongs to the state, so it is added after the wait, when the state is selected.
    if (mealy && w.Condition) AddOutput(w.Condition->Output);
    if (draw) {
      // -1 is passed when not animating.
      if (wait_) wait_(animate ? interval_ : -1);
      if (view_) {
        view_->ClearSelection();
        view_->Select(w.State);
      }
      if (cell_shown_) cell_shown_();
    }
    if (moore && w.State) AddOutput(w.State->Output);
  }
}

void TAutomatonSimulation::DrawTable(Canvas& c, int cells) {
  const int w = column_width_, h = row_height_;
  const int columns = Columns();
  c.pen = Pen{kWhite, 1, PenStyle::Solid};
  c.brush = Brush{kWhite, BrushStyle::Solid};
  c.FillRect({0, 0, TableWidth(), TableHeight()});
  c.brush.color = kFace;
  c.FillRect({0, 0, TableWidth(), 15});
  c.font = Font{"Arial", 7, kBlack};
  c.brush.style = BrushStyle::Clear;
  c.pen.color = kGray;
  // Column labels sit in the 15-pixel strip, offset by the 50-pixel row-label column.
  for (int col = 0; col < columns; ++col) {
    c.TextOut(50 + w * col + 2, 1, std::to_string(col));
    c.MoveTo(50 + w * col, 10);
    c.LineTo(50 + w * col, 15);
  }
  c.brush = Brush{kHeaderGrey, BrushStyle::Solid};
  c.FillRect({0, 15, 50, TableHeight()});
  c.brush.style = BrushStyle::Clear;
  for (int r = 0; r < static_cast<int>(machines_.size()); ++r) {
    c.pen.color = kWhite;
    c.MoveTo(0, h * r + 15);
    c.LineTo(49, h * r + 15);
    c.pen.color = kGray;
    c.MoveTo(49, h * r + 15);
    c.LineTo(49, h * (r + 1) + 15);
    c.TextOut(5, h * r + 15 + h / 2 - 6, "M" + std::to_string(r));
  }
  const std::vector<Cell> order = RevealOrder();
  // A negative cell count draws every cell; otherwise the first cells in reveal order.
  const int shown = cells < 0 ? static_cast<int>(order.size()) : std::min<int>(cells, order.size());
  for (int k = 0; k < shown; ++k) DrawCell(c, order[k]);
}

void TAutomatonSimulation::DrawCell(Canvas& c, const Cell& cell) {
  const AMachine& m = machines_[cell.machine];
  const AWayPoint& p = m.Path[cell.index];
  const int w = column_width_, h = row_height_, r = cell.machine;
  // A row's first waypoint sits in its StartStep column.
  const int column = m.StartStep + cell.index;
  const int x0 = w * column + 50;
  // cy is the circle centre: each circle is 30 pixels high from h * r + 17.
  const int cy = h * r + 17 + 15;
  // Joining lines: to the previous circle of the row, or for a fork's first
  // circle up to its parent's previous column.
  c.pen = Pen{kLavender, 1, PenStyle::Solid};
  if (cell.index > 0) {
    // From the right edge of the previous circle to the left edge of this one.
    c.MoveTo(x0 - w + 37, cy);
    c.LineTo(x0 + 7, cy);
  } else if (column > 0) {
    for (int up = r - 1; up >= 0; --up) {
      // The nearest row above that started earlier is taken as the parent; the line runs from its
      // previous-column circle down at x0 - 4.
      if (machines_[up].StartStep < m.StartStep) {
        const int py = h * up + 17 + 15;
        c.MoveTo(x0 - w + 37, py);
        c.LineTo(x0 - 4, py);
        c.LineTo(x0 - 4, cy);
        c.LineTo(x0 + 7, cy);
        break;
      }
    }
  }
  if (p.State) {
    c.pen = Pen{p.State->Layout.PenColor, 1, PenStyle::Solid};
    c.brush = Brush{p.State->Layout.Color, BrushStyle::Solid};
    c.Ellipse(x0 + 7, h * r + 17, x0 + 37, h * r + 47);
    if (p.State->Final) c.Ellipse(x0 + 10, h * r + 20, x0 + 34, h * r + 44);
    std::string name = PlainName(p.State->Name);
    // Names longer than four characters are cut to three plus a dot.
    if (name.size() > 4) name = name.substr(0, 3) + ".";
    c.font = Font{"Arial", 8, p.State->Layout.FontColor};
    c.brush.style = BrushStyle::Clear;
    c.TextOut(x0 + 22 - c.TextWidth(name) / 2, h * r + 32 - c.TextHeight(name) / 2, name);
  }
  const bool last = cell.index + 1 == static_cast<int>(m.Path.size());
  c.pen = Pen{kGray, 1, PenStyle::Solid};
  // Only a row's last box is coloured: green when it ended accepted, red otherwise.
  c.brush = Brush{last ? (EndsAccepted(m) ? kAcceptGreen : kRejectRed) : kFace, BrushStyle::Solid};
  c.Rectangle(x0, h * r + 49, x0 + w, h * r + 64);
  c.font = Font{"Arial", 8, kBlack};
  c.brush.style = BrushStyle::Clear;
  if (IsTM()) {
    int x = x0 + 3;
    for (int k = 0;; ++k) {
      std::string sym = a_.NthStackToken(p.Text, k);
      if (sym.empty()) break;
      // The tape is drawn token by token so the symbol under the head can be bold and blue.
      c.font.bold = k == p.Head;
      c.font.color = k == p.Head ? kBlue : kBlack;
      c.TextOut(x, h * r + 50, sym);
      x += c.TextWidth(sym);
    }
  } else {
    c.TextOut(x0 + 3, h * r + 50, p.Text);
  }
  if (a_.IsPushdown()) {
    c.brush = Brush{kFace, BrushStyle::Solid};
    c.Rectangle(x0, h * r + 64, x0 + w, h * r + 79);
    c.brush.style = BrushStyle::Clear;
    c.TextOut(x0 + 3, h * r + 65, p.Stack);
  }
}

std::string TAutomatonSimulation::HintAt(int x, int y) const {
  const int w = column_width_, h = row_height_;
  for (int r = 0; r < static_cast<int>(machines_.size()); ++r) {
    const AMachine& m = machines_[r];
    for (int k = 0; k < static_cast<int>(m.Path.size()); ++k) {
      const int x0 = w * (m.StartStep + k) + 50;
      // The same circle boxes as DrawCell; the full state name is returned, and "" when no circle
      // is hit.
      if (x >= x0 + 7 && x < x0 + 37 && y >= h * r + 17 && y < h * r + 47 && m.Path[k].State)
        return m.Path[k].State->Name;
    }
  }
  return "";
}

}  // namespace ludrix
