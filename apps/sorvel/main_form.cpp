// Sorvel's window: builds the pages over the document and wires them.
// Every change of the document reaches the pages through DocumentChanged;
// a page that edits the document waits for that call to show the result,
// so what the pages show is always the document's.
//
// The runs go through the frame's background runner.  Its result arrives
// on the window's thread; the document takes the stages only when they
// were made from its present expression and alphabet, so a result that
// arrives after a change is dropped and never shown as the expression's.
#include "main_form.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "automaton/automaton_file.h"
#include "automaton_export/regular_grammar.h"
#include "automaton_view/graph_document.h"
#include "common/atomic_file.h"
#include "common/work_folder.h"
#include "regex/regex_pipeline.h"
#include "regex/regular_expression.h"
#include "sorvel_messages.h"
#include "ui/background_job.h"
#include "ui/start_page.h"
#include "ui/text_question.h"

namespace sorvel {

using namespace ludrix::ui;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const char* const kPageCaptions[] = {"Sorvel", "Alphabet", "RegExp", "Simulation"};

// The frame's controls under the identifiers Sorvel's language file has
// always used; those it had none for take the shared ones.
FrameTextIds SorvelFrameTexts() {
  FrameTextIds ids;
  ids.open_tool = 10;
  ids.save_tool = 11;
  ids.undo_tool = ids.redo_tool = ids.notepad = 0;  // no history, no notes
  ids.new_tool = 18;
  ids.exit = 25;
  ids.help_menu = 26;
  ids.online_help = 27;
  ids.wizard = 28;
  ids.change_language = 29;
  ids.about = 30;
  ids.wizard_button = 28;
  ids.wizard_explanation = 41;
  ids.new_button = 21;
  ids.new_explanation = 42;
  ids.open_button = 22;
  ids.help_heading = 43;
  ids.faq_explanation = 44;
  ids.web_site_explanation = 45;
  ids.tip_heading = 0;  // Sorvel has no tips of the day
  ids.wizard_close = 141;
  ids.wizard_previous = 142;
  ids.wizard_next = 143;
  // Saving and losing changes ask the same question.
  ids.save_question = ids.loss_question = kSaveQuestion;
  return ids;
}

ProgramInfo SorvelInfo() {
  ProgramInfo info = ProgramInfo::Standard("Sorvel", "1.20", "Regular expressions for teaching.", 4);
  info.open_filter = "RegExp|*.xml|All Files *.*|*.*";
  info.save_filter = "RegExp|*.xml";
  info.frame_texts = SorvelFrameTexts();
  info.save_question = info.loss_question = kSaveQuestion;
  info.starts_updater = false;
  info.collects_tips = false;
  return info;
}

// The wizard's steps: the text identifier, its page and the built-in text.
const WizardStep kWizardTable[TMainForm::kWizardSteps] = {
    {150, TMainForm::kIntroPage,
     "Welcome to Sorvel! This wizard shows you in a few steps how to turn a regular expression into automata."},
    {151, TMainForm::kAlphabetPage,
     "First define the alphabet of your expression: use \"Add Alphabet Item\" for each symbol, or take a "
     "\"Predefined Alphabet\". For the example take a, b, c."},
    {152, TMainForm::kRegExpPage, "Now type your regular expression on the \"RegExp\" page, for example aa+bb+cc."},
    {153, TMainForm::kRegExpPage,
     "Below it you see the normalised expression. You can also compare your expression with a second one: "
     "Sorvel tells you whether both define the same language, and if not, a shortest word that tells them apart."},
    {154, TMainForm::kRegExpPage,
     "\"Show NEA\" builds the automaton with epsilon transitions, the one without them, the deterministic one and "
     "the minimal one, each on its own graph tab."},
    {155, TMainForm::kSimulationPage,
     "On the \"Simulation\" page type a text, for example: In this text bubble some strange words occur we just "
     "accept."},
    {156, TMainForm::kSimulationPage,
     "Every part of the text your expression matches is shown blue and bold. \"Replace all with ...\" replaces "
     "the matches, \"Only keep matched\" keeps nothing else, and \"back to last version\" undoes either."},
    {157, TMainForm::kSimulationPage, "That is all. Have fun with regular expressions!"},
};

// "Kelvane *.xml" and "RegExp" dialogs write a name without extension as
// name + ".xml".
std::string WithExtension(const std::string& path, const char* extension) {
  // Only an empty suffix gets the extension: "a" becomes "a.xml", while "a.txt" stays "a.txt" even
  // when xml is asked for.
  if (QFileInfo(Q(path)).suffix().isEmpty()) return path + "." + extension;
  return path;
}

}  // namespace

TMainForm::TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, FileDialogs& dialogs,
                     ProgramLauncher& launcher, std::string initial_file, QWidget* parent)
    : ProgramWindow(SorvelInfo(), prompter, settings, dialogs, SorvelMessages(), parent),
      launcher_(launcher),
      initial_file_(std::move(initial_file)),
      document_(prompter) {
  setObjectName("MainForm");
  // Show NEA goes through a 100 ms single-shot timer; a click while it ticks restarts it, so quick
  // repeated clicks start one run, and RunPending reports the wait.
  show_timer_ = new QTimer(this);
  show_timer_->setSingleShot(true);
  show_timer_->setInterval(100);
  connect(show_timer_, &QTimer::timeout, this, [this] { StartStages(nullptr); });

  // One text prompt shared by the alphabet and simulation pages.
  auto ask = [this](const std::string& title, const std::string& label, const std::string& proposal) {
    return Question().AskText(title, label, proposal);
  };
  BuildStartPage();
  alphabet_ = new TAlphabetPage(document_, NavigationBar(true));
  alphabet_->ask_text = ask;
  AddPage(kAlphabetPage, alphabet_, kPageCaptions[kAlphabetPage]);
  regexp_ = new TRegExpPage(document_, prompter_, texts_, NavigationBar(true));
  regexp_->on_show_nea = [this] { ShowNeaClick(); };
  regexp_->on_compare = [this] { CompareClick(); };
  regexp_->on_cancel = [this] { CancelRun(); };
  AddPage(kRegExpPage, regexp_, kPageCaptions[kRegExpPage]);
  simulation_ = new TSimulationPage(document_, prompter_, dialogs_, texts_, NavigationBar(false));
  simulation_->ask_text = ask;
  AddPage(kSimulationPage, simulation_, kPageCaptions[kSimulationPage]);
  BuildWizard();
  BuildExportCommands();
  NotepadButton()->setVisible(false);  // the project file has no place for notes
  SetDocument(&document_);
  Background()->on_progress = [this](int step, int steps) { ShowStep(step, steps); };
  RegisterTexts();
  // PageChange and DocumentChanged return early until built_ is set, so calls that reach them
  // while the window is being built touch no half-made page.
  built_ = true;
  FinishSetup();

  ShowPage(kIntroPage);
  // Brings every page in line with the document once, since the guarded calls made during
  // construction did nothing.
  DocumentChanged();
  resize(1000, 720);
}

TMainForm::~TMainForm() {
  // the pages outlive this body, the document does not
  Background()->on_progress = nullptr;
  // Stops the worker's run so that no result is delivered for a document that is about to go.
  Background()->Cancel();
  simulation_->Detach();
}

// ---------------------------------------------------------------- building

void TMainForm::BuildStartPage() {
  StartPage::Contents contents;
  contents.title = "Sorvel";
  contents.subtitle = "Turn regular expressions into automata, compare expressions and search texts with them.";
  contents.project_heading = "RegExp Project:";
  contents.wizard = true;
  contents.wizard_explanation = "A quick introduction to get in touch with Sorvel";
  StartPage* start = MakeStartPage(contents);
  AddPage(kIntroPage, start, kPageCaptions[kIntroPage]);
  // The cast is checked, so a start page whose new part is not a push button keeps its own text.
  if (auto* button = qobject_cast<QPushButton*>(start->PartWidget(StartPage::Part::NewButton)))
    button->setText("New RegExp");
  if (QWidget* tip_card = start->PartWidget(StartPage::Part::TipHeading)->parentWidget()) tip_card->hide();
}

void TMainForm::BuildWizard() {
  // Text ids 150 to 157 in the table let the language file replace each step's built-in text.
  AddIntroductionWizard(std::vector<WizardStep>(std::begin(kWizardTable), std::end(kWizardTable)));
  Wizard()->setWindowTitle("Wizard");
}

void TMainForm::BuildExportCommands() {
  // the separator after Save divides the file commands from these, as the
  // history and notepad buttons between them are hidden
  export_grammar_action_ = MainToolBar()->addAction("Export Grammar", this, [this] { ExportGrammar(); });
  export_grammar_action_->setObjectName("ExportGrammarButton");
  export_automaton_button_ = new QToolButton;
  export_automaton_button_->setObjectName("ExportAutomatonButton");
  export_automaton_button_->setText("Export current Automaton");
  // The main part of the button exports the graph in front; its arrow opens the menu for the NEA
  // or the minimized graph.
  export_automaton_button_->setPopupMode(QToolButton::MenuButtonPopup);
  auto* menu = new QMenu(export_automaton_button_);
  export_epsilon_action_ = menu->addAction("Export NEA", this, [this] { ExportAutomaton(kEpsilonGraph); });
  export_minimal_action_ = menu->addAction("Export minimized NEA", this, [this] { ExportAutomaton(kMinimalGraph); });
  export_automaton_button_->setMenu(menu);
  connect(export_automaton_button_, &QToolButton::clicked, this, [this] { ExportCurrentAutomaton(); });
  MainToolBar()->addWidget(export_automaton_button_);
}

void TMainForm::RegisterTexts() {
  TextTargets& t = Targets();
  // Page captions use text ids 1 to 4 for the page indices 0 to 3.
  for (int id = 1; id <= 4; ++id) PageCaptionText(id, id - 1);
  t.Caption(16, export_grammar_action_);
  t.Caption(17, export_automaton_button_);
  t.Caption(101, export_epsilon_action_);
  t.Caption(102, export_minimal_action_);
  t.Caption(160, Start()->PartWidget(StartPage::Part::Subtitle));
  t.Property(140, Wizard(), "windowTitle");
  alphabet_->RegisterTexts(t);
  regexp_->RegisterTexts(t);
  simulation_->RegisterTexts(t);
}

// ---------------------------------------------------------------- pages

void TMainForm::PageChange() {
  if (!built_) return;
  alphabet_->DropBlankItems();
  // Entering Simulation highlights again and records the source, which DocumentChanged later
  // compares against.
  if (ActivePageIndex() == kSimulationPage) {
    highlighted_ = document_.Source();
    simulation_->Highlight();
  }
}

void TMainForm::DocumentChanged() {
  if (!built_) return;
  alphabet_->Refresh();
  regexp_->Refresh();
  simulation_->Refresh();
  SetExportEnabled();
  // the highlighting belongs to the previous expression
  if (ActivePageIndex() == kSimulationPage && !(highlighted_ == document_.Source())) {
    highlighted_ = document_.Source();
    simulation_->Highlight();
  }
}

void TMainForm::SetExportEnabled() {
  // Export needs an expression that normalised and no run in progress.
  const bool enabled = !document_.Normalised().empty() && !busy_;
  export_automaton_button_->setEnabled(enabled);
  export_grammar_action_->setEnabled(enabled);
}

// Reads the state back from the button, which SetExportEnabled keeps in step with the grammar
// action.
bool TMainForm::ExportEnabled() const { return export_automaton_button_->isEnabled(); }

const ludrix::TAutomaton* TMainForm::GraphAutomaton(Graph graph) const {
  // Null unless the graph is shown, even when the document holds the stage.
  return GraphShown(graph) ? &document_.Stage(graph).Automaton() : nullptr;
}

// ---------------------------------------------------------------- runs

void TMainForm::ShowNeaClick() { show_timer_->start(); }

// A cancelled run keeps the runner busy until it ends, but no longer counts as running.
bool TMainForm::Running() const { return Background()->Busy() && !cancelled_; }

// Pending while the Show NEA timer ticks or a run waits behind a cancelled one.
bool TMainForm::RunPending() const { return show_timer_->isActive() || static_cast<bool>(queued_); }

bool TMainForm::BeginRun(bool comparison) {
  if (Background()->Busy()) return false;
  comparing_ = comparison;
  // Clears cancellation so this run's progress and result are shown.
  cancelled_ = false;
  SetBusy(true);
  return true;
}

void TMainForm::StartStages(std::function<void()> then) {
  if (Background()->Busy()) {
    // a cancelled run still ends: this one follows it
    if (cancelled_) queued_ = [this, then] { StartStages(then); };
    return;
  }
  if (document_.Normalised().empty()) {
    // a bad expression says why it builds nothing
    if (HintIsRed()) prompter_.Message(HintText().toStdString());
    return;
  }
  BeginRun(false);
  after_stages_ = std::move(then);
  // The source is captured by value in both lambdas, so the worker reads no document state and
  // StagesFinished can hand it to SetStages for the staleness check.
  const StageSource source = document_.Source();
  Background()->Start<ExpressionStages>(
      [source](JobControl& control) {
        return BuildStages(source.normalised, source.alphabet, control.CancelFlag(),
                           [&control](int step) { control.SetProgress(step, kStagesSteps); });
      },
      [this, source](ExpressionStages stages) { StagesFinished(std::move(stages), source); });
}

void TMainForm::CompareClick() {
  // A Compare click during any run, cancelled or not, is ignored.
  if (Background()->Busy()) return;
  const std::string second = regexp_->SecondExpression();
  // The first expression counts only once it normalised, so an invalid first expression also gives
  // this message.
  if (document_.Normalised().empty() || Q(second).trimmed().isEmpty()) {
    comparison_answer_ = Text(kNeedTwoExpressions);
    prompter_.Message(comparison_answer_);
    return;
  }
  const std::vector<std::string> alphabet = document_.Alphabet();
  // The second expression is checked against the alphabet here so the message comes at once;
  // CompareExpressions reports the same case through second_valid.
  if (ludrix::TRE::Normalize(second, alphabet).empty()) {
    comparison_answer_ = Text(kSecondNotInAlphabet);
    prompter_.Message(comparison_answer_);
    return;
  }
  BeginRun(true);
  const std::string first = document_.Normalised();
  Background()->Start<ExpressionComparison>(
      [first, second, alphabet](JobControl& control) {
        return CompareExpressions(first, second, alphabet, control.CancelFlag(),
                                  [&control](int step) { control.SetProgress(step, kCompareSteps); });
      },
      [this](ExpressionComparison result) { ComparisonFinished(result); });
}

void TMainForm::ShowStep(int step, int steps) {
  // Step 0 and every step of a cancelled run are not shown.
  if (step <= 0 || cancelled_) return;
  // In a comparison, step 7 shows the comparing text and every other step shows the epsilon text;
  // for the stages, step 1 shows kProgressEpsilon and step 3 shows kProgressEpsilon + 2.
  int id = comparing_ ? (step == 7 ? kProgressComparing : kProgressEpsilon) : kProgressEpsilon + step - 1;
  regexp_->ShowStep(step, steps, Q(Text(id)));
}

void TMainForm::SetBusy(bool busy) {
  busy_ = busy;
  // The bar is 8 steps long for Compare and 5 for Show NEA; BeginRun sets comparing_ before
  // calling this, so the length matches the run.
  regexp_->SetBusy(busy, comparing_ ? kCompareSteps : kStagesSteps);
  if (busy) {
    // Each true call pushes a cursor and each false call pops one; CancelRun and EndRun call
    // SetBusy(false) only while busy_ is set.
    QApplication::setOverrideCursor(Qt::BusyCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
  // the pages stay as they are while the run builds from them
  Pages()->tabBar()->setEnabled(!busy);
  alphabet_->List()->setEnabled(!busy);
  simulation_->Edit()->setEnabled(!busy);
  SetFileCommandsEnabled(!busy);
  NewTool()->setEnabled(!busy);
  NewAction()->setEnabled(!busy);
  // Recomputed with the new busy_, so export returns as soon as the run ends.
  SetExportEnabled();
}

void TMainForm::CancelRun() {
  // Follow-ups are dropped even when nothing runs, so cancelling also clears a waiting Show NEA
  // run and an export waiting for stages.
  queued_ = nullptr;
  after_stages_ = nullptr;
  if (!busy_) return;
  // cancelled_ stays set until the run's result arrives, so ShowStep hides its progress and
  // StagesFinished or ComparisonFinished drops it.
  cancelled_ = true;
  Background()->Cancel();
  // The controls are freed at once, before the worker has stopped.
  SetBusy(false);
}

void TMainForm::EndRun() {
  // A cancelled run was already released by CancelRun, so only a live run is released here.
  if (busy_) SetBusy(false);
  cancelled_ = false;
  if (queued_) {
    // The follower is moved out and cleared before it runs, so a new follower it queues is kept.
    std::function<void()> next = std::move(queued_);
    queued_ = nullptr;
    next();
  }
}

void TMainForm::StagesFinished(ExpressionStages stages, const StageSource& source) {
  const bool dropped = cancelled_ || stages.cancelled;
  // after_stages_ is taken before EndRun, which may start a queued run that sets its own
  // follow-up.
  std::function<void()> then = std::move(after_stages_);
  after_stages_ = nullptr;
  if (!dropped) {
    SorvelDocument::Automata automata{std::move(stages.epsilon), std::move(stages.without_epsilon),
                                      std::move(stages.deterministic), std::move(stages.minimal)};
    // SetStages refuses stages made from an expression or alphabet the document no longer holds,
    // and the waiting export is dropped with them.
    if (document_.SetStages(std::move(automata), source)) {
      ShowGraph(document_.HasStage(kMinimalGraph) ? kMinimalGraph : kEpsilonGraph);
      if (stages.too_large) {
        // Stages that became too large are still shown as far as they got, but the waiting export
        // is cancelled and the user is told why.
        prompter_.Message(stages.error == ludrix::kMessageTooManyStatements ? Text(kTooManyStatements) : stages.error);
        then = nullptr;
      }
    } else {
      then = nullptr;
    }
  }
  // EndRun comes first so that busy_ is clear when the follow-up runs, because the export
  // functions return early while busy_ is set.
  EndRun();
  if (!dropped && then) then();
}

void TMainForm::ComparisonFinished(const ExpressionComparison& result) {
  const bool dropped = cancelled_ || result.cancelled;
  // Runs before any message, so the controls are free again when the answer shows.
  EndRun();
  if (dropped) return;
  // Checked in order: invalid second expression, exceeded budget, same language, and last a
  // witness word.
  if (!result.second_valid) {
    comparison_answer_ = Text(kSecondNotInAlphabet);
  } else if (result.comparison.budget_exceeded) {
    comparison_answer_ = Text(kComparisonTooLarge);
  } else if (result.comparison.equivalent) {
    comparison_answer_ = Text(kSameLanguage);
  } else {
    // With witness {"a","b"} accepted only by the first expression, the text under
    // kWitnessFirstOnly gets "ab" for %1.
    comparison_answer_ = Text(kDifferentLanguages) + "\n" +
                         Message(result.comparison.first_accepts ? kWitnessFirstOnly : kWitnessSecondOnly,
                                 WordText(result.comparison.witness))
                             .toStdString();
  }
  // The answer is kept in comparison_answer_ as well as shown.
  prompter_.Message(comparison_answer_);
}

// Replaces every %1 in the text with the argument.
QString TMainForm::Message(int id, const std::string& argument) const { return Q(Text(id)).replace("%1", Q(argument)); }

// ---------------------------------------------------------------- hand-overs

void TMainForm::ExportCurrentAutomaton() {
  Graph graph = kMinimalGraph;
  // When the tab in front shows no stage, Current leaves the preset, and the minimized graph is
  // exported.
  regexp_->Graphs()->Current(&graph);
  ExportAutomaton(graph);
}

void TMainForm::ExportAutomaton(Graph graph) {
  if (document_.Normalised().empty() || busy_) return;
  if (!document_.HasStage(graph)) {
    // nothing built for this expression yet: the automata are made first
    StartStages([this, graph] {
      if (document_.HasStage(graph)) ExportAutomaton(graph);
    });
    return;
  }
  std::optional<std::string> path = dialogs_.AskSaveFile("Kelvane *.xml|*.xml|All Files *.*|*.*",
                                                         ProposedFileName("_nea"));
  if (!path) return;
  const std::string file = WithExtension(*path, "xml");
  std::string err;
  // The file is written before the hand-over, and a failed save stops there with its error.
  if (!ludrix::SaveAutomatonFile(document_.Stage(graph).Automaton(), file, &err, true)) {
    prompter_.Message(err);
    return;
  }
  if (!HandOver(launcher_, "Kelvane", file, &err)) prompter_.Message(err);
}

void TMainForm::ExportGrammar() {
  if (document_.Normalised().empty() || busy_) return;
  // The grammar is always taken from the minimal automaton, which is built first when it is
  // missing.
  if (!document_.HasStage(kMinimalGraph)) {
    StartStages([this] {
      if (document_.HasStage(kMinimalGraph)) ExportGrammar();
    });
    return;
  }
  std::optional<std::string> path = dialogs_.AskSaveFile("Grammar (*.txt)|*.txt", ProposedFileName("_grammar"));
  if (!path) return;
  const std::string file = WithExtension(*path, "txt");
  std::string err;
  // Written atomically, so a failed write does not leave a half-written grammar file at the path.
  if (!ludrix::WriteFileAtomically(file, ludrix::RegularGrammarText(document_.Stage(kMinimalGraph).Automaton()),
                                   &err)) {
    prompter_.Message(err);
    return;
  }
  if (!HandOver(launcher_, "Tarnik", file, &err)) prompter_.Message(err);
}

// ---------------------------------------------------------------- project

void TMainForm::NewDocument() {
  // The run and the timer are stopped before the base class resets the document, so nothing is
  // built from the old expression.
  CancelRun();
  show_timer_->stop();
  regexp_->SetSecondExpression("");
  comparison_answer_.clear();
  ProgramWindow::NewDocument();
  ShowPage(kAlphabetPage);
}

bool TMainForm::LoadDocument(const std::string& path, std::string* notes, std::string* err) {
  // Set before the base load so that the document has both while it reads the file.
  document_.schema_path = ludrix::DataFolder() + "Sorvel.xsd";
  document_.xml_error_lead = Text(kErrorInXmlFile);
  if (!ProgramWindow::LoadDocument(path, notes, err)) return false;
  // Cleared only after a successful load, so a failed load leaves the current run and the
  // comparison alone.
  CancelRun();
  show_timer_->stop();
  regexp_->SetSecondExpression("");
  comparison_answer_.clear();
  // Brings a graph loaded with the project to the front, preferring the minimal one.
  if (document_.HasStage(kEpsilonGraph) || document_.HasStage(kMinimalGraph))
    ShowGraph(document_.HasStage(kMinimalGraph) ? kMinimalGraph : kEpsilonGraph);
  return true;
}

void TMainForm::OnFirstShow() {
  // The start file opens on first show rather than in the constructor, once the window is visible.
  if (!initial_file_.empty()) OpenProject(initial_file_);
}

}  // namespace sorvel
