// Sorvel's main window: its four pages inside the shared program window,
// wired together.  The frame gives the page order, the File and Help
// menus, the main tool bar, the project life cycle with its questions, the
// language file, the introduction wizard and the runner of background
// work; the document holds the project; the pages show and edit it.  This
// class adds the runs of "Show NEA" and "Compare" off the window's thread
// and the hand-overs to Kelvane and Tarnik.
//
// A run shows the progress panel, the window stays responsive, and its
// "Cancel" gives the window back at once: the work stops at its next look
// at the cancel flag and its result is dropped.  A new run asked for
// meanwhile starts when the cancelled one has ended.
#pragma once

#include <QTextEdit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alphabet_page.h"
#include "common/prompter.h"
#include "common/settings_store.h"
#include "expression_stages.h"
#include "graph_tabs.h"
#include "regexp_page.h"
#include "simulation_page.h"
#include "sorvel_document.h"
#include "ui/file_dialogs.h"
#include "ui/program_window.h"
#include "ui/sibling_launcher.h"

class QAction;
class QListWidget;
class QTimer;
class QToolButton;

namespace sorvel {

class TMainForm : public ludrix::ui::ProgramWindow {
  Q_OBJECT

 public:
  enum Page { kIntroPage = 0, kAlphabetPage = 1, kRegExpPage = 2, kSimulationPage = 3 };
  using Graph = sorvel::Graph;
  static constexpr Graph kEpsilonGraph = sorvel::kEpsilonGraph;
  static constexpr Graph kWithoutEpsilonGraph = sorvel::kWithoutEpsilonGraph;
  static constexpr Graph kDeterministicGraph = sorvel::kDeterministicGraph;
  static constexpr Graph kMinimalGraph = sorvel::kMinimalGraph;
  static constexpr int kGraphCount = sorvel::kGraphCount;
  static constexpr int kWizardSteps = 8;

  // The services outlive the window.  initial_file, when not empty, is
  // opened when the window is first shown (the command line's argument).
  TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, ludrix::ui::FileDialogs& dialogs,
            ludrix::ui::ProgramLauncher& launcher, std::string initial_file = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  SorvelDocument& Project() { return document_; }
  TAlphabetPage* AlphabetPage() const { return alphabet_; }
  TRegExpPage* RegExpPage() const { return regexp_; }
  TSimulationPage* SimulationPage() const { return simulation_; }

  // Alphabet page.
  const std::vector<std::string>& Alphabet() const { return document_.Alphabet(); }
  void SetAlphabet(const std::vector<std::string>& symbols) { document_.SetAlphabet(symbols); }
  void AddAlphabetItem() { alphabet_->AddItem(); }
  void DeleteAlphabetItems() { alphabet_->DeleteSelected(); }
  void ClearAlphabet() { alphabet_->ClearAll(); }
  void AddPredefined(int index) { alphabet_->AddPredefined(index); }
  void AddCharacterRange() { alphabet_->AddCharacterRange(); }
  void EditAlphabetItem(int row, const std::string& caption) { alphabet_->EditItem(row, caption); }
  QListWidget* AlphabetList() const { return alphabet_->List(); }

  // RegExp page.
  void SetExpression(const std::string& text) { document_.SetExpression(text); }
  const std::string& Expression() const { return document_.Expression(); }
  const std::string& Normalised() const { return document_.Normalised(); }
  QString HintText() const { return regexp_->HintText(); }
  bool HintIsRed() const { return regexp_->HintIsRed(); }
  void SetSecondExpression(const std::string& text) { regexp_->SetSecondExpression(text); }
  void ShowNeaClick();  // after 100 ms, as the button does
  void CompareClick();
  void CancelRun();
  // A run is going on (a cancelled one that has not ended yet is not).
  bool Running() const;
  // "Show NEA" was pressed and its run has not started yet.
  bool RunPending() const;
  int ProgressStep() const { return regexp_->ProgressStep(); }
  QString ProgressText() const { return regexp_->ProgressText(); }
  bool GraphShown(Graph graph) const { return regexp_->Graphs()->Shown(graph); }
  // The automaton a graph shows; nullptr when it is hidden.
  const ludrix::TAutomaton* GraphAutomaton(Graph graph) const;
  void ShowGraph(Graph graph) { regexp_->Graphs()->Show(graph); }
  ludrix::ui::GraphView* View(Graph graph) const { return regexp_->Graphs()->View(graph); }
  ludrix::ui::TGraphEditor& Editor(Graph graph) const { return regexp_->Graphs()->Editor(graph); }
  QTabWidget* GraphTabs() const { return regexp_->Graphs(); }
  // The last answer of "Compare", as shown to the user.
  const std::string& ComparisonAnswer() const { return comparison_answer_; }

  // Hand-overs: the automaton of the graph tab shown, or of the given one.
  void ExportCurrentAutomaton();
  void ExportAutomaton(Graph graph);
  bool ExportEnabled() const;
  // "Export Grammar": the regular grammar of the minimal automaton to Tarnik.
  void ExportGrammar();

  // Simulation page.
  QTextEdit* SimulationEdit() const { return simulation_->Edit(); }
  void Highlight() { simulation_->Highlight(); }
  void ReplaceAllClick() { simulation_->ReplaceAll(); }
  void KeepMatchedClick() { simulation_->KeepMatched(); }
  void BackToLastVersionClick() { simulation_->BackToLastVersion(); }
  bool BackEnabled() const { return simulation_->BackEnabled(); }
  void LoadInputFileClick() { simulation_->LoadInputFile(); }

  void PageChange() override;

  // Whether the language file's identifier reaches a control or a message.
  bool UsesText(int id) { return texts_.Has(id) || Targets().Has(id); }

 protected:
  void NewDocument() override;
  bool LoadDocument(const std::string& path, std::string* notes, std::string* err) override;
  void DocumentChanged() override;
  void OnFirstShow() override;

 private:
  void BuildStartPage();
  void BuildWizard();
  void BuildExportCommands();
  void RegisterTexts();

  void StartStages(std::function<void()> then);
  void StagesFinished(ExpressionStages stages, const StageSource& source);
  void ComparisonFinished(const ExpressionComparison& result);
  // Shows the run's progress; false when a run already goes on.
  bool BeginRun(bool comparison);
  // The run has ended: the window back, and a run asked for meanwhile started.
  void EndRun();
  void ShowStep(int step, int steps);
  void SetBusy(bool busy);
  void SetExportEnabled();
  std::string Text(int id) const { return texts_.Text(id); }
  QString Message(int id, const std::string& argument) const;

  ludrix::ui::ProgramLauncher& launcher_;
  std::string initial_file_;
  SorvelDocument document_;
  bool built_ = false;  // every control exists
  std::string comparison_answer_;
  StageSource highlighted_;  // what the simulation text was last matched with

  TAlphabetPage* alphabet_ = nullptr;
  TRegExpPage* regexp_ = nullptr;
  TSimulationPage* simulation_ = nullptr;
  QTimer* show_timer_ = nullptr;

  // Tool bar.
  QToolButton* export_automaton_button_ = nullptr;
  QAction* export_grammar_action_ = nullptr;
  QAction* export_epsilon_action_ = nullptr;
  QAction* export_minimal_action_ = nullptr;

  // The run: whether it compares, whether it was cancelled, what follows
  // the stages, and a run asked for while a cancelled one still ends.
  bool comparing_ = false;
  bool cancelled_ = false;
  bool busy_ = false;
  std::function<void()> after_stages_;
  std::function<void()> queued_;
};

}  // namespace sorvel
