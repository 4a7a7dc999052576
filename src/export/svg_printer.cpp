// The SVG writer.  Attributes are written in a fixed order per element so
// that exported files compare line by line between versions.  Coordinates
// are shifted by the origin, except in FillRect, whose callers pass shifted
// coordinates already (the white box behind a text).
#include "export/svg_printer.h"

namespace ludrix {

// Starts an empty svg document so shapes can be appended as soon as the writer exists.
TSVGPrinter::TSVGPrinter(Canvas& measure) : TVectorWriter(measure) { NewDocument(); }

void TSVGPrinter::NewDocument() { xml_.LoadXML("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"); }

// Each shape is appended as the root's last child, so SVG paints later shapes over earlier ones;
// with no document a fresh one is started.
xmlNodePtr TSVGPrinter::Append(const char* name) {
  if (!xml_.HasDocument()) NewDocument();
  return TXMLParser::AppendElement(xml_.Root(), name);
}

// Shifted by the origin: (120,80) with OffsetX 20 and OffsetY 10 gives "100,70".
std::string TSVGPrinter::Pt(TPoint p) const {
  return std::to_string(p.x - OffsetX) + "," + std::to_string(p.y - OffsetY);
}

void TSVGPrinter::DrawText(int x, int y, bool transparent, const std::string& text) {
  const int x1 = x - OffsetX;
  const int y1 = y - OffsetY;
  const int height = TextHeight(text);
  // The box gets the already shifted corner, as FillRect expects, and precedes the text element so
  // the text paints over it.
  if (!transparent) FillRect(x1, y1, kWhite, height, TextWidth(text));
  // With LargeFonts a 10 pt font is written as 12 pt.
  const int size = font.size + (LargeFonts ? 2 : 0);
  xmlNodePtr e = Append("text");
  TXMLParser::SetAttribute(e, "x", std::to_string(x1));
  // SVG places text by its baseline, so y moves from the top to five units above the bottom of the
  // measured height.
  TXMLParser::SetAttribute(e, "y", std::to_string(y1 + height - 5));
  TXMLParser::SetAttribute(e, "style",
                           "font-size:" + std::to_string(size) + "pt;font-family:" + font.name +
                               ";fill:" + HtmlColor(font.color) + (font.bold ? ";font-weight:bold" : ""));
  TXMLParser::AppendText(e, text);
}

void TSVGPrinter::DrawCircle(int cx, int cy, int diameter) {
  xmlNodePtr e = Append("circle");
  TXMLParser::SetAttribute(e, "cx", std::to_string(cx - OffsetX));
  TXMLParser::SetAttribute(e, "cy", std::to_string(cy - OffsetY));
  // Integer halving: a diameter of 15 gives r 7.
  TXMLParser::SetAttribute(e, "r", std::to_string(diameter / 2));
  TXMLParser::SetAttribute(e, "fill", HtmlColor(brush.color));
  TXMLParser::SetAttribute(e, "stroke", HtmlColor(pen.color));
  TXMLParser::SetAttribute(e, "stroke-width", std::to_string(pen.width));
}

void TSVGPrinter::FillRect(int x, int y, TColor color, int height, int width) {
  xmlNodePtr e = Append("rect");
  // No origin shift here; width is written before height, unlike the argument order.
  TXMLParser::SetAttribute(e, "x", std::to_string(x));
  TXMLParser::SetAttribute(e, "y", std::to_string(y));
  TXMLParser::SetAttribute(e, "width", std::to_string(width));
  TXMLParser::SetAttribute(e, "height", std::to_string(height));
  TXMLParser::SetAttribute(e, "fill", HtmlColor(color));
}

void TSVGPrinter::FillTriangle(TPoint p0, TPoint p1, TPoint p2) {
  xmlNodePtr e = Append("polygon");
  TXMLParser::SetAttribute(e, "points", Pt(p0) + " " + Pt(p1) + " " + Pt(p2));
  // No stroke; Polygon sets the pen colour to its brush colour before calling this.
  TXMLParser::SetAttribute(e, "style", "fill:" + HtmlColor(pen.color));
}

void TSVGPrinter::DrawCurve(TPoint p0, TPoint p1, TPoint p2) {
  xmlNodePtr e = Append("path");
  TXMLParser::SetAttribute(e, "d", "M" + Pt(p0) + " Q" + Pt(p1) + " " + Pt(p2));
  TXMLParser::SetAttribute(e, "stroke", HtmlColor(pen.color));
  // SVG fills by default in black, so fill none keeps the open curve from being filled.
  TXMLParser::SetAttribute(e, "fill", "none");
  TXMLParser::SetAttribute(e, "stroke-width", std::to_string(pen.width));
}

void TSVGPrinter::DrawLoop(TPoint p0, TPoint p1, TPoint p2, TPoint p3) {
  xmlNodePtr e = Append("path");
  TXMLParser::SetAttribute(e, "d", "M" + Pt(p0) + " C" + Pt(p1) + " " + Pt(p2) + " " + Pt(p3));
  TXMLParser::SetAttribute(e, "stroke", HtmlColor(pen.color));
  TXMLParser::SetAttribute(e, "fill", "none");
  TXMLParser::SetAttribute(e, "stroke-width", std::to_string(pen.width));
}

}  // namespace ludrix
