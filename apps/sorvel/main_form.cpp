// Sorvel's pages inside the shared program window.
//
// The project counts as modified when the document it would write differs
// from the one last read or written: the project holds no undo history,
// and comparing the written form also covers a state dragged on a graph.
//
// The pipeline runs on a QThread that owns everything it builds; it reports
// its steps and its end through queued calls into this window, which
// ignores them once the run is no longer the current one (cancelled, or
// replaced).  A cancelled run is kept in a list until its thread has ended,
// and the destructor waits for every such thread, so no thread outlives
// the window it reports to.
#include "main_form.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "alphabet_rules.h"
#include "automaton/automaton_file.h"
#include "automaton_export/regular_grammar.h"
#include "automaton_view/graph_document.h"
#include "automaton_view/graph_editor.h"
#include "automaton_view/graph_view.h"
#include "common/atomic_file.h"
#include "common/work_folder.h"
#include "export/rich_text_string.h"
#include "pattern_text.h"
#include "regex/regex_pipeline.h"
#include "regex/regular_expression.h"
#include "sorvel_messages.h"
#include "ui/notepad_window.h"
#include "ui/rich_text_document.h"
#include "ui/start_page.h"

namespace sorvel {

using namespace ludrix::ui;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const char* const kPageCaptions[] = {"Sorvel", "Alphabet", "RegExp", "Simulation"};
const char* const kGraphCaptions[] = {"NEA Graph", "NEA without Epsilon", "DEA Graph", "Minimized NEA Graph"};
// Text identifiers of the graph tabs, in the order of Graph.
const int kGraphCaptionIds[] = {5, 7, 8, 6};

ProgramInfo SorvelInfo() {
  ProgramInfo info;
  info.name = "Sorvel";
  info.credits = "Sorvel v 1.20\n\nRegular expressions for teaching.\nPart of the Ludrix suite.";
  info.page_count = 4;
  info.open_filter = "RegExp|*.xml|All Files *.*|*.*";
  info.save_filter = "RegExp|*.xml";
  info.save_question = kSaveQuestion;
  info.loss_question = kSaveQuestion;
  info.refresh_milliseconds = 200;
  info.starts_updater = false;
  info.collects_tips = false;
  return info;
}

QGroupBox* Group(const QString& title) {
  auto* box = new QGroupBox(title);
  return box;
}

// "Kelvane *.xml" and "RegExp" dialogs write a name without extension as
// name + ".xml".
std::string WithExtension(const std::string& path, const char* extension) {
  if (QFileInfo(Q(path)).suffix().isEmpty()) return path + "." + extension;
  return path;
}

}  // namespace

// One run of the pipeline or the comparison.  The worker writes the result
// fields before its thread ends; the window reads them only after the
// thread's finished signal, so the thread's end orders the two.
struct TMainForm::Job {
  std::atomic<bool> cancel{false};
  QPointer<QThread> thread;
  ExpressionStages stages;
  ExpressionComparison comparison;
  bool is_comparison = false;
};

TMainForm::TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, FileDialogs& dialogs,
                     ProgramLauncher& launcher, std::string initial_file, QWidget* parent)
    : ProgramWindow(SorvelInfo(), prompter, settings, dialogs, SorvelMessages(), parent),
      launcher_(launcher),
      initial_file_(std::move(initial_file)) {
  setObjectName("MainForm");
  ask_text = [this](const std::string& title, const std::string& label,
                    const std::string& proposal) -> std::optional<std::string> {
    bool ok = false;
    QString value = QInputDialog::getText(this, Q(title), Q(label), QLineEdit::Normal, Q(proposal), &ok);
    if (!ok) return std::nullopt;
    return value.toStdString();
  };
  // Sorvel keeps no history and no notes
  SetUndoButtonsVisible(false);
  NotepadButton()->setVisible(false);

  show_timer_ = new QTimer(this);
  show_timer_->setSingleShot(true);
  show_timer_->setInterval(100);
  connect(show_timer_, &QTimer::timeout, this, [this] { StartStages(nullptr); });

  BuildStartPage();
  BuildAlphabetPage();
  BuildRegExpPage();
  BuildSimulationPage();
  BuildExportCommands();
  wizard_ = new IntroductionWizard(this);
  wizard_->on_show_page = [this](int page) { ShowPage(page); };
  QAction* wizard_action = new QAction("Introduction Wizard", this);
  connect(wizard_action, &QAction::triggered, this, [this] { ShowIntroductionWizard(); });
  Start()->on_wizard = [this] { ShowIntroductionWizard(); };
  HelpMenu()->insertAction(LanguageMenu()->menuAction(), wizard_action);
  Targets().Caption(28, wizard_action);
  RegisterTexts();
  built_ = true;
  FinishSetup();

  ShowPage(kIntroPage);
  HideGraphs();
  Normalise();
  saved_text_ = CurrentProjectText();
  resize(1100, 760);
}

TMainForm::~TMainForm() {
  // the children die after this body; their last events must not reach a
  // half-destroyed window
  simulation_->removeEventFilter(this);
  for (GraphSlot& slot : graphs_) slot.view->removeEventFilter(this);
  if (job_) abandoned_.push_back(job_);
  for (const auto& job : abandoned_) {
    job->cancel = true;
    if (job->thread) job->thread->wait();
  }
}

// ---------------------------------------------------------------- pages

void TMainForm::BuildStartPage() {
  StartPage::Contents contents;
  contents.title = "Sorvel";
  contents.subtitle = "Turn regular expressions into automata, compare expressions and search texts with them.";
  contents.project_heading = "RegExp Project:";
  contents.wizard = true;
  contents.wizard_explanation = "A quick introduction to get in touch with Sorvel";
  contents.languages = {{"English", "ENGLISH"}, {"Deutsch", "GERMAN"}, {"Polski", "POLISH"}};
  StartPage* start = MakeStartPage(contents);
  AddPage(kIntroPage, start, kPageCaptions[kIntroPage]);
  if (auto* button = qobject_cast<QPushButton*>(start->PartWidget(StartPage::Part::NewButton)))
    button->setText("New RegExp");
  // Sorvel has no tips of the day
  if (QWidget* tip_card = start->PartWidget(StartPage::Part::TipHeading)->parentWidget()) tip_card->hide();
}

void TMainForm::BuildAlphabetPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  alphabet_caption_ = new QLabel("  Alphabet Items:");
  layout->addWidget(alphabet_caption_);
  auto* row = new QHBoxLayout;
  alphabet_list_ = new QListWidget;
  alphabet_list_->setObjectName("AlphabetList");
  alphabet_list_->setSortingEnabled(true);
  alphabet_list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  alphabet_list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::SelectedClicked);
  row->addWidget(alphabet_list_, 1);
  auto* commands = new QVBoxLayout;
  add_item_button_ = new QPushButton("Add Alphabet Item");
  delete_item_button_ = new QPushButton("Delete Alphabet Item");
  predefined_button_ = new QPushButton("Predefined Alphabet");
  clear_button_ = new QPushButton("clear");
  clear_button_->setToolTip("Clear all Alphabet Items");
  for (QPushButton* b : {add_item_button_, delete_item_button_, predefined_button_, clear_button_})
    commands->addWidget(b);
  commands->addStretch();
  row->addLayout(commands);
  layout->addLayout(row, 1);
  layout->addWidget(NavigationBar(true));
  AddPage(kAlphabetPage, page, kPageCaptions[kAlphabetPage]);

  auto* menu = new QMenu(predefined_button_);
  for (size_t i = 0; i < PredefinedAlphabets().size(); ++i)
    menu->addAction(PredefinedAlphabets()[i].caption, this, [this, i] { AddPredefined(static_cast<int>(i)); });
  menu->addAction("X ... Y", this, [this] { AddCharacterRange(); });
  predefined_button_->setMenu(menu);
  connect(add_item_button_, &QPushButton::clicked, this, [this] { AddAlphabetItem(); });
  connect(delete_item_button_, &QPushButton::clicked, this, [this] { DeleteAlphabetItems(); });
  connect(clear_button_, &QPushButton::clicked, this, [this] { ClearAlphabet(); });
  connect(alphabet_list_, &QListWidget::itemSelectionChanged, this,
          [this] { delete_item_button_->setEnabled(!alphabet_list_->selectedItems().isEmpty()); });
  connect(alphabet_list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (filling_alphabet_) return;
    EditAlphabetItem(alphabet_list_->row(item), item->text().toStdString());
  });
  delete_item_button_->setEnabled(false);
}

void TMainForm::BuildRegExpPage() {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;

  auto* enter = Group(" Enter RegExp here ");
  auto* enter_layout = new QVBoxLayout(enter);
  expression_edit_ = new QLineEdit;
  expression_edit_->setObjectName("ExpressionEdit");
  hint_label_ = new QLabel;
  hint_label_->setObjectName("HintLabel");
  hint_label_->setWordWrap(true);
  example_label_ = new QLabel("Like: (a+b)*ab(a+b)* for w has at least one \"ab\".");
  example_label_->setWordWrap(true);
  enter_layout->addWidget(expression_edit_);
  enter_layout->addWidget(hint_label_);
  enter_layout->addWidget(example_label_);
  left->addWidget(enter);

  auto* minimized = Group(" Minimized RegExp  ");
  auto* minimized_layout = new QVBoxLayout(minimized);
  normalised_edit_ = new QLineEdit;
  normalised_edit_->setObjectName("NormalisedEdit");
  normalised_edit_->setReadOnly(true);
  minimized_layout->addWidget(normalised_edit_);
  left->addWidget(minimized);

  auto* compare = Group(" Compare RegExp with another ");
  auto* compare_layout = new QHBoxLayout(compare);
  second_edit_ = new QLineEdit;
  second_edit_->setObjectName("SecondEdit");
  compare_button_ = new QPushButton("Compare");
  compare_layout->addWidget(second_edit_, 1);
  compare_layout->addWidget(compare_button_);
  left->addWidget(compare);

  auto* transform = Group(" Transform to NEA ");
  auto* transform_layout = new QVBoxLayout(transform);
  transform_label_ = new QLabel("Generate NEA graph for your RegExp at the right.");
  transform_label_->setWordWrap(true);
  show_nea_button_ = new QPushButton("Show NEA");
  show_nea_button_->setObjectName("ShowNeaButton");
  transform_layout->addWidget(transform_label_);
  transform_layout->addWidget(show_nea_button_);
  left->addWidget(transform);
  group_boxes_ = {enter, minimized, compare, transform};

  progress_panel_ = new QWidget;
  progress_panel_->setObjectName("ProgressPanel");
  auto* progress_layout = new QVBoxLayout(progress_panel_);
  progress_layout->setContentsMargins(0, 0, 0, 0);
  progress_caption_ = new QLabel("Processing:");
  progress_text_ = new QLabel;
  progress_text_->setWordWrap(true);
  progress_bar_ = new QProgressBar;
  progress_bar_->setTextVisible(false);
  cancel_button_ = new QPushButton("Cancel");
  cancel_button_->setObjectName("CancelButton");
  progress_layout->addWidget(progress_caption_);
  progress_layout->addWidget(progress_text_);
  progress_layout->addWidget(progress_bar_);
  progress_layout->addWidget(cancel_button_);
  progress_panel_->hide();
  left->addWidget(progress_panel_);

  help_ = new QTextBrowser;
  help_->setObjectName("HelpPanel");
  left->addWidget(help_, 1);
  left->addWidget(NavigationBar(true));

  auto* left_widget = new QWidget;
  left_widget->setLayout(left);
  left_widget->setMinimumWidth(260);
  left_widget->setMaximumWidth(380);
  layout->addWidget(left_widget);

  graph_tabs_ = new QTabWidget;
  graph_tabs_->setObjectName("GraphTabs");
  for (int i = 0; i < kGraphCount; ++i) {
    GraphSlot& slot = graphs_[i];
    slot.document = std::make_unique<GraphDocument>(prompter_);
    slot.editor = std::make_unique<TGraphEditor>(&slot.document->Automaton(), prompter_, texts_);
    slot.tab = new QWidget;
    auto* tab_layout = new QVBoxLayout(slot.tab);
    tab_layout->setContentsMargins(0, 0, 0, 0);
    slot.too_large = new QLabel;
    slot.too_large->setAlignment(Qt::AlignCenter);
    slot.too_large->hide();
    slot.scroll = new QScrollArea;
    slot.scroll->setBackgroundRole(QPalette::Base);
    slot.view = new GraphView;
    slot.view->setObjectName(QString("GraphView%1").arg(i));
    slot.scroll->setWidget(slot.view);
    slot.scroll->setWidgetResizable(false);
    tab_layout->addWidget(slot.too_large);
    tab_layout->addWidget(slot.scroll, 1);
    GraphDocument* document = slot.document.get();
    GraphView* view = slot.view;
    slot.editor->on_redraw = [view] { view->Redraw(); };
    slot.editor->label_anchor = [document](const ludrix::ATransition& t, const ludrix::AStatement& s,
                                           const ludrix::AStatement& u) { return document->LabelAnchor(t, s, u); };
    slot.view->SetDocument(slot.document.get(), slot.editor.get());
    slot.view->installEventFilter(this);
    graph_tabs_->addTab(slot.tab, kGraphCaptions[i]);
  }
  layout->addWidget(graph_tabs_, 1);
  AddPage(kRegExpPage, page, kPageCaptions[kRegExpPage]);

  connect(expression_edit_, &QLineEdit::textChanged, this, [this] { Normalise(); });
  connect(compare_button_, &QPushButton::clicked, this, [this] { CompareClick(); });
  connect(show_nea_button_, &QPushButton::clicked, this, [this] { ShowNeaClick(); });
  connect(cancel_button_, &QPushButton::clicked, this, [this] { CancelRun(); });
}

void TMainForm::BuildSimulationPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* commands = new QHBoxLayout;
  load_label_ = new QLabel("Load:");
  load_input_button_ = new QPushButton("Load Input File");
  edit_label_ = new QLabel("Edit:");
  replace_button_ = new QPushButton("Replace all with ...");
  keep_button_ = new QPushButton("Only keep matched");
  back_version_button_ = new QPushButton("back to last version");
  back_version_button_->setEnabled(false);
  commands->addWidget(load_label_);
  commands->addWidget(load_input_button_);
  commands->addSpacing(20);
  commands->addWidget(edit_label_);
  commands->addWidget(replace_button_);
  commands->addWidget(keep_button_);
  commands->addWidget(back_version_button_);
  commands->addStretch();
  layout->addLayout(commands);
  input_label_ = new QLabel("Type in or load your input here:");
  layout->addWidget(input_label_);
  simulation_ = new QTextEdit;
  simulation_->setObjectName("SimulationText");
  simulation_->setAcceptRichText(false);
  simulation_->installEventFilter(this);
  WatchSimulationDocument();
  layout->addWidget(simulation_, 1);
  layout->addWidget(NavigationBar(false));
  AddPage(kSimulationPage, page, kPageCaptions[kSimulationPage]);

  connect(load_input_button_, &QPushButton::clicked, this, [this] { LoadInputFileClick(); });
  connect(replace_button_, &QPushButton::clicked, this, [this] { ReplaceAllClick(); });
  connect(keep_button_, &QPushButton::clicked, this, [this] { KeepMatchedClick(); });
  connect(back_version_button_, &QPushButton::clicked, this, [this] { BackToLastVersionClick(); });
}

void TMainForm::BuildExportCommands() {
  // the separator after Save divides the file commands from these, as the
  // history and notepad buttons between them are hidden
  export_grammar_action_ = MainToolBar()->addAction("Export Grammar", this, [this] { ExportGrammar(); });
  export_grammar_action_->setObjectName("ExportGrammarButton");
  export_automaton_button_ = new QToolButton;
  export_automaton_button_->setObjectName("ExportAutomatonButton");
  export_automaton_button_->setText("Export current Automaton");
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
  for (int id = 1; id <= 4; ++id) PageCaptionText(id, id - 1);
  for (int i = 0; i < kGraphCount; ++i) {
    t.Custom(kGraphCaptionIds[i],
             [this, i](const QString& value) { graph_tabs_->setTabText(graph_tabs_->indexOf(graphs_[i].tab), value); });
  }
  t.Caption(10, OpenTool(), " ", " ");
  t.Caption(11, SaveTool(), " ", " ");
  t.Caption(16, export_grammar_action_);
  t.Caption(17, export_automaton_button_);
  t.Caption(18, NewTool(), " ", " ");
  t.Caption(20, FileMenu());
  t.Caption(21, NewAction());
  t.Caption(21, Start()->PartWidget(StartPage::Part::NewButton));
  t.Caption(22, OpenAction());
  t.Caption(23, SaveAction());
  t.Caption(24, SaveAsAction());
  t.Caption(25, ExitAction());
  t.Caption(26, HelpMenu());
  t.Caption(28, Start()->PartWidget(StartPage::Part::WizardButton));
  t.Caption(29, LanguageMenu());
  for (QAction* action : HelpMenu()->actions()) {
    if (action->text() == "Online Help") t.Caption(27, action);
    if (action->text() == "About") t.Caption(30, action);
  }
  using Part = StartPage::Part;
  const std::pair<int, Part> start_texts[] = {{40, Part::ProjectHeading}, {41, Part::WizardExplanation},
                                              {42, Part::NewExplanation}, {43, Part::HelpHeading},
                                              {44, Part::FaqExplanation}, {45, Part::WebSiteExplanation}};
  for (const auto& [id, part] : start_texts) t.Caption(id, Start()->PartWidget(part));
  t.Caption(65, alphabet_caption_);
  t.Caption(160, Start()->PartWidget(StartPage::Part::Subtitle));
  BackButtonsText(66);
  NextButtonsText(67);
  t.Caption(70, add_item_button_);
  t.Caption(71, delete_item_button_);
  t.Caption(72, predefined_button_);
  t.Caption(73, clear_button_);
  t.ToolTip(74, clear_button_);
  t.Property(75, group_boxes_[0], "title");
  t.Custom(kFormalNotationHint, [this](const QString&) { Normalise(); });
  t.Caption(77, example_label_);
  t.Property(78, group_boxes_[1], "title");
  t.Property(79, group_boxes_[2], "title");
  t.Caption(80, compare_button_);
  t.Property(81, group_boxes_[3], "title");
  t.Caption(82, transform_label_);
  t.Caption(83, show_nea_button_);
  t.Caption(90, load_label_);
  t.Caption(91, edit_label_);
  t.Caption(92, load_input_button_);
  t.Caption(93, replace_button_);
  t.Caption(94, keep_button_);
  t.Caption(95, back_version_button_);
  t.Caption(96, input_label_);
  t.Caption(97, progress_caption_);
  t.Caption(98, cancel_button_);
  t.Property(100, help_, "html");
  t.Property(140, wizard_, "windowTitle");
  t.Caption(141, wizard_->close_button);
  t.Caption(142, wizard_->previous_button);
  t.Caption(143, wizard_->next_button);
  for (int step = 0; step < IntroductionWizard::kSteps; ++step)
    t.Custom(150 + step, [this, step](const QString& value) { wizard_->SetText(step, value); });
  t.Caption(101, export_epsilon_action_);
  t.Caption(102, export_minimal_action_);
  // the messages shown in controls follow a language change at once
  for (int id : {kNotInAlphabet, kEmptyAlphabet, kUnbalanced}) t.Custom(id, [this](const QString&) { Normalise(); });
}

void TMainForm::PageChange() {
  if (!built_) return;
  // leaving a page drops the alphabet items left without a caption
  std::vector<std::string> symbols = Alphabet();
  std::vector<std::string> kept;
  for (const std::string& s : symbols)
    if (!QString::fromStdString(s).trimmed().isEmpty()) kept.push_back(s);
  if (kept.size() != symbols.size()) SetAlphabet(kept);
  if (ActivePageIndex() == kSimulationPage) Highlight();
}

void TMainForm::ShowIntroductionWizard() {
  wizard_->show();
  wizard_->raise();
  wizard_->ShowStep(0);
}

// ---------------------------------------------------------------- alphabet

std::vector<std::string> TMainForm::Alphabet() const {
  std::vector<std::string> symbols;
  for (int i = 0; i < alphabet_list_->count(); ++i) symbols.push_back(alphabet_list_->item(i)->text().toStdString());
  return symbols;
}

void TMainForm::FillAlphabetList(const std::vector<std::string>& symbols) {
  filling_alphabet_ = true;
  alphabet_list_->clear();
  for (const std::string& s : symbols) {
    auto* item = new QListWidgetItem(Q(s));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    alphabet_list_->addItem(item);
  }
  filling_alphabet_ = false;
  delete_item_button_->setEnabled(false);
}

void TMainForm::SetAlphabet(const std::vector<std::string>& symbols) {
  FillAlphabetList(symbols);
  Normalise();
}

void TMainForm::AddAlphabetItem() {
  // an item being edited ends its editing first
  alphabet_list_->setFocus();
  filling_alphabet_ = true;
  auto* item = new QListWidgetItem(QString());
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  alphabet_list_->addItem(item);
  filling_alphabet_ = false;
  alphabet_list_->setCurrentItem(item);
  alphabet_list_->editItem(item);
}

void TMainForm::DeleteAlphabetItems() {
  std::vector<std::string> kept;
  for (int i = 0; i < alphabet_list_->count(); ++i)
    if (!alphabet_list_->item(i)->isSelected()) kept.push_back(alphabet_list_->item(i)->text().toStdString());
  SetAlphabet(kept);
}

void TMainForm::ClearAlphabet() { SetAlphabet({}); }

void TMainForm::AddPredefined(int index) {
  if (index < 0 || index >= static_cast<int>(PredefinedAlphabets().size())) return;
  std::vector<std::string> symbols = Alphabet();
  AddMissing(symbols, PredefinedAlphabets()[index].symbols);
  SetAlphabet(symbols);
}

void TMainForm::AddCharacterRange() {
  std::optional<std::string> from = ask_text("X ... Y", "X:", "a");
  if (!from) return;
  std::optional<std::string> to = ask_text("X ... Y", "Y:", "z");
  if (!to) return;
  std::vector<std::string> symbols = Alphabet();
  AddMissing(symbols, CharacterRange(*from, *to));
  SetAlphabet(symbols);
}

void TMainForm::EditAlphabetItem(int row, const std::string& caption) {
  std::vector<std::string> symbols = Alphabet();
  if (row < 0 || row >= static_cast<int>(symbols.size())) return;
  symbols[row] = caption;
  SetAlphabet(CleanAlphabet(symbols, row));
}

// ---------------------------------------------------------------- expression

void TMainForm::SetExpression(const std::string& text) { expression_edit_->setText(Q(text)); }

std::string TMainForm::Expression() const { return expression_edit_->text().toStdString(); }

void TMainForm::SetSecondExpression(const std::string& text) { second_edit_->setText(Q(text)); }

QString TMainForm::HintText() const { return hint_label_->text(); }

bool TMainForm::HintIsRed() const { return hint_label_->property("red").toBool(); }

void TMainForm::Normalise() {
  std::string expression = Expression();
  std::vector<std::string> alphabet = Alphabet();
  normalised_ = ludrix::TRE::Normalize(expression, alphabet);
  normalised_edit_->setText(Q(normalised_));
  bool red = !QString::fromStdString(expression).trimmed().isEmpty() && normalised_.empty();
  hint_label_->setText(Q(Text(red ? InvalidExpressionReason(expression, alphabet) : kFormalNotationHint)));
  hint_label_->setProperty("red", red);
  const char* style = red ? "color: red;" : "";
  hint_label_->setStyleSheet(style);
  expression_edit_->setStyleSheet(style);
  SetExportEnabled();
  // the highlighting belongs to the previous expression
  if (ActivePageIndex() == kSimulationPage) Highlight();
}

void TMainForm::SetExportEnabled() {
  bool enabled = !normalised_.empty() && !job_;
  export_automaton_button_->setEnabled(enabled);
  export_grammar_action_->setEnabled(enabled);
}

bool TMainForm::ExportEnabled() const { return export_automaton_button_->isEnabled(); }

// ---------------------------------------------------------------- graphs

void TMainForm::HideGraphs() {
  for (int i = 0; i < kGraphCount; ++i) {
    GraphSlot& slot = graphs_[i];
    slot.filled = false;
    slot.document->Automaton().Automaton = ludrix::AAutomaton();
    slot.editor->SetAutomaton(&slot.document->Automaton());
    graph_tabs_->setTabVisible(graph_tabs_->indexOf(slot.tab), false);
  }
}

void TMainForm::FillGraph(Graph graph, std::unique_ptr<ludrix::TAutomaton> automaton) {
  GraphSlot& slot = graphs_[graph];
  if (!automaton) return;
  slot.document->Automaton().Automaton = std::move(automaton->Automaton);
  slot.document->Automaton().ClearUndo();
  slot.editor->SetAutomaton(&slot.document->Automaton());
  slot.filled = true;
  size_t states = slot.document->Automaton().Automaton.States.size();
  bool drawn = states <= kMaxDrawnStates;
  slot.scroll->setVisible(drawn);
  slot.too_large->setVisible(!drawn);
  if (drawn) {
    slot.view->Redraw();
  } else {
    slot.too_large->setText(Message(kTooLargeToDraw, std::to_string(states)));
  }
  graph_tabs_->setTabVisible(graph_tabs_->indexOf(slot.tab), true);
}

bool TMainForm::GraphShown(Graph graph) const {
  return graphs_[graph].filled && graph_tabs_->isTabVisible(graph_tabs_->indexOf(graphs_[graph].tab));
}

const ludrix::TAutomaton* TMainForm::GraphAutomaton(Graph graph) const {
  return GraphShown(graph) ? &graphs_[graph].document->Automaton() : nullptr;
}

void TMainForm::ShowGraph(Graph graph) { graph_tabs_->setCurrentWidget(graphs_[graph].tab); }

// ---------------------------------------------------------------- runs

void TMainForm::ShowNeaClick() { show_timer_->start(); }

bool TMainForm::RunPending() const { return show_timer_->isActive(); }

void TMainForm::StartStages(std::function<void()> then) {
  if (job_) return;
  if (normalised_.empty()) {
    HideGraphs();
    return;
  }
  after_stages_ = std::move(then);
  auto job = std::make_shared<Job>();
  std::string expression = normalised_;
  std::vector<std::string> alphabet = Alphabet();
  StartJob(job, kStagesSteps, [this, job, expression, alphabet] {
    job->stages = BuildStages(expression, alphabet, &job->cancel, [this, job](int step) {
      QMetaObject::invokeMethod(
          this, [this, job, step] { ShowStep(job, step, kStagesSteps); }, Qt::QueuedConnection);
    });
  });
}

void TMainForm::CompareClick() {
  if (job_) return;
  std::string second = second_edit_->text().toStdString();
  if (normalised_.empty() || QString::fromStdString(second).trimmed().isEmpty()) {
    comparison_answer_ = Text(kNeedTwoExpressions);
    prompter_.Message(comparison_answer_);
    return;
  }
  std::vector<std::string> alphabet = Alphabet();
  if (ludrix::TRE::Normalize(second, alphabet).empty()) {
    comparison_answer_ = Text(kSecondNotInAlphabet);
    prompter_.Message(comparison_answer_);
    return;
  }
  auto job = std::make_shared<Job>();
  job->is_comparison = true;
  std::string first = normalised_;
  StartJob(job, kCompareSteps, [this, job, first, second, alphabet] {
    job->comparison = CompareExpressions(first, second, alphabet, &job->cancel, [this, job](int step) {
      QMetaObject::invokeMethod(
          this, [this, job, step] { ShowStep(job, step, kCompareSteps); }, Qt::QueuedConnection);
    });
  });
}

void TMainForm::StartJob(const std::shared_ptr<Job>& job, int steps, std::function<void()> work) {
  job_ = job;
  SetBusy(true, steps);
  QThread* thread = QThread::create(std::move(work));
  job->thread = thread;
  connect(thread, &QThread::finished, this, [this, job] {
    if (job->is_comparison) {
      ComparisonFinished(job);
    } else {
      StagesFinished(job);
    }
  });
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  thread->start();
}

void TMainForm::ShowStep(const std::shared_ptr<Job>& job, int step, int steps) {
  if (job != job_) return;
  progress_bar_->setRange(0, steps);
  progress_bar_->setValue(step);
  int id = 0;
  if (job->is_comparison) {
    id = step == 7 ? kProgressComparing : kProgressEpsilon;
  } else {
    id = kProgressEpsilon + step - 1;
  }
  progress_text_->setText(Q(Text(id)));
}

int TMainForm::ProgressStep() const { return progress_bar_->value(); }

QString TMainForm::ProgressText() const { return progress_text_->text(); }

void TMainForm::SetBusy(bool busy, int steps) {
  progress_panel_->setVisible(busy);
  if (busy) {
    progress_bar_->setRange(0, steps);
    progress_bar_->setValue(0);
    progress_text_->clear();
    QApplication::setOverrideCursor(Qt::BusyCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
  // the pages stay as they are while the run builds from them
  Pages()->tabBar()->setEnabled(!busy);
  for (QWidget* box : group_boxes_) box->setEnabled(!busy);
  for (QWidget* w : {static_cast<QWidget*>(alphabet_list_), static_cast<QWidget*>(simulation_)}) w->setEnabled(!busy);
  SetFileCommandsEnabled(!busy);
  NewTool()->setEnabled(!busy);
  NewAction()->setEnabled(!busy);
  SetExportEnabled();
}

void TMainForm::CancelRun() {
  if (!job_) return;
  job_->cancel = true;
  abandoned_.push_back(job_);
  job_.reset();
  after_stages_ = nullptr;
  SetBusy(false, 0);
}

void TMainForm::StagesFinished(const std::shared_ptr<Job>& job) {
  abandoned_.erase(std::remove(abandoned_.begin(), abandoned_.end(), job), abandoned_.end());
  if (job != job_) return;
  job_.reset();
  SetBusy(false, 0);
  ExpressionStages& stages = job->stages;
  if (stages.cancelled) return;
  HideGraphs();
  FillGraph(kEpsilonGraph, std::move(stages.epsilon));
  FillGraph(kWithoutEpsilonGraph, std::move(stages.without_epsilon));
  FillGraph(kDeterministicGraph, std::move(stages.deterministic));
  FillGraph(kMinimalGraph, std::move(stages.minimal));
  ShowGraph(GraphShown(kMinimalGraph) ? kMinimalGraph : kEpsilonGraph);
  if (stages.too_large) {
    prompter_.Message(stages.error == ludrix::kMessageTooManyStatements ? Text(kTooManyStatements) : stages.error);
    return;
  }
  if (after_stages_) {
    std::function<void()> then = std::move(after_stages_);
    after_stages_ = nullptr;
    then();
  }
}

void TMainForm::ComparisonFinished(const std::shared_ptr<Job>& job) {
  abandoned_.erase(std::remove(abandoned_.begin(), abandoned_.end(), job), abandoned_.end());
  if (job != job_) return;
  job_.reset();
  SetBusy(false, 0);
  const ExpressionComparison& result = job->comparison;
  if (result.cancelled) return;
  if (!result.second_valid) {
    comparison_answer_ = Text(kSecondNotInAlphabet);
  } else if (result.comparison.budget_exceeded) {
    comparison_answer_ = Text(kComparisonTooLarge);
  } else if (result.comparison.equivalent) {
    comparison_answer_ = Text(kSameLanguage);
  } else {
    comparison_answer_ = Text(kDifferentLanguages) + "\n" +
                         Message(result.comparison.first_accepts ? kWitnessFirstOnly : kWitnessSecondOnly,
                                 WordText(result.comparison.witness))
                             .toStdString();
  }
  prompter_.Message(comparison_answer_);
}

QString TMainForm::Message(int id, const std::string& argument) const { return Q(Text(id)).replace("%1", Q(argument)); }

// ---------------------------------------------------------------- hand-overs

void TMainForm::ExportCurrentAutomaton() {
  int tab = graph_tabs_->currentIndex();
  for (int i = 0; i < kGraphCount; ++i) {
    if (graph_tabs_->indexOf(graphs_[i].tab) == tab && GraphShown(static_cast<Graph>(i))) {
      ExportAutomaton(static_cast<Graph>(i));
      return;
    }
  }
  ExportAutomaton(kMinimalGraph);
}

void TMainForm::ExportAutomaton(Graph graph) {
  if (normalised_.empty() || job_) return;
  if (!GraphShown(graph)) {
    // nothing built yet: the automata are made first, then exported
    StartStages([this, graph] {
      if (GraphShown(graph)) ExportAutomaton(graph);
    });
    return;
  }
  std::string proposal;
  if (ProjectFile().size() >= 4) proposal = ProjectFile().substr(0, ProjectFile().size() - 4) + "_nea";
  std::optional<std::string> path = dialogs_.AskSaveFile("Kelvane *.xml|*.xml|All Files *.*|*.*", proposal);
  if (!path) return;
  std::string file = WithExtension(*path, "xml");
  std::string err;
  if (!ludrix::SaveAutomatonFile(graphs_[graph].document->Automaton(), file, &err, true)) {
    prompter_.Message(err);
    return;
  }
  if (!HandOver(launcher_, "Kelvane", file, &err)) prompter_.Message(err);
}

void TMainForm::ExportGrammar() {
  if (normalised_.empty() || job_) return;
  if (!GraphShown(kMinimalGraph)) {
    StartStages([this] {
      if (GraphShown(kMinimalGraph)) ExportGrammar();
    });
    return;
  }
  std::string proposal;
  if (ProjectFile().size() >= 4) proposal = ProjectFile().substr(0, ProjectFile().size() - 4) + "_grammar";
  std::optional<std::string> path = dialogs_.AskSaveFile("Grammar (*.txt)|*.txt", proposal);
  if (!path) return;
  std::string file = WithExtension(*path, "txt");
  std::string err;
  if (!ludrix::WriteFileAtomically(file, ludrix::RegularGrammarText(graphs_[kMinimalGraph].document->Automaton()),
                                   &err)) {
    prompter_.Message(err);
    return;
  }
  if (!HandOver(launcher_, "Tarnik", file, &err)) prompter_.Message(err);
}

// ---------------------------------------------------------------- simulation

namespace {

// States, moves and labels: what a gesture on a graph must leave alone.
size_t Structure(const ludrix::TAutomaton& a) {
  size_t count = a.Automaton.States.size();
  for (const auto& s : a.Automaton.States) {
    count += s->Transitions.size() << 20;
    for (const auto& t : s->Transitions) count += t->Conditions.size() << 40;
  }
  return count;
}

}  // namespace

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == simulation_ && event->type() == QEvent::KeyRelease && dirty_from_ >= 0) {
    // only the paragraphs the keys changed are matched again
    HighlightRange(dirty_from_, dirty_to_);
    dirty_from_ = -1;
    dirty_to_ = -1;
  }
  // The graphs show what the pipeline built: states may be dragged, as in
  // the automaton editor, but the editor's gesture that draws a new move
  // from a state's ring is taken back when the button is released.
  for (int i = 0; i < kGraphCount; ++i) {
    if (watched != graphs_[i].view) continue;
    ludrix::TAutomaton& a = graphs_[i].document->Automaton();
    if (event->type() == QEvent::MouseButtonPress) structure_before_press_ = Structure(a);
    if (event->type() == QEvent::MouseButtonRelease) {
      QTimer::singleShot(0, this, [this, i, before = structure_before_press_] {
        ludrix::TAutomaton& shown = graphs_[i].document->Automaton();
        if (Structure(shown) == before) return;
        // the gesture may have recorded more than one step (the move, then its label)
        while (Structure(shown) != before && shown.CanUndo()) shown.Undo();
        graphs_[i].editor->SetAutomaton(&shown);
        graphs_[i].view->Redraw();
      });
    }
  }
  return ProgramWindow::eventFilter(watched, event);
}

void TMainForm::Highlight() {
  HighlightRange(0, simulation_->document()->characterCount());
  // what was typed before is matched now
  dirty_from_ = -1;
  dirty_to_ = -1;
}

void TMainForm::HighlightRange(int from, int to) {
  QTextDocument* document = simulation_->document();
  // Formatting is no edit the user could take back; recorded, a megabyte
  // of highlighted text would fill the undo stack at every key.
  document->setUndoRedoEnabled(false);
  // No symbol holds a line break, so no match crosses one: the paragraphs
  // that hold the range are matched on their own.
  QTextBlock first = document->findBlock(std::max(0, from));
  QTextBlock last = document->findBlock(std::max(0, std::min(to, document->characterCount() - 1)));
  if (!first.isValid()) return;
  if (!last.isValid()) last = document->lastBlock();
  const int start = first.position();
  const int end = last.position() + last.length() - 1;  // without the last paragraph's separator
  highlighting_ = true;
  bool modified = document->isModified();
  QTextCursor keep = simulation_->textCursor();
  QTextCursor cursor(document);
  cursor.beginEditBlock();
  QTextCharFormat plain;
  plain.setForeground(Qt::black);
  plain.setFontWeight(QFont::Normal);
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.mergeCharFormat(plain);
  QTextCharFormat matched;
  matched.setForeground(Qt::blue);
  matched.setFontWeight(QFont::Bold);
  QString text = cursor.selectedText();  // paragraph separators as U+2029
  for (const auto& [at, length] : FindMatches(SearchPattern(normalised_, Alphabet()), text)) {
    cursor.setPosition(start + at);
    cursor.setPosition(start + at + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(matched);
  }
  cursor.endEditBlock();
  simulation_->setTextCursor(keep);
  document->setModified(modified);
  highlighting_ = false;
}

void TMainForm::WatchSimulationDocument() {
  connect(simulation_->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
    if (highlighting_) return;
    dirty_from_ = dirty_from_ < 0 ? position : std::min(dirty_from_, position);
    dirty_to_ = std::max(dirty_to_, position + added);
  });
}

void TMainForm::ReplaceAllClick() {
  std::optional<std::string> value = ask_text(Text(kReplaceWith), Text(kValue), "");
  if (!value || value->empty()) return;
  ReplaceText(ReplaceMatches(SearchPattern(normalised_, Alphabet()), simulation_->toPlainText(), Q(*value)));
}

std::unique_ptr<QTextDocument> TMainForm::SwapSimulationDocument(QTextDocument* next) {
  QTextDocument* old = simulation_->document();
  disconnect(old, nullptr, this, nullptr);
  // a document the editor is parent of is deleted when the editor gets
  // another one; this one lives on as the last version
  old->setParent(nullptr);
  next->setParent(simulation_);
  simulation_->setDocument(next);
  WatchSimulationDocument();
  return std::unique_ptr<QTextDocument>(old);
}

void TMainForm::ReplaceText(const QString& text) {
  // The text as it was stays whole, formatting and all, as the last
  // version: the editor gets a new document instead of a copy being made
  // of the old one, which for a megabyte of highlighted text would take
  // longer than the replacement itself.
  auto* next = new QTextDocument;
  next->setDefaultFont(simulation_->document()->defaultFont());
  next->setPlainText(text);
  last_version_ = SwapSimulationDocument(next);
  back_version_button_->setEnabled(true);
  Highlight();
}

void TMainForm::KeepMatchedClick() {
  ReplaceText(KeepMatched(SearchPattern(normalised_, Alphabet()), simulation_->toPlainText()));
}

void TMainForm::BackToLastVersionClick() {
  if (!last_version_) return;
  SwapSimulationDocument(last_version_.release());
  back_version_button_->setEnabled(false);
}

bool TMainForm::BackEnabled() const { return back_version_button_->isEnabled(); }

void TMainForm::LoadInputFileClick() {
  std::optional<std::string> path = dialogs_.AskOpenFile("All Files *.*|*.*");
  if (!path) return;
  std::string contents, err;
  if (!ludrix::ReadWholeFile(*path, &contents, &err)) {
    prompter_.Message(err);
    return;
  }
  simulation_->setPlainText(QString::fromUtf8(contents.data(), static_cast<int>(contents.size())));
  Highlight();
}

// ---------------------------------------------------------------- project

ludrix::SorvelProject TMainForm::CurrentProject() const {
  ludrix::SorvelProject project;
  project.alphabet = Alphabet();
  project.expression = Expression();
  if (graphs_[kEpsilonGraph].filled) {
    project.epsilon = std::make_unique<ludrix::TAutomaton>();
    project.epsilon->Automaton = ludrix::CopyAutomaton(graphs_[kEpsilonGraph].document->Automaton().Automaton);
  }
  if (graphs_[kMinimalGraph].filled) {
    project.minimal = std::make_unique<ludrix::TAutomaton>();
    project.minimal->Automaton = ludrix::CopyAutomaton(graphs_[kMinimalGraph].document->Automaton().Automaton);
  }
  project.simulation = ludrix::RichTextToString(DocumentParagraphs(*simulation_->document()));
  return project;
}

std::string TMainForm::CurrentProjectText() const { return SorvelProjectText(CurrentProject(), !normalised_.empty()); }

std::string TMainForm::SchemaPath() const { return ludrix::DataFolder() + "Sorvel.xsd"; }

bool TMainForm::DocumentModified() const { return CurrentProjectText() != saved_text_; }

void TMainForm::NewDocument() {
  CancelRun();
  show_timer_->stop();
  expression_edit_->clear();
  second_edit_->clear();
  FillAlphabetList({});
  simulation_->clear();
  last_version_.reset();
  back_version_button_->setEnabled(false);
  comparison_answer_.clear();
  HideGraphs();
  Normalise();
  saved_text_ = CurrentProjectText();
  ShowPage(kAlphabetPage);
}

bool TMainForm::LoadDocument(const std::string& path, std::string* notes, std::string* err) {
  if (notes) notes->clear();
  ludrix::SorvelProject project;
  std::string reason;
  if (!ludrix::LoadSorvelProject(path, SchemaPath(), &project, &reason)) {
    if (err) *err = reason.empty() ? std::string() : Text(kErrorInXmlFile) + reason;
    return false;
  }
  CancelRun();
  show_timer_->stop();
  second_edit_->clear();
  comparison_answer_.clear();
  last_version_.reset();
  back_version_button_->setEnabled(false);
  FillAlphabetList(project.alphabet);
  expression_edit_->blockSignals(true);
  expression_edit_->setText(Q(project.expression));
  expression_edit_->blockSignals(false);
  HideGraphs();
  FillGraph(kEpsilonGraph, std::move(project.epsilon));
  FillGraph(kMinimalGraph, std::move(project.minimal));
  if (GraphShown(kEpsilonGraph) || GraphShown(kMinimalGraph))
    ShowGraph(GraphShown(kMinimalGraph) ? kMinimalGraph : kEpsilonGraph);
  FillDocument(*simulation_->document(), ludrix::StringToRichText(project.simulation));
  simulation_->document()->setModified(false);
  Normalise();
  saved_text_ = CurrentProjectText();
  return true;
}

bool TMainForm::SaveDocument(const std::string& path, const std::string&, std::string* err) {
  std::string text = CurrentProjectText();
  if (!ludrix::WriteFileAtomically(path, text, err)) return false;
  saved_text_ = text;
  return true;
}

void TMainForm::OnFirstShow() {
  if (!initial_file_.empty()) OpenProject(initial_file_);
}

}  // namespace sorvel
