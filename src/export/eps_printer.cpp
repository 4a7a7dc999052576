// The EPS writer.  PostScript's y axis grows upwards, so drawing y values are
// written as OffsetY - y; the bounding box of the file runs from 0 down to
// minus the picture height.  Texts are shown in a copy of the canvas font
// whose encoding places the German letters at the codes of the old DOS code
// page; EpsEscape writes those letters as the matching octal escapes.
#include "export/eps_printer.h"

#include <charconv>

#include "common/replace_all.h"

namespace ludrix {
namespace {

// Scales a 0..255 channel to two decimals: 255 gives "1.00", and 128 gives "0.50" (128 / 255 is
// about 0.502).
std::string Fraction(int part) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, part / 255.0, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

// PostScript font names hold no blanks, so "Times New Roman" becomes "Times-New-Roman".
std::string FontName(const std::string& name) { return ReplaceAll(name, " ", "-"); }

// The Greek font of the drawings holds epsilon, delta, lambda and Delta at
// the Latin letters e, d, l and D.
std::string SymbolLetters(std::string text) {
  text = ReplaceAll(text, "\xCE\xB5", "e");
  text = ReplaceAll(text, "\xCE\xB4", "d");
  text = ReplaceAll(text, "\xCE\xBB", "l");
  return ReplaceAll(text, "\xCE\x94", "D");
}

}  // namespace

std::string EpsColor(TColor color) {
  // Pure red (255, 0, 0) gives "1.00 0.00 0.00 setrgbcolor".
  return Fraction(RedOf(color)) + " " + Fraction(GreenOf(color)) + " " + Fraction(BlueOf(color)) + " setrgbcolor";
}

std::string EpsEscape(const std::string& text) {
  // The backslash row must come first, because escaping backslashes after the other rows would
  // double the backslashes those rows insert. "a(b)" becomes a\(b\).
  static const char* const kTable[][2] = {
      {"\\", "\\\\"},        {"(", "\\("},          {")", "\\)"},          {"<", "\\<"},          {">", "\\>"},
      {"[", "\\["},          {"]", "\\]"},          {"{", "\\{"},          {"}", "\\}"},          {"/", "\\/"},
      {"%", "\\%"},          {"\xC3\xA4", "\\204"}, {"\xC3\xB6", "\\224"}, {"\xC3\xBC", "\\201"}, {"\xC3\x84", "\\216"},
      {"\xC3\x96", "\\231"}, {"\xC3\x9C", "\\232"}, {"\xC3\x9F", "\\341"},
  };
  std::string result = text;
  for (const auto& row : kTable) result = ReplaceAll(result, row[0], row[1]);
  return result;
}

// ReEncodeSmall copies every entry of the base font except FID and gives the copy its own Encoding
// array. It then stores each code and name pair of GermanVec into that array and defines the copy
// under the new name. DrawText looks its fonts up under the name plus "-German", so this prolog
// must come before the drawing lines in the file.
std::vector<std::string> TEPSPrinter::Prolog() const {
  std::vector<std::string> lines = {
      "/Reencsmalldict 12 dict def",
      "/ReEncodeSmall {",
      "  Reencsmalldict begin",
      "  /newcodesandnames exch def",
      "  /newfontname exch def",
      "  /basefontname exch def",
      "  /basefontdict basefontname findfont def",
      "  /newfont basefontdict maxlength dict def",
      "  basefontdict {",
      "    exch dup /FID ne {",
      "      dup /Encoding eq",
      "        { exch dup length array copy newfont 3 1 roll put }",
      "        { exch newfont 3 1 roll put } ifelse",
      "    } { pop pop } ifelse",
      "  } forall",
      "  newfont /FontName newfontname put",
      "  newcodesandnames aload pop",
      "  newcodesandnames length 2 idiv { newfont /Encoding get 3 1 roll put } repeat",
      "  newfontname newfont definefont pop",
      "  end",
      "} def",
      "/GermanVec [ 8#201 /udieresis 8#204 /adieresis 8#216 /Adieresis 8#224 /odieresis",
      "  8#231 /Odieresis 8#232 /Udieresis 8#341 /germandbls ] def",
  };
  // Symbol is re-encoded as well, so that texts in it have a font; when the canvas font is Symbol,
  // it appears only once. The fonts are those set at the moment Prolog is called.
  std::vector<std::string> fonts = {FontName(font.name)};
  if (fonts[0] != "Symbol") fonts.push_back("Symbol");
  for (const std::string& name : fonts) {
    lines.push_back("/" + name + " /" + name + "-German GermanVec ReEncodeSmall");
  }
  return lines;
}

void TEPSPrinter::DrawText(int x, int y, bool transparent, const std::string& text) {
  const int h = TextHeight(text);
  const int width = TextWidth(text);
  // With h 20, y 100 and OffsetY 0, t is 104: the white box spans -103 down to -117, and the
  // baseline lies inside it at -115.
  const int t = h / 5 + y - OffsetY;
  // FillRect receives the coordinate with the offset already applied, and the height before the
  // width. The box is half the text height plus 4 high, and an eighth narrower than the text plus
  // 3.
  if (!transparent) FillRect(x - OffsetX - 1, t - 1, kWhite, h / 2 + 4, width - width / 8 + 3);
  const std::string name = FontName(font.name);
  const std::string shown = name == "Symbol" ? SymbolLetters(text) : text;
  Lines.push_back("/" + name + "-German findfont");
  // The font is scaled 2 points above the canvas size, or 4 points with LargeFonts.
  Lines.push_back(std::to_string(font.size + (LargeFonts ? 4 : 2)) + " scalefont");
  Lines.push_back("setfont");
  Lines.push_back(EpsColor(font.color));
  Lines.push_back(std::to_string(x - OffsetX + 1) + " " + std::to_string(-t - h / 2 - 1) + " moveto");
  Lines.push_back("(" + EpsEscape(shown) + ") show");
  Lines.push_back("");
}

void TEPSPrinter::DrawCircle(int cx, int cy, int diameter) {
  Lines.push_back("newpath");
  Lines.push_back(EpsColor(pen.color));
  Lines.push_back(std::to_string(pen.width) + " setlinewidth");
  Lines.push_back(std::to_string(cx - OffsetX) + " " + std::to_string(OffsetY - cy) + " " +
                  std::to_string(diameter / 2) + " 0 360 arc");
  Lines.push_back("closepath");
  // The fill runs between gsave and grestore, so grestore brings back the circle path and the pen
  // colour for the stroke, which is drawn over the fill.
  Lines.push_back("gsave");
  Lines.push_back(EpsColor(brush.color));
  Lines.push_back("fill");
  Lines.push_back("grestore");
  Lines.push_back("stroke");
  Lines.push_back("");
}

void TEPSPrinter::FillRect(int x, int y, TColor color, int height, int width) {
  // Unlike P, this takes coordinates with the offset already applied, and it negates y without
  // using OffsetY.
  auto at = [](int px, int py) { return std::to_string(px) + " " + std::to_string(py); };
  Lines.push_back("newpath");
  Lines.push_back(at(x, -y) + " moveto");
  Lines.push_back(at(x, -y - height) + " lineto");
  Lines.push_back(at(x + width, -y - height) + " lineto");
  Lines.push_back(at(x + width, -y) + " lineto");
  Lines.push_back("closepath");
  Lines.push_back(EpsColor(color));
  Lines.push_back("fill");
  Lines.push_back("");
}

namespace {
// Moves a drawing point into PostScript space; with OffsetX 10 and OffsetY 200, the point (30, 50)
// becomes "20 150".
std::string P(const TEPSPrinter& w, TPoint p) {
  return std::to_string(p.x - w.OffsetX) + " " + std::to_string(w.OffsetY - p.y);
}
}  // namespace

void TEPSPrinter::FillTriangle(TPoint p0, TPoint p1, TPoint p2) {
  Lines.push_back("newpath");
  Lines.push_back(P(*this, p0) + " moveto");
  Lines.push_back(P(*this, p1) + " lineto");
  Lines.push_back(P(*this, p2) + " lineto");
  Lines.push_back("closepath");
  // The triangle is filled in the pen colour, not the brush colour, and gets no outline.
  Lines.push_back(EpsColor(pen.color));
  Lines.push_back("fill");
  Lines.push_back("");
}

void TEPSPrinter::DrawCurve(TPoint p0, TPoint p1, TPoint p2) {
  // A cubic curve whose first control point is the start point.
  Lines.push_back(P(*this, p0) + " moveto");
  Lines.push_back(P(*this, p0) + " " + P(*this, p1) + " " + P(*this, p2) + " curveto");
  Lines.push_back(EpsColor(pen.color));
  Lines.push_back(std::to_string(pen.width) + " setlinewidth");
  Lines.push_back("stroke");
  Lines.push_back("");
}

void TEPSPrinter::DrawLoop(TPoint p0, TPoint p1, TPoint p2, TPoint p3) {
  Lines.push_back(P(*this, p0) + " moveto");
  // Unlike DrawCurve, both control points are given here, so p3 is the end point.
  Lines.push_back(P(*this, p1) + " " + P(*this, p2) + " " + P(*this, p3) + " curveto");
  Lines.push_back(EpsColor(pen.color));
  Lines.push_back(std::to_string(pen.width) + " setlinewidth");
  Lines.push_back("stroke");
  Lines.push_back("");
}

}  // namespace ludrix
