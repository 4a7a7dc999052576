// The project bundle.  The drawing goes to a QPainter canvas at the zoom of
// the view state it is given (the editor's); the picture is kept between redraws and only grown, so a
// drag that repaints many times a second does not allocate each time.
#include "automaton_view/graph_document.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "automaton/automaton_file.h"
#include "automaton/automaton_graph.h"
#include "automaton/automaton_transformation.h"
#include "automaton/automaton_validater.h"
#include "common/work_folder.h"
#include "raster/graph_picture.h"
#include "raster/gui_application.h"
#include "raster/image_file.h"
#include "raster/qpainter_canvas.h"

namespace ludrix::ui {

GraphDocument::GraphDocument(ludrix::Prompter& prompter) : prompter_(prompter), automaton_(prompter) {
  ludrix::EnsureGuiApplication();
  canvas_ = std::make_unique<ludrix::QPainterCanvas>(10, 10);
  graph_ = std::make_unique<ludrix::TAutomatonGraph>(automaton_, *canvas_, [this](int width, int height) {
    canvas_->SetSize(width, height);
  });
  validater_ = std::make_unique<ludrix::TAutomatonValidater>(automaton_);
  transformation_ = std::make_unique<ludrix::TAutomatonTransformation>(automaton_);
}

GraphDocument::~GraphDocument() {
  // the graph unhooks itself from the automaton first
  transformation_.reset();
  validater_.reset();
  graph_.reset();
}

void GraphDocument::SetLargeFonts(bool large) {
  large_fonts_ = large;
  graph_->SetLargeFonts(large);
}

void GraphDocument::SetViewState(const ludrix::TGraphViewState* view) { graph_->SetViewState(view); }

const QImage& GraphDocument::Draw() {
  graph_->Draw();
  ludrix::TPoint origin = graph_->Origin();
  drawn_size_ = {std::max(0, graph_->PictureWidth() - origin.x), std::max(0, graph_->PictureHeight() - origin.y)};
  return canvas_->Image();
}

const QImage& GraphDocument::Picture() { return canvas_->Image(); }

ludrix::TPoint GraphDocument::LabelAnchor(const ludrix::ATransition& t, const ludrix::AStatement& s,
                                          const ludrix::AStatement& u) {
  return graph_->LabelAnchor(t, s, u);
}

// The automaton schema beside the program checks every automaton file opened.
bool GraphDocument::Load(const std::string& path, std::string* err) {
  return ludrix::LoadAutomatonFile(path, automaton_, err, ludrix::DataFolder() + ludrix::kAutomatonSchemaFile);
}

bool GraphDocument::Save(const std::string& path, std::string* err) {
  return ludrix::SaveAutomatonFile(automaton_, path, err, true);
}

bool GraphDocument::Validate(bool report) { return validater_->Validate(report); }

QImage GraphDocument::GraphPicture(float scale) {
  return ludrix::RenderGraphPicture(automaton_, scale, large_fonts_, graph_->FontName());
}

bool RunUnattendedExport(const std::string& input, const std::string& output) {
  ludrix::SilentPrompter silent;
  GraphDocument document(silent);
  std::string err;
  if (!document.Load(input, &err)) return false;
  if (document.Automaton().Automaton.States.size() < 2) return false;
  QImage picture = ludrix::RenderGraphPicture(document.Automaton(), 1.0f);
  return ludrix::SaveImage(picture, output, ludrix::ImageFormat::Jpeg, &err);
}

}  // namespace ludrix::ui
