// Ostrel's window: builds the pages, docks and windows and turns the
// editor's gestures into changes of the diagram.  The 10 ms tick runs the
// docking pass and repaints when the diagram asks for it, so every change
// shows within one tick.
#include "main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>

#include "common/work_folder.h"
#include "components_palette.h"
#include "diagram_view.h"
#include "execute_page.h"
#include "language_window.h"
#include "ostrel/diagram_docking.h"
#include "ostrel/diagram_executer.h"
#include "ostrel/diagram_zoom.h"
#include "ostrel/predefined_tools.h"
#include "ostrel_texts.h"
#include "predefined_window.h"
#include "property_panel.h"
#include "run_parameter_window.h"
#include "ui/image_export_window.h"
#include "ui/process_job.h"
#include "ui/start_page.h"

namespace ostrel_app {

using namespace ludrix::ostrel;
using ludrix::ui::ProgramInfo;
using ludrix::ui::StartPage;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The frame's settings for Ostrel; refresh_milliseconds sets the period of RefreshTick, and each
// filter is a sequence of caption and pattern pairs separated by "|".
ProgramInfo OstrelInfo() {
  ProgramInfo info = ProgramInfo::Standard("Ostrel", "1.18", "T-diagrams of compilers and interpreters that run.", 3);
  info.frame_texts = OstrelFrameIds();
  info.save_question = kSaveQuestion;
  info.loss_question = kLossQuestion;
  info.open_filter = "TDiagram XML|*.xml|All Files *.*|*.*";
  info.save_filter = "TDiagram XML|*.xml";
  info.refresh_milliseconds = 10;
  info.collects_tips = false;
  return info;
}

const char* const kPageCaptions[] = {"Ostrel", "T-Diagram Graph", "Execute T-Diagram"};

// Clamps a negative coordinate to 0, then rounds down to a multiple of kGrid; with a grid of 10,
// 37 becomes 30 and -5 becomes 0.
int Snap(int v) { return std::max(0, v) / kGrid * kGrid; }

}  // namespace

// graph_ takes canvas_, and members are built in declaration order, so canvas_ must stay declared
// before graph_. graph_ and picture_ both refer to the diagram that document_ owns.
TMainForm::TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, ludrix::ui::FileDialogs& dialogs,
                     ludrix::ui::ProgramLauncher& launcher, std::vector<std::string> arguments, QWidget* parent)
    : ProgramWindow(OstrelInfo(), prompter, settings, dialogs, OstrelTexts(), parent),
      launcher_(launcher),
      document_(ludrix::DataFolder() + "Ostrel.xsd"),
      graph_(document_.Diagram(), canvas_),
      picture_(document_.Diagram()) {
  setObjectName("MainForm");
  // Pages, windows and commands are built before RegisterTexts, because it registers their widgets
  // and actions.
  BuildStartPage();
  BuildGraphPage();
  BuildExecutePage();
  BuildWindows();
  BuildCommands();
  AddIntroductionWizard(OstrelWizardSteps());
  NotepadButton()->setVisible(false);
  SetDocument(&document_);
  RegisterTexts();
  FinishSetup();
  ShowPage(kStartPage);
  std::string file;
  if (!arguments.empty()) {
    // "auto x.xml" opens x.xml quietly, "auto" alone opens nothing, and any other first word is
    // taken as the file. quiet_ is reset afterwards so that only this startup load is muted.
    quiet_ = arguments[0] == "auto";
    file = quiet_ ? (arguments.size() > 1 ? arguments[1] : "") : arguments[0];
  }
  if (!file.empty() && OpenProject(file)) ShowPage(kGraphPage);
  quiet_ = false;
  RefreshProperties();
  resize(1024, 720);
}

// A script still running is killed with the window.
TMainForm::~TMainForm() { Process()->Kill(); }

// ------------------------------------------------------------ building

void TMainForm::BuildStartPage() {
  StartPage::Contents contents;
  contents.title = "Ostrel";
  contents.subtitle = "Draw T-diagrams of programs, compilers and interpreters, and run them.";
  contents.project_heading = "T-Diagram:";
  contents.wizard = true;
  contents.wizard_explanation = "A quick introduction: build and run a Java diagram step by step.";
  StartPage* start = MakeStartPage(contents);
  // qobject_cast gives null when the part is not a push button, and that part keeps its own
  // caption.
  if (auto* b = qobject_cast<QPushButton*>(start->PartWidget(StartPage::Part::NewButton))) b->setText("New Diagram");
  if (auto* b = qobject_cast<QPushButton*>(start->PartWidget(StartPage::Part::OpenButton))) b->setText("Open Diagram");
  start->on_new = [this] { NewProject(); };
  AddPage(kStartPage, start, kPageCaptions[kStartPage]);
}

void TMainForm::BuildGraphPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar;
  bar->setObjectName("EditToolBar");
  // A disabled action that serves as a text label on the toolbar.
  edit_label_ = bar->addAction(" Edit: ");
  edit_label_->setEnabled(false);
  delete_action_ = bar->addAction(" Delete ", this, [this] { DeleteSelection(); });
  delete_action_->setToolTip("Delete Selection");
  select_connected_action_ = bar->addAction("Select Contected", this, [this] { SelectConnected(); });
  select_connected_action_->setToolTip("Select contected elements");
  clone_action_ = bar->addAction("Clone", this, [this] { CloneSelection(); });
  clone_action_->setToolTip("Clone selected element");
  execute_selected_action_ = bar->addAction("Execute", this, [this] { ExecuteDiagram(true); });
  execute_selected_action_->setToolTip("Execute selected element");
  column->addWidget(bar);
  view_ = new DiagramView(graph_, canvas_);
  auto* scroll = new QScrollArea;
  scroll->setObjectName("DiagramArea");
  scroll->setWidget(view_);
  scroll->setWidgetResizable(true);
  scroll->setBackgroundRole(QPalette::Base);
  column->addWidget(scroll);
  view_->selection_changed = [this] { RefreshProperties(); };
  view_->component_over = [this](char kind, QPoint m) { return PaletteDragOver(kind, m); };
  view_->component_dropped = [this] { PaletteDrop(); };
  view_->wheel_turned = [this](bool forward) { WheelZoom(forward); };
  view_->popup = [this](QPoint global) { popup_->popup(global); };
  // The Delete key does nothing unless at least one element is selected.
  view_->delete_pressed = [this] {
    if (graph_.SelectedCount() > 0) DeleteSelection();
  };
  AddPage(kGraphPage, page, kPageCaptions[kGraphPage]);
  palette_ = new ComponentsPalette;
  palette_->drag_started = [this](char kind) { PaletteDragStart(kind); };
  palette_->drag_finished = [this](char) { PaletteDragEnd(); };
  palette_dock_ = AddDock(kGraphPage, palette_, "Components");
  properties_ = new PropertyPanel(Diagram(), texts_);
  properties_->language_button = [this](LanguageField f) { OpenLanguageWindow(f); };
  properties_->filename_button = [this] { OpenRunParameters(); };
  properties_dock_ = AddDock(kGraphPage, properties_, "Properties");
}

void TMainForm::BuildExecutePage() {
  execute_page_ = new ExecutePage;
  connect(execute_page_->ExecuteButton(), &QPushButton::clicked, this, [this] { ExecuteDiagram(false); });
  AddPage(kExecutePage, execute_page_, kPageCaptions[kExecutePage]);
  // Each output line of the script is appended as it arrives. When the process ends, a start
  // failure adds the error, a blank line closes the run, and the command states re-enable Execute.
  Process()->on_line = [this](const ludrix::ProcessLine& line) { execute_page_->AppendLine(Q(OutputText(line))); };
  Process()->on_finished = [this](const ludrix::ProcessResult& result) {
    if (!result.started) execute_page_->AppendLine(Q(texts_.Text(kRunFailed) + result.error));
    execute_page_->AppendLine("");
    UpdateCommandStates();
  };
}

void TMainForm::BuildWindows() {
  language_window_ = new LanguageWindow(Diagram(), this);
  // While the window is open the pages wait for its answer.
  language_window_->hidden = [this] { Pages()->setEnabled(true); };
  // The handle is taken before Edit and the element is found again inside it, so the language is
  // set only if the element still exists; language_field_ was set by OpenLanguageWindow.
  language_window_->chosen = [this](LanguageIndex l) {
    AElement* e = PanelElement();
    if (!e) return;
    const ElementHandle h = e->Handle;
    document_.Edit([&] {
      if (AElement* x = Diagram().Find(h)) Diagram().SetLanguage(*x, language_field_, l);
    });
    RefreshProperties();
  };
  run_window_ = new RunParameterWindow(Diagram(), dialogs_, this);
  // The filename is written through Edit only when the window reports it as edited; otherwise only
  // the panel is refreshed.
  run_window_->accepted = [this](ElementHandle h, const std::string& line, bool edited) {
    auto apply = [&] {
      if (AElement* e = Diagram().Find(h)) Diagram().SetFilename(*e, line);
    };
    if (edited) document_.Edit(apply);
    RefreshProperties();
  };
  run_window_->open_text_file = [this](const std::string& file, const std::string& folder) {
    std::string err;
    // xdg-open starts the desktop's default program for the file in the given folder; a failure is
    // reported with the launcher's error text.
    if (!launcher_.StartDetached("xdg-open", {file}, folder, &err)) prompter_.Message(texts_.Text(kEditorFailed) + err);
  };
  run_window_->help = [this](int id) { prompter_.Message(texts_.Text(id)); };
  predefined_window_ = new PredefinedWindow(this);
  predefined_window_->accepted = [this](ElementHandle h, int index) {
    AElement* e = Diagram().Find(h);
    if (!e) return;
    const auto& tools = PredefinedTools(e->Kind);
    // An index outside the kind's list of predefined tools is ignored.
    if (index >= 0 && index < static_cast<int>(tools.size())) ApplyPredefined(Diagram(), *e, tools[index]);
    RefreshProperties();
  };
  predefined_window_->help = [this] { prompter_.Message(texts_.Text(kPredefinedHelp)); };
}

void TMainForm::BuildCommands() {
  NewAction()->setText("New Diagram");
  OpenAction()->setText("Open Diagram");
  SaveAction()->setText("Save Diagram");
  SaveAsAction()->setText("Save Diagram as...");
  NewAction()->setShortcut(QKeySequence("Ctrl+N"));
  OpenAction()->setShortcut(QKeySequence("Ctrl+O"));
  SaveAction()->setShortcut(QKeySequence("Ctrl+S"));
  // Every connection the frame made to "Save as" is removed, so that only the handler below runs.
  // It sets saving_as_ around SaveProjectAs, which SaveDocument reads to keep the undo history.
  disconnect(SaveAsAction(), &QAction::triggered, nullptr, nullptr);
  connect(SaveAsAction(), &QAction::triggered, this, [this] {
    saving_as_ = true;
    SaveProjectAs();
    saving_as_ = false;
  });
  QToolBar* bar = MainToolBar();
  auto* menu = new QMenu(this);
  execute_inside_action_ = menu->addAction("Execute in Ostrel", this, [this] { ExecuteDiagram(false); });
  execute_external_action_ =
      menu->addAction("Execute external (if you need user input)", this, [this] { ExecuteExternal(); });
  execute_action_ = new QAction("Execute Diagram", this);
  execute_action_->setObjectName("ExecuteDiagramAction");
  connect(execute_action_, &QAction::triggered, this, [this] { ExecuteDiagram(false); });
  execute_tool_ = new QToolButton;
  execute_tool_->setDefaultAction(execute_action_);
  execute_tool_->setMenu(menu);
  // Clicking the button runs execute_action_, which executes inside Ostrel, while its arrow opens
  // the menu with the inside and external choices.
  execute_tool_->setPopupMode(QToolButton::MenuButtonPopup);
  bar->addWidget(execute_tool_);
  export_action_ = bar->addAction("Export Diagram", this, [this] { ExportDiagram(); });
  export_action_->setObjectName("ExportDiagramAction");
  popup_ = new QMenu(this);
  popup_delete_ = popup_->addAction("Delete selected part(s) of diagram", this, [this] { DeleteSelection(); });
  popup_execute_ = popup_->addAction("Execute selected part(s) of diagram", this, [this] { ExecuteDiagram(true); });
  popup_comment_ = popup_->addAction("Add Comment", this, [this] { AddComment(); });
}

void TMainForm::RegisterTexts() {
  ludrix::ui::TextTargets& t = Targets();
  // The caption identifiers are expected to be consecutive, mapping in order onto pages 0, 1 and
  // 2.
  for (int id = kStartPageCaption; id <= kExecutePageCaption; ++id) PageCaptionText(id, id - kStartPageCaption);
  t.Property(kComponentsCaption, palette_dock_, "windowTitle");
  const int hints[] = {kPaletteProgram, kPaletteFile, kPaletteInterpreter, kPaletteCompiler};
  // The palette has four pictures, indexed 0 to 3 in the order of hints.
  for (int i = 0; i < 4; ++i) t.ToolTip(hints[i], palette_->Picture(i));
  t.Caption(kEditLabel, edit_label_, " ", " ");
  t.Caption(kDeleteButton, delete_action_, " ", " ");
  t.ToolTip(kDeleteHint, delete_action_);
  t.Caption(kSelectConnectedButton, select_connected_action_);
  t.ToolTip(kSelectConnectedHint, select_connected_action_);
  t.Caption(kCloneButton, clone_action_);
  t.ToolTip(kCloneHint, clone_action_);
  t.Caption(kExecuteSelectedButton, execute_selected_action_);
  t.ToolTip(kExecuteSelectedHint, execute_selected_action_);
  t.Caption(kPopupDelete, popup_delete_);
  t.Caption(kPopupExecute, popup_execute_);
  t.Caption(kPopupAddComment, popup_comment_);
  t.Caption(kExecuteDiagram, execute_action_);
  t.Caption(kExecuteInside, execute_inside_action_);
  t.Caption(kExecuteExternal, execute_external_action_);
  t.Caption(kExportDiagram, export_action_);
  t.Caption(kExecuteButton, execute_page_->ExecuteButton());
  language_window_->RegisterTexts(t);
  run_window_->RegisterTexts(t);
  predefined_window_->RegisterTexts(t);
  // Texts the property panel reads when it builds its rows.
  for (int id = kKindCompiler; id <= kPropText; ++id)
    if (texts_.Has(id)) t.Custom(id, [this](const QString&) { RefreshProperties(); });
}

// The set merges and sorts the registered identifiers with those the text table holds, dropping
// duplicates.
std::vector<int> TMainForm::UsedTextIds() {
  std::set<int> ids;
  for (int id : Targets().Ids()) ids.insert(id);
  for (int id : texts_.Ids()) ids.insert(id);
  ids.erase(0);  // a control without a language text
  return {ids.begin(), ids.end()};
}

// ------------------------------------------------------------ editing

AElement* TMainForm::PanelElement() { return Diagram().Find(properties_->Element()); }

// The panel shows an element only when exactly one is selected; with none or several it shows
// kNoElement.
void TMainForm::RefreshProperties() {
  const std::vector<ElementHandle> selected = graph_.Selected();
  properties_->Show(selected.size() == 1 ? selected[0] : kNoElement);
  properties_dock_->setWindowTitle(properties_->Caption());
  UpdateCommandStates();
}

void TMainForm::DeleteSelection() {
  const std::vector<ElementHandle> selected = graph_.Selected();
  if (selected.empty()) return;
  document_.Edit([&] {
    for (ElementHandle h : selected) Diagram().DeleteElement(h);
  });
  graph_.DeselectAll();
  RefreshProperties();
}

void TMainForm::AddComment() {
  // The comment is placed at the last mouse-down point in the view, snapped to the grid.
  const QPoint at = view_->LastDown();
  document_.Edit([&] {
    AComment* c = Diagram().AddComment("Text");
    Diagram().SetPosition(*c, Snap(at.x()), Snap(at.y()));
  });
}

void TMainForm::CloneSelection() {
  const std::vector<ElementHandle> selected = graph_.Selected();
  // Cloning needs exactly one selected element. The copy becomes the only selection.
  if (selected.size() != 1) return;
  ElementHandle copy = kNoElement;
  document_.Edit([&] {
    if (AElement* c = Diagram().Clone(selected[0])) copy = c->Handle;
  });
  graph_.DeselectAll();
  graph_.Select(copy);
  RefreshProperties();
}

void TMainForm::SelectConnected() {
  const std::vector<ElementHandle> selected = graph_.Selected();
  if (selected.empty()) return;
  const AElement* e = Diagram().Find(selected[0]);
  // Takes the first selected element and group-selects from the point just inside its top-left
  // corner.
  graph_.GroupSelect(e->X + 1, e->Y + 1);
  RefreshProperties();
}

void TMainForm::WheelZoom(bool forward) {
  // Zooming is ignored while the pages are disabled, that is while the language window is open.
  // RedrawDue lets the next tick repaint.
  if (!Pages()->isEnabled()) return;
  graph_.Zoom = ludrix::ostrel::WheelZoom(graph_.Zoom, forward);
  Diagram().RedrawDue = true;
}

void TMainForm::PaletteDragStart(char) {
  pending_ = kNoElement;
  // The snapshot is recorded before any element exists, so one undo removes a dropped element.
  // Elements created during the drag therefore bypass Edit.
  document_.Record(Diagram().Serialise());
  RefreshUndoButtons();
}

bool TMainForm::PaletteDragOver(char kind, QPoint model) {
  TDiagram& d = Diagram();
  // The element is created on the first move over the diagram, and again if it has since
  // disappeared. An unknown kind returns false and refuses the drag.
  if (!d.Find(pending_)) {
    AElement* e = nullptr;
    switch (kind) {
      case 'P': e = d.AddProgram("P"); break;
      case 'E': e = d.AddEA("E/A"); break;
      case 'I': {
        AInterpreter* i = d.AddInterpreter("");
        i->RunningOn = "M";
        e = i;
        break;
      }
      case 'C': e = d.AddCompiler(""); break;
      default: return false;
    }
    pending_ = e->Handle;
    graph_.DeselectAll();
    d.RebuildOrder();
    RefreshProperties();
  }
  d.SetPosition(*d.Find(pending_), Snap(model.x()), Snap(model.y()));
  return true;
}

void TMainForm::PaletteDrop() {
  AElement* e = Diagram().Find(pending_);
  // pending_ is cleared first so that PaletteDragEnd, which runs after a drop, keeps the dropped
  // element.
  pending_ = kNoElement;
  if (!e) return;
  graph_.DeselectAll();
  graph_.Select(e->Handle);
  // Only compilers and interpreters offer predefined tools, so only they open that window.
  if (e->Kind == ElementKind::Compiler || e->Kind == ElementKind::Interpreter)
    predefined_window_->Open(e->Handle, e->Kind);
  RefreshProperties();
}

void TMainForm::PaletteDragEnd() {
  // A drag released outside the diagram leaves pending_ set, and the element it created is deleted
  // here.
  if (Diagram().Find(pending_)) Diagram().DeleteElement(pending_);
  pending_ = kNoElement;
  RefreshProperties();
}

void TMainForm::OpenLanguageWindow(LanguageField field) {
  AElement* e = PanelElement();
  if (!e) return;
  language_field_ = field;
  // Kinds other than program, interpreter and compiler mark entry 0. A program has one language
  // and ignores field.
  LanguageIndex current = 0;
  if (auto* p = dynamic_cast<AProgram*>(e)) current = p->Language;
  if (auto* i = dynamic_cast<AInterpreter*>(e))
    current = field == LanguageField::InputLanguage ? i->InputLanguage : i->WrittenIn;
  if (auto* c = dynamic_cast<ACompiler*>(e))
    current = field == LanguageField::InputLanguage    ? c->InputLanguage
              : field == LanguageField::OutputLanguage ? c->OutputLanguage
                                                       : c->WrittenIn;
  // The pages stay disabled until the window's hidden callback enables them again.
  Pages()->setEnabled(false);
  language_window_->Open(current);
}

void TMainForm::OpenRunParameters() {
  if (AElement* e = PanelElement()) run_window_->Open(e->Handle, ProjectFile());
}

// Each of these windows was opened for an element or entry of the current diagram, so they are
// closed before undo, redo, a new diagram or a load replaces it.
void TMainForm::HideFieldWindows() {
  predefined_window_->hide();
  run_window_->hide();
  language_window_->hide();
}

void TMainForm::UndoClick() {
  HideFieldWindows();
  ProgramWindow::UndoClick();
}

void TMainForm::RedoClick() {
  HideFieldWindows();
  ProgramWindow::RedoClick();
}

// ------------------------------------------------------------ execution

void TMainForm::ExecuteDiagram(bool selected_only) {
  // The page is shown and cleared before the checks, so a refused run leaves an empty output. A
  // project file is required because the run is prepared from its path.
  ShowPage(kExecutePage);
  execute_page_->Clear();
  if (ProjectFile().empty()) {
    prompter_.Message(texts_.Text(kSaveFirst));
    return;
  }
  // A script still running is stopped first; its last lines are dropped.
  if (Process()->Running()) {
    // Events are processed in 20 ms steps for up to 5 seconds, so the kill can finish. Clearing
    // again drops lines the old run appended meanwhile.
    Process()->Kill();
    QElapsedTimer waited;
    waited.start();
    while (Process()->Running() && waited.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    execute_page_->Clear();
  }
  // The pending docking pass runs first, so the script is prepared from the diagram as shown.
  Tick();
  ElementFilter include;
  // For a selection-only run the filter admits the selected elements; otherwise it is left empty.
  if (selected_only) include = [this](const AElement& e) { return graph_.IsSelected(e.Handle); };
  ludrix::ProcessRequest request;
  std::string err;
  if (!PrepareRun(Diagram(), ProjectFile(), include, &request, &err)) {
    prompter_.Message(err);
    return;
  }
  Process()->Start(request);
  UpdateCommandStates();
}

void TMainForm::ExecuteExternal() {
  ShowPage(kExecutePage);
  execute_page_->Clear();
  if (ProjectFile().empty()) {
    prompter_.Message(texts_.Text(kSaveFirst));
    return;
  }
  Tick();
  ludrix::ProcessRequest request;
  std::string err;
  // An external run always takes the whole diagram and leaves any script running inside Ostrel
  // alone.
  if (!PrepareRun(Diagram(), ProjectFile(), {}, &request, &err)) {
    prompter_.Message(err);
    return;
  }
  // The terminal stays open at the end until Enter is pressed, so the
  // output can be read.
  const std::vector<std::string> arguments = {
      "-e", "sh", "-c", "sh \"$1\"; printf '\\n%s' 'Press Enter to close this window.'; read line", "sh",
      ScriptPath(ProjectFile())};
  // Inside sh -c the word "sh" becomes $0 and the script path becomes $1, which the command runs
  // with sh before waiting for Enter. The terminal starts in request.folder.
  if (!launcher_.StartDetached("x-terminal-emulator", arguments, request.folder, &err))
    prompter_.Message(texts_.Text(kTerminalFailed) + err);
}

void TMainForm::ExportDiagram() {
  // The docking pass runs first so the exported picture matches the editor.
  Tick();
  ludrix::ui::ImageExportWindow* window = ExportWindow();
  window->Open(picture_, ProposedFileName("", "diagram"));
  QComboBox* formats = window->FormatBox();
  // Only the caption of the GIF entry changes; the entry is still the same format.
  for (int i = 0; i < formats->count(); ++i)
    if (formats->itemText(i) == "GIF") formats->setItemText(i, "GIF (trans.)");
}

// ------------------------------------------------------------ life cycle

void TMainForm::NewDocument() {
  // The selection and any pending palette element are dropped before the frame replaces the
  // diagram, since both refer to elements of the old one.
  HideFieldWindows();
  graph_.DeselectAll();
  pending_ = kNoElement;
  ProgramWindow::NewDocument();
  ShowPage(kGraphPage);
  RefreshProperties();
}

bool TMainForm::LoadDocument(const std::string& path, std::string* notes, std::string* err) {
  HideFieldWindows();
  const bool ok = ProgramWindow::LoadDocument(path, notes, err);
  // quiet_ is set only during the startup "auto" load; an emptied err keeps that failure from
  // being reported.
  if (!ok && quiet_) err->clear();
  return ok;
}

void TMainForm::DocumentOpened() {
  graph_.DeselectAll();
  ShowPage(kGraphPage);
  RefreshProperties();
}

bool TMainForm::SaveDocument(const std::string& path, const std::string& notes, std::string* err) {
  if (!ProgramWindow::SaveDocument(path, notes, err)) return false;
  // Save ends the history; Save as keeps it.
  if (!saving_as_) document_.ResetHistory();
  return true;
}

void TMainForm::DocumentChanged() { RefreshProperties(); }

void TMainForm::Tick() {
  DockIfDue(Diagram());
  view_->Redraw();
}

// Commands that act on the selection need at least one element, and clone needs exactly one. Every
// way of executing inside Ostrel is disabled while a script runs.
void TMainForm::UpdateCommandStates() {
  const size_t selected = graph_.SelectedCount();
  for (QAction* a : {delete_action_, popup_delete_, execute_selected_action_, popup_execute_,
                     select_connected_action_})
    a->setEnabled(selected > 0);
  clone_action_->setEnabled(selected == 1);
  const bool idle = !Process()->Running();
  execute_page_->ExecuteButton()->setEnabled(idle);
  execute_action_->setEnabled(idle);
  execute_tool_->setEnabled(idle);
}

void TMainForm::RefreshTick() {
  // Called by the frame every 10 ms: the frame's own work, then the command states, then docking
  // and the redraw.
  ProgramWindow::RefreshTick();
  UpdateCommandStates();
  Tick();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  ProgramWindow::closeEvent(event);
  // The frame may refuse the close, for example when a save question is cancelled, so the script
  // and the windows stay in that case.
  if (event->isAccepted()) {
    Process()->Kill();
    HideFieldWindows();
  }
}

}  // namespace ostrel_app
