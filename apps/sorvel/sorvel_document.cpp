// The stage automata live in four drawing companions made once; a new
// stage replaces the automaton inside its companion, so the views and
// editors that point at a companion never dangle.
//
// The simulation text is a QTextDocument without a parent: the editor on
// the simulation page shows it but does not own it.  A replacement hands
// the editor a new document instead of copying the old one, so a megabyte
// of formatted text costs no copy to keep as the last version.
#include "sorvel_document.h"

#include <QTextDocument>
#include <algorithm>

#include "automaton_view/graph_document.h"
#include "common/atomic_file.h"
#include "export/rich_text_string.h"
#include "regex/regular_expression.h"
#include "regex/sorvel_project.h"
#include "ui/rich_text_document.h"

namespace sorvel {

namespace {

// The alphabet in the order its list shows it: by caption, compared unit
// by unit in UTF-16 as the sorted list compares them.
void SortAsListed(std::vector<std::string>& symbols) {
  std::stable_sort(symbols.begin(), symbols.end(), [](const std::string& a, const std::string& b) {
    return QString::fromStdString(a) < QString::fromStdString(b);
  });
}

// A text the editor may still show goes once the views have let go of it:
// they switch to the new text when they hear of the change.
void Retire(std::unique_ptr<QTextDocument>& text) {
  if (text) text.release()->deleteLater();
}

}  // namespace

SorvelDocument::SorvelDocument(ludrix::Prompter& prompter) {
  for (auto& stage : stages_) stage = std::make_unique<ludrix::ui::GraphDocument>(prompter);
  simulation_ = NewSimulation();
  saved_text_ = ProjectText();
}

SorvelDocument::~SorvelDocument() = default;

std::unique_ptr<QTextDocument> SorvelDocument::NewSimulation() const {
  auto document = std::make_unique<QTextDocument>();
  if (simulation_) document->setDefaultFont(simulation_->defaultFont());
  return document;
}

void SorvelDocument::Normalise() {
  std::string normalised = ludrix::TRE::Normalize(expression_, alphabet_);
  if (normalised != normalised_) ClearStages();
  normalised_ = std::move(normalised);
}

void SorvelDocument::SetAlphabet(std::vector<std::string> symbols) {
  SortAsListed(symbols);
  if (symbols == alphabet_) return;
  alphabet_ = std::move(symbols);
  // the automata carry the alphabet: another alphabet is another automaton
  ClearStages();
  Normalise();
  Changed();
}

void SorvelDocument::SetExpression(const std::string& text) {
  if (text == expression_) return;
  expression_ = text;
  Normalise();
  Changed();
}

void SorvelDocument::ClearStages() {
  ++stages_version_;
  for (int g = 0; g < kGraphCount; ++g) {
    filled_[g] = false;
    stages_[g]->Automaton().Automaton = ludrix::AAutomaton();
    stages_[g]->Automaton().ClearUndo();
  }
}

void SorvelDocument::TakeStage(Graph graph, std::unique_ptr<ludrix::TAutomaton> automaton) {
  if (!automaton) return;
  stages_[graph]->Automaton().Automaton = std::move(automaton->Automaton);
  stages_[graph]->Automaton().ClearUndo();
  filled_[graph] = true;
  ++stages_version_;
}

bool SorvelDocument::SetStages(Automata automata, const StageSource& source) {
  if (source != Source() || normalised_.empty()) return false;
  ClearStages();
  for (int g = 0; g < kGraphCount; ++g) TakeStage(static_cast<Graph>(g), std::move(automata[g]));
  Changed();
  return true;
}

void SorvelDocument::ReplaceSimulation(const QString& text) {
  std::unique_ptr<QTextDocument> next = NewSimulation();
  next->setPlainText(text);
  Retire(last_version_);
  last_version_ = std::move(simulation_);
  simulation_ = std::move(next);
  Changed();
}

void SorvelDocument::RestoreLastVersion() {
  if (!last_version_) return;
  Retire(simulation_);
  simulation_ = std::move(last_version_);
  Changed();
}

std::string SorvelDocument::ProjectText() const {
  ludrix::SorvelProject project;
  project.alphabet = alphabet_;
  project.expression = expression_;
  if (filled_[kEpsilonGraph]) {
    project.epsilon = std::make_unique<ludrix::TAutomaton>();
    project.epsilon->Automaton = ludrix::CopyAutomaton(stages_[kEpsilonGraph]->Automaton().Automaton);
  }
  if (filled_[kMinimalGraph]) {
    project.minimal = std::make_unique<ludrix::TAutomaton>();
    project.minimal->Automaton = ludrix::CopyAutomaton(stages_[kMinimalGraph]->Automaton().Automaton);
  }
  project.simulation = ludrix::RichTextToString(ludrix::ui::DocumentParagraphs(*simulation_));
  return ludrix::SorvelProjectText(project, !normalised_.empty());
}

void SorvelDocument::Clear() {
  alphabet_.clear();
  expression_.clear();
  normalised_.clear();
  ClearStages();
  std::unique_ptr<QTextDocument> next = NewSimulation();
  Retire(simulation_);
  Retire(last_version_);
  simulation_ = std::move(next);
  saved_text_ = ProjectText();
}

bool SorvelDocument::Load(const std::string& path, std::string* notes, std::string* err) {
  if (notes) notes->clear();
  ludrix::SorvelProject project;
  std::string reason;
  if (!ludrix::LoadSorvelProject(path, schema_path, &project, &reason)) {
    if (err) *err = reason.empty() ? std::string() : xml_error_lead + reason;
    return false;
  }
  alphabet_ = std::move(project.alphabet);
  SortAsListed(alphabet_);
  expression_ = std::move(project.expression);
  normalised_ = ludrix::TRE::Normalize(expression_, alphabet_);
  ClearStages();
  // the file's automata were saved with its expression
  if (!normalised_.empty()) {
    TakeStage(kEpsilonGraph, std::move(project.epsilon));
    TakeStage(kMinimalGraph, std::move(project.minimal));
  }
  std::unique_ptr<QTextDocument> next = NewSimulation();
  ludrix::ui::FillDocument(*next, ludrix::StringToRichText(project.simulation));
  next->setModified(false);
  Retire(simulation_);
  Retire(last_version_);
  simulation_ = std::move(next);
  saved_text_ = ProjectText();
  return true;
}

bool SorvelDocument::Save(const std::string& path, const std::string&, std::string* err) {
  std::string text = ProjectText();
  if (!ludrix::WriteFileAtomically(path, text, err)) return false;
  saved_text_ = text;
  return true;
}

}  // namespace sorvel
