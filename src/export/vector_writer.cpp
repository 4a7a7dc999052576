// Colour notation shared by the SVG and VML writers: the canvas keeps red in
// the low byte, the web formats want red first.
#include "export/vector_writer.h"

#include <cstdio>

namespace ludrix {

std::string HtmlColor(TColor color) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
  return buffer;
}

}  // namespace ludrix
