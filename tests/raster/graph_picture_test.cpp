// The graph picture of the exports: the same pixels as the window's own
// drawing, and nothing of the window's view or layout touched.
#include <gtest/gtest.h>

#include "automaton/automaton.h"
#include "automaton/automaton_graph.h"
#include "raster/graph_picture.h"
#include "raster/gui_application.h"
#include "raster/qpainter_canvas.h"

namespace ludrix {
namespace {

void Build(TAutomaton& a) {
  a.SetKind(kKindNEA);
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  for (const char* name : {"q_0", "q_1", "long name"}) a.AddState(name);
  a.Automaton.InitialState = "q_0";
  a.Automaton.States[2]->Final = true;
  a.AddCondition(a.AddTransition(a.FindState("q_0"), "q_1"), "a");
  a.AddCondition(a.AddTransition(a.FindState("q_1"), "q_0"), "EPSILON");
  a.AddCondition(a.AddTransition(a.FindState("q_1"), "long name"), "b");
  a.AddCondition(a.AddTransition(a.FindState("long name"), "long name"), "a");
  a.AddComment("note")->Layout.Left = 30;
  a.ArrangeAll();
}

bool HasColour(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    }
  }
  return false;
}

TEST(GraphPicture, SamePixelsAsTheWindowAndTheWindowUntouched) {
  EnsureGuiApplication();
  TAutomaton a;
  Build(a);
  // the window: its own drawing at 150 % with a state selected and marked
  QPainterCanvas screen;
  TAutomatonGraph window(a, screen, [&screen](int w, int h) { screen.SetSize(w, h); });
  TGraphViewState view(a);
  view.SetZoom(1.5f);
  view.Select(a.Automaton.States[1].get());
  view.SetMarks(a.Automaton.States[0].get(), true, false);
  window.SetViewState(&view);
  window.Draw();
  EXPECT_TRUE(HasColour(screen.Image(), qRgb(255, 0, 0)));

  for (float scale : {1.0f, 2.0f, 0.5f}) {
    const QImage picture = RenderGraphPicture(a, scale);
    // the export shows neither selection nor marks
    EXPECT_FALSE(HasColour(picture, qRgb(255, 0, 0))) << scale;
    EXPECT_FALSE(HasColour(picture, qRgb(171, 169, 215))) << scale;
    // the window draws the same picture when it shows that zoom and nothing
    // selected
    TGraphViewState plain(a);
    plain.SetZoom(scale);
    window.SetViewState(&plain);
    window.Draw();
    window.Draw();
    const TPoint origin = window.Origin();
    const QImage drawn = screen.Image().copy(origin.x, origin.y, window.PictureWidth() - origin.x,
                                             window.PictureHeight() - origin.y);
    EXPECT_EQ(picture.size(), drawn.size()) << scale;
    EXPECT_TRUE(picture.convertToFormat(QImage::Format_RGB32) == drawn.convertToFormat(QImage::Format_RGB32)) << scale;
    window.SetViewState(&view);
  }
  // the window's layout and view are as they were
  EXPECT_EQ(&a.GetLayout(), &window);
  EXPECT_EQ(view.Zoom(), 1.5f);
  EXPECT_EQ(view.FirstSelectedState(), a.Automaton.States[1].get());
  EXPECT_TRUE(view.HoverMark(a.Automaton.States[0].get()));
  // twice the scale, about twice the size
  const QImage one = RenderGraphPicture(a, 1.0f), two = RenderGraphPicture(a, 2.0f);
  EXPECT_NEAR(two.width(), 2 * one.width(), 12);
  EXPECT_NEAR(two.height(), 2 * one.height(), 12);
}

}  // namespace
}  // namespace ludrix
