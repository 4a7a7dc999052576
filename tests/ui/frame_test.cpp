// A sixth program built only from the frame: the standard program facts, a
// document with snapshot undo, a page with a docked panel, the wizard from
// a table of steps, the shared text identifiers reaching the frame's
// controls in three languages, background work with Cancel, a child
// process streaming into the window while it stays responsive, the close
// question during a run, and the export window writing a real GIF.
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

#include "common/atomic_file.h"
#include "ui/background_job.h"
#include "ui/frame_fixture.h"
#include "ui/image_export_window.h"
#include "ui/process_job.h"
#include "ui/program_window.h"
#include "ui/text_editor_document.h"

using namespace ludrix;
using namespace ludrix::ui;
using namespace ludrix::ui::testing;

namespace {

// The document: a list of words, one per line in its file, "!" refused.
class WordsDocument : public SnapshotDocument {
 public:
  // The whole document state and also its snapshot: each word ends with a newline, so after
  // Add("alpha") and Add("beta") it holds "alpha\nbeta\n".
  std::string words;
  void Add(const std::string& word) {
    // Going through Edit makes each Add one step of history: the test below undoes "beta" alone
    // and leaves "alpha\n".
    Edit([&] { words += word + "\n"; });
  }
  void Clear() override {
    words.clear();
    // Clearing also drops the history, so whatever the words were before cannot be undone back
    // into.
    ResetHistory();
  }
  // Reads the file whole and refuses it if a '!' appears anywhere; the check comes before the
  // assignment, so a refused file leaves words as they were.
  bool Load(const std::string& path, std::string* notes, std::string* err) override {
    std::string text;
    if (!ReadWholeFile(path, &text, err)) return false;
    if (text.find('!') != std::string::npos) {
      *err = "not a words file";
      return false;
    }
    words = text;
    notes->clear();
    // A freshly opened file starts with no history; the test checks that Undo is disabled right
    // after OpenProject.
    ResetHistory();
    return true;
  }
  // The second argument is ignored; the words are written exactly as held, through an atomic
  // write.
  bool Save(const std::string& path, const std::string&, std::string* err) override {
    return WriteFileAtomically(path, words, err);
  }

 protected:
  // The snapshot is the entire text, so undo and redo restore whole strings such as "alpha\n".
  std::string TakeSnapshot() const override { return words; }
  void RestoreSnapshot(const std::string& s) override { words = s; }
};

class SixthWindow : public ProgramWindow {
 public:
  // kPages is the count of the three pages before it and is passed to ProgramInfo::Standard.
  enum { kStart, kWords, kSum, kPages };

  // Pages, the dock and the wizard table are all registered before FinishSetup, which is called
  // last.
  explicit SixthWindow(Services& s) : ProgramWindow(Info(), s.prompter, s.settings, s.dialogs, {}) {
    StartPage::Contents contents;
    contents.title = "Sixth";
    contents.wizard = true;
    AddPage(kStart, MakeStartPage(contents), "Sixth");
    words_label = new QLabel;
    AddPage(kWords, words_label, "Words");
    AddPage(kSum, new QLabel("sum"), "Sum");
    panel = new QLabel("palette");
    // The dock belongs to the Words page: the test expects it visible only while kWords is the
    // active page.
    AddDock(kWords, panel, "Palette");
    // Each entry is a text id, a page and an optional built-in text: 500 comes from the language
    // file, 501 has no built-in text and falls back to the English entry, and 502 is in no
    // language, so "The sum." is used.
    AddIntroductionWizard({{500, kStart, "Hello."}, {501, kWords}, {502, kSum, "The sum."}});
    SetDocument(&document);
    SetTextQuestion(&s.question);
    FinishSetup();
  }
  static ProgramInfo Info() {
    ProgramInfo info = ProgramInfo::Standard("Sixth", "0.1", "A program of the frame.", kPages);
    // Open and save use the same filter, so projects are read from and written to *.words files.
    info.open_filter = info.save_filter = "Words|*.words";
    info.starts_updater = false;
    return info;
  }
  // Called when the document changes, including after undo and redo, so the label always mirrors
  // the current words.
  void DocumentChanged() override { words_label->setText(QString::fromStdString(document.words)); }

  WordsDocument document;
  QLabel* words_label;
  QLabel* panel;
};

// An editor with its own history of whole texts.
struct FakeEditor {
  // The list starts with the empty text, so at == 0 is the untouched editor and undo is
  // unavailable there.
  std::vector<std::string> texts{""};
  size_t at = 0;
  bool modified = false;
  // Typing cuts off any redo tail first: with {"", "a", "b"} and at 1, typing "c" gives {"", "a",
  // "c"} with at 2.
  void type(const std::string& t) {
    texts.resize(at + 1);
    texts.push_back(t);
    ++at;
    modified = true;
  }
  bool isModified() const { return modified; }
  void setModified(bool m) { modified = m; }
  bool isUndoAvailable() const { return at > 0; }
  bool isRedoAvailable() const { return at + 1 < texts.size(); }
  // Both moves mark the editor modified; the test expects a save to clear the flag again.
  void undo() { --at, modified = true; }
  void redo() { ++at, modified = true; }
};

// Clear, Load and Save do nothing, because the test checks only the history and the modified flag
// taken from the editor.
class EditorDocument : public TextEditorDocument<FakeEditor> {
 public:
  using TextEditorDocument::TextEditorDocument;
  void Clear() override {}
  bool Load(const std::string&, std::string*, std::string*) override { return true; }
  bool Save(const std::string&, const std::string&, std::string*) override { return true; }
};

// Menus keep their caption in the "title" property and buttons and actions keep it in "text", so
// one helper reads either kind.
QString Caption(QObject* o) { return o->property(o->inherits("QMenu") ? "title" : "text").toString(); }

}  // namespace

class FrameTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

  // Builds a path to a file inside the temporary folder that this test object owns.
  std::string Path(const char* name) { return (dir_.path() + "/" + name).toStdString(); }

 private slots:
  // Runs once before every test, so each window built later finds this language file in the data
  // folder.
  void initTestCase() {
    // The language file: ids of the shared table, in German and Polish.
    QFile lang(dir_.path() + "/Sixth.lang");
    QVERIFY(lang.open(QIODevice::WriteOnly));
    // The literal is cut after each \x escape because a hex escape would otherwise take in the
    // following letter "c", which is a hex digit. German lacks id 501 and no language has 502,
    // which the wizard test relies on.
    lang.write(
        "<LANG><ENGLISH><T id=\"31\">Exit</T><T id=\"500\">Welcome.</T><T id=\"501\">Words.</T></ENGLISH>"
        "<GERMAN><T id=\"31\">Beenden</T><T id=\"14\">Neu</T><T id=\"66\">Zur\xC3\xBC"
        "ck</T>"
        "<T id=\"43\">Neues Projekt</T><T id=\"500\">Willkommen.</T><T id=\"198\">Speichern?</T></GERMAN>"
        "<POLISH><T id=\"31\">Zako\xC5\x84"
        "cz</T></POLISH></LANG>");
    lang.close();
    // Every later test runs with the data folder pointed at the temporary folder that holds the
    // file.
    qputenv("LUDRIX_DATA_DIR", dir_.path().toUtf8());
  }

  void StandardFactsAndSharedTexts() {
    Services s;
    SixthWindow w(s);
    QVERIFY(w.About());
    QCOMPARE(w.Start()->findChildren<QPushButton*>().count() >= 3, true);
    QStringList languages;
    for (QAction* a : w.LanguageMenu()->actions()) languages << a->text();
    // The menu lists the languages in the order the file gives them.
    QCOMPARE(languages, QStringList({"ENGLISH", "GERMAN", "POLISH"}));
    w.ChooseLanguage("GERMAN");
    QAction* exit = w.FileMenu()->actions().last();
    QCOMPARE(exit->text(), QString("Beenden"));
    // The toolbar caption is expected with a space on each side of the translated word.
    QCOMPARE(w.MainToolBar()->actions().first()->text(), QString(" Neu "));
    QCOMPARE(Caption(w.Start()->PartWidget(StartPage::Part::NewButton)), QString("Neues Projekt"));
    QCOMPARE(w.Texts().Text(198), std::string("Speichern?"));
    w.ChooseLanguage("POLISH");
    // The action object stays the same; switching language rewrites its text in place.
    QCOMPARE(exit->text(), QString("Zako\u0144cz"));
    // Help: Online Help, the wizard, Online FAQ, Change Language, About.
    QStringList help;
    for (QAction* a : w.HelpMenu()->actions()) help << a->text();
    // These captions stay in English after the switch to Polish, since the file gives Polish only
    // the Exit text.
    QCOMPARE(help, QStringList({"Online Help", "Introduction Wizard", "Online FAQ", "Change Language", "About"}));
    // With no file yet, the proposal is the given base "Words" plus the suffix; after saving, the
    // file's stem is used instead.
    QCOMPARE(w.ProposedFileName("_export.svg", "Words"), std::string("Words_export.svg"));
  }

  void DocumentUndoAndFiles() {
    Services s;
    SixthWindow w(s);
    QVERIFY(!w.Modified());
    // The Undo action shows because this document keeps a history.
    QVERIFY(w.findChild<QAction*>("UndoButton")->isVisible());  // Undo: a document with history
    w.document.Add("alpha");
    w.document.Add("beta");
    QCOMPARE(w.words_label->text(), QString("alpha\nbeta\n"));
    QVERIFY(w.Modified());
    QVERIFY(w.findChild<QAction*>("UndoButton")->isEnabled());
    w.UndoClick();
    QCOMPARE(w.words_label->text(), QString("alpha\n"));
    QVERIFY(w.findChild<QAction*>("RedoButton")->isEnabled());
    w.RedoClick();
    QCOMPARE(w.document.words, std::string("alpha\nbeta\n"));
    // The window has no file name yet, so SaveProject asks the dialog and takes this queued
    // answer.
    s.dialogs.save_answers.push_back(Path("a.words"));
    QVERIFY(w.SaveProject());
    QVERIFY(!w.Modified());
    QCOMPARE(w.document.FileName(), Path("a.words"));
    // The proposal now comes from the saved file: a.words in the temporary folder gives
    // a_export.svg next to it.
    QCOMPARE(w.ProposedFileName("_export.svg"), Path("a_export.svg"));
    w.UndoClick();
    // Modified means the words differ from the saved state: one undo moves away from it, and one
    // redo returns.
    QVERIFY(w.Modified());
    w.RedoClick();
    QVERIFY(!w.Modified());  // back at the saved state
    // A file the document refuses leaves it as it was.
    std::string err;
    QVERIFY(WriteFileAtomically(Path("bad.words"), "x!\n", &err));
    QVERIFY(!w.OpenProject(Path("bad.words")));
    // The refusal text reaches the user through the prompter.
    QCOMPARE(s.prompter.messages.back(), std::string("not a words file"));
    QCOMPARE(w.document.words, std::string("alpha\nbeta\n"));
    QVERIFY(w.OpenProject(Path("a.words")));
    QVERIFY(!w.UndoEnabled());
    s.prompter.answers.push_back(Answer::Yes);  // lose nothing? New asks only when modified
    w.NewProject();
    QCOMPARE(w.document.words, std::string());
    QCOMPARE(w.words_label->text(), QString());
  }

  void TextEditorHistoryIsTheEditors() {
    Services s;
    SixthWindow w(s);
    FakeEditor editor;
    EditorDocument doc(&editor);
    w.SetDocument(&doc);
    // A fresh FakeEditor sits at index 0, so the window offers no undo.
    QVERIFY(!w.UndoEnabled());
    // Typing goes to the editor directly; the window reads the modified flag and the history from
    // it.
    editor.type("S -> a");
    QVERIFY(w.Modified());
    QVERIFY(w.UndoEnabled());
    w.UndoClick();
    // Index 0 shows the window's undo moved the editor's own history.
    QCOMPARE(editor.at, size_t(0));
    QVERIFY(w.RedoEnabled());
    s.dialogs.save_answers.push_back(Path("g.txt"));
    QVERIFY(w.SaveProject());
    QVERIFY(!editor.modified);
    QVERIFY(!w.Modified());
  }

  void DocksFollowTheirPage() {
    Services s;
    SixthWindow w(s);
    // A widget counts as visible in Qt only when its window is shown, so show() is needed for the
    // dock checks.
    w.show();
    QDockWidget* dock = w.findChild<QDockWidget*>();
    QVERIFY(dock);
    w.ShowPage(SixthWindow::kStart);
    QVERIFY(!dock->isVisible());
    w.ShowPage(SixthWindow::kWords);
    QVERIFY(dock->isVisible());
    QCOMPARE(dock->widget(), w.panel);
    // NextPage goes from Words to Sum, and the dock hides with its page.
    w.NextPage();
    QVERIFY(!dock->isVisible());
  }

  void WizardWalksItsTable() {
    Services s;
    SixthWindow w(s);
    w.show();
    // German is chosen before the wizard opens, so its first step is expected in German.
    w.ChooseLanguage("GERMAN");
    w.Start()->on_wizard();
    IntroductionWizard* wizard = w.Wizard();
    QVERIFY(wizard->isVisible());
    QCOMPARE(wizard->StepText(), QString("Willkommen."));
    // At the first step there is nothing to go back to.
    QVERIFY(!wizard->PreviousButton()->isEnabled());
    wizard->NextButton()->click();
    QCOMPARE(w.ActivePageIndex(), int(SixthWindow::kWords));
    QCOMPARE(wizard->StepText(), QString("Words."));  // kept from English: German has no 501
    wizard->NextButton()->click();
    QCOMPARE(w.ActivePageIndex(), int(SixthWindow::kSum));
    QCOMPARE(wizard->StepText(), QString("The sum."));  // built in
    // At the last step Next is disabled.
    QVERIFY(!wizard->NextButton()->isEnabled());
    w.ChooseLanguage("ENGLISH");
    // Showing step 0 again after switching back to English gives the English text in the browser.
    wizard->ShowStep(0);
    QCOMPARE(wizard->findChild<QTextBrowser*>()->toPlainText(), QString("Welcome."));
  }

  void BackgroundWorkWithCancel() {
    Services s;
    SixthWindow w(s);
    // The counter is atomic because the worker thread writes it while the test thread reads it.
    std::atomic<int> loops{0};
    bool cancelled = false, done = false;
    QVERIFY(w.Background()->Start<bool>(
        [&loops](JobControl& c) {
          while (!c.Cancelled()) {
            c.SetProgress(++loops, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
          // The loop ends only after Cancel, so the value reaching the second callback is always
          // true.
          return true;
        },
        [&](bool c) {
          cancelled = c;
          done = true;
        }));
    QVERIFY(w.WorkRunning());
    // Waits until the work has really begun looping, so Cancel arrives mid-run.
    QTRY_VERIFY(loops > 10);
    w.Background()->Cancel();
    QTRY_VERIFY(done);
    QVERIFY(cancelled);
    QVERIFY(!w.WorkRunning());
  }

  void ChildOutputStreamsWhileTheWindowAnswers() {
    Services s;
    SixthWindow w(s);
    FakeProcessRunner runner;
    // That is 100000 lines in bursts of 25000, with a 2 ms pause after each burst: four pauses in
    // all.
    runner.line_count = 100000;
    runner.burst = 25000;
    runner.pause_ms = 2;
    w.SetProcessRunner(&runner);
    QStringList shown;
    bool in_order = true;
    QEventLoop loop;
    w.Process()->on_line = [&](const ProcessLine& l) {
      // Line n must read "n", so one line dropped or reordered clears the flag for good.
      in_order = in_order && l.text == std::to_string(shown.size());
      shown << QString::fromStdString(l.text);
    };
    w.Process()->on_finished = [&](const ProcessResult&) { loop.quit(); };
    LoopWatch watch;
    ProcessRequest request;
    request.argv = {"mcs", "Compiler.cs"};
    request.folder = dir_.path().toStdString();
    QVERIFY(w.Process()->Start(request));
    // This caps the wait at 20 seconds, so a run that never finishes fails instead of hanging the
    // test.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(shown.size(), 100000);
    QVERIFY(in_order);
    // Less than 50 ms of thread processor time passed between event-loop turns while 100000 lines
    // streamed in; the message prints the measured value.
    QVERIFY2(watch.LongestMs() < 50, qPrintable(QString::number(watch.LongestMs())));
    QCOMPARE(runner.last_request.folder, dir_.path().toStdString());
  }

  void CloseDuringARunAsksFirst() {
    Services s;
    SixthWindow w(s);
    w.show();
    FakeProcessRunner runner;
    // After its three lines the runner waits up to a minute, checking the cancel flag every 5 ms,
    // so only Cancel ends it soon.
    runner.hold_ms = 60000;
    w.SetProcessRunner(&runner);
    ProcessResult result;
    bool finished = false;
    w.Process()->on_finished = [&](const ProcessResult& r) {
      result = r;
      finished = true;
    };
    QVERIFY(w.Process()->Start(ProcessRequest{{"scheme"}}));
    s.prompter.answers.push_back(Answer::No);
    // The answer No refuses the close and leaves the run going.
    QVERIFY(!w.close());
    QCOMPARE(s.prompter.questions.back(), std::string(kStopQuestionText));
    QVERIFY(w.Process()->Running());
    s.prompter.answers.push_back(Answer::Yes);
    // The answer Yes lets the close go ahead and cancels the run, which then reports cancelled.
    QVERIFY(w.close());
    QTRY_VERIFY(finished);
    QVERIFY(result.cancelled);
    // Nothing runs: no question.
    const size_t asked = s.prompter.questions.size();
    w.show();
    // With nothing running, the close needs no question, so the count of questions stays the same.
    QVERIFY(w.close());
    QCOMPARE(s.prompter.questions.size(), asked);
  }

  void ExportWindowWritesARealGif() {
    Services s;
    SixthWindow w(s);
    CanvasPicture picture(
        [](Canvas&, double scale) {
          // The size callback scales an 80 × 30 picture; the second callback draws a rectangle
          // inside it.
          return TPoint{static_cast<int>(80 * scale), static_cast<int>(30 * scale)};
        },
        [](Canvas& c) { c.Rectangle(2, 2, 40, 20); });
    ImageExportWindow* window = w.ExportWindow();
    window->Open(picture, Path("picture"));
    QStringList formats;
    for (int i = 0; i < window->FormatBox()->count(); ++i) formats << window->FormatBox()->itemText(i);
    QCOMPARE(formats, QStringList({"JPEG", "BMP", "GIF", "PNG", "SVG", "EPS"}));
    window->FormatBox()->setCurrentText("SVG");
    QVERIFY(!window->ResolutionBox()->isEnabled());
    // SVG has no resolution, so the box is disabled and keeps showing 150.
    QCOMPARE(window->ResolutionBox()->currentText(), QString("150"));
    window->FormatBox()->setCurrentText("GIF");
    QVERIFY(window->ResolutionBox()->isEnabled());
    window->ResolutionBox()->setCurrentText("300");
    // The answer "tree" has no extension; the export adds .gif to it.
    s.dialogs.save_answers.push_back(Path("tree"));  // the extension is added
    window->ExportButton()->click();
    // The name proposed to the dialog is the name given to Open with the format's extension added.
    QCOMPARE(s.dialogs.proposals.back(), Path("picture.gif"));
    QCOMPARE(window->LastFile(), Path("tree.gif"));
    QFile gif(QString::fromStdString(Path("tree.gif")));
    QVERIFY(gif.open(QIODevice::ReadOnly));
    // Every GIF file begins with the bytes "GIF8".
    QVERIFY(gif.read(4) == "GIF8");
    // The expected size implies a scale near 4.17 at 300: 80 × 4.17 truncates to 333 and 30 × 4.17
    // to 125 through the int casts.
    QCOMPARE(QImageReader(gif.fileName()).size(), QSize(333, 125));
  }
};

QTEST_MAIN(FrameTest)
#include "frame_test.moc"
