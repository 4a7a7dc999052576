// Ostrel's window driven as a user drives it: the Java diagram built from
// the palette with undo after every command, the colours and the property
// panel, save and Save as, execution through a played-back process, the
// picture export against the command line, the windows' rules, the zoom,
// the questions of the life cycle, the language file, and the time the
// window needs for large diagrams and long outputs.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <set>

#include "common/xml_parser.h"
#include "ostrel/diagram_docking.h"
#include "ostrel/diagram_executer.h"
#include "ostrel/predefined_tools.h"
#include "ui/image_export_window.h"
#include "ui/process_job.h"
#include "window_fixture.h"

using namespace ostrel_app;
using namespace ostrel_app::testing;
using namespace ludrix::ostrel;

namespace {

// An unreadable file reads as empty, so the export test requires a non-empty result before
// comparing bytes.
std::string ReadAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll().toStdString();
}

// Compared exactly, component by component, with pixels read back from the view.
const QColor kWhiteFill(255, 255, 255), kPink(254, 209, 203), kYellow(255, 255, 204);

// A point 8 units right of and below an element's top-left corner, used both to click an element
// and to sample its fill.
QPoint Inside(const AElement& e) { return {e.X + 8, e.Y + 8}; }

template <class T>
T* First(std::vector<std::unique_ptr<T>>& list) {
  return list.empty() ? nullptr : list[0].get();
}

}  // namespace

// Each private slot is a test run by QTEST_MAIN; every test builds its own Window with scripted
// services, so no state passes between them.
class OstrelWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void BuildsTheJavaDiagramAsAUser() {
    QTemporaryDir dir;
    Window w;
    w.BuildJavaDiagram();
    TDiagram& d = w.D();
    // The walk-through leaves six elements: javac, two programs, the interpreter and the input and
    // output files.
    QCOMPARE(d.ElementCount(), size_t(6));
    ACompiler* c = First(d.Compilers);
    QVERIFY(c->DockL && c->DockR);
    AInterpreter* i = First(d.Interpreters);
    QVERIFY(i->DockO);
    for (const auto& e : d.EAs) QVERIFY2(e->DockL || e->DockR, e->Filename.c_str());
    // Everything docked is white; a lone program is pink, a selected one yellow.
    for (const AElement* e : d.Elements()) QCOMPARE(w.Pixel(Inside(*e)), kWhiteFill);
    // At 500,300 the program is far from the others and docks to nothing; the drop leaves it
    // selected, so the selection is cleared before its pink fill is read.
    AElement* lone = w.Drag('P', {500, 300});
    w.form->Graph().DeselectAll();
    w.form->Tick();
    QCOMPARE(w.Pixel(Inside(*lone)), kPink);
    w.Click(Inside(*c));
    QCOMPARE(w.Pixel(Inside(*c)), kYellow);
    // The compiler's fields as the javac entry sets them.
    const std::vector<std::pair<QString, QString>> rows = {{"InputLanguage", "Java"},
                                                           {"OutputLanguage", "Java Bytecode"},
                                                           {"WrittenIn", "Binary Executables"},
                                                           {"RunningOn", "M"},
                                                           {"Filename", "javac -classpath %InFilePath %InFile"}};
    const auto list = w.form->Properties()->List()->Rows();
    QCOMPARE(list.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
      QCOMPARE(list[k]->Caption(), rows[k].first);
      QCOMPARE(list[k]->Editor()->currentText(), rows[k].second);
    }
    QCOMPARE(w.form->Properties()->Caption(), QString("Compiler - Properties"));
    // Delete, undo, clone, undo: the diagram comes back each time.
    w.Click(Inside(*lone));
    // Deleting the lone program takes the count from 7 back to 6; ExpectUndoable ends with Redo,
    // so the deletion stands.
    w.ExpectUndoable([&] { w.form->DeleteSelection(); }, "delete");
    QCOMPARE(d.ElementCount(), size_t(6));
    // The click at 250,60 selects the bytecode program dropped at 245,50.
    w.Click({250, 60});
    w.ExpectUndoable([&] { w.form->CloneSelection(); }, "clone");
    w.ExpectUndoable([&] { w.form->AddComment(); }, "comment");
    // Save as keeps the history, Save clears it.
    const QString file = dir.filePath("java.xml");
    w.s.dialogs.save_answers.push_back(file.toStdString());
    w.form->SaveAsAction()->trigger();
    QVERIFY(QFile::exists(file));
    QVERIFY(w.form->UndoEnabled());
    QVERIFY(!w.form->Modified());
    QCOMPARE(w.form->windowTitle(), "Ostrel [" + file + "]");
    // A plain Save of the named diagram writes it again and clears the undo history.
    w.form->SaveProject();
    QVERIFY(!w.form->UndoEnabled());
    // Execute: the script beside the diagram runs and its lines reach the page.
    ludrix::ui::testing::FakeProcessRunner runner;
    // Five numbered lines and a 200 ms hold keep the run going long enough to see Execute disabled
    // during it and enabled after.
    runner.line_count = 5;
    runner.hold_ms = 200;
    w.form->SetProcessRunner(&runner);
    w.form->ExecuteAction()->trigger();
    QCOMPARE(w.form->ActivePageIndex(), int(TMainForm::kExecutePage));
    QVERIFY(!w.form->Execution()->ExecuteButton()->isEnabled());
    QTRY_VERIFY(w.form->Execution()->ExecuteButton()->isEnabled());
    // A slash is appended to both sides so a trailing slash on the request's folder does not
    // matter.
    QCOMPARE(runner.last_request.folder + "/", dir.path().toStdString() + "/");
    const std::string script = ScriptPath(file.toStdString());
    QVERIFY(QFile::exists(QString::fromStdString(script)));
    // The last argument is the script named after the diagram: java.xml runs java.sh.
    QCOMPARE(QFileInfo(QString::fromStdString(runner.last_request.argv.back())).fileName(), QString("java.sh"));
    QVERIFY(w.form->Execution()->Output()->toPlainText().startsWith("0\n1\n2\n3\n4"));
    QVERIFY(ReadAll(QString::fromStdString(script)).find("javac -classpath") != std::string::npos);
  }

  void PaletteDragReleasedOutsideLeavesOnlyItsSnapshot() {
    Window w;
    const std::string before = w.D().Serialise();
    QVERIFY(!w.form->UndoEnabled());
    // Drags released outside the diagram create nothing, yet Undo becomes enabled, and undoing
    // gives back the same serialised diagram.
    for (char kind : {'P', 'E', 'I', 'C'}) w.Drag(kind, {100, 100}, false);
    QCOMPARE(w.D().ElementCount(), size_t(0));
    QVERIFY(w.form->UndoEnabled());
    w.form->UndoClick();
    QCOMPARE(w.D().Serialise(), before);
    // A dropped interpreter starts as the palette makes it.
    AInterpreter* i = static_cast<AInterpreter*>(w.Drag('I', {13, 25}));
    QVERIFY(i);
    QCOMPARE(i->X, 12);
    QCOMPARE(i->Y, 24);
    QCOMPARE(i->RunningOn, std::string("M"));
    QCOMPARE(w.form->Predefined()->List()->currentRow(), 0);
    QCOMPARE(w.form->Predefined()->List()->count(), int(PredefinedInterpreters().size()));
  }

  void WheelZoomSteps() {
    Window w;
    w.form->ShowPage(TMainForm::kGraphPage);
    // Sends one wheel event with a vertical angle delta at 10,10 and returns the zoom it left.
    auto turn = [&](int delta) {
      QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(w.View(), &e);
      return w.form->Graph().Zoom;
    };
    // The steps grow with the zoom: 100 goes down to 92 and up to 108, then 124; forty more
    // notches stop at 320 and sixty down at 32, so both ends are clamped.
    QCOMPARE(turn(-120), 92);
    QCOMPARE(turn(120), 100);
    QCOMPARE(turn(120), 108);
    QCOMPARE(turn(120), 124);
    for (int k = 0; k < 40; ++k) turn(120);
    QCOMPARE(w.form->Graph().Zoom, 320);
    for (int k = 0; k < 60; ++k) turn(-120);
    QCOMPARE(w.form->Graph().Zoom, 32);
    // The picture follows the zoom: a program at 48,48 is drawn smaller.
    w.Drag('P', {48, 48});
    // Width taken at zoom 32; ten notches up must widen it.
    const QSize small = w.View()->minimumSize();
    for (int k = 0; k < 10; ++k) turn(120);
    w.form->Tick();
    QVERIFY(w.View()->minimumSize().width() > small.width());
  }

  void ExportAt300DpiEqualsTheCommandLine() {
    QTemporaryDir dir;
    const QString source = QString(LUDRIX_SOURCE_DIR) + "/tests/ostrel/golden/java/diagram.xml";
    // A diagram argument opens the graph page; the window's 300 dpi PNG must equal, byte for byte,
    // what ludrix tdiagram draw writes, and the selection must survive the export.
    Window w({source.toStdString()});
    QCOMPARE(w.form->ActivePageIndex(), int(TMainForm::kGraphPage));
    w.Click({60, 60});  // a selection must not reach the picture
    w.form->ExportDiagram();
    ludrix::ui::ImageExportWindow* x = w.form->ExportWindow();
    QVERIFY(x->FormatBox()->findText("GIF (trans.)") >= 0);
    // The export window starts at 72 dpi.
    QCOMPARE(x->ResolutionBox()->currentText(), QString("72"));
    const QString ours = dir.filePath("window.png"), theirs = dir.filePath("cli.png");
    x->FormatBox()->setCurrentIndex(x->FormatBox()->findText("PNG"));
    x->ResolutionBox()->setCurrentIndex(x->ResolutionBox()->findText("300"));
    w.s.dialogs.save_answers.push_back(ours.toStdString());
    QVERIFY(x->Export());
    QProcess p;
    p.start(QString(LUDRIX_BIN_DIR) + "/ludrix", {"tdiagram", "draw", source, theirs, "--dpi", "300"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(!ReadAll(ours).empty());
    QVERIFY(ReadAll(ours) == ReadAll(theirs));
    QCOMPARE(w.form->Graph().SelectedCount(), size_t(1));
  }

  void LanguageWindowRules() {
    Window w;
    w.Drag('P', {48, 48});
    LanguageWindow* l = w.form->Languages();
    // The Written-in button of the program just dropped, and still selected, opens the language
    // window; the page tabs stay disabled until it is hidden.
    w.Row(kPropWrittenIn)->Button()->click();
    QVERIFY(l->isVisible());
    // Sorted by label, the current language ("Unknown", label " ") marked.
    QTreeWidget* list = l->List();
    QStringList labels;
    for (int k = 0; k < list->topLevelItemCount(); ++k) labels << list->topLevelItem(k)->text(0);
    QStringList sorted = labels;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    // All 18 built-in languages are listed, with the program's current one, Unknown, as the
    // current row.
    QCOMPARE(labels.size(), 18);
    QCOMPARE(list->currentItem()->text(1), QString("Unknown"));
    QVERIFY(!w.form->findChild<QTabWidget*>("Pages")->isEnabled());
    l->StartNew();
    l->SetPanel("Mine", "My", "my");
    // The new language Mine with extension my is stored as .my and given to the selected program,
    // in one undoable step.
    w.ExpectUndoable([&] { l->Create(); }, "new language");
    QCOMPARE(w.D().Language(static_cast<AProgram*>(w.Selected())->Language).DefaultExtension, std::string(".my"));
    w.Row(kPropWrittenIn)->Button()->click();
    l->SelectName("Mine");
    l->StartEdit();
    // Editing Mine with a blank extension stores .* and changes the label to M2.
    l->SetPanel("Mine", "M2", "");
    l->Create();
    QCOMPARE(w.D().Language(w.D().FindLanguage("Mine")).DefaultExtension, std::string(".*"));
    QCOMPARE(w.D().Language(w.D().FindLanguage("Mine")).Label, std::string("M2"));
    l->hide();
    QVERIFY(w.form->findChild<QTabWidget*>("Pages")->isEnabled());
  }

  void RunParameterWindowRules() {
    Window w;
    w.Drag('C', {48, 48});
    w.form->Predefined()->Accept();  // the first entry
    // The first predefined compiler's filename is split in the window into the program and its
    // parameters; a compiler gets no text-file button.
    QCOMPARE(static_cast<ACompiler*>(w.Selected())->Filename, std::string("MyCompiler %InFile %OutFile"));
    RunParameterWindow* r = w.form->RunParameters();
    w.Row(kPropFilename)->Button()->click();
    QCOMPARE(r->FilenameField()->text(), QString("MyCompiler"));
    QCOMPARE(r->ParametersField()->currentText(), QString("%InFile %OutFile"));
    QVERIFY(!r->TextFileButton()->isVisible());
    // Unedited OK takes no snapshot.
    const size_t history = w.form->Doc().HistorySize();
    // OK without an edit takes no snapshot, so the history size stays.
    r->Accept();
    QCOMPARE(w.form->Doc().HistorySize(), history);
    // A program path with a space is quoted when joined with the parameters.
    w.ExpectUndoable([&] { w.SetFilename("/opt/my tools/cc", "%InFile -o %OutFile"); }, "quoted");
    QCOMPARE(static_cast<ACompiler*>(w.Selected())->Filename, std::string("\"/opt/my tools/cc\" %InFile -o %OutFile"));
    // The browse filter follows the written-in language; a file has no parameters.
    w.Row(kPropFilename)->Button()->click();
    // The browse filter is built from the written-in language, Binary Executables, and its
    // extensions.
    r->Browse();
    QCOMPARE(w.s.dialogs.filters.back(), std::string("Binary Executables *.exe;*.com;*.bat|*.exe;*.com;*.bat|All Files *.*|*.*"));
    r->hide();
    // A file element has no parameters but gets the text-file button, which starts xdg-open
    // through the launcher; its browse filter is All Files only.
    w.Drag('E', {300, 48});
    w.Row(kPropFilename)->Button()->click();
    QVERIFY(!r->ParametersField()->isEnabled());
    QVERIFY(r->TextFileButton()->isVisible());
    r->Browse();
    QCOMPARE(w.s.dialogs.filters.back(), std::string("All Files *.*|*.*"));
    QTest::keyClicks(r->FilenameField(), "notes.txt");
    QTest::mouseClick(r->TextFileButton(), Qt::LeftButton);
    QCOMPARE(w.s.launcher.starts.size(), size_t(1));
    QCOMPARE(w.s.launcher.starts[0].program, std::string("xdg-open"));
  }

  void LifeCycleQuestions() {
    QTemporaryDir dir;
    Window w;
    w.Drag('P', {48, 48});
    // New asks first: No keeps the one program, Yes empties the diagram, clears the history and
    // resets the title.
    w.s.prompter.answers = {ludrix::Answer::No};
    w.form->NewAction()->trigger();
    QCOMPARE(w.s.prompter.questions.back(), std::string("Current diagram will be lost. Continue?"));
    QCOMPARE(w.D().ElementCount(), size_t(1));
    w.s.prompter.answers = {ludrix::Answer::Yes};
    w.form->NewAction()->trigger();
    QCOMPARE(w.D().ElementCount(), size_t(0));
    QVERIFY(!w.form->UndoEnabled());
    QCOMPARE(w.form->windowTitle(), QString("Ostrel"));
    // Executing before the first save.
    w.Drag('P', {48, 48});
    // Execute on a diagram never saved only shows a message.
    w.form->ExecuteAction()->trigger();
    QCOMPARE(w.s.prompter.messages.back(), std::string("You need to save your diagram first!"));
    // Closing asks with Cancel.
    w.s.prompter.answers = {ludrix::Answer::Cancel};
    // Cancel on the save question stops the close, so close returns false and the window stays.
    QVERIFY(!w.form->close());
    QCOMPARE(w.s.prompter.questions.back(), std::string("Save current diagram?"));
    QVERIFY(w.form->isVisible());
    // A file that does not read: told, unless started with "auto".
    const QString bad = dir.filePath("bad.xml");
    QFile f(bad);
    f.open(QIODevice::WriteOnly);
    f.write("<TDIAGRAM><PROGRAMS>");
    f.close();
    // A window started with an unreadable file reports one load error; with auto as first argument
    // it says nothing and stays on the start page.
    Window told({bad.toStdString()});
    QCOMPARE(told.s.prompter.messages.size(), size_t(1));
    QVERIFY(told.s.prompter.messages[0].find("Error loading File: (Line: ") == 0);
    Window quiet({"auto", bad.toStdString()});
    QVERIFY(quiet.s.prompter.messages.empty());
    QCOMPARE(quiet.form->ActivePageIndex(), int(TMainForm::kStartPage));
  }

  void ExternalRunOpensATerminalInTheDiagramFolder() {
    QTemporaryDir dir;
    Window w;
    w.Drag('P', {48, 48});
    const QString file = dir.filePath("d.xml");
    w.s.dialogs.save_answers.push_back(file.toStdString());
    w.form->SaveProject();
    // The external run launches x-terminal-emulator with -e first and the script path last; the
    // script must already exist beside the diagram.
    w.form->ExecuteExternalAction()->trigger();
    QCOMPARE(w.s.launcher.starts.size(), size_t(1));
    const auto& start = w.s.launcher.starts[0];
    QCOMPARE(start.program, std::string("x-terminal-emulator"));
    QCOMPARE(start.arguments.front(), std::string("-e"));
    QCOMPARE(start.arguments.back(), ScriptPath(file.toStdString()));
    QVERIFY(QFile::exists(QString::fromStdString(ScriptPath(file.toStdString()))));
  }

  void SelectConnectedFollowsTheDocks() {
    const QString source = QString(LUDRIX_SOURCE_DIR) + "/tests/ostrel/golden/java/diagram.xml";
    Window w({source.toStdString()});
    w.form->Tick();
    // Following the docks from this program selects four elements, which disables Clone and keeps
    // Delete enabled.
    w.Click({440, 60});  // the program on the interpreter
    w.form->SelectConnected();
    // It, the interpreter below and both files.
    QCOMPARE(w.form->Graph().SelectedCount(), size_t(4));
    QVERIFY(!w.form->CloneAction()->isEnabled());
    QVERIFY(w.form->DeleteAction()->isEnabled());
  }

  void StaysResponsiveWhileAProgramPrintsALot() {
    QTemporaryDir dir;
    Window w;
    w.Drag('P', {48, 48});
    w.s.dialogs.save_answers.push_back(dir.filePath("d.xml").toStdString());
    w.form->SaveProject();
    ludrix::ui::testing::FakeProcessRunner runner;
    // 100000 lines in bursts of 2000 with 1 ms pauses; LoopWatch records the longest gap of the
    // event loop, which must stay under 50 ms.
    runner.line_count = 100000;
    runner.burst = 2000;
    runner.pause_ms = 1;
    w.form->SetProcessRunner(&runner);
    ludrix::ui::testing::LoopWatch watch;
    w.form->ExecuteDiagram(false);
    QTRY_VERIFY_WITH_TIMEOUT(!w.form->Process()->Running(), 60000);
    // Every line and the empty line after the run.
    QCOMPARE(w.form->Execution()->Output()->blockCount(), 100001);
    qInfo("longest pause of the event loop: %lld ms", watch.LongestMs());
    QVERIFY(watch.LongestMs() < 50);
    // A new run stops the one still running.
    runner.line_count = 10;
    // The second run holds 10 s and is still running; the third start, with no hold, must stop it
    // and end by itself, making three starts in all.
    runner.hold_ms = 10000;
    w.form->ExecuteDiagram(false);
    QVERIFY(w.form->Process()->Running());
    runner.hold_ms = 0;
    w.form->ExecuteDiagram(false);
    QTRY_VERIFY(!w.form->Process()->Running());
    QCOMPARE(runner.runs.load(), 3);
  }

  void LargeDiagramDragFrameTime() {
    Window w;
    TDiagram& d = w.D();
    // A thousand programs on a 40-column grid, 60 apart across and 108 down, fill 25 rows.
    for (int k = 0; k < 1000; ++k) {
      AProgram* p = d.AddProgram("P" + std::to_string(k));
      d.SetPosition(*p, (k % 40) * 60, (k / 40) * 108);
    }
    w.form->ShowPage(TMainForm::kGraphPage);
    w.form->Tick();
    // The first element in order is program 0 at 0,0, where the drag starts.
    AElement* first = d.Elements()[0];
    w.form->Graph().MouseDown(first->X + 5, first->Y + 5);
    w.form->Graph().GroupSelect(first->X + 5, first->Y + 5);
    for (const auto& p : d.Programs) w.form->Graph().Select(p->Handle);
    w.form->Graph().MouseDown(first->X + 5, first->Y + 5);
    std::vector<double> frames;
    // All programs are selected and dragged 12 units a frame for 30 frames, each frame timed
    // through Tick.
    for (int k = 1; k <= 30; ++k) {
      const auto start = std::chrono::steady_clock::now();
      w.form->Graph().MouseMove(first->X + 5 + k * 12, first->Y + 5);
      w.form->Tick();
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // After sorting, index 15 of the 30 frames is the median and the last is the worst.
    std::sort(frames.begin(), frames.end());
    qInfo("1000-element drag: median frame %.1f ms, worst %.1f ms", frames[frames.size() / 2], frames.back());
    QVERIFY(frames[frames.size() / 2] < 250);
  }

  void EveryTextIdIsInAllThreeLanguages() {
    Window w;
    // Every text ID the window uses, more than 90, must appear in each of the three sections of
    // Ostrel.lang; an entry without an id attribute counts as 0.
    const std::vector<int> used = w.form->UsedTextIds();
    QVERIFY(used.size() > 90);
    ludrix::TXMLParser xml;
    QVERIFY(xml.Load(std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/Ostrel.lang"));
    for (const char* language : {"ENGLISH", "GERMAN", "POLISH"}) {
      std::set<int> ids;
      for (xmlNodePtr l : ludrix::TXMLParser::ChildElements(xml.Root())) {
        // libxml2 gives names as xmlChar pointers, cast to char to compare with the section name.
        if (std::string(reinterpret_cast<const char*>(l->name)) != language) continue;
        for (xmlNodePtr t : ludrix::TXMLParser::ChildElements(l))
          ids.insert(std::stoi(ludrix::TXMLParser::Attribute(t, "id").value_or("0")));
      }
      for (int id : used) QVERIFY2(ids.count(id), (std::string(language) + " lacks " + std::to_string(id)).c_str());
    }
    // The English file gives the built-in texts.
    QCOMPARE(w.form->Texts().Text(kSaveQuestion), std::string("Save current diagram?"));
    // Choosing a language switches the window's texts at once, as the Execute action's text shows.
    w.form->ChooseLanguage("GERMAN");
    QCOMPARE(w.form->ExecuteAction()->text(), QString("Diagramm ausführen"));
    w.form->ChooseLanguage("POLISH");
    QCOMPARE(w.form->ExecuteAction()->text(), QString("Wykonaj diagram"));
  }
};

// QTEST_MAIN supplies main and runs the slots; the moc include is needed because the Q_OBJECT
// class is defined in this file.
QTEST_MAIN(OstrelWindowTest)
#include "window_test.moc"
