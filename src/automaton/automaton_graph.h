// TAutomatonGraph: the transition graph of an automaton drawn on a canvas,
// and the automatic arrangement of states and curves, which needs the text
// sizes that only drawing measures.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "common/canvas.h"
#include "export/eps_printer.h"
#include "export/svg_printer.h"
#include "export/vml_printer.h"

namespace ludrix {

// Lavender: the mark of the state chosen as source of a new transition.
inline constexpr TColor kMarkColor = RGBColor(171, 169, 215);

class TAutomatonGraph : public AutomatonLayout {
 public:
  // Called by Draw with the picture size it needs; the canvas must have
  // that size afterwards.  Without it the canvas keeps its size.
  using ResizeFunction = std::function<void(int width, int height)>;

  // Installs itself as the automaton's layout for its lifetime.
  TAutomatonGraph(TAutomaton& automaton, Canvas& canvas, ResizeFunction resize = {});
  ~TAutomatonGraph() override;
  TAutomatonGraph(const TAutomatonGraph&) = delete;
  TAutomatonGraph& operator=(const TAutomatonGraph&) = delete;

  // Redraws the whole picture (and records into every enabled writer).
  void Draw();
  // Measures all text blocks and stores their sizes without drawing.
  void Measure();
  // Top-left corner of the drawn content (zoomed pixels, never negative).
  TPoint Origin();
  // Anchor of a transition's label block (zoomed pixels).
  TPoint LabelAnchor(const ATransition& t, const AStatement& source, const AStatement& target) const;
  int PictureWidth() const { return width_; }
  int PictureHeight() const { return height_; }

  // Large-font mode: every font 2 points smaller, the writers' texts larger.
  void SetLargeFonts(bool large);

  // AutomatonLayout: measure, then apply the placement rules.
  void ArrangeAll(TAutomaton& a) override;
  void PlaceState(TAutomaton& a, AStatement& s) override;
  bool ComputeCurve(TAutomaton& a, AStatement& source, ATransition& t) override;
  bool HasAutoCurve(TAutomaton& a, AStatement& source, ATransition& t) override;

  // The text of one label as drawn for the automaton's kind, with the
  // markup control characters the drawing uses (see the .cpp).
  std::string LabelText(const ACondition& c) const;

  TSVGPrinter SVG;
  TEPSPrinter EPS;
  TVMLPrinter VML;

 private:
  struct Vec {
    double x = 0, y = 0;
  };
  std::vector<TVectorWriter*> Recording();
  int FontSize(double points) const;
  void DrawTransition(const AStatement& source, const ATransition& t);
  void DrawLabel(const AStatement& source, ATransition& t);
  void DrawState(AStatement& s);
  void DrawComment(AComment& c);
  void DrawArrow(Vec tip, Vec direction, double size);
  // Draws (or only measures) a text with name markup at its top-left corner
  // in the current canvas font; returns its width.
  int MarkupText(double x, double y, const std::string& text, bool transparent, bool paint);
  int MarkupWidth(const std::string& text) { return MarkupText(0, 0, text, true, false); }
  void Circle(double x, double y, double diameter);
  void Line(Vec from, Vec to);
  Vec Centre(const AStatement& s) const;
  bool IsInitial(const AStatement& s) const;
  Vec AnchorOf(const ATransition& t, const AStatement& source, const AStatement& target) const;
  void Pass(bool paint);

  TAutomaton& automaton_;
  Canvas& canvas_;
  ResizeFunction resize_;
  bool paint_ = true;
  bool large_fonts_ = false;
  int base_font_size_ = 12;
  int width_ = 10;
  int height_ = 10;
};

// The vector files of a graph.  Each draws the automaton with one writer
// recording, after a drawing pass that measures the text blocks.
// SVG: the document at the given zoom, sized to the drawn content.
std::string GraphSvgDocument(TAutomatonGraph& graph, TAutomaton& automaton, float scale);
// EPS at zoom 1 with its bounding box and the font prolog.
std::string GraphEpsDocument(TAutomatonGraph& graph, TAutomaton& automaton);
// An HTML page with the VML drawing on a white background, at zoom 1.
std::string GraphVmlPage(TAutomatonGraph& graph, TAutomaton& automaton);

}  // namespace ludrix
