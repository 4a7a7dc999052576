// GraphvizPlacement: the arrangement of automata too large for the fixed
// pattern around the initial state.  The graph-layout library places the
// states (layered from left to right for small and medium automata, by
// forces with overlap removal for large ones) and the result is mapped into
// the records' layout fields: state corners, and one control point per
// transition where the library routed it around other states.
#pragma once

#include <string>

#include "automaton/automaton.h"

namespace ludrix {

// Automata with more states than this leave the fixed pattern.
inline constexpr size_t kFixedPatternStates = 10;
// Automata with more states than this are placed by forces, not in layers:
// layering with crossing reduction grows too slowly beyond it.
inline constexpr size_t kLayeredStates = 120;

// Places every state and sets every transition's curve.  Label blocks are
// the stored sizes (Width/Height, measured at zoom), or estimated from the
// label texts where nothing was measured yet.  Returns false with a message
// when the library fails; the automaton is then unchanged.
bool PlaceWithGraphviz(TAutomaton& a, double zoom, std::string* err);

}  // namespace ludrix
