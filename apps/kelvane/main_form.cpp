// Kelvane's pages inside the shared program window.  The ten page slots
// keep their fixed indices although only the Editor, Type and Transition
// Graph pages are built: the frame treats a missing page as hidden, so
// Next, Back and the workbook mode work on the full order.
//
// The project counts as modified when the automaton's undo history holds
// a snapshot (New, Open and Save all leave the history empty, and every
// edit records one before it changes anything); the frame adds the notes.
#include "main_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>

#include "alphabet_page.h"
#include "automaton/automaton_transformation.h"
#include "automaton_exports.h"
#include "automaton_view/graph_document.h"
#include "automaton_view/graph_view.h"
#include "automaton_view/property_panel.h"
#include "export_image_window.h"
#include "introduction_wizard.h"
#include "kelvane_messages.h"
#include "publish_page.h"
#include "simulation_page.h"
#include "transition_table_page.h"
#include "ui/notepad_window.h"
#include "ui/start_page.h"
#include "ui/tool_icons.h"
#include "workbook.h"

namespace kelvane {

using namespace ludrix::ui;

namespace {

const char* const kPageCaptions[] = {"Automaton Editor", "Automaton Workbook", "Lessons",          "Type",
                                     "Alphabet",         "Transition Table",   "Transition Graph", "Publish Automaton",
                                     "Submit",           "Simulation"};
const char* const kZoomEntries[] = {"  50%", "  80%", "100%", "120%", "140%", "160%", "180%", "200%", "300%"};
const char* const kKinds[] = {"DEA", "MOORE", "MEALY", "NEA", "DKA", "NKA", "TM"};
const char* const kWorkbookMissing =
    "The workbook (lessons from the lesson server) is not available in this version of Kelvane.\n"
    "Kelvane starts in editor mode.";

QString Q(const std::string& s) { return QString::fromStdString(s); }

ProgramInfo KelvaneInfo() {
  ProgramInfo info;
  info.name = "Kelvane";
  info.credits = "Kelvane v 1.80\n\nAutomata for teaching.\nPart of the Ludrix suite.";
  info.page_count = 10;
  // both readable formats under one entry first, so .jff files show at once
  info.open_filter = "Automata|*.xml *.jff|Automaton XML|*.xml|JFLAP 4.0b File|*.jff|All Files *.*|*.*";
  info.save_filter = "Automaton XML|*.xml";
  info.save_question = 198;
  info.loss_question = 199;
  info.refresh_milliseconds = 200;
  info.collects_tips = true;
  return info;
}

}  // namespace

TMainForm::TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, FileDialogs& dialogs,
                     const CommandLine& command_line, QWidget* parent)
    : ProgramWindow(KelvaneInfo(), prompter, settings, dialogs, KelvaneMessages(), parent),
      command_line_(command_line) {
  setObjectName("MainForm");
  // with a large system font the graph's texts are drawn 2 points smaller
  large_fonts_ = QFontMetrics(font()).tightBoundingRect("X").height() > 15;
  document_ = std::make_unique<GraphDocument>(prompter_);
  document_->SetLargeFonts(large_fonts_);
  editor_ = std::make_unique<TGraphEditor>(&document_->Automaton(), prompter_, texts_);

  texts_.Define(89, "State Transition Table is empty.");
  texts_.Define(90, "Click on >>Add State<< to start.");
  texts_.Define(330, "Start Simulation");
  texts_.Define(331, "Stop Simulation");
  texts_.Define(332, "Check");
  texts_.Define(339, "Name:");
  texts_.Define(281, "Add Comment");
  DefineWizardTexts(texts_);
  BuildStartPage();
  BuildTypePage();
  BuildAlphabetPage();
  BuildTablePage();
  BuildGraphPage();
  BuildSimulationPage();
  wizard_ = new TIntroductionWizard(texts_, this);
  wizard_->show_page = [this](int page) {
    if (ActivePageIndex() != page && PageShown(static_cast<Page>(page))) ShowPage(static_cast<Page>(page));
  };
  QAction* wizard_action = new QAction("Introduction Wizard", this);
  HelpMenu()->insertAction(HelpMenu()->actions().value(0), wizard_action);
  connect(wizard_action, &QAction::triggered, this, [this] { wizard_->Start(); });
  Start()->on_wizard = [this] { wizard_->Start(); };
  Targets().Caption(34, wizard_action);
  BuildExports();
  lessons_ = std::make_unique<TWorkbook>(*this);
  connect(Pages(), &QTabWidget::currentChanged, this, [this](int) {
    // the graph's keys ("s", "t", "l", Delete) work at once after a page switch
    if (ActivePage() == kGraphPage) view_->setFocus();
  });

  // the graph editor talks to the page through these
  editor_->on_redraw = [this] { RedrawGraph(); };
  editor_->on_selection_changed = [this] { RefreshPanels(); };
  editor_->on_changed = [this] {
    RefreshUndoButtons();
    RefreshPanelValues(true);
    start_state_label_->setText(StartStateText());
    RebuildTree();
  };
  editor_->on_show_picker = [this](const std::vector<std::string>& entries, ludrix::TPoint anchor, int h) {
    ShowPicker(entries, anchor, h);
  };
  editor_->on_hide_picker = [this] { picker_->hide(); };
  editor_->label_anchor = [this](const ludrix::ATransition& t, const ludrix::AStatement& s,
                                 const ludrix::AStatement& u) { return document_->LabelAnchor(t, s, u); };
  picker_->on_choose = [this](const std::string& symbol) { editor_->ChoosePickerEntry(symbol); };
  view_->SetDocument(document_.get(), editor_.get());
  AutomatonReplaced();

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

  scroll_->viewport()->installEventFilter(this);
  // wheel turns and Ctrl+Z reach the window before the widget under them
  qApp->installEventFilter(this);
  resize(1100, 760);
}

TMainForm::~TMainForm() {
  // the children die after this body; their last events must not reach a
  // half-destroyed window
  qApp->removeEventFilter(this);
  scroll_->viewport()->removeEventFilter(this);
}

ludrix::TAutomaton& TMainForm::Automaton() const { return document_->Automaton(); }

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

void TMainForm::BuildTypePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  type_kind_panel_ = new QLabel;
  type_kind_panel_->setObjectName("TypeKindPanel");
  QFont bold = type_kind_panel_->font();
  bold.setBold(true);
  type_kind_panel_->setFont(bold);
  layout->addWidget(type_kind_panel_);
  auto* row = new QHBoxLayout;
  auto* commands = new QVBoxLayout;
  auto* edit_type = new QLabel("Edit Type:");
  Targets().Caption(60, edit_type);
  commands->addWidget(edit_type);
  set_type_button_ = new QPushButton("Set project type to ...");
  connect(set_type_button_, &QPushButton::clicked, this, [this] {
    QMenu menu(this);
    for (const char* kind : kKinds) {
      QAction* a = menu.addAction(kind);
      a->setCheckable(true);
      a->setChecked(Automaton().GetKind() == kind);
      std::string k = kind;
      connect(a, &QAction::triggered, this, [this, k] { SetProjectType(k); });
    }
    menu.exec(QCursor::pos());
  });
  convert_dea_button_ = new QPushButton("Convert to DEA");
  convert_nea_button_ = new QPushButton("Convert to NEA");
  minimize_button_ = new QPushButton("Minimize Automaton");
  validate_button_ = new QPushButton("Validate Automaton");
  convert_dea_button_->setToolTip(Q(texts_.Text(170).empty()
                                        ? "Convert your current NEA to a DEA.\n\nLayout will be lost!"
                                        : texts_.Text(170)));
  convert_nea_button_->setToolTip(
      "Convert your current DEA to a NEA.\n\nOR\n\nConvert a NEA with epsilon transitions to a NEA without "
      "epsilon transitions.\n\nLayout may be lost!");
  minimize_button_->setToolTip(
      "DEA will be minimized to minimal DEA.\n\nAll other types will be minimized for less "
      "statements.\n\nLayout may be lost!");
  connect(convert_dea_button_, &QPushButton::clicked, this, [this] { ConvertToDEA(); });
  connect(convert_nea_button_, &QPushButton::clicked, this, [this] { ConvertToNEA(); });
  connect(minimize_button_, &QPushButton::clicked, this, [this] { MinimizeAutomaton(); });
  connect(validate_button_, &QPushButton::clicked, this, [this] { ValidateAutomaton(); });
  for (QPushButton* b :
       {set_type_button_, convert_dea_button_, convert_nea_button_, minimize_button_, validate_button_})
    commands->addWidget(b);
  commands->addStretch();
  row->addLayout(commands);
  type_info_ = new QTextBrowser;
  type_info_->setObjectName("TypeInformation");
  row->addWidget(type_info_, 1);
  layout->addLayout(row, 1);
  layout->addWidget(NavigationBar(true));
  AddPage(kTypePage, page, kPageCaptions[kTypePage]);
}

void TMainForm::BuildAlphabetPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  alphabet_page_ = new TAlphabetPage(prompter_, texts_);
  alphabet_page_->on_changed = [this] { RefreshUndoButtons(); };
  layout->addWidget(alphabet_page_, 1);
  layout->addWidget(NavigationBar(true));
  AddPage(kAlphabetPage, page, kPageCaptions[kAlphabetPage]);
}

void TMainForm::BuildTablePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  table_page_ = new TTransitionTablePage(prompter_, texts_);
  table_page_->on_changed = [this] { RefreshUndoButtons(); };
  layout->addWidget(table_page_, 1);
  layout->addWidget(NavigationBar(true));
  AddPage(kTablePage, page, kPageCaptions[kTablePage]);
}

void TMainForm::BuildSimulationPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  simulation_page_ = new TSimulationPage(prompter_, texts_);
  simulation_page_->validate = [this] { return document_->Validate(true); };
  simulation_page_->draw_graph = [this](const ludrix::TGraphViewState& view) {
    // the document draws for the editor's view; the animation borrows it
    document_->SetViewState(&view);
    QImage picture = document_->Draw().copy();
    document_->SetViewState(&editor_->View());
    return picture;
  };
  layout->addWidget(simulation_page_, 1);
  layout->addWidget(NavigationBar(false));
  AddPage(kSimulationPage, page, kPageCaptions[kSimulationPage]);
}

void TMainForm::AutomatonReplaced() {
  alphabet_page_->SetAutomaton(&Automaton());
  table_page_->SetAutomaton(&Automaton());
  simulation_page_->SetAutomaton(&Automaton());
}

void TMainForm::BuildGraphPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* bar = new QToolBar;
  bar->setObjectName("GraphToolBar");
  auto* panels_label = new QLabel(" Panels: ");
  Targets().Caption(333, panels_label, " ", " ");
  bar->addWidget(panels_label);
  show_properties_ = bar->addAction("Show Properties");
  show_properties_->setCheckable(true);
  show_properties_->setChecked(true);
  show_tree_ = bar->addAction("Show Statement Tree");
  show_tree_->setCheckable(true);
  auto* zoom_label = new QLabel(" Zoom: ");
  Targets().Caption(334, zoom_label, " ", " ");
  bar->addWidget(zoom_label);
  zoom_box_ = new QComboBox;
  zoom_box_->setObjectName("ZoomBox");
  for (const char* z : kZoomEntries) zoom_box_->addItem(z);
  bar->addWidget(zoom_box_);
  image_size_label_ = new QLabel;
  image_size_label_->setObjectName("ImageSize");
  auto* size_label = new QLabel(" Imagesize: ");
  Targets().Caption(336, size_label, " ", " ");
  bar->addWidget(size_label);
  bar->addWidget(image_size_label_);
  layout->addWidget(bar);
  // the edit commands get a row of their own so that none is folded away
  bar = new QToolBar;
  bar->setObjectName("GraphEditBar");
  auto* edit_label = new QLabel(" Edit: ");
  Targets().Caption(335, edit_label, " ", " ");
  bar->addWidget(edit_label);
  new_state_tool_ = bar->addAction("New State");
  new_state_tool_->setCheckable(true);
  new_junction_tool_ = bar->addAction("New Junction");
  new_junction_tool_->setToolTip("New Transition");
  new_junction_tool_->setCheckable(true);
  new_label_tool_ = bar->addAction("New Label");
  delete_tool_ = bar->addAction(" Delete ");
  delete_tool_->setToolTip("Delete Selection");
  final_tool_ = bar->addAction(" FinalState");
  final_tool_->setToolTip("Toggle Final-State");
  copy_layout_tool_ = bar->addAction("Copy Layout");
  copy_layout_tool_->setToolTip("Use this setting for all similar ones");
  arrange_tool_ = bar->addAction("Autoarrange Graph");
  validate_tool_ = bar->addAction("Validate Automaton");
  graph_export_tool_ = bar->addAction("Export Image as...");
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->setIconSize(QSize(16, 16));
  const std::pair<QAction*, ToolIcon> icons[] = {
      {new_state_tool_, ToolIcon::NewState}, {new_junction_tool_, ToolIcon::NewJunction},
      {new_label_tool_, ToolIcon::NewLabel}, {delete_tool_, ToolIcon::Delete},
      {final_tool_, ToolIcon::FinalState},   {copy_layout_tool_, ToolIcon::CopyLayout},
      {arrange_tool_, ToolIcon::Arrange},    {validate_tool_, ToolIcon::Validate}};
  for (const auto& [action, icon] : icons) action->setIcon(MakeToolIcon(icon));
  layout->addWidget(bar);

  auto* lines = new QHBoxLayout;
  graph_kind_panel_ = new QLabel;
  start_state_label_ = new QLabel;
  start_state_label_->setObjectName("StartStateLine");
  lines->addWidget(graph_kind_panel_);
  lines->addWidget(start_state_label_);
  lines->addStretch();
  layout->addLayout(lines);

  auto* body = new QHBoxLayout;
  side_panel_ = new QWidget;
  side_panel_->setFixedWidth(185);
  auto* side = new QVBoxLayout(side_panel_);
  side->setContentsMargins(0, 0, 0, 0);
  properties_window_ = new QWidget;
  auto* props = new QVBoxLayout(properties_window_);
  props->setContentsMargins(0, 0, 0, 0);
  auto* properties_title = new QLabel("<b>Properties</b>");
  Targets().Caption(96, properties_title, "<b>", "</b>");
  props->addWidget(properties_title);
  state_panel_ = new PropertyPanel("StatePanel");
  transition_panel_ = new PropertyPanel("TransitionPanel");
  label_panel_ = new PropertyPanel("LabelPanel");
  comment_panel_ = new PropertyPanel("CommentPanel");
  for (PropertyPanel* p : {state_panel_, transition_panel_, label_panel_, comment_panel_}) {
    props->addWidget(p);
    p->hide();
  }
  props->addStretch();
  state_panel_->on_change = [this](const std::string& r, const std::string& v) { editor_->EditState(r, v); };
  transition_panel_->on_change = [this](const std::string& r, const std::string& v) { editor_->EditTransition(r, v); };
  label_panel_->on_change = [this](const std::string& r, const std::string& v) { editor_->EditLabel(r, v); };
  comment_panel_->on_change = [this](const std::string& r, const std::string& v) { editor_->EditComment(r, v); };
  for (PropertyPanel* panel : {state_panel_, transition_panel_, label_panel_, comment_panel_})
    panel->on_finished = [this] { RefreshPanelValues(false); };
  tree_window_ = new QWidget;
  auto* tree_layout = new QVBoxLayout(tree_window_);
  tree_layout->setContentsMargins(0, 0, 0, 0);
  auto* tree_title = new QLabel("<b>Tree</b>");
  Targets().Caption(95, tree_title, "<b>", "</b>");
  tree_layout->addWidget(tree_title);
  tree_ = new QTreeWidget;
  tree_->setObjectName("StatementTree");
  tree_->setHeaderHidden(true);
  tree_layout->addWidget(tree_);
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeItemClicked(item); });
  connect(tree_, &QTreeWidget::itemExpanded, this, [this] { FitTreeHeight(); });
  connect(tree_, &QTreeWidget::itemCollapsed, this, [this] { FitTreeHeight(); });
  side->addWidget(properties_window_, 1);
  side->addWidget(tree_window_);
  tree_window_->hide();
  body->addWidget(side_panel_);

  scroll_ = new QScrollArea;
  scroll_->setBackgroundRole(QPalette::Base);
  view_ = new GraphView;
  scroll_->setWidget(view_);
  scroll_->setWidgetResizable(false);
  body->addWidget(scroll_, 1);
  picker_ = new AlphabetPicker(view_);
  layout->addLayout(body, 1);
  layout->addWidget(NavigationBar(true));
  AddPage(kGraphPage, page, kPageCaptions[kGraphPage]);

  auto panels_visibility = [this] {
    properties_window_->setVisible(show_properties_->isChecked());
    tree_window_->setVisible(show_tree_->isChecked());
    side_panel_->setVisible(show_properties_->isChecked() || show_tree_->isChecked());
    if (show_tree_->isChecked()) RebuildTree();
  };
  connect(show_properties_, &QAction::toggled, this, panels_visibility);
  connect(show_tree_, &QAction::toggled, this, panels_visibility);
  connect(zoom_box_, &QComboBox::currentTextChanged, this, [this](const QString&) {
    editor_->SetZoom(ZoomFactor());
    RedrawGraph();
  });
  connect(new_state_tool_, &QAction::triggered, this, [this](bool on) {
    editor_->SetNewStateMode(on);
    if (on) editor_->SetNewJunctionMode(false);
    SetEditorButtons();
  });
  connect(new_junction_tool_, &QAction::triggered, this, [this](bool on) {
    editor_->SetNewJunctionMode(on);
    if (on) editor_->SetNewStateMode(false);
    SetEditorButtons();
  });
  connect(new_label_tool_, &QAction::triggered, this, [this] { editor_->NewLabel(); });
  connect(delete_tool_, &QAction::triggered, this, [this] { editor_->Delete(); });
  connect(final_tool_, &QAction::triggered, this, [this] { editor_->ToggleFinalState(); });
  connect(copy_layout_tool_, &QAction::triggered, this, [this] { editor_->CopyLayout(); });
  connect(arrange_tool_, &QAction::triggered, this, [this] { editor_->AutoArrange(); });
  connect(validate_tool_, &QAction::triggered, this, [this] { ValidateAutomaton(); });
  view_->on_context_menu = [this](QPoint global) {
    QMenu menu(this);
    menu.addAction(Q(texts_.Text(281)), this, [this] { editor_->AddCommentAtLastPoint(); });
    menu.exec(global);
  };
}

void TMainForm::RegisterTexts() {
  TextTargets& t = Targets();
  const Page pages[] = {kEditorPage, kTypePage, kAlphabetPage, kTablePage, kGraphPage, kPublishPage, kSimulationPage};
  for (int id = 1; id <= 7; ++id) PageCaptionText(id, pages[id - 1]);
  t.Caption(10, OpenTool(), " ", " ");
  t.Caption(11, SaveTool(), " ", " ");
  t.Caption(12, UndoAction(), " ", " ");
  t.Caption(13, RedoAction(), " ", " ");
  t.Caption(14, NewTool(), " ", " ");
  t.Caption(15, NotepadButton());
  t.Custom(15, [this](const QString& value) { Notepad()->SetCaption(value); });
  t.Caption(20, FileMenu());
  t.Caption(21, NewAction());
  t.Caption(22, OpenAction());
  t.Caption(23, SaveAction());
  t.Caption(24, SaveAsAction());
  t.Caption(31, ExitAction());
  t.Caption(32, HelpMenu());
  t.Caption(35, LanguageMenu());
  using Part = StartPage::Part;
  const std::pair<int, Part> start_texts[] = {
      {40, Part::ProjectHeading},  {41, Part::WizardButton},   {42, Part::WizardExplanation},
      {43, Part::NewButton},       {44, Part::NewExplanation}, {45, Part::OpenButton},
      {46, Part::OpenExplanation}, {47, Part::HelpHeading},    {48, Part::FaqButton},
      {49, Part::FaqExplanation},  {50, Part::WebSiteButton},  {51, Part::WebSiteExplanation},
      {52, Part::TipHeading}};
  for (const auto& [id, part] : start_texts) t.Caption(id, Start()->PartWidget(part));
  t.Caption(61, set_type_button_);
  t.Caption(62, convert_dea_button_);
  t.Caption(63, convert_nea_button_);
  t.Caption(64, minimize_button_);
  t.Caption(65, validate_button_);
  BackButtonsText(66);
  NextButtonsText(67);
  const std::pair<int, QObject*> hints[] = {
      {98, new_state_tool_},    {99, new_junction_tool_}, {100, new_label_tool_},     {101, delete_tool_},
      {102, arrange_tool_},     {103, validate_tool_},    {105, show_tree_},          {106, show_properties_},
      {107, copy_layout_tool_}, {108, final_tool_},       {170, convert_dea_button_}, {171, convert_nea_button_},
      {172, minimize_button_}};
  for (const auto& [id, target] : hints) t.ToolTip(id, target);
  t.Caption(98, new_state_tool_);
  t.Caption(100, new_label_tool_);
  t.Caption(102, arrange_tool_);
  t.Caption(103, validate_tool_);
  t.Caption(105, show_tree_);
  t.Caption(106, show_properties_);
  t.Caption(337, copy_layout_tool_);
  t.Caption(342, new_junction_tool_);
  t.Caption(343, delete_tool_);
  t.Caption(344, final_tool_);
  t.Caption(338, Start()->PartWidget(StartPage::Part::Subtitle));
  alphabet_page_->RegisterTexts(t);
  table_page_->RegisterTexts(t);
  simulation_page_->RegisterTexts(t);
  wizard_->RegisterTexts(t);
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

QString TMainForm::ImageSizeText() const { return image_size_label_->text(); }

void TMainForm::PageChange() {
  if (!picker_ || !lessons_) return;
  if (lessons_->PageChange()) return;
  picker_->hide();
  simulation_page_->Idle();
  editor_->View().ClearMarks();
  RefreshUndoButtons();
  type_kind_panel_->setText(KindPanelText());
  graph_kind_panel_->setText(KindPanelText());
  switch (ActivePage()) {
    case kTypePage:
      SetTypeInformation();
      SetConversionButtons();
      break;
    case kAlphabetPage: alphabet_page_->Fill(); break;
    case kTablePage: table_page_->Fill(); break;
    case kSimulationPage: simulation_page_->Prepare(); break;
    case kGraphPage:
      start_state_label_->setText(StartStateText());
      editor_->View().ClearSelection();
      editor_->SetZoom(ZoomFactor());
      RefreshPanels();
      RebuildTree();
      RedrawGraph();
      break;
    default: break;
  }
  RefreshExports();
}

void TMainForm::SetTypeInformation() {
  static const std::map<std::string, int> ids = {{"DEA", 130}, {"NEA", 131},   {"DKA", 132},  {"NKA", 133},
                                                 {"TM", 134},  {"MOORE", 135}, {"MEALY", 136}};
  auto it = ids.find(Automaton().GetKind());
  std::string info = it == ids.end() ? std::string() : texts_.Text(it->second);
  type_info_->setHtml(Q(info));
}

bool TMainForm::UndoEnabled() const { return Automaton().UndoPosition() > 0; }
bool TMainForm::RedoEnabled() const { return Automaton().UndoPosition() < Automaton().UndoCount(); }

void TMainForm::UndoClick() {
  if (!UndoEnabled()) return;
  Automaton().Undo();
  PageChange();
}

void TMainForm::RedoClick() {
  if (!RedoEnabled()) return;
  Automaton().Redo();
  PageChange();
}

void TMainForm::SetZoomText(const QString& text) {
  int index = zoom_box_->findText(text);
  if (index >= 0) zoom_box_->setCurrentIndex(index);
}

double TMainForm::ZoomFactor() const {
  QString text = zoom_box_->currentText();
  if (text.endsWith('%')) text.chop(1);
  bool ok = false;
  double value = text.trimmed().toDouble(&ok);
  return ok && value > 0 ? value / 100.0 : 1.0;
}

void TMainForm::RedrawGraph() {
  if (!view_) return;
  view_->Redraw();
  ludrix::TPoint size = document_->DrawnSize();
  long kb = std::lround(double(size.x) * size.y * 3 / 1024);
  image_size_label_->setText(QString("%1 x %2 [%3 KB]").arg(size.x).arg(size.y).arg(kb));
  SetEditorButtons();
}

void TMainForm::SetEditorButtons() {
  delete_tool_->setEnabled(editor_->CanDelete());
  final_tool_->setEnabled(editor_->CanToggleFinal());
  new_label_tool_->setEnabled(editor_->CanNewLabel());
  new_state_tool_->setChecked(editor_->NewStateMode());
  new_junction_tool_->setChecked(editor_->NewJunctionMode());
}

void TMainForm::RefreshTick() {
  ProgramWindow::RefreshTick();
  if (ActivePage() == kGraphPage) SetEditorButtons();
}

// ------------------------------------------------------- project cycle

bool TMainForm::DocumentModified() const { return Automaton().UndoCount() > 0; }

void TMainForm::ReplaceDocument() {
  picker_->hide();
  document_ = std::make_unique<GraphDocument>(prompter_);
  document_->SetLargeFonts(large_fonts_);
  document_->Graph().SetFontName(graph_font_);
  editor_->SetAutomaton(&document_->Automaton());
  view_->SetDocument(document_.get(), editor_.get());
  AutomatonReplaced();
}

void TMainForm::NewDocument() {
  ReplaceDocument();
  simulation_page_->SetWords({});
  RedrawGraph();
  ShowPage(workbook_ ? kLessonsPage : kTypePage);
}

bool TMainForm::LoadDocument(const std::string& path, std::string* notes, std::string* err) {
  // The file is read into a fresh document first, so a damaged file leaves
  // the current project as it was.
  auto fresh = std::make_unique<GraphDocument>(prompter_);
  fresh->SetLargeFonts(large_fonts_);
  fresh->Graph().SetFontName(graph_font_);
  // a damaged file, or one that is not there (a stale recent-files entry):
  // the reader's message goes to the window
  if (!fresh->Load(path, err)) return false;
  picker_->hide();
  document_ = std::move(fresh);
  editor_->SetAutomaton(&document_->Automaton());
  view_->SetDocument(document_.get(), editor_.get());
  AutomatonReplaced();
  Automaton().ClearUndo();
  *notes = Automaton().Notepad;
  return true;
}

void TMainForm::DocumentOpened() {
  simulation_page_->SetWords(Automaton().SimulationInputs);
  RedrawGraph();
  if (lessons_->DocumentOpened()) return;
  ShowPage(kTypePage);
}

bool TMainForm::SaveDocument(const std::string& path, const std::string& notes, std::string* err) {
  // The history is what marks the project as changed, so it is cleared only
  // once the file is really written: a failed save must still be asked
  // about on close.
  Automaton().Notepad = notes;
  Automaton().SimulationInputs = simulation_page_->Words();
  if (!document_->Save(path, err)) return false;
  Automaton().ClearUndo();
  return true;
}

void TMainForm::OnFirstShow() {
  if (!command_line_.input.empty()) OpenProject(command_line_.input);
  RefreshUndoButtons();
  ShowPage(workbook_ ? kWorkbookPage : kEditorPage);
}

// ----------------------------------------------------------- Type page

void TMainForm::SetConversionButtons() {
  convert_dea_button_->setEnabled(ConvertToDEAEnabled());
  convert_nea_button_->setEnabled(ConvertToNEAEnabled());
  minimize_button_->setEnabled(MinimizeEnabled());
}

bool TMainForm::ConvertToDEAEnabled() const { return Automaton().IsKind(ludrix::kKindNEA); }
bool TMainForm::ConvertToNEAEnabled() const {
  return Automaton().IsKind(ludrix::kKindNEA) || Automaton().IsKind(ludrix::kKindDEA);
}
bool TMainForm::MinimizeEnabled() const { return ConvertToNEAEnabled(); }

void TMainForm::SetProjectType(const std::string& kind) {
  ludrix::TAutomaton& a = Automaton();
  a.RecordUndo();
  RefreshUndoButtons();
  a.SetKind(kind);
  if (!document_->Validate(false) && !a.Automaton.Alphabet.empty() && !a.Automaton.States.empty())
    prompter_.Message(texts_.Text(206));
  PageChange();
  SetConversionButtons();
}

void TMainForm::AfterConversion() {
  editor_->SetAutomaton(&Automaton());
  ShowPage(kGraphPage);
  RedrawGraph();
}

void TMainForm::ConvertToDEA() {
  if (!ConvertToDEAEnabled()) return;
  if (!prompter_.AskYesNo(texts_.Text(204))) return;
  ludrix::TAutomaton& a = Automaton();
  // a subset construction over its budget leaves the automaton as it was
  std::string before = a.Snapshot();
  a.RecordUndo();
  auto& t = document_->Transformation();
  t.RemoveEpsilon();
  t.ReduceStates();
  std::string error;
  if (!t.Determinize(&error)) {
    if (!error.empty()) prompter_.Message(error);
    a.Restore(before);
  } else {
    t.Minimize();
    a.ArrangeAll();
  }
  AfterConversion();
}

void TMainForm::ConvertToNEA() {
  ludrix::TAutomaton& a = Automaton();
  auto& t = document_->Transformation();
  if (a.IsKind(ludrix::kKindDEA)) {
    if (!document_->Validate(true)) {
      prompter_.Message(texts_.Text(193));
      return;
    }
    a.RecordUndo();
    t.ReduceStates();
  } else if (a.IsKind(ludrix::kKindNEA)) {
    if (!prompter_.AskYesNo(texts_.Text(205))) return;
    a.RecordUndo();
    t.RemoveEpsilon();
    t.ReduceStates();
  } else {
    return;
  }
  AfterConversion();
}

void TMainForm::MinimizeAutomaton() {
  if (!MinimizeEnabled()) return;
  if (!prompter_.AskYesNo(texts_.Text(204))) return;
  ludrix::TAutomaton& a = Automaton();
  if (!document_->Validate(true)) {
    prompter_.Message(texts_.Text(194));
    return;
  }
  a.RecordUndo();
  if (a.IsKind(ludrix::kKindDEA)) {
    document_->Transformation().Minimize();
  } else {
    document_->Transformation().ReduceStates();
  }
  a.ArrangeAll();
  AfterConversion();
}

void TMainForm::ValidateAutomaton() {
  bool valid = document_->Validate(true);
  prompter_.Message(Automaton().GetKind() + " " + texts_.Text(valid ? 195 : 196));
}

// ------------------------------------------------------------- panels

void TMainForm::RefreshPanelValues(bool keep_focused) {
  if (filling_panels_) return;
  filling_panels_ = true;
  const ludrix::TGraphViewState& a = editor_->View();
  // only panels that show the selected element; a new selection rebuilds
  // its panel through RefreshPanels
  if (label_panel_->isVisibleTo(this) && a.FirstSelectedCondition()) FillLabelPanel(false, keep_focused);
  if (transition_panel_->isVisibleTo(this) && a.FirstSelectedTransition()) FillTransitionPanel(false, keep_focused);
  if (state_panel_->isVisibleTo(this) && a.FirstSelectedState()) FillStatePanel(false, keep_focused);
  if (comment_panel_->isVisibleTo(this) && a.FirstSelectedComment()) FillCommentPanel(false, keep_focused);
  filling_panels_ = false;
}

void TMainForm::RefreshPanels() {
  if (filling_panels_) return;
  filling_panels_ = true;
  const ludrix::TGraphViewState& a = editor_->View();
  ludrix::ACondition* label = a.FirstSelectedCondition();
  ludrix::ATransition* transition = a.FirstSelectedTransition();
  ludrix::AStatement* state = a.FirstSelectedState();
  ludrix::AComment* comment = a.FirstSelectedComment();
  label_panel_->setVisible(label);
  transition_panel_->setVisible(transition);
  state_panel_->setVisible(state);
  comment_panel_->setVisible(comment);
  if (label) FillLabelPanel();
  if (transition) FillTransitionPanel();
  if (state) FillStatePanel();
  if (comment) FillCommentPanel();
  SetEditorButtons();
  SelectTreeItemOfSelection();
  filling_panels_ = false;
}

static std::vector<std::string> Symbols(const std::vector<std::unique_ptr<ludrix::AAlphabetItem>>& items) {
  std::vector<std::string> result;
  for (const auto& item : items) result.push_back(item->Value);
  return result;
}

void TMainForm::FillStatePanel(bool rebuild, bool keep_focused) {
  ludrix::TAutomaton& a = Automaton();
  ludrix::AStatement* s = editor_->View().FirstSelectedState();
  using S = PropertyPanel::Style;
  PropertyPanel& p = *state_panel_;
  if (rebuild) {
    p.Clear();
    const std::vector<std::string> yes_no = {"NO", "YES"};
    p.AddRow("Name", S::Edit);
    if (a.IsKind(ludrix::kKindMOORE)) p.AddRow("Output", S::List, Symbols(a.Automaton.StackAlphabet));
    p.AddRow("FinalState", S::List, yes_no);
    p.AddRow("InitialState", S::List, yes_no);
    p.AddRow("Left", S::Edit);
    p.AddRow("Top", S::Edit);
    p.AddRow("Color", S::Colour, ColorNames());
    p.AddRow("Radius", S::Edit);
    p.AddRow("LineColor", S::Colour, ColorNames());
    p.AddRow("LineWidth", S::Edit);
    p.AddRow("FontColor", S::Colour, ColorNames());
    p.AddRow("FontSize", S::Edit);
  }
  const ludrix::ALayout& l = s->Layout;
  p.SetValue("Name", s->Name, keep_focused);
  p.SetValue("Output", s->Output, keep_focused);
  p.SetValue("FinalState", s->Final ? "YES" : "NO", keep_focused);
  p.SetValue("InitialState", a.Automaton.InitialState == s->Name ? "YES" : "NO", keep_focused);
  p.SetValue("Left", std::to_string(l.Left), keep_focused);
  p.SetValue("Top", std::to_string(l.Top), keep_focused);
  p.SetValue("Color", ColorText(l.Color), keep_focused);
  p.SetValue("Radius", std::to_string(l.Radius), keep_focused);
  p.SetValue("LineColor", ColorText(l.PenColor), keep_focused);
  p.SetValue("LineWidth", std::to_string(l.PenWidth), keep_focused);
  p.SetValue("FontColor", ColorText(l.FontColor), keep_focused);
  p.SetValue("FontSize", std::to_string(l.FontSize), keep_focused);
}

void TMainForm::FillTransitionPanel(bool rebuild, bool keep_focused) {
  ludrix::TAutomaton& a = Automaton();
  ludrix::ATransition* t = editor_->View().FirstSelectedTransition();
  ludrix::AStatement* owner = a.StateOfTransition(t);
  using S = PropertyPanel::Style;
  PropertyPanel& p = *transition_panel_;
  if (rebuild) {
    p.Clear();
    std::vector<std::string> names;
    for (const auto& s : a.Automaton.States) names.push_back(s->Name);
    p.AddRow("From", S::List, names, true);
    p.AddRow("Target", S::List, names);
    p.AddRow("Left", S::Edit);
    p.AddRow("Top", S::Edit);
    p.AddRow("LineColor", S::Colour, ColorNames());
    p.AddRow("LineWidth", S::Edit);
    p.AddRow("ArrowSize", S::List, {"none", "very small", "small", "normal", "large", "very large"});
    p.AddRow("FontColor", S::Colour, ColorNames());
    p.AddRow("FontSize", S::Edit);
    p.AddRow("DrawVertical", S::List, {"NO", "YES"});
  }
  const ludrix::ALayout& l = t->Layout;
  p.SetValue("From", owner ? owner->Name : "", keep_focused);
  p.SetValue("Target", t->Target, keep_focused);
  p.SetValue("Left", std::to_string(l.Left), keep_focused);
  p.SetValue("Top", std::to_string(l.Top), keep_focused);
  p.SetValue("LineColor", ColorText(l.PenColor), keep_focused);
  p.SetValue("LineWidth", std::to_string(l.PenWidth), keep_focused);
  p.SetValue("ArrowSize", l.ArrowSize, keep_focused);
  p.SetValue("FontColor", ColorText(l.FontColor), keep_focused);
  p.SetValue("FontSize", std::to_string(l.FontSize), keep_focused);
  p.SetValue("DrawVertical", l.DrawVertical ? "YES" : "NO", keep_focused);
}

void TMainForm::FillLabelPanel(bool rebuild, bool keep_focused) {
  ludrix::TAutomaton& a = Automaton();
  ludrix::ACondition* c = editor_->View().FirstSelectedCondition();
  using S = PropertyPanel::Style;
  PropertyPanel& p = *label_panel_;
  if (rebuild) {
    p.Clear();
    std::vector<std::string> inputs = Symbols(a.Automaton.Alphabet);
    std::vector<std::string> second = Symbols(a.Automaton.StackAlphabet);
    bool pushdown = a.IsPushdown();
    bool tm = a.IsKind(ludrix::kKindTM);
    if (pushdown) p.AddRow("TopOfStack", S::List, second);
    std::vector<std::string> reads = inputs;
    if (a.IsKind(ludrix::kKindNEA) || pushdown) reads.push_back(ludrix::kEpsilon);
    if (tm) reads = second;
    p.AddRow("Read", S::List, reads);
    if (a.IsKind(ludrix::kKindMEALY)) p.AddRow("Output", S::List, second);
    if (tm || pushdown) p.AddRow("Write", S::Edit, tm ? second : std::vector<std::string>{});
    if (tm) p.AddRow("Direction", S::List, {"L", "R", "N"});
    p.AddRow("Left", S::Edit);
    p.AddRow("Top", S::Edit);
    p.AddRow("FontColor", S::Colour, ColorNames());
  }
  p.SetValue("TopOfStack", c->TopOfStack, keep_focused);
  p.SetValue("Read", c->Read, keep_focused);
  p.SetValue("Output", c->Output, keep_focused);
  p.SetValue("Write", c->Write, keep_focused);
  p.SetValue("Direction", std::string(1, c->Direction), keep_focused);
  p.SetValue("Left", std::to_string(c->Layout.Left), keep_focused);
  p.SetValue("Top", std::to_string(c->Layout.Top), keep_focused);
  p.SetValue("FontColor", ColorText(c->Layout.FontColor), keep_focused);
}

void TMainForm::FillCommentPanel(bool rebuild, bool keep_focused) {
  ludrix::AComment* c = editor_->View().FirstSelectedComment();
  using S = PropertyPanel::Style;
  PropertyPanel& p = *comment_panel_;
  if (rebuild) {
    p.Clear();
    p.AddRow("Text", S::Edit);
    p.AddRow("Left", S::Edit);
    p.AddRow("Top", S::Edit);
    p.AddRow("FontColor", S::Colour, ColorNames());
    p.AddRow("FontSize", S::Edit);
  }
  p.SetValue("Text", c->Text, keep_focused);
  p.SetValue("Left", std::to_string(c->Layout.Left), keep_focused);
  p.SetValue("Top", std::to_string(c->Layout.Top), keep_focused);
  p.SetValue("FontColor", ColorText(c->Layout.FontColor), keep_focused);
  p.SetValue("FontSize", std::to_string(c->Layout.FontSize), keep_focused);
}

// --------------------------------------------------------------- tree

void TMainForm::RebuildTree() {
  if (!tree_ || !tree_window_->isVisible()) return;
  tree_->clear();
  for (const auto& s : Automaton().Automaton.States) {
    auto* state_item = new QTreeWidgetItem(tree_, {Q(s->Name)});
    for (const auto& t : s->Transitions) {
      auto* transition_item = new QTreeWidgetItem(state_item, {Q(t->Target)});
      for (const auto& c : t->Conditions) new QTreeWidgetItem(transition_item, {Q(c->Read)});
    }
  }
  SelectTreeItemOfSelection();
  FitTreeHeight();
}

void TMainForm::FitTreeHeight() {
  // text height + 3 pixels per visible node, plus 30; the property window
  // takes the rest of the side panel
  int visible = 0;
  std::function<void(QTreeWidgetItem*)> count = [&](QTreeWidgetItem* item) {
    ++visible;
    if (item->isExpanded())
      for (int i = 0; i < item->childCount(); ++i) count(item->child(i));
  };
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) count(tree_->topLevelItem(i));
  tree_->setMaximumHeight(visible * (tree_->fontMetrics().height() + 3) + 30);
}

void TMainForm::SelectTreeItemOfSelection() {
  if (!tree_ || !tree_window_->isVisible()) return;
  ludrix::TAutomaton& a = Automaton();
  const auto& states = a.Automaton.States;
  for (int i = 0; i < tree_->topLevelItemCount() && i < static_cast<int>(states.size()); ++i) {
    QTreeWidgetItem* si = tree_->topLevelItem(i);
    const auto& s = states[i];
    if (editor_->View().IsSelected(s.get())) {
      tree_->setCurrentItem(si);
      return;
    }
    for (int j = 0; j < si->childCount() && j < static_cast<int>(s->Transitions.size()); ++j) {
      QTreeWidgetItem* ti = si->child(j);
      const auto& t = s->Transitions[j];
      if (editor_->View().IsSelected(t.get())) {
        tree_->setCurrentItem(ti);
        return;
      }
      for (int k = 0; k < ti->childCount() && k < static_cast<int>(t->Conditions.size()); ++k) {
        if (editor_->View().IsSelected(t->Conditions[k].get())) {
          tree_->setCurrentItem(ti->child(k));
          return;
        }
      }
    }
  }
}

void TMainForm::TreeItemClicked(QTreeWidgetItem* item) {
  ludrix::TAutomaton& a = Automaton();
  ludrix::TGraphViewState& view = editor_->View();
  view.ClearSelection();
  if (!item->parent()) {
    if (auto* s = a.FindState(item->text(0).toStdString())) view.Select(s);
  } else if (!item->parent()->parent()) {
    auto* s = a.FindState(item->parent()->text(0).toStdString());
    if (auto* t = a.FindTransition(s, item->text(0).toStdString())) view.Select(t);
  } else {
    QTreeWidgetItem* ti = item->parent();
    auto* s = a.FindState(ti->parent()->text(0).toStdString());
    auto* t = a.FindTransition(s, ti->text(0).toStdString());
    // the n-th equal text selects the n-th label with that read symbol
    int n = 0;
    for (int k = 0; k < ti->indexOfChild(item); ++k)
      if (ti->child(k)->text(0) == item->text(0)) ++n;
    if (auto* c = a.FindNthCondition(t, item->text(0).toStdString(), n)) view.Select(c);
  }
  RefreshPanels();
  RedrawGraph();
}

void TMainForm::ShowPicker(const std::vector<std::string>& entries, ludrix::TPoint anchor, int height) {
  if (lessons_->ShowRuleEditor(view_->mapTo(this, QPoint(anchor.x, anchor.y)))) return;
  QRect visible(view_->mapFrom(scroll_->viewport(), QPoint(0, 0)), scroll_->viewport()->size());
  picker_->Open(entries, QPoint(anchor.x, anchor.y), height, visible);
}

// ------------------------------------------------------------ keyboard

void TMainForm::keyPressEvent(QKeyEvent* event) {
  QWidget* focus = QApplication::focusWidget();
  QTabWidget* pages = Pages();
  bool free_focus = !focus || qobject_cast<QAbstractButton*>(focus) || focus == pages || focus == view_ ||
                    focus == scroll_ || focus == this || focus == pages->tabBar();
  if (ActivePage() == kGraphPage) {
    if (free_focus && event->key() == Qt::Key_S && event->modifiers() == Qt::NoModifier) {
      new_state_tool_->trigger();
      return;
    }
    if (free_focus && event->key() == Qt::Key_T && event->modifiers() == Qt::NoModifier) {
      new_junction_tool_->trigger();
      return;
    }
    if (free_focus && event->key() == Qt::Key_L && event->modifiers() == Qt::NoModifier) {
      editor_->NewLabel();
      return;
    }
    if ((free_focus || focus == tree_) && event->key() == Qt::Key_Delete) {
      if (editor_->CanDelete()) editor_->Delete();
      return;
    }
  }
  ProgramWindow::keyPressEvent(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize) view_->FitToArea();
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return ProgramWindow::eventFilter(watched, event);
  QWidget* graph_page = PageWidget(kGraphPage);
  if (event->type() == QEvent::Wheel && ActivePage() == kGraphPage && graph_page->isAncestorOf(widget)) {
    // the wheel scrolls the drawing wherever it turns on the page, and a
    // value in a panel row never changes under it
    QScrollBar* bar = scroll_->verticalScrollBar();
    bar->setValue(bar->value() + (static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? -32 : 32));
    return true;
  }
  if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
      side_panel_->isAncestorOf(widget)) {
    // Ctrl+Z in a property row takes back the last edit of the automaton,
    // not just the characters in the field
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Z && key->modifiers() == Qt::ControlModifier) {
      if (event->type() == QEvent::KeyPress) QTimer::singleShot(0, this, [this] { UndoClick(); });
      event->accept();
      return true;
    }
  }
  return ProgramWindow::eventFilter(watched, event);
}

void TMainForm::wheelEvent(QWheelEvent* event) {
  if (ActivePage() != kGraphPage) return;
  QScrollBar* bar = scroll_->verticalScrollBar();
  bar->setValue(bar->value() + (event->angleDelta().y() > 0 ? -32 : 32));
}

}  // namespace kelvane
