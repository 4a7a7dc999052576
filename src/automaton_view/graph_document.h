// The current project with the companions the window uses: the automaton,
// its drawing, validation and transformations.  The window replaces the
// whole bundle on New and Open, as the companions hold a reference to
// their automaton.
#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "automaton/automaton.h"
#include "common/canvas.h"
#include "common/prompter.h"

namespace ludrix {
class QPainterCanvas;
class TAutomatonGraph;
class TAutomatonTransformation;
class TAutomatonValidater;
class TGraphViewState;
}  // namespace ludrix

namespace ludrix::ui {

class GraphDocument {
 public:
  explicit GraphDocument(ludrix::Prompter& prompter);
  ~GraphDocument();

  ludrix::TAutomaton& Automaton() { return automaton_; }
  ludrix::TAutomatonGraph& Graph() { return *graph_; }
  ludrix::TAutomatonTransformation& Transformation() { return *transformation_; }

  void SetLargeFonts(bool large);
  // The view state the drawing shows (the editor's); nullptr draws at zoom
  // 1 with nothing selected.
  void SetViewState(const ludrix::TGraphViewState* view);

  // Draws the whole graph at the view's zoom into the picture (white
  // background, drawn from the origin 0/0); the measured text sizes land in
  // the layouts, which the hit tests need.
  const QImage& Draw();
  const QImage& Picture();
  // Width and height of the drawn area less its unused border.
  ludrix::TPoint DrawnSize() const { return drawn_size_; }
  ludrix::TPoint LabelAnchor(const ludrix::ATransition& t, const ludrix::AStatement& source,
                             const ludrix::AStatement& target);

  // Reads a project (".jff" through the JFLAP import); the automaton stays
  // as it was when the file cannot be read, and err gets the message.
  bool Load(const std::string& path, std::string* err);
  bool Save(const std::string& path, std::string* err);

  // The graph picture at a scale, cut at the drawing's origin, as the
  // picture exports write it (RenderGraphPicture with the window's font
  // mode and the graph's font); the window's picture and view stay as they are.
  QImage GraphPicture(float scale);

  // The validity check; with report set every fault is told to the user.
  bool Validate(bool report);

 private:
  ludrix::Prompter& prompter_;
  ludrix::TAutomaton automaton_;
  std::unique_ptr<ludrix::QPainterCanvas> canvas_;
  std::unique_ptr<ludrix::TAutomatonGraph> graph_;
  std::unique_ptr<ludrix::TAutomatonValidater> validater_;
  std::unique_ptr<ludrix::TAutomatonTransformation> transformation_;
  ludrix::TPoint drawn_size_{};
  bool large_fonts_ = false;
};

// The unattended export of the command line: reads the input and, when the
// automaton has at least two states, writes its graph as a JPEG picture at
// scale 1.0.  Says nothing; false when nothing was written.
bool RunUnattendedExport(const std::string& input, const std::string& output);

}  // namespace ludrix::ui
