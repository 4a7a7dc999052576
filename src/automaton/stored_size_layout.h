// StoredSizeLayout: the automatic arrangement of states and transition
// curves, computed from the text-block sizes already stored in the records
// (Width/Height of transitions).  The drawing measures those sizes when it
// draws; a model without a drawing (the command line, readers, working
// copies) uses the sizes it has, which for fresh records are the defaults.
// A drawing that wants fresh sizes installs its own AutomatonLayout that
// measures first and then calls these same rules.  Automata of more than
// ten states are arranged by the layout library (graphviz_placement.h).
#pragma once

#include "automaton/automaton.h"

namespace ludrix {

class StoredSizeLayout : public AutomatonLayout {
 public:
  // The stored text-block sizes were measured at this zoom (drawing pixels
  // per model pixel); the rules work in model pixels.
  explicit StoredSizeLayout(double zoom = 1.0) : zoom_(zoom > 0 ? zoom : 1.0) {}

  void ArrangeAll(TAutomaton& a) override;
  void PlaceState(TAutomaton& a, AStatement& s) override;
  bool ComputeCurve(TAutomaton& a, AStatement& source, ATransition& t) override;
  bool HasAutoCurve(TAutomaton& a, AStatement& source, ATransition& t) override;

  // The offsets ComputeCurve gives t and its reverse, without storing them;
  // false when the curve is not computable (loop, no reverse, coincident
  // centres, oversized label blocks).
  bool AutoCurve(const AStatement& source, const ATransition& t, const AStatement& target, const ATransition& reverse,
                 int32_t* t_left, int32_t* t_top, int32_t* r_left, int32_t* r_top) const;

 private:
  bool ArrangeLarge(TAutomaton& a);
  double zoom_;
};

}  // namespace ludrix
