// GraphvizPlacement: the arrangement of automata too large for the fixed
// pattern around the initial state.  The graph-layout library places the
// states by forces with overlap removal, a pass of our own lowers the
// crossings, and the result is mapped into the records' layout fields:
// state corners and the transitions' control offsets.
#pragma once

#include <string>

#include "automaton/automaton.h"

namespace ludrix {

// Automata with more states than this leave the fixed pattern.
inline constexpr size_t kFixedPatternStates = 10;
// Automata with more states than this are not placed by forces (a picture
// of them shows no structure anyway, and the engines take many seconds):
// they go on a grid.
inline constexpr size_t kForcePlacedStates = 2000;

// Places every state and sets every transition's curve.  Label blocks are
// the stored sizes (Width/Height, measured at zoom), or estimated from the
// label texts where nothing was measured yet.  Returns false with a message
// when the library fails; the automaton is then unchanged.
bool PlaceWithGraphviz(TAutomaton& a, double zoom, std::string* err);

}  // namespace ludrix
