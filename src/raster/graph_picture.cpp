// The graph picture: a QPainter canvas of its own and a drawing with a view
// of its own, so neither the window's picture nor its selection and zoom
// change.  The drawing installs itself as the automaton's layout for the
// time of the call and gives the previous one back.
#include "raster/graph_picture.h"

#include "automaton/automaton_graph.h"
#include "raster/gui_application.h"
#include "raster/image_file.h"
#include "raster/qpainter_canvas.h"

namespace ludrix {

QImage RenderGraphPicture(TAutomaton& automaton, float scale, bool large_fonts, const std::string& font_name,
                          std::string* err) {
  EnsureGuiApplication();
  QPainterCanvas canvas;
  // The drawing asks for its picture size; one no image can hold is not
  // allocated (the drawing then goes to a token canvas and is dropped).
  std::string too_large;
  TAutomatonGraph graph(automaton, canvas, [&canvas, &too_large](int w, int h) {
    if (CheckImageSize(w, h, ImageFormat::Png, &too_large)) {
      canvas.SetSize(w, h);
    } else {
      canvas.SetSize(1, 1);
    }
  });
  graph.SetLargeFonts(large_fonts);
  graph.SetFontName(font_name);
  TGraphViewState view(automaton);
  view.SetZoom(scale);
  graph.SetViewState(&view);
  graph.Draw();  // measures the text blocks at this zoom
  graph.Draw();
  if (!too_large.empty()) {
    if (err) *err = too_large;
    return {};
  }
  const TPoint origin = graph.Origin();
  return canvas.Image().copy(origin.x, origin.y, graph.PictureWidth() - origin.x, graph.PictureHeight() - origin.y);
}

}  // namespace ludrix
