// Whole files of a drawing on the vector writers: a drawing routine draws
// on the writer as it would on the screen, and these wrap what it drew into
// an SVG file, an EPS file or a tikzpicture.  Texts are measured on the
// measuring canvas the drawing was laid out on.
#pragma once

#include <functional>
#include <string>

#include "common/canvas.h"

namespace ludrix {

using DrawingRoutine = std::function<void(Canvas&)>;

// An SVG 1.1 file of width x height pixels.
std::string DrawingSvgDocument(Canvas& measure, int width, int height, const DrawingRoutine& draw);
// An EPS file whose bounding box is width x height points.
std::string DrawingEpsDocument(Canvas& measure, int width, int height, const DrawingRoutine& draw);
// A tikzpicture (for \usepackage{tikz}) with one point per pixel.
std::string DrawingTikzPicture(Canvas& measure, const DrawingRoutine& draw);

}  // namespace ludrix
