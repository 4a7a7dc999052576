// Quenby's window: builds the pages and wires them together.  Pages tell
// the window about a change of the project through the context's
// "changed" call; the window then updates the undo buttons and the
// commands that depend on the project.  Views of other pages are brought
// up to date when their page is shown.
#include "main_form.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <set>

#include "common/work_folder.h"
#include "compiler_creation.h"
#include "output_log_page.h"
#include "parser_page.h"
#include "project_canvas.h"
#include "project_exports.h"
#include "quenby_messages.h"
#include "scanner_page.h"
#include "scanner_test_page.h"
#include "type_page.h"
#include "ui/start_page.h"

namespace quenby {

using ludrix::ui::ProgramInfo;
using ludrix::ui::StartPage;

namespace {

// Pixels scrolled per wheel notch on the scanner and parser views.
constexpr int kWheelStep = 32;

ProgramInfo QuenbyInfo() {
  ProgramInfo info;
  info.name = "Quenby";
  info.credits = "Quenby v 1.49\n\nA compiler-compiler for teaching.\nPart of the Ludrix suite.";
  info.page_count = 6;
  info.open_filter = "Quenby *.xml|*.xml|All files *.*|*.*";
  info.save_filter = "Quenby *.xml|*.xml|All files *.*|*.*";
  info.save_question = kSaveQuestion;
  info.loss_question = kSaveQuestion;
  info.refresh_milliseconds = 100;
  return info;
}

// The calculator of the introduction: the tokens on the "Scanner" page,
// the rules and their code on the "Parser" page, then the compiler.
std::vector<ludrix::ui::WizardStep> WizardSteps() {
  // Step 0 shows the start page, steps 1 to 6 the scanner page, steps 7 to 16 the parser page, and
  // every later step the output log.
  std::vector<ludrix::ui::WizardStep> steps;
  for (int step = 0; step < kWizardSteps; ++step) {
    int page = TMainForm::kLogPage;
    if (step == 0)
      page = TMainForm::kStartPage;
    else if (step <= 6)
      page = TMainForm::kScannerPage;
    else if (step <= 16)
      page = TMainForm::kParserPage;
    steps.push_back({kWizardFirst + step, page});
  }
  return steps;
}

// Indexed by the page constants, such as kTypePage and kLogPage.
const char* const kPageCaptions[] = {"Quenby", "Type", "Scanner", "Scanner Test", "Parser", "Output Log"};

}  // namespace

TMainForm::TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, ludrix::ui::FileDialogs& dialogs,
                     ludrix::ui::ProgramLauncher& launcher, std::optional<std::string> file, QWidget* parent)
    : ProgramWindow(QuenbyInfo(), prompter, settings, dialogs, QuenbyMessages(), parent),
      launcher_(launcher),
      start_file_(std::move(file)),
      q_(prompter) {
  setObjectName("MainForm");
  q_.ProgramFolder = ludrix::DataFolder();
  q_.ToolFolder = ludrix::HelperFolder();
  // The context must exist before the pages, which all keep a reference to it. Its changed call
  // routes every project edit to Changed.
  context_ = std::make_unique<QuenbyContext>(QuenbyContext{
      q_, editor_, prompter_, texts_, dialogs_, [this] { Changed(); },
      [this]() -> ludrix::ui::TextQuestion& { return Question(); }});
  exports_ = std::make_unique<ProjectExports>(*context_, launcher_);
  BuildStartPage();
  type_ = new TypePage(*context_);
  scanner_ = new ScannerPage(*context_);
  test_ = new ScannerTestPage(*context_);
  parser_ = new ParserPage(*context_);
  log_ = new OutputLogPage;
  AddPage(kTypePage, type_, kPageCaptions[kTypePage]);
  AddPage(kScannerPage, scanner_, kPageCaptions[kScannerPage]);
  AddPage(kTestPage, test_, kPageCaptions[kTestPage]);
  AddPage(kParserPage, parser_, kPageCaptions[kParserPage]);
  AddPage(kLogPage, log_, kPageCaptions[kLogPage]);
  type_->on_code_type = [this] {
    RefreshTypeDependents();
    ShowPage(kScannerPage);
  };
  type_->on_parser_type = [this] { RefreshTypeDependents(); };
  // Created after log_, since it writes to that log, and given the window's child-process runner
  // for translations.
  creation_ = new CompilerCreation(*context_, generator_, log_, Process(), this);
  creation_->show_log = [this] { ShowPage(kLogPage); };
  creation_->busy_changed = [this] { UpdateCommandStates(); };
  AddIntroductionWizard(WizardSteps());
  BuildCommands();
  // The project file has no place for notes.
  NotepadButton()->setVisible(false);
  // Texts are registered before RefreshTypeDependents, which reads the log captions from the text
  // table.
  RegisterTexts();
  FinishSetup();
  qApp->installEventFilter(this);
  RefreshTypeDependents();
  ShowPage(kStartPage);
  // The file is opened first and the history cleared afterwards, so opening cannot be undone. The
  // scanner page is shown only when the open succeeded.
  if (start_file_ && OpenProject(*start_file_)) ShowPage(kScannerPage);
  q_.ClearHistory();
  RefreshUndoButtons();
  UpdateCommandStates();
  resize(1024, 720);
}

// The filter was installed application-wide, so it must be removed before the window goes.
TMainForm::~TMainForm() { qApp->removeEventFilter(this); }

void TMainForm::BuildStartPage() {
  StartPage::Contents contents;
  contents.title = "Quenby";
  contents.subtitle = "Define tokens and rules with their actions, test the scanner and create real compilers.";
  contents.project_heading = "Compiler Project:";
  // Each language pairs its shown name with the name the text table uses for it.
  contents.languages = {{"English", "ENGLISH"}, {"Deutsch", "GERMAN"}, {"Polski", "POLISH"}};
  contents.wizard = true;
  contents.wizard_explanation = "A quick introduction: build a calculator compiler step by step.";
  StartPage* start = MakeStartPage(contents);
  AddPage(kStartPage, start, kPageCaptions[kStartPage]);
}

void TMainForm::BuildCommands() {
  QToolBar* bar = MainToolBar();
  create_tool_ = bar->addAction("Create Compiler", this, [this] { creation_->Create(); });
  create_tool_->setObjectName("CreateCompilerButton");
  automaton_tool_ = bar->addAction("Create Automaton", this, [this] {
    exports_->CreateAutomaton(ProposedFileName("_automaton.xml", "automaton.xml"));
  });
  automaton_tool_->setObjectName("CreateAutomatonButton");
  grammar_tool_ = bar->addAction("Create Grammar", this, [this] { exports_->CreateGrammar(); });
  grammar_tool_->setObjectName("CreateGrammarButton");
  tdiagram_tool_ = bar->addAction("Create TDiagram", this, [this] { exports_->CreateTDiagram(creation_->remembered); });
  tdiagram_tool_->setObjectName("CreateTDiagramButton");
  QMenu* file = FileMenu();
  QAction* before = SaveAsAction();
  const QList<QAction*> actions = file->actions();
  const int at = static_cast<int>(actions.indexOf(before));
  // QMenu::insertAction puts an action before its first argument, so both commands land right
  // after Save As, in the order added. When Save As is the last entry, after is null and they are
  // appended at the end.
  QAction* after = at + 1 < actions.size() ? actions[at + 1] : nullptr;
  create_action_ = new QAction("Create Compiler", this);
  create_as_action_ = new QAction("Create Compiler as...", this);
  connect(create_action_, &QAction::triggered, this, [this] { creation_->Create(); });
  connect(create_as_action_, &QAction::triggered, this, [this] { creation_->CreateAs(); });
  file->insertAction(after, create_action_);
  file->insertAction(after, create_as_action_);
  for (QAction* a : {NewAction(), NewTool()}) {
    // Drops the frame's own connection, so New always goes through AskNewProject and its save
    // question.
    disconnect(a, &QAction::triggered, nullptr, nullptr);
    connect(a, &QAction::triggered, this, [this] { AskNewProject(); });
  }
  Start()->on_new = [this] { AskNewProject(); };
  Start()->on_wizard = [this] { StartWizard(); };
  NewAction()->setShortcut(QKeySequence("Ctrl+N"));
  OpenAction()->setShortcut(QKeySequence("Ctrl+O"));
  SaveAction()->setShortcut(QKeySequence("Ctrl+S"));
}

void TMainForm::RegisterTexts() {
  ludrix::ui::TextTargets& t = Targets();
  // Text ids 1 to 6 caption pages 0 to 5.
  for (int id = 1; id <= 6; ++id) PageCaptionText(id, id - 1);
  t.Caption(10, NewTool(), " ", " ");
  t.Caption(11, OpenTool(), " ", " ");
  t.Caption(12, SaveTool(), " ", " ");
  t.Caption(13, UndoAction());
  t.Caption(14, RedoAction());
  t.Caption(15, create_tool_);
  t.Caption(16, automaton_tool_);
  t.Caption(17, grammar_tool_);
  t.Caption(18, tdiagram_tool_);
  t.Caption(20, FileMenu());
  t.Caption(21, NewAction());
  t.Caption(22, OpenAction());
  t.Caption(23, SaveAction());
  t.Caption(24, SaveAsAction());
  t.Caption(25, create_action_);
  t.Caption(26, create_as_action_);
  t.Caption(27, ExitAction());
  t.Caption(28, HelpMenu());
  const QList<QAction*> help = HelpMenu()->actions();
  t.Caption(29, help.value(0));
  t.Caption(30, HelpMenu()->findChild<QAction*>("WizardAction"));
  t.Caption(31, LanguageMenu());
  for (QAction* a : help)
    if (a->text() == "About") t.Caption(32, a);
  StartPage* start = Start();
  const std::pair<int, StartPage::Part> parts[] = {
      {30, StartPage::Part::WizardButton},      {44, StartPage::Part::Subtitle},
      {45, StartPage::Part::ProjectHeading},    {46, StartPage::Part::NewButton},
      {47, StartPage::Part::NewExplanation},    {48, StartPage::Part::OpenButton},
      {49, StartPage::Part::OpenExplanation},   {100, StartPage::Part::HelpHeading},
      {101, StartPage::Part::FaqButton},        {102, StartPage::Part::FaqExplanation},
      {103, StartPage::Part::WebSiteButton},    {104, StartPage::Part::WebSiteExplanation},
      {106, StartPage::Part::WizardExplanation}};
  for (const auto& [id, part] : parts)
    if (QWidget* w = start->PartWidget(part)) t.Caption(id, w);
  type_->RegisterTexts(t);
  scanner_->RegisterTexts(t);
  test_->RegisterTexts(t);
  parser_->RegisterTexts(t);
  ludrix::ui::IntroductionWizard* wizard = ProgramWindow::Wizard();
  t.Property(40, wizard, "windowTitle");
  t.Caption(41, wizard->CloseButton());
  t.Caption(42, wizard->PreviousButton());
  t.Caption(43, wizard->NextButton());
  // A language change refreshes the wizard's current step text.
  t.Custom(kWizardFirst, [wizard](const QString&) { wizard->RefreshText(); });
  // These ids are the log captions, which depend on the parser type. A language change therefore
  // re-applies them through RefreshTypeDependents.
  for (int id : {kStatementsCaption, kYaccCaption, kOutputLogCaption})
    t.Custom(id, [this](const QString&) { RefreshTypeDependents(); });
}

std::vector<int> TMainForm::UsedTextIds() {
  // Merges the registered ids with the text table's ids. The set drops duplicates and returns them
  // sorted.
  std::set<int> ids;
  for (int id : Targets().Ids()) ids.insert(id);
  for (int id : texts_.Ids()) ids.insert(id);
  return {ids.begin(), ids.end()};
}

// ---------------------------------------------------------------- state

void TMainForm::Changed() {
  RefreshUndoButtons();
  UpdateCommandStates();
}

// Most commands need at least one rule, while TDiagram needs a remembered compiler file. creation_
// calls this through busy_changed after it writes a file.
void TMainForm::UpdateCommandStates() {
  const bool rules = !q_.Parser.Rules.empty();
  create_tool_->setEnabled(rules);
  create_action_->setEnabled(rules);
  create_as_action_->setEnabled(rules);
  automaton_tool_->setEnabled(rules);
  grammar_tool_->setEnabled(rules);
  tdiagram_tool_->setEnabled(creation_->HasRemembered());
}

void TMainForm::RefreshTypeDependents() {
  type_->Refresh();
  parser_->SetCodeType(q_.CodeType);
  // Every parser type other than "LL(1)" counts as LALR(1). Its log gets a "Statements" caption
  // above a yacc part, while LL(1) gets the single output log caption.
  const bool lalr = q_.ParserType != "LL(1)";
  log_->SetParserType(lalr, Q(texts_.Text(lalr ? kStatementsCaption : kOutputLogCaption)),
                      Q(texts_.Text(kYaccCaption)));
}

// Shared by new and opened projects. It clears the parser view option, the scanner test, the
// remembered files and console, then redraws every page and the commands.
void TMainForm::ResetProjectState() {
  parser_->SetShowAllCode(false);
  test_->Reset();
  creation_->Forget();
  editor_.Focus();
  RefreshTypeDependents();
  scanner_->Refresh();
  parser_->Refresh();
  Changed();
}

void TMainForm::PageChange() {
  // Page changes can arrive before test_ is built, since the start page is added first.
  if (!test_) return;
  // The scanner test's animation stops whenever another page is shown.
  if (ActivePageIndex() != kTestPage) test_->SetAnimation(false);
  if (ActivePageIndex() == kScannerPage) scanner_->Refresh();
  if (ActivePageIndex() == kParserPage) parser_->Refresh();
}

void TMainForm::UndoClick() {
  q_.Undo();
  scanner_->Refresh();
  parser_->Refresh();
  RefreshTypeDependents();
  Changed();
}

void TMainForm::RedoClick() {
  q_.Redo();
  scanner_->Refresh();
  parser_->Refresh();
  RefreshTypeDependents();
  Changed();
}

bool TMainForm::AskNewProject() {
  if (DocumentModified()) {
    const ludrix::Answer answer = prompter_.AskYesNoCancelDefaultYes(texts_.Text(kSaveQuestion));
    if (answer == ludrix::Answer::Cancel) return false;
    // Saving can fail or be cancelled, and both cases abandon the new project.
    if (answer == ludrix::Answer::Yes && (!SaveProject() || DocumentModified())) return false;
    // No: the changes are given up, so the frame has nothing left to ask.
    q_.ClearHistory();
  }
  NewProject();
  return true;
}

void TMainForm::StartWizard() {
  // The wizard starts from a fresh project, and a cancelled save question keeps the current one.
  if (!AskNewProject()) return;
  ProgramWindow::StartWizard();
}

// ---------------------------------------------------------------- project life cycle

void TMainForm::NewDocument() {
  q_.NewProject();
  ResetProjectState();
  exports_->ProjectFileChanged("");
  saved_file_.clear();
  ShowPage(kTypePage);
}

bool TMainForm::LoadDocument(const std::string& path, std::string* notes, std::string* err) {
  notes->clear();
  if (!q_.Load(path, err)) return false;
  // A freshly loaded project starts with an empty undo history and nothing selected.
  q_.ClearHistory();
  q_.ClearSelection();
  return true;
}

void TMainForm::DocumentOpened() {
  ResetProjectState();
  exports_->ProjectFileChanged(ProjectFile());
  saved_file_ = ProjectFile();
  ShowPage(kTypePage);
}

bool TMainForm::SaveDocument(const std::string& path, const std::string&, std::string* err) {
  // The frame already holds the new name while it saves: compare with the
  // file the project last had.
  const bool renamed = path != saved_file_;
  if (!q_.Save(path, err)) return false;
  q_.ClearHistory();
  editor_.Focus();
  // Remembered compiler files belong to the old project file. They are forgotten only on a rename,
  // not on a first save, so a new project keeps the files it already created.
  if (renamed && !saved_file_.empty()) creation_->Forget();
  if (renamed) exports_->ProjectFileChanged(path);
  saved_file_ = path;
  Changed();
  return true;
}

void TMainForm::OnFirstShow() { RefreshUndoButtons(); }

void TMainForm::closeEvent(QCloseEvent* event) {
  ProgramWindow::closeEvent(event);
  // The translation is stopped and the wizard hidden only when the frame actually accepted the
  // close, since a cancelled save question keeps the window open.
  if (event->isAccepted()) {
    creation_->Stop();
    ProgramWindow::Wizard()->hide();
  }
}

// ---------------------------------------------------------------- keyboard and wheel

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // The filter sees every object in the application, so only widgets in this window are handled
  // here.
  if (!widget || widget->window() != this) return ProgramWindow::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (WindowKey(watched, key->key(), key->modifiers())) return true;
  }
  if (event->type() == QEvent::Wheel && Wheel(watched, event)) return true;
  return ProgramWindow::eventFilter(watched, event);
}

bool TMainForm::WindowKey(QObject* watched, int key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  // Focus counts as free when no editing widget holds it: nothing, the page tabs, their tab bar or
  // the window itself.
  const bool free_focus = !focus || focus == Pages() || focus == Pages()->tabBar() || focus == this;
  const bool shift = modifiers & Qt::ShiftModifier;
  // As a key event travels up through parents the filter sees it again at each one, so it is
  // handled only at the focused widget. With no focus, it is handled at the first widget it
  // reaches.
  if (watched != focus && focus) return false;  // each key once, at the focused widget
  if (ActivePageIndex() == kScannerPage) {
    // Delete also works while the token tree has focus. The arrow keys need free focus, so they
    // still move within the tree.
    if (key == Qt::Key_Delete && (free_focus || focus == scanner_->Tree())) {
      scanner_->DeleteToken();
      return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && free_focus) {
      scanner_->MoveToken(key == Qt::Key_Up ? -1 : 1, shift);
      return true;
    }
  }
  if (ActivePageIndex() == kParserPage) {
    if (key == Qt::Key_Delete && (free_focus || focus == parser_->Tree())) {
      parser_->DeleteSelection();
      return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && free_focus) {
      parser_->MoveSideOrRule(key == Qt::Key_Up ? -1 : 1, shift);
      return true;
    }
    // Left and Right move the selected item sideways. Focus is then dropped, so the following
    // arrow keys reach the window.
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && free_focus && editor_.SelectedItem()) {
      parser_->MoveSelection(key == Qt::Key_Left ? -1 : 1, shift);
      if (focus) focus->clearFocus();
      return true;
    }
  }
  return false;
}

bool TMainForm::Wheel(QObject* watched, QEvent* event) {
  QScrollArea* area = nullptr;
  if (ActivePageIndex() == kScannerPage) area = scanner_->ViewScroll();
  if (ActivePageIndex() == kParserPage) area = parser_->ViewScroll();
  if (!area || !area->isVisible()) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  // Only wheel events over the view itself are taken. Events over the trees and editors scroll
  // those as usual.
  if (!w || (w != area->viewport() && !area->viewport()->isAncestorOf(w))) return false;
  // One notch is 120 units. For example, a delta of 240 gives 2 notches and scrolls up 64 pixels.
  // A fine delta of 60 gives 0 notches and is still consumed, so it scrolls nothing.
  const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
  QScrollBar* bar = area->verticalScrollBar();
  bar->setValue(bar->value() - notches * kWheelStep);
  return true;
}

}  // namespace quenby
