// TAutomatonGraph: the transition graph of an automaton drawn on a canvas,
// and the automatic arrangement of states and curves, which needs the text
// sizes that only drawing measures.  What the view shows besides the
// automaton (zoom, selection, marks) comes from a TGraphViewState.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/graph_view_state.h"
#include "common/canvas.h"

namespace ludrix {

// The family of the graph's texts and of the definition and table pictures
// until the user picks another.
inline constexpr const char* kGraphFontName = "Arial";

// Lavender: the mark of the state chosen as source of a new transition.
inline constexpr TColor kMarkColor = RGBColor(171, 169, 215);

class TAutomatonGraph : public AutomatonLayout {
 public:
  // Called by Draw with the picture size it needs; the canvas must have
  // that size afterwards.  Without it the canvas keeps its size.
  using ResizeFunction = std::function<void(int width, int height)>;

  // Installs itself as the automaton's layout for its lifetime and puts
  // back the layout it replaced when it ends (graphs of one automaton end
  // in the reverse order of their making).  The canvas is the screen: the
  // graph draws on it and measures every text on it.
  TAutomatonGraph(TAutomaton& automaton, Canvas& canvas, ResizeFunction resize = {});
  ~TAutomatonGraph() override;
  TAutomatonGraph(const TAutomatonGraph&) = delete;
  TAutomatonGraph& operator=(const TAutomatonGraph&) = delete;

  // The view state drawn; nullptr selects the graph's own (zoom 1, nothing
  // selected or marked).  It must outlive its use by this graph.
  void SetViewState(const TGraphViewState* view);
  const TGraphViewState& ViewState() const { return *view_; }
  TAutomaton& Automaton() const { return automaton_; }
  Canvas& Screen() const { return screen_; }

  // Redraws the whole picture on the screen canvas on a white background.
  void Draw();
  // Draws the picture on another canvas (a vector writer), without a
  // background and without resizing anything; the text sizes measured
  // before are used for the picture's size and origin.
  void DrawOn(Canvas& target);
  // Measures all text blocks and stores their sizes without drawing.
  void Measure();
  // Top-left corner of the drawn content (zoomed pixels, never negative).
  TPoint Origin();
  // Anchor of a transition's label block (zoomed pixels).
  TPoint LabelAnchor(const ATransition& t, const AStatement& source, const AStatement& target) const;
  int PictureWidth() const { return width_; }
  int PictureHeight() const { return height_; }

  // The font family of every text of the picture ("Arial" until changed).
  void SetFontName(const std::string& name) { font_name_ = name.empty() ? kGraphFontName : name; }
  const std::string& FontName() const { return font_name_; }
  // Large-font mode: every font 2 points smaller, the writers' texts larger.
  void SetLargeFonts(bool large);
  bool LargeFonts() const { return large_fonts_; }
  // Labels sit a little further out from their curves, for canvases that
  // place texts by their baseline (SVG): the text would touch the curve.
  void SetBaselineLabels(bool on) { baseline_labels_ = on; }

  // AutomatonLayout: measure, then apply the placement rules.
  void ArrangeAll(TAutomaton& a) override;
  void PlaceState(TAutomaton& a, AStatement& s) override;
  bool ComputeCurve(TAutomaton& a, AStatement& source, ATransition& t) override;
  bool HasAutoCurve(TAutomaton& a, AStatement& source, ATransition& t) override;

  // The text of one label as drawn for the automaton's kind, with the
  // markup control characters the drawing uses (see the .cpp).
  std::string LabelText(const ACondition& c) const;

 private:
  struct Vec {
    double x = 0, y = 0;
  };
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
  double Zoom() const;
  bool Selected(const void* record) const { return view_->IsSelected(record); }
  void Render(bool background);
  void Pass(bool paint);

  TAutomaton& automaton_;
  Canvas& screen_;
  Canvas* canvas_;  // the screen, or the target of DrawOn while it draws
  ResizeFunction resize_;
  AutomatonLayout* replaced_layout_;
  TGraphViewState own_view_;
  const TGraphViewState* view_ = &own_view_;
  bool paint_ = true;
  bool large_fonts_ = false;
  // Label block sizes by font size, direction and label texts, while one
  // measuring pass runs: the labels of a large automaton repeat a few texts.
  std::unordered_map<std::string, std::pair<int, int>> measured_labels_;
  bool baseline_labels_ = false;
  std::string font_name_ = kGraphFontName;
  int base_font_size_ = 12;
  int width_ = 10;
  int height_ = 10;
};

// The vector files of a graph.  Each draws the graph's automaton on the
// screen canvas to measure the text blocks, then on the writer, with a view
// of its own: nothing selected or marked, the zoom as stated.  The graph's
// view state is left as it was.
// SVG: the document at the given zoom, sized to the drawn content.
std::string GraphSvgDocument(TAutomatonGraph& graph, float scale);
// EPS at zoom 1 with its bounding box and the font prolog.
std::string GraphEpsDocument(TAutomatonGraph& graph);
// An HTML page with the VML drawing on a white background, at zoom 1.
std::string GraphVmlPage(TAutomatonGraph& graph);

}  // namespace ludrix
