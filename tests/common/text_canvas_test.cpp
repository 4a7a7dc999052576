// The text canvas: markup levels and their indents, lines with tab stops
// and font runs, rendering, and columns that never overlap.
#include "common/text_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace ludrix {
namespace {

// Fixed metrics: every character is size/2 pixels wide (a UTF-8 sequence
// counts once) and a line is size + 3 pixels high.  Draw calls are logged.
class FixedCanvas : public Canvas {
 public:
  int TextWidth(const std::string& text) override {
    int n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n * font.size / 2;
  }
  int TextHeight(const std::string&) override { return font.size + 3; }
  void TextOut(int x, int y, const std::string& text) override {
    log.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + font.name + " " +
                  std::to_string(font.size) + (brush.style == BrushStyle::Clear ? " clear " : " filled ") + text);
  }
  void FillRect(const TRect& r) override {
    log.push_back("fill " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                  std::to_string(r.bottom) + " " + std::to_string(brush.color));
  }
  void Ellipse(int, int, int, int) override {}
  void Rectangle(int, int, int, int) override {}
  void Polygon(const std::vector<TPoint>&) override {}
  void Polyline(const std::vector<TPoint>&) override {}
  void PolyBezier(const std::vector<TPoint>&) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  std::vector<std::string> log;
};

// "glyph@x,y/size" for each visible character.
std::string Dump(const TTextCanvas::Layout& layout) {
  std::string out;
  for (const auto& g : layout.glyphs) {
    if (!out.empty()) out += " ";
    out += g.text + "@" + std::to_string(g.x) + "," + std::to_string(g.y) + "/" + std::to_string(g.font.size);
  }
  return out + " [" + std::to_string(layout.width) + "x" + std::to_string(layout.height) + "]";
}

TEST(TextCanvas, MarkupLevels) {
  // Font size 10: characters 5 wide, lines 13 high; +1 after each glyph
  // while |level| < 4, +1 on the first step away from the baseline.
  struct Case {
    const char* text;
    bool large_fonts;
    const char* expected;
  };
  const Case cases[] = {
      {"q_1", false, "q@0,0/10 1@7,5/7 [10x13]"},
      {"q_1\xff"
       "2",
       false, "q@0,0/10 1@7,5/7 2@10,0/10 [16x13]"},
      {"a^b", false, "a@0,0/10 b@7,-5/7 [10x13]"},
      {"q_1", true, "q@0,0/10 1@6,5/7 [9x13]"},
      // levels 6, 9, 11, 13, 14: size 10-3, 10-4 (4.5 to even), 10-6, 10-6 (6.5 to even), 10-7
      {"_a_b_c_d_e", true, "a@0,5/7 b@3,7/6 c@6,9/4 d@8,10/4 e@10,11/3 [11x13]"},
      // "^" after "_" moves up three from level 6
      {"x_y^z", false, "x@0,0/10 y@7,5/7 z@10,2/8 [15x13]"},
      // 253 and 254 draw the markup characters themselves
      {"a\xfd"
       "b\xfe",
       false, "a@0,0/10 _@6,0/10 b@12,0/10 ^@18,0/10 [24x13]"},
      {"\xc3\xa4x", false, "\xc3\xa4@0,0/10 x@6,0/10 [12x13]"},
      {"", false, " [0x13]"},
  };
  for (const Case& c : cases) {
    TTextCanvas t;
    t.Lines = {c.text};
    t.large_fonts = c.large_fonts;
    FixedCanvas canvas;
    EXPECT_EQ(Dump(t.Arrange(canvas)), c.expected) << c.text;
  }
}

TEST(TextCanvas, LevelStepsShrinkWithDepth) {
  std::vector<int> down, up;
  int d = 0, u = 0;
  for (int i = 0; i < 6; ++i) {
    down.push_back(d = TTextCanvas::NextLevel(d, false));
    up.push_back(u = TTextCanvas::NextLevel(u, true));
  }
  EXPECT_EQ(down, (std::vector<int>{6, 9, 11, 13, 14, 15}));
  EXPECT_EQ(up, (std::vector<int>{-6, -9, -11, -13, -14, -15}));
  EXPECT_EQ(TTextCanvas::NextLevel(-6, false), -3);
}

TEST(TextCanvas, LinesTabStopsAndFontRuns) {
  TTextCanvas t;
  t.Lines = {"a\tbb\tc", "ccc\td", "q_1_2_3\tx"};
  FixedCanvas canvas;
  TTextCanvas::Layout layout = t.Arrange(canvas);
  // Stop 0: the widest x before a first tab is "ccc" (18; "q_1_2_3" shrinks
  // to 15), plus a blank (5).  Stop 1: line 1 "bb" after stop 0 reaches
  // 23 + 12 = 35, plus 5.  The subscript level carries over the tab.
  EXPECT_EQ(layout.tab_stops, (std::vector<int>{23, 40}));
  EXPECT_EQ(Dump(layout),
            "a@0,0/10 b@23,0/10 b@29,0/10 c@40,0/10 "
            "c@0,13/10 c@6,13/10 c@12,13/10 d@23,13/10 "
            "q@0,26/10 1@7,31/7 2@10,33/6 3@13,35/4 x@23,35/4 [46x39]");

  // A run over the "d" of line 2 ("ccc\td" starts at byte 5 after "ab" and
  // CR LF, so "d" is byte 9): drawn in the run's font, shifted by -0.5 of
  // the run font's height.
  Font symbol;
  symbol.name = "Symbol";
  symbol.size = 20;
  t.Lines = {"ab", "ccc\td"};
  t.AddFontRun(symbol, 9, 9, -0.5);
  layout = t.Arrange(canvas);
  const TTextCanvas::Glyph& d = layout.glyphs.back();
  EXPECT_EQ(d.text, "d");
  EXPECT_EQ(d.font.name, "Symbol");
  EXPECT_EQ(d.y, 13 - 12);  // round(23 * -0.5) = -12 (half to even)
  EXPECT_EQ(layout.width, 23 + 10 + 1);
  t.ClearFontRuns();
  EXPECT_EQ(t.Arrange(canvas).glyphs.back().font.name, "Arial");
}

TEST(TextCanvas, RenderFillsThenDrawsWithoutBackground) {
  TTextCanvas t;
  t.Lines = {"a_1"};
  t.brush_color = 0x123456;
  FixedCanvas canvas;
  canvas.font.name = "Courier New";
  TPoint size = t.Render(canvas, 10, 20);
  EXPECT_EQ(size, (TPoint{10, 13}));
  EXPECT_EQ(canvas.log, (std::vector<std::string>{"fill 10,20,20,33 1193046", "text 10,20 Arial 10 clear a",
                                                  "text 17,25 Arial 7 clear 1"}));
  EXPECT_EQ(canvas.font.name, "Courier New") << "the canvas keeps its own font";
  EXPECT_EQ(canvas.brush.style, BrushStyle::Solid);
}

// On random lines with markup and tabs, every column starts right of all
// text of the column before it on every line, and no text starts left of
// its column's stop.
TEST(TextCanvas, ColumnsNeverOverlapOnRandomLines) {
  std::mt19937 random(12345);
  const std::string alphabet = "ab_^\xff\t\xfdW";
  for (int round = 0; round < 200; ++round) {
    TTextCanvas t;
    int lines = 1 + static_cast<int>(random() % 4);
    for (int l = 0; l < lines; ++l) {
      std::string line;
      int n = static_cast<int>(random() % 12);
      for (int i = 0; i < n; ++i) line += alphabet[random() % alphabet.size()];
      t.Lines.push_back(line);
    }
    FixedCanvas canvas;
    TTextCanvas::Layout layout = t.Arrange(canvas);
    // Tag each glyph with its column: glyphs come in text order, one per
    // character that is not markup, a tab or the baseline byte.
    size_t g = 0;
    int widest_end = 0;
    for (const std::string& line : t.Lines) {
      int column = 0;
      const int tabs = static_cast<int>(std::count(line.begin(), line.end(), '\t'));
      for (char c : line) {
        if (c == '\t') {
          ++column;
          continue;
        }
        if (c == '_' || c == '^' || c == '\xff') continue;
        ASSERT_LT(g, layout.glyphs.size());
        const auto& glyph = layout.glyphs[g++];
        int end = glyph.x + glyph.font.size / 2;
        widest_end = std::max(widest_end, end);
        if (column > 0) {
          EXPECT_GE(glyph.x, layout.tab_stops[static_cast<size_t>(column - 1)]);
        }
        // Text before a tab of its line ends left of that tab's stop.
        if (column < tabs) {
          EXPECT_LT(end, layout.tab_stops[static_cast<size_t>(column)]) << ::testing::PrintToString(t.Lines);
        }
      }
    }
    EXPECT_EQ(g, layout.glyphs.size());
    EXPECT_GE(layout.width, widest_end);
  }
}

}  // namespace
}  // namespace ludrix
