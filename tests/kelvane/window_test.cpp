// The main window driven as a user drives it: the project life cycle with
// its questions, recent files, the Type page's kind and conversion
// commands, undo and redo, the command line and the unattended export.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <set>

#include "automaton/automaton_transformation.h"
#include "automaton_view/graph_document.h"
#include "command_line.h"
#include "ui/start_page.h"
#include "window_fixture.h"

using namespace kelvane;
using namespace ludrix::ui;
using ludrix::Answer;

namespace {

// A DEA over {a, b} accepting the words with an even number of a's.
void BuildEven(ludrix::TAutomaton& a) {
  // The two states flip on every a and keep their place on every b, so the run ends in even
  // exactly when the count of a's is even; for abba: a to odd, b stays odd, b stays odd, a back to
  // even, so it is accepted.
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  auto* even = a.AddState("even");
  auto* odd = a.AddState("odd");
  even->Final = true;
  // The initial state is given by name, so it has to match the name passed to AddState above.
  a.Automaton.InitialState = "even";
  a.AddCondition(a.AddTransition(even, "odd"), "a");
  a.AddCondition(a.AddTransition(odd, "even"), "a");
  a.AddCondition(a.AddTransition(even, "even"), "b");
  a.AddCondition(a.AddTransition(odd, "odd"), "b");
  a.ArrangeAll();
}

// An NEA for (a|b)*a(a|b): the second symbol from the end is an a.
void BuildSecondLastA(ludrix::TAutomaton& a) {
  // The kind is set first so that the file written by Save records a nondeterministic automaton.
  // The run for ab goes: a from p gives {p, q}, b gives {p, r}, and r is final, so it is accepted.
  a.SetKind("NEA");
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  auto* p = a.AddState("p");
  auto* q = a.AddState("q");
  auto* r = a.AddState("r");
  r->Final = true;
  a.Automaton.InitialState = "p";
  // One transition can carry several conditions: this single p to p loop reads both a and b.
  auto* loop = a.AddTransition(p, "p");
  a.AddCondition(loop, "a");
  a.AddCondition(loop, "b");
  // This second a-move out of p, next to the a on the loop, is what makes the automaton
  // nondeterministic.
  a.AddCondition(a.AddTransition(p, "q"), "a");
  auto* last = a.AddTransition(q, "r");
  a.AddCondition(last, "a");
  a.AddCondition(last, "b");
  a.ArrangeAll();
}

// Builds a fresh automaton with the given function, writes it into the temporary folder and
// returns the path. qFatal stops the whole run when writing fails, because every later check
// depends on the file being there.
std::string Save(const QTemporaryDir& dir, const char* name, void (*build)(ludrix::TAutomaton&)) {
  ludrix::TAutomaton a;
  build(a);
  std::string path = dir.filePath(name).toStdString();
  std::string err;
  if (!ludrix::SaveAutomatonFile(a, path, &err)) qFatal("%s", err.c_str());
  return path;
}

// Writes raw text unchanged. It is used for inputs that cannot be built through TAutomaton, such
// as damaged project files or a foreign XML format.
void WriteFile(const std::string& path, const std::string& text) {
  QFile f(QString::fromStdString(path));
  f.open(QIODevice::WriteOnly);
  f.write(text.c_str());
}

// Two states in another XML format, with a structure root and a .jff file name later on: q0 is
// initial, q1 is final, and one move from q0 to q1 reads a. The out-of-process export test reads
// this file as well as the project XML.
const char* const kJflapTwoStates =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><structure><type>fa</type><automaton>"
    "<state id=\"0\" name=\"q0\"><x>60.0</x><y>80.0</y><initial/></state>"
    "<state id=\"1\" name=\"q1\"><x>200.0</x><y>80.0</y><final/></state>"
    "<transition><from>0</from><to>1</to><read>a</read></transition>"
    "</automaton></structure>";

}  // namespace

// Each slot builds its own Window objects. The checks rely on their recorded questions and
// messages starting empty; closeQuestion, for example, checks questions.empty() right after
// construction.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Slots ending in _data are QtTest data functions: each row they add runs the matching slot
  // once, with the values read through QFETCH.
  void commandLine_data();
  void commandLine();
  void newOpenSaveAskOnlyWhenModified();
  void saveReopenGivesTheSameDocument();
  void closeQuestion();
  void failedSaveKeepsTheProjectModified();
  void damagedFileKeepsTheProject();
  void recentFilesMoveToTop();
  void conversionButtonsFollowTheKind_data();
  void conversionButtonsFollowTheKind();
  void convertNeaToDea();
  void minimizeDea();
  void invalidKindChangeWarnsAndUndoRestores();
  void undoRedoButtons();
  void pagesAndNavigation();
  void startupFileOpensWithoutQuestion();
  void zoomText_data();
  void zoomText();
  void unattendedExportInProcess();
  void unattendedExportWithoutDisplay();
  void startPageCommandsLanguagesAndTips();
};

// The columns give the parsed fields expected from each argument list. The list holds the
// arguments only, since a.xml alone becomes the input.
void WindowTest::commandLine_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<bool>("workbook");
  QTest::addColumn<bool>("unattended");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("output");
  QTest::addColumn<bool>("endsWithoutWindow");
  QTest::newRow("none") << QStringList{} << false << false << ""
                        << "" << false;
  QTest::newRow("file") << QStringList{"a.xml"} << false << false << "a.xml"
                        << "" << false;
  QTest::newRow("auto") << QStringList{"-auto", "in.xml", "out.jpg"} << false << true << "in.xml"
                        << "out.jpg" << true;
  // Traced: in.xml becomes the input, x.jpg the output, -auto sets unattended, and y.jpg then
  // replaces the output.
  QTest::newRow("later plain arguments overwrite the output")
      << QStringList{"in.xml", "x.jpg", "-auto", "y.jpg"} << false << true << "in.xml"
      << "y.jpg" << true;
  QTest::newRow("workbook toggles") << QStringList{"-workbook"} << true << false << ""
                                    << "" << false;
  // A second -workbook turns workbook off again. The row still expects EndsWithoutWindow to be
  // true although unattended is false.
  QTest::newRow("two toggles give the editor") << QStringList{"-workbook", "-workbook"} << false << false << ""
                                               << "" << true;
  // -auto without an input sets unattended, but EndsWithoutWindow stays false.
  QTest::newRow("auto without input") << QStringList{"-auto"} << false << true << ""
                                      << "" << false;
}

void WindowTest::commandLine() {
  QFETCH(QStringList, args);
  QFETCH(bool, workbook);
  QFETCH(bool, unattended);
  QFETCH(QString, input);
  QFETCH(QString, output);
  QFETCH(bool, endsWithoutWindow);
  std::vector<std::string> list;
  for (const QString& s : args) list.push_back(s.toStdString());
  // Each parsed field is compared with its column, and EndsWithoutWindow is compared last.
  CommandLine line = ParseCommandLine(list);
  QCOMPARE(line.workbook, workbook);
  QCOMPARE(line.unattended, unattended);
  QCOMPARE(QString::fromStdString(line.input), input);
  QCOMPARE(QString::fromStdString(line.output), output);
  QCOMPARE(line.EndsWithoutWindow(), endsWithoutWindow);
}

void WindowTest::newOpenSaveAskOnlyWhenModified() {
  QTemporaryDir dir;
  std::string even = Save(dir, "even.xml", BuildEven);
  Window w;
  // fresh project: New and Open ask nothing
  w.form->NewProject();
  QVERIFY(w.form->OpenProject(even));
  QVERIFY(w.prompter.questions.empty());
  // A successful open switches to the Type page and puts the full path in brackets in the title.
  QCOMPARE(w.form->ActivePage(), TMainForm::kTypePage);
  QCOMPARE(w.form->windowTitle(), QString::fromStdString("Kelvane [" + even + "]"));
  QVERIFY(!w.form->Modified());

  // a change makes Open ask; a Yes without project file runs Save as,
  // and cancelling its dialog stops the Open
  w.form->SetProjectType("NEA");
  QVERIFY(w.form->Modified());
  // The answers queue is empty here. The expected outcome is that of a No: no project is discarded
  // and the kind stays NEA.
  w.form->NewProject();  // answered No: nothing happens
  QCOMPARE(w.prompter.questions.back(), std::string("All current data will be lost. Are you sure?"));
  QCOMPARE(w.A().GetKind(), std::string("NEA"));
  // A Yes discards everything: the kind goes back to DEA, there are no states, the title is plain
  // and no project file remains.
  w.prompter.answers = {Answer::Yes};
  w.form->NewProject();
  QCOMPARE(w.A().GetKind(), std::string("DEA"));
  QVERIFY(w.A().Automaton.States.empty());
  QCOMPARE(w.form->windowTitle(), QString("Kelvane"));
  QVERIFY(w.form->ProjectFile().empty());

  w.form->SetProjectType("NEA");
  w.prompter.answers = {Answer::Yes};
  // After New there is no project file, so the Yes leads to Save as. nullopt is the scripted
  // answer for a cancelled dialog, so OpenProject returns false and the NEA stays.
  w.dialogs.save_answers = {std::nullopt};
  QVERIFY(!w.form->OpenProject(even));
  QCOMPARE(w.prompter.questions.back(), std::string("Save current Project?"));
  QCOMPARE(w.A().GetKind(), std::string("NEA"));

  // answered No: the file opens without saving
  size_t asked = w.prompter.questions.size();
  QVERIFY(w.form->OpenProject(even));
  QCOMPARE(w.prompter.questions.size(), asked + 1);
  QCOMPARE(w.A().Automaton.States.size(), size_t(2));

  // after Save the project is unmodified again
  w.form->SetProjectType("NEA");
  // The project file is now even.xml, so Save needs no dialog. Afterwards the test expects
  // Modified to be cleared and undo to be disabled.
  QVERIFY(w.form->SaveProject());
  QVERIFY(!w.form->Modified());
  QVERIFY(!w.form->UndoEnabled());
}

void WindowTest::saveReopenGivesTheSameDocument() {
  QTemporaryDir dir;
  std::string nea = Save(dir, "nea.xml", BuildSecondLastA);
  std::string copy = dir.filePath("copy.xml").toStdString();
  Window w;
  QVERIFY(w.form->OpenProject(nea));
  // The file text serves as the document's fingerprint. The copy reopened in a separate window
  // must produce the same text.
  std::string before = Text(w.A());
  // The scripted Save as dialog returns this path, and ProjectFile then follows it to the copy.
  w.dialogs.save_answers = {copy};
  QVERIFY(w.form->SaveProjectAs());
  QCOMPARE(w.form->ProjectFile(), copy);
  Window other;
  QVERIFY(other.form->OpenProject(copy));
  QCOMPARE(Text(other.A()), before);
}

void WindowTest::closeQuestion() {
  QTemporaryDir dir;
  Window w;
  // unmodified: closes without a question
  QVERIFY(w.form->close());
  QVERIFY(w.prompter.questions.empty());

  Window m;
  m.form->SetProjectType("TM");
  // Cancel refuses the close, so close returns false.
  m.prompter.answers = {Answer::Cancel};
  QVERIFY(!m.form->close());
  QCOMPARE(m.prompter.questions.back(), std::string("Save current Project?"));
  // Yes, but the save dialog is cancelled: the window stays
  m.prompter.answers = {Answer::Yes};
  m.dialogs.save_answers = {std::nullopt};
  QVERIFY(!m.form->close());
  // Yes and a file: saved, then closed
  std::string path = dir.filePath("closed.xml").toStdString();
  m.prompter.answers = {Answer::Yes};
  m.dialogs.save_answers = {path};
  // The file is then read back on its own with LoadAutomatonFile, which shows that the TM kind
  // really reached the disk.
  QVERIFY(m.form->close());
  ludrix::TAutomaton saved;
  std::string err;
  QVERIFY(ludrix::LoadAutomatonFile(path, saved, &err));
  QCOMPARE(saved.GetKind(), std::string("TM"));
  // No closes without saving
  Window n;
  n.form->SetProjectType("NEA");
  n.prompter.answers = {Answer::No};
  QVERIFY(n.form->close());
}

void WindowTest::failedSaveKeepsTheProjectModified() {
  QTemporaryDir dir;
  Window w;
  w.form->SetProjectType("NEA");
  // The parent folders of this path do not exist, so writing fails. One message is expected, and
  // the project stays modified and without a file.
  w.dialogs.save_answers = {dir.filePath("missing/folder/x.xml").toStdString()};
  QVERIFY(!w.form->SaveProjectAs());
  QCOMPARE(w.prompter.messages.size(), size_t(1));
  QVERIFY(w.form->Modified());
  QVERIFY(w.form->ProjectFile().empty());  // the next Save asks for a file again
  // so closing still asks, and a Yes whose save fails keeps the window
  w.prompter.answers = {Answer::Yes};
  QVERIFY(!w.form->close());
  QCOMPARE(w.prompter.questions.back(), std::string("Save current Project?"));
}

void WindowTest::damagedFileKeepsTheProject() {
  QTemporaryDir dir;
  std::string even = Save(dir, "even.xml", BuildEven);
  std::string broken = dir.filePath("broken.xml").toStdString();
  // The TYPE element is never closed, so the XML is malformed.
  WriteFile(broken, "<?xml version=\"1.0\"?><AUTOMATON><TYPE value=\"DEA\"></AUTOMATON>");
  Window w;
  QVERIFY(w.form->OpenProject(even));
  QString title = w.form->windowTitle();
  std::string before = Text(w.A());
  QVERIFY(!w.form->OpenProject(broken));
  QCOMPARE(w.prompter.messages.size(), size_t(1));
  // rfind with position 0 tests for a prefix: the message must start with the fixed text, which
  // uses \r as its line break. The next line requires some reason text to follow it.
  QVERIFY(w.prompter.messages[0].rfind("This is not a valid automaton file!\r\rReason:\r", 0) == 0);
  QVERIFY(w.prompter.messages[0].size() > std::string("This is not a valid automaton file!\r\rReason:\r").size());
  // A failed open leaves everything as it was: the automaton text, the title, the project file and
  // the newest recent entry.
  QCOMPARE(Text(w.A()), before);
  QCOMPARE(w.form->windowTitle(), title);
  QCOMPARE(w.form->ProjectFile(), even);
  QCOMPARE(w.form->Recent().Entry(0), even);
  // a folder is no project either, and says so
  QVERIFY(!w.form->OpenProject(dir.path().toStdString()));
  QCOMPARE(w.prompter.messages.size(), size_t(2));
  QCOMPARE(Text(w.A()), before);
}

void WindowTest::recentFilesMoveToTop() {
  QTemporaryDir dir;
  std::vector<std::string> files;
  for (const char* name : {"a.xml", "b.xml", "c.xml"}) files.push_back(Save(dir, name, BuildEven));
  Window w;
  for (const auto& f : files) QVERIFY(w.form->OpenProject(f));
  // The files were opened a, b, c, so c is newest in LastFile1 and a is in LastFile3; LastFile4 is
  // either absent or empty.
  QCOMPARE(w.settings.values["LastFile1"], files[2]);
  QCOMPARE(w.settings.values["LastFile3"], files[0]);
  QVERIFY(!w.settings.values.count("LastFile4") || w.settings.values["LastFile4"].empty());
  // the File menu shows the entries; the third opens a.xml by its caption
  // and moves it to the top
  QAction* third = w.form->FileMenu()->findChild<QAction*>("File3");
  QVERIFY(third && third->isVisible());
  QCOMPARE(third->text().toStdString(), files[0]);
  QVERIFY(!w.form->FileMenu()->findChild<QAction*>("File4")->isVisible());
  // Opening a moves it to the top and shifts the others down: the order becomes a, c, b.
  third->trigger();
  QCOMPARE(w.form->ProjectFile(), files[0]);
  QCOMPARE(w.settings.values["LastFile1"], files[0]);
  QCOMPARE(w.settings.values["LastFile2"], files[2]);
  QCOMPARE(w.settings.values["LastFile3"], files[1]);
  // a new window reads the list back
  Window reread;
  // The settings are copied before the new form is built. The test expects the recent list to be
  // read during construction, with no further call.
  reread.settings.values = w.settings.values;
  reread.form.reset(new TMainForm(reread.prompter, reread.settings, reread.dialogs));
  QCOMPARE(reread.form->Recent().Entry(0), files[0]);
}

void WindowTest::conversionButtonsFollowTheKind_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("toDea");
  QTest::addColumn<bool>("toNea");
  QTest::addColumn<bool>("minimize");
  // Convert to DEA is enabled only for NEA; Convert to NEA and Minimize are enabled for DEA and
  // NEA. The other five kinds disable all three buttons.
  QTest::newRow("DEA") << "DEA" << false << true << true;
  QTest::newRow("NEA") << "NEA" << true << true << true;
  for (const char* k : {"MOORE", "MEALY", "DKA", "NKA", "TM"}) QTest::newRow(k) << k << false << false << false;
}

void WindowTest::conversionButtonsFollowTheKind() {
  QFETCH(QString, kind);
  QFETCH(bool, toDea);
  QFETCH(bool, toNea);
  QFETCH(bool, minimize);
  Window w;
  w.form->SetProjectType(kind.toStdString());
  w.form->ShowPage(TMainForm::kTypePage);
  // Looks up a push button by its English caption and returns null when none matches. This relies
  // on the window still being in English.
  auto button = [&](const char* caption) {
    for (QPushButton* b : w.form->findChildren<QPushButton*>())
      if (b->text() == caption) return b;
    return static_cast<QPushButton*>(nullptr);
  };
  QCOMPARE(button("Convert to DEA")->isEnabled(), toDea);
  QCOMPARE(button("Convert to NEA")->isEnabled(), toNea);
  QCOMPARE(button("Minimize Automaton")->isEnabled(), minimize);
  // For example, the panel reads "  Current Type: DKA", with two leading spaces.
  QCOMPARE(w.form->KindPanelText(), "  Current Type: " + kind);
}

// Accepts every word up to length 8 exactly when the reference does.
static void CheckSecondLastA(const ludrix::TAutomaton& dea) {
  ludrix::TAutomaton reference;
  BuildSecondLastA(reference);
  // Both flags are checked, so that a comparison cut short by its budget cannot pass as
  // equivalent.
  ludrix::LanguageComparison c = ludrix::CompareLanguages(dea, reference);
  QVERIFY(!c.budget_exceeded);
  QVERIFY(c.equivalent);
}

void WindowTest::convertNeaToDea() {
  QTemporaryDir dir;
  std::string nea = Save(dir, "nea.xml", BuildSecondLastA);
  Window w;
  QVERIFY(w.form->OpenProject(nea));
  // No to the question: nothing happens
  w.form->ConvertToDEA();
  QCOMPARE(w.prompter.questions.back(),
           std::string("Your current automaton and it's layout may be lost, are you sure?"));
  QCOMPARE(w.A().GetKind(), std::string("NEA"));
  w.prompter.answers = {Answer::Yes};
  w.form->ConvertToDEA();
  QCOMPARE(w.A().GetKind(), std::string("DEA"));
  QCOMPARE(w.form->ActivePage(), TMainForm::kGraphPage);
  // deterministic: one transition per symbol and state, four states
  QCOMPARE(w.A().Automaton.States.size(), size_t(4));
  for (const auto& s : w.A().Automaton.States) {
    std::set<std::string> reads;
    // Across all transitions of one state, every condition must read a different symbol.
    // insert().second turns false on the first repeat.
    for (const auto& t : s->Transitions)
      for (const auto& c : t->Conditions) QVERIFY(reads.insert(c->Read).second);
  }
  CheckSecondLastA(w.A());
  // the conversion is one undo step
  QVERIFY(w.form->UndoEnabled());
  // A single undo brings back the NEA with its three states, so the conversion counts as one step.
  w.form->UndoClick();
  QCOMPARE(w.A().GetKind(), std::string("NEA"));
  QCOMPARE(w.A().Automaton.States.size(), size_t(3));
}

void WindowTest::minimizeDea() {
  Window w;
  // even with a redundant copy of "odd" reached from even on a
  ludrix::TAutomaton& a = w.A();
  BuildEven(a);
  auto* odd2 = a.AddState("odd2");
  auto* even = a.FindState("even");
  // The a-move from even now goes to odd2, which acts like odd: a leads to even and b loops. odd
  // keeps only its own loop as an incoming move, so minimizing should leave two states.
  a.DeleteTransition(even, "odd");
  a.AddCondition(a.AddTransition(even, "odd2"), "a");
  a.AddCondition(a.AddTransition(odd2, "even"), "a");
  a.AddCondition(a.AddTransition(odd2, "odd2"), "b");
  w.prompter.answers = {Answer::Yes};
  w.form->MinimizeAutomaton();
  QCOMPARE(a.GetKind(), std::string("DEA"));
  QCOMPARE(a.Automaton.States.size(), size_t(2));
  ludrix::TAutomaton reference;
  BuildEven(reference);
  QVERIFY(ludrix::CompareLanguages(a, reference).equivalent);

  // an invalid DEA (a symbol without a move) is refused and left alone
  Window bad;
  // One state and one symbol with no move on it. The DEA is incomplete, so the Yes is met with a
  // refusal message, and the text and the Modified flag stay unchanged.
  bad.A().AddInputSymbol("a");
  bad.A().AddState("q");
  bad.A().Automaton.InitialState = "q";
  std::string before = Text(bad.A());
  bad.prompter.answers = {Answer::Yes};
  bad.form->MinimizeAutomaton();
  QCOMPARE(bad.prompter.messages.back(), std::string("Can not minimize an invalid automaton!"));
  QCOMPARE(Text(bad.A()), before);
  QVERIFY(!bad.form->Modified());
}

void WindowTest::invalidKindChangeWarnsAndUndoRestores() {
  QTemporaryDir dir;
  Window w;
  QVERIFY(w.form->OpenProject(Save(dir, "nea.xml", BuildSecondLastA)));
  // The warning does not stop the change: the kind becomes DEA anyway, and one undo restores NEA.
  w.form->SetProjectType("DEA");
  QCOMPARE(w.prompter.messages.back(),
           std::string("Your current automaton is invalid! You need to change it in order to get a valid one again. "
                       "(Setting another automaton type is not a transformation!)"));
  QCOMPARE(w.A().GetKind(), std::string("DEA"));
  w.form->UndoClick();
  QCOMPARE(w.A().GetKind(), std::string("NEA"));
  // an empty automaton changes kind silently
  Window e;
  // An automaton without states changes kind and shows no message.
  e.form->SetProjectType("TM");
  QVERIFY(e.prompter.messages.empty());
}

void WindowTest::undoRedoButtons() {
  Window w;
  QVERIFY(!w.form->UndoEnabled());
  QVERIFY(!w.form->RedoEnabled());
  // Three kind changes make three undo steps. Two undos reach NEA, and two redos reach DKA and
  // empty the redo side.
  for (const char* k : {"NEA", "TM", "DKA"}) w.form->SetProjectType(k);
  w.form->UndoClick();
  w.form->UndoClick();
  QCOMPARE(w.A().GetKind(), std::string("NEA"));
  QVERIFY(w.form->RedoEnabled());
  w.form->RedoClick();
  QCOMPARE(w.A().GetKind(), std::string("TM"));
  w.form->RedoClick();
  QCOMPARE(w.A().GetKind(), std::string("DKA"));
  QVERIFY(!w.form->RedoEnabled());
  // Ctrl+Z at window level
  QTest::keyClick(w.form.get(), Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(w.A().GetKind(), std::string("TM"));
}

void WindowTest::pagesAndNavigation() {
  Window w;
  QCOMPARE(w.form->ActivePage(), TMainForm::kEditorPage);
  QCOMPARE(w.form->windowTitle(), QString("Kelvane"));
  // pages without content yet are not offered
  for (auto p : {TMainForm::kWorkbookPage, TMainForm::kLessonsPage, TMainForm::kSubmitPage})
    QVERIFY(!w.form->PageShown(p));
  // NextPage walks through this order starting from the Editor page. The extra step at the end
  // leaves it on Simulation, and six BackPage calls return to the Editor.
  for (auto p : {TMainForm::kTypePage, TMainForm::kAlphabetPage, TMainForm::kTablePage, TMainForm::kGraphPage,
                 TMainForm::kPublishPage, TMainForm::kSimulationPage}) {
    w.form->NextPage();
    QCOMPARE(w.form->ActivePage(), p);
  }
  w.form->NextPage();
  QCOMPARE(w.form->ActivePage(), TMainForm::kSimulationPage);
  for (int k = 0; k < 6; ++k) w.form->BackPage();
  QCOMPARE(w.form->ActivePage(), TMainForm::kEditorPage);
  // the workbook opens on its own start page and offers only the lessons
  // until one is selected
  Window workbook(ParseCommandLine({"-workbook"}));
  QVERIFY(workbook.prompter.messages.empty());
  QCOMPARE(workbook.form->windowTitle(), QString("Kelvane Workbook"));
  QVERIFY(!workbook.form->PageShown(TMainForm::kTypePage));
  QVERIFY(workbook.form->PageShown(TMainForm::kLessonsPage));
  QCOMPARE(workbook.form->ActivePage(), TMainForm::kWorkbookPage);
}

void WindowTest::startupFileOpensWithoutQuestion() {
  QTemporaryDir dir;
  std::string even = Save(dir, "even.xml", BuildEven);
  // A file given on the command line opens without any question. Unlike OpenProject, it stays on
  // the Editor page, and it still becomes LastFile1.
  Window w(ParseCommandLine({even}));
  QCOMPARE(w.A().Automaton.States.size(), size_t(2));
  QVERIFY(w.prompter.questions.empty());
  QVERIFY(!w.form->Modified());
  QCOMPARE(w.form->ActivePage(), TMainForm::kEditorPage);
  QCOMPARE(w.form->windowTitle(), QString::fromStdString("Kelvane [" + even + "]"));
  QCOMPARE(w.settings.values["LastFile1"], even);
}

void WindowTest::zoomText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("factor");
  // Leading spaces are accepted, so "  50%" parses to a factor of 0.5.
  QTest::newRow("50") << "  50%" << 0.5;
  QTest::newRow("100") << "100%" << 1.0;
  QTest::newRow("300") << "300%" << 3.0;
}

void WindowTest::zoomText() {
  QFETCH(QString, text);
  QFETCH(double, factor);
  QTemporaryDir dir;
  Window w;
  QVERIFY(w.form->OpenProject(Save(dir, "even.xml", BuildEven)));
  w.form->ShowPage(TMainForm::kGraphPage);
  // The text sets both the form's factor and the graph view's zoom. The image size text is
  // expected to contain " x ".
  w.form->SetZoomText(text);
  QCOMPARE(w.form->ZoomFactor(), factor);
  QCOMPARE(double(w.form->Editor().View().Zoom()), factor);
  QVERIFY(w.form->ImageSizeText().contains(" x "));
}

void WindowTest::unattendedExportInProcess() {
  QTemporaryDir dir;
  std::string even = Save(dir, "even.xml", BuildEven);
  std::string jpg = dir.filePath("even.jpg").toStdString();
  // This is the export run inside the test process. The JPEG must load and be larger than 150 by
  // 60 pixels.
  QVERIFY(RunUnattendedExport(even, jpg));
  QImage picture(QString::fromStdString(jpg), "JPEG");
  QVERIFY(!picture.isNull());
  QVERIFY(picture.width() > 150 && picture.height() > 60);
  // fewer than two states: nothing is written
  std::string single = dir.filePath("single.xml").toStdString();
  // A file with a single state: the export returns false and writes no image.
  WriteFile(single,
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?><AUTOMATON><TYPE value=\"DEA\"/>"
            "<STATE name=\"q\" finalstate=\"true\"/></AUTOMATON>");
  std::string none = dir.filePath("none.jpg").toStdString();
  QVERIFY(!RunUnattendedExport(single, none));
  QVERIFY(!QFileInfo::exists(QString::fromStdString(none)));
}

void WindowTest::unattendedExportWithoutDisplay() {
  QTemporaryDir dir;
  std::string xml = Save(dir, "even.xml", BuildEven);
  std::string jff = dir.filePath("two.jff").toStdString();
  WriteFile(jff, kJflapTwoStates);
  QString program = QString(LUDRIX_BIN_DIR) + "/kelvane";
  QVERIFY(QFileInfo::exists(program));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The display variables are removed so that the child program has to export without a display.
  // Each input must exit with code 0 within 30 seconds and leave a loadable JPEG next to it.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  for (const std::string& input : {xml, jff}) {
    QString out = QString::fromStdString(input) + ".jpg";
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {"-auto", QString::fromStdString(input), out});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    QImage picture(out, "JPEG");
    QVERIFY2(!picture.isNull(), qPrintable(out));
  }
  // a damaged input: no window, no message, no file
  std::string broken = dir.filePath("broken.xml").toStdString();
  // Even for this unreadable input the exit code is 0, but no image is written.
  WriteFile(broken, "<AUTOMATON>");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, {"-auto", QString::fromStdString(broken), dir.filePath("broken.jpg")});
  QVERIFY(p.waitForFinished(30000));
  QCOMPARE(p.exitCode(), 0);
  QVERIFY(!QFileInfo::exists(dir.filePath("broken.jpg")));
}

void WindowTest::startPageCommandsLanguagesAndTips() {
  Window w;
  QCOMPARE(w.form->ActivePage(), TMainForm::kEditorPage);
  auto* page = w.form->Start();
  auto* tip = page->findChild<QLabel*>("TipOfTheDay");
  QVERIFY(!tip->text().isEmpty());
  // the tips cycle both ways
  QString first = tip->text();
  // Next shows a different tip, and Back returns to the first one.
  QTest::mouseClick(page->findChild<QPushButton*>("TipNext"), Qt::LeftButton);
  QVERIFY(tip->text() != first);
  QTest::mouseClick(page->findChild<QPushButton*>("TipBack"), Qt::LeftButton);
  QCOMPARE(tip->text(), first);

  // a language button relabels the page and is remembered
  QTest::mouseClick(page->findChild<QToolButton*>("LanguageGERMAN"), Qt::LeftButton);
  QCOMPARE(page->findChild<QPushButton*>("StartNewProject")->text(), QString("Neues Projekt"));
  QCOMPARE(QString::fromStdString(w.settings.Read("Language").value_or("")), QString("GERMAN"));
  QTest::mouseClick(page->findChild<QToolButton*>("LanguageENGLISH"), Qt::LeftButton);
  QCOMPARE(page->findChild<QPushButton*>("StartNewProject")->text(), QString("New Project"));

  // Pressing New Project on the start page goes to the Type page.
  QTest::mouseClick(page->findChild<QPushButton*>("StartNewProject"), Qt::LeftButton);
  QCOMPARE(w.form->ActivePage(), TMainForm::kTypePage);
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
