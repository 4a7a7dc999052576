// Kelvane's unattended export ("kelvane -auto FILE OUT"): the transition
// graph of FILE as a picture in the format OUT's extension names.
#pragma once

#include <string>

#include "raster/image_file.h"

namespace kelvane {

// The picture format of an output path: PNG, BMP or GIF by extension (any
// letter case), JPEG for ".jpg", ".jpeg" and every other extension.
ludrix::ImageFormat UnattendedFormat(const std::string& output);

// Loads input (JFLAP by its ".jff" extension, automaton XML otherwise) and,
// when it has two or more states, writes its graph at scale 1 to output.
// Nothing is shown; false when nothing was written.
bool RunUnattendedExport(const std::string& input, const std::string& output);

}  // namespace kelvane
