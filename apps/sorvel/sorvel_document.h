// Sorvel's document: what a project holds, apart from the pages that show
// it.  The alphabet, the expression with its normal form, the automata of
// the four stages of the pipeline (each with its drawing companions), the
// simulation text with its formatting and the version before the last
// replacement.  The project file is read and written through the project
// format of the expression library.
//
// The stages belong to the expression they were made from: they are taken
// only together with the normalised expression and the alphabet they were
// built from, and any change of either drops them.  A graph on the screen,
// a saved NEA element and an exported automaton therefore always match
// the expression shown.
//
// The project keeps no history.  It counts as modified when the document
// it would write differs from the one last read or written, which also
// covers a state dragged on a graph.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "common/document.h"
#include "common/prompter.h"

class QTextDocument;

namespace ludrix::ui {
class GraphDocument;
}  // namespace ludrix::ui

namespace sorvel {

// The graph tabs, in the order of the pipeline.
enum Graph { kEpsilonGraph = 0, kWithoutEpsilonGraph = 1, kDeterministicGraph = 2, kMinimalGraph = 3 };
inline constexpr int kGraphCount = 4;

// What a set of stages was made from.
struct StageSource {
  std::string normalised;
  std::vector<std::string> alphabet;
  bool operator==(const StageSource&) const = default;
};

class SorvelDocument : public ludrix::Document {
 public:
  using Automata = std::array<std::unique_ptr<ludrix::TAutomaton>, kGraphCount>;

  explicit SorvelDocument(ludrix::Prompter& prompter);
  ~SorvelDocument() override;

  const std::vector<std::string>& Alphabet() const { return alphabet_; }
  void SetAlphabet(std::vector<std::string> symbols);
  const std::string& Expression() const { return expression_; }
  void SetExpression(const std::string& text);
  // The parsed and simplified expression; empty when it does not read.
  const std::string& Normalised() const { return normalised_; }
  StageSource Source() const { return {normalised_, alphabet_}; }

  // The stage automata.  SetStages takes those present, but only when
  // source is still the document's; false otherwise (nothing taken).
  bool SetStages(Automata automata, const StageSource& source);
  void ClearStages();
  bool HasStage(Graph graph) const { return filled_[graph]; }
  // Counts every change of the stages, so views redraw only then.
  int StagesVersion() const { return stages_version_; }
  ludrix::ui::GraphDocument& Stage(Graph graph) const { return *stages_[graph]; }

  // The simulation text; the document owns it and replaces the object on
  // a replacement, after which the views show the new one.
  QTextDocument* Simulation() const { return simulation_.get(); }
  // text becomes the simulation text; the present one, formatting and
  // all, is kept as the last version.
  void ReplaceSimulation(const QString& text);
  bool HasLastVersion() const { return static_cast<bool>(last_version_); }
  void RestoreLastVersion();

  // The schema the project is checked against when read ("" = none).
  std::string schema_path;
  // The lead of a refused file's message ("Error in XML File:").
  std::string xml_error_lead;
  std::string ProjectText() const;

  void Clear() override;
  bool Load(const std::string& path, std::string* notes, std::string* err) override;
  bool Save(const std::string& path, const std::string& notes, std::string* err) override;
  bool Modified() const override { return ProjectText() != saved_text_; }
  void MarkSaved() override { saved_text_ = ProjectText(); }

 private:
  void Normalise();
  void TakeStage(Graph graph, std::unique_ptr<ludrix::TAutomaton> automaton);
  std::unique_ptr<QTextDocument> NewSimulation() const;

  std::vector<std::string> alphabet_;
  std::string expression_;
  std::string normalised_;
  std::array<std::unique_ptr<ludrix::ui::GraphDocument>, kGraphCount> stages_;
  std::array<bool, kGraphCount> filled_{};
  int stages_version_ = 0;
  std::unique_ptr<QTextDocument> simulation_;
  std::unique_ptr<QTextDocument> last_version_;
  std::string saved_text_;
};

}  // namespace sorvel
