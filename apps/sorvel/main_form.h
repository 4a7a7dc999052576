// Sorvel's main window: its four pages inside the shared program window.
// The frame gives the page order, the File and Help menus, the main tool
// bar, the project life cycle with its questions and the language file;
// this class adds the "Alphabet" page, the "RegExp" page with the four
// graphs of the expression pipeline and the comparison, the "Simulation"
// page, the project file and the hand-over of an automaton to Kelvane.
//
// "Show NEA" and "Compare" run on a worker thread: the window shows the
// progress panel, stays responsive, and its "Cancel" drops the run at once
// (the worker stops at its next stage and its result is thrown away).
#pragma once

#include <QPointer>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/settings_store.h"
#include "expression_stages.h"
#include "introduction_wizard.h"
#include "regex/sorvel_project.h"
#include "ui/file_dialogs.h"
#include "ui/program_window.h"
#include "ui/sibling_launcher.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTextBrowser;
class QTextDocument;
class QTextEdit;
class QThread;
class QTimer;
class QToolButton;

namespace ludrix::ui {
class GraphDocument;
class GraphView;
class TGraphEditor;
}  // namespace ludrix::ui

namespace sorvel {

class TMainForm : public ludrix::ui::ProgramWindow {
  Q_OBJECT

 public:
  enum Page { kIntroPage = 0, kAlphabetPage = 1, kRegExpPage = 2, kSimulationPage = 3 };
  // The graph tabs, in the order of the pipeline.
  enum Graph { kEpsilonGraph = 0, kWithoutEpsilonGraph = 1, kDeterministicGraph = 2, kMinimalGraph = 3 };
  static constexpr int kGraphCount = 4;
  // Larger automata are not drawn (the tab says how many states they have).
  static constexpr size_t kMaxDrawnStates = 1500;

  // The services outlive the window.  initial_file, when not empty, is
  // opened when the window is first shown (the command line's argument).
  TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, ludrix::ui::FileDialogs& dialogs,
            ludrix::ui::ProgramLauncher& launcher, std::string initial_file = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Asks for a line of text (the replacement, the ends of "X ... Y");
  // nothing = cancelled.  Tests answer it themselves.
  std::function<std::optional<std::string>(const std::string& title, const std::string& label,
                                           const std::string& proposal)>
      ask_text;

  // Alphabet page.
  std::vector<std::string> Alphabet() const;
  void SetAlphabet(const std::vector<std::string>& symbols);
  void AddAlphabetItem();
  void DeleteAlphabetItems();
  void ClearAlphabet();
  void AddPredefined(int index);  // an entry of PredefinedAlphabets()
  void AddCharacterRange();       // "X ... Y"
  // An item's caption was edited (as the list's editor does).
  void EditAlphabetItem(int row, const std::string& caption);

  // RegExp page.
  void SetExpression(const std::string& text);
  std::string Expression() const;
  const std::string& Normalised() const { return normalised_; }
  QString HintText() const;
  bool HintIsRed() const;
  void SetSecondExpression(const std::string& text);
  void ShowNeaClick();  // after 100 ms, as the button does
  void CompareClick();
  void CancelRun();
  bool Running() const { return static_cast<bool>(job_); }
  // "Show NEA" was pressed and its run has not started yet.
  bool RunPending() const;
  int ProgressStep() const;
  QString ProgressText() const;
  bool GraphShown(Graph graph) const;
  // The automaton a graph shows; nullptr when it is hidden.
  const ludrix::TAutomaton* GraphAutomaton(Graph graph) const;
  void ShowGraph(Graph graph);
  ludrix::ui::GraphView* View(Graph graph) const { return graphs_[graph].view; }
  ludrix::ui::TGraphEditor& Editor(Graph graph) const { return *graphs_[graph].editor; }
  // The last answer of "Compare", as shown to the user.
  const std::string& ComparisonAnswer() const { return comparison_answer_; }

  // Hand-overs: the automaton of the graph tab shown, or of the given one.
  void ExportCurrentAutomaton();
  void ExportAutomaton(Graph graph);
  bool ExportEnabled() const;
  // "Export Grammar": the regular grammar of the minimal automaton to Tarnik.
  void ExportGrammar();

  // Simulation page.
  QTextEdit* SimulationEdit() const { return simulation_; }
  void Highlight();
  // Matches again the paragraphs that hold the characters from to to.
  void HighlightRange(int from, int to);
  void ReplaceAllClick();
  void KeepMatchedClick();
  void BackToLastVersionClick();
  bool BackEnabled() const;
  void LoadInputFileClick();

  void PageChange() override;

  // Help menu's "Introduction Wizard" (also the start page's button).
  void ShowIntroductionWizard();
  IntroductionWizard* Wizard() const { return wizard_; }

  // Whether the language file's identifier reaches a control or a message.
  bool UsesText(int id) { return texts_.Has(id) || Targets().Has(id); }
  QListWidget* AlphabetList() const { return alphabet_list_; }
  QTabWidget* GraphTabs() const { return graph_tabs_; }

 protected:
  bool DocumentModified() const override;
  void NewDocument() override;
  bool LoadDocument(const std::string& path, std::string* notes, std::string* err) override;
  bool SaveDocument(const std::string& path, const std::string& notes, std::string* err) override;
  void OnFirstShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct GraphSlot {
    std::unique_ptr<ludrix::ui::GraphDocument> document;
    std::unique_ptr<ludrix::ui::TGraphEditor> editor;
    ludrix::ui::GraphView* view = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* too_large = nullptr;
    QWidget* tab = nullptr;
    bool filled = false;
  };
  struct Job;

  void BuildStartPage();
  void BuildAlphabetPage();
  void BuildRegExpPage();
  void BuildSimulationPage();
  void BuildExportCommands();
  void RegisterTexts();

  void FillAlphabetList(const std::vector<std::string>& symbols);
  void Normalise();
  void SetExportEnabled();
  void HideGraphs();
  void WatchSimulationDocument();
  // The new text replaces the simulation text, which becomes the last version.
  void ReplaceText(const QString& text);
  std::unique_ptr<QTextDocument> SwapSimulationDocument(QTextDocument* next);
  void FillGraph(Graph graph, std::unique_ptr<ludrix::TAutomaton> automaton);
  void StartStages(std::function<void()> then);
  void StagesFinished(const std::shared_ptr<Job>& job);
  void ComparisonFinished(const std::shared_ptr<Job>& job);
  void StartJob(const std::shared_ptr<Job>& job, int steps, std::function<void()> work);
  void ShowStep(const std::shared_ptr<Job>& job, int step, int steps);
  void SetBusy(bool busy, int steps);
  ludrix::SorvelProject CurrentProject() const;
  std::string CurrentProjectText() const;
  std::string SchemaPath() const;
  std::string Text(int id) const { return texts_.Text(id); }
  QString Message(int id, const std::string& argument) const;

  ludrix::ui::ProgramLauncher& launcher_;
  std::string initial_file_;

  std::string normalised_;
  std::string saved_text_;
  // The simulation text before the last replacement, with its formatting.
  std::unique_ptr<QTextDocument> last_version_;
  bool filling_alphabet_ = false;
  bool built_ = false;  // every control exists
  size_t structure_before_press_ = 0;
  bool highlighting_ = false;
  // The characters typed since the last key release, -1 when none.
  int dirty_from_ = -1, dirty_to_ = -1;
  std::string comparison_answer_;

  // Alphabet page.
  QListWidget* alphabet_list_ = nullptr;
  QPushButton* add_item_button_ = nullptr;
  QPushButton* delete_item_button_ = nullptr;
  QPushButton* predefined_button_ = nullptr;
  QPushButton* clear_button_ = nullptr;
  QLabel* alphabet_caption_ = nullptr;

  // RegExp page.
  QLineEdit* expression_edit_ = nullptr;
  QLabel* hint_label_ = nullptr;
  QLabel* example_label_ = nullptr;
  QLineEdit* normalised_edit_ = nullptr;
  QLineEdit* second_edit_ = nullptr;
  QPushButton* compare_button_ = nullptr;
  QLabel* transform_label_ = nullptr;
  QPushButton* show_nea_button_ = nullptr;
  QTabWidget* graph_tabs_ = nullptr;
  QTextBrowser* help_ = nullptr;
  std::array<GraphSlot, kGraphCount> graphs_;
  std::array<QWidget*, 4> group_boxes_{};
  QWidget* progress_panel_ = nullptr;
  QLabel* progress_caption_ = nullptr;
  QLabel* progress_text_ = nullptr;
  QProgressBar* progress_bar_ = nullptr;
  QPushButton* cancel_button_ = nullptr;
  QTimer* show_timer_ = nullptr;
  IntroductionWizard* wizard_ = nullptr;

  // Tool bar.
  QToolButton* export_automaton_button_ = nullptr;
  QAction* export_grammar_action_ = nullptr;
  QAction* export_epsilon_action_ = nullptr;
  QAction* export_minimal_action_ = nullptr;

  // Simulation page.
  QTextEdit* simulation_ = nullptr;
  QPushButton* load_input_button_ = nullptr;
  QPushButton* replace_button_ = nullptr;
  QPushButton* keep_button_ = nullptr;
  QPushButton* back_version_button_ = nullptr;
  QLabel* load_label_ = nullptr;
  QLabel* edit_label_ = nullptr;
  QLabel* input_label_ = nullptr;

  // The run in progress, and the runs cancelled but not yet ended, which
  // the destructor waits for.
  std::shared_ptr<Job> job_;
  std::vector<std::shared_ptr<Job>> abandoned_;
  std::function<void()> after_stages_;
};

}  // namespace sorvel
