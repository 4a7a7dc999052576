// The transition graph of an automaton as a raster picture, the one path
// the window's picture export, the unattended export and the command line
// share.
#pragma once

#include <QImage>

#include <string>

#include "automaton/automaton.h"
#include "automaton/automaton_graph.h"

namespace ludrix {

// Draws the graph at the scale with nothing selected or marked, twice (the
// second pass uses the text sizes the first measured, which also land in
// the layouts), and cuts the picture at the drawing's origin.  Large fonts
// draw every font 2 points smaller, as the window does in that mode; the
// texts are set in the named font family.
// A picture too large to be held in memory is not drawn: the result is
// null and err, when given, says how large it would have been.
QImage RenderGraphPicture(TAutomaton& automaton, float scale, bool large_fonts = false,
                          const std::string& font_name = kGraphFontName, std::string* err = nullptr);

}  // namespace ludrix
