// The SVG, EPS and VML canvases: shapes in the canvas colours at the
// origin, text boxes, canvas operations written as the format's own, text
// measured in the writer's font, escaping, and Ghostscript accepting the
// PostScript.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

#include "export/eps_printer.h"
#include "export/svg_printer.h"
#include "export/vml_printer.h"
#include "fake_canvas.h"

namespace ludrix {
namespace {

using testing::FixedMetricsCanvas;

// Each line gets its own newline, so an empty string in the list becomes the blank line that
// separates the EPS operations.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// Only the root's child elements are serialised, one per line, so the comparisons cover just what
// was drawn and not the document around it.
std::string Children(TSVGPrinter& svg) {
  std::string text;
  for (xmlNodePtr e : TXMLParser::ChildElements(svg.Xml().Root())) text += TXMLParser::NodeXml(e) + "\n";
  return text;
}

// One state for every writer: red pen of width 2, green brush, 10 point
// blue font, origin (10, 20); texts are measured on the fixed-metrics
// canvas.
struct Writers : ::testing::Test {
  // All three writers share one canvas and receive identical settings through All, so their
  // outputs can be compared operation by operation.
  Writers() : svg(canvas), eps(canvas), vml(canvas) {
    All([](TVectorWriter& w) {
      w.pen = {kRed, 2};
      w.brush = {RGBColor(0, 255, 0)};
      w.font.name = "Arial";
      w.font.size = 10;
      w.font.color = RGBColor(0x12, 0x34, 0xAB);
      w.OffsetX = 10;
      w.OffsetY = 20;
    });
  }
  void FontName(const std::string& name) {
    All([&](TVectorWriter& w) { w.font.name = name; });
  }
  // Every call goes through the TVectorWriter interface, so each writer gets the same call with
  // the same arguments in the same order.
  template <typename F>
  void All(F f) {
    f(svg);
    f(eps);
    f(vml);
  }
  FixedMetricsCanvas canvas;
  TSVGPrinter svg;
  TEPSPrinter eps;
  TVMLPrinter vml;
};

TEST_F(Writers, ShapesAreWrittenWithTheCanvasColoursAndTheOrigin) {
  All([](TVectorWriter& w) {
    w.DrawCircle(60, 70, 40);
    w.FillTriangle({10, 20}, {30, 40}, {50, 25});
    w.DrawCurve({11, 21}, {31, 41}, {51, 61});
    w.DrawLoop({12, 22}, {32, 42}, {52, 62}, {12, 22});
    w.FillRect(5, 6, kWhite, 7, 8);
  });
  // The circle's third argument is its diameter: the centre is (60 - 10, 70 - 20) = (50, 50) and r
  // = 40 / 2 = 20. FillTriangle fills in the pen colour, not the brush. FillRect is not shifted by
  // the origin and takes the height (7) before the width (8).
  EXPECT_EQ(Children(svg),
            "<circle cx=\"50\" cy=\"50\" r=\"20\" fill=\"#00FF00\" stroke=\"#FF0000\" stroke-width=\"2\"/>\n"
            "<polygon points=\"0,0 20,20 40,5\" style=\"fill:#FF0000\"/>\n"
            "<path d=\"M1,1 Q21,21 41,41\" stroke=\"#FF0000\" fill=\"none\" stroke-width=\"2\"/>\n"
            "<path d=\"M2,2 C22,22 42,42 2,2\" stroke=\"#FF0000\" fill=\"none\" stroke-width=\"2\"/>\n"
            "<rect x=\"5\" y=\"6\" width=\"8\" height=\"7\" fill=\"#FFFFFF\"/>\n");
  // EPS negates every y, so the centre becomes 50 -50 and the rectangle runs from 5 -6 down to 5 +
  // 8 = 13, -(6 + 7) = -13.
  EXPECT_EQ(Join(eps.Lines),
            "newpath\n1.00 0.00 0.00 setrgbcolor\n2 setlinewidth\n50 -50 20 0 360 arc\nclosepath\ngsave\n"
            "0.00 1.00 0.00 setrgbcolor\nfill\ngrestore\nstroke\n\n"
            "newpath\n0 0 moveto\n20 -20 lineto\n40 -5 lineto\nclosepath\n1.00 0.00 0.00 setrgbcolor\nfill\n\n"
            "1 -1 moveto\n1 -1 21 -21 41 -41 curveto\n1.00 0.00 0.00 setrgbcolor\n2 setlinewidth\nstroke\n\n"
            "2 -2 moveto\n22 -22 42 -42 2 -2 curveto\n1.00 0.00 0.00 setrgbcolor\n2 setlinewidth\nstroke\n\n"
            "newpath\n5 -6 moveto\n5 -13 lineto\n13 -13 lineto\n13 -6 lineto\nclosepath\n"
            "1.00 1.00 1.00 setrgbcolor\nfill\n\n");
  // A three-point curve is written with one control point, and a four-point loop with control1 and
  // control2.
  EXPECT_EQ(Join(vml.Lines),
            "<v:oval style=\"position:absolute;left:47;top:50;width:40;height:40;\"  strokecolor=\"#FF0000\" "
            "fillcolor=\"#00FF00\" strokeweight=2 > <v:fill on=\"true\" /> </v:oval>\n"
            "<v:polyline style=\"position:absolute;\" strokecolor =\"#FF0000\" strokeweight = \"2\" fillcolor = "
            "\"#FF0000\" points = \"0,0 20,20 40,5 0,0\" /></v:polyline>\n"
            "<v:curve style=\"position:absolute;\" strokecolor =\"#FF0000\" from=\"1 1\" control1=\"21 21\" "
            "to=\"41 41\" ></v:curve>\n"
            "<v:curve style=\"position:absolute;\" strokecolor =\"#FF0000\" from=\"2 2\" control1=\"22 22\" "
            "control2=\"42 42\" to=\"2 2\" ></v:curve>\n"
            "<v:rect style=\"position:absolute;left:-5;top:-14;width:8;height:7;\"  fillcolor=\"#FFFFFF\" > "
            "<v:stroke on=\"false\" /> </v:rect>\n");
}

TEST_F(Writers, OpaqueTextGetsAWhiteBoxFirst) {
  // "ab" measures 14 x 16.
  All([](TVectorWriter& w) {
    w.DrawText(30, 40, false, "ab");
    w.DrawText(30, 40, true, "x<y&");
  });
  // The third argument false draws the white box: 30 - 10 = 20 and 40 - 20 = 20, with the measured
  // 14 x 16 as its size.
  EXPECT_EQ(Children(svg),
            "<rect x=\"20\" y=\"20\" width=\"14\" height=\"16\" fill=\"#FFFFFF\"/>\n"
            "<text x=\"20\" y=\"31\" style=\"font-size:10pt;font-family:Arial;fill:#1234AB\">ab</text>\n"
            "<text x=\"20\" y=\"31\" style=\"font-size:10pt;font-family:Arial;fill:#1234AB\">x&lt;y&amp;</text>\n");
  // t = 16 div 5 + 40 - 20 = 23; the box at (19, 22), 12 high, 14 - 1 + 3 wide.
  EXPECT_EQ(Join(std::vector<std::string>(eps.Lines.begin(), eps.Lines.begin() + 15)),
            "newpath\n19 -22 moveto\n19 -34 lineto\n35 -34 lineto\n35 -22 lineto\nclosepath\n"
            "1.00 1.00 1.00 setrgbcolor\nfill\n\n"
            "/Arial-German findfont\n12 scalefont\nsetfont\n0.07 0.20 0.67 setrgbcolor\n21 -32 moveto\n(ab) show\n");
  // Only the opaque paragraph carries background-color. Its top is 40 - 20 + 16 = 36.
  EXPECT_EQ(Join(vml.Lines),
            "<p style=\"position:absolute;left:29;top:36; color=#1234AB; background-color:#FFFFFF; "
            "font-size=10pt; text-align=center\">ab</p>\n"
            "<p style=\"position:absolute;left:29;top:36; color=#1234AB; font-size=10pt; "
            "text-align=center\">x&lt;y&</p>\n");
}

// The drawings draw on a writer as on any canvas: each canvas operation
// must come out as the format operation the graph drawing used to call
// directly, with the same bytes.
TEST_F(Writers, CanvasOperationsWriteTheFormatOperations) {
  // Two writers in the same state: direct is called through the format operations, drawn through
  // the canvas operations.
  TSVGPrinter direct(canvas), drawn(canvas);
  for (TSVGPrinter* w : {&direct, &drawn}) {
    w->pen = {kBlue, 3};
    w->brush = {kGreen};
    w->OffsetX = 5;
  }
  direct.DrawText(30, 40, true, "ab");
  // A clear brush makes TextOut write transparent text, like DrawText with true; a solid brush
  // gives the boxed form.
  drawn.brush.style = BrushStyle::Clear;
  drawn.TextOut(30, 40, "ab");
  direct.DrawText(30, 40, false, "ab");
  drawn.brush.style = BrushStyle::Solid;
  drawn.TextOut(30, 40, "ab");
  // the centre is rounded from the fractional circle: 10.4 + 21.2 / 2
  direct.DrawCircle(21, 31, 21);
  drawn.Circle(10.4, 20.4, 21.2);
  direct.DrawCircle(60, 70, 40);
  // The ellipse's bounding box becomes a circle with centre ((40 + 80) / 2, (50 + 90) / 2) = (60,
  // 70) and width 40.
  drawn.Ellipse(40, 50, 80, 90);
  direct.DrawCurve({1, 2}, {1, 2}, {7, 8});
  // A line is a curve whose control point equals its start. LineTo continues from the current
  // position, so the second line starts at (7, 8).
  drawn.MoveTo(1, 2);
  drawn.LineTo(7, 8);
  direct.DrawCurve({7, 8}, {7, 8}, {9, 9});
  drawn.LineTo(9, 9);
  direct.DrawCurve({1, 2}, {3, 4}, {5, 6});
  drawn.Curve({1, 2}, {3, 4}, {5, 6});
  direct.DrawLoop({1, 2}, {3, 4}, {5, 6}, {7, 8});
  drawn.PolyBezier({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  direct.FillTriangle({1, 2}, {3, 4}, {5, 6});
  drawn.FillTriangle({1, 2}, {3, 4}, {5, 6});
  direct.FillRect(15, 20, kGreen, 5, 10);
  // The canvas rectangle removes the origin itself and fills in the brush colour: x = 20 - 5 = 15,
  // height 25 - 20 = 5, width 30 - 20 = 10.
  drawn.FillRect(TRect{20, 20, 30, 25});
  // a polygon: its inside as a fan of triangles in the brush colour, then
  // its closed outline in the pen
  direct.pen.color = kGreen;
  direct.FillTriangle({0, 0}, {10, 0}, {10, 10});
  direct.FillTriangle({0, 0}, {10, 10}, {0, 10});
  direct.pen.color = kBlue;
  // Each edge is a degenerate curve, and the last one runs back to the first vertex to close the
  // outline.
  for (auto [from, to] :
       {std::pair<TPoint, TPoint>{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}}) {
    direct.DrawCurve(from, from, to);
  }
  drawn.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // a rectangle: the box in the brush, the outline in the pen; a clear
  // brush leaves only the outline
  direct.FillRect(-5, 0, kGreen, 10, 10);
  direct.DrawCurve({0, 0}, {0, 0}, {10, 0});
  direct.DrawCurve({10, 0}, {10, 0}, {10, 10});
  direct.DrawCurve({10, 10}, {10, 10}, {0, 10});
  direct.DrawCurve({0, 10}, {0, 10}, {0, 0});
  drawn.Rectangle(0, 0, 10, 10);
  drawn.brush.style = BrushStyle::Clear;
  direct.DrawCurve({0, 0}, {0, 0}, {4, 0});
  direct.DrawCurve({4, 0}, {4, 0}, {4, 4});
  direct.DrawCurve({4, 4}, {4, 4}, {0, 4});
  direct.DrawCurve({0, 4}, {0, 4}, {0, 0});
  drawn.Rectangle(0, 0, 4, 4);
  // The serialised children are compared, so the two paths must produce the same bytes and the
  // same order.
  EXPECT_EQ(Children(drawn), Children(direct));
}

TEST_F(Writers, TextIsMeasuredInTheWritersOwnFont) {
  struct SizeCanvas : testing::FixedMetricsCanvas {
    // The height depends on the font size, so the results show which font the writer hands to the
    // canvas when it measures.
    int TextHeight(const std::string&) override { return font.size * 2; }
  } sized;
  TVMLPrinter w(sized);
  w.font.size = 13;
  // 13 * 2 = 26 shows that the writer's own size reached the canvas. The width of 21 is 7 per
  // letter, as "ab" measures 14.
  EXPECT_EQ(w.TextHeight("x"), 26);
  EXPECT_EQ(w.TextWidth("abc"), 21);
  w.font.size = 7;
  w.DrawText(0, 0, true, "x");
  // The top is y minus the origin plus the text height, as 40 - 20 + 16 = 36 in the opaque-text
  // test; here that is the 7-point height doubled, 14.
  EXPECT_NE(w.Lines.back().find("top:14;"), std::string::npos) << w.Lines.back();
}

TEST_F(Writers, FontNamesSizesAndLargeFonts) {
  FontName("Times New Roman");
  // LargeFonts raises 10 pt to 12 in SVG and the EPS scalefont from 12 to 14.
  svg.LargeFonts = eps.LargeFonts = true;
  All([](TVectorWriter& w) { w.DrawText(10, 20, true, "q"); });
  EXPECT_NE(Children(svg).find("font-size:12pt;font-family:Times New Roman;"), std::string::npos);
  // In PostScript, spaces in the font name become hyphens and the re-encoded name takes the
  // -German suffix.
  EXPECT_EQ(eps.Lines[0], "/Times-New-Roman-German findfont");
  EXPECT_EQ(eps.Lines[1], "14 scalefont");
  // The prolog re-encodes every font used, followed by Symbol as its last line.
  EXPECT_EQ(eps.Prolog().back(), "/Symbol /Symbol-German GermanVec ReEncodeSmall");
  EXPECT_EQ(eps.Prolog()[eps.Prolog().size() - 2], "/Times-New-Roman /Times-New-Roman-German GermanVec ReEncodeSmall");
}

struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(EpsWriter, ColoursUseADecimalPointWhateverTheLocale) {
  const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  EXPECT_EQ(EpsColor(kRed), "1.00 0.00 0.00 setrgbcolor");
  // 128/255 = 0.50, 64/255 = 0.25 and 1/255 = 0.00, each to two places and with a point despite
  // the comma facet.
  EXPECT_EQ(EpsColor(RGBColor(128, 64, 1)), "0.50 0.25 0.00 setrgbcolor");
  std::locale::global(old);
}

TEST(EpsWriter, EscapesPostScriptSpecialsAndGermanLetters) {
  const char* const cases[][2] = {
      {"a(b)", "a\\(b\\)"},
      {"\\x", "\\\\x"},
      {"<>[]{}/%", "\\<\\>\\[\\]\\{\\}\\/\\%"},
      {"\xC3\xB6\xC3\x9F", "\\224\\341"},
      {"\xC3\xA4\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C", "\\204\\201\\216\\231\\232"},
      {"plain", "plain"},
  };
  // UTF-8 German letters become three-digit octal escapes, and every PostScript special is
  // prefixed with a backslash.
  for (const auto& c : cases) EXPECT_EQ(EpsEscape(c[0]), c[1]) << c[0];
}

TEST_F(Writers, EpsGreekTextIsShownInTheSymbolFont) {
  FontName("Symbol");
  // Transparent text writes no box, so the findfont line is the first line and the show line
  // follows findfont, scalefont, setfont, the colour and moveto.
  eps.DrawText(10, 20, true, "\xCE\xB5");
  EXPECT_EQ(eps.Lines[0], "/Symbol-German findfont");
  EXPECT_EQ(eps.Lines[5], "(e) show");
}

// Ghostscript must run the prolog and every operation without an error.
TEST_F(Writers, GhostscriptAcceptsTheRecordedPostScript) {
  FontName("Liberation Sans");
  All([](TVectorWriter& w) {
    w.DrawCircle(60, 70, 40);
    // The text mixes parentheses, umlauts, a backslash and a percent sign, so Ghostscript also
    // checks their escaping.
    w.DrawText(30, 40, false, "a(b) \xC3\xB6\xC3\x9F\\%");
    w.FillTriangle({10, 20}, {30, 40}, {50, 25});
    w.DrawCurve({11, 21}, {31, 41}, {51, 61});
    w.DrawLoop({12, 22}, {32, 42}, {52, 62}, {12, 22});
  });
  FontName("Symbol");
  // Drawing in Symbol as well puts a second re-encoding into the prolog.
  eps.DrawText(70, 70, true, "\xCE\xB5");
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "ludrix_writer_test.eps";
  {
    // The stream closes at the end of this block, so the file is complete before gs reads it.
    std::ofstream out(file);
    // The bounding box lies below the x-axis because the writer negates every y.
    out << "%!PS-Adobe-2.0 EPSF-2.0\n%%BoundingBox: 0 -100 100 0\n"
        << Join(eps.Prolog()) << Join(eps.Lines) << "showpage\n";
  }
  const std::string command = "gs -q -dBATCH -dNOPAUSE -dNOSAFER -sDEVICE=nullpage " + file.string() +
                              " > /dev/null 2>&1";
  // The nullpage device runs the program without rendering it. A nonzero status, including a
  // missing gs on the path, fails the test.
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace ludrix
