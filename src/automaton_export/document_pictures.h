// The pictures of an automaton's formal definition and of its transition
// table, drawn with the text canvas so that name markup (subscripts,
// superscripts) and the Greek letters look as they do in the window.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/automaton_graph.h"
#include "common/text_canvas.h"

namespace ludrix {

// The text-canvas line of the definition and its Greek-letter run, for
// tests and the picture.
TTextCanvas DefinitionTextCanvas(const TAutomaton& a, const Font& font);
// The moves of a pushdown automaton as text-canvas lines, one per label.
TTextCanvas PushdownMovesTextCanvas(const TAutomaton& a, const Font& font, Canvas& measure);

// The pictures at a scale (dots per inch / 72): the base font grows with
// it, and so do the margins.  The texts are set in the graph's font family.
// A picture too large to be held in memory is not drawn: the result is
// null and err, when given, says how large it would have been.
QImage RenderDefinitionPicture(const TAutomaton& a, float scale, const std::string& font_name = kGraphFontName,
                               std::string* err = nullptr);
QImage RenderTablePicture(const TAutomaton& a, float scale, const std::string& font_name = kGraphFontName,
                          std::string* err = nullptr);

}  // namespace ludrix
