// The workbook as a student uses it, against a small test server through
// the window's real Qt transport: the tabs of the mode, the lesson tree
// with shared folders, a protected lesson (wrong, then right password),
// selecting a lesson, the check (wrong: the try counter goes up; right: the
// correct window), "Show solution", a chicken lesson that runs the world,
// and a server that is down, slow or sends garbage (a message within the
// limit, a responsive window, the student's automaton untouched).
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "automaton/automaton_file.h"
#include "chicken/chicken_world.h"
#include "chicken_view.h"
#include "common/prompter.h"
#include "common/settings_store.h"
#include "lesson_description_view.h"
#include "lesson_test_server.h"
#include "lesson_windows.h"
#include "main_form.h"
#include "qt_lesson_transport.h"
#include "ui/file_dialogs.h"
#include "workbook.h"
#include "workbook_fixture.h"

using kelvane::TMainForm;
using kelvane::testing::AnswerRows;
using kelvane::testing::BuildStudentAutomaton;
using kelvane::testing::ChickenSolution;
using kelvane::testing::EvenSolution;
using kelvane::testing::TreeText;
using Workbook = kelvane::testing::WorkbookWindow;
using kelvane::testing::LessonTestServer;
using Reply = LessonTestServer::Reply;
using Fields = std::map<std::string, std::string>;

namespace {

// The lessons of the test server: two share the folder "Automata"; the
// top-level "Basics" and "Automata => Basics" are different folders.
struct Lesson {
  // id is what the workbook sends as ID to fetch the lesson; an empty password means an open
  // lesson, and visible says whether the solution may be shown.
  int id;
  std::string title, category, password, solution, chicken;
  bool visible;
};

// "Deeper" sits in "Automata => Basics", a different folder from the top-level "Basics" of
// "Intro", although both end in "Basics".
std::vector<Lesson> Lessons() {
  return {
      {1, "Even a", "Automata => Finite", "", EvenSolution(), "", true},
      {2, "Secret even", "Automata => Finite", "secret", EvenSolution(), "", false},
      {3, "Walk", "Automata => Chicken", "", ChickenSolution(), "5,3,B....\n.....\n..C..", true},
      {4, "Intro", "Basics", "", EvenSolution(), "", false},
      {5, "Deeper", "Automata => Basics", "", EvenSolution(), "", false},
  };
}

// A 2 x 2 picture as PNG bytes.
std::string PictureBytes() {
  // A 2 x 2 red image is encoded as PNG into an in-memory buffer, giving the workbook a real
  // picture to decode.
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Answers every request of the test server from its decoded fields: a picture path gets the PNG
// bytes, GETTABLE the list, GETITEMEX one lesson, and anything else (GETSEARCH included) an empty
// body.
Reply Serve(const Fields& f) {
  if (f.count("_path") && f.at("_path") == "/pictures/dfa.png") return {PictureBytes()};
  const auto lessons = Lessons();
  const std::string action = f.count("action") ? f.at("action") : "";
  if (action == "GETTABLE") {
    std::vector<std::vector<std::string>> rows;
    for (const Lesson& l : lessons)
      rows.push_back({"", "", l.title, l.category, std::to_string(l.id), l.password.empty() ? "" : "*"});
    return {AnswerRows(rows)};
  }
  if (action == "GETITEMEX") {
    for (const Lesson& l : lessons) {
      if (f.count("ID") == 0 || f.at("ID") != std::to_string(l.id)) continue;
      // The view password is compared exactly, letter case included, and a request without a
      // viewpass field gets the blank row even for an open lesson; a row of six empty fields is
      // what the workbook reads as a refusal.
      if (f.count("viewpass") == 0 || f.at("viewpass") != l.password) return {AnswerRows({{"", "", "", "", "", ""}})};
      // The description refers to one picture on the server and one local file, so the tests can
      // check which of them gets loaded.
      const std::string description =
          "<p>Build it.</p><img src=\"/pictures/dfa.png\"><img src=\"file:///etc/hostname\">";
      // Twelve columns: author in 0, title in 2, date in 5, description in 6, solution in 7,
      // chicken world in 8, and solution visibility as "1" or "0" in 11.
      return {AnswerRows({{"Teacher", "", l.title, "", "", "2026-12-13", description, l.solution, l.chicken, "", "",
                           l.visible ? "1" : "0"}})};
    }
  }
  // An unknown action, or an ID that matches no lesson, gets an empty body.
  return {""};
}

bool Shown(TMainForm& f, TMainForm::Page p) { return f.PageShown(p); }

// The captions of the window's shown page tabs, in the tabs' order.
QStringList ShownTabs(TMainForm& f) {
  QStringList shown;
  for (QTabWidget* tabs : f.findChildren<QTabWidget*>()) {
    bool pages = false;
    for (int i = 0; i < tabs->count(); ++i) pages = pages || tabs->tabText(i) == "Automaton Editor";
    if (!pages) continue;
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i)) shown << tabs->tabText(i);
  }
  return shown;
}

}  // namespace

// Each test starts its own test server and window, so no state carries from one test to the next.
class WorkbookTest : public QObject {
  Q_OBJECT

 private slots:
  // Until a lesson is selected, the editor, type, graph and submit pages stay hidden, and only the
  // Lessons page of these is shown.
  void ModeShowsOnlyTheLessonPagesUntilALessonIsSelected() {
    LessonTestServer server(Serve);
    Workbook w(server.Address());
    TMainForm& f = *w.form;
    QVERIFY(f.WorkbookMode());
    QCOMPARE(f.ActivePage(), TMainForm::kWorkbookPage);
    QCOMPARE(f.windowTitle(), QString("Kelvane Workbook"));
    for (auto p : {TMainForm::kEditorPage, TMainForm::kTypePage, TMainForm::kGraphPage, TMainForm::kSubmitPage})
      QVERIFY(!Shown(f, p));
    QVERIFY(Shown(f, TMainForm::kLessonsPage));
    // a page that needs a lesson falls back to "Lessons"
    f.ShowPage(TMainForm::kSubmitPage);
    QCOMPARE(f.ActivePage(), TMainForm::kLessonsPage);
    QVERIFY(w.WaitLoaded());
    QVERIFY(w.prompter.messages.empty());

    // in editor mode "Publish Automaton" is back at index 7, after the graph
    ludrix::RecordingPrompter prompter;
    ludrix::MemorySettingsStore settings;
    ludrix::ui::ScriptedDialogs dialogs;
    // A window built without a command line runs in editor mode.
    TMainForm editor(prompter, settings, dialogs);
    QCOMPARE(ShownTabs(editor), QStringList({"Automaton Editor", "Type", "Alphabet", "Transition Table",
                                             "Transition Graph", "Publish Automaton", "Simulation"}));
    editor.ShowPage(TMainForm::kGraphPage);
    // In editor mode the page after the graph is Publish.
    editor.NextPage();
    QCOMPARE(editor.ActivePage(), TMainForm::kPublishPage);
  }

  void TreeSharesFoldersAndProtectedLessonsNeedThePassword() {
    LessonTestServer server(Serve);
    Workbook w(server.Address());
    w.OpenLessons();
    QCOMPARE(w.form->ActivePage(), TMainForm::kLessonsPage);
    // The tree follows the server's row order; everything under "Automata" is gathered into the
    // folder created by the first row, and "Basics" at top level is a different folder from
    // "Automata/Basics".
    QCOMPARE(TreeText(w.W().LessonTree()),
             std::string("Automata\n  Finite\n    Even a\n    Secret even\n  Chicken\n    Walk\n  Basics\n"
                         "    Deeper\nBasics\n  Intro\n"));
    QCOMPARE(server.requests.back().at("action"), std::string("GETTABLE"));
    // The list request names the action and the user name KELVANE.
    QCOMPARE(server.requests.back().at("username"), std::string("KELVANE"));

    // an open lesson shows at once
    QVERIFY(w.View("Automata/Finite/Even a"));
    QCOMPARE(w.W().AuthorLabel()->text(), QString("Teacher"));
    QCOMPARE(w.W().DateLabel()->text(), QString("2026-12-13"));
    QVERIFY(w.W().DescriptionView()->toPlainText().contains("Build it."));
    QVERIFY(w.W().SelectButton()->isEnabled());
    // its picture comes from the server; a local file is never read
    const QUrl picture(QString::fromStdString(server.Address()) + "/pictures/dfa.png");
    QVERIFY(QTest::qWaitFor([&] { return w.W().DescriptionView()->HasPicture(picture); }, 3000));
    QVERIFY(!w.W().DescriptionView()->HasPicture(QUrl("file:///etc/hostname")));
    // The last request is the picture's own path, so it was fetched after the lesson.
    QCOMPARE(server.requests.back().at("_path"), std::string("/pictures/dfa.png"));

    // a protected one asks first; a wrong password shows nothing
    QVERIFY(w.View("Automata/Finite/Secret even"));
    QVERIFY(w.W().PasswordWindow()->isVisible());
    // While the password window is open, the main window's central widget is disabled.
    QVERIFY(!w.form->centralWidget()->isEnabled());
    QVERIFY(w.W().AuthorLabel()->text().isEmpty());
    w.W().PasswordWindow()->Entry()->setText("Secret");  // letter case counts
    QTest::keyClick(w.W().PasswordWindow()->Entry(), Qt::Key_Return);
    QVERIFY(w.WaitLoaded());
    QVERIFY(!w.W().PasswordWindow()->isVisible());
    QVERIFY(w.form->centralWidget()->isEnabled());
    // The text typed is sent as viewpass; since it differs in case from the password, Serve
    // answers with the blank row.
    QCOMPARE(server.requests.back().at("viewpass"), std::string("Secret"));
    QCOMPARE(w.prompter.messages, std::vector<std::string>{"Wrong password."});
    QVERIFY(!w.W().SelectButton()->isEnabled());
    QVERIFY(w.W().AuthorLabel()->text().isEmpty());

    // the right one shows the lesson
    QVERIFY(w.View("Automata/Finite/Even a"));
    QVERIFY(w.View("Automata/Finite/Secret even"));
    w.W().PasswordWindow()->Entry()->setText("secret");
    w.W().PasswordWindow()->OkButton()->click();
    QVERIFY(w.WaitLoaded());
    QCOMPARE(w.W().TitleLabel()->text(), QString("Secret even"));
    QVERIFY(w.W().SelectButton()->isEnabled());
    QCOMPARE(w.prompter.messages.size(), size_t(1));

    // a folder clears the view
    QVERIFY(w.View("Automata"));
    QVERIFY(w.W().AuthorLabel()->text().isEmpty());
    QVERIFY(!w.W().SelectButton()->isEnabled());
  }

  void SearchSendsTheEncodedText() {
    LessonTestServer server(Serve);
    Workbook w(server.Address());
    w.OpenLessons();
    // The space and the ampersand must arrive as the text typed; the test server's decoded field
    // has to equal the raw text.
    w.W().SearchEdit()->setText("a b&c");
    w.W().SearchButton()->click();
    QVERIFY(w.WaitLoaded());
    QCOMPARE(server.requests.back().at("action"), std::string("GETSEARCH"));
    QCOMPARE(server.requests.back().at("search"), std::string("a b&c"));
  }

  void SelectCheckAndShowSolution() {
    LessonTestServer server(Serve);
    Workbook w(server.Address());
    w.OpenLessons();
    QVERIFY(w.Select("Automata/Finite/Even a"));
    TMainForm& f = *w.form;
    QCOMPARE(f.ActivePage(), TMainForm::kGraphPage);
    QVERIFY(w.W().TaskWindow()->isVisible());
    // The task window opens on its first tab, with the two input symbols "a" and "b" of the even
    // solution and the second list hidden, since a DEA has no stack.
    QCOMPARE(w.W().TaskWindow()->Tabs()->currentIndex(), 0);
    QCOMPARE(w.W().TaskWindow()->InputList()->count(), 2);
    QVERIFY(w.W().TaskWindow()->SecondList()->isHidden());
    QVERIFY(w.W().TaskAction()->isVisible());
    QCOMPARE(w.A().GetKind(), std::string("DEA"));
    QVERIFY(w.A().FindInputSymbol("a") && w.A().FindInputSymbol("b"));
    for (auto p : {TMainForm::kGraphPage, TMainForm::kSubmitPage}) QVERIFY(Shown(f, p));
    // The try counter starts at 1 before any check.
    QCOMPARE(w.W().Tries(), 1);
    // "Publish Automaton" is the last tab in workbook mode, and Next and
    // Back walk the tabs in their order
    QCOMPARE(ShownTabs(f), QStringList({"Automaton Workbook", "Lessons", "Transition Graph", "Submit", "Simulation",
                                        "Publish Automaton"}));
    // In workbook mode Next walks from the graph page through Submit and Simulation to Publish,
    // stays on Publish, and Back retraces the same steps.
    for (auto p : {TMainForm::kSubmitPage, TMainForm::kSimulationPage, TMainForm::kPublishPage}) {
      f.NextPage();
      QCOMPARE(f.ActivePage(), p);
    }
    f.NextPage();
    QCOMPARE(f.ActivePage(), TMainForm::kPublishPage);
    for (auto p : {TMainForm::kSimulationPage, TMainForm::kSubmitPage, TMainForm::kGraphPage}) {
      f.BackPage();
      QCOMPARE(f.ActivePage(), p);
    }

    // wrong: the wrong window and one more try
    BuildStudentAutomaton(w.A(), false);
    f.ShowPage(TMainForm::kSubmitPage);
    QVERIFY(w.W().CheckButton()->isEnabled());
    QVERIFY(w.W().ShowSolutionButton()->isEnabled());
    w.W().CheckButton()->click();
    QVERIFY(w.W().WrongWindow()->isVisible());
    QVERIFY(!w.W().CorrectWindow()->isVisible());
    // it comes above the Task window, which floats over the same place
    QVERIFY(w.W().TaskWindow()->isVisible());
    // Both windows cover the same spot; the widget at the centre of the wrong window must be that
    // window or one of its children, so it lies above the task window.
    QVERIFY(w.W().TaskWindow()->geometry().intersects(w.W().WrongWindow()->geometry()));
    QWidget* top = f.childAt(w.W().WrongWindow()->geometry().center());
    QVERIFY(top == w.W().WrongWindow() || w.W().WrongWindow()->isAncestorOf(top));
    QCOMPARE(w.W().Tries(), 2);
    QCOMPARE(w.W().WrongWindow()->TryLine()->text(), QString("Try: 2"));
    QCOMPARE(w.W().WrongWindow()->LessonLine()->text(), QString("Lesson: Even a"));
    // the window stays centred over the result area when the window is resized
    f.resize(f.width() + 200, f.height() + 120);
    // Repositioning may happen after the resize is handled, so the test waits up to 2 seconds
    // until the window's centre is within 2 pixels of the result area's centre.
    QVERIFY(QTest::qWaitFor(
        [&] {
          QWidget* area = w.W().SubmitPage()->findChild<QWidget*>("ResultArea");
          QPoint centre = area->mapTo(&f, area->rect().center());
          return (w.W().WrongWindow()->geometry().center() - centre).manhattanLength() <= 2;
        },
        2000));
    // Back from the wrong window returns to the graph page for another try.
    w.W().WrongWindow()->BackButton()->click();
    QCOMPARE(f.ActivePage(), TMainForm::kGraphPage);

    // right
    w.A().FindState("q")->Final = false;
    w.A().FindState("p")->Final = true;
    f.ShowPage(TMainForm::kSubmitPage);
    w.W().CheckButton()->click();
    QVERIFY(w.W().CorrectWindow()->isVisible());
    // The correct answer leaves the try counter at 2.
    QCOMPARE(w.W().Tries(), 2);
    QVERIFY(!w.W().CorrectWindow()->Picture()->pixmap().isNull());

    // show solution: the picture follows the button
    w.W().ShowSolutionButton()->click();
    QVERIFY(w.W().SolutionPicture()->isVisible());
    QVERIFY(!w.W().SolutionPicture()->pixmap().isNull());
    w.W().ShowSolutionButton()->click();
    QVERIFY(!w.W().SolutionPicture()->isVisible());
    // Back from the correct window returns to Lessons, which reloads the list.
    w.W().CorrectWindow()->BackButton()->click();
    QCOMPARE(f.ActivePage(), TMainForm::kLessonsPage);
    QVERIFY(w.WaitLoaded());
    QVERIFY(w.prompter.messages.empty());
  }

  void LessonWithoutVisibleSolutionKeepsItHidden() {
    LessonTestServer server(Serve);
    Workbook w(server.Address());
    w.OpenLessons();
    QVERIFY(w.Select("Basics/Intro"));
    w.form->ShowPage(TMainForm::kSubmitPage);
    // "Intro" comes with visibility "0", so Show solution stays disabled.
    QVERIFY(!w.W().ShowSolutionButton()->isEnabled());
  }

  void SelectingAskBeforeTheWorkIsLost() {
    LessonTestServer server(Serve);
    Workbook w(server.Address());
    w.OpenLessons();
    QVERIFY(w.Select("Automata/Finite/Even a"));
    BuildStudentAutomaton(w.A(), true);
    const std::string before = ludrix::AutomatonFileText(w.A());
    w.form->ShowPage(TMainForm::kLessonsPage);
    QVERIFY(w.WaitLoaded());
    QVERIFY(w.View("Basics/Intro"));
    // No to the question keeps everything: the automaton text is unchanged and "Even a" is still
    // the lesson.
    w.prompter.answers.push_back(ludrix::Answer::No);
    w.W().SelectButton()->click();
    QCOMPARE(w.prompter.questions.back(), std::string("All current data will be lost. Are you sure?"));
    QCOMPARE(ludrix::AutomatonFileText(w.A()), before);
    QCOMPARE(w.W().LessonTitle(), std::string("Even a"));
  }

  void OpenedFileMustFitTheLesson_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<bool>("fits");
    // The lesson's solution is a DEA over "a" and "b"; a file fits only with the same kind and
    // exactly the same alphabet, and a missing or an extra symbol both fail.
    QTest::newRow("same alphabet") << "DEA"
                                   << "a b" << true;
    QTest::newRow("symbol missing") << "DEA"
                                    << "a" << false;
    QTest::newRow("symbol too many") << "DEA"
                                     << "a b c" << false;
    QTest::newRow("NEA for a DEA lesson") << "NEA"
                                          << "a b" << false;
  }
  void OpenedFileMustFitTheLesson() {
    QFETCH(QString, kind);
    QFETCH(QString, symbols);
    QFETCH(bool, fits);
    LessonTestServer server(Serve);
    Workbook w(server.Address());
    w.OpenLessons();
    QVERIFY(w.Select("Automata/Finite/Even a"));
    ludrix::TAutomaton file;
    file.SetKind(kind.toStdString());
    for (const QString& s : symbols.split(' ')) file.AddInputSymbol(s.toStdString());
    // The file has a single state "z", so the number of states after opening shows whether it was
    // taken: one if it fits, none if not.
    file.AddState("z");
    QTemporaryDir dir;
    const std::string path = dir.filePath("mine.xml").toStdString();
    std::string err;
    QVERIFY2(ludrix::SaveAutomatonFile(file, path, &err), err.c_str());
    // OpenProject reports success in every row; whether the file fit is shown by the states and
    // the message.
    QVERIFY(w.form->OpenProject(path));
    QCOMPARE(w.form->ActivePage(), TMainForm::kGraphPage);
    QCOMPARE(w.A().Automaton.States.size(), size_t(fits ? 1 : 0));
    QCOMPARE(w.prompter.messages.empty(), fits);
    if (!fits)
      QCOMPARE(w.prompter.messages.back(), std::string("This automaton does not match to this lesson description"));
  }

  void ChickenLessonRunsTheWorld() {
    LessonTestServer server(Serve);
    Workbook w(server.Address());
    w.OpenLessons();
    QVERIFY(w.Select("Automata/Chicken/Walk"));
    TMainForm& f = *w.form;
    QVERIFY(w.W().ChickenLesson());
    // A chicken lesson hides Simulation and Publish and the task window's second tab.
    QVERIFY(!Shown(f, TMainForm::kSimulationPage));
    QVERIFY(!Shown(f, TMainForm::kPublishPage));
    QVERIFY(!w.W().TaskWindow()->Tabs()->isTabVisible(1));
    QCOMPARE(w.A().GetKind(), std::string("MEALY"));

    // the student's machine: walk forward, turn right before a tree (a
    // MEALY machine is only valid with a move for every rule in every state)
    ludrix::TAutomaton& a = w.A();
    a.RecordUndo();
    // The stack symbol "x" matches ChickenSolution.
    a.AddStackSymbol("x");
    auto* walk = a.AddState("walk");
    auto* loop = a.AddTransition(walk, "walk");
    a.AddCondition(loop, "(no Tree) : forward");
    a.AddCondition(loop, "(Tree) : turn right");
    a.Automaton.InitialState = "walk";

    f.ShowPage(TMainForm::kSubmitPage);
    kelvane::ChickenView* view = w.W().Chicken();
    QVERIFY(view->isVisible());
    QVERIFY(w.W().SubmitNext()->isHidden());
    // The lesson's world text gives a field five cells wide with one chicken; nothing runs before
    // Check.
    QCOMPARE(view->World().Width(), 5);
    QCOMPARE(view->World().Chickens().size(), size_t(1));
    QVERIFY(!view->Running());

    // Check becomes a toggle here: checked means the world runs the student's machine, and
    // starting it counts as a try.
    w.W().CheckButton()->click();
    QVERIFY2(w.W().CheckButton()->isChecked(), w.prompter.messages.empty() ? "" : w.prompter.messages.back().c_str());
    QVERIFY(view->Running());
    QCOMPARE(w.W().Tries(), 2);
    // 90 is the slider's fastest setting.
    view->Speed()->setValue(90);  // fastest
    // the chicken at (2,2) walks north, wrapping round the field
    const int y0 = view->World().Chickens()[0].y;
    QVERIFY(QTest::qWaitFor([&] { return view->World().Chickens()[0].y != y0; }, 3000));
    QVERIFY(!view->Picture()->pixmap().isNull());
    // the field fills the page by a whole factor
    const int shown = view->Picture()->pixmap().width();
    QVERIFY(shown >= 5 * 32 && shown % (5 * 32) == 0);
    QVERIFY(shown <= std::max(5 * 32, view->width()));

    // released: no more decisions
    w.W().CheckButton()->click();
    QVERIFY(!view->Running());
    // leaving the page makes the button a plain button again
    f.ShowPage(TMainForm::kGraphPage);
    f.ShowPage(TMainForm::kSubmitPage);
    QVERIFY(!w.W().CheckButton()->isCheckable());
    QVERIFY(w.prompter.messages.empty());
  }

  void ChickenLabelsAreEditedAsRules() {
    LessonTestServer server(Serve);
    Workbook w(server.Address());
    w.OpenLessons();
    QVERIFY(w.Select("Automata/Chicken/Walk"));
    ludrix::TAutomaton& a = w.A();
    auto* s = a.AddState("s");
    // The label carries two conditions and an action; the rule editor splits it into the tree,
    // grain and action boxes.
    ludrix::ACondition* label = a.AddCondition(a.AddTransition(s, "s"), "(no Tree,Grain) : pick up");
    w.form->Editor().View().Select(label);
    // the graph editor asks for its picker; a chicken lesson answers with the rule editor
    QVERIFY(w.W().ShowRuleEditor(QPoint(50, 50)));
    kelvane::TRuleEditorWindow* editor = w.W().RuleEditor();
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->TreeBox()->currentText(), QString("no Tree"));
    QCOMPARE(editor->GrainBox()->currentText(), QString("Grain"));
    QCOMPARE(editor->ActionBox()->currentText(), QString("pick up"));
    // Clearing the grain box drops that condition, so the label becomes "(no Tree) : turn left",
    // and the new label is added to the input symbols as well.
    editor->GrainBox()->setCurrentText("");
    editor->ActionBox()->setCurrentText("turn left");
    editor->OkButton()->click();
    QVERIFY(!editor->isVisible());
    QCOMPARE(a.Automaton.States[0]->Transitions[0]->Conditions[0]->Read, std::string("(no Tree) : turn left"));
    QVERIFY(a.FindInputSymbol("(no Tree) : turn left"));
    // an ordinary lesson keeps the alphabet picker
    w.form->ShowPage(TMainForm::kLessonsPage);
    QVERIFY(w.WaitLoaded());
    // Yes answers the question about losing the chicken work.
    w.prompter.answers.push_back(ludrix::Answer::Yes);
    QVERIFY(w.Select("Automata/Finite/Even a"));
    // For an ordinary lesson ShowRuleEditor returns false, leaving the graph editor to its
    // alphabet picker.
    QVERIFY(!w.W().ShowRuleEditor(QPoint(50, 50)));
  }

  void InvalidChickenMachineDoesNotStart() {
    LessonTestServer server(Serve);
    Workbook w(server.Address());
    w.OpenLessons();
    QVERIFY(w.Select("Automata/Chicken/Walk"));
    w.form->ShowPage(TMainForm::kSubmitPage);
    // An automaton with no states is an invalid MEALY machine: the world does not start, the
    // button stays unchecked, and the try counter stays at 1.
    w.W().CheckButton()->click();  // no states at all
    QVERIFY(!w.W().Chicken()->Running());
    QVERIFY(!w.W().CheckButton()->isChecked());
    QVERIFY(!w.prompter.messages.empty());
    QCOMPARE(w.prompter.messages.back(), std::string("MEALY seems to be invalid!"));
    QCOMPARE(w.W().Tries(), 1);
  }

  void FailingServersLeaveTheWorkAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // The second column is the start of the expected message; an empty one means no message at
    // all, as with malformed rows.
    QTest::newRow("down") << "down"
                          << "Connection timeout.";
    QTest::newRow("slow") << "slow"
                          << "Connection timeout.";
    QTest::newRow("hangs up") << "close"
                              << "Connection timeout.";
    QTest::newRow("garbage head") << "raw"
                                  << "Connection timeout.";
    QTest::newRow("garbage rows") << "rows"
                                  << "";
    QTest::newRow("broken solution") << "solution"
                                     << "This lesson cannot be used: ";
  }
  void FailingServersLeaveTheWorkAlone() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // first a lesson from a good server, and the student's work on it
    LessonTestServer good(Serve);
    Workbook w(good.Address());
    w.OpenLessons();
    QVERIFY(w.Select("Automata/Finite/Even a"));
    BuildStudentAutomaton(w.A(), true);
    const std::string work = ludrix::AutomatonFileText(w.A());

    // then the server goes bad
    bool lesson_broken = kind == "solution";
    // Each kind fails differently: slow answers with Serve's body after 3000 ms, close hangs up
    // without an answer, raw sends bytes that are not an HTTP answer, rows sends malformed rows,
    // and solution hands out a lesson whose automaton document breaks off after an unclosed TYPE
    // element.
    LessonTestServer bad([&](const Fields& f) -> Reply {
      if (kind == "slow") return {Serve(f).body, 3000};
      if (kind == "close") return {"", 0, false, true};
      if (kind == "raw") return {"\x01\xF0||garbage\x00\xFF|\n\r|", 0, true};
      if (kind == "rows") return {"\xF0\xF0|||x|-1|*|\n|||A =>|99999999999|\n\xFF\xFE"};
      if (lesson_broken && f.count("action") && f.at("action") == "GETITEMEX")
        return {
            AnswerRows({{"T", "", "Broken", "", "", "d", "x", "<AUTOMATON>\n<TYPE value=\"DEA\"", "", "", "", "1"}})};
      return Serve(f);
    });
    std::string address = bad.Address();
    // A port that was listened on and closed again gives an address where nobody answers.
    if (kind == "down") {
      // a port nobody listens on: take one and close it again
      QTcpServer probe;
      probe.listen(QHostAddress::LocalHost, 0);
      address = "http://127.0.0.1:" + std::to_string(probe.serverPort());
      probe.close();
    }
    // Only the address changes; the lesson already loaded stays active.
    w.W().SetServerAddress(address);
    // An 800 ms limit keeps the test short, and the 3000 ms delay of "slow" lies beyond it.
    w.W().Transport().limit_milliseconds = 800;  // the real limit is 10 s; the rule is the same
    w.prompter.messages.clear();

    QElapsedTimer clock;
    clock.start();
    int ticks = 0;
    // A 20 ms timer counts ticks while the workbook waits, showing that the event loop kept
    // running.
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++ticks; });
    heartbeat.start(20);
    // Showing Lessons starts the list request against the bad server.
    w.form->ShowPage(TMainForm::kLessonsPage);
    QVERIFY(w.WaitLoaded(5000));
    // took covers only the list load, not the lesson selection that follows for "solution".
    const qint64 took = clock.elapsed();
    // For "solution" the list itself is fine; the error only shows when the broken lesson is
    // selected.
    if (kind == "solution") {
      QVERIFY(w.View("Automata/Finite/Even a"));
      QVERIFY(w.W().SelectButton()->isEnabled());
      w.W().SelectButton()->click();
    }
    heartbeat.stop();

    if (message.isEmpty()) {
      QVERIFY(w.prompter.messages.empty());
    } else {
      QVERIFY(!w.prompter.messages.empty());
      QVERIFY2(QString::fromStdString(w.prompter.messages.back()).startsWith(message),
               w.prompter.messages.back().c_str());
    }
    // The answer must come within the 800 ms limit plus 1500 ms of slack, so a slow server is cut
    // off rather than waited for.
    QVERIFY2(took < 800 + 1500, std::to_string(took).c_str());
    // the window went on handling events while it waited
    if (kind == "slow") QVERIFY2(ticks >= 10, std::to_string(ticks).c_str());
    QCOMPARE(ludrix::AutomatonFileText(w.A()), work);
    QCOMPARE(w.W().LessonTitle(), std::string("Even a"));
    // The client is idle again and the tree usable, so the student can go on.
    QVERIFY(!w.W().Client().Busy());
    QVERIFY(w.W().LessonTree()->isEnabled());
  }

  void SlowServerMeetsTheRealLimit() {
    // the full 10 seconds against a server that answers after 15; run with
    // LUDRIX_SLOW_TESTS=1 (it takes the whole limit)
    if (qEnvironmentVariableIsEmpty("LUDRIX_SLOW_TESTS")) QSKIP("set LUDRIX_SLOW_TESTS=1 to wait the real limit");
    // Every answer comes 15 seconds late, past the real 10-second limit.
    LessonTestServer server([](const Fields& f) -> Reply { return {Serve(f).body, 15000}; });
    Workbook w(server.Address());
    int ticks = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++ticks; });
    heartbeat.start(100);
    QElapsedTimer clock;
    clock.start();
    w.W().StartButton()->click();
    QVERIFY(w.WaitLoaded(14000));
    const qint64 took = clock.elapsed();
    qInfo("timeout message after %lld ms; %d heartbeats of 100 ms meanwhile", took, ticks);
    QCOMPARE(w.prompter.messages, std::vector<std::string>{"Connection timeout."});
    // The timeout must come after 10 seconds and before 11.
    QVERIFY(took >= 10000 && took < 11000);
    // 90 ticks of 100 ms show that the window kept handling events for nearly the whole wait.
    QVERIFY(ticks >= 90);
  }

  void TransportDefaultLimitIsTenSeconds() {
    kelvane::QtLessonTransport transport;
    QCOMPARE(transport.limit_milliseconds, 10000);
  }

  void TeacherPagesOpenInTheBrowser() {
    // where the embedded browser cannot start (forced here)
    qputenv("LUDRIX_NO_WEBENGINE", "1");
    LessonTestServer server(Serve);
    Workbook w(server.Address());
    std::vector<QString> opened;
    w.W().CreateLessonWindow()->open_address = [&](const QString& a) { opened.push_back(a); };
    w.W().CreateButton()->click();
    QVERIFY(w.W().CreateLessonWindow()->isVisible());
    w.W().CreateLessonWindow()->hide();
    // The language is read when each button is clicked: Create, clicked before the change, used
    // "en", while Modify, clicked after it, asks for "de".
    w.settings.values["Language"] = "GERMAN";
    w.W().ModifyButton()->click();
    const QString base = QString::fromStdString(server.Address());
    QCOMPARE(opened, (std::vector<QString>{base + "/cgi-bin/ludrix/kelvane/site.cgi?lang=en&site=add",
                                           base + "/cgi-bin/ludrix/kelvane/site.cgi?lang=de&site=edit"}));
    w.W().CreateLessonWindow()->hide();
    // Hiding the create window enables the main window's central widget again.
    QVERIFY(w.form->centralWidget()->isEnabled());
  }
};

QTEST_MAIN(WorkbookTest)
#include "workbook_test.moc"
