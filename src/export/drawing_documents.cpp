// The files are put together as the graph exports put theirs: the SVG
// with one element per line (indenting the whole document would put blanks
// into the texts), the EPS header, the writer's prolog and its lines.
#include "export/drawing_documents.h"

#include "common/xml_parser.h"
#include "export/eps_printer.h"
#include "export/svg_printer.h"
#include "export/tikz_printer.h"

namespace ludrix {
namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

}  // namespace

std::string DrawingSvgDocument(Canvas& measure, int width, int height, const DrawingRoutine& draw) {
  TSVGPrinter svg(measure);
  draw(svg);
  xmlNodePtr root = svg.Xml().Root();
  TXMLParser::SetAttribute(root, "width", std::to_string(width) + "px");
  TXMLParser::SetAttribute(root, "height", std::to_string(height) + "px");
  TXMLParser::SetAttribute(root, "version", "1.1");
  for (xmlNodePtr child : TXMLParser::ChildElements(root)) {
    xmlAddPrevSibling(child, xmlNewDocText(root->doc, reinterpret_cast<const xmlChar*>("\n")));
  }
  TXMLParser::AppendText(root, "\n");
  return "<?xml version=\"1.0\" standalone=\"no\"?>\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20001102//EN\" "
         "\"http://www.w3.org/TR/2000/CR-SVG-20001102/DTD/svg-20001102.dtd\">\n" +
         svg.Xml().RootXml() + "\n";
}

std::string DrawingEpsDocument(Canvas& measure, int width, int height, const DrawingRoutine& draw) {
  TEPSPrinter eps(measure);
  draw(eps);
  return "%!PS-Adobe-2.0 EPSF-2.0\n%%BoundingBox: 0 -" + std::to_string(height) + " " + std::to_string(width) + " 0\n" +
         JoinLines(eps.Prolog()) + JoinLines(eps.Lines);
}

std::string DrawingTikzPicture(Canvas& measure, const DrawingRoutine& draw) {
  TTikzPrinter tikz(measure);
  draw(tikz);
  return "\\begin{tikzpicture}[x=1pt,y=-1pt]\n" + JoinLines(tikz.Lines) + "\\end{tikzpicture}\n";
}

}  // namespace ludrix
