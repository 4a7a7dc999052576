// Kelvane's pages inside the shared program window.  The ten page slots
// keep their fixed indices although a mode builds or shows only some: the
// frame treats a missing or hidden page as absent, so Next, Back and the
// workbook mode work on the full order.
//
// The pages never replace the automaton themselves: New and Open go to
// the document, which puts a fresh automaton in place and tells the
// window, and the window points the editor and every page at it.
#include "main_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "alphabet_page.h"
#include "automaton_view/graph_view.h"
#include "kelvane_messages.h"
#include "publish_page.h"
#include "simulation_page.h"
#include "transition_table_page.h"
#include "ui/start_page.h"
#include "wizard_steps.h"
#include "workbook.h"

namespace kelvane {

using namespace ludrix::ui;

namespace {

const char* const kPageCaptions[] = {"Automaton Editor", "Automaton Workbook", "Lessons",          "Type",
                                     "Alphabet",         "Transition Table",   "Transition Graph", "Publish Automaton",
                                     "Submit",           "Simulation"};
const char* const kWorkbookMissing =
    "The workbook (lessons from the lesson server) is not available in this version of Kelvane.\n"
    "Kelvane starts in editor mode.";

QString Q(const std::string& s) { return QString::fromStdString(s); }

ProgramInfo KelvaneInfo() {
  ProgramInfo info = ProgramInfo::Standard("Kelvane", "1.80", "Automata for teaching.", 10);
  // both readable formats under one entry first, so .jff files show at once
  info.open_filter = "Automata|*.xml *.jff|Automaton XML|*.xml|JFLAP 4.0b File|*.jff|All Files *.*|*.*";
  info.save_filter = "Automaton XML|*.xml";
  return info;
}

// A page slot: the page over its Back/Next row.
QWidget* WithNavigation(QWidget* content, QWidget* navigation) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(content, 1);
  layout->addWidget(navigation);
  return page;
}

}  // namespace

TMainForm::TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, FileDialogs& dialogs,
                     const CommandLine& command_line, QWidget* parent)
    : ProgramWindow(KelvaneInfo(), prompter, settings, dialogs, KelvaneMessages(), parent),
      command_line_(command_line),
      document_(prompter) {
  setObjectName("MainForm");
  // with a large system font the graph's texts are drawn 2 points smaller
  document_.SetLargeFonts(QFontMetrics(font()).tightBoundingRect("X").height() > 15);
  editor_ = std::make_unique<TGraphEditor>(&Automaton(), prompter_, texts_);

  texts_.Define(89, "State Transition Table is empty.");
  texts_.Define(90, "Click on >>Add State<< to start.");
  texts_.Define(330, "Start Simulation");
  texts_.Define(331, "Stop Simulation");
  texts_.Define(332, "Check");
  texts_.Define(339, "Name:");
  texts_.Define(281, "Add Comment");
  BuildStartPage();
  BuildPages();
  AddIntroductionWizard(KelvaneWizardSteps());
  // a step about a page the mode hides stays where it is
  Wizard()->show_page = [this](int page) {
    if (ActivePageIndex() != page && PageShown(static_cast<Page>(page))) ShowPage(static_cast<Page>(page));
  };
  BuildExports();
  host_ = MakeWorkbookHost();
  lessons_ = std::make_unique<TWorkbook>(*host_);
  connect(Pages(), &QTabWidget::currentChanged, this, [this](int) {
    // the graph's keys ("s", "t", "l", Delete) work at once after a page switch
    if (ActivePage() == kGraphPage) View()->setFocus();
  });
  WireEditor();
  document_.on_replaced = [this] { AutomatonReplaced(); };
  AutomatonReplaced();
  SetDocument(&document_);

  RegisterTexts();
  FinishSetup();

  SetZoomText("100%");
  ApplyMode(false);
  if (command_line_.workbook) {
    // Without the lesson pages the workbook mode would hide every page and
    // leave an empty window; the editor is the useful thing to offer.
    if (PageWidget(kWorkbookPage) && PageWidget(kLessonsPage)) {
      ApplyMode(true);
    } else {
      prompter_.Message(kWorkbookMissing);
    }
  }
  resize(1100, 760);
}

TMainForm::~TMainForm() = default;

// ---------------------------------------------------------------- pages

void TMainForm::BuildStartPage() {
  StartPage::Contents contents;
  contents.title = "Kelvane";
  contents.subtitle =
      "Draw, check, simulate and transform automata: finite automata, pushdown automata, "
      "Turing, Moore and Mealy machines.";
  contents.project_heading = "Automaton Project:";
  contents.wizard = true;
  contents.wizard_explanation = "A quick introduction to get in touch with Automaton Editor.";
  contents.languages = {{"English", "ENGLISH"}, {"Deutsch", "GERMAN"}, {"Polski", "POLISH"}};
  AddPage(kEditorPage, MakeStartPage(contents), kPageCaptions[kEditorPage]);
}

void TMainForm::BuildPages() {
  type_page_ = new TTypePage(prompter_, texts_, NavigationBar(true));
  type_page_->on_converted = [this] { AfterConversion(); };
  type_page_->on_kind_changed = [this] {
    document_.Changed();
    PageChange();
  };
  AddPage(kTypePage, type_page_, kPageCaptions[kTypePage]);

  alphabet_page_ = new TAlphabetPage(prompter_, texts_);
  alphabet_page_->on_changed = [this] { document_.Changed(); };
  AddPage(kAlphabetPage, WithNavigation(alphabet_page_, NavigationBar(true)), kPageCaptions[kAlphabetPage]);

  table_page_ = new TTransitionTablePage(prompter_, texts_);
  table_page_->on_changed = [this] { document_.Changed(); };
  AddPage(kTablePage, WithNavigation(table_page_, NavigationBar(true)), kPageCaptions[kTablePage]);

  graph_page_ = new TGraphPage(*editor_, texts_, NavigationBar(true));
  graph_page_->validate = [this] { ValidateAutomaton(); };
  graph_page_->export_image = [this] { OpenExportWindow(ExportTarget::Graph); };
  graph_page_->undo = [this] { UndoClick(); };
  graph_page_->rule_editor = [this](QPoint at) { return lessons_ && lessons_->ShowRuleEditor(at); };
  AddPage(kGraphPage, graph_page_, kPageCaptions[kGraphPage]);

  simulation_page_ = new TSimulationPage(prompter_, texts_);
  simulation_page_->validate = [this] { return document_.Graph().Validate(true); };
  simulation_page_->draw_graph = [this](const ludrix::TGraphViewState& view) {
    // the document draws for the editor's view; the animation borrows it
    GraphDocument& graph = document_.Graph();
    graph.SetViewState(&view);
    QImage picture = graph.Draw().copy();
    graph.SetViewState(&editor_->View());
    return picture;
  };
  AddPage(kSimulationPage, WithNavigation(simulation_page_, NavigationBar(false)), kPageCaptions[kSimulationPage]);
}

// The graph editor talks to the page and the document through these.
void TMainForm::WireEditor() {
  editor_->on_redraw = [this] { RedrawGraph(); };
  editor_->on_selection_changed = [this] { graph_page_->RefreshPanels(); };
  editor_->on_changed = [this] {
    document_.Changed();
    graph_page_->RefreshPanelValues(true);
    graph_page_->SetStartStateText(StartStateText());
    graph_page_->RebuildTree();
  };
  editor_->on_show_picker = [this](const std::vector<std::string>& entries, ludrix::TPoint anchor, int h) {
    graph_page_->ShowPicker(entries, anchor, h);
  };
  editor_->on_hide_picker = [this] { graph_page_->HidePicker(); };
  editor_->label_anchor = [this](const ludrix::ATransition& t, const ludrix::AStatement& s,
                                 const ludrix::AStatement& u) { return document_.Graph().LabelAnchor(t, s, u); };
}

void TMainForm::AutomatonReplaced() {
  editor_->SetAutomaton(&Automaton());
  graph_page_->SetDocument(&document_.Graph());
  type_page_->SetDocument(&document_.Graph());
  alphabet_page_->SetAutomaton(&Automaton());
  table_page_->SetAutomaton(&Automaton());
  simulation_page_->SetAutomaton(&Automaton());
}

void TMainForm::RegisterTexts() {
  TextTargets& t = Targets();
  const Page pages[] = {kEditorPage, kTypePage, kAlphabetPage, kTablePage, kGraphPage, kPublishPage, kSimulationPage};
  for (int id = 1; id <= 7; ++id) PageCaptionText(id, pages[id - 1]);
  t.Caption(338, Start()->PartWidget(StartPage::Part::Subtitle));
  type_page_->RegisterTexts(t);
  graph_page_->RegisterTexts(t);
  alphabet_page_->RegisterTexts(t);
  table_page_->RegisterTexts(t);
  simulation_page_->RegisterTexts(t);
}

void TMainForm::ApplyMode(bool workbook) {
  workbook_ = workbook;
  QString caption_base = workbook ? "Kelvane Workbook" : "Kelvane";
  QApplication::setApplicationName(caption_base);
  // The workbook decides which of its pages and the shared ones a mode
  // shows; workbook mode keeps the file commands switched off.
  SetFileCommandsEnabled(!workbook);
  for (int i = 0; i < 10; ++i) SetPageShown(i, !workbook);
  // "Publish Automaton" is the last tab in workbook mode, after "Submit"
  // and "Simulation"; in editor mode it is back after "Transition Graph".
  // Next and Back follow the tabs.
  if (QWidget* publish = PageWidget(kPublishPage)) {
    int to = Pages()->count() - 1;
    if (!workbook) {
      to = 0;
      for (int i = 0; i < kPublishPage; ++i)
        if (PageWidget(i)) ++to;
    }
    Pages()->tabBar()->moveTab(Pages()->indexOf(publish), to);
  }
  lessons_->ApplyMode(workbook);
  if (!workbook) ShowPage(kEditorPage);
  SetCaptionBase(caption_base);
  PageChange();
}

std::vector<int> TMainForm::TextIds() const {
  std::vector<int> ids = const_cast<TMainForm*>(this)->Targets().Ids();
  for (int id : texts_.Ids()) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

QString TMainForm::KindPanelText() const { return Q("  " + texts_.Text(208) + ": " + Automaton().GetKind()); }

QString TMainForm::StartStateText() const {
  return Q(texts_.Text(209) + ": " + Automaton().Automaton.InitialState + "  ");
}

void TMainForm::PageChange() {
  if (!graph_page_ || !lessons_) return;
  if (lessons_->PageChange()) return;
  graph_page_->HidePicker();
  simulation_page_->Idle();
  editor_->View().ClearMarks();
  RefreshUndoButtons();
  type_page_->SetKindText(KindPanelText());
  graph_page_->SetKindText(KindPanelText());
  switch (ActivePage()) {
    case kTypePage: type_page_->Refresh(); break;
    case kAlphabetPage: alphabet_page_->Fill(); break;
    case kTablePage: table_page_->Fill(); break;
    case kSimulationPage: simulation_page_->Prepare(); break;
    case kGraphPage:
      graph_page_->SetStartStateText(StartStateText());
      graph_page_->Activate();
      break;
    default: break;
  }
  RefreshExports();
}

void TMainForm::UndoClick() {
  if (!UndoEnabled()) return;
  ProgramWindow::UndoClick();
  PageChange();
}

void TMainForm::RedoClick() {
  if (!RedoEnabled()) return;
  ProgramWindow::RedoClick();
  PageChange();
}

void TMainForm::RefreshTick() {
  ProgramWindow::RefreshTick();
  if (ActivePage() == kGraphPage) graph_page_->SetEditorButtons();
}

void TMainForm::AfterConversion() {
  editor_->SetAutomaton(&Automaton());
  document_.Changed();
  ShowPage(kGraphPage);
  RedrawGraph();
}

// ------------------------------------------------------- project cycle

void TMainForm::NewDocument() {
  ProgramWindow::NewDocument();
  simulation_page_->SetWords({});
  RedrawGraph();
  ShowPage(workbook_ ? kLessonsPage : kTypePage);
}

void TMainForm::DocumentOpened() {
  simulation_page_->SetWords(Automaton().SimulationInputs);
  RedrawGraph();
  if (lessons_->DocumentOpened()) return;
  ShowPage(kTypePage);
}

bool TMainForm::SaveDocument(const std::string& path, const std::string& notes, std::string* err) {
  Automaton().SimulationInputs = simulation_page_->Words();
  return ProgramWindow::SaveDocument(path, notes, err);
}

void TMainForm::OnFirstShow() {
  if (!command_line_.input.empty()) OpenProject(command_line_.input);
  RefreshUndoButtons();
  ShowPage(workbook_ ? kWorkbookPage : kEditorPage);
}

// ------------------------------------------------------------ keyboard

void TMainForm::keyPressEvent(QKeyEvent* event) {
  QWidget* focus = QApplication::focusWidget();
  const bool frame_focus = focus == Pages() || focus == this || focus == Pages()->tabBar();
  if (ActivePage() == kGraphPage && graph_page_->HandleKey(event, frame_focus)) return;
  ProgramWindow::keyPressEvent(event);
}

void TMainForm::wheelEvent(QWheelEvent* event) {
  if (ActivePage() == kGraphPage) graph_page_->ScrollBy(event->angleDelta().y());
}

}  // namespace kelvane
