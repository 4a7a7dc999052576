// The VML writer.  The markup, including its unusual "color=" and
// "font-size=" style entries, is what pages exported so far contain; the
// browsers that render VML accept it.  Only angle brackets of texts are
// escaped: an ampersand passes as it is so that entities in texts survive.
#include "export/vml_printer.h"

#include "common/replace_all.h"

namespace ludrix {
namespace {
std::string S(int v) { return std::to_string(v); }
}  // namespace

void TVMLPrinter::DrawText(int x, int y, bool transparent, const std::string& text) {
  const std::string escaped = ReplaceAll(ReplaceAll(text, "<", "&lt;"), ">", "&gt;");
  // The paragraph is placed absolutely; its top is the shifted y plus the measured text height,
  // and the colour rides in the style string.
  std::string line = "<p style=\"position:absolute;left:" + S(x - OffsetX + 9) +
                     ";top:" + S(y - OffsetY + TextHeight(text)) + "; color=" + HtmlColor(font.color) + "; ";
  // An opaque text gets a white background on the paragraph itself instead of a separate box.
  if (!transparent) line += "background-color:#FFFFFF; ";
  line += "font-size=" + S(font.size) + "pt; text-align=center\">" + escaped + "</p>";
  Lines.push_back(line);
}

void TVMLPrinter::DrawCircle(int cx, int cy, int diameter) {
  // Width and height are both the diameter, so the oval is a circle; stroke from the pen, fill
  // from the brush, and the inner v:fill switches the fill on.
  Lines.push_back("<v:oval style=\"position:absolute;left:" + S(cx - OffsetX - diameter / 12) +
                  ";top:" + S(cy - OffsetY) + ";width:" + S(diameter) + ";height:" + S(diameter) +
                  ";\"  strokecolor=\"" + HtmlColor(pen.color) + "\" fillcolor=\"" + HtmlColor(brush.color) +
                  "\" strokeweight=" + S(pen.width) + " > <v:fill on=\"true\" /> </v:oval>");
}

void TVMLPrinter::FillRect(int x, int y, TColor color, int height, int width) {
  // The inner v:stroke turns the outline off so only the fill colour shows.
  Lines.push_back("<v:rect style=\"position:absolute;left:" + S(x - OffsetX) + ";top:" + S(y - OffsetY) +
                  ";width:" + S(width) + ";height:" + S(height) + ";\"  fillcolor=\"" + HtmlColor(color) +
                  "\" > <v:stroke on=\"false\" /> </v:rect>");
}

void TVMLPrinter::FillTriangle(TPoint p0, TPoint p1, TPoint p2) {
  auto pt = [this](TPoint p) { return S(p.x - OffsetX) + "," + S(p.y - OffsetY); };
  const std::string colour = HtmlColor(pen.color);
  // The polyline repeats p0 as its last point to close the triangle; stroke and fill both take the
  // pen colour.
  Lines.push_back("<v:polyline style=\"position:absolute;\" strokecolor =\"" + colour + "\" strokeweight = \"" +
                  S(pen.width) + "\" fillcolor = \"" + colour + "\" points = \"" + pt(p0) + " " + pt(p1) + " " +
                  pt(p2) + " " + pt(p0) + "\" /></v:polyline>");
}

void TVMLPrinter::DrawCurve(TPoint p0, TPoint p1, TPoint p2) {
  // VML points are written as x and y separated by a space; the curve gives only control1, with
  // from and to as its ends.
  auto pt = [this](TPoint p) { return S(p.x - OffsetX) + " " + S(p.y - OffsetY); };
  Lines.push_back("<v:curve style=\"position:absolute;\" strokecolor =\"" + HtmlColor(pen.color) + "\" from=\"" +
                  pt(p0) + "\" control1=\"" + pt(p1) + "\" to=\"" + pt(p2) + "\" ></v:curve>");
}

void TVMLPrinter::DrawLoop(TPoint p0, TPoint p1, TPoint p2, TPoint p3) {
  auto pt = [this](TPoint p) { return S(p.x - OffsetX) + " " + S(p.y - OffsetY); };
  // The loop adds control2, so both control points of the cubic curve are given.
  Lines.push_back("<v:curve style=\"position:absolute;\" strokecolor =\"" + HtmlColor(pen.color) + "\" from=\"" +
                  pt(p0) + "\" control1=\"" + pt(p1) + "\" control2=\"" + pt(p2) + "\" to=\"" + pt(p3) +
                  "\" ></v:curve>");
}

}  // namespace ludrix
