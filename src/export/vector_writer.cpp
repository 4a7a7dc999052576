// Colour notation shared by the SVG and VML writers: the canvas keeps red in
// the low byte, the web formats want red first.
#include "export/vector_writer.h"

#include "common/color_text.h"

namespace ludrix {

std::string HtmlColor(TColor color) { return "#" + RgbHexText(color); }

}  // namespace ludrix
