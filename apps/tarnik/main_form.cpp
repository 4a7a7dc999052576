// Tarnik's pages inside the shared program window.  The six page slots
// are, in order: the introduction, "Language Basics", "Define Grammar",
// "Derive a sentence", "First && Follow" and "Formal definition".
//
// The editor's own undo is the project's history: the project counts as
// modified exactly when the editor says so, and Undo and Redo of the tool
// bar go to the editor.  Commands that rewrite the whole text (the layouts,
// the transformations, renaming) replace it as one undoable edit.
#include "main_form.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <set>

#include "common/atomic_file.h"
#include "common/html_escape.h"
#include "derivation_runner.h"
#include "derivation_tree_view.h"
#include "grammar/first_follow_report.h"
#include "grammar/rule_diagram.h"
#include "grammar_lexer.h"
#include "language_basics_page.h"
#include "raster/image_file.h"
#include "raster/picture_file.h"
#include "raster/qpainter_canvas.h"
#include "rule_chooser.h"
#include "tarnik_messages.h"
#include "ui/image_export_window.h"
#include "ui/notepad_window.h"
#include "ui/start_page.h"

namespace tarnik {

using ludrix::grammar::DerivationRows;
using ludrix::grammar::FirstFollow;
using ludrix::grammar::GrammarMessage;
using ludrix::grammar::GrammarStatus;
using ludrix::grammar::NoOrJunctions;
using ludrix::grammar::OnlyOrJunctions;
using ludrix::grammar::SettledLayout;
using ludrix::grammar::TGrammar;
using namespace ludrix::ui;

namespace {

const char* const kPageCaptions[] = {"Tarnik",          "Language Basics",  "Define Grammar", "Derive a sentence",
                                     "First && Follow", "Formal definition"};
const int kZoomSteps[] = {25, 50, 75, 100, 125, 150, 175, 200};
constexpr int kErrorMarker = 1;
constexpr int kWarningMarker = 2;
// Grammars with fewer rules refresh their symbol list and highlighting on
// every keystroke; longer ones when typing pauses.
constexpr size_t kImmediateViews = 300;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A text of the language file arrives as written in the file, with &, <
// and > escaped; captions show it plain.
QString PlainText(QString value) {
  return value.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
}
std::string S(const QString& s) { return s.toStdString(); }

ProgramInfo TarnikInfo() {
  ProgramInfo info;
  info.name = "Tarnik";
  info.credits = "Tarnik v 1.50\n\nGrammars for teaching.\nPart of the Ludrix suite.";
  info.page_count = 6;
  info.open_filter = "Tarnik *.txt|*.txt|YACC  *.y|*.y|All Files *.*|*.*";
  info.save_filter = "Tarnik *.txt|*.txt|YACC  *.y|*.y|All Files *.*|*.*";
  info.save_question = kSaveQuestion;
  info.loss_question = kLossQuestion;
  info.refresh_milliseconds = 200;
  info.collects_tips = true;
  return info;
}

// A text file holds no NUL and no control characters other than tab, line
// feed, carriage return and form feed.  Text that is not UTF-8 is read as
// Latin-1 (older grammar files), so only binary data is refused.
bool LooksLikeText(const std::string& data) {
  for (unsigned char c : data)
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') return false;
  return true;
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

std::string SetText(const ludrix::grammar::SymbolSet& set) {
  std::string text;
  for (const auto& x : set) text += (text.empty() ? "" : ", ") + (x == ludrix::grammar::kEndMarker ? "$" : x);
  return "{" + text + "}";
}

// A form of a long derivation is cut in its middle for the table: a cell
// of thousands of symbols says nothing, and thousands of them would hold
// the window up.
std::string Elided(const std::string& form) {
  constexpr size_t kKeep = 120;
  if (form.size() <= 2 * kKeep + 5) return form;
  return form.substr(0, kKeep) + " \u2026 " + form.substr(form.size() - kKeep);
}

QToolButton* ToolButton(const QString& text, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

}  // namespace

TMainForm::TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, FileDialogs& dialogs,
                     ProgramLauncher& launcher, std::optional<std::string> file, QWidget* parent)
    : ProgramWindow(TarnikInfo(), prompter, settings, dialogs, TarnikMessages(), parent),
      launcher_(launcher),
      start_file_(std::move(file)) {
  setObjectName("MainForm");
  grammar_.SetPrompter(&prompter_);
  runner_ = new DerivationRunner(this);
  runner_->on_finished = [this](DerivationResult r) { DerivationFinished(std::move(r)); };
  open_with_system = [](const std::string& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path))); };
  ask_new_name = [this](const std::string& old_name) -> std::optional<std::string> {
    bool ok = false;
    QString answer = QInputDialog::getText(this, "New name...", "Name:", QLineEdit::Normal, Q(old_name), &ok);
    if (!ok) return std::nullopt;
    return S(answer);
  };

  BuildIntroPage();
  basics_ = new LanguageBasicsPage(prompter_, texts_);
  AddPage(kBasicsPage, basics_, kPageCaptions[kBasicsPage]);
  BuildGrammarPage();
  BuildDerivePage();
  BuildFirstFollowPage();
  BuildDefinitionPage();
  BuildToolBar();
  BuildProcessingWindow();
  BuildWizard();
  // The project is the grammar text alone, which has no place for notes.
  NotepadButton()->setVisible(false);

  RegisterTexts();
  FinishSetup();
  ShowPage(kIntroPage);
  RebuildGrammar();
  resize(1000, 700);
}

TMainForm::~TMainForm() {
  runner_->on_finished = nullptr;
  if (editor_) editor_->viewport()->removeEventFilter(this);
}

std::string TMainForm::T(int id) const { return texts_.Text(id); }
void TMainForm::Tell(int id) { prompter_.Message(T(id)); }

// ---------------------------------------------------------------- pages

void TMainForm::BuildIntroPage() {
  StartPage::Contents contents;
  contents.title = "Tarnik";
  contents.subtitle = "Write context-free grammars, derive sentences, check LL(1) and hand grammars on.";
  contents.project_heading = "Tarnik Project:";
  contents.languages = {{"English", "ENGLISH"}, {"Deutsch", "GERMAN"}, {"Polski", "POLISH"}};
  contents.wizard = true;
  contents.wizard_explanation = "A quick introduction to get in touch with Tarnik";
  StartPage* start = MakeStartPage(contents);
  auto* grid = new QGridLayout(start->AddCard());
  grid->setContentsMargins(16, 12, 16, 14);
  grid->setHorizontalSpacing(12);
  basics_heading_ = new QLabel("Alphabet A, A* and L");
  basics_heading_->setObjectName("StartHeading");
  basics_button_ = new QPushButton("Experiment with alphabet A, A* and L");
  basics_button_->setStyleSheet("padding: 6px 12px;");
  grid->addWidget(basics_heading_, 0, 0, 1, 2);
  grid->addWidget(basics_button_, 1, 0);
  grid->setColumnStretch(1, 1);
  connect(basics_button_, &QPushButton::clicked, this, [this] { ShowPage(kBasicsPage); });
  start->on_wizard = [this] { ShowWizard(); };
  wizard_button_ = start->PartWidget(StartPage::Part::WizardButton);
  wizard_explanation_ = start->PartWidget(StartPage::Part::WizardExplanation);
  AddPage(kIntroPage, start, kPageCaptions[kIntroPage]);
}

void TMainForm::BuildGrammarPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* bar = new QToolBar;
  show_symbols_ = bar->addAction("Show Symbol List");
  show_symbols_->setCheckable(true);
  show_symbols_->setChecked(true);
  copy_action_ = bar->addAction("Copy", this, [this] { editor_->copy(); });
  paste_action_ = bar->addAction("Paste", this, [this] { editor_->paste(); });
  bar->addSeparator();
  insert_label_ = new QLabel(" Insert: ");
  bar->addWidget(insert_label_);
  number_action_ = bar->addAction("0..9", this, [this] { InsertNumberRule(); });
  identifier_action_ = bar->addAction("a..z", this, [this] { InsertIdentifierRule(); });
  no_or_action_ = bar->addAction("A -> x", this, [this] { FormatNoOrJunctions(); });
  only_or_action_ = bar->addAction("A -> x | y", this, [this] { FormatOnlyOrJunctions(); });
  no_or_action_->setToolTip("Format to no OR junctions");
  only_or_action_->setToolTip("Format to only OR junctions");
  number_action_->setToolTip("Add typical Number rule");
  identifier_action_->setToolTip("Add typical Identifier rule");
  bar->addSeparator();
  transformation_label_ = new QLabel(" Transformation:  ");
  bar->addWidget(transformation_label_);
  remove_epsilon_action_ = bar->addAction(QString("-%1").arg(QChar(0x03B5)), this, [this] { RemoveEpsilonRules(); });
  epsilon_start_action_ = bar->addAction(QString("+%1").arg(QChar(0x03B5)), this, [this] { AddEpsilonStart(); });
  left_right_action_ = bar->addAction("L\u2192R", this, [this] { LeftToRightRegular(); });
  chomsky_action_ = bar->addAction("CNF", this, [this] { ChomskyNormalForm(); });
  layout->addWidget(bar);

  auto* splitter = new QSplitter(Qt::Horizontal);
  auto* left = new QWidget;
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(0, 0, 0, 0);
  grammar_caption_ = new QLabel("Grammar");
  grammar_caption_->setStyleSheet("font-weight: bold; background: #dce6f5; padding: 2px;");
  left_layout->addWidget(grammar_caption_);
  editor_ = new QsciScintilla;
  editor_->setObjectName("GrammarEditor");
  lexer_ = new GrammarLexer(editor_);
  editor_->setLexer(lexer_);
  editor_->setUtf8(true);
  editor_->setEolMode(QsciScintilla::EolUnix);
  editor_->setMarginType(0, QsciScintilla::NumberMargin);
  editor_->setMarginWidth(0, "00000");
  editor_->setMarginType(1, QsciScintilla::SymbolMargin);
  editor_->setMarginWidth(1, 14);
  editor_->markerDefine(QsciScintilla::Circle, kErrorMarker);
  editor_->setMarkerBackgroundColor(QColor(0xE0, 0x20, 0x20), kErrorMarker);
  editor_->markerDefine(QsciScintilla::Circle, kWarningMarker);
  editor_->setMarkerBackgroundColor(QColor(0xF0, 0xB0, 0x00), kWarningMarker);
  editor_->setAnnotationDisplay(QsciScintilla::AnnotationBoxed);
  editor_->viewport()->installEventFilter(this);
  connect(editor_, &QsciScintilla::textChanged, this, [this] { RebuildGrammar(); });
  deferred_views_ = new QTimer(this);
  deferred_views_->setSingleShot(true);
  deferred_views_->setInterval(300);
  connect(deferred_views_, &QTimer::timeout, this, [this] {
    RefreshSymbolList();
    if (full_restyle_pending_) editor_->recolor();
    full_restyle_pending_ = false;
  });
  auto* vertical = new QSplitter(Qt::Vertical);
  vertical->addWidget(editor_);
  hint_panel_ = new QTextBrowser;
  hint_panel_->setHtml(Q(T(kHintHtml)));
  vertical->addWidget(hint_panel_);
  vertical->setStretchFactor(0, 4);
  vertical->setStretchFactor(1, 1);
  left_layout->addWidget(vertical);
  splitter->addWidget(left);

  symbol_window_ = new QWidget;
  auto* right_layout = new QVBoxLayout(symbol_window_);
  right_layout->setContentsMargins(0, 0, 0, 0);
  symbols_caption_ = new QLabel("Symbol List");
  symbols_caption_->setStyleSheet("font-weight: bold; background: #dce6f5; padding: 2px;");
  right_layout->addWidget(symbols_caption_);
  symbol_list_ = new QListWidget;
  symbol_list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  rename_action_ = new QAction("Rename selected element", symbol_list_);
  symbol_list_->addAction(rename_action_);
  connect(rename_action_, &QAction::triggered, this, [this] {
    QListWidgetItem* item = symbol_list_->currentItem();
    if (!item) return;
    const std::string old_name = S(item->data(Qt::UserRole).toString());
    const bool terminal = item->data(Qt::UserRole + 1).toBool();
    auto answer = ask_new_name(old_name);
    if (answer) RenameSymbol(old_name, terminal, *answer);
  });
  connect(symbol_list_, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem* item) { rename_action_->setEnabled(item != nullptr); });
  rename_action_->setEnabled(false);
  connect(symbol_list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    InsertSymbol(S(item->data(Qt::UserRole).toString()), item->data(Qt::UserRole + 1).toBool());
  });
  right_layout->addWidget(symbol_list_);
  splitter->addWidget(symbol_window_);
  splitter->setStretchFactor(0, 4);
  splitter->setStretchFactor(1, 1);
  connect(show_symbols_, &QAction::toggled, symbol_window_, &QWidget::setVisible);
  layout->addWidget(splitter, 1);
  layout->addWidget(NavigationBar(true));
  AddPage(kGrammarPage, page, kPageCaptions[kGrammarPage]);
}

void TMainForm::BuildDerivePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  input_label_ = new QLabel(" Input Sentence:  ");
  row->addWidget(input_label_);
  input_ = new QComboBox;
  input_->setEditable(true);
  input_->setInsertPolicy(QComboBox::NoInsert);
  input_->setMinimumWidth(260);
  input_->setObjectName("SentenceBox");
  row->addWidget(input_, 1);
  connect(input_->lineEdit(), &QLineEdit::returnPressed, this, [this] { DeriveSentence(); });
  connect(input_, &QComboBox::activated, this, [this](int) { DeriveSentence(); });
  derive_button_ = new QPushButton("Derive");
  derive_button_->setToolTip("Derive this sentence");
  connect(derive_button_, &QPushButton::clicked, this, [this] { DeriveSentence(); });
  row->addWidget(derive_button_);
  right_button_ = ToolButton("R", page);
  right_button_->setCheckable(true);
  right_button_->setToolTip("activate for right derivation");
  connect(right_button_, &QToolButton::toggled, this, [this](bool on) { SetRightmost(on); });
  row->addWidget(right_button_);
  counter_button_ = ToolButton(" 0", page);
  counter_button_->setPopupMode(QToolButton::InstantPopup);
  counter_button_->setToolTip("Select a parse tree");
  counter_button_->setMinimumWidth(60);
  counter_button_->setMenu(new QMenu(counter_button_));
  row->addWidget(counter_button_);
  // a derivation arrow and a question: the hint says it in words
  user_button_ = new QPushButton(QString("S %1 ?").arg(QChar(0x21D2)));
  user_button_->setToolTip("Derive and choose each applied rule yourself");
  connect(user_button_, &QPushButton::clicked, this, [this] { StartUserDerivation(); });
  row->addWidget(user_button_);
  table_toggle_ = ToolButton(QString(QChar(0x2630)), page);
  table_toggle_->setCheckable(true);
  table_toggle_->setChecked(true);
  table_toggle_->setToolTip("display derive table");
  row->addWidget(table_toggle_);
  copy_table_button_ = new QPushButton("LaTeX");
  copy_table_button_->setToolTip("Copy current derive table to clipboard");
  connect(copy_table_button_, &QPushButton::clicked, this, [this] { CopyDerivationTable(); });
  row->addWidget(copy_table_button_);
  export_image_button_ = new QPushButton("PNG / JPEG");
  export_image_button_->setToolTip("Export Tree Image");
  connect(export_image_button_, &QPushButton::clicked, this, [this] { OpenTreeExport(); });
  row->addWidget(export_image_button_);
  zoom_label_ = new QLabel("Zoom:");
  row->addWidget(zoom_label_);
  zoom_box_ = new QComboBox;
  for (int z : kZoomSteps) zoom_box_->addItem(QString("%1%").arg(z), z);
  zoom_box_->setCurrentIndex(3);
  connect(zoom_box_, &QComboBox::currentIndexChanged, this,
          [this](int) { tree_view_->SetZoom(zoom_box_->currentData().toInt()); });
  row->addWidget(zoom_box_);
  layout->addLayout(row);

  auto* splitter = new QSplitter(Qt::Horizontal);
  auto* tree_side = new QWidget;
  auto* tree_layout = new QVBoxLayout(tree_side);
  tree_layout->setContentsMargins(0, 0, 0, 0);
  tree_caption_ = new QLabel("Derive Tree");
  tree_caption_->setStyleSheet("font-weight: bold; background: #dce6f5; padding: 2px;");
  tree_layout->addWidget(tree_caption_);
  tree_scroll_ = new QScrollArea;
  tree_view_ = new DerivationTreeView;
  tree_scroll_->setWidget(tree_view_);
  tree_scroll_->setWidgetResizable(false);
  tree_scroll_->setBackgroundRole(QPalette::Base);
  tree_view_->on_wheel = [this](int delta) {
    zoom_box_->setCurrentIndex(std::clamp(zoom_box_->currentIndex() + delta, 0, zoom_box_->count() - 1));
  };
  tree_layout->addWidget(tree_scroll_);
  splitter->addWidget(tree_side);
  table_window_ = new QWidget;
  auto* table_layout = new QVBoxLayout(table_window_);
  table_layout->setContentsMargins(0, 0, 0, 0);
  table_caption_ = new QLabel("Derive Table");
  table_caption_->setStyleSheet("font-weight: bold; background: #dce6f5; padding: 2px;");
  table_layout->addWidget(table_caption_);
  table_ = new QTableWidget(0, 2);
  table_->setHorizontalHeaderLabels({"From", "To"});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_layout->addWidget(table_);
  splitter->addWidget(table_window_);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  splitter->setSizes({600, 400});
  connect(table_toggle_, &QToolButton::toggled, table_window_, &QWidget::setVisible);
  layout->addWidget(splitter, 1);

  auto* animation = new QHBoxLayout;
  play_button_ = ToolButton(QString(QChar(0x25B6)), page);
  play_button_->setToolTip("animate this derivation");
  step_back_button_ = ToolButton("<", page);
  step_forward_button_ = ToolButton(">", page);
  slider_ = new QSlider(Qt::Horizontal);
  slider_->setToolTip("Change animation position");
  slider_->setRange(0, 0);
  animation->addWidget(play_button_);
  animation->addWidget(step_back_button_);
  animation->addWidget(slider_, 1);
  animation->addWidget(step_forward_button_);
  layout->addLayout(animation);
  play_timer_ = new QTimer(this);
  play_timer_->setInterval(2000);
  connect(play_timer_, &QTimer::timeout, this, [this] {
    if (slider_->value() >= slider_->maximum()) {
      TogglePlay();
      return;
    }
    SetAnimationPosition(slider_->value() + 1);
  });
  connect(play_button_, &QToolButton::clicked, this, [this] { TogglePlay(); });
  connect(step_back_button_, &QToolButton::clicked, this, [this] { SetAnimationPosition(slider_->value() - 1); });
  connect(step_forward_button_, &QToolButton::clicked, this, [this] { SetAnimationPosition(slider_->value() + 1); });
  connect(slider_, &QSlider::valueChanged, this, [this](int value) {
    tree_view_->SetSteps(value / 2);
    FillTable();
  });
  layout->addWidget(NavigationBar(true));
  AddPage(kDerivePage, page, kPageCaptions[kDerivePage]);

  chooser_ = new RuleChooser(this);
  chooser_->on_apply = [this](const std::vector<TableRow>& rows, int steps) {
    (void)steps;
    rows_ = rows;
    slider_->setRange(0, 2 * static_cast<int>(rows_.size() > 0 ? rows_.size() - 1 : 0));
    slider_->setValue(slider_->maximum());
    FillTable();
  };
  chooser_->on_closed = [this] { SetDeriveControlsEnabled(true); };
}

void TMainForm::BuildFirstFollowPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  ll1_label_ = new QLabel("LL(1) Conditions:");
  check1_button_ = new QPushButton("Check Condition 1");
  check2_button_ = new QPushButton("Check Condition 2");
  ll1_button_ = new QPushButton("is LL(1) Grammar?");
  row->addWidget(ll1_label_);
  row->addWidget(check1_button_);
  row->addWidget(check2_button_);
  row->addWidget(ll1_button_);
  row->addStretch(1);
  connect(check1_button_, &QPushButton::clicked, this, [this] { CheckFirstCondition(); });
  connect(check2_button_, &QPushButton::clicked, this, [this] { CheckSecondCondition(); });
  connect(ll1_button_, &QPushButton::clicked, this, [this] { CheckLL1(); });
  layout->addLayout(row);
  ff_view_ = new QTextBrowser;
  layout->addWidget(ff_view_, 1);
  layout->addWidget(NavigationBar(true));
  AddPage(kFirstFollowPage, page, kPageCaptions[kFirstFollowPage]);
}

void TMainForm::BuildDefinitionPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  export_definition_label_ = new QLabel("Export Definition:");
  copy_definition_button_ = new QPushButton("Copy to clipboard");
  latex_button_ = new QPushButton("LaTeX Export");
  definition_file_button_ = new QPushButton("Export to file");
  row->addWidget(export_definition_label_);
  row->addWidget(copy_definition_button_);
  row->addWidget(latex_button_);
  row->addWidget(definition_file_button_);
  row->addStretch(1);
  connect(copy_definition_button_, &QPushButton::clicked, this, [this] { CopyDefinition(false); });
  connect(latex_button_, &QPushButton::clicked, this, [this] { CopyDefinition(true); });
  connect(definition_file_button_, &QPushButton::clicked, this, [this] { ExportDefinitionFile(); });
  layout->addLayout(row);
  auto* splitter = new QSplitter(Qt::Horizontal);
  definition_view_ = new QTextBrowser;
  splitter->addWidget(definition_view_);
  auto* scroll = new QScrollArea;
  diagram_ = new QLabel;
  diagram_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  diagram_->setBackgroundRole(QPalette::Base);
  diagram_->setAutoFillBackground(true);
  scroll->setWidget(diagram_);
  scroll->setWidgetResizable(true);
  splitter->addWidget(scroll);
  splitter->setSizes({500, 500});
  layout->addWidget(splitter, 1);
  layout->addWidget(NavigationBar(false));
  AddPage(kDefinitionPage, page, kPageCaptions[kDefinitionPage]);
}

void TMainForm::BuildToolBar() {
  QToolBar* bar = MainToolBar();
  // the validity icon stands beside the caption
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->addSeparator();
  validate_action_ = bar->addAction("Validate Grammar", this, [this] { ValidateGrammar(); });
  regular_action_ = bar->addAction("is regular ?", this, [this] { IsRegular(); });
  quenby_action_ = bar->addAction("Export to Quenby", this, [this] { ExportToQuenby(); });
  kelvane_action_ = bar->addAction("Export to Kelvane", this, [this] { ExportToKelvane(); });
  HelpMenu()->insertAction(HelpMenu()->actions().value(1), new QAction("Introduction Wizard", HelpMenu()));
  connect(HelpMenu()->actions().value(1), &QAction::triggered, this, [this] { ShowWizard(); });
}

void TMainForm::BuildProcessingWindow() {
  processing_ = new QDialog(this);
  processing_->setWindowTitle("Processing...");
  auto* layout = new QVBoxLayout(processing_);
  processing_label_ = new QLabel("Processing...");
  processing_cancel_ = new QPushButton("Cancel");
  layout->addWidget(processing_label_);
  layout->addWidget(processing_cancel_);
  connect(processing_cancel_, &QPushButton::clicked, this, [this] { CancelDerivation(); });
  connect(processing_, &QDialog::rejected, this, [this] { CancelDerivation(); });
  processing_timer_ = new QTimer(this);
  processing_timer_->setSingleShot(true);
  processing_timer_->setInterval(1000);
  connect(processing_timer_, &QTimer::timeout, this, [this] {
    if (Deriving()) processing_->show();
  });
}

void TMainForm::BuildWizard() {
  wizard_ = new QDialog(this);
  wizard_->setWindowTitle("Wizard");
  auto* layout = new QVBoxLayout(wizard_);
  wizard_text_ = new QLabel;
  wizard_text_->setWordWrap(true);
  wizard_text_->setMinimumSize(360, 90);
  layout->addWidget(wizard_text_, 1);
  auto* row = new QHBoxLayout;
  wizard_previous_ = new QPushButton("Previous Step");
  wizard_next_ = new QPushButton("Next Step");
  wizard_close_ = new QPushButton("Close");
  row->addWidget(wizard_previous_);
  row->addWidget(wizard_next_);
  row->addStretch(1);
  row->addWidget(wizard_close_);
  layout->addLayout(row);
  connect(wizard_previous_, &QPushButton::clicked, this, [this] { WizardStep(wizard_step_ - 1); });
  connect(wizard_next_, &QPushButton::clicked, this, [this] { WizardStep(wizard_step_ + 1); });
  connect(wizard_close_, &QPushButton::clicked, wizard_, &QDialog::hide);
}

void TMainForm::RegisterTexts() {
  TextTargets& t = Targets();
  ImageExportWindow* export_window = ExportWindow();
  t.Property(50, export_window, "windowTitle");
  t.Caption(51, export_window->ResolutionLabel());
  t.Caption(52, export_window->FormatLabel());
  t.Caption(53, export_window->ExportButton());
  const Page caption_pages[] = {kIntroPage, kGrammarPage, kDerivePage, kDefinitionPage, kFirstFollowPage, kBasicsPage};
  for (int id = 1; id <= 6; ++id) {
    // the language file gives plain texts with XML escapes ("&amp;&amp;")
    t.Custom(id, [this, page = caption_pages[id - 1]](const QString& value) {
      Pages()->setTabText(page, PlainText(value));
    });
  }
  t.Caption(10, OpenTool(), " ", " ");
  t.Caption(11, SaveTool(), " ", " ");
  t.ToolTip(12, UndoAction());
  t.Caption(12, UndoAction());
  t.ToolTip(13, RedoAction());
  t.Caption(13, RedoAction());
  t.Caption(14, validate_action_);
  t.Caption(15, regular_action_);
  t.Caption(16, quenby_action_);
  t.Caption(17, kelvane_action_);
  t.Caption(18, NewTool(), " ", " ");
  t.Caption(20, FileMenu());
  t.Caption(21, NewAction());
  t.Caption(22, OpenAction());
  t.Caption(23, SaveAction());
  t.Caption(24, SaveAsAction());
  t.Caption(25, ExitAction());
  t.Caption(26, HelpMenu());
  const QList<QAction*> help = HelpMenu()->actions();
  // Online Help, Introduction Wizard, Online FAQ, Change Language, About
  t.Caption(27, help.value(0));
  t.Caption(28, help.value(1));
  t.Caption(28, wizard_button_);
  t.Caption(29, LanguageMenu());
  for (QAction* a : help)
    if (a->text() == "About") t.Caption(30, a);
  t.ToolTip(31, show_symbols_);
  t.Caption(31, show_symbols_);
  t.ToolTip(32, copy_action_);
  t.Caption(32, copy_action_);
  t.ToolTip(33, paste_action_);
  t.Caption(33, paste_action_);
  t.Caption(34, insert_label_);
  t.ToolTip(35, number_action_);
  t.ToolTip(36, identifier_action_);
  t.ToolTip(37, no_or_action_);
  t.ToolTip(38, only_or_action_);
  t.Caption(39, grammar_caption_);
  t.Caption(40, symbols_caption_);
  t.Custom(41, [this](const QString& value) { hint_panel_->setHtml(value); });
  t.ToolTip(42, table_toggle_);
  t.Caption(43, transformation_label_);
  t.ToolTip(44, remove_epsilon_action_);
  t.ToolTip(45, epsilon_start_action_);
  t.ToolTip(46, left_right_action_);
  t.ToolTip(47, chomsky_action_);
  t.Caption(48, rename_action_);
  t.Caption(60, input_label_);
  t.ToolTip(61, derive_button_);
  t.Caption(61, derive_button_);
  t.ToolTip(62, export_image_button_);
  t.ToolTip(63, copy_table_button_);
  t.Caption(64, tree_caption_);
  t.Caption(65, table_caption_);
  t.Custom(66, [this](const QString& v) { table_->setHorizontalHeaderItem(0, new QTableWidgetItem(v)); });
  t.Custom(67, [this](const QString& v) { table_->setHorizontalHeaderItem(1, new QTableWidgetItem(v)); });
  t.Custom(68, [this](const QString& v) {
    if (!right_button_->isChecked()) right_button_->setToolTip(v);
  });
  t.Custom(69, [this](const QString& v) {
    if (right_button_->isChecked()) right_button_->setToolTip(v);
  });
  t.Caption(72, copy_definition_button_);
  t.Caption(73, definition_file_button_);
  t.Caption(74, export_definition_label_);
  t.ToolTip(75, user_button_);
  t.Custom(76, [this](const QString& v) { chooser_->SetTexts(76, v); });
  t.Custom(77, [this](const QString& v) { chooser_->SetTexts(77, v); });
  t.Custom(78, [this](const QString& v) { chooser_->SetTexts(78, v); });
  t.Custom(79, [this](const QString& v) { chooser_->SetTexts(79, v); });
  t.Property(80, wizard_, "windowTitle");
  t.Caption(81, wizard_close_);
  t.Caption(82, wizard_previous_);
  t.Caption(83, wizard_next_);
  for (int id = 84; id <= 88; ++id) t.Custom(id, [this, id](const QString& v) { basics_->SetText(id, v); });
  t.Custom(90, [this](const QString& v) {
    if (!Playing()) play_button_->setToolTip(v);
  });
  t.Custom(91, [this](const QString& v) {
    if (Playing()) play_button_->setToolTip(v);
  });
  t.ToolTip(92, slider_);
  t.ToolTip(94, step_back_button_);
  t.ToolTip(95, step_forward_button_);
  t.ToolTip(96, counter_button_);
  t.Caption(98, basics_heading_);
  t.Caption(99, basics_button_);
  t.Caption(100, Start()->PartWidget(StartPage::Part::ProjectHeading));
  t.Caption(101, wizard_button_);
  t.Caption(102, Start()->PartWidget(StartPage::Part::NewButton));
  t.Caption(103, Start()->PartWidget(StartPage::Part::OpenButton));
  t.Caption(104, Start()->PartWidget(StartPage::Part::HelpHeading));
  t.Caption(105, Start()->PartWidget(StartPage::Part::FaqButton));
  t.Caption(106, wizard_explanation_);
  t.Caption(107, Start()->PartWidget(StartPage::Part::NewExplanation));
  t.Caption(108, Start()->PartWidget(StartPage::Part::OpenExplanation));
  t.Caption(109, Start()->PartWidget(StartPage::Part::FaqExplanation));
  t.Caption(110, Start()->PartWidget(StartPage::Part::WebSiteExplanation));
  t.Caption(111, Start()->PartWidget(StartPage::Part::TipHeading));
  t.Caption(330, Start()->PartWidget(StartPage::Part::Subtitle));
  t.Caption(112, ll1_label_);
  t.Caption(113, check1_button_);
  t.Caption(114, check2_button_);
  t.Caption(115, ll1_button_);
  t.Property(116, processing_, "windowTitle");
  t.Caption(116, processing_label_);
  t.Caption(117, processing_cancel_);
}

// ---------------------------------------------------------------- document

bool TMainForm::DocumentModified() const { return editor_->isModified(); }

void TMainForm::NewDocument() {
  CancelDerivation();
  // the editor is read-only while a parse runs; its result will be dropped
  editor_->setReadOnly(false);
  editor_->clear();
  editor_->setModified(false);
  ResetDerivation();
  ShowPage(kGrammarPage);
}

bool TMainForm::LoadDocument(const std::string& path, std::string* notes, std::string* err) {
  std::string data;
  if (!ludrix::ReadWholeFile(path, &data, err)) return false;
  if (!LooksLikeText(data)) {
    *err = T(kNotText);
    return false;
  }
  QString text = QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size()));
  if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(data.data(), data.size());
  CancelDerivation();
  text.remove('\r');
  editor_->setReadOnly(false);
  editor_->setText(text);
  editor_->setModified(false);
  notes->clear();
  ResetDerivation();
  ShowPage(kGrammarPage);
  return true;
}

bool TMainForm::SaveDocument(const std::string& path, const std::string&, std::string* err) {
  if (!ludrix::WriteFileAtomically(path, S(editor_->text()), err)) return false;
  editor_->setModified(false);
  return true;
}

void TMainForm::OnFirstShow() {
  if (start_file_) {
    std::optional<std::string> file = std::move(start_file_);
    start_file_.reset();
    OpenProject(*file);
  }
}

void TMainForm::UndoClick() { editor_->undo(); }
void TMainForm::RedoClick() { editor_->redo(); }
bool TMainForm::UndoEnabled() const { return editor_ && editor_->isUndoAvailable(); }
bool TMainForm::RedoEnabled() const { return editor_ && editor_->isRedoAvailable(); }

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_->viewport() && event->type() == QEvent::Drop) {
    // a file dropped on the editor opens as the project
    auto* drop = static_cast<QDropEvent*>(event);
    if (drop->mimeData() && drop->mimeData()->hasUrls() && !drop->mimeData()->urls().isEmpty()) {
      OpenProject(S(drop->mimeData()->urls().first().toLocalFile()));
      return true;
    }
  }
  return ProgramWindow::eventFilter(watched, event);
}

void TMainForm::PageChange() {
  if (ActivePage() == kDefinitionPage) RefreshDefinition();
  if (ActivePage() == kFirstFollowPage && !ff_shown_) ShowFirstFollow(false, false, false);
}

// ---------------------------------------------------------------- editor

void TMainForm::RebuildGrammar() {
  if (rebuilding_) return;
  rebuilding_ = true;
  grammar_.ParseGrammar(S(editor_->text()));
  const bool valid = grammar_.Validate();
  if (valid != grammar_valid_ || validate_action_->icon().isNull()) {
    grammar_valid_ = valid;
    validate_action_->setIcon(style()->standardIcon(valid ? QStyle::SP_DialogApplyButton
                                                          : QStyle::SP_MessageBoxWarning));
  }
  std::set<std::string> names;
  for (const auto& r : grammar_.Rules) names.insert(r.Name);
  const bool restyle = lexer_->SetNonterminals(std::move(names));
  // A long grammar gets its symbol list and its full restyle once typing
  // pauses; the lines in view are restyled at once.
  if (grammar_.Rules.size() < kImmediateViews) {
    RefreshSymbolList();
    if (restyle) editor_->recolor();
  } else {
    if (restyle) {
      const int first = editor_->firstVisibleLine();
      const int last = std::min(editor_->lines(),
                                first + static_cast<int>(editor_->SendScintilla(QsciScintilla::SCI_LINESONSCREEN)) + 1);
      editor_->recolor(editor_->positionFromLineIndex(first, 0),
                       last >= editor_->lines() ? -1 : editor_->positionFromLineIndex(last, 0));
      full_restyle_pending_ = true;
    }
    deferred_views_->start();
  }
  if (!marked_lines_.empty()) ClearMarks();
  if (ff_shown_) {
    ff_view_->clear();
    ff_shown_ = false;
  }
  if (derivation_ || !rows_.empty() || counter_button_->text() != " 0") ResetDerivation();
  if (ActivePage() == kDefinitionPage) RefreshDefinition();
  RefreshUndoButtons();
  rebuilding_ = false;
}

void TMainForm::RefreshSymbolList() {
  std::vector<std::string> entries;
  for (const auto& r : grammar_.Rules) entries.push_back("N" + r.Name);
  std::vector<std::string> terminals = grammar_.Terminals();
  std::sort(terminals.begin(), terminals.end());
  for (const auto& t : terminals) entries.push_back("T" + t);
  if (entries == symbol_entries_) return;
  symbol_entries_ = entries;
  symbol_list_->clear();
  bool first = true;
  for (const auto& e : entries) {
    const bool terminal = e[0] == 'T';
    const QString name = Q(e.substr(1));
    QString caption = terminal ? "'" + name + "'" : name;
    if (caption.size() > 50) caption = caption.left(50);
    auto* item = new QListWidgetItem(caption, symbol_list_);
    item->setData(Qt::UserRole, name);
    item->setData(Qt::UserRole + 1, terminal);
    item->setForeground(terminal ? QColor(0, 0, 0xB0) : QColor(0xB0, 0, 0));
    if (!terminal && first) {
      item->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
      first = false;
    }
  }
}

void TMainForm::InsertSymbol(const std::string& symbol, bool terminal) {
  int line, index;
  editor_->getCursorPosition(&line, &index);
  const QString text = editor_->text(line);
  QString insert = terminal ? Q("'" + symbol + "'") : Q(symbol);
  if (index > 0 && text.at(index - 1) != ' ') insert.prepend(' ');
  if (index >= text.size() || (text.at(index) != ' ')) insert.append(' ');
  // a line break after the caret counts as no space
  if (index < text.size() && (text.at(index) == '\n' || text.at(index) == '\r') && !insert.endsWith(' '))
    insert.append(' ');
  editor_->insert(insert);
  editor_->setCursorPosition(line, index + static_cast<int>(insert.size()));
  editor_->setFocus();
}

void TMainForm::InsertNumberRule() { editor_->insert("Number -> Digit Number | Digit\nDigit  -> 0|1|...|9\n"); }

void TMainForm::InsertIdentifierRule() {
  editor_->insert("Identifier -> Char Identifier | Char\nChar      -> a|b|...|z|A|B|...|Z|_\n");
}

void TMainForm::ReplaceText(const std::string& text) {
  editor_->beginUndoAction();
  editor_->selectAll();
  editor_->replaceSelectedText(Q(text));
  editor_->endUndoAction();
  editor_->setCursorPosition(0, 0);
}

void TMainForm::FormatNoOrJunctions() { ReplaceText(SettledLayout(S(editor_->text()), &NoOrJunctions)); }
void TMainForm::FormatOnlyOrJunctions() { ReplaceText(SettledLayout(S(editor_->text()), &OnlyOrJunctions)); }

void TMainForm::RemoveEpsilonRules() {
  TGrammar g;
  g.ParseGrammar(S(editor_->text()));
  g.RemoveEpsilon();
  g.RemoveUnitRules();
  ReplaceText(OnlyOrJunctions(g));
}

void TMainForm::AddEpsilonStart() {
  TGrammar g;
  g.ParseGrammar(S(editor_->text()));
  g.AddEpsilonStart();
  g.RemoveUnitRules();
  ReplaceText(OnlyOrJunctions(g));
}

void TMainForm::LeftToRightRegular() {
  TGrammar g;
  g.ParseGrammar(S(editor_->text()));
  if (!g.CheckRegular() || !g.LeftRegular) {
    Tell(kOnlyLeftLinear);
    return;
  }
  g.ToRightRegular();
  g.RemoveUnitRules();
  ReplaceText(OnlyOrJunctions(g));
}

void TMainForm::ChomskyNormalForm() {
  TGrammar g;
  g.ParseGrammar(S(editor_->text()));
  g.RemoveEpsilon();
  g.RemoveUnitRules();
  g.ToChomsky();
  g.RemoveUnitRules();
  ReplaceText(OnlyOrJunctions(g));
}

void TMainForm::RenameSymbol(const std::string& old_name, bool terminal, const std::string& new_name) {
  if (new_name.empty()) return;
  TGrammar g;
  g.ParseGrammar(S(editor_->text()));
  if (terminal)
    g.RenameTerminal(old_name, new_name);
  else
    g.RenameNonterminal(old_name, new_name);
  std::string text = OnlyOrJunctions(g);
  ReplaceText(SettledLayout(text, &OnlyOrJunctions));
}

void TMainForm::ClearMarks() {
  editor_->markerDeleteAll();
  editor_->clearAnnotations();
  marked_lines_.clear();
}

std::vector<int> TMainForm::MarkedLines() const { return marked_lines_; }

// A library status in the words of the language file.
static std::string Translated(const ludrix::TTextTable& texts, const GrammarStatus& status) {
  ludrix::grammar::GrammarMessageTexts pieces;
  pieces.no_start_symbol = texts.Text(kNoStartSymbol);
  pieces.warning_symbol = texts.Text(127);
  pieces.never_used = texts.Text(128);
  pieces.never_defined = texts.Text(136);
  pieces.undefined_characters = texts.Text(kUndefinedCharacters);
  pieces.rule = texts.Text(123);
  pieces.not_regular = texts.Text(124);
  pieces.wrong_side = texts.Text(125);
  return status.Text(pieces);
}

// Marks the lines a validation message is about: an undefined symbol where
// it is used, an unused rule where it is defined.
void TMainForm::MarkMessage(const GrammarStatus& status) {
  const bool unused = status.id == GrammarMessage::kNeverUsed;
  const std::vector<int> lines = ludrix::grammar::StatusLines(S(editor_->text()), status);
  for (int line : lines) {
    editor_->markerAdd(line, unused ? kWarningMarker : kErrorMarker);
    editor_->annotate(line, Q(Translated(texts_, status)), GrammarLexer::kComment);
    marked_lines_.push_back(line);
  }
  if (!lines.empty() && !unused) editor_->setCursorPosition(lines.front(), 0);
}

bool TMainForm::ValidateGrammar() {
  if (ActivePage() == kIntroPage) ShowPage(kGrammarPage);
  ClearMarks();
  GrammarStatus err;
  std::vector<GrammarStatus> warnings;
  const bool ok = grammar_.Validate(&err, &warnings);
  for (const auto& w : warnings) {
    MarkMessage(w);
    prompter_.Message(Translated(texts_, w));
  }
  if (!ok) {
    MarkMessage(err);
    prompter_.Message(Translated(texts_, err));
    return false;
  }
  Tell(kGrammarCorrect);
  return true;
}

// Validation before a command that needs a well-formed grammar: errors are
// shown and marked, warnings are not.
bool TMainForm::UsableGrammar() {
  GrammarStatus err;
  if (grammar_.Validate(&err, nullptr)) return true;
  ClearMarks();
  MarkMessage(err);
  prompter_.Message(Translated(texts_, err));
  return false;
}

void TMainForm::IsRegular() {
  if (ActivePage() == kIntroPage) ShowPage(kGrammarPage);
  if (!UsableGrammar()) return;
  GrammarStatus err;
  TGrammar g;
  g.ParseGrammar(S(editor_->text()));
  if (!g.CheckRegular(&err)) {
    prompter_.Message(Translated(texts_, err));
    return;
  }
  Tell(g.LeftRegular ? kLeftRegular : kRightRegular);
}

// ---------------------------------------------------------------- derivation

void TMainForm::SetSentence(const std::string& sentence) { input_->setEditText(Q(sentence)); }

bool TMainForm::Deriving() const { return runner_->Busy(); }

void TMainForm::CancelDerivation() {
  if (runner_->Busy()) runner_->Cancel();
}

void TMainForm::SetDeriveControlsEnabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{input_, derive_button_, right_button_, counter_button_,
                                                    user_button_, copy_table_button_, export_image_button_, slider_,
                                                    play_button_, step_back_button_, step_forward_button_})
    w->setEnabled(enabled);
  editor_->setReadOnly(!enabled);
}

void TMainForm::ResetDerivation() {
  if (play_timer_ && play_timer_->isActive()) TogglePlay();
  if (chooser_) chooser_->Stop();
  derivation_.reset();
  rows_.clear();
  if (!tree_view_) return;
  tree_view_->SetTree(nullptr, false);
  table_->setRowCount(0);
  slider_->setRange(0, 0);
  counter_button_->setText(" 0");
  counter_button_->setStyleSheet("");
  counter_button_->menu()->clear();
}

void TMainForm::DeriveSentence() {
  if (runner_->Busy()) return;
  if (chooser_->Active()) return;
  if (!UsableGrammar()) return;
  const std::string sentence = S(input_->currentText());
  if (input_->findText(Q(sentence)) < 0) input_->insertItem(0, Q(sentence));
  input_->setEditText(Q(sentence));
  ResetDerivation();
  SetDeriveControlsEnabled(false);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  runner_->Start(S(editor_->text()), sentence, rightmost_, 1);
  processing_timer_->start();
}

void TMainForm::DerivationFinished(DerivationResult result) {
  processing_timer_->stop();
  processing_->hide();
  QApplication::restoreOverrideCursor();
  SetDeriveControlsEnabled(true);
  // The text may have changed while the parse ran (it is read-only then,
  // but a load or New replaces it): a result of another text is dropped.
  if (result.grammar && result.grammar->Text() != grammar_.Text()) return;
  if (!result.accepted) {
    ResetDerivation();
    if (!result.cancelled && result.status.id == GrammarMessage::kUndefinedCharacters) {
      Tell(kUndefinedCharacters);
      return;
    }
    if (!result.cancelled && !result.error.empty()) prompter_.Message(T(kParseStopped) + result.error);
    Tell(kNotDerivable);
    return;
  }
  derivation_ = std::move(result.grammar);
  derived_sentence_ = result.sentence;
  ShowDerivation(&result.rows);
}

void TMainForm::ShowDerivation(std::vector<TableRow>* rows) {
  const auto& parser = derivation_->Parser;
  const auto& count = parser.Count;
  QString counter;
  if (parser.Trees.empty())
    counter = " ?";
  else if (!count.infinite && !count.saturated && count.value < 10)
    counter = " " + Q(count.Text());
  else
    counter = Q(count.Text());
  counter_button_->setText(counter);
  counter_button_->setStyleSheet(counter == " 1" ? "" : "color: red;");
  QMenu* menu = counter_button_->menu();
  menu->clear();
  menu->addSection(Q(T(kChooseTreeTitle)) + ":");
  for (int k = 1; k <= ListedTrees(); ++k) {
    QAction* a = menu->addAction(QString::number(k), this, [this, k] { ChooseTree(k); });
    a->setCheckable(true);
    a->setChecked(k == derivation_->SelectedTree);
  }
  if (rows)
    rows_ = std::move(*rows);
  else
    rows_ = derivation_->Root ? DerivationRows(*derivation_->Root, rightmost_) : std::vector<TableRow>{};
  tree_view_->SetTree(derivation_->Root.get(), rightmost_);
  const int lines = derivation_->DerivationLines.Count();
  {
    const QSignalBlocker quiet(slider_);
    slider_->setRange(0, 2 * lines);
    slider_->setValue(2 * lines);
  }
  tree_view_->SetSteps(lines);
  FillTable();
}

void TMainForm::FillTable() {
  const int position = slider_->value();
  const int shown = std::min<int>(position / 2, static_cast<int>(rows_.size()) - 1);
  table_->setRowCount(0);
  if (rows_.empty()) return;
  table_->setRowCount(shown + 1);
  for (int r = 0; r <= shown; ++r) {
    const TableRow& row = rows_[static_cast<size_t>(r)];
    table_->setItem(r, 0, new QTableWidgetItem(Q(Elided(row.from))));
    const bool with_rule = r < shown || (position % 2 == 1);
    table_->setItem(r, 1, new QTableWidgetItem(with_rule ? Q(row.to) : QString()));
  }
  // measuring thousands of long forms would stall the window
  if (shown < 200) table_->resizeColumnToContents(0);
}

int TMainForm::ListedTrees() const {
  if (!derivation_) return 0;
  return std::min<int>(20, static_cast<int>(derivation_->Parser.Trees.size()));
}

QString TMainForm::TreeCounterText() const { return counter_button_->text(); }
bool TMainForm::TreeCounterRed() const { return counter_button_->styleSheet().contains("red"); }

void TMainForm::ChooseTree(int tree) {
  if (!derivation_ || runner_->Busy()) return;
  derivation_->SelectedTree = tree;
  // the parse is kept: the sentence is the one last parsed
  if (rightmost_)
    derivation_->DeriveRightmost(derived_sentence_);
  else
    derivation_->DeriveLeftmost(derived_sentence_);
  ShowDerivation();
}

void TMainForm::SetRightmost(bool rightmost) {
  rightmost_ = rightmost;
  if (right_button_->isChecked() != rightmost) right_button_->setChecked(rightmost);
  right_button_->setToolTip(Q(T(rightmost ? kRightDerivationOn : kRightDerivationOff)));
  if (derivation_ && !runner_->Busy()) ChooseTree(derivation_->SelectedTree);
}

std::vector<std::string> TMainForm::DerivationLines() const {
  std::vector<std::string> out;
  if (!derivation_) return out;
  for (int k = 0; k < derivation_->DerivationLines.Count(); ++k)
    out.push_back(Trimmed(derivation_->DerivationLines[k]));
  return out;
}

void TMainForm::SetAnimationPosition(int position) { slider_->setValue(std::clamp(position, 0, slider_->maximum())); }

bool TMainForm::Playing() const { return play_timer_->isActive(); }

void TMainForm::TogglePlay() {
  if (play_timer_->isActive()) {
    play_timer_->stop();
    play_button_->setText(QString(QChar(0x25B6)));
    play_button_->setToolTip(Q(T(90)).isEmpty() ? "Play animation" : Q(T(90)));
  } else {
    if (slider_->value() >= slider_->maximum()) slider_->setValue(0);
    play_timer_->start();
    play_button_->setText(QString(QChar(0x2016)));
    play_button_->setToolTip("Pause animation");
  }
}

// The tree as a picture for the export window: pixels painted by the tree
// view's drawing at the chosen resolution.
ludrix::PictureSource& TMainForm::TreePicture() {
  tree_picture_ = std::make_unique<ludrix::ImagePicture>([this](double scale) {
    if (!derivation_ || !derivation_->Root) return QImage();
    return DerivationTreeImage(*derivation_->Root, rightmost_, static_cast<int>(scale * 72 + 0.5));
  });
  return *tree_picture_;
}

void TMainForm::OpenTreeExport() {
  if (!derivation_ || !derivation_->Root) return;
  ExportWindow()->Open(TreePicture(), ProjectFile().empty() ? "tree" : ProposedFileName("_tree"));
}

bool TMainForm::ExportTreeImage(const std::string& path, int dpi) {
  if (!derivation_ || !derivation_->Root) return false;
  ludrix::PictureFormat format;
  std::string err;
  return ludrix::PictureFormatFromPath(path, &format) && ludrix::WritePicture(TreePicture(), format, dpi, path, &err);
}

void TMainForm::CopyDerivationTable() {
  if (!derivation_) DeriveSentence();
  if (!derivation_) return;
  SetAnimationPosition(slider_->maximum());
  const std::string table = derivation_->DerivationTable(derived_sentence_, T(kSententialForm), T(kToCaption));
  QApplication::clipboard()->setText(Q(table));
  Tell(kDerivationCopied);
}

void TMainForm::StartUserDerivation() {
  if (runner_->Busy() || chooser_->Active()) return;
  if (!UsableGrammar()) return;
  const std::string sentence = S(input_->currentText());
  TGrammar g;
  g.ParseGrammar(S(editor_->text()));
  std::string err;
  if (!g.TokenizeInput(sentence, &err)) {
    Tell(kUndefinedCharacters);
    return;
  }
  std::vector<std::string> tokens(g.Parser.Tokens.begin() + 1, g.Parser.Tokens.end());
  // the derivation so far: the rows up to the slider
  std::vector<TableRow> start;
  if (derivation_ && !rows_.empty() && derived_sentence_ == sentence) {
    const size_t steps = std::min(rows_.size() - 1, static_cast<size_t>(slider_->value() / 2));
    start.assign(rows_.begin(), rows_.begin() + static_cast<long>(steps) + 1);
    start.back().to.clear();
  }
  SetDeriveControlsEnabled(false);
  derive_button_->setEnabled(false);
  tree_view_->SetTree(nullptr, false);
  chooser_->Start(g.SymbolRules(), tokens, rightmost_, start);
}

// ---------------------------------------------------------------- First && Follow

std::vector<std::string> TMainForm::FirstFollowLines() const {
  std::vector<std::string> out;
  FirstFollow sets(grammar_.SymbolRules());
  for (const auto& r : grammar_.Rules)
    out.push_back("FIRST(" + r.Name + ") = " + SetText(sets.FirstOfNonterminal(r.Name)));
  for (const auto& r : grammar_.Rules) out.push_back("FOLLOW(" + r.Name + ") = " + SetText(sets.FollowOf(r.Name)));
  return out;
}

void TMainForm::ShowFirstFollow(bool first, bool second, bool messages) {
  if (!UsableGrammar()) return;
  using ludrix::HtmlEscape;
  FirstFollow sets(grammar_.SymbolRules());
  ludrix::grammar::ReportTexts texts{T(138), T(139), T(137)};
  std::string html = "<h3>FIRST / FOLLOW</h3><table cellpadding=3>";
  for (const auto& line : FirstFollowLines()) html += "<tr><td><tt>" + HtmlEscape(line) + "</tt></td></tr>";
  html += "</table>";
  const bool ok1 = sets.FirstConditionConflicts().empty();
  const bool ok2 = sets.SecondConditionConflicts().empty();
  // each conflict with the rule and the symbols that cause it
  std::string conflicts;
  for (const auto& c : sets.FirstConditionConflicts()) {
    const auto& rule = sets.Rules()[c.rule];
    conflicts += "<li><b>" + HtmlEscape(rule.name) + "</b>: FIRST(" +
                 HtmlEscape(ludrix::grammar::SymbolStringText(rule.alternatives[c.first], '\'')) + ") &cap; FIRST(" +
                 HtmlEscape(ludrix::grammar::SymbolStringText(rule.alternatives[c.second], '\'')) +
                 ") = " + HtmlEscape(SetText(c.intersection)) + "</li>";
  }
  for (const auto& c : sets.SecondConditionConflicts()) {
    const auto& name = sets.Rules()[c.rule].name;
    conflicts += "<li><b>" + HtmlEscape(name) + "</b>: FIRST(" + HtmlEscape(name) + ") &cap; FOLLOW(" +
                 HtmlEscape(name) + ") = " + HtmlEscape(SetText(c.intersection)) + "</li>";
  }
  if (!conflicts.empty()) html += "<ul style='color:#a00000'>" + conflicts + "</ul>";
  if (first) html += ludrix::grammar::FirstConditionReport(sets, false, texts);
  if (second && (!first || ok1)) html += ludrix::grammar::SecondConditionReport(sets, false, texts);
  ff_view_->setHtml(Q(html));
  ff_shown_ = true;
  if (!messages) return;
  if (first && second) {
    if (!ok1)
      Tell(kFirstNotFulfilled);
    else if (!ok2)
      Tell(kSecondNotFulfilled);
    else
      prompter_.Message(T(kFirstFulfilled) + "\n" + T(kSecondFulfilled));
  } else if (first) {
    Tell(ok1 ? kFirstFulfilled : kFirstNotFulfilled);
  } else if (second) {
    Tell(ok2 ? kSecondFulfilled : kSecondNotFulfilled);
  }
}

void TMainForm::CheckFirstCondition() { ShowFirstFollow(true, false, true); }
void TMainForm::CheckSecondCondition() { ShowFirstFollow(false, true, true); }
void TMainForm::CheckLL1() { ShowFirstFollow(true, true, true); }

// ---------------------------------------------------------------- definition

namespace {

// The rule diagram drawn on a QPainter canvas, on white.
QPixmap RuleDiagram(const TGrammar& g) {
  ludrix::QPainterCanvas canvas;
  const auto layout = ludrix::grammar::LayoutRuleDiagram(canvas, g);
  canvas.SetSize(layout.width, layout.height);
  canvas.brush = ludrix::Brush{ludrix::kWhite, ludrix::BrushStyle::Solid};
  canvas.FillRect(ludrix::TRect{0, 0, layout.width, layout.height});
  ludrix::grammar::DrawRuleDiagram(canvas, layout);
  return QPixmap::fromImage(canvas.Image());
}

}  // namespace

void TMainForm::RefreshDefinition() {
  const std::string text = grammar_.FormalDefinition();
  definition_view_->setHtml("<pre>" + Q(ludrix::HtmlEscape(text)) + "</pre>");
  diagram_->setPixmap(RuleDiagram(grammar_));
}

void TMainForm::CopyDefinition(bool latex) {
  if (!UsableGrammar()) return;
  const std::string text = latex ? grammar_.LatexDefinition() : grammar_.FormalDefinition();
  QApplication::clipboard()->setText(Q(text));
  Tell(kGrammarCopied);
}

void TMainForm::ExportDefinitionFile() {
  if (!UsableGrammar()) return;
  auto path = dialogs_.AskSaveFile("Textfiles *.txt|*.txt|All Files *.*|*.*", ProposedName("_definition.txt"));
  if (!path) return;
  std::string err;
  if (!ludrix::WriteFileAtomically(*path, grammar_.FormalDefinition(), &err)) {
    prompter_.Message(err);
    return;
  }
  if (open_with_system) open_with_system(*path);
}

// ---------------------------------------------------------------- exports

std::string TMainForm::ProposedName(const std::string& suffix) const {
  if (ProjectFile().empty()) return "Grammar" + suffix;
  QFileInfo info(Q(ProjectFile()));
  return S(info.path() + "/" + info.completeBaseName()) + suffix;
}

void TMainForm::ExportToQuenby() {
  if (!UsableGrammar()) return;
  auto path = dialogs_.AskSaveFile("Quenby Files|*.xml", ProposedName("_quenby.xml"));
  if (!path) return;
  TGrammar g(&prompter_);
  g.ParseGrammar(S(editor_->text()));
  if (!g.ExportQuenby(*path)) return;
  std::string err;
  if (!HandOver(launcher_, "Quenby", *path, &err)) prompter_.Message(err);
}

void TMainForm::ExportToKelvane() {
  if (!UsableGrammar()) return;
  TGrammar g(&prompter_);
  g.ParseGrammar(S(editor_->text()));
  const bool regular = g.CheckRegular();
  if (regular && g.LeftRegular) {
    if (prompter_.AskYesNo(T(kLeftToRightQuestion))) LeftToRightRegular();
    return;
  }
  auto path = dialogs_.AskSaveFile("Kelvane|*.xml|All Files *.*|*.*", ProposedName(regular ? "_nea.xml" : "_nka.xml"));
  if (!path) return;
  std::string err;
  if (!g.ExportAutomaton(*path, &err)) {
    prompter_.Message(err);
    return;
  }
  if (!HandOver(launcher_, "Kelvane", *path, &err)) prompter_.Message(err);
}

// ---------------------------------------------------------------- wizard

void TMainForm::ShowWizard() {
  wizard_->show();
  WizardStep(0);
}

void TMainForm::WizardStep(int step) {
  wizard_step_ = std::clamp(step, 0, 9);
  wizard_text_->setText(PlainText(Q(T(kWizardFirst + wizard_step_))));
  static const Page pages[] = {kIntroPage,   kGrammarPage, kGrammarPage, kGrammarPage,    kGrammarPage,
                               kGrammarPage, kDerivePage,  kDerivePage,  kDefinitionPage, kIntroPage};
  ShowPage(pages[wizard_step_]);
  wizard_previous_->setEnabled(wizard_step_ > 0);
  wizard_next_->setEnabled(wizard_step_ < 9);
}

}  // namespace tarnik
