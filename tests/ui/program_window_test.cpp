// The shared program window, filled by a tiny program whose document is a
// line of text: the page order with pages that are not built or hidden,
// the questions before unsaved work is lost, the title, the recent files,
// and the language file reaching widgets through the table of targets.
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <deque>
#include <memory>

#include "common/prompter.h"
#include "common/settings_store.h"
#include "ui/about_box.h"
#include "ui/file_dialogs.h"
#include "ui/notepad_window.h"
#include "ui/program_window.h"
#include "ui/text_targets.h"

using namespace ludrix;
using namespace ludrix::ui;

namespace {

std::string ReadFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

void WriteFile(const std::string& path, const std::string& text) {
  QFile f(QString::fromStdString(path));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text.c_str());
}

// Five page slots; slot 1 is never built, slot 3 is built but hidden.  The
// document is one line of text and the notes fill the rest of the file.
class TinyWindow : public ProgramWindow {
 public:
  enum { kStart = 0, kMissing = 1, kText = 2, kHidden = 3, kLast = 4 };

  static ProgramInfo Info() {
    ProgramInfo info;
    info.name = "Tiny";
    info.credits = "Tiny 1.0";
    info.page_count = 5;
    info.open_filter = "Tiny|*.tiny";
    info.save_filter = "Tiny|*.tiny";
    info.save_question = 90;
    info.loss_question = 91;
    info.starts_updater = false;
    info.collects_tips = true;
    return info;
  }

  TinyWindow(Prompter& prompter, SettingsStore& settings, FileDialogs& dialogs)
      : ProgramWindow(Info(), prompter, settings, dialogs, {{90, "Save first?"}, {91, "Lose all?"}}) {
    // added out of order: the tabs still follow the page indices
    last_ = new QLabel("last");
    AddPage(kLast, last_, "Last");
    auto* text = new QWidget;
    text_label_ = new QLabel(text);
    AddPage(kText, text, "Text");
    AddPage(kHidden, new QLabel("hidden"), "Hidden");
    StartPage::Contents contents;
    contents.title = "Tiny";
    AddPage(kStart, MakeStartPage(contents), "Start");
    SetPageShown(kHidden, false);
    next_bar_ = NavigationBar(true);
    next_bar_->setParent(text);
    PageCaptionText(1, kText);
    Targets().Caption(10, OpenTool(), " ", " ");
    Targets().Caption(20, FileMenu());
    Targets().Caption(21, NewAction());
    Targets().ToolTip(22, text_label_);
    Targets().Caption(40, Start()->PartWidget(StartPage::Part::NewButton));
    NextButtonsText(67);
    FinishSetup();
  }

  void PageChange() override { ++page_changes; }
  QWidget* NextBar() const { return next_bar_; }
  QPushButton* NextButton() const { return next_bar_->findChildren<QPushButton*>().last(); }
  QLabel* TextLabel() const { return text_label_; }
  int TabOf(int page) const { return Pages()->indexOf(PageWidget(page)); }
  QString Title() const { return windowTitle(); }
  using ProgramWindow::NewAction;
  using ProgramWindow::OpenTool;
  using ProgramWindow::Pages;

  std::string text;  // the document
  bool changed = false;
  int page_changes = 0;

 protected:
  void OnFirstShow() override { ShowPage(kStart); }
  bool DocumentModified() const override { return changed; }
  void NewDocument() override {
    text.clear();
    changed = false;
    ShowPage(kText);
  }
  bool LoadDocument(const std::string& path, std::string* notes, std::string* err) override {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) {
      *err = "cannot read " + path;
      return false;
    }
    std::string all = f.readAll().toStdString();
    size_t end = all.find('\n');
    text = all.substr(0, end);
    *notes = end == std::string::npos ? std::string() : all.substr(end + 1);
    changed = false;
    return true;
  }
  bool SaveDocument(const std::string& path, const std::string& notes, std::string* err) override {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly)) {
      *err = "cannot write " + path;
      return false;
    }
    f.write((text + "\n" + notes).c_str());
    changed = false;
    return true;
  }

 private:
  QLabel* last_ = nullptr;
  QLabel* text_label_ = nullptr;
  QWidget* next_bar_ = nullptr;
};

struct Tiny {
  RecordingPrompter prompter;
  MemorySettingsStore settings;
  ScriptedDialogs dialogs;
  std::unique_ptr<TinyWindow> window;

  void Make() {
    window = std::make_unique<TinyWindow>(prompter, settings, dialogs);
    window->show();
  }
  TinyWindow* operator->() { return window.get(); }
};

const char* const kLanguages =
    "<?xml version=\"1.0\"?><ROOT>"
    "<ENGLISH><T id=\"1\">Text</T><T id=\"10\">Open</T><T id=\"300\">tip one</T><T id=\"301\">tip two</T>"
    "</ENGLISH>"
    "<GERMAN><T id=\"1\">Textseite</T><T id=\"10\">Öffnen</T><T id=\"20\">Datei</T><T id=\"21\">Neu</T>"
    "<T id=\"22\">Hinweis</T><T id=\"40\">Neues Projekt</T><T id=\"67\">weiter</T><T id=\"90\">Speichern?</T>"
    "<T id=\"99\">ignored</T><T id=\"300\">Tipp</T></GERMAN>"
    "</ROOT>";

// Stands in for the desktop's browser.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened << url; }
};

}  // namespace

class ProgramWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void textTargets();
  void pagesSkipMissingAndHiddenOnes();
  void questionsBeforeUnsavedWorkIsLost();
  void notesCountAsChanges();
  void closeQuestion_data();
  void closeQuestion();
  void failedSaveKeepsProjectFileAndTitle();
  void failedOpenKeepsTheProject();
  void recentFiles();
  void languageFileReachesWidgetsAndMessages();
  void helpOpensTheManualUnlessAnAddressIsSet();
  void iconAndVersion();

 private:
  QTemporaryDir data_;  // LUDRIX_DATA_DIR: no language file unless a test writes one
};

void ProgramWindowTest::init() {
  QFile::remove(data_.filePath("Tiny.lang"));
  qputenv("LUDRIX_DATA_DIR", data_.path().toUtf8());
}

void ProgramWindowTest::textTargets() {
  TextTargets targets;
  QAction action("old");
  QMenu menu("old");
  auto* label = new QLabel("old");
  QString custom;
  targets.Caption(1, &action, " ", " ");
  targets.Caption(1, &menu);
  targets.Caption(1, label, "  ");
  targets.ToolTip(2, &action);
  targets.Custom(2, [&](const QString& v) { custom = v; });
  QVERIFY(targets.Apply(1, "File"));
  QCOMPARE(action.text(), QString(" File "));
  QCOMPARE(menu.title(), QString("File"));
  QCOMPARE(label->text(), QString("  File"));
  QVERIFY(targets.Apply(2, "hint"));
  QCOMPARE(action.toolTip(), QString("hint"));
  QCOMPARE(action.text(), QString(" File "));
  QCOMPARE(custom, QString("hint"));
  QVERIFY(!targets.Apply(3, "nothing"));
  // a destroyed target is skipped, the others of its identifier still set
  delete label;
  QVERIFY(targets.Apply(1, "Datei"));
  QCOMPARE(menu.title(), QString("Datei"));
}

void ProgramWindowTest::pagesSkipMissingAndHiddenOnes() {
  Tiny w;
  w.Make();
  // tabs in index order although the pages were added out of order
  QCOMPARE(w->TabOf(TinyWindow::kStart), 0);
  QCOMPARE(w->TabOf(TinyWindow::kText), 1);
  QCOMPARE(w->TabOf(TinyWindow::kHidden), 2);
  QCOMPARE(w->TabOf(TinyWindow::kLast), 3);
  QVERIFY(!w->PageShown(TinyWindow::kMissing));
  QVERIFY(!w->PageShown(TinyWindow::kHidden));
  QCOMPARE(w->ActivePageIndex(), int(TinyWindow::kStart));

  w->BackPage();
  QCOMPARE(w->ActivePageIndex(), int(TinyWindow::kStart));
  w->NextPage();
  QCOMPARE(w->ActivePageIndex(), int(TinyWindow::kText));
  // the Next button of the page's navigation bar does the same
  int changes = w->page_changes;
  QTest::mouseClick(w->NextButton(), Qt::LeftButton);
  QCOMPARE(w->ActivePageIndex(), int(TinyWindow::kLast));
  QCOMPARE(w->page_changes, changes + 1);
  w->NextPage();
  QCOMPARE(w->ActivePageIndex(), int(TinyWindow::kLast));
  w->BackPage();
  QCOMPARE(w->ActivePageIndex(), int(TinyWindow::kText));
  // showing the active page again still runs the page change
  changes = w->page_changes;
  w->ShowPage(TinyWindow::kText);
  QCOMPARE(w->page_changes, changes + 1);
  // a page that is not built cannot be shown
  w->ShowPage(TinyWindow::kMissing);
  QCOMPARE(w->ActivePageIndex(), int(TinyWindow::kText));
}

void ProgramWindowTest::questionsBeforeUnsavedWorkIsLost() {
  QTemporaryDir dir;
  std::string a = dir.filePath("a.tiny").toStdString();
  WriteFile(a, "alpha\n");
  Tiny w;
  w.Make();
  QCOMPARE(w->Title(), QString("Tiny"));
  // nothing changed: New and Open ask nothing
  w->NewProject();
  QVERIFY(w->OpenProject(a));
  QVERIFY(w.prompter.questions.empty());
  QCOMPARE(w->text, std::string("alpha"));
  QCOMPARE(w->Title(), QString::fromStdString("Tiny [" + a + "]"));

  // New after a change asks the loss question; No keeps everything
  w->text = "beta";
  w->changed = true;
  w->NewProject();
  QCOMPARE(w.prompter.questions.back(), std::string("Lose all?"));
  QCOMPARE(w->text, std::string("beta"));
  QCOMPARE(w->ProjectFile(), a);

  // Open after a change asks to save; Yes saves to the project file first
  w.dialogs.open_answers = {a};
  w.prompter.answers = {Answer::Yes};
  QVERIFY(w->OpenProject());
  QCOMPARE(w.prompter.questions.back(), std::string("Save first?"));
  QCOMPARE(ReadFile(a), std::string("beta\n"));
  QCOMPARE(w.dialogs.filters.back(), std::string("Tiny|*.tiny"));

  // Yes to New forgets the project file, so the next Save asks for one
  w->changed = true;
  w.prompter.answers = {Answer::Yes};
  w->NewProject();
  QVERIFY(w->text.empty());
  QVERIFY(w->ProjectFile().empty());
  QCOMPARE(w->Title(), QString("Tiny"));
  QCOMPARE(w->ActivePageIndex(), int(TinyWindow::kText));

  // Yes to the save question with a cancelled save dialog stops the Open
  w->text = "gamma";
  w->changed = true;
  w.prompter.answers = {Answer::Yes};
  w.dialogs.save_answers = {std::nullopt};
  QVERIFY(!w->OpenProject(a));
  QCOMPARE(w->text, std::string("gamma"));
  // No opens without saving
  QVERIFY(w->OpenProject(a));
  QCOMPARE(w->text, std::string("beta"));
}

void ProgramWindowTest::notesCountAsChanges() {
  QTemporaryDir dir;
  std::string path = dir.filePath("notes.tiny").toStdString();
  Tiny w;
  w.Make();
  // typed notes alone make the project modified, and they are saved with it
  w->Notepad()->Editor()->insertPlainText("remember me");
  QVERIFY(w->Modified());
  QVERIFY(!w->changed);
  w.dialogs.save_answers = {path};
  QVERIFY(w->SaveProject());
  QVERIFY(!w->Modified());
  QVERIFY(ReadFile(path).find("remember me") != std::string::npos);
  // opening brings them back unmodified; New empties them
  Tiny other;
  other.Make();
  QVERIFY(other->OpenProject(path));
  QVERIFY(other->Notepad()->Editor()->toPlainText().contains("remember me"));
  QVERIFY(!other->Modified());
  other->NewProject();
  QVERIFY(other->Notepad()->Editor()->toPlainText().isEmpty());
  QVERIFY(!other->Modified());
}

void ProgramWindowTest::closeQuestion_data() {
  QTest::addColumn<bool>("changed");
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("saveDialogAnswers");
  QTest::addColumn<bool>("closes");
  QTest::addColumn<bool>("saved");
  QTest::newRow("unchanged closes without a question") << false << -1 << false << true << false;
  QTest::newRow("Cancel keeps the window") << true << int(Answer::Cancel) << false << false << false;
  QTest::newRow("No closes without saving") << true << int(Answer::No) << false << true << false;
  QTest::newRow("Yes with a cancelled dialog keeps the window") << true << int(Answer::Yes) << false << false << false;
  QTest::newRow("Yes saves and closes") << true << int(Answer::Yes) << true << true << true;
}

void ProgramWindowTest::closeQuestion() {
  QFETCH(bool, changed);
  QFETCH(int, answer);
  QFETCH(bool, saveDialogAnswers);
  QFETCH(bool, closes);
  QFETCH(bool, saved);
  QTemporaryDir dir;
  std::string path = dir.filePath("closed.tiny").toStdString();
  Tiny w;
  w.Make();
  w->text = "delta";
  w->changed = changed;
  if (answer >= 0) w.prompter.answers = {Answer(answer)};
  if (saveDialogAnswers) w.dialogs.save_answers = {path};
  QCOMPARE(w->close(), closes);
  QCOMPARE(w.prompter.questions.size(), size_t(answer >= 0 ? 1 : 0));
  if (answer >= 0) QCOMPARE(w.prompter.questions[0], std::string("Save first?"));
  QCOMPARE(QFile::exists(QString::fromStdString(path)), saved);
}

void ProgramWindowTest::failedSaveKeepsProjectFileAndTitle() {
  QTemporaryDir dir;
  std::string good = dir.filePath("good.tiny").toStdString();
  Tiny w;
  w.Make();
  w->changed = true;
  w.dialogs.save_answers = {good};
  QVERIFY(w->SaveProjectAs());
  QString title = w->Title();
  // a file that cannot be written does not become the project file
  w->changed = true;
  w.dialogs.save_answers = {dir.filePath("missing/folder/x.tiny").toStdString()};
  QVERIFY(!w->SaveProjectAs());
  QCOMPARE(w.prompter.messages.size(), size_t(1));
  QVERIFY(w.prompter.messages[0].rfind("cannot write ", 0) == 0);
  QCOMPARE(w->ProjectFile(), good);
  QCOMPARE(w->Title(), title);
  QVERIFY(w->Modified());
  QCOMPARE(w.settings.values["LastFile1"], good);
}

void ProgramWindowTest::failedOpenKeepsTheProject() {
  QTemporaryDir dir;
  std::string a = dir.filePath("a.tiny").toStdString();
  WriteFile(a, "alpha\n");
  Tiny w;
  w.Make();
  QVERIFY(w->OpenProject(a));
  QString title = w->Title();
  std::string missing = dir.filePath("gone.tiny").toStdString();
  QVERIFY(!w->OpenProject(missing));
  QCOMPARE(w.prompter.messages, std::vector<std::string>{"cannot read " + missing});
  QCOMPARE(w->ProjectFile(), a);
  QCOMPARE(w->Title(), title);
  QCOMPARE(w.settings.values["LastFile1"], a);
  // a cancelled open dialog does nothing at all
  QVERIFY(!w->OpenProject());
  QCOMPARE(w.prompter.messages.size(), size_t(1));
}

void ProgramWindowTest::recentFiles() {
  QTemporaryDir dir;
  std::vector<std::string> files;
  for (const char* name : {"a.tiny", "b.tiny", "c.tiny", "d.tiny", "e.tiny", "f.tiny"}) {
    files.push_back(dir.filePath(name).toStdString());
    WriteFile(files.back(), name);
  }
  Tiny w;
  w.settings.values["LastFile1"] = files[0];
  w.Make();
  auto entry = [&](int i) { return w->FileMenu()->findChild<QAction*>(QString("File%1").arg(i)); };
  // read from the settings when the window is made
  QVERIFY(entry(1)->isVisible());
  QCOMPARE(entry(1)->text().toStdString(), files[0]);
  QVERIFY(!entry(2)->isVisible());
  for (size_t i = 1; i < files.size(); ++i) QVERIFY(w->OpenProject(files[i]));
  // newest first, five kept
  for (int i = 1; i <= 5; ++i) {
    QVERIFY(entry(i)->isVisible());
    QCOMPARE(entry(i)->text().toStdString(), files[6 - i]);
    QCOMPARE(w.settings.values["LastFile" + std::to_string(i)], files[6 - i]);
  }
  // an entry opens its caption and moves to the top, the ones above move down
  entry(3)->trigger();
  QCOMPARE(w->ProjectFile(), files[3]);
  QCOMPARE(w->text, std::string("d.tiny"));
  const std::vector<std::string> order = {files[3], files[5], files[4], files[2], files[1]};
  for (int i = 1; i <= 5; ++i) QCOMPARE(entry(i)->text().toStdString(), order[i - 1]);
  // saving under a new name pushes that name on top too
  std::string saved = dir.filePath("g.tiny").toStdString();
  w.dialogs.save_answers = {saved};
  QVERIFY(w->SaveProjectAs());
  QCOMPARE(entry(1)->text().toStdString(), saved);
  QCOMPARE(entry(2)->text().toStdString(), files[3]);
}

void ProgramWindowTest::languageFileReachesWidgetsAndMessages() {
  WriteFile(data_.filePath("Tiny.lang").toStdString(), kLanguages);
  Tiny w;
  w.settings.values["Language"] = "GERMAN";
  w.Make();
  // the remembered language is applied at start: properties with their
  // blanks, a menu title, a tab caption, a hint, a start page button, the
  // Next buttons, and a message the frame asks later
  QCOMPARE(w->OpenTool()->text(), QString::fromUtf8(" Öffnen "));
  QCOMPARE(w->FileMenu()->title(), QString("Datei"));
  QCOMPARE(w->NewAction()->text(), QString("Neu"));
  QCOMPARE(w->Pages()->tabText(w->TabOf(TinyWindow::kText)), QString("Textseite"));
  QCOMPARE(w->TextLabel()->toolTip(), QString("Hinweis"));
  QCOMPARE(w->Start()->PartWidget(StartPage::Part::NewButton)->property("text").toString(), QString("Neues Projekt"));
  QCOMPARE(w->NextButton()->text(), QString("weiter"));
  QCOMPARE(w->NextBar()->findChildren<QPushButton*>().first()->text(), QString("<<<"));
  QCOMPARE(w->Start()->Tip(), QString("Tipp"));
  w->changed = true;
  w->close();
  QCOMPARE(w.prompter.questions.back(), std::string("Speichern?"));
  w->changed = false;

  // the Change Language menu lists the file's languages; a choice applies
  // and is remembered, and entries it lacks keep the earlier text
  QList<QAction*> entries = w->LanguageMenu()->actions();
  QCOMPARE(entries.size(), 2);
  QCOMPARE(entries[0]->text(), QString("ENGLISH"));
  QVERIFY(w->LanguageMenu()->isEnabled());
  int changes = w->page_changes;
  entries[0]->trigger();
  QCOMPARE(w.settings.values["Language"], std::string("ENGLISH"));
  QCOMPARE(w->OpenTool()->text(), QString(" Open "));
  QCOMPARE(w->Pages()->tabText(w->TabOf(TinyWindow::kText)), QString("Text"));
  QCOMPARE(w->FileMenu()->title(), QString("Datei"));
  QVERIFY(w->page_changes > changes);
  // the tips are the new language's, and the arrows cycle through them
  QString tip = w->Start()->Tip();
  QVERIFY(tip == "tip one" || tip == "tip two");
  QTest::mouseClick(w->Start()->findChild<QPushButton*>("TipNext"), Qt::LeftButton);
  QVERIFY(w->Start()->Tip() != tip);
  QTest::mouseClick(w->Start()->findChild<QPushButton*>("TipNext"), Qt::LeftButton);
  QCOMPARE(w->Start()->Tip(), tip);
}

void ProgramWindowTest::helpOpensTheManualUnlessAnAddressIsSet() {
  UrlCatcher browser;
  for (const char* scheme : {"file", "https"}) QDesktopServices::setUrlHandler(scheme, &browser, "Open");
  Tiny w;
  w.Make();
  QAction* help = w->HelpMenu()->findChild<QAction*>("OnlineHelpAction");
  QAction* faq = w->HelpMenu()->findChild<QAction*>("OnlineFaqAction");
  QVERIFY(help && faq);
  QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));

  // no manual in the data folder: said so, nothing opened
  help->trigger();
  QCOMPARE(browser.opened.size(), 0);
  QVERIFY(!w.prompter.messages.empty());
  QVERIFY(QString::fromStdString(w.prompter.messages.back()).endsWith("help/index.html"));

  // only the suite's first page: every topic falls back to it
  QVERIFY(QDir(data_.path()).mkpath("help"));
  const QString index = data_.filePath("help/index.html"), own = data_.filePath("help/tiny.html");
  WriteFile(index.toStdString(), "<html></html>");
  help->trigger();
  QCOMPARE(browser.opened.value(0), QUrl::fromLocalFile(index));
  // the program's own page, with the FAQ as its section
  WriteFile(own.toStdString(), "<html></html>");
  help->trigger();
  faq->trigger();
  w->Start()->on_web_site();
  QCOMPARE(browser.opened.size(), 4);
  QCOMPARE(browser.opened[1], QUrl::fromLocalFile(own));
  QUrl own_faq = QUrl::fromLocalFile(own);
  own_faq.setFragment("faq");
  QCOMPARE(browser.opened[2], own_faq);
  QCOMPARE(browser.opened[3], QUrl::fromLocalFile(index));

  // a school's own addresses win, each for its own command
  w.settings.values["HelpAddress"] = "https://school.example/help";
  w.settings.values["FaqAddress"] = "https://school.example/faq";
  help->trigger();
  faq->trigger();
  w->Start()->on_web_site();
  QCOMPARE(browser.opened[4], QUrl("https://school.example/help"));
  QCOMPARE(browser.opened[5], QUrl("https://school.example/faq"));
  QCOMPARE(browser.opened[6], QUrl::fromLocalFile(index));
  for (const char* scheme : {"file", "https"}) QDesktopServices::unsetUrlHandler(scheme);
  QFile::remove(index);
  QFile::remove(own);
}

void ProgramWindowTest::iconAndVersion() {
  // the About box names the suite's release, the one "ludrix --version" prints
  {
    Tiny w;
    w.Make();
    QVERIFY(w->About()->text().contains("Tiny 1.0"));
    QVERIFY(w->About()->text().contains("Ludrix " LUDRIX_VERSION));
    QVERIFY(w->windowIcon().isNull());
  }
  // the window takes the program's picture from the data folder
  QVERIFY(QDir(data_.path()).mkpath("icons/apps"));
  WriteFile(data_.filePath("icons/apps/tiny.svg").toStdString(),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\"><rect width=\"48\" "
            "height=\"48\" fill=\"red\"/></svg>");
  Tiny w;
  w.Make();
  QVERIFY(!w->windowIcon().isNull());
  QCOMPARE(w->windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
  QFile::remove(data_.filePath("icons/apps/tiny.svg"));
}

QTEST_MAIN(ProgramWindowTest)
#include "program_window_test.moc"
