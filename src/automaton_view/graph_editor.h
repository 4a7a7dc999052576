// The interaction rules of the "Transition Graph" page, free of widgets:
// hit testing, the two creation modes, dragging with magnetic alignment and
// straightening, the ring gesture that draws a new transition, new labels
// with the alphabet picker's entries, deletion, comments, copying a look to
// all similar elements, and the edits of the property panels.  The page
// widget feeds it pointer positions in drawing pixels and shows what it
// asks for through the callbacks.  Every change records an undo snapshot
// before it touches the automaton.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/graph_view_state.h"
#include "common/canvas.h"
#include "common/prompter.h"
#include "common/text_table.h"

namespace ludrix::ui {

using ludrix::AComment;
using ludrix::ACondition;
using ludrix::AStatement;
using ludrix::ATransition;
using ludrix::TAutomaton;
using ludrix::TPoint;

enum class MouseButton { Left, Right };

class TGraphEditor {
 public:
  TGraphEditor(TAutomaton* automaton, ludrix::Prompter& prompter, const ludrix::TTextTable& texts);

  // The automaton is replaced on New and Open; the selection and the marks
  // go, the zoom stays.  An undo needs nothing: the view state drops what
  // pointed into the records it rebuilt.
  void SetAutomaton(TAutomaton* automaton);
  TAutomaton& Automaton() const { return *a_; }

  // What the drawing shows besides the automaton: zoom, selection, marks.
  ludrix::TGraphViewState& View() { return view_; }
  const ludrix::TGraphViewState& View() const { return view_; }
  // Zoom factor of the drawing.
  void SetZoom(double zoom);
  double Zoom() const { return zoom_; }

  // Callbacks; any may be left empty.
  std::function<void()> on_redraw;             // the drawing must be redone
  std::function<void()> on_selection_changed;  // panels and tree follow
  std::function<void()> on_changed;            // the automaton changed (undo buttons, start-state line)
  // Open the alphabet picker for the selected label with these entries; the
  // point is the label block's anchor, the height that of the block.
  std::function<void(const std::vector<std::string>&, TPoint, int)> on_show_picker;
  std::function<void()> on_hide_picker;
  // The label block anchor of the drawing.
  std::function<TPoint(const ATransition&, const AStatement&, const AStatement&)> label_anchor;

  // Creation modes ("s" and "t").
  bool NewStateMode() const { return new_state_mode_; }
  bool NewJunctionMode() const { return new_junction_mode_; }
  void SetNewStateMode(bool on);
  void SetNewJunctionMode(bool on);
  void LeaveCreationModes();

  // Pointer events in drawing pixels.
  void MouseDown(MouseButton button, TPoint p);
  void MouseMove(TPoint p, bool button_pressed);
  void MouseUp(TPoint p);
  bool Dragging() const { return dragging_; }
  // The state whose ring started the current drag, for the dotted line.
  const AStatement* RingDragSource() const;
  TPoint CurrentPoint() const { return current_; }

  // Commands of the tool bar and the pop-up menu.
  void NewLabel();
  void Delete();
  void ToggleFinalState();
  void CopyLayout();
  void AutoArrange();
  void AddCommentAtLastPoint();
  // The picker's choice for the selected label.
  void ChoosePickerEntry(const std::string& symbol);
  // The entries the picker offers for a label of transition t.
  std::vector<std::string> PickerEntries(const ATransition& t, const ACondition& label) const;

  bool CanDelete() const;
  bool CanToggleFinal() const { return view_.FirstSelectedState() != nullptr; }
  bool CanNewLabel() const;

  // Property panel edits: the row's name and the new text.
  void EditState(const std::string& row, const std::string& value);
  void EditTransition(const std::string& row, const std::string& value);
  void EditLabel(const std::string& row, const std::string& value);
  void EditComment(const std::string& row, const std::string& value);

  // Geometry shared with the view.
  int Diameter(const AStatement& s) const;
  TPoint Centre(const AStatement& s) const;
  // The first state whose circle contains p, or nullptr.
  AStatement* StateAt(TPoint p) const;

  // The name a new state gets: "q_" + the lowest free number.
  std::string NextStateName() const;

 private:
  void HitTest(TPoint p);
  void Redraw();
  void SelectionChanged();
  void Changed();
  // Typing into a property row changes the model at every keystroke; the
  // keystrokes into one row of one element that follow each other with no
  // other edit between them share the snapshot of the first, so one undo
  // takes back the whole value.
  void RecordRowUndo(const void* element, const std::string& row);
  void HidePicker();
  void OpenPickerFor(ATransition& t, ACondition& label);
  void RecordDragUndo();
  bool MoveWithinBounds(int32_t& field, int32_t start, int delta);
  void DropRing(AStatement& source, TPoint p);
  void AddTransitionAndLabel(AStatement& source, AStatement& target);
  AStatement* JunctionSource() const;

  TAutomaton* a_;
  ludrix::TGraphViewState view_;
  ludrix::Prompter& prompter_;
  const ludrix::TTextTable& texts_;
  double zoom_ = 1.0;
  bool new_state_mode_ = false;
  bool new_junction_mode_ = false;
  AStatement* junction_source_ = nullptr;
  uint64_t junction_generation_ = 0;
  bool dragging_ = false;
  bool undo_taken_ = false;
  struct RowEdit {
    const void* element = nullptr;
    std::string row;
    int undo_count = -1;
    int undo_position = -1;
  };
  RowEdit row_edit_;
  bool keep_row_edit_ = false;
  bool moved_ = false;
  TPoint down_{};
  TPoint current_{};
  TPoint last_{};
  TPoint drag_start_{};  // position (state, comment) or curve offset (transition) at button-down
};

// Colours in the property rows: "$" + six hexadecimal digits (0x00BBGGRR)
// or one of the colour names the rows offer.
std::string ColorText(ludrix::TColor color);
bool ParseColor(const std::string& text, ludrix::TColor* color);
// The colour names offered by the colour rows.
const std::vector<std::string>& ColorNames();

}  // namespace ludrix::ui
