// The diagram view: hit areas and their order, selection by click, double
// click and group, moving on the grid, label sizes, colours, hints and the
// picture frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "ostrel/diagram_docking.h"
#include "ostrel/diagram_graph.h"
#include "ostrel/tdiagram.h"
#include "recording_canvas.h"

namespace ludrix::ostrel {
namespace {

using testing::RecordingCanvas;
constexpr int c = kUnit;

struct Fixture {
  TDiagram d;
  RecordingCanvas measure;
  TDiagramGraph g{d, measure};

  AProgram* Program(int x, int y, const std::string& on = "") {
    AProgram* p = d.AddProgram("P");
    p->X = x, p->Y = y, p->RunningOn = on;
    return p;
  }
  ACompiler* Compiler(int x, int y, const std::string& on = "") {
    ACompiler* k = d.AddCompiler("");
    k->X = x, k->Y = y, k->RunningOn = on;
    return k;
  }
};

TEST(DiagramGraph, HitAreasAndTheirOrder) {
  Fixture f;
  AProgram* p = f.Program(0, 0, "M");
  ACompiler* k = f.Compiler(200, 0);
  AEA* e = f.d.AddEA("E");
  e->X = 400;
  AComment* t = f.d.AddComment("note");
  t->X = 20;
  t->Y = 20;  // over the program: comments are tested first
  AInterpreter* i = f.d.AddInterpreter("");
  i->X = 0;  // under the program: programs come before interpreters
  struct Case {
    int x, y;
    const AElement* expected;
  };
  const Case cases[] = {
      {0, 0, p},         {48, 96, p},  {48, 144, p},  // the third square
      {49, 10, nullptr}, {20, 20, t},  {200, 0, k},        {344, 48, k}, {247, 95, nullptr},
      {248, 96, k},      {296, 96, k}, {248, 97, nullptr}, {400, 48, e}, {449, 0, nullptr},
  };
  for (const Case& k2 : cases) {
    EXPECT_EQ(f.g.HitTest(k2.x, k2.y), k2.expected) << k2.x << "," << k2.y;
  }
  f.d.DeleteElement(p->Handle);
  EXPECT_EQ(f.g.HitTest(0, 60), i);
}

TEST(DiagramGraph, ClickDoubleClickAndGroupSelection) {
  Fixture f;
  AProgram* p = f.Program(0, 0);
  p->Language = f.d.FindLanguage("Java Bytecode");
  AInterpreter* i = f.d.AddInterpreter("");
  i->Y = 2 * c;
  i->InputLanguage = p->Language;
  i->RunningOn = "M";
  AProgram* other = f.Program(300, 0);
  AComment* t1 = f.d.AddComment("one");
  t1->X = 500;
  AComment* t2 = f.d.AddComment("two");
  t2->X = 600;
  DockingPass(f.d);
  EXPECT_TRUE(f.g.ClickSelect(10, 10));
  EXPECT_EQ(f.g.Selected(), std::vector<ElementHandle>{p->Handle});
  // A comment joins a selection of two or more, replaces a single one.
  f.g.MouseUp(10, 110, true);
  EXPECT_EQ(f.g.Selected(), (std::vector<ElementHandle>{i->Handle, p->Handle}));
  f.g.ClickSelect(502, 10);
  EXPECT_EQ(f.g.SelectedCount(), 3u);
  f.g.ClickSelect(310, 10);
  EXPECT_EQ(f.g.Selected(), std::vector<ElementHandle>{other->Handle});
  f.g.ClickSelect(502, 10);
  EXPECT_EQ(f.g.Selected(), std::vector<ElementHandle>{t1->Handle});
  // A double click on a comment selects every comment.
  f.g.MouseUp(602, 10, true);
  EXPECT_EQ(f.g.SelectedCount(), 2u);
  EXPECT_TRUE(f.g.IsSelected(t1->Handle) && f.g.IsSelected(t2->Handle));
  EXPECT_FALSE(f.g.ClickSelect(1000, 1000));
  EXPECT_EQ(f.g.SelectedCount(), 0u);
  // Deleted elements drop out of the selection.
  f.g.ClickSelect(10, 10);
  f.d.DeleteElement(p->Handle);
  EXPECT_EQ(f.g.SelectedCount(), 0u);
}

TEST(DiagramGraph, MovingSnapsUpToTheGridAndStopsAtTheCorner) {
  struct Case {
    int start_x, start_y, to_x, to_y, x, y;
  };
  const Case cases[] = {
      {48, 48, 61, 48, 72, 48},  // moved by 13: 61 snaps to 72
      {0, 0, 13, 13, 24, 24},    // ends at 13: snaps to 24
      {48, 48, -100, -5, 0, 0},  // stops at 0,0
      {48, 48, 60, 60, 60, 60},  // a grid point stays
  };
  for (const Case& k : cases) {
    Fixture f;
    AProgram* p = f.Program(k.start_x, k.start_y);
    f.d.Modified = false;
    f.g.MouseDown(k.start_x + 1, k.start_y + 1);
    f.g.MouseMove(k.to_x + 1, k.to_y + 1);
    EXPECT_EQ(p->X, k.x);
    EXPECT_EQ(p->Y, k.y);
    EXPECT_TRUE(f.d.Modified);
    EXPECT_TRUE(f.d.DockingDue);
    f.g.MouseUp(k.to_x + 1, k.to_y + 1, false);
    EXPECT_FALSE(f.g.Dragging());
  }
}

TEST(DiagramGraph, ShortLabelsShareTheSizeOfXxxxAndLongOnesShrinkToFit) {
  for (int zoom : {100, 200}) {
    Fixture f;
    f.g.Zoom = zoom;
    AProgram* p = f.Program(0, 0);
    p->LabelText = "P";
    AProgram* q = f.Program(100, 0);
    q->LabelText = "Abc";
    AProgram* r = f.Program(200, 0);
    r->LabelText = "A long label";
    RecordingCanvas canvas;
    f.g.Paint(canvas);
    auto size_of = [&](const std::string& text) {
      for (const auto& t : canvas.texts) {
        if (t.text == text) return t.font.size;
      }
      return -1;
    };
    const int unit = 48 * zoom / 100, a = zoom / 100;
    // 0.6 * size * 4 + 12a <= unit, and one size larger would not fit.
    const int xxxx = size_of("P");
    EXPECT_EQ(size_of("Abc"), xxxx);
    EXPECT_LE(std::lround(0.6 * xxxx * 4) + 12 * a, unit);
    EXPECT_GT(std::lround(0.6 * (xxxx + 1) * 4) + 12 * a, unit);
    const int long_size = size_of("A long label");
    EXPECT_LE(std::lround(0.6 * long_size * 12) + 12 * a, unit);
    EXPECT_GT(std::lround(0.6 * (long_size + 1) * 12) + 12 * a, unit);
    for (const auto& t : canvas.texts) EXPECT_TRUE(t.font.bold && t.font.name == kDiagramFont);
  }
}

TEST(DiagramGraph, ColoursMarksAndHints) {
  Fixture f;
  AProgram* p = f.Program(96, 0);
  p->Language = f.d.FindLanguage("Java Bytecode");
  AInterpreter* i = f.d.AddInterpreter("");
  i->X = 96;
  i->Y = 2 * c;
  i->InputLanguage = p->Language;
  i->RunningOn = "M";
  AEA* lonely = f.d.AddEA("E");
  lonely->X = 400;
  f.d.RebuildOrder();
  DockingPass(f.d);
  RecordingCanvas plain;
  f.g.Paint(plain);
  EXPECT_TRUE(plain.Filled(kUnconnectedFill));  // the lonely file
  EXPECT_TRUE(plain.Filled(kShadow));
  EXPECT_FALSE(plain.Filled(kSelectedFill));
  // Four dock marks: two strokes at the program's bottom, two at the top of
  // the interpreter, all black and 3a wide.
  EXPECT_EQ(plain.strokes.size(), 4u);
  for (const auto& s : plain.strokes) EXPECT_EQ(s.width, 3);
  // Selecting the file marks where it could dock on the program.
  f.g.Select(lonely->Handle);
  RecordingCanvas selected;
  f.g.Paint(selected);
  EXPECT_TRUE(selected.Filled(kSelectedFill));
  EXPECT_FALSE(selected.Filled(kUnconnectedFill));
  EXPECT_TRUE(selected.Stroked(kHintLime));
  EXPECT_TRUE(selected.Stroked(kHintRed));
  EXPECT_FALSE(selected.Stroked(kHintBlue));
}

TEST(DiagramGraph, PictureAtThreeHundredDpiIsFourTimesLargerAndStartsFourPixelsIn) {
  Fixture f;
  AProgram* p = f.Program(48, 24);
  f.Compiler(96, 72, "M");
  AComment* t = f.d.AddComment("comment");
  t->X = 60;
  t->Y = 0;
  f.d.RebuildOrder();
  DockingPass(f.d);
  f.g.Select(p->Handle);
  EXPECT_EQ(ExportScale(72), 1);
  EXPECT_EQ(ExportScale(150), 2);
  EXPECT_EQ(ExportScale(300), 4);
  EXPECT_EQ(ExportScale(600), 8);
  RecordingCanvas canvas;
  const TDiagramGraph::PictureFrame frame = f.g.BeginPicture(canvas, 4);
  f.g.Paint(canvas, frame.origin);
  f.g.EndPicture();
  EXPECT_EQ(f.g.Zoom, 100);
  int left = INT32_MAX, top = INT32_MAX;
  for (const auto& fill : canvas.fills) {
    left = std::min(left, fill.rect.left);
    top = std::min(top, fill.rect.top);
    EXPECT_NE(fill.color, kSelectedFill);
    EXPECT_NE(fill.color, kUnconnectedFill);
  }
  for (const auto& text : canvas.texts) top = std::min(top, text.y + 100);  // the comment is no shape
  EXPECT_EQ(left, 4);
  EXPECT_TRUE(canvas.strokes.empty());  // no dock marks, no hints
  // The program's box is 4c wide and 8c high at this scale.
  EXPECT_EQ(canvas.fills[3].rect.Width(), 4 * c);
  EXPECT_EQ(frame.origin.y, -4);  // the comment at Y 0 is the topmost
  EXPECT_GE(frame.width, (96 + 3 * c) * 4 - frame.origin.x);
}

}  // namespace
}  // namespace ludrix::ostrel
