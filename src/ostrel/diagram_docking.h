// Docking: which elements of a diagram are attached to which, decided from
// positions, languages and command lines alone.
#pragma once

#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {

// Validates every dock reference (clearing both sides of one that no longer
// holds) and then tries the eleven docking rules in their order.  Lowers
// the diagram's DockingDue flag; raises RedrawDue when a dock changed.
void DockingPass(TDiagram& diagram);

// Runs the pass only when something it depends on changed since the last.
inline void DockIfDue(TDiagram& diagram) {
  if (diagram.DockingDue) DockingPass(diagram);
}

// RunningOn is not empty or something stands below it (programs,
// interpreters, compilers).
bool IsRunnable(const AElement& e);

// The elements drawn pink: nothing holds them where they are.
bool IsUnconnected(const AElement& e);

// True when the command line contains the text, ignoring letter case.
bool ContainsIgnoringCase(const std::string& text, const std::string& what);

}  // namespace ludrix::ostrel
