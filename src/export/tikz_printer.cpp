// The TikZ writer.  Colours are given inline as xcolor's rgb,255 model, so
// the picture needs no colour definitions; texts are nodes anchored at
// their top-left corner in the canvas font's size.  Coordinates are
// shifted by the origin, except in FillRect, whose callers pass shifted
// coordinates already.
#include "export/tikz_printer.h"

#include "common/replace_all.h"

namespace ludrix {
namespace {

// Red 255, green 128 and blue 0 give {rgb,255:red,255;green,128;blue,0}; the braces keep its
// commas out of the TikZ option list.
std::string Color(TColor c) {
  return "{rgb,255:red," + std::to_string(RedOf(c)) + ";green," + std::to_string(GreenOf(c)) + ";blue," +
         std::to_string(BlueOf(c)) + "}";
}

}  // namespace

std::string TikzText(const std::string& text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '\\': out += "\\textbackslash{}"; break;
      case '{': out += "\\{"; break;
      case '}': out += "\\}"; break;
      case '#': out += "\\#"; break;
      case '$': out += "\\$"; break;
      case '%': out += "\\%"; break;
      case '&': out += "\\&"; break;
      case '_': out += "\\_"; break;
      case '~': out += "\\textasciitilde{}"; break;
      case '^': out += "\\textasciicircum{}"; break;
      case '<': out += "\\textless{}"; break;
      case '>': out += "\\textgreater{}"; break;
      case '|': out += "\\textbar{}"; break;
      default: out += ch;
    }
  }
  // The letter replacements run after escaping, so the backslashes and dollar signs they insert
  // are not escaped again.
  out = ReplaceAll(out, "\xCE\xB5", "$\\varepsilon$");
  out = ReplaceAll(out, "\xCE\xB4", "$\\delta$");
  out = ReplaceAll(out, "\xCE\xBB", "$\\lambda$");
  out = ReplaceAll(out, "\xCE\x94", "$\\Delta$");
  return ReplaceAll(out, "\xE2\x86\x92", "$\\rightarrow$");
}

void TTikzPrinter::DrawText(int x, int y, bool transparent, const std::string& text) {
  // The white box takes the shifted corner and is emitted first, so the node is drawn over it.
  if (!transparent) FillRect(x - OffsetX, y - OffsetY, kWhite, TextHeight(text), TextWidth(text));
  // North west anchoring with zero inner sep puts the text's top-left corner exactly at (x,y); a
  // 10 pt font gives \fontsize{10}{12}, the second value being the line spacing.
  std::string style = "anchor=north west,inner sep=0pt,text=" + Color(font.color) + ",font=\\fontsize{" +
                      std::to_string(font.size) + "}{" + std::to_string(font.size + 2) + "}\\selectfont";
  if (font.bold) style += "\\bfseries";
  if (font.italic) style += "\\itshape";
  // Any font whose name contains Courier is set in LaTeX's typewriter family.
  if (font.name.find("Courier") != std::string::npos) style += "\\ttfamily";
  Lines.push_back("\\node[" + style + "] at (" + std::to_string(x - OffsetX) + "," + std::to_string(y - OffsetY) +
                  ") {" + TikzText(text) + "};");
}

void TTikzPrinter::DrawCircle(int cx, int cy, int diameter) {
  // Fill from the brush, outline from the pen; the radius is the diameter halved in integers.
  Lines.push_back("\\filldraw[fill=" + Color(brush.color) + ",draw=" + Color(pen.color) +
                  ",line width=" + std::to_string(pen.width) + "pt] (" + std::to_string(cx - OffsetX) + "," +
                  std::to_string(cy - OffsetY) + ") circle (" + std::to_string(diameter / 2) + ");");
}

void TTikzPrinter::FillRect(int x, int y, TColor color, int height, int width) {
  // TikZ takes a rectangle by opposite corners: corner (10,20), width 30 and height 15 give
  // (10,20) rectangle (40,35).
  Lines.push_back("\\fill[" + Color(color) + "] (" + std::to_string(x) + "," + std::to_string(y) + ") rectangle (" +
                  std::to_string(x + width) + "," + std::to_string(y + height) + ");");
}

void TTikzPrinter::FillTriangle(TPoint p0, TPoint p1, TPoint p2) {
  auto pt = [this](TPoint p) {
    return "(" + std::to_string(p.x - OffsetX) + "," + std::to_string(p.y - OffsetY) + ")";
  };
  // The -- cycle closes the outline back to p0 so the fill covers the whole triangle.
  Lines.push_back("\\fill[" + Color(pen.color) + "] " + pt(p0) + " -- " + pt(p1) + " -- " + pt(p2) + " -- cycle;");
}

void TTikzPrinter::DrawCurve(TPoint p0, TPoint p1, TPoint p2) {
  auto pt = [this](TPoint p) {
    return "(" + std::to_string(p.x - OffsetX) + "," + std::to_string(p.y - OffsetY) + ")";
  };
  const std::string style = "\\draw[" + Color(pen.color) + ",line width=" + std::to_string(pen.width) + "pt] ";
  // A curve whose control point is its start is a straight line.
  if (p0 == p1) {
    // Lines from LineTo and Polyline always come in this form and are written as a plain --
    // segment.
    Lines.push_back(style + pt(p0) + " -- " + pt(p2) + ";");
  } else {
    Lines.push_back(style + pt(p0) + " .. controls " + pt(p1) + " .. " + pt(p2) + ";");
  }
}

void TTikzPrinter::DrawLoop(TPoint p0, TPoint p1, TPoint p2, TPoint p3) {
  auto pt = [this](TPoint p) {
    return "(" + std::to_string(p.x - OffsetX) + "," + std::to_string(p.y - OffsetY) + ")";
  };
  // The word and separates the two control points of the cubic.
  Lines.push_back("\\draw[" + Color(pen.color) + ",line width=" + std::to_string(pen.width) + "pt] " + pt(p0) +
                  " .. controls " + pt(p1) + " and " + pt(p2) + " .. " + pt(p3) + ";");
}

}  // namespace ludrix
