// A diagram as a TikZ picture for exam sheets and lecture notes: the
// tombstone outlines, their labels and the comments, at 40 model units per
// centimetre (a square is 1.2 cm).
#pragma once

#include <string>

#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {

// A tikzpicture; the text starts with a comment naming what it needs.
std::string DiagramTikzPicture(const TDiagram& d);
// A complete LaTeX document around the picture.
std::string DiagramTikzDocument(const TDiagram& d);

}  // namespace ludrix::ostrel
