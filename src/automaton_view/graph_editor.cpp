// The editing rules of the transition graph.
//
// Positions arrive in drawing pixels, that is model coordinates times the
// zoom factor.  A state's circle has diameter round(Radius * zoom) and sits
// with its bounding square at the zoomed Left/Top, so every test below
// works on zoomed values and every change divides by the zoom again.
//
// A gesture runs from button-down to button-up.  The first change it makes
// records one undo snapshot; later moves of the same gesture record none,
// so one drag is undone in one step.  Snapshots are taken before the
// change, which is why the drag code decides first whether anything would
// move and only then records and applies.
#include "automaton_view/graph_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "common/color_text.h"
#include "common/utf8.h"

namespace ludrix::ui {

namespace {

// The tolerance is compared with model coordinates, not drawing pixels: a dragged state snaps onto
// another state's row or column when their centres differ by at most 10 model units.
constexpr int kMagnetTolerance = 10;
// While a transition's curve offset is dragged, each coordinate that lands within -10..10 becomes
// 0.
constexpr int kStraightTolerance = 10;
// The curve offset moves 2.23 times as far as the pointer, in model units: a drag of 10 units
// moves it by round(22.3) = 22.
constexpr double kCurveDragFactor = 2.23;

// Only these four kinds open the symbol picker when a label is clicked or created; every other
// kind gets the whole alphabet from PickerEntries and no picker.
bool LabelKindUsesPicker(const TAutomaton& a) {
  return a.IsKind(ludrix::kKindDEA) || a.IsKind(ludrix::kKindNEA) || a.IsKind(ludrix::kKindMEALY) ||
         a.IsKind(ludrix::kKindMOORE);
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Accepts only a complete decimal number that fits in int: "12" gives 12, while "", "12a" and "x"
// are refused and *value is left unchanged.
bool ParseInt(const std::string& text, int* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0') return false;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  *value = static_cast<int>(v);
  return true;
}

// Falls back whenever the text does not parse, so an empty or mistyped row value gives the default
// the caller names.
int IntOr(const std::string& text, int fallback) {
  int v = 0;
  return ParseInt(text, &v) ? v : fallback;
}

// "Left" and "Top" accept only positions strictly inside 0..10000.
void SetPosition(int32_t& field, const std::string& text) {
  // A rejected value, including 0 and 10000 themselves, leaves the field as it was.
  int v = 0;
  if (ParseInt(text, &v) && v > 0 && v < 10000) field = v;
}

struct NamedColor {
  const char* name;
  ludrix::TColor color;
};

// Red sits in the low byte and blue in the high byte, as clRed 0x0000FF and clBlue 0xFF0000 show;
// ParseColor and ColorNames read this table in this order.
const NamedColor kNamedColors[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
};

}  // namespace

// Writes the "$" hex form, which ParseColor's second branch reads back.
std::string ColorText(ludrix::TColor color) { return ludrix::HexColorText(color, '$'); }

// Tries the exact, case-sensitive names first, then "$" followed by hex digits ("$FF" gives 255),
// then a plain decimal. A value above 0xFFFFFF or trailing characters fail, and on failure *color
// is left unchanged, so the property keeps its old colour.
bool ParseColor(const std::string& text, ludrix::TColor* color) {
  for (const NamedColor& named : kNamedColors) {
    if (text == named.name) {
      *color = named.color;
      return true;
    }
  }
  if (text.size() >= 2 && text[0] == '$') {
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
    if (*end != '\0' || v > 0xFFFFFF) return false;
    *color = static_cast<ludrix::TColor>(v);
    return true;
  }
  int v = 0;
  if (ParseInt(text, &v) && v >= 0 && v <= 0xFFFFFF) {
    *color = static_cast<ludrix::TColor>(v);
    return true;
  }
  return false;
}

// Built once on first use, in table order, for the choice lists of the colour rows.
const std::vector<std::string>& ColorNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const NamedColor& named : kNamedColors) n.push_back(named.name);
    return n;
  }();
  return names;
}

// The view state gets the same automaton so that selection and marks refer to its records.
TGraphEditor::TGraphEditor(TAutomaton* automaton, ludrix::Prompter& prompter, const ludrix::TTextTable& texts)
    : a_(automaton), prompter_(prompter), texts_(texts) {
  view_.SetAutomaton(automaton);
}

// The editor keeps the double for its hit tests and divisions; the view receives a float for
// drawing.
void TGraphEditor::SetZoom(double zoom) {
  zoom_ = zoom;
  view_.SetZoom(static_cast<float>(zoom));
}

// The state picked first in the "t" mode, while it still exists: an undo
// rebuilds every record, a deletion frees this one.
AStatement* TGraphEditor::JunctionSource() const {
  // A changed generation means every record was rebuilt. The loop then confirms that the pointer
  // still names a live state before it is returned.
  if (!junction_source_ || a_->Generation() != junction_generation_) return nullptr;
  for (auto& s : a_->Automaton.States) {
    if (s.get() == junction_source_) return junction_source_;
  }
  return nullptr;
}

// Every pointer and gesture flag refers to the old automaton, so all of them are dropped along
// with the pending row-edit chain.
void TGraphEditor::SetAutomaton(TAutomaton* automaton) {
  a_ = automaton;
  view_.SetAutomaton(automaton);
  junction_source_ = nullptr;
  dragging_ = false;
  undo_taken_ = false;
  row_edit_ = RowEdit();
}

void TGraphEditor::Redraw() {
  if (on_redraw) on_redraw();
}
void TGraphEditor::SelectionChanged() {
  row_edit_ = RowEdit();
  if (on_selection_changed) on_selection_changed();
}
// keep_row_edit_ is a one-shot flag set by RecordRowUndo. A change made through a property row
// keeps the undo chain alive, and any other change breaks it.
void TGraphEditor::Changed() {
  if (!keep_row_edit_) row_edit_ = RowEdit();
  keep_row_edit_ = false;
  if (on_changed) on_changed();
}

// Repeated edits of the same row of the same element share one undo snapshot. An undo, a redo or
// another snapshot changes the count or position and starts a new one.
void TGraphEditor::RecordRowUndo(const void* element, const std::string& row) {
  bool continues = row_edit_.element == element && row_edit_.row == row && row_edit_.undo_count == a_->UndoCount() &&
                   row_edit_.undo_position == a_->UndoPosition();
  if (!continues) a_->RecordUndo();
  row_edit_ = {element, row, a_->UndoCount(), a_->UndoPosition()};
  keep_row_edit_ = true;
}
void TGraphEditor::HidePicker() {
  if (on_hide_picker) on_hide_picker();
}

void TGraphEditor::SetNewStateMode(bool on) { new_state_mode_ = on; }

// Switching the mode either way forgets a source picked by the first click.
void TGraphEditor::SetNewJunctionMode(bool on) {
  new_junction_mode_ = on;
  junction_source_ = nullptr;
}

void TGraphEditor::LeaveCreationModes() {
  new_state_mode_ = false;
  new_junction_mode_ = false;
}

// Example: Radius 30 at zoom 1.5 gives a diameter of 45. With Left 100 and Top 40, Centre gives
// (150 + 22, 60 + 22) = (172, 82).
int TGraphEditor::Diameter(const AStatement& s) const { return Round(s.Layout.Radius * zoom_); }

TPoint TGraphEditor::Centre(const AStatement& s) const {
  int d = Diameter(s);
  return {Round(s.Layout.Left * zoom_) + d / 2, Round(s.Layout.Top * zoom_) + d / 2};
}

static double Distance(TPoint a, TPoint b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }

// The first state in list order wins where circles overlap, and a point on the border counts as
// inside.
AStatement* TGraphEditor::StateAt(TPoint p) const {
  for (auto& s : a_->Automaton.States) {
    if (Distance(p, Centre(*s)) <= Diameter(*s) / 2.0) return s.get();
  }
  return nullptr;
}

// Returns the lowest free number: with q_0 and q_2 present it gives q_1.
std::string TGraphEditor::NextStateName() const {
  for (int n = 0;; ++n) {
    std::string name = "q_" + std::to_string(n);
    if (!a_->FindState(name)) return name;
  }
}

// Hits are tried in a fixed priority, and the first hit returns. drag_start_ keeps the hit
// element's model position for MouseMove to add offsets to.
void TGraphEditor::HitTest(TPoint p) {
  // The earlier selection is read before it is cleared, because repeated clicks on one label block
  // cycle from it.
  ATransition* was_transition = view_.FirstSelectedTransition();
  ACondition* was_label = view_.FirstSelectedCondition();
  view_.ClearSelection();
  // 1. comments
  for (auto& c : a_->Automaton.Comments) {
    int left = Round(c->Layout.Left * zoom_), top = Round(c->Layout.Top * zoom_);
    // the drawing measures comments with the zoomed font already
    int width = c->Layout.Width, height = c->Layout.Height;
    if (p.x >= left && p.x <= left + width && p.y >= top && p.y <= top + height) {
      view_.Select(c.get());
      drag_start_ = {c->Layout.Left, c->Layout.Top};
      return;
    }
  }
  // 2. states
  if (AStatement* s = StateAt(p)) {
    view_.Select(s);
    drag_start_ = {s->Layout.Left, s->Layout.Top};
    return;
  }
  // 3. label blocks
  if (label_anchor) {
    // Without the anchor callback, label blocks cannot be hit at all.
    for (auto& s : a_->Automaton.States) {
      for (auto& t : s->Transitions) {
        AStatement* target = a_->FindState(t->Target);
        if (!target) continue;
        TPoint anchor = label_anchor(*t, *s, *target);
        int w = t->Layout.Width, h = t->Layout.Height;
        // The block is centred on the anchor: a width of 7 spans 3 pixels to the left and 4 to the
        // right.
        if (p.x < anchor.x - w / 2 || p.x > anchor.x + w - w / 2 || p.y < anchor.y - h / 2 ||
            p.y > anchor.y + h - h / 2)
          continue;
        drag_start_ = {t->Layout.Left, t->Layout.Top};
        bool owned_label = was_label && a_->TransitionOfCondition(was_label) == t.get();
        // A click on a block whose transition is selected selects its first label. Each later
        // click selects the next label, and after the last label the transition itself is selected
        // again.
        if ((was_transition == t.get() || owned_label) && !t->Conditions.empty()) {
          if (!owned_label) {
            view_.Select(t->Conditions.front().get());
            return;
          }
          auto it = std::find_if(t->Conditions.begin(), t->Conditions.end(),
                                 [&](const auto& c) { return c.get() == was_label; });
          if (it + 1 != t->Conditions.end()) {
            view_.Select((it + 1)->get());
            return;
          }
        }
        view_.Select(t.get());
        return;
      }
    }
  }
  // 4. nothing hit: a selected transition stays selected
  if (was_transition) {
    view_.Select(was_transition);
    drag_start_ = {was_transition->Layout.Left, was_transition->Layout.Top};
  }
}

// The right button cancels everything in progress: picker, creation modes, picked source and
// selection.
void TGraphEditor::MouseDown(MouseButton button, TPoint p) {
  down_ = current_ = last_ = p;
  if (button == MouseButton::Right) {
    HidePicker();
    LeaveCreationModes();
    junction_source_ = nullptr;
    view_.ClearSelection();
    SelectionChanged();
    Redraw();
    return;
  }
  HidePicker();
  moved_ = false;
  undo_taken_ = false;
  // The pointer is divided by the zoom, so at zoom 2 a click at (300, 120) places the state at
  // (150, 60).
  if (new_state_mode_) {
    a_->RecordUndo();
    std::string name = NextStateName();
    // Both facts are read before AddState, which would make the list non-empty.
    bool no_initial = a_->FindState(a_->Automaton.InitialState) == nullptr;
    bool first = a_->Automaton.States.empty();
    AStatement* s = a_->AddState(name);
    s->Layout.Left = Round(p.x / zoom_);
    s->Layout.Top = Round(p.y / zoom_);
    // Only the first state of an automaton without an initial state becomes the initial state, and
    // its Left is kept at 100 or more.
    if (no_initial && first) {
      a_->Automaton.InitialState = name;
      s->Layout.Left = std::max(s->Layout.Left, 100);
    }
    view_.ClearSelection();
    view_.Select(s);
    SelectionChanged();
    Changed();
    Redraw();
    return;
  }
  // Two clicks make a transition: the first click on a state marks it as the source, and clicks on
  // empty space are ignored. The second click on a state adds the transition; NewLabel then leaves
  // the mode.
  if (new_junction_mode_) {
    AStatement* hit = StateAt(p);
    if (!JunctionSource()) {
      if (hit) {
        junction_source_ = hit;
        junction_generation_ = a_->Generation();
        view_.ClearMarks();
        view_.SetMarks(hit, false, true);
        Redraw();
      }
      return;
    }
    if (!hit) return;
    AStatement* source = JunctionSource();
    junction_source_ = nullptr;
    AddTransitionAndLabel(*source, *hit);
    return;
  }
  HitTest(p);
  dragging_ = true;
  SelectionChanged();
  Redraw();
  ACondition* label = view_.FirstSelectedCondition();
  // A click on a label of a picker kind opens the picker straight away, anchored at its block.
  if (label && LabelKindUsesPicker(*a_)) {
    if (ATransition* t = a_->TransitionOfCondition(label)) OpenPickerFor(*t, *label);
  }
}

// Each source has at most one transition per target, so an existing one is reused and no snapshot
// is taken for it. NewLabel records its own snapshot, so a new transition with its label takes two
// undo steps.
void TGraphEditor::AddTransitionAndLabel(AStatement& source, AStatement& target) {
  ATransition* t = a_->FindTransition(&source, target.Name);
  if (!t) {
    a_->RecordUndo();
    t = a_->AddTransition(&source, target.Name);
  }
  view_.ClearMarks();
  view_.Select(t);
  SelectionChanged();
  Changed();
  Redraw();
  NewLabel();
}

// A selected state with the ring mark but not the inner mark means the drag began on the ring, so
// a dotted line to the pointer is drawn.
const AStatement* TGraphEditor::RingDragSource() const {
  if (!dragging_) return nullptr;
  AStatement* s = view_.FirstSelectedState();
  return s && view_.SourceMark(s) && !view_.HoverMark(s) ? s : nullptr;
}

void TGraphEditor::RecordDragUndo() {
  if (undo_taken_) return;
  a_->RecordUndo();
  undo_taken_ = true;
}

// Without a pressed drag this only updates the hover marks, and those marks decide at the next
// button-down whether a drag moves the state or starts a transition.
void TGraphEditor::MouseMove(TPoint p, bool button_pressed) {
  last_ = p;
  if (!dragging_ || !button_pressed) {
    if (new_state_mode_ || new_junction_mode_) return;
    // pointer feedback: inner zone moves, ring starts a transition
    // only the first state under the pointer is marked
    const AStatement* hovered = nullptr;
    const AStatement* ring = nullptr;
    for (auto& s : a_->Automaton.States) {
      double l = Distance(p, Centre(*s));
      double d = Diameter(*s);
      // With a diameter of 40, the inner zone is the first 12 pixels from the centre and the ring
      // runs from there to 20.
      if (l <= 0.3 * d) {
        hovered = s.get();
        break;
      }
      if (l < d / 2) {
        ring = s.get();
        break;
      }
    }
    // The marks are compared before they are cleared, so plain pointer movement redraws only when
    // a mark actually changes.
    bool changed = false;
    for (auto& s : a_->Automaton.States) {
      if (view_.HoverMark(s.get()) != (s.get() == hovered) || view_.SourceMark(s.get()) != (s.get() == ring)) {
        changed = true;
        break;
      }
    }
    view_.ClearStateMarks();
    if (hovered) view_.SetMarks(hovered, true, false);
    if (ring) view_.SetMarks(ring, false, true);
    if (changed) Redraw();
    return;
  }
  current_ = p;
  // Dragging in a creation mode ends that mode; a picked junction source keeps its ring mark.
  if (new_state_mode_ || new_junction_mode_) {
    if (AStatement* source = new_junction_mode_ ? JunctionSource() : nullptr) {
      view_.SetMarks(source, view_.HoverMark(source), true);
    }
    LeaveCreationModes();
    junction_source_ = nullptr;
  }
  // Offsets are taken from the button-down point, not the previous move, and converted to model
  // units: 15 pixels at zoom 2 is 7.5, which lround makes 8.
  int dx = Round((p.x - down_.x) / zoom_);
  int dy = Round((p.y - down_.y) / zoom_);
  auto inside = [](int v) { return v > 0 && v < 10000; };

  // Each axis is checked alone, so a comment pushed against the border still slides along the
  // other axis.
  if (AComment* c = view_.FirstSelectedComment()) {
    int left = drag_start_.x + dx, top = drag_start_.y + dy;
    bool change = (inside(left) && left != c->Layout.Left) || (inside(top) && top != c->Layout.Top);
    if (change) {
      RecordDragUndo();
      if (inside(left)) c->Layout.Left = left;
      if (inside(top)) c->Layout.Top = top;
      moved_ = true;
      Redraw();
    }
    return;
  }
  if (AStatement* s = view_.FirstSelectedState()) {
    if (!view_.HoverMark(s)) {
      if (view_.SourceMark(s)) Redraw();  // the dotted line follows the pointer
      return;
    }
    int left = inside(drag_start_.x + dx) ? drag_start_.x + dx : s->Layout.Left;
    int top = inside(drag_start_.y + dy) ? drag_start_.y + dy : s->Layout.Top;
    // magnetic alignment with the centre lines of the other states
    int radius = s->Layout.Radius;
    int cx = left + radius / 2, cy = top + radius / 2;
    for (auto& other : a_->Automaton.States) {
      if (other.get() == s) continue;
      int ox = other->Layout.Left + other->Layout.Radius / 2;
      int oy = other->Layout.Top + other->Layout.Radius / 2;
      // The row is tested before the column, and only one axis snaps per other state. A later
      // state in the list overrides an earlier snap: a centre y of 205 next to one of 200 sets top
      // so that the centres line up at 200.
      if (std::abs(cy - oy) <= kMagnetTolerance) {
        top = oy - radius / 2;
      } else if (std::abs(cx - ox) <= kMagnetTolerance) {
        left = ox - radius / 2;
      }
    }
    if (left == s->Layout.Left && top == s->Layout.Top) return;
    RecordDragUndo();
    // transitions that still have their automatic curve keep it
    std::vector<ATransition*> auto_curves;
    // Which transitions have an automatic curve is decided while the state is still at its old
    // place; their curves are recomputed after the move.
    for (auto& st : a_->Automaton.States) {
      for (auto& t : st->Transitions) {
        if ((st.get() == s || t->Target == s->Name) && a_->HasAutoCurve(t.get())) auto_curves.push_back(t.get());
      }
    }
    s->Layout.Left = left;
    s->Layout.Top = top;
    for (ATransition* t : auto_curves) a_->ComputeCurve(t);
    moved_ = true;
    Redraw();
    return;
  }
  ATransition* t = view_.FirstSelectedTransition();
  if (!t) return;
  AStatement* owner = a_->StateOfTransition(t);
  // When the transition's own state is selected as well, the drag belongs to the state.
  if (owner && view_.IsSelected(owner)) return;
  // Curve offsets may be negative, unlike positions. Starting from 0, dx 4 gives round(8.92) = 9,
  // which snaps to 0; dx 5 gives 11, which stays.
  int left = Round(drag_start_.x + dx * kCurveDragFactor);
  int top = Round(drag_start_.y + dy * kCurveDragFactor);
  if (std::abs(left) >= 10000) left = t->Layout.Left;
  if (std::abs(top) >= 10000) top = t->Layout.Top;
  if (left >= -kStraightTolerance && left <= kStraightTolerance) left = 0;
  if (top >= -kStraightTolerance && top <= kStraightTolerance) top = 0;
  if (left == t->Layout.Left && top == t->Layout.Top) return;
  RecordDragUndo();
  t->Layout.Left = left;
  t->Layout.Top = top;
  moved_ = true;
  Redraw();
}

// Only a button-up that ends a drag acts. A ring drag ends in DropRing; otherwise a gesture that
// moved something reports one change.
void TGraphEditor::MouseUp(TPoint p) {
  bool was_dragging = dragging_;
  dragging_ = false;
  if (!was_dragging) return;
  AStatement* source = view_.FirstSelectedState();
  if (source && view_.SourceMark(source) && !view_.HoverMark(source)) {
    DropRing(*source, p);
    return;
  }
  if (moved_) {
    Changed();
    SelectionChanged();  // the panel shows the new position
  }
}

// Dropping on the source itself needs the pointer within 0.2 of its diameter from the centre (8
// pixels for 40), and on another state within 0.5 (20 pixels), which gives a loop. A drop on empty
// space only redraws, which removes the dotted line.
void TGraphEditor::DropRing(AStatement& source, TPoint p) {
  for (auto& s : a_->Automaton.States) {
    double limit = (s.get() == &source ? 0.2 : 0.5) * Diameter(*s);
    if (Distance(p, Centre(*s)) < limit) {
      AddTransitionAndLabel(source, *s);
      return;
    }
  }
  Redraw();
}

bool TGraphEditor::CanDelete() const {
  return view_.FirstSelectedState() || view_.FirstSelectedTransition() || view_.FirstSelectedCondition() ||
         view_.FirstSelectedComment();
}

bool TGraphEditor::CanNewLabel() const {
  return view_.FirstSelectedTransition() != nullptr || view_.FirstSelectedCondition() != nullptr;
}

// The label's current symbol comes first, then EPSILON for an NEA whose transition has none yet,
// then the alphabet symbols no other label of this transition reads. With alphabet a, b, c and
// labels a and b, the picker on a lists a and c.
std::vector<std::string> TGraphEditor::PickerEntries(const ATransition& t, const ACondition& label) const {
  std::vector<std::string> entries;
  if (!LabelKindUsesPicker(*a_)) {
    for (auto& item : a_->Automaton.Alphabet) entries.push_back(item->Value);
    return entries;
  }
  entries.push_back(label.Read);
  bool has_epsilon = std::any_of(t.Conditions.begin(), t.Conditions.end(),
                                 [](const auto& c) { return c->Read == ludrix::kEpsilon; });
  if (a_->IsKind(ludrix::kKindNEA) && !has_epsilon) entries.push_back(ludrix::kEpsilon);
  for (auto& item : a_->Automaton.Alphabet) {
    bool used = std::any_of(t.Conditions.begin(), t.Conditions.end(),
                            [&](const auto& c) { return c.get() != &label && c->Read == item->Value; });
    if (!used && item->Value != label.Read) entries.push_back(item->Value);
  }
  return entries;
}

void TGraphEditor::OpenPickerFor(ATransition& t, ACondition& label) {
  if (!on_show_picker) return;
  AStatement* source = a_->StateOfTransition(&t);
  AStatement* target = a_->FindState(t.Target);
  // The pointer's button-down point stands in when the block cannot be located.
  TPoint anchor = (source && target && label_anchor) ? label_anchor(t, *source, *target) : down_;
  on_show_picker(PickerEntries(t, label), anchor, t.Layout.Height);
}

// Picks the first alphabet symbol not yet read by this transition. When all are used, an NEA gets
// EPSILON once, pushdown automata and Turing machines reuse the last alphabet symbol, and
// everything else shows message 192.
void TGraphEditor::NewLabel() {
  HidePicker();
  LeaveCreationModes();
  ATransition* t = view_.FirstSelectedTransition();
  if (!t) {
    if (ACondition* c = view_.FirstSelectedCondition()) t = a_->TransitionOfCondition(c);
  }
  if (!t) return;
  std::string symbol;
  for (auto& item : a_->Automaton.Alphabet) {
    bool used = std::any_of(t->Conditions.begin(), t->Conditions.end(),
                            [&](const auto& c) { return c->Read == item->Value; });
    if (!used) {
      symbol = item->Value;
      break;
    }
  }
  if (symbol.empty()) {
    bool has_epsilon = std::any_of(t->Conditions.begin(), t->Conditions.end(),
                                   [](const auto& c) { return c->Read == ludrix::kEpsilon; });
    if (a_->Automaton.Alphabet.empty()) {
      prompter_.Message(texts_.Text(192));
      return;
    }
    if (a_->IsKind(ludrix::kKindNEA) && !has_epsilon) {
      symbol = ludrix::kEpsilon;
    } else if (a_->IsPushdown() || a_->IsKind(ludrix::kKindTM)) {
      symbol = a_->Automaton.Alphabet.back()->Value;
    } else {
      prompter_.Message(texts_.Text(192));
      return;
    }
  }
  // A symbol longer than 7 UTF-8 characters switches the transition to vertical labels.
  if (ludrix::Utf8Length(symbol) > 7) t->Layout.DrawVertical = true;
  a_->RecordUndo();
  ACondition* label = a_->AddCondition(t, symbol);
  view_.ClearSelection();
  view_.Select(label);
  SelectionChanged();
  Changed();
  Redraw();
  if (LabelKindUsesPicker(*a_)) OpenPickerFor(*t, *label);
}

void TGraphEditor::ChoosePickerEntry(const std::string& symbol) {
  ACondition* label = view_.FirstSelectedCondition();
  HidePicker();
  // Choosing the symbol the label already reads records no snapshot.
  if (!label || label->Read == symbol) return;
  a_->RecordUndo();
  label->Read = symbol;
  // Labels are re-sorted after the symbol changes, so the picked label may move within its
  // transition.
  a_->SortConditions();
  SelectionChanged();
  Changed();
  Redraw();
}

// Each selected kind is deleted with its own snapshot. Afterwards the redraw measures the layouts
// again before HitTest selects whatever now lies under the button-down point.
void TGraphEditor::Delete() {
  HidePicker();
  LeaveCreationModes();
  if (AStatement* s = view_.FirstSelectedState()) {
    a_->RecordUndo();
    a_->DeleteState(s->Name);
  }
  if (ATransition* t = view_.FirstSelectedTransition()) {
    a_->RecordUndo();
    if (AStatement* owner = a_->StateOfTransition(t)) a_->DeleteTransition(owner, t->Target);
  }
  if (ACondition* c = view_.FirstSelectedCondition()) {
    a_->RecordUndo();
    a_->DeleteConditionItem(a_->TransitionOfCondition(c), c);
  }
  if (AComment* c = view_.FirstSelectedComment()) {
    a_->RecordUndo();
    a_->DeleteComment(c);
  }
  Changed();
  Redraw();
  HitTest(down_);
  SelectionChanged();
  Redraw();
}

void TGraphEditor::ToggleFinalState() {
  AStatement* s = view_.FirstSelectedState();
  if (!s) return;
  a_->RecordUndo();
  s->Final = !s->Final;
  Changed();
  Redraw();
}

// After the confirmation of text 210, the style of the first selected element goes to every
// element of its kind: comment, then label, then transition, then state. Positions and curves are
// never copied.
void TGraphEditor::CopyLayout() {
  AComment* comment = view_.FirstSelectedComment();
  ACondition* label = view_.FirstSelectedCondition();
  ATransition* transition = view_.FirstSelectedTransition();
  AStatement* state = view_.FirstSelectedState();
  if (!comment && !label && !transition && !state) return;
  if (!prompter_.AskYesNo(texts_.Text(210))) return;
  a_->RecordUndo();
  auto& states = a_->Automaton.States;
  if (comment) {
    ludrix::ALayout from = comment->Layout;
    for (auto& c : a_->Automaton.Comments) {
      c->Layout.FontSize = from.FontSize;
      c->Layout.FontColor = from.FontColor;
    }
  } else if (label) {
    ludrix::ALayout from = label->Layout;
    for (auto& s : states)
      for (auto& t : s->Transitions)
        for (auto& c : t->Conditions) {
          c->Layout.FontSize = from.FontSize;
          c->Layout.FontColor = from.FontColor;
        }
  } else if (transition) {
    ludrix::ALayout from = transition->Layout;
    for (auto& s : states)
      for (auto& t : s->Transitions) {
        t->Layout.Color = from.Color;
        t->Layout.PenWidth = from.PenWidth;
        t->Layout.PenColor = from.PenColor;
        t->Layout.FontSize = from.FontSize;
        t->Layout.FontColor = from.FontColor;
        t->Layout.ArrowSize = from.ArrowSize;
        t->Layout.DrawVertical = from.DrawVertical;
      }
  } else {
    ludrix::ALayout from = state->Layout;
    for (auto& s : states) {
      s->Layout.Radius = from.Radius;
      s->Layout.Color = from.Color;
      s->Layout.PenWidth = from.PenWidth;
      s->Layout.PenColor = from.PenColor;
      s->Layout.FontSize = from.FontSize;
      s->Layout.FontColor = from.FontColor;
    }
  }
  Changed();
  Redraw();
}

void TGraphEditor::AutoArrange() {
  a_->RecordUndo();
  a_->ArrangeAll();
  Changed();
  Redraw();
}

// last_ follows every pointer move, so the comment appears where the pointer last was, in model
// units.
void TGraphEditor::AddCommentAtLastPoint() {
  a_->RecordUndo();
  AComment* c = a_->AddComment("Text");
  c->Layout.Left = Round(last_.x / zoom_);
  c->Layout.Top = Round(last_.y / zoom_);
  view_.ClearSelection();
  view_.Select(c);
  SelectionChanged();
  Changed();
  Redraw();
}

void TGraphEditor::EditState(const std::string& row, const std::string& value) {
  AStatement* s = view_.FirstSelectedState();
  if (!s) return;
  // The snapshot comes before any row is handled, so one typing run in a row is one undo step.
  RecordRowUndo(s, row);
  LeaveCreationModes();
  ludrix::ALayout& l = s->Layout;
  if (row == "Name") {
    std::string name = value;
    // A name already held by another state gets "_" prefixed until it is free: with q1 taken, "q1"
    // becomes "_q1", or "__q1" if that is taken too.
    while (true) {
      AStatement* other = a_->FindState(name);
      if (!other || other == s) break;
      name = "_" + name;
    }
    a_->RenameState(s, name);
  } else if (row == "Output") {
    s->Output = value;
  } else if (row == "FinalState") {
    s->Final = value == "YES";
  } else if (row == "InitialState") {
    // Any value other than "YES" clears the initial state only when this state held it.
    if (value == "YES") {
      a_->Automaton.InitialState = s->Name;
    } else if (a_->Automaton.InitialState == s->Name) {
      a_->Automaton.InitialState.clear();
    }
  } else if (row == "Left") {
    SetPosition(l.Left, value);
  } else if (row == "Top") {
    SetPosition(l.Top, value);
  } else if (row == "Radius") {
    // Unparsable text gives 30, and zero or a negative value gives 1.
    int r = IntOr(value, 30);
    l.Radius = r <= 0 ? 1 : r;
  } else if (row == "Color") {
    ParseColor(value, &l.Color);
  } else if (row == "LineColor") {
    ParseColor(value, &l.PenColor);
  } else if (row == "FontColor") {
    ParseColor(value, &l.FontColor);
  } else if (row == "LineWidth") {
    l.PenWidth = IntOr(value, 1);
  } else if (row == "FontSize") {
    l.FontSize = IntOr(value, 8);
  }
  Changed();
  Redraw();
}

void TGraphEditor::EditTransition(const std::string& row, const std::string& value) {
  ATransition* t = view_.FirstSelectedTransition();
  if (!t) return;
  if (row == "Target") {
    // one transition per target: moving onto a state the source already
    // leads to would leave two, so that choice changes nothing
    AStatement* owner = a_->StateOfTransition(t);
    // A rejected target returns before the snapshot, so it leaves the undo history untouched.
    if (!a_->FindState(value) || !owner || value == t->Target || a_->FindTransition(owner, value)) return;
  }
  RecordRowUndo(t, row);
  LeaveCreationModes();
  ludrix::ALayout& l = t->Layout;
  if (row == "Target") {
    t->Target = value;
    a_->ComputeCurve(t);
  } else if (row == "Left") {
    SetPosition(l.Left, value);
  } else if (row == "Top") {
    SetPosition(l.Top, value);
  } else if (row == "LineColor") {
    ParseColor(value, &l.PenColor);
  } else if (row == "FontColor") {
    // Labels that had the transition's old font colour follow the new one, and labels with a
    // colour of their own keep it.
    ludrix::TColor old = l.FontColor;
    if (ParseColor(value, &l.FontColor)) {
      for (auto& c : t->Conditions)
        if (c->Layout.FontColor == old) c->Layout.FontColor = l.FontColor;
    }
  } else if (row == "LineWidth") {
    l.PenWidth = IntOr(value, 0);
  } else if (row == "FontSize") {
    l.FontSize = IntOr(value, 0);
  } else if (row == "ArrowSize") {
    l.ArrowSize = value;
  } else if (row == "DrawVertical") {
    l.DrawVertical = value == "YES";
  }
  Changed();
  Redraw();
}

void TGraphEditor::EditLabel(const std::string& row, const std::string& value) {
  ACondition* c = view_.FirstSelectedCondition();
  if (!c) return;
  RecordRowUndo(c, row);
  LeaveCreationModes();
  bool resort = false;
  if (row == "Left") {
    // Unlike the state and comment rows, label positions take any integer, and unparsable text
    // keeps the old value.
    c->Layout.Left = IntOr(value, c->Layout.Left);
  } else if (row == "Top") {
    c->Layout.Top = IntOr(value, c->Layout.Top);
  } else if (row == "FontColor") {
    ParseColor(value, &c->Layout.FontColor);
  } else if (row == "Output") {
    c->Output = value;
  } else if (row == "Read") {
    c->Read = value;
    resort = true;
  } else if (row == "Write") {
    c->Write = value;
    resort = true;
  } else if (row == "TopOfStack") {
    c->TopOfStack = value;
    resort = true;
  } else if (row == "Direction") {
    // Only the first character is kept, and an empty value changes nothing.
    if (!value.empty()) c->Direction = value[0];
  }
  if (resort) a_->SortConditions();
  Changed();
  Redraw();
}

void TGraphEditor::EditComment(const std::string& row, const std::string& value) {
  AComment* c = view_.FirstSelectedComment();
  if (!c) return;
  RecordRowUndo(c, row);
  LeaveCreationModes();
  if (row == "Text") {
    c->Text = value;
  } else if (row == "Left") {
    // Comment positions follow the same 0..10000 rule as states.
    SetPosition(c->Layout.Left, value);
  } else if (row == "Top") {
    SetPosition(c->Layout.Top, value);
  } else if (row == "FontSize") {
    c->Layout.FontSize = IntOr(value, 8);
  } else if (row == "FontColor") {
    ParseColor(value, &c->Layout.FontColor);
  }
  Changed();
  Redraw();
}

}  // namespace ludrix::ui
