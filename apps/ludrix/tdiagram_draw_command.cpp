// "ludrix tdiagram draw": the picture of a T-diagram as the editor's image
// export makes it (the zoom of the resolution, no dock marks, no pink, cut
// one unit before the first element), on the raster canvas for pictures
// and on the vector writers for SVG and EPS; TikZ for LaTeX.
#include <QImage>
#include <charconv>

#include "command.h"
#include "common/atomic_file.h"
#include "common/file_name.h"
#include "export/eps_printer.h"
#include "export/svg_printer.h"
#include "ostrel/diagram_graph.h"
#include "ostrel/diagram_tikz.h"
#include "raster/diagram_picture.h"
#include "raster/image_file.h"
#include "raster/qpainter_canvas.h"
#include "tdiagram_file.h"

namespace ludrix::cli {
namespace {

using namespace ostrel;

// Every line gets a newline, the last one included; an empty vector gives "".
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// BeginPicture fixes the frame at the given scale. The printer's offsets are zeroed so that
// frame.origin alone places the drawing. EndPicture follows Paint.
std::string Svg(TDiagramGraph& graph, QPainterCanvas& measure, int scale) {
  const TDiagramGraph::PictureFrame frame = graph.BeginPicture(measure, scale);
  TSVGPrinter svg(measure);
  svg.OffsetX = 0;
  svg.OffsetY = 0;
  graph.Paint(svg, frame.origin);
  graph.EndPicture();
  xmlNodePtr root = svg.Xml().Root();
  // The root's size is the frame in pixels, so at scale the SVG has the same dimensions as the
  // exported picture.
  TXMLParser::SetAttribute(root, "width", std::to_string(frame.width) + "px");
  TXMLParser::SetAttribute(root, "height", std::to_string(frame.height) + "px");
  TXMLParser::SetAttribute(root, "version", "1.1");
  // A newline text node goes before each top-level child, plus one at the end, so each element
  // starts on its own line. The child list is taken before any node is inserted.
  for (xmlNodePtr child : TXMLParser::ChildElements(root)) {
    xmlAddPrevSibling(child, xmlNewDocText(root->doc, reinterpret_cast<const xmlChar*>("\n")));
  }
  TXMLParser::AppendText(root, "\n");
  return "<?xml version=\"1.0\" standalone=\"no\"?>\n" + svg.Xml().RootXml() + "\n";
}

std::string Eps(TDiagramGraph& graph, QPainterCanvas& measure, int scale) {
  const TDiagramGraph::PictureFrame frame = graph.BeginPicture(measure, scale);
  TEPSPrinter eps(measure);
  graph.Paint(eps, frame.origin);
  graph.EndPicture();
  // The bounding box spans y from -height to 0. A 200 by 100 frame gives "%%BoundingBox: 0 -100
  // 200 0". The prolog lines come before the drawing lines.
  return "%!PS-Adobe-2.0 EPSF-2.0\n%%BoundingBox: 0 -" + std::to_string(frame.height) + " " +
         std::to_string(frame.width) + " 0\n" + JoinLines(eps.Prolog()) + JoinLines(eps.Lines);
}

int Draw(CommandContext& c) {
  const std::string out = c.args.Operand(1);
  // The format comes from OUT's name alone. Raster formats are tried first, then svg, eps and tex.
  // An unknown name fails before the diagram is loaded.
  const std::string ext = FileExtension(out);
  ImageFormat format{};
  const bool raster = ImageFormatFromPath(out, &format);
  if (!raster && ext != "svg" && ext != "eps" && ext != "tex") {
    return c.Fail("Unknown picture format: " + Quoted(out) + " (use .png, .jpg, .bmp, .gif, .svg, .eps or .tex)");
  }
  // 72 unless --dpi is given; the whole text must parse as an integer from 36 to 1200.
  int dpi = 72;
  if (auto value = c.args.Value("--dpi")) {
    auto [ptr, ec] = std::from_chars(value->data(), value->data() + value->size(), dpi);
    if (ec != std::errc() || ptr != value->data() + value->size() || dpi < 36 || dpi > 1200) {
      return c.Fail("Invalid resolution: " + Quoted(*value) + " (dots per inch from 36 to 1200; 72, 150, 300, 600)");
    }
  }
  TDiagram d;
  std::string err;
  if (!OpenDiagram(d, c.args.Operand(0), &err)) return c.Fail(err);
  QPainterCanvas canvas;
  TDiagramGraph graph(d, canvas);
  // ExportScale turns the resolution into the scale used by the SVG and EPS writers. The raster
  // path passes dpi straight to RenderDiagramPicture and SaveImage instead.
  const int scale = ExportScale(dpi);
  bool ok = true;
  if (raster) {
    ok = SaveImage(RenderDiagramPicture(d, dpi), out, format, &err, kWhite, dpi);
  } else if (ext == "svg") {
    // Vector and TikZ output go through WriteFileAtomically; any write failure is reported with
    // the file name below.
    ok = WriteFileAtomically(out, Svg(graph, canvas, scale), &err);
  } else if (ext == "eps") {
    ok = WriteFileAtomically(out, Eps(graph, canvas, scale), &err);
  } else {
    ok = WriteFileAtomically(out, DiagramTikzDocument(d), &err);
  }
  if (!ok) return c.Fail("Cannot write " + out + ": " + OneLine(err));
  return kExitSuccess;
}

LUDRIX_COMMAND({.group = "tdiagram",
                .name = "draw",
                .operands = "FILE OUT",
                .summary = "Draws the diagram to OUT as the editor exports it: .png, .jpg, .bmp, .gif (white "
                           "transparent), .svg, .eps, or .tex (a TikZ picture in a LaTeX document).",
                .min_operands = 2,
                .max_operands = 2,
                .options = {{"--dpi", "N", "resolution of pictures and SVG: 72 (default), 150, 300 or 600"}},
                .run = Draw});

}  // namespace
}  // namespace ludrix::cli
