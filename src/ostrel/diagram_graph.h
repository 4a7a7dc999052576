// TDiagramGraph: the view of a diagram - painting on any canvas, hit
// testing, selection and moving with the grid - for the editor, the
// picture files and the vector files alike.
//
// The graph is the view, not the model: the zoom, the selection and the
// drag origins live here, keyed by element handles, and a handle whose
// element is gone (after a delete, an undo or a load) simply drops out.
// Positions are model units (c = 48 per square); a model value v is drawn
// at round(v * zoom / 100) minus the origin of the picture.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/canvas.h"
#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {

// A bold sans with metrics close to the one the diagrams were designed
// with; the label sizes are measured on it, as the rules say.
extern const char* const kDiagramFont;

constexpr TColor kSelectedFill = RGBColor(255, 255, 204);
constexpr TColor kUnconnectedFill = RGBColor(254, 209, 203);
constexpr TColor kShadow = RGBColor(192, 192, 192);
constexpr TColor kHintLime = RGBColor(0, 255, 0);
constexpr TColor kHintRed = RGBColor(255, 0, 0);
constexpr TColor kHintBlue = RGBColor(0, 0, 255);
constexpr TColor kHintOrange = RGBColor(255, 128, 0);
constexpr TColor kHintFuchsia = RGBColor(255, 0, 255);

// 72, 150, 300 and 600 dots per inch give 1, 2, 4 and 8.
int ExportScale(int dpi);

class TDiagramGraph {
 public:
  // measure: the canvas comment hit areas are measured on.
  TDiagramGraph(TDiagram& diagram, Canvas& measure) : d_(diagram), measure_(&measure) {}

  TDiagram& Diagram() { return d_; }

  int Zoom = 100;
  bool DockMarks = true;
  // Off for pictures: unconnected elements are white there.
  bool PinkUnconnected = true;

  int ToPixel(int model) const;
  int ToModel(int pixel) const;
  int LineWidth() const;  // a = max(1, round(zoom / 100))

  // Selection (handles of elements that exist, in the order selected).
  bool IsSelected(ElementHandle h) const { return selected_set_.count(h) > 0; }
  void Select(ElementHandle h);
  void DeselectAll();
  size_t SelectedCount() const;
  std::vector<ElementHandle> Selected() const;
  // Undo snapshot, then every selected element deleted.
  void DeleteSelected();

  // Model units.  The first element hit, kinds in the order comments,
  // programs, interpreters, files, compilers, each in list order.
  AElement* HitTest(int x, int y) const;
  bool HitSelected(int x, int y) const;
  // The button-up selection; true when something was hit.
  bool ClickSelect(int x, int y);
  // The hit element and everything docked to it, recursively; a comment
  // and every other comment.
  void GroupSelect(int x, int y);
  // Every selected element follows the mouse from where the button went
  // down, stopping at 0 and rounded up to the 12-unit grid.
  void MoveSelection(int x, int y);

  // The editor's mouse, in model units.
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(int x, int y, bool double_click);
  bool Dragging() const { return dragging_; }

  // The pixels the painting reaches (7 beyond every element).
  TPoint Extent(Canvas& canvas) const;
  // Paints the diagram; origin is the pixel that lands at 0,0 of the
  // canvas.  The canvas must be Extent() large (or clip).
  void Paint(Canvas& canvas, TPoint origin = {}) const;

  // A picture at a resolution: the zoom of the scale, no selection, no
  // dock marks, no pink; cut one model unit before the leftmost and the
  // topmost element.  Paint with these settings, then restore.
  struct PictureFrame {
    TPoint origin;
    int width = 1;
    int height = 1;
  };
  PictureFrame BeginPicture(Canvas& measure, int scale);
  void EndPicture();

 private:
  void StoreDragOrigins();
  void SelectConnected(const AElement& e);

  TDiagram& d_;
  Canvas* measure_;
  std::vector<ElementHandle> selected_;
  std::unordered_set<ElementHandle> selected_set_;
  std::unordered_map<ElementHandle, TPoint> drag_origin_;
  TPoint down_;
  bool dragging_ = false;
  struct Saved {
    int zoom;
    bool marks;
    bool pink;
  } saved_{100, true, true};
};

}  // namespace ludrix::ostrel
