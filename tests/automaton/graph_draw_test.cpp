// The transition graph as drawn on a recording canvas: arrows, loops, name
// markup, line breaks, Moore outputs, marks and selection colours, label
// texts per kind, the picture size, and the SVG and EPS files it writes.
#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "automaton/automaton.h"
#include "automaton/automaton_graph.h"
#include "common/xml_parser.h"
#include "graph_test_canvas.h"

namespace ludrix {
namespace {

using testing::DrawnOp;
using testing::RecordingCanvas;

// Test fixture: an automaton, a canvas that records each drawing call, and the graph that draws
// the automaton onto it. The graph is built from `a` and `canvas`, so those two must be declared
// before it. `view` is declared after the graph, so it is attached in the constructor body, once
// every member exists.
struct Graph {
  Graph() : graph(a, canvas), view(a) { graph.SetViewState(&view); }
  // Returns an existing state unchanged. Only a newly added state is placed at the given left and
  // top, which default to 100, 100.
  AStatement* State(const std::string& name, int left = 100, int top = 100) {
    if (AStatement* s = a.FindState(name)) return s;
    AStatement* s = a.AddState(name);
    s->Layout.Left = left;
    s->Layout.Top = top;
    return s;
  }
  // Only the source state is created here; `to` is passed on as a name. A second call for the same
  // pair adds one more label to the existing transition instead of adding a second transition.
  ATransition* Edge(const std::string& from, const std::string& to, const std::string& read) {
    ATransition* t = a.FindTransition(State(from), to);
    if (!t) t = a.AddTransition(State(from), to);
    a.AddCondition(t, read);
    return t;
  }
  // Clears the recording first, so the returned ops hold only this pass.
  std::vector<DrawnOp> Draw() {
    canvas.ops.clear();
    graph.Draw();
    return canvas.ops;
  }
  TAutomaton a;
  RecordingCanvas canvas;
  TAutomatonGraph graph;
  TGraphViewState view;
};

TEST(GraphDraw, ArrowHeadsBySizeAndNoneDrawsOnlyTheLine) {
  const struct {
    const char* size;
    int back, side;
  } cases[] = {{"very small", 6, 2}, {"small", 8, 3},        {"normal", 12, 4},
               {"large", 24, 8},     {"very large", 48, 16}, {"none", 0, 0}};
  for (const auto& c : cases) {
    Graph g;
    g.State("p", 100, 100);
    g.State("q", 300, 100);
    g.Edge("p", "q", "a")->Layout.ArrowSize = c.size;
    g.Draw();
    ASSERT_EQ(g.canvas.Of("bezier").size(), 1u) << c.size;
    // From the circle of p (its rim at x = 130) straight to the centre of q.
    EXPECT_EQ(g.canvas.Of("bezier")[0].points, (std::vector<TPoint>{{130, 115}, {130, 115}, {215, 115}, {315, 115}}));
    const auto arrows = g.canvas.Of("polygon");
    // With "none" no polygon is drawn, but the line checked above is still there.
    if (c.back == 0) {
      EXPECT_TRUE(arrows.empty());
      continue;
    }
    ASSERT_EQ(arrows.size(), 1u) << c.size;
    // The tip sits at q's left rim (x = 300) and the base lies `back` pixels behind it, spread
    // `side` pixels above and below. For "normal" that gives {300,115}, {288,119}, {288,111}.
    EXPECT_EQ(arrows[0].points,
              (std::vector<TPoint>{{300, 115}, {300 - c.back, 115 + c.side}, {300 - c.back, 115 - c.side}}))
        << c.size;
  }
}

TEST(GraphDraw, LoopIsOneCurveAroundTheCircleWithItsArrow) {
  Graph g;
  ATransition* loop = g.Edge("p", "p", "a");
  // Adding a loop already gives it an offset of -120 above the state, before any drawing.
  ASSERT_EQ(loop->Layout.Top, -120);
  g.Draw();
  // A = (115, 115 - 120/1.68); d = 60; pointing up: P1 right, P2 left.
  ASSERT_EQ(g.canvas.Of("bezier").size(), 1u);
  EXPECT_EQ(g.canvas.Of("bezier")[0].points, (std::vector<TPoint>{{115, 115}, {175, 44}, {55, 44}, {115, 115}}));
  ASSERT_EQ(g.canvas.Of("polygon").size(), 1u);
  const std::vector<TPoint> arrow = g.canvas.Of("polygon")[0].points;
  // The tip lies on the circle, coming in from the upper left.
  const double distance = std::hypot(arrow[0].x - 115, arrow[0].y - 115);
  // The tolerance of 2 allows for integer rounding of the tip. The circle's centre is (115, 115)
  // and its radius is 15.
  EXPECT_NEAR(distance, 15, 2);
  EXPECT_LT(arrow[0].x, 115);
  EXPECT_LT(arrow[0].y, 115);
}

// Keeps only the text runs of the last recording.
std::vector<DrawnOp> Texts(const Graph& g) { return g.canvas.Of("text"); }

// '_' starts a run 5 lower at 7 points, and '^' starts one 5 higher. A nested third level drops to
// 6 points, 7 below the first run. An empty name is drawn as "?".
TEST(GraphDraw, NameMarkupLevelsSizesAndOffsets) {
  struct Run {
    std::string text;
    int size, dy;  // font size and offset from the first run's top
  };
  const struct {
    const char* name;
    std::vector<Run> runs;
  } cases[] = {
      {"q_1", {{"q", 10, 0}, {"1", 7, 5}}},
      {"x^2", {{"x", 10, 0}, {"2", 7, -5}}},
      {"a_b_c", {{"a", 10, 0}, {"b", 7, 5}, {"c", 6, 7}}},
      {"", {{"?", 10, 0}}},
      {"plain", {{"plain", 10, 0}}},
  };
  for (const auto& c : cases) {
    Graph g;
    g.State(c.name);
    g.Draw();
    const auto texts = Texts(g);
    ASSERT_EQ(texts.size(), c.runs.size()) << c.name;
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].text, c.runs[i].text) << c.name;
      EXPECT_EQ(texts[i].font.size, c.runs[i].size) << c.name << " " << i;
      // Vertical offsets are measured from the first run's position, so they do not depend on
      // where the state sits.
      EXPECT_EQ(texts[i].points[0].y - texts[0].points[0].y, c.runs[i].dy) << c.name << " " << i;
      if (i > 0) {
        EXPECT_GT(texts[i].points[0].x, texts[i - 1].points[0].x) << c.name;
      }
    }
  }
}

TEST(GraphDraw, LongNamesBreakAtBlanksIntoCentredLines) {
  Graph g;
  AStatement* s = g.State("alpha beta gamma");
  s->Layout.Radius = 60;  // a third is 20: every word closes its line
  g.Draw();
  const auto texts = Texts(g);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "alpha");
  EXPECT_EQ(texts[2].text, "gamma");
  // Broken lines are 16 apart. The three lines give the height of 48 checked below; the width is
  // that of the widest line, 30.
  EXPECT_EQ(texts[1].points[0].y - texts[0].points[0].y, 16);
  EXPECT_EQ(texts[0].points[0].x, 130 - 15);  // centred: "alpha" is 30 wide
  EXPECT_EQ(s->Layout.Height, 48);
  EXPECT_EQ(s->Layout.Width, 30);
}

TEST(GraphDraw, MooreStatesShowTheirOutputUnderALineOrDots) {
  for (const auto& [output, shown] :
       std::vector<std::pair<std::string, std::string>>{{"abcd", "abcd"}, {"abcde", "..."}, {"", ""}}) {
    Graph g;
    g.a.SetKind(kKindMOORE);
    g.State("m")->Output = output;
    g.Draw();
    const auto lines = g.canvas.Of("line");
    ASSERT_EQ(lines.size(), 1u);
    // The dividing line crosses the circle through its centre height, from x = 106 to 124.
    EXPECT_EQ(lines[0].points, (std::vector<TPoint>{{106, 115}, {124, 115}}));
    const auto texts = Texts(g);
    ASSERT_GE(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "m");
    EXPECT_EQ(texts[0].font.size, 8);
    EXPECT_LT(texts[0].points[0].y, 115);
    // An empty output draws no second text. Four characters are shown as they are; five are
    // replaced by "...".
    if (shown.empty()) continue;
    ASSERT_EQ(texts.size(), 2u) << output;
    EXPECT_EQ(texts[1].text, shown);
    EXPECT_GE(texts[1].points[0].y, 115);
  }
}

TEST(GraphDraw, FinalRingStartArrowMarksAndSelectionColours) {
  Graph g;
  AStatement* p = g.State("p");
  p->Final = true;
  g.view.SetMarks(p, false, true);
  g.a.Automaton.InitialState = "p";
  g.Draw();
  const auto ellipses = g.canvas.Of("ellipse");
  // Final state with a mark: the outer circle, a ring inset by 3 and, innermost and inset by 6, a
  // filled ellipse in the mark colour.
  ASSERT_EQ(ellipses.size(), 3u);
  EXPECT_EQ(ellipses[0].points, (std::vector<TPoint>{{100, 100}, {130, 130}}));
  EXPECT_EQ(ellipses[0].brush.color, kDefaultStateColor);
  EXPECT_EQ(ellipses[1].points, (std::vector<TPoint>{{103, 103}, {127, 127}}));
  EXPECT_EQ(ellipses[2].points, (std::vector<TPoint>{{106, 106}, {124, 124}}));
  EXPECT_EQ(ellipses[2].brush.color, kMarkColor);
  // The start line from 4 radii left of the centre to the circle, its arrow,
  // and "Start" on white with its right edge two radii left of the centre.
  EXPECT_EQ(g.canvas.Of("line")[0].points, (std::vector<TPoint>{{-5, 115}, {100, 115}}));
  EXPECT_EQ(g.canvas.Of("polygon")[0].points[0], (TPoint{100, 115}));
  const DrawnOp start = Texts(g)[0];
  EXPECT_EQ(start.text, "Start");
  // x = 25 puts the right edge of "Start" (five characters, 30 wide) at 55, which is 60 left of
  // the centre at 115.
  EXPECT_EQ(start.points[0], (TPoint{25, 107}));
  EXPECT_EQ(start.brush.style, BrushStyle::Solid);
  EXPECT_EQ(start.brush.color, kWhite);

  // Second part: the start arrow and the final ring are removed, then a state, a transition, one
  // label of another transition and a comment are selected.
  g.a.Automaton.InitialState = "";
  p->Final = false;
  g.view.Select(p);
  ATransition* t = g.Edge("p", "q", "a");
  g.State("q")->Layout.Left = 300;
  ATransition* u = g.Edge("q", "p", "b");
  g.view.Select(t);
  g.view.Select(u->Conditions[0].get());
  g.view.Select(g.a.AddComment("note"));
  g.Draw();
  EXPECT_EQ(g.canvas.Of("ellipse")[0].brush.color, kRed);
  EXPECT_EQ(g.canvas.Of("ellipse")[2].brush.color, kDefaultStateColor);
  const auto curves = g.canvas.Of("bezier");
  // Only the selected transition's curve is red. Selecting a single label of `u` colours that
  // label's text but leaves its curve black.
  EXPECT_EQ(curves[0].pen.color, kRed);
  EXPECT_EQ(curves[1].pen.color, kBlack);
  for (const DrawnOp& text : Texts(g)) {
    // Labels are drawn padded with one blank on each side. Only the comment text is expected to be
    // bold.
    const bool red = text.text == " a " || text.text == " b " || text.text == "note";
    EXPECT_EQ(text.font.color, red ? kRed : kBlack) << text.text;
    EXPECT_EQ(text.font.bold, text.text == "note") << text.text;
  }
}

// Drops byte 255 and shows bytes 253 and 254 as '_' and '^', so markup in label texts can be
// compared as plain strings.
std::string Visible(const std::string& text) {
  std::string out;
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b == 255) continue;
    out += b == 253 ? '_' : b == 254 ? '^' : c;
  }
  return out;
}

TEST(GraphDraw, LabelTextsPerKind) {
  struct Case {
    const char* kind;
    const char* read;
    const char* expected;
  };
  const Case cases[] = {
      {kKindDEA, "a", "a"},       {kKindNEA, "EPSILON", "EPSILON"}, {kKindMOORE, "=", " ="},
      {kKindMEALY, "a", "a / o"}, {kKindTM, "a", "a:w,R"},          {kKindTM, "_", " _:w,R"},
      {kKindDKA, "a", "(#,a):w"}, {kKindNKA, ";", "(#, ;):w"},
  };
  for (const Case& c : cases) {
    Graph g;
    g.a.SetKind(c.kind);
    // Every field is filled, so each case shows which fields its kind puts into the label. A Mealy
    // label adds " / output", and a Turing machine label adds ":write,direction".
    ACondition cond;
    cond.Read = c.read;
    cond.Output = "o";
    cond.Write = "w";
    cond.Direction = 'R';
    cond.TopOfStack = "#";
    EXPECT_EQ(Visible(g.graph.LabelText(cond)), c.expected) << c.kind << " " << c.read;
  }
}

TEST(GraphDraw, LabelsOnOneLineOrStackedAndEpsilonInTheGreekFont) {
  Graph g;
  g.a.SetKind(kKindNEA);
  g.State("q", 300, 100);
  ATransition* t = g.Edge("p", "q", "a");
  g.a.AddCondition(t, "EPSILON");
  g.Draw();
  std::string line;
  for (const DrawnOp& text : Texts(g)) {
    // The x range keeps only the runs between the two circles, which is where the label is drawn.
    if (text.points[0].x > 150 && text.points[0].x < 280) line += text.text + "|" + text.font.name + " ";
  }
  // The labels in the model's order, the epsilon as its own run.
  EXPECT_EQ(line, " |Arial \xCE\xB5|Symbol ,|Arial a |Arial ");
  EXPECT_EQ(t->Layout.Height, 16);
  t->Layout.DrawVertical = true;
  g.Draw();
  // Stacking the two labels doubles the height from 16 to 32.
  EXPECT_EQ(t->Layout.Height, 32);
  EXPECT_EQ(t->Layout.Width, 24);  // the epsilon line: the test canvas measures its two bytes
}

TEST(GraphDraw, PictureSizeAndOriginFollowTheElements) {
  Graph g;
  g.State("p");
  g.Draw();
  g.Draw();
  // These values are read after drawing twice.
  EXPECT_EQ(g.graph.PictureWidth(), 133);
  EXPECT_EQ(g.graph.PictureHeight(), 136);
  EXPECT_EQ(g.graph.Origin(), (TPoint{96, 96}));
  g.a.Automaton.InitialState = "p";
  // Setting an initial state moves the origin left to x = 25 even before redrawing, the left edge
  // of the "Start" text.
  EXPECT_EQ(g.graph.Origin(), (TPoint{25, 96}));
  g.view.SetZoom(2);
  g.Draw();
  g.Draw();
  // At zoom 2 every value doubles: 266 = 2 × 133, 272 = 2 × 136, and the origin (50, 192) = 2 ×
  // (25, 96).
  EXPECT_EQ(g.graph.PictureWidth(), 266);
  EXPECT_EQ(g.graph.PictureHeight(), 272);
  EXPECT_EQ(g.graph.Origin(), (TPoint{50, 192}));
  // Nothing drawn at all.
  Graph empty;
  // Before any drawing the origin is (0, 0); an empty drawing still reports a width of 10.
  EXPECT_EQ(empty.graph.Origin(), (TPoint{0, 0}));
  empty.Draw();
  EXPECT_EQ(empty.graph.PictureWidth(), 10);
}

TEST(GraphDraw, ResizesThePictureOnlyWhenItsSizeChanges) {
  TAutomaton a;
  RecordingCanvas canvas;
  std::vector<std::pair<int, int>> sizes;
  TAutomatonGraph graph(a, canvas, [&](int w, int h) { sizes.emplace_back(w, h); });
  a.AddState("p")->Layout.Left = 100;
  graph.Draw();
  graph.Draw();
  a.FindState("p")->Layout.Left = 200;
  graph.Draw();
  // The callback runs only when the size changes. The second identical draw adds nothing, and
  // moving p 100 to the right widens the picture from 133 to 233. The height is 36 because p keeps
  // top 0 here.
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{133, 36}, {233, 36}}));
}

// An automaton with every kind of element for the writers.
void Sample(Graph& g) {
  // The names use sub- and superscripts, non-ASCII bytes and parentheses; there is an epsilon
  // label, a label with angle brackets and a comment with an ampersand, so every writer has to
  // escape or convert them.
  g.a.SetKind(kKindNEA);
  g.State("q_0", 100, 100);
  g.State("q_1^2", 250, 100);
  g.State("\xC3\xA4(x)", 250, 250)->Final = true;
  g.a.Automaton.InitialState = "q_0";
  g.Edge("q_0", "q_1^2", "a");
  g.Edge("q_1^2", "q_0", "EPSILON");
  g.Edge("q_1^2", "\xC3\xA4(x)", "<b>");
  g.Edge("\xC3\xA4(x)", "\xC3\xA4(x)", "a");
  g.a.AddComment("a & b")->Layout.Left = 20;
  g.a.ArrangeAll();
}

std::filesystem::path Temp(const std::string& name) { return std::filesystem::temp_directory_path() / name; }

TEST(GraphWriters, SvgIsValidAndRendered) {
  Graph g;
  Sample(g);
  const std::string svg = GraphSvgDocument(g.graph, 1.5f);
  TXMLParser xml;
  ASSERT_TRUE(xml.LoadXML(svg)) << xml.ParseError().reason;
  EXPECT_EQ(TXMLParser::Name(xml.Root()), "svg");
  EXPECT_EQ(TXMLParser::Attribute(xml.Root(), "version"), "1.1");
  // Every shape of the screen is in the document.
  g.canvas.ops.clear();
  g.graph.Draw();
  // Ellipses become circles, and both curves and straight lines become path elements, so the
  // counts must match the screen drawing.
  EXPECT_EQ(TXMLParser::ChildElements(xml.Root(), "circle").size(), g.canvas.Of("ellipse").size());
  EXPECT_EQ(TXMLParser::ChildElements(xml.Root(), "polygon").size(), g.canvas.Of("polygon").size());
  EXPECT_EQ(TXMLParser::ChildElements(xml.Root(), "path").size(),
            g.canvas.Of("bezier").size() + g.canvas.Of("line").size());
  // The epsilon is written as the UTF-8 Greek letter, not in the symbol font used on screen.
  EXPECT_NE(svg.find(">\xCE\xB5</text>"), std::string::npos);
  const std::filesystem::path in = Temp("ludrix_graph_test.svg"), out = Temp("ludrix_graph_test.png");
  std::ofstream(in) << svg;
  // Needs rsvg-convert on the path. A zero exit status and a PNG over 100 bytes count as rendered.
  const std::string command = "rsvg-convert " + in.string() + " -o " + out.string() + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_GT(std::filesystem::file_size(out), 100u);
  std::filesystem::remove(in);
  std::filesystem::remove(out);
}

TEST(GraphWriters, EpsIsAcceptedByGhostscript) {
  Graph g;
  Sample(g);
  const std::string eps = GraphEpsDocument(g.graph);
  // The header must start the file, and the bounding box's lower y must be negative.
  EXPECT_EQ(eps.rfind("%!PS-Adobe-2.0 EPSF-2.0\n%%BoundingBox: 0 -", 0), 0u);
  // Parentheses inside a PostScript string are escaped with backslashes.
  EXPECT_NE(eps.find("(\\204\\(x\\)) show"), std::string::npos);
  EXPECT_NE(eps.find("/Symbol-German findfont"), std::string::npos);
  const std::filesystem::path file = Temp("ludrix_graph_test.eps");
  std::ofstream(file) << eps;
  // The nullpage device runs the whole program without producing output, so only the exit status
  // is checked.
  const std::string command = "gs -q -dBATCH -dNOPAUSE -dNOSAFER -sDEVICE=nullpage " + file.string() + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::filesystem::remove(file);
}

TEST(GraphWriters, VmlPageIsWellFormed) {
  Graph g;
  Sample(g);
  const std::string page = GraphVmlPage(g.graph);
  EXPECT_EQ(page.rfind("<html xmlns:v=\"urn:schemas-microsoft-com:vml\">\n<head>\n"
                       "<style>v\\:*{behavior: url(#Default#VML);}</style>\n<title>Automaton</title>\n</head>\n\n"
                       "<v:rect style=\"position:absolute;left:0;top:0;",
                       0),
            0u);
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
  // Every line of the drawing is one complete element: its tags balance.
  std::istringstream lines(page.substr(page.find("<v:rect")));
  std::string line;
  const std::regex open("<(v:[a-z]+|p)[ >]"), close("</(v:[a-z]+|p)>");
  int elements = 0;
  while (std::getline(lines, line) && line != "</html>") {
    std::map<std::string, int> balance;
    for (std::sregex_iterator i(line.begin(), line.end(), open), e; i != e; ++i) ++balance[(*i)[1]];
    for (std::sregex_iterator i(line.begin(), line.end(), close), e; i != e; ++i) --balance[(*i)[1]];
    for (const auto& [tag, count] : balance) {
      // v:fill and v:stroke are left out of the balance check and may stand unclosed.
      if (tag != "v:fill" && tag != "v:stroke") {
        EXPECT_EQ(count, 0) << line;
      }
    }
    ++elements;
  }
  EXPECT_GT(elements, 10);
  // The label "<b>" must be escaped, while the comment text "a & b" appears inside a p element as
  // it is.
  EXPECT_NE(page.find("&lt;b&gt;"), std::string::npos);
  EXPECT_NE(page.find(">a & b</p>"), std::string::npos);
  // An HTML parser reads the page into one html element with a head.
  htmlDocPtr doc = htmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, "UTF-8",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  ASSERT_NE(doc, nullptr);
  xmlNodePtr root = xmlDocGetRootElement(doc);
  EXPECT_EQ(TXMLParser::Name(root), "html");
  EXPECT_NE(TXMLParser::FirstChildElement(root, "head"), nullptr);
  xmlFreeDoc(doc);
}

}  // namespace
}  // namespace ludrix
