// The program window.  The frame keeps the fixed page order even though a
// program builds only the pages whose content exists: a page that is not
// built counts as hidden, so Next and Back and a program's modes work on
// the full order and later pages slot in without renumbering.
//
// A project is "modified" when the program's document says so or when the
// notes in the Notepad changed since New, Open or Save: notes are saved
// with the project, and closing after typing them must not lose them
// without a question.  The save question on close and before Open, and
// the loss question before New, rely on that.
#include "ui/program_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>
#include <cstdlib>

#include "common/file_name.h"
#include "common/language.h"
#include "common/updater.h"
#include "common/work_folder.h"
#include "ui/about_box.h"
#include "ui/background_job.h"
#include "ui/image_export_window.h"
#include "ui/language_menu.h"
#include "ui/notepad_window.h"
#include "ui/process_job.h"
#include "ui/text_question.h"

namespace ludrix::ui {
namespace {

// QString::fromStdString reads the bytes as UTF-8, so the text of settings, paths and language
// files passes through unchanged.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The manual's pages are named after the program: help/kelvane.html.
QString ManualPage(const QString& program) { return QStringLiteral("help/") + program.toLower() + ".html"; }

}  // namespace

// Builds the default description of a program. The credits read "<name> v <version>", a blank
// line, the description, then the suite line; the About box later appends the suite's release
// under them.
ProgramInfo ProgramInfo::Standard(const QString& name, const QString& version, const QString& description,
                                  int page_count) {
  ProgramInfo info;
  info.name = name;
  info.credits = name + " v " + version + "\n\n" + description + "\nPart of the Ludrix suite.";
  info.page_count = page_count;
  // frame_texts must hold the default identifiers before the next two lines, which copy its save
  // and loss question ids into the fields that NewProject, OpenProject and closeEvent read.
  info.frame_texts = FrameTextIds{};
  info.save_question = info.frame_texts->save_question;
  info.loss_question = info.frame_texts->loss_question;
  info.collects_tips = true;
  return info;
}

ProgramWindow::ProgramWindow(ProgramInfo info, ludrix::Prompter& prompter, ludrix::SettingsStore& settings,
                             FileDialogs& dialogs, ludrix::TTextTable texts, QWidget* parent)
    : QMainWindow(parent),
      prompter_(prompter),
      settings_(settings),
      dialogs_(dialogs),
      texts_(std::move(texts)),
      info_(std::move(info)),
      random_(std::random_device{}()),
      caption_base_(info_.name) {
  // the floating windows exist before the language texts are applied
  notepad_ = new TNotepadWindow(this);
  // The Notepad starts at a fixed place and size and stays hidden until the toolbar button shows
  // it.
  notepad_->setGeometry(300, 200, 640, 340);
  notepad_->hide();
  // The suite's release under the program's own credits, the same number
  // "ludrix --version" prints and the package carries.
  about_box_ = new AboutBox(info_.credits + "\nLudrix " LUDRIX_VERSION, this);
  // info_ is initialised before this body runs, so the icon lookup can already use the program's
  // name.
  SetProgramIcon();

  pages_ = new QTabWidget(this);
  pages_->setObjectName("Pages");
  setCentralWidget(pages_);
  // One slot per page in the fixed order, each null until AddPage fills it. A null slot is what
  // PageWidget, PageShown and SetPageShown treat as a page that is not built.
  page_widgets_.assign(static_cast<size_t>(info_.page_count), nullptr);
  // Docks are switched first, so the page's own docks are already visible when PageChange runs for
  // the new page.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int) {
    ShowPageDocks();
    PageChange();
  });
  BuildMenus();
  BuildToolBar();
  refresh_timer_ = new QTimer(this);
  connect(refresh_timer_, &QTimer::timeout, this, [this] { RefreshTick(); });
  background_ = new BackgroundJob(this);
  // With a null runner the job uses its own system runner. As a child of the window it is
  // destroyed with it, and its destructor kills the child and joins the worker.
  process_ = new ProcessJob(nullptr, this);
  // question_ points either at this owned default or at a program's own TextQuestion;
  // SetTextQuestion(nullptr) falls back to this one.
  own_question_ = std::make_unique<InputDialogQuestion>(this);
  question_ = own_question_.get();
  if (info_.frame_texts) {
    const FrameTextIds& ids = *info_.frame_texts;
    // Built-in English for the three questions goes into the table only for a nonzero id that has
    // no text yet. A program's own text for that id is kept, and a language file replaces either
    // later through DispatchText.
    const std::pair<int, const char*> messages[] = {{ids.save_question, kSaveQuestionText},
                                                    {ids.loss_question, kLossQuestionText},
                                                    {ids.stop_question, kStopQuestionText}};
    for (const auto& [id, text] : messages)
      if (id && !texts_.Has(id)) texts_.Define(id, text);
  }
}

ProgramWindow::~ProgramWindow() = default;

void ProgramWindow::SetProgramIcon() {
  // The picture the menu entry shows (hicolor "kelvane"), read from the
  // data folder so the build tree and any prefix show it too.
  const QString name = info_.name.toLower();
  // The icon is optional: with no file at this path the window keeps Qt's default icon.
  const QString file = Q(ludrix::DataFolder()) + "icons/apps/" + name + ".svg";
  if (QFileInfo::exists(file)) setWindowIcon(QIcon(file));
  // Desktops match the window to its menu entry "kelvane.desktop".
  if (QGuiApplication::desktopFileName().isEmpty()) QGuiApplication::setDesktopFileName(name);
}

// ---------------------------------------------------------------- building

void ProgramWindow::BuildMenus() {
  // The menu captions start in English; EnterFrameTexts later registers each of them under its
  // identifier so the language texts replace them.
  file_menu_ = menuBar()->addMenu("File");
  file_menu_->setObjectName("FileMenu");
  new_action_ = file_menu_->addAction("New Project", this, [this] { NewProject(); });
  open_action_ = file_menu_->addAction("Open Project", this, [this] { OpenProject(); });
  save_action_ = file_menu_->addAction("Save Project", this, [this] { SaveProject(); });
  save_as_action_ = file_menu_->addAction("Save Project as ...", this, [this] { SaveProjectAs(); });
  file_menu_->addSeparator();
  // Always kCount recent-file actions, hidden until UpdateRecent gives them an entry. Each one
  // captures its index, and OpenRecentFile reads the path back from that action's text.
  for (int i = 0; i < ludrix::RecentFiles::kCount; ++i) {
    QAction* a = file_menu_->addAction(QString(), this, [this, i] { OpenRecentFile(i); });
    a->setObjectName(QString("File%1").arg(i + 1));
    a->setVisible(false);
    recent_actions_.push_back(a);
  }
  file_menu_->addSeparator();
  // Exit goes through close(), so it meets the same stop-work and save questions as closing the
  // window's frame.
  exit_action_ = file_menu_->addAction("Exit", this, [this] { close(); });

  help_menu_ = menuBar()->addMenu("Help");
  help_menu_->setObjectName("HelpMenu");
  online_help_action_ = help_menu_->addAction("Online Help", this, [this] { OpenHelp(HelpTopic::Manual); });
  online_help_action_->setShortcut(Qt::Key_F1);
  online_help_action_->setObjectName("OnlineHelpAction");
  online_faq_action_ = help_menu_->addAction("Online FAQ", this, [this] { OpenHelp(HelpTopic::Faq); });
  online_faq_action_->setObjectName("OnlineFaqAction");
  language_menu_ = help_menu_->addMenu("Change Language");
  language_menu_->setObjectName("LanguageMenu");
  about_action_ = help_menu_->addAction("About", this, [this] { about_box_->Popup(); });
}

void ProgramWindow::BuildToolBar() {
  tool_bar_ = addToolBar("Main");
  tool_bar_->setObjectName("MainToolBar");
  tool_bar_->setMovable(false);
  // The tool captions carry a space on each side; EnterFrameTexts hands Caption a space pair for
  // these same actions.
  new_tool_ = tool_bar_->addAction(" New ", this, [this] { NewProject(); });
  open_tool_ = tool_bar_->addAction(" Open ", this, [this] { OpenProject(); });
  save_tool_ = tool_bar_->addAction(" Save ", this, [this] { SaveProject(); });
  tool_bar_->addSeparator();
  undo_action_ = tool_bar_->addAction("Undo", this, [this] { UndoClick(); });
  redo_action_ = tool_bar_->addAction("Redo", this, [this] { RedoClick(); });
  undo_action_->setObjectName("UndoButton");
  redo_action_->setObjectName("RedoButton");
  // The separator is kept so SetUndoButtonsVisible can hide it together with the two buttons.
  undo_separator_ = tool_bar_->addSeparator();
  notepad_tool_ = tool_bar_->addAction("Notepad", this, [this] { ToggleNotepad(); });
  notepad_tool_->setObjectName("NotepadButton");
  // Checkable so the button shows whether the Notepad is open; RefreshTick keeps the check in step
  // even when the Notepad is hidden some other way.
  notepad_tool_->setCheckable(true);
}

void ProgramWindow::AddPage(int index, QWidget* page, const QString& caption) {
  // at() throws std::out_of_range for an index outside page_count, since the slots were sized in
  // the constructor.
  page_widgets_.at(static_cast<size_t>(index)) = page;
  // the tab goes after the tabs of the built pages before it
  int tab = 0;
  // The tab position is the count of built pages with a lower index. Example: with pages 0 and 3
  // built, adding page 2 gives tab 1, between them.
  for (int i = 0; i < index; ++i)
    if (page_widgets_[i]) ++tab;
  pages_->insertTab(tab, page, caption);
}

QWidget* ProgramWindow::PageWidget(int index) const {
  // An index outside the fixed order yields null, like a page that is not built.
  if (index < 0 || index >= static_cast<int>(page_widgets_.size())) return nullptr;
  return page_widgets_[index];
}

QWidget* ProgramWindow::NavigationBar(bool with_next) {
  // The bar has no parent here; the caller places it in a page, which then owns it.
  QWidget* bar = new QWidget;
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* back = new QPushButton("<<<");
  connect(back, &QPushButton::clicked, this, [this] { BackPage(); });
  layout->addWidget(back);
  // Every Back and Next button is recorded so that one text identifier renames all of them
  // together.
  back_buttons_.push_back(back);
  layout->addStretch();
  if (with_next) {
    auto* next = new QPushButton(">>>");
    connect(next, &QPushButton::clicked, this, [this] { NextPage(); });
    layout->addWidget(next);
    next_buttons_.push_back(next);
  }
  return bar;
}

StartPage* ProgramWindow::MakeStartPage(const StartPage::Contents& contents) {
  start_page_ = new StartPage(contents);
  start_page_->on_new = [this] { NewProject(); };
  start_page_->on_open = [this] { OpenProject(); };
  start_page_->on_faq = [this] { OpenHelp(HelpTopic::Faq); };
  start_page_->on_web_site = [this] { OpenHelp(HelpTopic::WebSite); };
  // Steps through the tips with wrap-around. C++ % keeps the sign of the left side, hence the
  // extra + n: with 4 tips, index 0 and step -1, (-1 % 4 + 4) % 4 gives 3.
  start_page_->on_tip_step = [this](int step) {
    // language_ exists only after FinishSetup; before that the arrows do nothing.
    if (!language_) return;
    const auto& all = language_->Tips();
    if (all.empty()) return;
    int n = static_cast<int>(all.size());
    tip_index_ = ((tip_index_ + step) % n + n) % n;
    start_page_->SetTip(Q(all[tip_index_]));
  };
  start_page_->on_language = [this](const std::string& name) { ChooseLanguage(name); };
  return start_page_;
}

void ProgramWindow::AddIntroductionWizard(std::vector<WizardStep> steps) {
  // The step texts are messages of the table, so the language file reaches them.
  for (const WizardStep& step : steps)
    if (!texts_.Has(step.text_id)) texts_.Define(step.text_id, step.builtin ? step.builtin : "");
  wizard_ = new IntroductionWizard(texts_, std::move(steps), this);
  // The check skips ShowPage when the page is already active, because ShowPage would otherwise run
  // PageChange again for it.
  wizard_->show_page = [this](int page) {
    if (ActivePageIndex() != page) ShowPage(page);
  };
  wizard_action_ = new QAction("Introduction Wizard", help_menu_);
  wizard_action_->setObjectName("WizardAction");
  connect(wizard_action_, &QAction::triggered, this, [this] { StartWizard(); });
  // The wizard entry goes just above Online FAQ in the Help menu.
  help_menu_->insertAction(online_faq_action_, wizard_action_);
  // The start page's wizard button is connected only if MakeStartPage ran before this call.
  if (start_page_) start_page_->on_wizard = [this] { StartWizard(); };
}

void ProgramWindow::StartWizard() {
  if (wizard_) wizard_->Start();
}

// A negative page shows the dock on every page. The object name combines the page and the count of
// docks so far, which keeps names distinct for QMainWindow::saveState.
QDockWidget* ProgramWindow::AddDock(int page, QWidget* panel, const QString& caption, Qt::DockWidgetArea area) {
  auto* dock = new QDockWidget(caption, this);
  dock->setObjectName(QString("Dock%1_%2").arg(page).arg(docks_.size()));
  dock->setWidget(panel);
  // The dock can be moved and floated but has no close button, so only page changes hide it.
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  addDockWidget(area, dock);
  docks_.push_back({page, dock});
  // Applied at once, so a dock added for a page other than the active one is hidden straight away.
  ShowPageDocks();
  return dock;
}

void ProgramWindow::ShowPageDocks() {
  const int active = ActivePageIndex();
  for (const PageDock& d : docks_) d.dock->setVisible(d.page < 0 || d.page == active);
}

// The frame's controls in the shared table of identifiers.
void ProgramWindow::EnterFrameTexts(const FrameTextIds& ids) {
  // Registers each frame control with its identifier in targets_, so a later Apply for that id
  // sets its caption or property. The wizard's controls are registered only when
  // AddIntroductionWizard ran before FinishSetup.
  TextTargets& t = targets_;
  const std::pair<int, QAction*> tools[] = {{ids.open_tool, open_tool_},
                                            {ids.save_tool, save_tool_},
                                            {ids.undo_tool, undo_action_},
                                            {ids.redo_tool, redo_action_},
                                            {ids.new_tool, new_tool_}};
  for (const auto& [id, action] : tools) t.Caption(id, action, " ", " ");
  t.Caption(ids.notepad, notepad_tool_);
  // One identifier gives both the toolbar button's caption and the Notepad's window title.
  t.Property(ids.notepad, notepad_, "windowTitle");
  const std::pair<int, QObject*> captions[] = {{ids.file_menu, file_menu_},
                                               {ids.new_project, new_action_},
                                               {ids.open_project, open_action_},
                                               {ids.save_project, save_action_},
                                               {ids.save_project_as, save_as_action_},
                                               {ids.exit, exit_action_},
                                               {ids.help_menu, help_menu_},
                                               {ids.online_help, online_help_action_},
                                               {ids.online_faq, online_faq_action_},
                                               {ids.change_language, language_menu_},
                                               {ids.about, about_action_}};
  for (const auto& [id, target] : captions) t.Caption(id, target);
  if (wizard_) {
    t.Caption(ids.wizard, wizard_action_);
    t.Property(ids.wizard, wizard_, "windowTitle");
    t.Caption(ids.wizard_close, wizard_->CloseButton());
    t.Caption(ids.wizard_previous, wizard_->PreviousButton());
    t.Caption(ids.wizard_next, wizard_->NextButton());
  }
  BackButtonsText(ids.back);
  NextButtonsText(ids.next);
  if (!start_page_) return;
  using Part = StartPage::Part;
  const std::pair<int, Part> parts[] = {{ids.project_heading, Part::ProjectHeading},
                                        {ids.wizard_button, Part::WizardButton},
                                        {ids.wizard_explanation, Part::WizardExplanation},
                                        {ids.new_button, Part::NewButton},
                                        {ids.new_explanation, Part::NewExplanation},
                                        {ids.open_button, Part::OpenButton},
                                        {ids.open_explanation, Part::OpenExplanation},
                                        {ids.help_heading, Part::HelpHeading},
                                        {ids.faq_button, Part::FaqButton},
                                        {ids.faq_explanation, Part::FaqExplanation},
                                        {ids.web_site_button, Part::WebSiteButton},
                                        {ids.web_site_explanation, Part::WebSiteExplanation},
                                        {ids.tip_heading, Part::TipHeading}};
  // PartWidget can return null for a part this start page does not have; such a part is skipped.
  for (const auto& [id, part] : parts)
    if (QWidget* w = start_page_->PartWidget(part)) t.Caption(id, w);
}

void ProgramWindow::PageCaptionText(int id, int page) {
  // The page is looked up when the text arrives, not now, so the id may be registered before the
  // page is built; an unbuilt page, or one not among the tabs, is left alone.
  targets_.Custom(id, [this, page](const QString& value) {
    QWidget* w = PageWidget(page);
    if (w && pages_->indexOf(w) >= 0) pages_->setTabText(pages_->indexOf(w), value);
  });
}

void ProgramWindow::BackButtonsText(int id) {
  // Applies to the buttons that exist when the text arrives; a bar made by NavigationBar after
  // that keeps "<<<" until the text is applied again.
  targets_.Custom(id, [this](const QString& value) {
    for (QPushButton* b : back_buttons_) b->setText(value);
  });
}

void ProgramWindow::NextButtonsText(int id) {
  targets_.Custom(id, [this](const QString& value) {
    for (QPushButton* b : next_buttons_) b->setText(value);
  });
}

void ProgramWindow::FinishSetup() {
  // The frame's targets are registered before the language object is made and initialised, so the
  // texts it dispatches already find their controls.
  if (info_.frame_texts) EnterFrameTexts(*info_.frame_texts);
  language_ = std::make_unique<ludrix::TLanguage>(
      settings_, [this](int id, const std::string& value) { DispatchText(id, value); },
      ludrix::TLanguage::Options{info_.collects_tips});
  // without the file the built-in English texts stay
  const std::string folder = ludrix::DataFolder();
  std::string language_error;
  // A failure with an empty error text is silent and keeps the built-in English; only a nonempty
  // error is shown.
  if (!language_->Initialise(folder + ludrix::LanguageFileName(info_.name.toStdString()), &language_error) &&
      !language_error.empty())
    prompter_.Message(language_error);
  FillLanguageMenu(language_menu_, *language_, [this](const std::string& name) { ChooseLanguage(name); });
  ShowRandomTip();
  refresh_timer_->start(info_.refresh_milliseconds);
  // No path here: the recent list is filled from the settings without adding an entry.
  UpdateRecent(std::nullopt);
  SetCaption();
}

// ---------------------------------------------------------------- texts

void ProgramWindow::DispatchText(int id, const std::string& value) {
  // a message keeps the text for later; a control shows it now
  texts_.Set(id, value);
  // Both happen for every id: the table keeps the text for questions and messages asked later, and
  // the targets show it on any control registered under the same id.
  targets_.Apply(id, Q(value));
}

void ProgramWindow::ShowRandomTip() {
  if (!start_page_ || !language_) return;
  // the arrows step on from the tip that is shown
  std::string tip = language_->RandomTip(random_);
  const auto& all = language_->Tips();
  auto it = std::find(all.begin(), all.end(), tip);
  // The index of the shown tip becomes the start for the arrows; a tip not found in the list
  // starts them at 0.
  tip_index_ = it == all.end() ? 0 : static_cast<int>(it - all.begin());
  start_page_->SetTip(Q(tip));
}

void ProgramWindow::ChooseLanguage(const std::string& name) {
  // After the choice the wizard, the tip and the active page's change step run again, so all three
  // take the new texts.
  language_->Choose(name);
  if (wizard_) wizard_->RefreshText();
  ShowRandomTip();
  PageChange();
}

// ---------------------------------------------------------------- pages

void ProgramWindow::SetPageShown(int page, bool shown) {
  QWidget* w = PageWidget(page);
  // A page that is not built has no tab, so there is nothing to show or hide.
  if (!w) return;
  int tab = pages_->indexOf(w);
  if (tab >= 0) pages_->setTabVisible(tab, shown);
}

bool ProgramWindow::PageShown(int page) const {
  QWidget* w = PageWidget(page);
  if (!w) return false;
  int tab = pages_->indexOf(w);
  return tab >= 0 && pages_->isTabVisible(tab);
}

void ProgramWindow::ShowPage(int page) {
  QWidget* w = PageWidget(page);
  if (!w) return;
  // setCurrentWidget emits currentChanged only when the tab changes, so for the page already shown
  // PageChange is called directly.
  if (pages_->currentWidget() == w) {
    PageChange();
  } else {
    pages_->setCurrentWidget(w);  // runs the page change
  }
}

int ProgramWindow::ActivePageIndex() const {
  // Returns 0 both when there is no current tab and when the current widget is not one of the
  // program's pages.
  QWidget* current = pages_->currentWidget();
  for (size_t i = 0; i < page_widgets_.size(); ++i)
    if (current && page_widgets_[i] == current) return static_cast<int>(i);
  return 0;
}

// Next and Back walk the tabs in their order, which is the order of the
// page indices unless a program moved a tab.
void ProgramWindow::NextPage() {
  // Hidden tabs are skipped. At the last visible tab nothing happens; there is no wrap to the
  // first.
  for (int tab = pages_->currentIndex() + 1; tab < pages_->count(); ++tab) {
    if (pages_->isTabVisible(tab)) {
      pages_->setCurrentIndex(tab);  // runs the page change
      return;
    }
  }
}

void ProgramWindow::BackPage() {
  for (int tab = pages_->currentIndex() - 1; tab >= 0; --tab) {
    if (pages_->isTabVisible(tab)) {
      pages_->setCurrentIndex(tab);
      return;
    }
  }
}

// ---------------------------------------------------------------- commands

void ProgramWindow::SetFileCommandsEnabled(bool enabled) {
  // New Project, its tool button and the start page's buttons are not in this list and stay
  // enabled.
  for (QAction* a : {open_action_, save_action_, save_as_action_, open_tool_, save_tool_}) a->setEnabled(enabled);
}

void ProgramWindow::SetCaptionBase(const QString& base) {
  caption_base_ = base;
  SetCaption();
}

// The suffix is empty for a new project and " [<path>]" after Open or Save.
void ProgramWindow::SetCaption() { setWindowTitle(caption_base_ + caption_suffix_); }

void ProgramWindow::SetUndoButtonsVisible(bool visible) {
  undo_action_->setVisible(visible);
  redo_action_->setVisible(visible);
  undo_separator_->setVisible(visible);
}

void ProgramWindow::RefreshUndoButtons() {
  undo_action_->setEnabled(UndoEnabled());
  redo_action_->setEnabled(RedoEnabled());
}

void ProgramWindow::ToggleNotepad() {
  // Raising after showing brings the Notepad above the main window when it reappears.
  notepad_->setVisible(!notepad_->isVisible());
  if (notepad_->isVisible()) notepad_->raise();
  notepad_tool_->setChecked(notepad_->isVisible());
}

void ProgramWindow::RefreshTick() {
  // Polled by the timer, so the undo buttons follow the document even for changes that send no
  // notification.
  RefreshUndoButtons();
  // The format buttons are refreshed only while the Notepad's editor has the focus.
  if (notepad_->Editor()->hasFocus()) notepad_->UpdateFormatButtons();
  notepad_tool_->setChecked(notepad_->isVisible());
}

// ------------------------------------------------------------ document

void ProgramWindow::SetDocument(ludrix::Document* document) {
  // The listener is removed from the old document before switching. A null document ends here and
  // leaves the undo buttons as they were.
  if (document_) document_->RemoveListener(document_listener_);
  document_ = document;
  if (!document_) return;
  // The document may be a member of the program's window, gone before this
  // base is destroyed, or outlive the window: the listener checks that the
  // window is still there, and the window never unregisters on the way out.
  QPointer<ProgramWindow> self(this);
  // The QPointer turns to null when the window is destroyed, so a later notification from a
  // document that outlives it does nothing.
  document_listener_ = document_->OnChange([self] {
    if (!self) return;
    self->RefreshUndoButtons();
    self->DocumentChanged();
  });
  // The undo and redo buttons are shown only for a document that keeps a history.
  SetUndoButtonsVisible(document_->KeepsHistory());
  RefreshUndoButtons();
}

bool ProgramWindow::DocumentModified() const { return document_ && document_->Modified(); }

void ProgramWindow::NewDocument() {
  if (!document_) return;
  // Changed() comes after the file name is cleared, so listeners see the cleared document with no
  // name.
  document_->Clear();
  document_->SetFileName("");
  document_->Changed();
}

bool ProgramWindow::LoadDocument(const std::string& path, std::string* notes, std::string* err) {
  // Load fills notes and err; on failure the file name stays unchanged and no change is announced.
  if (!document_ || !document_->Load(path, notes, err)) return false;
  document_->SetFileName(path);
  document_->Changed();
  return true;
}

bool ProgramWindow::SaveDocument(const std::string& path, const std::string& notes, std::string* err) {
  // MarkSaved is used instead of Changed, so no change notification follows; SaveProject refreshes
  // the undo buttons itself.
  if (!document_ || !document_->Save(path, notes, err)) return false;
  document_->SetFileName(path);
  document_->MarkSaved();
  return true;
}

void ProgramWindow::UndoClick() {
  // UndoEnabled is false without a document, so document_ is set whenever Undo is called.
  if (UndoEnabled()) document_->Undo();
}

void ProgramWindow::RedoClick() {
  if (RedoEnabled()) document_->Redo();
}

bool ProgramWindow::UndoEnabled() const { return document_ && document_->CanUndo(); }
bool ProgramWindow::RedoEnabled() const { return document_ && document_->CanRedo(); }

// ------------------------------------------------------------- runners

void ProgramWindow::SetProcessRunner(ludrix::ProcessRunner* runner) { process_->SetRunner(runner); }

// True while either the background job or the child process is still running.
bool ProgramWindow::WorkRunning() const { return background_->Busy() || process_->Running(); }

// Closing while work runs: the work is stopped only when the user agrees,
// and the window waits for it (a cancelled job stops within moments).
bool ProgramWindow::AskToStopWork() {
  if (!WorkRunning()) return true;
  // With no frame texts or a zero id the built-in English question is asked instead of a table
  // lookup.
  const int id = info_.frame_texts ? info_.frame_texts->stop_question : 0;
  const std::string question = id ? texts_.Text(id) : std::string(kStopQuestionText);
  if (!prompter_.AskYesNo(question)) return false;
  background_->Cancel();
  // Kill only sets the cancel flag; the join happens in the ProcessJob destructor when the window
  // is destroyed.
  process_->Kill();
  return true;
}

ImageExportWindow* ProgramWindow::ExportWindow() {
  // Made on first use and then reused, with the window as its parent.
  if (!export_window_) export_window_ = new ImageExportWindow(dialogs_, prompter_, this);
  return export_window_;
}

void ProgramWindow::SetTextQuestion(TextQuestion* question) { question_ = question ? question : own_question_.get(); }

std::string ProgramWindow::ProposedFileName(const std::string& suffix, const std::string& untitled) const {
  // project_file_ is empty for a project never saved, in which case the name is built from
  // untitled.
  return ludrix::ProposedFileName(project_file_, suffix, untitled);
}

// ------------------------------------------------------- project cycle

bool ProgramWindow::Modified() const { return DocumentModified() || notepad_->IsModified(); }

void ProgramWindow::NewProject() {
  // Answering No keeps the project untouched; Yes discards it without saving.
  if (Modified() && !prompter_.AskYesNo(texts_.Text(info_.loss_question))) return;
  NewDocument();
  caption_suffix_.clear();
  notepad_->Clear();
  SetCaption();
  open_file_.clear();
  project_file_.clear();
}

bool ProgramWindow::OpenProject(std::optional<std::string> path) {
  if (Modified() && prompter_.AskYesNoDefaultYes(texts_.Text(info_.save_question))) {
    // Yes means save first. If the project is still modified afterwards (the save failed or the
    // Save As dialog was cancelled), the Open is abandoned.
    SaveProject();
    if (Modified()) return false;
  }
  // A path given by the caller, such as a recent file, skips the file dialog.
  if (!path) {
    path = dialogs_.AskOpenFile(info_.open_filter);
    if (!path) return false;
  }
  std::string notes, error;
  if (!LoadDocument(*path, &notes, &error)) {
    // A failure with an empty error text shows no message.
    if (!error.empty()) prompter_.Message(error);
    return false;
  }
  notepad_->SetRichText(notes);
  open_file_ = *path;
  project_file_ = *path;
  caption_suffix_ = Q(" [" + *path + "]");
  SetCaption();
  // The opened path enters the recent list, and DocumentOpened lets the program react after
  // caption and notes are in place.
  UpdateRecent(*path);
  DocumentOpened();
  return true;
}

bool ProgramWindow::SaveProject() {
  // SaveProjectAs sets project_file_ before calling back here, so this branch is taken at most
  // once per save.
  if (project_file_.empty()) return SaveProjectAs();
  std::string error;
  if (!SaveDocument(project_file_, notepad_->RichText(), &error)) {
    prompter_.Message(error);
    return false;
  }
  // The Notepad is marked unmodified only after the document was written.
  notepad_->SetUnmodified();
  open_file_ = project_file_;
  caption_suffix_ = Q(" [" + project_file_ + "]");
  SetCaption();
  UpdateRecent(project_file_);
  RefreshUndoButtons();
  return true;
}

bool ProgramWindow::SaveProjectAs() {
  // The dialog starts from the current project file, which is empty for an untitled project.
  std::optional<std::string> path = dialogs_.AskSaveFile(info_.save_filter, project_file_);
  if (!path) return false;
  // a file that could not be written does not become the project file
  std::string previous = project_file_;
  project_file_ = *path;
  if (SaveProject()) return true;
  // On failure the previous project file is restored, so SaveProject keeps writing to the last
  // good path.
  project_file_ = previous;
  return false;
}

void ProgramWindow::OpenRecentFile(int index) {
  if (index < 0 || index >= ludrix::RecentFiles::kCount) return;
  // The path is the action's text as set by UpdateRecent; an empty entry does nothing.
  std::string path = recent_actions_[index]->text().toStdString();
  if (!path.empty()) OpenProject(path);
}

void ProgramWindow::UpdateRecent(const std::optional<std::string>& path) {
  recent_.Update(settings_, path);
  // Every one of the kCount entries is copied to its action, and an empty entry hides it.
  for (int i = 0; i < ludrix::RecentFiles::kCount; ++i) {
    const std::string& entry = recent_.Entry(i);
    recent_actions_[i]->setText(Q(entry));
    recent_actions_[i]->setVisible(!entry.empty());
  }
}

// ---------------------------------------------------------------- help

QUrl ProgramWindow::HelpAddress(HelpTopic topic) const {
  // Both arrays are indexed by the topic's value, in the order Manual, Faq, WebSite. A setting
  // overrides the built-in address; the manual has no built-in one.
  static const char* const kSettings[] = {"HelpAddress", "FaqAddress", "WebSiteAddress"};
  const std::string builtin[] = {"", info_.faq_address, info_.web_site_address};
  const auto index = static_cast<size_t>(topic);
  std::string address = settings_.Read(kSettings[index]).value_or("");
  if (address.empty()) address = builtin[index];
  // fromUserInput also accepts an address without a scheme.
  if (!address.empty()) return QUrl::fromUserInput(Q(address));
  const QString folder = Q(ludrix::DataFolder());
  QString page = folder + ManualPage(info_.name);
  // Without a configured address the web site topic always uses index.html, and the others fall
  // back to it when the program's own page is missing. Example: Faq with nothing configured gives
  // <data>/help/<name>.html#faq.
  if (topic == HelpTopic::WebSite || !QFileInfo::exists(page)) page = folder + ManualPage("index");
  QUrl url = QUrl::fromLocalFile(page);
  if (topic == HelpTopic::Faq) url.setFragment(QStringLiteral("faq"));
  return url;
}

void ProgramWindow::OpenHelp(HelpTopic topic) {
  const QUrl url = HelpAddress(topic);
  // Only local pages are checked; a remote address is handed to the desktop as it is.
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
    prompter_.Message("The help pages are missing: " + url.toLocalFile().toStdString());
    return;
  }
  QDesktopServices::openUrl(url);
}

// ------------------------------------------------------------- events

void ProgramWindow::closeEvent(QCloseEvent* event) {
  // Running work is handled before the save question. Refusing to stop it keeps the window open.
  if (!AskToStopWork()) {
    event->ignore();
    return;
  }
  if (Modified()) {
    ludrix::Answer answer = prompter_.AskYesNoCancelDefaultYes(texts_.Text(info_.save_question));
    if (answer == ludrix::Answer::Cancel) {
      event->ignore();
      return;
    }
    if (answer == ludrix::Answer::Yes) {
      // A save that leaves the project modified, by failing or by a cancelled dialog, keeps the
      // window open. Answering No closes it without saving.
      SaveProject();
      if (Modified()) {
        event->ignore();
        return;
      }
    }
  }
  // The timer stops only when the close is accepted, since an ignored close leaves the window in
  // use.
  refresh_timer_->stop();
  event->accept();
}

void ProgramWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Everything below runs on the first show only.
  if (first_show_done_) return;
  first_show_done_ = true;
  // Pages ask for as much width as their widest row; the window starts no
  // larger than the screen's free area so Back and Next stay in reach.
  if (QScreen* shown_on = screen()) {
    QSize room = shown_on->availableGeometry().size();
    // boundedTo takes the smaller value of each dimension: a 1400×900 window with 1280×1000 free
    // becomes 1280×900.
    if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
  }
  about_box_->PopupFor(2000);
  // The updater is started only for programs that ask for it.
  if (info_.starts_updater) ludrix::StartUpdater(ludrix::ProgramFolder());
  // The recent list is read from the settings again before the program's own first-show step runs.
  UpdateRecent(std::nullopt);
  OnFirstShow();
}

void ProgramWindow::keyPressEvent(QKeyEvent* event) {
  // Only Ctrl+Z with no other modifier undoes here; every other key goes to the normal handling.
  if (event->key() == Qt::Key_Z && event->modifiers() == Qt::ControlModifier) {
    UndoClick();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace ludrix::ui
