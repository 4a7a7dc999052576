// End to end: the real lesson server (lighttpd with our CGI programs,
// started by scripts/lesson-server.sh) on a free loopback port with a fresh
// database, two teachers whose lessons go in through the teacher pages'
// form handlers, and Kelvane in workbook mode driven as a student: the
// list, the tree with shared folders, a protected lesson refused with a
// wrong password and shown with the right one, selecting a lesson,
// building the automaton, the check (wrong, then right), the solution, and
// a chicken lesson whose world runs on the student's machine.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "automaton/automaton_file.h"
#include "chicken_view.h"
#include "common/prompter.h"
#include "common/settings_store.h"
#include "lesson_description_view.h"
#include "lesson_server/lesson_store.h"
#include "lesson_server/site_handler.h"
#include "lesson_windows.h"
#include "main_form.h"
#include "teacher_pages_view.h"
#include "ui/file_dialogs.h"
#include "workbook.h"
#include "workbook_fixture.h"

using kelvane::TMainForm;
using kelvane::testing::BuildStudentAutomaton;
using kelvane::testing::ChickenSolution;
using kelvane::testing::EvenSolution;
using kelvane::testing::TreeText;
using kelvane::testing::WorkbookWindow;

namespace {

// Asks the system for any free loopback port by listening on port 0 and returns the number it got;
// the probe stops listening when it goes out of scope, so the port is free again for lighttpd to
// take.
int FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// True once the server answers a plain GET of the protocol script.
bool Answers(int port) {
  // Each step has a short limit (200 ms to connect, 500 ms to write) because the caller polls this
  // repeatedly while the server is still starting, and a refused or stalled attempt must just
  // return false so the next poll can try again.
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  if (!socket.waitForConnected(200)) return false;
  socket.write("GET /cgi-bin/dbi.cgi HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
  if (!socket.waitForBytesWritten(500)) return false;
  // The request is HTTP/1.0, so the server closes the connection after its answer; reading until a
  // full second passes with no new data collects the whole reply, and the final readAll picks up
  // anything that arrived with the close.
  QByteArray answer;
  while (socket.waitForReadyRead(1000)) answer += socket.readAll();
  answer += socket.readAll();
  // Only the status line matters, and either protocol version is accepted, since lighttpd may
  // answer an HTTP/1.0 request with either.
  return answer.startsWith("HTTP/1.0 200") || answer.startsWith("HTTP/1.1 200");
}

}  // namespace

// Unlike the test-server tests, one server, one database and one window serve every test function,
// and Qt Test runs the slots in declaration order, so state carries over: the "Wrong password."
// message counted in later tests and the lesson still active when the chicken and hidden-solution
// tests answer Yes to the question about losing work.
class WorkbookServerTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Held by pointer so that cleanupTestCase can tell whether a server was ever started; after the
  // QSKIP in initTestCase it stays null.
  std::unique_ptr<QProcess> server_;
  int port_ = 0;

  std::unique_ptr<WorkbookWindow> window_;

  // The window is only created at the end of initTestCase, so these helpers may only be used by
  // the test slots.
  kelvane::TWorkbook& W() { return window_->W(); }
  // Every request goes through lighttpd to a real program: more time.
  bool WaitLoaded() { return window_->WaitLoaded(12000); }
  bool View(const QString& path) { return window_->View(path, 12000); }

 private slots:
  // A QSKIP here skips the whole test case, since without lighttpd there is no server to test
  // against.
  void initTestCase() {
    if (QStandardPaths::findExecutable("lighttpd", {"/usr/sbin", "/usr/bin", "/sbin"}).isEmpty())
      QSKIP("lighttpd is not installed");
    QVERIFY(dir_.isValid());
    // The database lives in the temporary directory, so every run starts from an empty store, and
    // the file is removed together with dir_.
    const std::string db = dir_.filePath("lessons.db").toStdString();
    {
      // two teachers and their lessons, through the teacher pages' handlers
      ludrix::LessonStore store;
      std::string err;
      // The store's lifetime ends at the closing brace of this block, before the server process is
      // started, so only the server's programs use the file from then on.
      QVERIFY2(store.Open(db, &err), err.c_str());
      store.UseFastHashesForTests();
      QVERIFY2(store.AddTeacher("Anna", "anna-pass-1", &err) > 0, err.c_str());
      QVERIFY2(store.AddTeacher("Bert", "bert-pass-2", &err) > 0, err.c_str());
      // The rows cover the cases the tests need: an open lesson, one protected by a view password
      // with its solution hidden, a chicken lesson (the only one with a world text), and a lesson
      // whose solution is hidden so that the server has to judge it.
      struct {
        const char *teacher, *password, *title, *category, *view_password;
        std::string solution, chicken;
        bool visible;
      } lessons[] = {
          {"Anna", "anna-pass-1", "Even a", "Automata => Finite", "", EvenSolution(), "", true},
          {"Anna", "anna-pass-1", "Secret even", "Automata => Finite", "secret", EvenSolution(), "", false},
          {"Bert", "bert-pass-2", "Walk", "Automata => Chicken", "", ChickenSolution(), "5,3,B....\n.....\n..C..",
           true},
          {"Bert", "bert-pass-2", "Intro", "Basics", "", EvenSolution(), "", false},
      };
      for (const auto& l : lessons) {
        ludrix::LessonForm form;
        form.title = l.title;
        form.category = l.category;
        form.description = "<p>Build an automaton.</p>";
        form.solution = l.solution;
        form.chicken = l.chicken;
        form.view_password = l.view_password;
        form.solution_visible = l.visible;
        // The lessons go in through the same handler the teacher pages use, with each teacher's
        // own password; a positive result is required, otherwise err explains the failure.
        QVERIFY2(ludrix::SubmitLessonForm(store, l.teacher, l.password, form, &err) > 0, err.c_str());
      }
    }

    port_ = FreePort();
    server_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The script gets the path of the database built above, the directory of the built programs
    // and a runtime directory inside the temporary directory, on top of the test's own
    // environment.
    env.insert("LUDRIX_LESSONS_DB", QString::fromStdString(db));
    env.insert("LUDRIX_BIN_DIR", LUDRIX_BIN_DIR);
    env.insert("XDG_RUNTIME_DIR", dir_.path());
    server_->setProcessEnvironment(env);
    // The server's error output shows up in the test log, which makes a failing start easier to
    // read.
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_->start("sh", {QString(LUDRIX_SOURCE_DIR) + "/scripts/lesson-server.sh", QString::number(port_)});
    QVERIFY(server_->waitForStarted(5000));
    // waitForStarted only means the shell is running; the test waits until a request actually gets
    // an answer, trying for up to 10 seconds.
    QVERIFY2(QTest::qWaitFor([&] { return Answers(port_); }, 10000), "the lesson server did not answer");

    // The window is built last, so its first request finds a server that already answers.
    window_ = std::make_unique<WorkbookWindow>("http://127.0.0.1:" + std::to_string(port_));
  }

  void cleanupTestCase() {
    // The window goes before the server, so it is gone by the time the server is stopped.
    window_.reset();
    if (server_) {
      // the script execs lighttpd, so the process started is the server
      server_->terminate();
      // If lighttpd does not stop within 5 seconds of the terminate request, it is killed.
      if (!server_->waitForFinished(5000)) server_->kill();
    }
  }

  // The first test: clicking Start opens the Lessons page and loads the list; the lesson names
  // later tests pass to View come from this tree.
  void ListShowsTheTreeWithSharedFolders() {
    W().StartButton()->click();
    QCOMPARE(window_->form->ActivePage(), TMainForm::kLessonsPage);
    QVERIFY(WaitLoaded());
    // the server lists by category; both "Automata => ..." paths share one folder
    QCOMPARE(QString::fromStdString(TreeText(W().LessonTree())),
             QString("Automata\n  Chicken\n    Walk\n  Finite\n    Even a\n    Secret even\nBasics\n  Intro\n"));
    // the list carries a marker for the protected lesson, never its password
    bool marked = false;
    // Each row's fields are checked for the view password "secret"; the search is case-sensitive,
    // so the title "Secret even" does not trip it, while the marker "*" in column 5 of that
    // title's row is what the workbook gets instead.
    for (const auto& row : W().ListRows()) {
      for (const auto& field : row) QVERIFY(field.find("secret") == std::string::npos);
      if (row.size() > 5 && row[2] == "Secret even") marked = row[5] == "*";
    }
    QVERIFY(marked);
  }

  // The password "Secret" differs from "secret" only in letter case, so the server refuses it; the
  // lesson then stays empty and cannot be selected.
  void ProtectedLessonWantsTheRightPassword() {
    QVERIFY(View("Automata/Finite/Secret even"));
    QVERIFY(W().PasswordWindow()->isVisible());
    W().PasswordWindow()->Entry()->setText("Secret");
    QTest::keyClick(W().PasswordWindow()->Entry(), Qt::Key_Return);
    QVERIFY(WaitLoaded());
    // Exactly one message, and the same vector is checked again in the next test.
    QCOMPARE(window_->prompter.messages, std::vector<std::string>{"Wrong password."});
    QVERIFY(!W().SelectButton()->isEnabled());
    QVERIFY(W().AuthorLabel()->text().isEmpty());

    // Viewing another lesson first changes the current item, so setting "Secret even" as current
    // again fetches it anew and brings the password window back.
    QVERIFY(View("Automata/Finite/Even a"));
    QVERIFY(View("Automata/Finite/Secret even"));
    W().PasswordWindow()->Entry()->setText("secret");
    W().PasswordWindow()->OkButton()->click();
    QVERIFY(WaitLoaded());
    QCOMPARE(W().AuthorLabel()->text(), QString("Anna"));
    QCOMPARE(W().TitleLabel()->text(), QString("Secret even"));
    QVERIFY(W().SelectButton()->isEnabled());
    // The right password adds no message; only the earlier "Wrong password." is there.
    QCOMPARE(window_->prompter.messages.size(), size_t(1));
  }

  // Selecting the open lesson switches to the graph page with the task window showing the lesson's
  // description.
  void SelectBuildCheckAndShowTheSolution() {
    QVERIFY(View("Automata/Finite/Even a"));
    QCOMPARE(W().AuthorLabel()->text(), QString("Anna"));
    QVERIFY(W().DescriptionView()->toPlainText().contains("Build an automaton."));
    W().SelectButton()->click();
    QVERIFY(W().LessonActive());
    QCOMPARE(window_->form->ActivePage(), TMainForm::kGraphPage);
    QVERIFY(W().TaskWindow()->isVisible());
    QVERIFY(W().TaskWindow()->Description()->toPlainText().contains("Build an automaton."));

    // the student builds a DEA with the wrong final state first
    ludrix::TAutomaton& a = window_->form->Automaton();
    // false puts the final state on q, so the automaton accepts an odd number of a's instead of an
    // even one, and the check must fail.
    BuildStudentAutomaton(a, false);
    auto* p = a.FindState("p");
    auto* q = a.FindState("q");
    window_->form->ShowPage(TMainForm::kSubmitPage);
    W().CheckButton()->click();
    QVERIFY(W().WrongWindow()->isVisible());
    // A failed check raises the try counter from 1 to 2.
    QCOMPARE(W().Tries(), 2);
    QCOMPARE(W().WrongWindow()->TryLine()->text(), QString("Try: 1"));

    // Moving the final state from q to p makes the automaton the same as the lesson's "even"
    // solution.
    q->Final = false;
    p->Final = true;
    W().CheckButton()->click();
    QVERIFY(W().CorrectWindow()->isVisible());
    // A correct answer does not count another try.
    QCOMPARE(W().Tries(), 2);
    QCOMPARE(W().CorrectWindow()->LessonLine()->text(), QString("Lesson: Even a"));

    W().ShowSolutionButton()->click();
    QVERIFY(W().SolutionPicture()->isVisible());
    QVERIFY(!W().SolutionPicture()->pixmap().isNull());
    // Still the single message from the protected-lesson test: neither check nor the solution
    // picture added one.
    QCOMPARE(window_->prompter.messages.size(), size_t(1));
  }

  void ChickenLessonRunsTheWorld() {
    // Going back to the Lessons page reloads the list, which has to finish before a lesson can be
    // viewed.
    window_->form->ShowPage(TMainForm::kLessonsPage);
    QVERIFY(WaitLoaded());
    QVERIFY(View("Automata/Chicken/Walk"));
    QCOMPARE(W().AuthorLabel()->text(), QString("Bert"));
    // the student's work on the last lesson is asked about
    window_->prompter.answers.push_back(ludrix::Answer::Yes);
    W().SelectButton()->click();
    QVERIFY(W().ChickenLesson());
    // The automaton's kind and its two input symbols come from the lesson's MEALY solution.
    QCOMPARE(window_->form->Automaton().GetKind(), std::string("MEALY"));
    QCOMPARE(W().TaskWindow()->InputList()->count(), 2);

    ludrix::TAutomaton& a = window_->form->Automaton();
    // The student builds the same single-state machine as ChickenSolution: one looping transition
    // carrying both rules.
    a.RecordUndo();
    auto* walk = a.AddState("walk");
    auto* loop = a.AddTransition(walk, "walk");
    a.AddCondition(loop, "(no Tree) : forward");
    a.AddCondition(loop, "(Tree) : turn right");
    a.Automaton.InitialState = "walk";

    window_->form->ShowPage(TMainForm::kSubmitPage);
    kelvane::ChickenView* view = W().Chicken();
    QVERIFY(view->isVisible());
    W().CheckButton()->click();
    // For a chicken lesson Check is a toggle; being checked means the world started, and otherwise
    // the last message says why.
    QVERIFY2(W().CheckButton()->isChecked(), window_->prompter.messages.back().c_str());
    QVERIFY(view->Running());
    view->Speed()->setValue(90);
    const int y0 = view->World().Chickens()[0].y;
    // At the highest speed the chicken must change its row within 3 seconds.
    QVERIFY(QTest::qWaitFor([&] { return view->World().Chickens()[0].y != y0; }, 3000));
    // Clicking the checked button again stops the world.
    W().CheckButton()->click();
    QVERIFY(!view->Running());
  }

  // A description's pictures come from the lesson server only.
  void PicturesOnlyFromTheLessonServer() {
    // Only URLs with the server's own scheme, host and port count as the server: an upper-case
    // scheme still matches, while another port, another loopback address, https, a user part or a
    // file URL do not.
    const QString base = "http://127.0.0.1:" + QString::number(port_);
    const struct {
      QString url;
      bool fetched;
    } cases[] = {{base + "/pictures/dfa.png", true},
                 {"HTTP://127.0.0.1:" + QString::number(port_) + "/p.png", true},
                 {"http://127.0.0.1:" + QString::number(port_ + 1) + "/p.png", false},
                 {"http://127.0.0.2:" + QString::number(port_) + "/p.png", false},
                 {"http://169.254.169.254/latest/meta-data", false},
                 {"https://127.0.0.1:" + QString::number(port_) + "/p.png", false},
                 {"http://user@127.0.0.1:" + QString::number(port_) + "/p.png", false},
                 {"file:///etc/hostname", false}};
    for (const auto& c : cases) QCOMPARE(W().DescriptionView()->FromServer(QUrl(c.url)), c.fetched);
  }

  // "Create new lesson" shows the teacher pages inside the window: log in,
  // fill the form, "Send form"; the window closes when the server has
  // taken it, and the lesson is there.
  void TeacherPagesTakeAFormInTheEmbeddedBrowser() {
    // The test is skipped where Qt WebEngine cannot start, for example without a display.
    if (!kelvane::TeacherPagesUsable()) QSKIP("Qt WebEngine cannot start here");
    W().CreateButton()->click();
    kelvane::TCreateLessonWindow* window = W().CreateLessonWindow();
    QVERIFY(window->isVisible());
    // While the create window is open, the main window's central widget is disabled.
    QVERIFY(!window_->form->centralWidget()->isEnabled());
    kelvane::TeacherPagesView* pages = window->Pages();
    QVERIFY(pages);
    // The pages are loaded asynchronously; a step counts as done once the given number of
    // navigations has happened and Send is enabled again, with up to 30 seconds for the browser.
    auto navigated = [&](int count) {
      return QTest::qWaitFor([&] { return pages->Navigations() >= count && pages->SendButton()->isEnabled(); }, 30000);
    };
    QVERIFY2(navigated(1), qPrintable(pages->CurrentAddress()));
    QVERIFY(pages->CurrentAddress().contains("site.cgi?lang=en&site=add"));
    // Each value is put into a JavaScript single-quoted string: backslashes first, then quotes and
    // newlines are escaped and carriage returns dropped, so "a'b" followed by a newline becomes
    // a\'b\n; the field name goes into the selector unquoted.
    auto set = [&](const char* name, const QString& value) {
      QString literal = value;
      literal.replace("\\", "\\\\").replace("'", "\\'").replace("\n", "\\n").replace("\r", "");
      pages->RunScript(QString("document.querySelector('[name=%1]').value = '%2';").arg(name, literal));
    };
    set("name", "Anna");
    set("password", "anna-pass-1");
    // The first Send logs Anna in; the next page is the lesson form.
    pages->SendButton()->click();
    QVERIFY(navigated(2));
    set("title", "From the window");
    set("category", "Automata => Window");
    set("solution", QString::fromStdString(EvenSolution()));
    pages->SendButton()->click();
    // The window hides itself once the server has taken the form.
    QVERIFY(QTest::qWaitFor([&] { return !window->isVisible(); }, 30000));
    QVERIFY(window_->form->centralWidget()->isEnabled());
    ludrix::LessonStore store;
    std::string err;
    // A second store is opened on the same database file to confirm that the lesson was stored.
    QVERIFY(store.Open(dir_.filePath("lessons.db").toStdString(), &err));
    bool stored = false;
    for (const auto& lesson : store.ListLessons()) stored = stored || lesson.title == "From the window";
    QVERIFY(stored);
  }

  // "Intro" keeps its solution: the workbook gets only its frame and the
  // server judges the answer, naming the shortest word that differs.
  void HiddenSolutionIsJudgedByTheServer() {
    window_->form->ShowPage(TMainForm::kLessonsPage);
    QVERIFY(WaitLoaded());
    QVERIFY(View("Basics/Intro"));
    // Yes answers the question about losing the chicken lesson's work.
    window_->prompter.answers.push_back(ludrix::Answer::Yes);
    W().SelectButton()->click();
    QVERIFY(W().LessonActive());
    // The workbook gets only the lesson's frame: no solution states, but the alphabet that fills
    // the input list with its two symbols.
    QVERIFY(W().LessonAutomaton()->Automaton.States.empty());
    QCOMPARE(W().TaskWindow()->InputList()->count(), 2);
    BuildStudentAutomaton(window_->form->Automaton(), false);
    window_->form->ShowPage(TMainForm::kSubmitPage);
    // Messages are counted before the check, so the check can be shown to add none.
    const size_t said = window_->prompter.messages.size();
    W().CheckButton()->click();
    // The check now goes to the server, so the test waits up to 12 seconds for the wrong window.
    QVERIFY(QTest::qWaitFor([&] { return W().WrongWindow()->isVisible(); }, 12000));
    QCOMPARE(W().WrongWindow()->Verdict()->toolTip(),
             QString::fromUtf8("Your automaton rejects \"ε\", which the solution accepts."));
    QCOMPARE(W().Tries(), 2);
    // Flipping every final flag turns the q-final automaton into the p-final one, which matches
    // the solution.
    for (auto& state : window_->form->Automaton().Automaton.States) state->Final = !state->Final;
    W().CheckButton()->click();
    QVERIFY(QTest::qWaitFor([&] { return W().CorrectWindow()->isVisible(); }, 12000));
    QCOMPARE(W().Tries(), 2);
    QVERIFY(!W().CorrectWindow()->Picture()->pixmap().isNull());
    QCOMPARE(window_->prompter.messages.size(), said);
  }
};

QTEST_MAIN(WorkbookServerTest)
#include "workbook_server_test.moc"
