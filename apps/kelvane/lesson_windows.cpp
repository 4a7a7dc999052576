// The lesson windows' widgets.  Their built-in texts are the English ones,
// except the verdicts and buttons of the result windows, whose built-in
// texts are German as the workbook has always shown them; the language file
// replaces all of them through the window's text table.
#include "lesson_windows.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "chicken/chicken_world.h"
#include "lesson_description_view.h"
#include "teacher_pages_view.h"

namespace kelvane {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ---------------------------------------------------------------- Task

TTaskWindow::TTaskWindow(QWidget* parent) : TDynamicWindow(parent) {
  // Only the task window's object name is set here; the tab pages and lists get no names of their
  // own.
  setObjectName("TaskWindow");
  SetCaption("Task");
  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(2, 2, 2, 2);
  tabs_ = new QTabWidget(ClientArea());
  description_ = new LessonDescriptionView;
  description_->setObjectName("TaskDescription");
  // The description is added as the first tab, so index 0 is the description; Open relies on that
  // index.
  tabs_->addTab(description_, "Task Description");

  alphabet_tab_ = new QWidget;
  auto* lists = new QHBoxLayout(alphabet_tab_);
  auto* left = new QVBoxLayout;
  input_label_ = new QLabel("Alphabet Items:");
  inputs_ = new QListWidget;
  left->addWidget(input_label_);
  left->addWidget(inputs_);
  auto* right = new QVBoxLayout;
  second_label_ = new QLabel("Stack Alphabet Items:");
  second_ = new QListWidget;
  right->addWidget(second_label_);
  right->addWidget(second_);
  lists->addLayout(left);
  lists->addLayout(right);
  tabs_->addTab(alphabet_tab_, "Alphabet for this task");
  layout->addWidget(tabs_);
  resize(420, 320);
  // Built hidden; Open is what brings it up.
  hide();
}

void TTaskWindow::SetDescription(const QString& html) { description_->ShowDocument(html); }

void TTaskWindow::SetAlphabets(const std::string& kind, const std::vector<std::string>& inputs,
                               const std::vector<std::string>& second, const QString& second_label) {
  // Each list is cleared before refilling, so a second call replaces the earlier lesson's symbols
  // instead of appending; equal symbols in the input become separate rows.
  inputs_->clear();
  for (const std::string& s : inputs) inputs_->addItem(Q(s));
  second_->clear();
  for (const std::string& s : second) second_->addItem(Q(s));
  // The label text is set even when the kind then hides it, so it is already right when a later
  // kind shows it.
  second_label_->setText(second_label);
  // The comparison is exact and case-sensitive: "dea" keeps the second list visible.
  const bool finite = kind == "DEA" || kind == "NEA";
  second_->setVisible(!finite);
  second_label_->setVisible(!finite);
}

void TTaskWindow::SetAlphabetTabShown(bool shown) {
  // Repeated calls with the same value return here; alphabet_tab_shown_ starts true, matching the
  // tab being visible after construction.
  if (shown == alphabet_tab_shown_) return;
  alphabet_tab_shown_ = shown;
  // setTabVisible takes an index, so indexOf looks up the alphabet tab's current index (1, after
  // the description).
  tabs_->setTabVisible(tabs_->indexOf(alphabet_tab_), shown);
}

void TTaskWindow::Open() {
  // Every Open returns to the description tab, whichever tab was last shown.
  tabs_->setCurrentIndex(0);
  show();
  raise();
}

// ---------------------------------------------------------------- Password

TPasswordWindow::TPasswordWindow(QWidget* parent) : TDynamicWindow(parent) {
  setObjectName("PasswordWindow");
  SetCaption("Password");
  SetShowResize(false);
  auto* layout = new QVBoxLayout(ClientArea());
  prompt_ = new QLabel("This lesson is protected. Password:");
  entry_ = new QLineEdit;
  entry_->setObjectName("PasswordEntry");
  // Password echo mode shows placeholder characters instead of what is typed.
  entry_->setEchoMode(QLineEdit::Password);
  ok_ = new QPushButton("OK");
  layout->addWidget(prompt_);
  layout->addWidget(entry_);
  layout->addWidget(ok_, 0, Qt::AlignRight);
  connect(ok_, &QPushButton::clicked, this, &TPasswordWindow::Confirm);
  // Both the button and Enter in the field end in Confirm.
  connect(entry_, &QLineEdit::returnPressed, this, &TPasswordWindow::Confirm);
  resize(300, 140);
  hide();
}

void TPasswordWindow::Open() {
  // The entry is emptied on every Open so text from an earlier attempt never remains.
  entry_->clear();
  // A call on the already open window only clears, raises and refocuses it.
  if (!isVisible()) show();
  raise();
  entry_->setFocus();
}

void TPasswordWindow::Confirm() {
  // Confirm is public and reachable from two signals; once the window is hidden, a further call
  // returns here, so one opening gives at most one on_ok call.
  if (!isVisible()) return;
  std::string typed = entry_->text().toStdString();
  // The field is cleared before hiding, so the typed text survives only in the local copy passed
  // to on_ok.
  entry_->clear();
  hide();
  // With no on_ok set, the typed text is dropped.
  if (on_ok) on_ok(typed);
}

// ---------------------------------------------------------------- results

TResultWindow::TResultWindow(bool correct, QWidget* parent) : TDynamicWindow(parent), correct_(correct) {
  // Distinct object names let the correct and the wrong window be told apart.
  setObjectName(correct ? "CorrectResultWindow" : "WrongResultWindow");
  SetCaption("Check");
  auto* layout = new QVBoxLayout(ClientArea());
  verdict_ = new QLabel;
  verdict_->setWordWrap(true);
  verdict_->setObjectName("Verdict");
  lesson_ = new QLabel;
  tries_ = new QLabel;
  layout->addWidget(verdict_);
  // Only the correct window gets a picture; in the wrong one picture_ and picture_area_ stay null.
  if (correct) {
    picture_area_ = new QScrollArea;
    picture_ = new QLabel;
    picture_area_->setWidget(picture_);
    picture_area_->setAlignment(Qt::AlignCenter);
    // Stretch factor 1 gives the picture all the extra height when the window grows.
    layout->addWidget(picture_area_, 1);
  }
  layout->addWidget(lesson_);
  layout->addWidget(tries_);
  auto* buttons = new QHBoxLayout;
  back_ = new QPushButton(correct ? QString::fromUtf8("Andere Aufgabe wählen") : QString("Zurück zum Automaten"));
  simulation_ = new QPushButton("Zur Simulation");
  buttons->addWidget(back_);
  buttons->addWidget(simulation_);
  layout->addLayout(buttons);
  // The built-in verdict goes through SetVerdict, the same call later text changes use, so a later
  // text fully replaces it.
  SetVerdict(correct ? QString::fromUtf8("Deine Lösung war richtig! \nDie Musterlösung für diese Aufgabe gibt, "
                                         "siehst du hier: ")
                     : QString::fromUtf8("Deine Lösung war leider falsch!\nVersuche mit Hilfe der Simulation deinen "
                                         "Fehler zu finden oder ändere den \nAutomaten entsprechend."));
  // The correct window is larger, 460x380 against 420x200, to leave room for the picture.
  resize(correct ? 460 : 420, correct ? 380 : 200);
  hide();
}

void TResultWindow::SetVerdict(const QString& text) { verdict_->setText(text); }

void TResultWindow::SetLessonLines(const QString& lesson, const QString& tries) {
  lesson_->setText(lesson);
  tries_->setText(tries);
}

void TResultWindow::SetPicture(const QImage& picture) {
  // In the wrong window picture_ is null, so this does nothing there.
  if (!picture_) return;
  picture_->setPixmap(QPixmap::fromImage(picture));
  // The label takes the image's own size, so an image larger than the scroll area gets scroll bars
  // instead of being shrunk.
  picture_->resize(picture.size());
}

// ---------------------------------------------------------------- teacher pages

TCreateLessonWindow::TCreateLessonWindow(QWidget* parent) : TDynamicWindow(parent) {
  setObjectName("CreateLessonWindow");
  SetCaption("Create new Lesson");
  auto* layout = new QVBoxLayout(ClientArea());
  note_ = new QLabel("The lesson server's teacher pages open in your web browser:");
  note_->setWordWrap(true);
  address_label_ = new QLabel;
  address_label_->setObjectName("TeacherAddress");
  address_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  address_label_->setWordWrap(true);
  open_ = new QPushButton("Open in browser");
  layout->addWidget(note_);
  layout->addWidget(address_label_);
  layout->addStretch(1);
  layout->addWidget(open_, 0, Qt::AlignRight);
  // The default opener hands the address to QDesktopServices; assigning another opener before
  // ShowAddress changes how every open happens.
  open_address = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };
  connect(open_, &QPushButton::clicked, this, [this] {
    // The button does nothing while no address is set or the opener is empty.
    if (open_address && !address_.isEmpty()) open_address(address_);
  });
  hide();
}

void TCreateLessonWindow::ShowAddress(const QString& address) {
  address_ = address;
  address_label_->setText(address);
  // The embedded view is tried once: after success pages_ is set, after failure desktop_browser_
  // is set, and later calls skip creation.
  if (!pages_ && !desktop_browser_) {
    // Create returning null means the embedded view could not start; the window then serves the
    // desktop browser from now on.
    pages_ = TeacherPagesView::Create(ClientArea());
    if (pages_) {
      for (QWidget* w :
           {static_cast<QWidget*>(note_), static_cast<QWidget*>(address_label_), static_cast<QWidget*>(open_)})
        w->hide();
      ClientArea()->layout()->addWidget(pages_);
      // The window hides once the server has taken the form; pages_ stays for the next
      // ShowAddress.
      pages_->on_taken = [this] { hide(); };
      pages_->on_failed = [this] { UseDesktopBrowser(); };
    } else {
      desktop_browser_ = true;
    }
  }
  // The window is shown before Load, so if on_failed comes during Load, UseDesktopBrowser finds it
  // visible and opens the address.
  show();
  raise();
  if (pages_) {
    pages_->Load(address);
  } else if (open_address) {
    open_address(address);
  }
}

void TCreateLessonWindow::UseDesktopBrowser() {
  // Only acts while the embedded pages exist, so a repeated failure does nothing.
  if (!pages_) return;
  pages_->hide();
  // deleteLater instead of delete, since this runs inside the view's own on_failed callback.
  pages_->deleteLater();
  pages_ = nullptr;
  desktop_browser_ = true;
  for (QWidget* w : {static_cast<QWidget*>(note_), static_cast<QWidget*>(address_label_), static_cast<QWidget*>(open_)})
    w->show();
  // A failure arriving after the window was hidden opens no browser.
  if (isVisible() && open_address && !address_.isEmpty()) open_address(address_);
}

// ---------------------------------------------------------------- rules

TRuleEditorWindow::TRuleEditorWindow(QWidget* parent) : TDynamicWindow(parent) {
  setObjectName("RuleEditorWindow");
  SetCaption("Rule");
  SetShowResize(false);
  auto* layout = new QFormLayout(ClientArea());
  tree_ = new QComboBox;
  // The empty first item lets a rule leave the tree condition unset; the grain box below works the
  // same way.
  tree_->addItems({"", "Tree", "no Tree"});
  grain_ = new QComboBox;
  grain_->addItems({"", "Grain", "no Grain"});
  action_ = new QComboBox;
  for (const std::string& a : ludrix::chicken::ActionNames()) action_->addItem(Q(a));
  ok_ = new QPushButton("OK");
  layout->addRow("Tree:", tree_);
  layout->addRow("Grain:", grain_);
  layout->addRow("Action:", action_);
  layout->addRow(ok_);
  connect(ok_, &QPushButton::clicked, this, &TRuleEditorWindow::Confirm);
  resize(240, 170);
  hide();
}

void TRuleEditorWindow::Open(const std::string& label) {
  const ludrix::chicken::TRuleChoice choice = ludrix::chicken::PreselectRule(label);
  // On these non-editable boxes setCurrentText selects the matching item; a text not in the list
  // leaves the earlier selection in place.
  tree_->setCurrentText(Q(choice.tree));
  grain_->setCurrentText(Q(choice.grain));
  action_->setCurrentText(Q(choice.action));
  show();
  raise();
}

void TRuleEditorWindow::Confirm() {
  // Blank tree or grain choices go to ComposeRuleLabel as empty strings.
  const std::string label = ludrix::chicken::ComposeRuleLabel(tree_->currentText().toStdString(),
                                                              grain_->currentText().toStdString(),
                                                              action_->currentText().toStdString());
  // As in the password window, the window hides before on_ok runs.
  hide();
  if (on_ok) on_ok(label);
}

}  // namespace kelvane
