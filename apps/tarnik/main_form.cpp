// Tarnik's pages inside the shared program window.  The six page slots
// are, in order: the introduction, "Language Basics", "Define Grammar",
// "Derive a sentence", "First && Follow" and "Formal definition".
//
// The frame's own controls keep the identifiers Tarnik's language file has
// always given them (Exit is 25 here, Help 26), so the shared table of
// identifiers is set to them; Back and Next have no text of their own.
#include "main_form.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>

#include "definition_page.h"
#include "derive_page.h"
#include "first_follow_page.h"
#include "grammar/grammar.h"
#include "grammar_document.h"
#include "grammar_page.h"
#include "language_basics_page.h"
#include "tarnik_messages.h"
#include "ui/image_export_window.h"
#include "ui/start_page.h"
#include "ui/text_question.h"

namespace tarnik {

using ludrix::grammar::TGrammar;
using namespace ludrix::ui;

namespace {

// Indexed by the Page values. On a tab "&&" shows as one ampersand, because a single & would mark
// a shortcut key.
const char* const kPageCaptions[] = {"Tarnik",          "Language Basics",  "Define Grammar", "Derive a sentence",
                                     "First && Follow", "Formal definition"};

// A text of the language file arrives as written in the file, with &, <
// and > escaped; captions show it plain.
QString PlainText(QString value) {
  // &amp; is replaced last, so "&amp;lt;" becomes "&lt;" and not "<"; "First &amp;&amp; Follow"
  // becomes "First && Follow".
  return value.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
}

FrameTextIds TarnikFrameTexts() {
  FrameTextIds ids;
  ids.open_tool = 10, ids.save_tool = 11, ids.undo_tool = 12, ids.redo_tool = 13, ids.new_tool = 18;
  // Zero is given to the controls that take no text: the notepad, the web site button, Back and
  // Next.
  ids.notepad = 0;
  ids.file_menu = 20, ids.new_project = 21, ids.open_project = 22, ids.save_project = 23, ids.save_project_as = 24;
  ids.exit = 25, ids.help_menu = 26, ids.online_help = 27, ids.wizard = 28, ids.change_language = 29, ids.about = 30;
  // The FAQ menu entry and the start page's FAQ button share text 105.
  ids.online_faq = 105;
  ids.project_heading = 100, ids.wizard_button = 101, ids.new_button = 102, ids.open_button = 103;
  ids.help_heading = 104, ids.faq_button = 105, ids.wizard_explanation = 106, ids.new_explanation = 107;
  ids.open_explanation = 108, ids.faq_explanation = 109, ids.web_site_button = 0, ids.web_site_explanation = 110;
  ids.tip_heading = 111;
  ids.wizard_close = 81, ids.wizard_previous = 82, ids.wizard_next = 83;
  ids.back = 0, ids.next = 0;
  ids.save_question = kSaveQuestion, ids.loss_question = kLossQuestion;
  return ids;
}

ProgramInfo TarnikInfo() {
  ProgramInfo info = ProgramInfo::Standard("Tarnik", "1.50", "Grammars for teaching.", 6);
  // Pairs of description and pattern separated by |; saving offers the same choices.
  info.open_filter = "Tarnik *.txt|*.txt|YACC  *.y|*.y|All Files *.*|*.*";
  info.save_filter = info.open_filter;
  info.frame_texts = TarnikFrameTexts();
  info.save_question = kSaveQuestion;
  info.loss_question = kLossQuestion;
  return info;
}

// Step k of the wizard shows text 180 + k and opens its page.
std::vector<WizardStep> TarnikWizard() {
  // The intro opens step 0, the grammar page steps 1 to 5, the derive page steps 6 and 7, the
  // definition page step 8, and the intro the last step.
  const TMainForm::Page pages[] = {TMainForm::kIntroPage,   TMainForm::kGrammarPage, TMainForm::kGrammarPage,
                                   TMainForm::kGrammarPage, TMainForm::kGrammarPage, TMainForm::kGrammarPage,
                                   TMainForm::kDerivePage,  TMainForm::kDerivePage,  TMainForm::kDefinitionPage,
                                   TMainForm::kIntroPage};
  std::vector<WizardStep> steps;
  for (int k = 0; k < 10; ++k) steps.push_back({kWizardFirst + k, pages[k]});
  return steps;
}

}  // namespace

TMainForm::TMainForm(ludrix::Prompter& prompter, ludrix::SettingsStore& settings, FileDialogs& dialogs,
                     ProgramLauncher& launcher, std::optional<std::string> file, QWidget* parent)
    : ProgramWindow(TarnikInfo(), prompter, settings, dialogs, TarnikMessages(), parent),
      launcher_(launcher),
      start_file_(std::move(file)) {
  setObjectName("MainForm");
  // Order matters: SetDocument needs the grammar page's document, and RegisterTexts needs the
  // pages, actions and wizard built above.
  BuildIntroPage();
  BuildPages();
  BuildToolBar();
  BuildWizard();
  // The project is the grammar text alone, which has no place for notes.
  NotepadButton()->setVisible(false);
  SetDocument(&grammar_page_->Document());
  RegisterTexts();
  FinishSetup();
  ShowPage(kIntroPage);
  // The first rebuild comes after on_changed is set, so GrammarChanged gives the validate action
  // its first icon for the starting text.
  grammar_page_->RebuildGrammar();
  resize(1000, 700);
}

TMainForm::~TMainForm() {
  // The rebuild callback and the drop filter are detached first, so neither calls into this window
  // while it is being torn down.
  grammar_page_->on_changed = nullptr;
  grammar_page_->Editor()->viewport()->removeEventFilter(this);
}

// ---------------------------------------------------------------- pages

// Every page scrolls when the window is smaller than the page needs (an
// 800 x 600 screen).
static QScrollArea* Scrolled(QWidget* page) {
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  // The page is stretched to the area, and scroll bars appear only when the area is smaller than
  // the page.
  scroll->setWidgetResizable(true);
  scroll->setWidget(page);
  return scroll;
}

// A page with the row of Back (and Next) below it.
static QWidget* WithNavigation(QWidget* page, QWidget* navigation) {
  auto* frame = new QWidget;
  auto* layout = new QVBoxLayout(frame);
  // The scrolled page has no outer margin; only the navigation row is inset, 9 px at the sides and
  // bottom.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Scrolled(page), 1);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(9, 0, 9, 9);
  row->addWidget(navigation);
  layout->addLayout(row);
  return frame;
}

void TMainForm::BuildIntroPage() {
  StartPage::Contents contents;
  contents.title = "Tarnik";
  contents.subtitle = "Write context-free grammars, derive sentences, check LL(1) and hand grammars on.";
  contents.project_heading = "Tarnik Project:";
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
  // The intro card's button is the way to the basics page.
  connect(basics_button_, &QPushButton::clicked, this, [this] { ShowPage(kBasicsPage); });
  AddPage(kIntroPage, Scrolled(start), kPageCaptions[kIntroPage]);
}

void TMainForm::BuildPages() {
  basics_ = new LanguageBasicsPage(prompter_, texts_);
  AddPage(kBasicsPage, Scrolled(basics_), kPageCaptions[kBasicsPage]);
  grammar_page_ = new TGrammarPage(prompter_, texts_);
  grammar_page_->ask_new_name = [this](const std::string& old_name) {
    // The grammar page's rename asks through the window's text question; a cancel gives no name.
    return Question().AskText("New name...", "Name:", old_name);
  };
  grammar_page_->on_changed = [this](bool valid) { GrammarChanged(valid); };
  // Drops land on the viewport, not on the editor widget itself; the destructor removes this
  // filter.
  grammar_page_->Editor()->viewport()->installEventFilter(this);
  AddPage(kGrammarPage, WithNavigation(grammar_page_, NavigationBar(true)), kPageCaptions[kGrammarPage]);
  // The later pages hold the grammar page by reference and read its grammar and text from it.
  derive_page_ = new TDerivePage(*grammar_page_, *Background(), prompter_, texts_);
  derive_page_->on_export_tree = [this] { OpenTreeExport(); };
  AddPage(kDerivePage, WithNavigation(derive_page_, NavigationBar(true)), kPageCaptions[kDerivePage]);
  first_follow_page_ = new TFirstFollowPage(*grammar_page_, prompter_, texts_);
  AddPage(kFirstFollowPage, WithNavigation(first_follow_page_, NavigationBar(true)), kPageCaptions[kFirstFollowPage]);
  definition_page_ = new TDefinitionPage(*grammar_page_, prompter_, texts_, dialogs_);
  definition_page_->proposed_name = [this](const std::string& suffix) { return ProposedFileName(suffix, "Grammar"); };
  AddPage(kDefinitionPage, WithNavigation(definition_page_, NavigationBar(false)), kPageCaptions[kDefinitionPage]);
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
}

void TMainForm::BuildWizard() {
  AddIntroductionWizard(TarnikWizard());
  Wizard()->setWindowTitle("Wizard");
}

void TMainForm::RegisterTexts() {
  TextTargets& t = Targets();
  ImageExportWindow* export_window = ExportWindow();
  t.Property(50, export_window, "windowTitle");
  t.Caption(51, export_window->ResolutionLabel());
  t.Caption(52, export_window->FormatLabel());
  t.Caption(53, export_window->ExportButton());
  // Text ids 1 to 6 name the tabs in an order unlike the tab order: id 2 is Define Grammar and id
  // 6 is Language Basics.
  const Page caption_pages[] = {kIntroPage, kGrammarPage, kDerivePage, kDefinitionPage, kFirstFollowPage, kBasicsPage};
  for (int id = 1; id <= 6; ++id) {
    // the language file gives plain texts with XML escapes ("&amp;&amp;")
    t.Custom(id, [this, page = caption_pages[id - 1]](const QString& value) {
      // The tab index is looked up on each call, so the caption reaches the right tab whatever the
      // tab order.
      Pages()->setTabText(Pages()->indexOf(PageWidget(page)), PlainText(value));
    });
  }
  t.Caption(14, validate_action_);
  t.Caption(15, regular_action_);
  t.Caption(16, quenby_action_);
  t.Caption(17, kelvane_action_);
  t.ToolTip(12, UndoAction());
  t.ToolTip(13, RedoAction());
  t.Property(80, Wizard(), "windowTitle");
  t.Caption(98, basics_heading_);
  t.Caption(99, basics_button_);
  t.Caption(330, Start()->PartWidget(StartPage::Part::Subtitle));
  // Ids 84 to 88 are forwarded to the basics page, which maps each to its own caption.
  for (int id = 84; id <= 88; ++id) t.Custom(id, [this, id](const QString& v) { basics_->SetText(id, v); });
  // Messages and wizard steps are plain text, which the language file
  // gives XML-escaped ("-&gt;"); the hint panel alone is HTML.
  for (int id : texts_.Ids())
    if (id != kHintHtml) t.Custom(id, [this, id](const QString& v) { texts_.Set(id, PlainText(v).toStdString()); });
  grammar_page_->RegisterTexts(t);
  derive_page_->RegisterTexts(t);
  first_follow_page_->RegisterTexts(t);
  definition_page_->RegisterTexts(t);
}

// ---------------------------------------------------------------- document

// New and Open replace the text, which drops every result of the old one
// (the grammar page's rebuild); the grammar page is shown to work on.
void TMainForm::NewDocument() {
  // Any running derivation is cancelled before the base class replaces the text.
  derive_page_->CancelDerivation();
  ProgramWindow::NewDocument();
  ShowPage(kGrammarPage);
}

bool TMainForm::LoadDocument(const std::string& path, std::string* notes, std::string* err) {
  // On failure the page stays as it was; the message is left in err by the base class.
  if (!ProgramWindow::LoadDocument(path, notes, err)) return false;
  ShowPage(kGrammarPage);
  return true;
}

void TMainForm::OnFirstShow() {
  if (start_file_) {
    // start_file_ is emptied before opening, so a later call never opens the command-line file
    // again.
    std::optional<std::string> file = std::move(start_file_);
    start_file_.reset();
    OpenProject(*file);
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grammar_page_->Editor()->viewport() && event->type() == QEvent::Drop) {
    // a file dropped on the editor opens as the project
    auto* drop = static_cast<QDropEvent*>(event);
    // Only the first dropped URL is opened; returning true consumes the drop, so the editor does
    // not insert it as text.
    if (drop->mimeData() && drop->mimeData()->hasUrls() && !drop->mimeData()->urls().isEmpty()) {
      OpenProject(drop->mimeData()->urls().first().toLocalFile().toStdString());
      return true;
    }
  }
  return ProgramWindow::eventFilter(watched, event);
}

void TMainForm::GrammarChanged(bool valid) {
  // The icon changes only when validity differs from the one shown, or when there is no icon yet,
  // as on the first call.
  if (valid != shown_valid_ || validate_action_->icon().isNull()) {
    shown_valid_ = valid;
    validate_action_->setIcon(style()->standardIcon(valid ? QStyle::SP_DialogApplyButton
                                                          : QStyle::SP_MessageBoxWarning));
  }
  // Results of the old text are dropped. The definition page is refreshed now only if visible;
  // otherwise PageChange refreshes it when it is entered.
  first_follow_page_->Clear();
  derive_page_->GrammarChanged();
  if (ActivePage() == kDefinitionPage) definition_page_->Refresh();
}

// Only these two pages compute their content on entry.
void TMainForm::PageChange() {
  if (ActivePage() == kDefinitionPage) definition_page_->Refresh();
  if (ActivePage() == kFirstFollowPage) first_follow_page_->Refresh();
}

// ---------------------------------------------------------------- tool bar

bool TMainForm::ValidateGrammar() {
  // Shows the grammar page, where the findings are marked, when called from the intro.
  if (ActivePage() == kIntroPage) ShowPage(kGrammarPage);
  return grammar_page_->ValidateGrammar();
}

void TMainForm::IsRegular() {
  if (ActivePage() == kIntroPage) ShowPage(kGrammarPage);
  grammar_page_->IsRegular();
}

void TMainForm::OpenTreeExport() {
  // Does nothing unless the derive page shows a tree.
  if (!derive_page_->ShownTree()) return;
  ExportWindow()->Open(derive_page_->TreePicture(), ProposedFileName("_tree", "tree"));
}

void TMainForm::ExportToQuenby() {
  // UsableGrammar shows and marks any error itself; the save dialog comes only afterwards.
  if (!grammar_page_->UsableGrammar()) return;
  auto path = dialogs_.AskSaveFile("Quenby Files|*.xml", ProposedFileName("_quenby.xml", "Grammar"));
  if (!path) return;
  // A separate grammar is parsed from the current text, with the prompter for its own messages.
  TGrammar g(&prompter_);
  g.ParseGrammar(grammar_page_->Text());
  if (!g.ExportQuenby(*path)) return;
  std::string err;
  // Quenby is launched on the written file; a failure is reported through err.
  if (!HandOver(launcher_, "Quenby", *path, &err)) prompter_.Message(err);
}

void TMainForm::ExportToKelvane() {
  if (!grammar_page_->UsableGrammar()) return;
  TGrammar g(&prompter_);
  g.ParseGrammar(grammar_page_->Text());
  const bool regular = g.CheckRegular();
  // A left-regular grammar is not exported here. The user is offered the conversion to
  // right-regular instead, and this call exports nothing either way.
  if (regular && g.LeftRegular) {
    if (prompter_.AskYesNo(texts_.Text(kLeftToRightQuestion))) grammar_page_->LeftToRightRegular();
    return;
  }
  auto path = dialogs_.AskSaveFile("Kelvane|*.xml|All Files *.*|*.*",
                                   ProposedFileName(regular ? "_nea.xml" : "_nka.xml", "Grammar"));
  if (!path) return;
  std::string err;
  // The automaton is written first; Kelvane is launched only when that succeeds.
  if (!g.ExportAutomaton(*path, &err)) {
    prompter_.Message(err);
    return;
  }
  if (!HandOver(launcher_, "Kelvane", *path, &err)) prompter_.Message(err);
}

}  // namespace tarnik
