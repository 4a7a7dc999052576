// The workbook's pages and their commands.
//
// Requests: the list is fetched whenever "Lessons" is shown (and after a
// search), a lesson's detail when a lesson node is selected, through the
// lesson client over the Qt transport.  The client runs one request at a
// time; the "Loading Data..." panel is visible exactly while the list
// request runs, and the tree is disabled then, which is the guard against
// clicks that would start a second one.
//
// Protected lessons: the list carries only a marker for them, never the
// password.  Selecting one opens the Password window; the typed password
// goes to the server with the detail request, and the server answers with
// an empty lesson when it is wrong ("Wrong password.").
//
// Selecting a lesson reads its solution (and its starting automaton) into
// automata of their own first; only when both read does the New project
// run and the student's automaton change.
#include "workbook.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "automaton/automaton_file.h"
#include "automaton_view/graph_document.h"
#include "chicken_view.h"
#include "lesson_description_view.h"
#include "lesson_windows.h"
#include "lessons/lesson_tree.h"
#include "lessons/server_check.h"
#include "lessons/solution_check.h"
#include "qt_lesson_transport.h"
#include "raster/graph_picture.h"
#include "ui/notepad_window.h"

namespace kelvane {

namespace {

// Converts a std::string to a QString, reading its bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Text identifiers of the workbook that the language file replaces.
enum TextId {
  // kTextNoFit, kTextLesson, kTextTry and several of the texts from 430 up get English defaults
  // through Define in the constructor; the rest rely on the language table.
  kTextNoFit = 212,
  kTextLessonHeading = 250,
  kTextStartNewLesson = 251,
  kTextStartNote = 252,
  kTextTreeTitle = 253,
  kTextSearch = 254,
  kTextLoading = 255,
  kTextAuthor = 256,
  kTextDate = 257,
  kTextDescription = 258,
  kTextSelectLesson = 259,
  kTextTask = 261,
  kTextCheckCaption = 262,
  kTextCheckSolution = 263,
  kTextShowSolution = 264,
  kTextResultCaption = 265,
  kTextWrongVerdict = 266,
  kTextCorrectVerdict = 267,
  kTextBackToAutomaton = 268,
  kTextOtherTask = 269,
  kTextToSimulation = 270,
  kTextLessonsPage = 271,
  kTextSubmitPage = 272,
  kTextCreateLesson = 273,
  kTextCreateNote = 274,
  kTextCreateWindow = 275,
  kTextTaskDescription = 277,
  kTextTaskAlphabet = 278,
  kTextModifyLessons = 279,
  kTextModifyNote = 280,
  kTextSeemsInvalid = 196,
  kTextLesson = 213,
  kTextTry = 214,
  kTextCannotCheck = 243,
  // texts of our own
  kTextConnectionTimeout = 430,
  kTextWrongPassword = 431,
  kTextPasswordWindow = 432,
  kTextPasswordPrompt = 433,
  kTextChickenSpeed = 434,
  kTextTake = 435,
  kTextTurnLeft = 436,
  kTextTurnRight = 437,
  kTextForward = 438,
  kTextWorkbookPage = 439,
  kTextBrowserNote = 440,
  kTextOpenInBrowser = 441,
  kTextLessonServer = 442,
  kTextLessonUnusable = 443,
  kTextProtectedMark = 444,
};

// Item data role that holds a node's lesson id. UserRole + 1 keeps it clear of Qt's own roles, and
// nodes that are not lessons carry a negative id, which ShowNode skips.
constexpr int kLessonIdRole = Qt::UserRole + 1;

// Makes a bold label two points larger than the default label font, used for the page headings and
// the lesson title.
QLabel* Heading(const QString& text) {
  auto* label = new QLabel(text);
  QFont f = label->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  label->setFont(f);
  return label;
}

}  // namespace

// Every lesson symbol must be among the automaton's symbols, and the counts must be equal. For
// example, a lesson over {a,b} and an automaton over {a,b,c} fails on the count. A DEA lesson
// needs a DEA and an NEA lesson takes a DEA or an NEA; other lesson kinds set no rule on the kind.
bool FitsLesson(const ludrix::TAutomaton& automaton, const ludrix::TAutomaton& lesson) {
  for (const auto& item : lesson.Automaton.Alphabet)
    if (!automaton.FindInputSymbol(item->Value)) return false;
  const std::string kind = lesson.GetKind(), own = automaton.GetKind();
  if (kind == ludrix::kKindDEA && own != ludrix::kKindDEA) return false;
  if (kind == ludrix::kKindNEA && own != ludrix::kKindDEA && own != ludrix::kKindNEA) return false;
  return automaton.Automaton.Alphabet.size() == lesson.Automaton.Alphabet.size();
}

// The transport is made before the client, which keeps a reference to it. The English defaults are
// defined before the pages are built. RegisterTexts runs last because it binds widgets from every
// page and window.
TWorkbook::TWorkbook(WorkbookHost& form) : form_(form) {
  transport_ = std::make_unique<QtLessonTransport>();
  // the client's own English timeout message is replaced by the window's
  // translated one (ListArrived, DetailArrived)
  client_ = std::make_unique<ludrix::LessonClient>(*transport_, nullptr);
  // The server comes from the settings, falling back to the default address when none is stored.
  client_->SetServer(ServerAddress());

  form_.Texts().Define(kTextConnectionTimeout, ludrix::kMessageConnectionTimeout);
  form_.Texts().Define(kTextWrongPassword, ludrix::kMessageWrongPassword);
  form_.Texts().Define(kTextLessonUnusable, "This lesson cannot be used: ");
  form_.Texts().Define(kTextNoFit, "This automaton does not match to this lesson description");
  form_.Texts().Define(kTextLesson, "Lesson:");
  form_.Texts().Define(kTextTry, "Try:");
  form_.Texts().Define(kTextProtectedMark, "(password)");

  BuildWorkbookPage();
  BuildLessonsPage();
  BuildSubmitPage();
  // BuildWindows follows BuildSubmitPage because it installs the event filter on result_area_,
  // which that page creates.
  BuildWindows();
  RegisterTexts();
}

TWorkbook::~TWorkbook() {
  // The filter is removed first so that a resize during teardown cannot call CenterResultWindows.
  result_area_->removeEventFilter(this);
  // the windows outlive the workbook by a moment (the form deletes them);
  // nothing they do then may reach back here
  for (ludrix::ui::TDynamicWindow* w : std::initializer_list<ludrix::ui::TDynamicWindow*>{
           task_window_, password_window_, correct_window_, wrong_window_, create_window_, rule_editor_}) {
    w->OnShow = nullptr;
    w->OnHide = nullptr;
  }
  password_window_->on_ok = nullptr;
  rule_editor_->on_ok = nullptr;
  // The chicken view is stopped so it does not keep running after the workbook is gone.
  chicken_view_->Stop();
}

std::string TWorkbook::Text(int id) const { return form_.Texts().Text(id); }

// Falls back to "ENGLISH" when no language setting is stored.
std::string TWorkbook::Language() const { return form_.Settings().Read("Language").value_or("ENGLISH"); }

std::string TWorkbook::ServerAddress() const {
  std::string address = form_.Settings().Read(kLessonServerSetting).value_or("");
  // An empty stored address counts as unset, so clearing the field brings back the default server.
  return address.empty() ? std::string(ludrix::kDefaultLessonServer) : address;
}

void TWorkbook::SetServerAddress(const std::string& address) {
  form_.Settings().Write(kLessonServerSetting, address);
  // The raw text is stored, but every consumer gets ServerAddress(). An empty field therefore
  // means the default server while the field itself stays empty.
  client_->SetServer(ServerAddress());
  description_->SetServer(QUrl(Q(ServerAddress())));
  task_window_->Description()->SetServer(QUrl(Q(ServerAddress())));
  // The field is rewritten only when it differs, so an edit that came from the field itself is
  // left as typed.
  if (server_edit_->text().toStdString() != address) server_edit_->setText(Q(address));
}

// ---------------------------------------------------------------- pages

void TWorkbook::BuildWorkbookPage() {
  workbook_page_ = new QWidget;
  workbook_page_->setObjectName("WorkbookPage");
  auto* layout = new QVBoxLayout(workbook_page_);
  layout->setContentsMargins(40, 30, 40, 30);
  workbook_heading_ = Heading("Automaton Lessons:");
  layout->addWidget(workbook_heading_);
  auto* grid = new QGridLayout;
  start_button_ = new QPushButton("Start new lesson");
  start_note_ = new QLabel("Students select a lesson from the server.");
  create_button_ = new QPushButton("Create new lesson");
  create_note_ = new QLabel("Teachers can upload a new lesson here.");
  modify_button_ = new QPushButton("Modify your lessons");
  modify_note_ = new QLabel("Teachers can modify their own lessons.");
  int row = 0;
  // The three button/note pairs fill rows 0 to 2, and the server address goes on row 3, where row
  // ends up.
  for (auto [button, note] : {std::pair{start_button_, start_note_}, std::pair{create_button_, create_note_},
                              std::pair{modify_button_, modify_note_}}) {
    button->setMinimumWidth(200);
    grid->addWidget(button, row, 0);
    grid->addWidget(note, row, 1);
    ++row;
  }
  server_label_ = new QLabel("Lesson server:");
  server_edit_ = new QLineEdit(Q(ServerAddress()));
  server_edit_->setObjectName("LessonServerAddress");
  grid->addWidget(server_label_, row, 0);
  grid->addWidget(server_edit_, row, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  layout->addStretch(1);

  connect(start_button_, &QPushButton::clicked, this, [this] { StartNewLesson(); });
  connect(create_button_, &QPushButton::clicked, this, [this] { OpenTeacherPages(false); });
  connect(modify_button_, &QPushButton::clicked, this, [this] { OpenTeacherPages(true); });
  // The text is trimmed before it is stored, so "  host  " is saved as "host". editingFinished
  // fires on Return or when the field loses focus.
  connect(server_edit_, &QLineEdit::editingFinished, this,
          [this] { SetServerAddress(server_edit_->text().trimmed().toStdString()); });
  form_.AddPage(kWorkbookPage, workbook_page_, "Automaton Workbook");
}

void TWorkbook::BuildLessonsPage() {
  lessons_page_ = new QWidget;
  lessons_page_->setObjectName("LessonsPage");
  auto* layout = new QHBoxLayout(lessons_page_);
  auto* splitter = new QSplitter(Qt::Horizontal);
  layout->addWidget(splitter);

  auto* left = new QWidget;
  auto* left_layout = new QVBoxLayout(left);
  tree_title_ = Heading("Lessons");
  left_layout->addWidget(tree_title_);
  auto* search_row = new QHBoxLayout;
  search_edit_ = new QLineEdit;
  search_edit_->setObjectName("LessonSearch");
  search_button_ = new QPushButton("Search");
  search_row->addWidget(search_edit_, 1);
  search_row->addWidget(search_button_);
  left_layout->addLayout(search_row);
  loading_ = new QLabel("Loading Data...");
  loading_->setObjectName("LoadingPanel");
  loading_->setAlignment(Qt::AlignCenter);
  loading_->setFrameShape(QFrame::Box);
  // Starts hidden. Loading() reads this visibility as the flag for a list request in flight, so
  // show and hide only through SetLoading.
  loading_->hide();
  left_layout->addWidget(loading_);
  tree_ = new QTreeWidget;
  tree_->setObjectName("LessonTree");
  tree_->setHeaderHidden(true);
  // the second column marks the lessons that ask for a password
  tree_->setColumnCount(2);
  // The title column takes the spare width, and the marker column is only as wide as its text.
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  tree_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  left_layout->addWidget(tree_, 1);
  splitter->addWidget(left);

  auto* right = new QWidget;
  auto* right_layout = new QVBoxLayout(right);
  auto* facts = new QGridLayout;
  author_caption_ = new QLabel("Author:");
  author_ = new QLabel;
  author_->setObjectName("LessonAuthor");
  date_caption_ = new QLabel("Date:");
  date_ = new QLabel;
  date_->setObjectName("LessonDate");
  facts->addWidget(author_caption_, 0, 0);
  facts->addWidget(author_, 0, 1);
  facts->addWidget(date_caption_, 1, 0);
  facts->addWidget(date_, 1, 1);
  facts->setColumnStretch(1, 1);
  right_layout->addLayout(facts);
  title_ = Heading("");
  title_->setObjectName("LessonTitle");
  right_layout->addWidget(title_);
  description_caption_ = new QLabel("Description");
  right_layout->addWidget(description_caption_);
  description_ = new LessonDescriptionView;
  description_->setObjectName("LessonDescription");
  description_->SetTransport(transport_.get());
  description_->SetServer(QUrl(Q(ServerAddress())));
  right_layout->addWidget(description_, 1);
  select_button_ = new QPushButton("Select this lesson");
  // Select stays disabled until a detail arrives whose solution SolutionSelectable accepts.
  select_button_->setEnabled(false);
  right_layout->addWidget(select_button_, 0, Qt::AlignRight);
  splitter->addWidget(right);
  splitter->setSizes({320, 620});

  // The button and Return both search with the untrimmed text.
  connect(search_button_, &QPushButton::clicked, this, [this] { Search(search_edit_->text().toStdString()); });
  connect(search_edit_, &QLineEdit::returnPressed, this, [this] { Search(search_edit_->text().toStdString()); });
  // This signal also fires when items are removed, which is why RebuildTree blocks the tree's
  // signals.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ShowNode(item); });
  connect(select_button_, &QPushButton::clicked, this, [this] { SelectLesson(); });
  form_.AddPage(kLessonsPage, lessons_page_, "Lessons");
}

void TWorkbook::BuildSubmitPage() {
  submit_page_ = new QWidget;
  submit_page_->setObjectName("SubmitPage");
  auto* layout = new QVBoxLayout(submit_page_);
  auto* bar = new QHBoxLayout;
  check_caption_ = new QLabel("Check:");
  check_button_ = new QPushButton("Check your solution");
  check_button_->setObjectName("CheckSolution");
  show_solution_button_ = new QPushButton("Show solution");
  show_solution_button_->setObjectName("ShowSolution");
  show_solution_button_->setCheckable(true);
  bar->addWidget(check_caption_);
  bar->addWidget(check_button_);
  bar->addWidget(show_solution_button_);
  bar->addStretch(1);
  layout->addLayout(bar);

  result_area_ = new QScrollArea;
  result_area_->setObjectName("ResultArea");
  result_area_->setAlignment(Qt::AlignCenter);
  result_area_->setWidgetResizable(true);
  auto* result = new QWidget;
  auto* result_layout = new QVBoxLayout(result);
  solution_picture_ = new QLabel;
  solution_picture_->setObjectName("SolutionPicture");
  solution_picture_->setAlignment(Qt::AlignCenter);
  solution_picture_->hide();
  result_layout->addWidget(solution_picture_, 1);
  chicken_view_ = new ChickenView;
  chicken_view_->hide();
  result_layout->addWidget(chicken_view_, 1);
  result_area_->setWidget(result);
  layout->addWidget(result_area_, 1);

  auto* navigation = form_.NavigationBar(true);
  // the Next control is the last button of the bar
  const auto buttons = navigation->findChildren<QPushButton*>();
  // The Next button is taken to be the last push button found in the bar. It is null when the bar
  // has none, and every use checks for that.
  submit_next_ = buttons.isEmpty() ? nullptr : buttons.back();
  layout->addWidget(navigation);

  connect(check_button_, &QPushButton::clicked, this, [this] { CheckSolution(); });
  connect(show_solution_button_, &QPushButton::clicked, this, [this](bool down) { ShowSolution(down); });
  form_.AddPage(kSubmitPage, submit_page_, "Submit");
}

void TWorkbook::BuildWindows() {
  task_window_ = new TTaskWindow(form_.Window());
  task_window_->Description()->SetTransport(transport_.get());
  task_window_->Description()->SetServer(QUrl(Q(ServerAddress())));
  task_window_->move(380, 220);
  // the Task window and the graph's property window take turns
  task_window_->OnShow = [this] {
    if (form_.ShowPropertiesAction()) form_.ShowPropertiesAction()->setChecked(false);
  };
  if (form_.ShowPropertiesAction()) {
    connect(form_.ShowPropertiesAction(), &QAction::toggled, this, [this](bool on) {
      if (on) task_window_->hide();
    });
  }
  task_action_ = form_.MainToolBar()->addAction(" Task ");
  task_action_->setObjectName("TaskButton");
  task_action_->setCheckable(true);
  task_action_->setVisible(false);
  connect(task_action_, &QAction::triggered, this, [this] { ToggleTask(); });
  // Closing the Task window in any way unchecks the toolbar action.
  task_window_->OnHide = [this] { task_action_->setChecked(false); };

  password_window_ = new TPasswordWindow(form_.Window());
  password_window_->move(360, 240);
  password_window_->on_ok = [this](const std::string& typed) { ConfirmPassword(typed); };
  // ShowNode disables the pages before opening this window. Hiding it re-enables them whether it
  // was closed with OK or cancelled.
  password_window_->OnHide = [this] { form_.Pages()->setEnabled(true); };

  // The result windows float on the window, like the Task window, so that
  // they can come above it; they are centred over the result area.
  correct_window_ = new TResultWindow(true, form_.Window());
  wrong_window_ = new TResultWindow(false, form_.Window());
  // The filter recentres the result windows whenever the result area changes size.
  result_area_->installEventFilter(this);
  // After a correct answer Back leads to Lessons to pick another task; after a wrong one it leads
  // to the graph to keep working.
  connect(correct_window_->BackButton(), &QPushButton::clicked, this, [this] {
    correct_window_->hide();
    form_.ShowPage(kLessonsPage);
  });
  connect(wrong_window_->BackButton(), &QPushButton::clicked, this, [this] {
    wrong_window_->hide();
    form_.ShowPage(kGraphPage);
  });
  for (TResultWindow* w : {correct_window_, wrong_window_}) {
    // Either window's simulation button hides both windows, not just its own.
    connect(w->SimulationButton(), &QPushButton::clicked, this, [this] {
      correct_window_->hide();
      wrong_window_->hide();
      form_.ShowPage(kSimulationPage);
    });
  }

  rule_editor_ = new TRuleEditorWindow(form_.Window());
  rule_editor_->on_ok = [this](const std::string& label) {
    form_.ChooseLabel(label);
    // the rule becomes a symbol of the machine, so that it validates
    ludrix::TAutomaton& a = form_.Automaton();
    // Epsilon is never added as a symbol, and an existing symbol is not added twice.
    if (label != ludrix::kEpsilon && !a.FindInputSymbol(label)) a.AddInputSymbol(label);
  };

  create_window_ = new TCreateLessonWindow(form_.Window());
  // OpenTeacherPages disables the pages; hiding this window enables them again.
  create_window_->OnHide = [this] { form_.Pages()->setEnabled(true); };
}

void TWorkbook::RegisterTexts() {
  ludrix::ui::TextTargets& t = form_.Targets();
  // The workbook tab is looked up by index each time, since it has no caption binding of its own.
  t.Custom(kTextWorkbookPage,
           [this](const QString& v) { form_.Pages()->setTabText(form_.Pages()->indexOf(workbook_page_), v); });
  form_.PageCaptionText(kTextLessonsPage, kLessonsPage);
  form_.PageCaptionText(kTextSubmitPage, kSubmitPage);
  t.Caption(kTextLessonHeading, workbook_heading_);
  t.Caption(kTextStartNewLesson, start_button_);
  t.Caption(kTextStartNote, start_note_);
  t.Caption(kTextCreateLesson, create_button_);
  t.Caption(kTextCreateNote, create_note_);
  t.Caption(kTextModifyLessons, modify_button_);
  t.Caption(kTextModifyNote, modify_note_);
  t.Caption(kTextLessonServer, server_label_);
  t.Caption(kTextTreeTitle, tree_title_);
  t.Caption(kTextSearch, search_button_);
  t.Caption(kTextLoading, loading_);
  t.Caption(kTextAuthor, author_caption_);
  t.Caption(kTextDate, date_caption_);
  t.Caption(kTextDescription, description_caption_);
  t.Caption(kTextSelectLesson, select_button_);
  // The spaces pad the caption as in " Task ", and the same identifier also captions the Task
  // window below.
  t.Caption(kTextTask, task_action_, " ", " ");
  t.Custom(kTextTask, [this](const QString& v) { task_window_->SetCaption(v); });
  t.Caption(kTextCheckCaption, check_caption_);
  t.Caption(kTextCheckSolution, check_button_);
  t.Caption(kTextShowSolution, show_solution_button_);
  t.Custom(kTextResultCaption, [this](const QString& v) {
    correct_window_->SetCaption(v);
    wrong_window_->SetCaption(v);
  });
  t.Custom(kTextWrongVerdict, [this](const QString& v) { wrong_window_->SetVerdict(v); });
  t.Custom(kTextCorrectVerdict, [this](const QString& v) { correct_window_->SetVerdict(v); });
  t.Caption(kTextBackToAutomaton, wrong_window_->BackButton());
  t.Caption(kTextOtherTask, correct_window_->BackButton());
  t.Caption(kTextToSimulation, correct_window_->SimulationButton());
  t.Caption(kTextToSimulation, wrong_window_->SimulationButton());
  t.Custom(kTextCreateWindow, [this](const QString& v) { create_window_->SetCaption(v); });
  t.Custom(kTextTaskDescription, [this](const QString& v) { task_window_->Tabs()->setTabText(0, v); });
  t.Custom(kTextTaskAlphabet, [this](const QString& v) { task_window_->Tabs()->setTabText(1, v); });
  t.Custom(kTextPasswordWindow, [this](const QString& v) { password_window_->SetCaption(v); });
  t.Caption(kTextPasswordPrompt, password_window_->Prompt());
  t.Caption(kTextChickenSpeed, chicken_view_->SpeedLabel());
  t.Caption(kTextTake, chicken_view_->TakeButton());
  t.Caption(kTextTurnLeft, chicken_view_->TurnLeftButton());
  t.Caption(kTextTurnRight, chicken_view_->TurnRightButton());
  t.Caption(kTextForward, chicken_view_->ForwardButton());
  t.Caption(kTextBrowserNote, create_window_->Note());
  t.Caption(kTextOpenInBrowser, create_window_->OpenButton());
}

// ---------------------------------------------------------------- mode

void TWorkbook::ApplyMode(bool workbook) {
  // Leaving workbook mode hides only the three workbook pages and the Task window; the other pages
  // are not shown again here.
  if (!workbook) {
    task_window_->hide();
    for (int page : {kWorkbookPage, kLessonsPage, kSubmitPage}) form_.SetPageShown(page, false);
    return;
  }
  // Page indices 0 to 9 are hidden first, then only Workbook and Lessons are shown. Graph and
  // Submit appear while a lesson is active, and Simulation and Publish appear only for lessons
  // without a chicken program.
  for (int page = 0; page < 10; ++page) form_.SetPageShown(page, false);
  for (int page : {kWorkbookPage, kLessonsPage}) form_.SetPageShown(page, true);
  if (LessonActive()) {
    form_.SetPageShown(kGraphPage, true);
    form_.SetPageShown(kSubmitPage, true);
    for (int page : {kSimulationPage, kPublishPage}) form_.SetPageShown(page, !chicken_lesson_);
  }
}

bool TWorkbook::PageChange() {
  // A result window never stays open across a page change.
  correct_window_->hide();
  wrong_window_->hide();
  const int page = form_.ActivePage();
  // The chicken run stops on every page except Submit, before the mode check.
  if (page != kSubmitPage) chicken_view_->Stop();
  if (!form_.WorkbookMode()) return false;
  // The Task button is hidden on the Workbook and Lessons pages, and the Task window is hidden
  // with it.
  task_action_->setVisible(page != kLessonsPage && page != kWorkbookPage);
  if (!task_action_->isVisible()) task_window_->hide();
  // Without an active lesson only Workbook and Lessons can be reached. Any other page redirects to
  // Lessons, and true tells the caller that the page changed again.
  if (!LessonActive() && page != kLessonsPage && page != kWorkbookPage) {
    form_.ShowPage(kLessonsPage);
    return true;
  }
  // (the tabs the mode hides while the window is being built pass the
  // current page around; only a page the user can see fetches the list)
  if (page == kLessonsPage && !selecting_ && form_.Window()->isVisible()) LoadList();
  if (page == kSubmitPage) {
    // Each visit to Submit turns the check button back into a plain button, so the next press
    // starts a chicken run anew.
    check_button_->setCheckable(false);
    world_toggle_ = false;
    check_button_->setEnabled(LessonActive());
    show_solution_button_->setEnabled(LessonActive() && selected_.solution_visible);
    chicken_view_->Stop();
    chicken_view_->setVisible(chicken_lesson_);
    if (chicken_lesson_) {
      solution_picture_->hide();
      // The chicken program is reloaded on each visit, so the world starts from its initial state.
      chicken_view_->LoadProgram(chicken_program_);
    } else {
      // Outside chicken lessons the picture follows the Show solution toggle.
      solution_picture_->setVisible(show_solution_button_->isChecked());
    }
  }
  return false;
}

bool TWorkbook::ShowRuleEditor(QPoint at) {
  // Returning false leaves the click to the caller's own handling. Only an active chicken lesson
  // in workbook mode opens the rule editor, prefilled with the selected label's Read text or with
  // nothing.
  if (!form_.WorkbookMode() || !LessonActive() || !chicken_lesson_) return false;
  const ludrix::ACondition* label = form_.SelectedLabel();
  rule_editor_->move(at);
  rule_editor_->Open(label ? label->Read : std::string());
  return true;
}

bool TWorkbook::DocumentOpened() {
  // True means the opened document was handled for a lesson. Outside workbook mode, or with no
  // lesson, the caller goes on as usual.
  if (!form_.WorkbookMode() || !lesson_automaton_) return false;
  form_.ShowPage(kGraphPage);
  // An automaton that does not fit is cleared and redrawn empty before the message, so the lesson
  // never works on it.
  if (!FitsLesson(form_.Automaton(), *lesson_automaton_)) {
    form_.ClearAutomaton();
    form_.RedrawGraph();
    form_.Prompter().Message(Text(kTextNoFit));
  }
  return true;
}

// ---------------------------------------------------------------- start page

void TWorkbook::StartNewLesson() {
  // the current automaton goes without a question
  form_.Automaton().ClearUndo();
  form_.Notepad()->Clear();
  form_.NewProject();
}

void TWorkbook::OpenTeacherPages(bool edit) {
  const QSize size = form_.Window()->size();
  // The window is 100 pixels smaller than the main window in each direction, but at least 300 by
  // 200, and centred in it. For example, a 1000 by 700 window gives 900 by 600 at (50, 50).
  create_window_->resize(std::max(300, size.width() - 100), std::max(200, size.height() - 100));
  create_window_->move((size.width() - create_window_->width()) / 2, (size.height() - create_window_->height()) / 2);
  // The pages stay disabled until create_window_'s OnHide enables them.
  form_.Pages()->setEnabled(false);
  // The address is the site page for the current language, "edit" for existing lessons or "add"
  // for a new one.
  create_window_->ShowAddress(Q(client_->SiteUrl(Language(), edit ? "edit" : "add")));
}

// ---------------------------------------------------------------- list

bool TWorkbook::Loading() const { return !loading_->isHidden(); }

void TWorkbook::SetLoading(bool loading) {
  loading_->setVisible(loading);
  tree_->setEnabled(!loading);
}

void TWorkbook::LoadList() {
  // Only the client's Busy state is checked here, while Search also refuses while the panel is
  // shown.
  if (client_->Busy()) return;
  SetLoading(true);
  client_->RequestList([this](const ludrix::LessonAnswer& answer) { ListArrived(answer); });
}

void TWorkbook::Search(const std::string& text) {
  if (client_->Busy() || Loading()) return;
  SetLoading(true);
  client_->RequestSearch(text, [this](const ludrix::LessonAnswer& answer) { ListArrived(answer); });
}

void TWorkbook::ListArrived(const ludrix::LessonAnswer& answer) {
  SetLoading(false);
  // The rows are stored and the tree rebuilt even when the request failed. The timeout message
  // then comes from the window's text table rather than the client.
  list_rows_ = answer.rows;
  RebuildTree();
  if (!answer.ok) form_.Prompter().Message(Text(kTextConnectionTimeout));
}

void TWorkbook::ClearShownLesson() {
  description_->clear();
  author_->clear();
  date_->clear();
  title_->clear();
  have_detail_ = false;
  // viewed_id_ becomes -1, so DetailArrived drops a late answer for the node shown before.
  viewed_id_ = -1;
}

void TWorkbook::RebuildTree() {
  select_button_->setEnabled(false);
  // the lesson shown belonged to the old list
  ClearShownLesson();
  // no node is shown while the tree is rebuilt
  shown_item_ = nullptr;
  // Signals stay blocked until the end of this scope, so clearing and refilling the tree does not
  // run ShowNode.
  QSignalBlocker block(tree_);
  tree_->clear();
  // The lambda recurses through a std::function because a lambda cannot name itself. It captures
  // by reference and is used only inside this method.
  std::function<void(QTreeWidgetItem*, const ludrix::LessonTreeNode&)> add = [&](QTreeWidgetItem* parent,
                                                                                 const ludrix::LessonTreeNode& n) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, Q(n.text));
    item->setData(0, kLessonIdRole, n.lesson_id);
    // Only lesson nodes are checked for the marker; group nodes have negative ids.
    if (n.lesson_id >= 0 && ludrix::LessonIsProtected(list_rows_, n.lesson_id)) {
      item->setText(1, Q(Text(kTextProtectedMark)));
      item->setToolTip(0, Q(Text(kTextProtectedMark)));
    }
    for (const auto& child : n.children) add(item, child);
  };
  for (const auto& node : ludrix::BuildLessonTree(list_rows_)) add(nullptr, node);
  tree_->expandAll();
}

// ---------------------------------------------------------------- one lesson

void TWorkbook::ShowNode(QTreeWidgetItem* item) {
  // Changes during a list request are ignored, as is a repeat of the node already shown.
  if (Loading() || item == shown_item_) return;
  shown_item_ = item;
  select_button_->setEnabled(false);
  if (!item) return;
  const int id = item->data(0, kLessonIdRole).toInt();
  ClearShownLesson();
  // Group nodes clear the detail panel and request nothing.
  if (id < 0) return;
  viewed_id_ = id;
  // For a protected lesson nothing is requested yet. The pages are disabled and the detail waits
  // for ConfirmPassword.
  if (ludrix::LessonIsProtected(list_rows_, id)) {
    viewed_protected_ = true;
    form_.Pages()->setEnabled(false);
    password_window_->Open();
    return;
  }
  viewed_protected_ = false;
  RequestDetail(id, "", false);
}

void TWorkbook::ConfirmPassword(const std::string& typed) {
  // the window is hidden already, which enabled the pages again
  select_button_->setEnabled(false);
  // Once the shown lesson has been cleared, viewed_id_ is -1 and no request is made.
  if (viewed_id_ < 0) return;
  viewed_password_ = typed;
  RequestDetail(viewed_id_, typed, true);
}

void TWorkbook::RequestDetail(int id, const std::string& password, bool protected_lesson) {
  // id and the protected flag are captured by value, so the answer is matched against the node it
  // was asked for.
  client_->RequestDetail(id, password, [this, id, protected_lesson](const ludrix::LessonAnswer& answer) {
    DetailArrived(id, protected_lesson, answer);
  });
}

void TWorkbook::DetailArrived(int id, bool protected_lesson, const ludrix::LessonAnswer& answer) {
  if (!answer.ok) {
    // A failed request is reported before the id check, even if another node is shown by now. The
    // server's own message is preferred to the timeout text.
    form_.Prompter().Message(answer.server_message.empty() ? Text(kTextConnectionTimeout) : answer.server_message);
    return;
  }
  // the user may have moved on to another node while the answer travelled
  if (id != viewed_id_) return;
  ludrix::LessonDetail detail;
  // The server answers a wrong password with an empty lesson, which fails to read. Only a
  // protected lesson reports that; an unprotected one fails silently.
  if (!ludrix::ReadLessonDetail(answer.rows, &detail)) {
    if (protected_lesson) form_.Prompter().Message(Text(kTextWrongPassword));
    return;
  }
  // The detail is kept in viewed_ for SelectLesson, and have_detail_ allows that.
  viewed_ = detail;
  have_detail_ = true;
  author_->setText(Q(detail.author));
  date_->setText(Q(detail.date));
  title_->setText(Q(detail.title));
  // our server sends UTF-8; the frame's declaration is the protocol's
  description_->ShowDocument(QString::fromUtf8(ludrix::DescriptionDocument(detail.description)));
  select_button_->setEnabled(ludrix::SolutionSelectable(detail.solution));
}

void TWorkbook::SelectLesson() {
  if (!have_detail_ || !select_button_->isEnabled()) return;
  // A copy is taken so the lesson stays fixed even if viewed_ changes while NewProject runs.
  const ludrix::LessonDetail detail = viewed_;
  // read everything the lesson brings before anything of the student's
  // work is touched
  auto lesson = std::make_unique<ludrix::TAutomaton>(form_.Prompter());
  std::string err;
  if (!ludrix::LoadLessonAutomaton(detail.solution, *lesson, &err)) {
    form_.Prompter().Message(Text(kTextLessonUnusable) + err);
    return;
  }
  ludrix::TAutomaton predefined;
  // A starting automaton is read only when the lesson brings one, into a local of its own.
  if (!detail.predefined.empty() && !ludrix::LoadLessonAutomaton(detail.predefined, predefined, &err)) {
    form_.Prompter().Message(Text(kTextLessonUnusable) + err);
    return;
  }

  // While selecting_ is set, PageChange does not fetch the list if NewProject passes through the
  // Lessons page.
  selecting_ = true;
  form_.NewProject();
  selecting_ = false;
  ludrix::TAutomaton& current = form_.Automaton();
  if (!current.Automaton.States.empty()) return;  // the user kept the work

  lesson_automaton_ = std::move(lesson);
  selected_ = detail;
  selected_id_ = viewed_id_;
  // The password is kept only for a protected lesson; CheckOnServer sends it with each check.
  selected_password_ = viewed_protected_ ? viewed_password_ : std::string();
  lesson_title_ = detail.title;
  chicken_program_ = detail.chicken;
  // A non-empty chicken program makes this a chicken lesson.
  chicken_lesson_ = !detail.chicken.empty();

  std::vector<std::string> inputs, second;
  for (const auto& s : lesson_automaton_->Automaton.Alphabet) inputs.push_back(s->Value);
  for (const auto& s : lesson_automaton_->Automaton.StackAlphabet) second.push_back(s->Value);
  const std::string kind = lesson_automaton_->GetKind();
  // The text for the Task window's alphabet tab depends on the kind: 215 for TM, 240 for MOORE and
  // MEALY, 217 for every other kind.
  task_window_->SetAlphabets(kind, inputs, second,
                             Q(Text(kind == "TM"                         ? 215
                                    : kind == "MOORE" || kind == "MEALY" ? 240
                                                                         : 217)));

  ludrix::AdoptLessonAlphabets(*lesson_automaton_, current);
  // With a starting automaton, that automaton is copied in after the alphabets were adopted.
  // Otherwise only the lesson's notes and simulation inputs are taken over.
  if (!detail.predefined.empty()) {
    current.CopyFrom(predefined);
    form_.Notepad()->SetRichText(current.Notepad);
  } else {
    current.Notepad = lesson_automaton_->Notepad;
    current.SimulationInputs = lesson_automaton_->SimulationInputs;
    form_.Notepad()->SetRichText(current.Notepad);
  }
  // The undo history is cleared, so undo cannot reach back to before the lesson.
  current.ClearUndo();
  form_.AutomatonReplaced();

  // a lesson that keeps its solution gets only its frame (kind, alphabets,
  // notes) from our server, which then judges the answers; the picture
  // comes with the server's "right"
  check_on_server_ = lesson_automaton_->Automaton.States.empty();
  // Only non-chicken lessons checked locally get their picture now. Server lessons get it from a
  // Right verdict.
  SetSolutionPicture(!chicken_lesson_ && !check_on_server_ ? lesson_automaton_.get() : nullptr);
  form_.SetFileCommandsEnabled(true);
  // The first check counts as try 1.
  tries_ = 1;

  // ApplyMode runs after chicken_lesson_ is set, because it decides from that flag whether
  // Simulation and Publish appear.
  ApplyMode(true);
  solution_picture_->hide();
  show_solution_button_->setChecked(false);
  task_window_->SetDescription(QString::fromUtf8(ludrix::DescriptionDocument(detail.description)));
  task_window_->SetAlphabetTabShown(!chicken_lesson_);
  if (submit_next_) submit_next_->setVisible(!chicken_lesson_);

  form_.ShowPage(kGraphPage);
  form_.RedrawGraph();
  // The Task window opens only when it is hidden, and the action is checked to match.
  if (task_window_->isHidden()) task_window_->Open();
  task_action_->setChecked(true);
}

// ---------------------------------------------------------------- Submit

void TWorkbook::ShowResult(TResultWindow* window) {
  // For example, the lines read "Lesson:" plus a space and the title, and "Try: 2" on the second
  // try.
  window->SetLessonLines(Q(Text(kTextLesson) + " " + lesson_title_), Q(Text(kTextTry) + " " + std::to_string(tries_)));
  CenterResultWindows();
  window->show();
  window->raise();
}

void TWorkbook::CenterResultWindows() {
  // Takes the centre of the result area in the window's coordinates. For example, a centre of
  // (500, 400) puts a 300 by 200 window at (350, 300); positions are clamped to 0.
  const QPoint centre = result_area_->mapTo(form_.Window(), result_area_->rect().center());
  for (TResultWindow* w : {correct_window_, wrong_window_})
    w->move(std::max(0, centre.x() - w->width() / 2), std::max(0, centre.y() - w->height() / 2));
}

bool TWorkbook::eventFilter(QObject* watched, QEvent* event) {
  if (watched == result_area_ && event->type() == QEvent::Resize) CenterResultWindows();
  // The base result is returned, so the resize still reaches the result area.
  return QObject::eventFilter(watched, event);
}

void TWorkbook::CheckSolution() {
  if (!LessonActive() || !lesson_automaton_) return;
  ludrix::TAutomaton& student = form_.Automaton();
  if (chicken_lesson_) {
    // The first press validates the automaton, makes the button a toggle that stays down, counts a
    // try and starts the world.
    if (!world_toggle_) {
      if (!form_.Validate()) {
        form_.Prompter().Message(student.GetKind() + " " + Text(kTextSeemsInvalid));
        return;
      }
      // the first press turns the button into a toggle that stays down
      world_toggle_ = true;
      check_button_->setCheckable(true);
      check_button_->setChecked(true);
      ++tries_;
      StartWorld();
      return;
    }
    // Later presses restart the world after validating when the button goes down, and stop it when
    // it comes up; they count no try.
    if (check_button_->isChecked()) {
      if (!form_.Validate()) {
        check_button_->setChecked(false);
        form_.Prompter().Message(student.GetKind() + " " + Text(kTextSeemsInvalid));
        return;
      }
      StartWorld();
    } else {
      chicken_view_->Stop();
    }
    return;
  }
  if (check_on_server_) {
    CheckOnServer(student);
    return;
  }
  ludrix::SolutionCheck check = ludrix::CheckSolution(student, *lesson_automaton_);
  switch (check.verdict) {
    case ludrix::CheckVerdict::Invalid:
      form_.Prompter().Message(student.GetKind() + " " + Text(kTextSeemsInvalid));
      break;
    case ludrix::CheckVerdict::NotCheckable:
      // Only the client's generic cannot-check message is replaced by the translated text; any
      // other message is shown as it is.
      form_.Prompter().Message(check.message == ludrix::kMessageCannotCheck ? Text(kTextCannotCheck) : check.message);
      break;
    case ludrix::CheckVerdict::Correct: ShowResult(correct_window_); break;
    case ludrix::CheckVerdict::Wrong:
      // the window names this try; the next check is the next one
      wrong_window_->Verdict()->setToolTip(Q(check.hint));
      ShowResult(wrong_window_);
      // The increment comes after the window is shown, so the window names the try that failed.
      ++tries_;
      break;
  }
  // a trap state the validation offered may have changed the drawing
  form_.RedrawGraph();
}

void TWorkbook::SetSolutionPicture(ludrix::TAutomaton* solution) {
  // A null solution gives an empty image, which clears both the Submit picture and the correct
  // window's picture.
  solution_image_ = solution ? ludrix::RenderGraphPicture(*solution, 1.0f, form_.LargeFonts()) : QImage();
  solution_picture_->setPixmap(QPixmap::fromImage(solution_image_));
  correct_window_->SetPicture(solution_image_);
}

// The check of a lesson that keeps its solution: the validation and the
// kind are looked at here as always, the comparison by the server.
void TWorkbook::CheckOnServer(ludrix::TAutomaton& student) {
  ludrix::SolutionCheck pre;
  // When the precheck fails, an invalid automaton reports its kind and text 196, and any other
  // verdict gets the cannot-check text. The graph is redrawn on both paths.
  if (!ludrix::PrecheckSolution(student, &pre)) {
    form_.Prompter().Message(pre.verdict == ludrix::CheckVerdict::Invalid
                                 ? student.GetKind() + " " + Text(kTextSeemsInvalid)
                                 : Text(kTextCannotCheck));
    form_.RedrawGraph();
    return;
  }
  form_.RedrawGraph();
  // The request carries the lesson id, the password of a protected lesson, the view token and the
  // student's automaton as file text.
  const std::string action = ludrix::CheckAction(selected_id_, selected_password_, selected_.view_token,
                                                 ludrix::AutomatonFileText(student, false));
  // The button stays disabled while the check runs. If the client does not send the request, it is
  // enabled again at once.
  check_button_->setEnabled(false);
  const bool sent = client_->Request(action, [this](const ludrix::LessonAnswer& answer) { CheckArrived(answer); });
  if (!sent) check_button_->setEnabled(LessonActive());
}

void TWorkbook::CheckArrived(const ludrix::LessonAnswer& answer) {
  // The button is enabled again on every answer, including a failed one.
  check_button_->setEnabled(LessonActive());
  ludrix::ServerCheckAnswer verdict;
  // A transport failure and an unreadable answer get the same message, preferring the server's own
  // text.
  if (!answer.ok || !ludrix::ReadCheckAnswer(answer.rows, &verdict)) {
    form_.Prompter().Message(answer.server_message.empty() ? Text(kTextConnectionTimeout) : answer.server_message);
    return;
  }
  switch (verdict.verdict) {
    case ludrix::ServerVerdict::Right: {
      ludrix::TAutomaton solution;
      std::string err;
      // The picture changes only when the server sent a solution that reads. Otherwise the earlier
      // picture stays.
      if (!verdict.solution.empty() && ludrix::LoadLessonAutomaton(verdict.solution, solution, &err))
        SetSolutionPicture(&solution);
      ShowResult(correct_window_);
      break;
    }
    case ludrix::ServerVerdict::Wrong:
      ++tries_;
      // The hint is built from the server's witness and whether the solution accepts it, and is
      // shown as the verdict's tooltip.
      wrong_window_->Verdict()->setToolTip(Q(ludrix::WitnessHintText(verdict.witness, verdict.accepted_by_solution)));
      ShowResult(wrong_window_);
      break;
    // A refused check shows the server's message and counts no try.
    case ludrix::ServerVerdict::Refused: form_.Prompter().Message(verdict.message); break;
  }
}

void TWorkbook::StartWorld() {
  chicken_view_->LoadProgram(chicken_program_);
  chicken_view_->show();
  // The view is given a function that returns the form's automaton, not the automaton itself.
  chicken_view_->Start([this]() -> const ludrix::TAutomaton* { return &form_.Automaton(); });
}

void TWorkbook::ShowSolution(bool down) {
  if (!LessonActive() || !lesson_automaton_) return;
  // Outside chicken lessons the button only shows or hides the solution picture.
  if (!chicken_lesson_) {
    solution_picture_->setVisible(down);
    return;
  }
  // For a chicken lesson the button pops back up and the world stops. The solution then replaces
  // the student's automaton, unless NewProject kept the work.
  show_solution_button_->setChecked(false);
  chicken_view_->Stop();
  selecting_ = true;
  form_.NewProject();
  selecting_ = false;
  ludrix::TAutomaton& current = form_.Automaton();
  if (!current.Automaton.States.empty()) return;  // the user kept the work
  current.CopyFrom(*lesson_automaton_);
  current.ClearUndo();
  form_.AutomatonReplaced();
  chicken_lesson_ = true;
  form_.ShowPage(kGraphPage);
  form_.RedrawGraph();
}

void TWorkbook::ToggleTask() {
  if (task_window_->isVisible()) {
    task_window_->hide();
  } else {
    task_window_->Open();
  }
  // The action's check follows whether the window is actually visible.
  task_action_->setChecked(task_window_->isVisible());
}

}  // namespace kelvane
