// The graph picture: a QPainter canvas of its own and a drawing with a view
// of its own, so neither the window's picture nor its selection and zoom
// change.  The drawing installs itself as the automaton's layout for the
// time of the call and gives the previous one back.
#include "raster/graph_picture.h"

#include "automaton/automaton_graph.h"
#include "raster/gui_application.h"
#include "raster/qpainter_canvas.h"

namespace ludrix {

QImage RenderGraphPicture(TAutomaton& automaton, float scale, bool large_fonts, const std::string& font_name) {
  EnsureGuiApplication();
  QPainterCanvas canvas;
  TAutomatonGraph graph(automaton, canvas, [&canvas](int w, int h) { canvas.SetSize(w, h); });
  graph.SetLargeFonts(large_fonts);
  graph.SetFontName(font_name);
  TGraphViewState view(automaton);
  view.SetZoom(scale);
  graph.SetViewState(&view);
  graph.Draw();  // measures the text blocks at this zoom
  graph.Draw();
  const TPoint origin = graph.Origin();
  return canvas.Image().copy(origin.x, origin.y, graph.PictureWidth() - origin.x, graph.PictureHeight() - origin.y);
}

}  // namespace ludrix
