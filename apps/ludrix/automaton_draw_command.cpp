// "ludrix automaton draw": the transition graph of an automaton file as a
// picture or a vector drawing.  The output format follows the extension:
// raster pictures come from RenderGraphPicture, as in the window; SVG, EPS
// and the VML page are the same drawing on the vector writers.
#include <QImage>
#include <charconv>
#include <cmath>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "automaton/automaton_graph.h"
#include "command.h"
#include "common/atomic_file.h"
#include "common/file_name.h"
#include "raster/graph_picture.h"
#include "raster/image_file.h"
#include "raster/qpainter_canvas.h"

namespace ludrix::cli {
namespace {

// The output format is settled from OUT's extension before FILE is read, so an unknown extension
// fails without loading; raster formats are whatever ImageFormatFromPath recognises, the rest must
// be svg, eps, htm or html.
int Draw(CommandContext& c) {
  const std::string out = c.args.Operand(1);
  const std::string ext = FileExtension(out);
  ImageFormat format{};
  const bool raster = ImageFormatFromPath(out, &format);
  if (!raster && ext != "svg" && ext != "eps" && ext != "htm" && ext != "html") {
    return c.Fail("Unknown picture format: " + Quoted(out) + " (use .svg, .eps, .htm, .png, .jpg, .bmp or .gif)");
  }
  float scale = 1.0f;
  // The whole value must parse as a number and lie from 0.05 to 20 inclusive: "2.5" passes, "2x"
  // fails because parsing stops before the end, and "30" is out of range.
  if (auto value = c.args.Value("--scale")) {
    const char* end = value->data() + value->size();
    auto [ptr, ec] = std::from_chars(value->data(), end, scale);
    if (ec != std::errc() || ptr != end || !std::isfinite(scale) || scale < 0.05f || scale > 20.0f) {
      return c.Fail("Invalid scale: " + Quoted(*value) + " (a number from 0.05 to 20)");
    }
  }
  TAutomaton a(c.prompter);
  std::string err;
  if (!LoadAutomatonFile(c.args.Operand(0), a, &err)) return c.Fail(OneLine(err));
  QPainterCanvas canvas;
  TAutomatonGraph graph(a, canvas, [&canvas](int w, int h) { canvas.SetSize(w, h); });
  // Arrangement happens before any output, so every format shows the new layout.
  if (c.args.Has("--arrange")) a.ArrangeAll();

  bool ok = true;
  if (raster) {
    // The resolution follows the scale, 72 dots per inch times scale: scale 2 gives 144.
    ok = SaveImage(RenderGraphPicture(a, scale), out, format, &err, kWhite, 72.0 * scale);
  } else if (ext == "svg") {
    ok = WriteFileAtomically(out, GraphSvgDocument(graph, scale), &err);
  } else if (ext == "eps") {
    // EPS and the VML page take no scale, so --scale only affects raster pictures and SVG.
    ok = WriteFileAtomically(out, GraphEpsDocument(graph), &err);
  } else {
    ok = WriteFileAtomically(out, GraphVmlPage(graph), &err);
  }
  // Every write failure is reported on one line, with OUT's name in front of the error.
  if (!ok) return c.Fail("Cannot write " + out + ": " + OneLine(err));
  return kExitSuccess;
}

LUDRIX_COMMAND({.group = "automaton",
                .name = "draw",
                .operands = "FILE OUT",
                .summary = "Draws the transition graph to OUT: .png, .jpg, .bmp, .gif (white transparent), "
                           ".svg, .eps or .htm (VML page).",
                .min_operands = 2,
                .max_operands = 2,
                .options = {{"--scale", "S", "zoom of raster pictures and SVG (default 1)"},
                            {"--arrange", "", "arrange states and curves automatically first"}},
                .run = Draw});

}  // namespace
}  // namespace ludrix::cli
