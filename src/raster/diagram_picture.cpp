/*
 * Turns an ostrel diagram into a picture. Each path docks the diagram first if docking is due,
 * then builds a TDiagramGraph on a canvas, opens a picture frame at a scale, paints from the
 * frame's origin and closes the picture. TDiagramPicture::Layout measures the frame and stores the
 * whole-number scale, and Draw reuses that scale, so Layout must run before Draw. Render goes
 * through RenderDiagramPicture, turning the scale into a resolution at 72 per unit: scale 2 gives
 * 144.
 */
#include "raster/diagram_picture.h"

#include <cmath>

#include "ostrel/diagram_docking.h"
#include "ostrel/diagram_tikz.h"
#include "raster/qpainter_canvas.h"

namespace ludrix {

using ostrel::TDiagramGraph;

QImage RenderDiagramPicture(ostrel::TDiagram& diagram, int dpi) {
  ostrel::DockIfDue(diagram);
  QPainterCanvas canvas;
  TDiagramGraph graph(diagram, canvas);
  const TDiagramGraph::PictureFrame frame = graph.BeginPicture(canvas, ostrel::ExportScale(dpi));
  canvas.SetSize(frame.width, frame.height);
  canvas.brush = Brush{kWhite, BrushStyle::Solid};
  // Fills the frame with white first, so any area the graph leaves unpainted comes out white.
  canvas.FillRect({0, 0, frame.width, frame.height});
  graph.Paint(canvas, frame.origin);
  graph.EndPicture();
  return canvas.Image();
}

TPoint TDiagramPicture::Layout(Canvas& measure, double scale) {
  ostrel::DockIfDue(d_);
  // Rounds to a whole scale of at least 1; 0.4 becomes 1 and 2.6 becomes 3.
  scale_ = std::max(1, static_cast<int>(std::lround(scale)));
  TDiagramGraph graph(d_, measure);
  frame_ = graph.BeginPicture(measure, scale_);
  graph.EndPicture();
  return {frame_.width, frame_.height};
}

void TDiagramPicture::Draw(Canvas& canvas) {
  TDiagramGraph graph(d_, canvas);
  const TDiagramGraph::PictureFrame frame = graph.BeginPicture(canvas, scale_);
  graph.Paint(canvas, frame.origin);
  graph.EndPicture();
}

std::string TDiagramPicture::Tikz() { return ostrel::DiagramTikzDocument(d_); }

QImage TDiagramPicture::Render(double scale) {
  return RenderDiagramPicture(d_, static_cast<int>(std::lround(scale * 72)));
}

}  // namespace ludrix
