// The picture of a T-diagram, the one path the editor's image export and
// "ludrix tdiagram draw" share: drawn at the zoom of the resolution's
// scale (72, 150, 300, 600 dpi give 1, 2, 4, 8), without selection, dock
// marks or pink fills, cut one model unit before the leftmost and the
// topmost element.  It draws through its own view of the diagram, so the
// editor's selection and zoom stay as they are.
#pragma once

#include <QImage>
#include <string>

#include "ostrel/diagram_graph.h"
#include "raster/picture_file.h"

namespace ludrix {

// The raster picture at a resolution in dots per inch.
QImage RenderDiagramPicture(ostrel::TDiagram& diagram, int dpi);

class TDiagramPicture : public PictureSource {
 public:
  explicit TDiagramPicture(ostrel::TDiagram& diagram) : d_(diagram) {}
  TPoint Layout(Canvas& measure, double scale) override;
  void Draw(Canvas& canvas) override;
  std::string Tikz() override;
  QImage Render(double scale) override;

 private:
  ostrel::TDiagram& d_;
  int scale_ = 1;
  ostrel::TDiagramGraph::PictureFrame frame_;
};

}  // namespace ludrix
