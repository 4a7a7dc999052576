// The Simulation page against the command line: the same verdict for every
// word of the corpora (finite, pushdown, Turing, nondeterministic), the same
// Moore and Mealy output after the animation; the animation itself (timer
// driven, Stop within one step, closing during a run, long runs at the
// simulation's limits) and the list of words stored with the project.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <random>

#include "automaton/automaton_simulation.h"
#include "simulation_page.h"
#include "window_fixture.h"

namespace kelvane {
namespace {

std::string Source(const std::string& relative) { return std::string(LUDRIX_SOURCE_DIR) + "/" + relative; }

// "ludrix automaton run FILE WORDS..." line by line: word, verdict, output.
std::vector<QStringList> CommandLineRun(const std::string& file, const std::vector<std::string>& words) {
  QStringList args = {"automaton", "run", QString::fromStdString(file)};
  for (const auto& w : words) args << QString::fromStdString(w);
  QProcess p;
  p.start(QString(LUDRIX_BIN_DIR) + "/ludrix", args);
  p.waitForFinished(60000);
  if (p.exitCode() == 2) qWarning("%s", p.readAllStandardError().constData());
  std::vector<QStringList> rows;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
    rows.push_back(line.split('\t'));
  return rows;
}

std::vector<std::string> WordsUpTo(const ludrix::TAutomaton& a, int length) {
  std::vector<std::string> words = {""}, layer = {""};
  for (int n = 1; n <= length; ++n) {
    std::vector<std::string> next;
    for (const auto& w : layer)
      for (const auto& s : a.Automaton.Alphabet) next.push_back(w + s->Value);
    words.insert(words.end(), next.begin(), next.end());
    layer = next;
  }
  return words;
}

// Runs the animation to its end at the fastest speed.
void RunToEnd(Window& w, const std::string& word) {
  TSimulationPage* page = w.form->SimulationPage();
  page->Speed()->setValue(page->Speed()->maximum());
  page->Input()->setText(QString::fromStdString(word));
  page->StartClick();
  QTRY_VERIFY_WITH_TIMEOUT(!page->Running(), 20000);
}

void Open(Window& w, const std::string& path) {
  QVERIFY(w.form->OpenProject(path));
  w.form->ShowPage(TMainForm::kSimulationPage);
  QTest::qWait(1);
}

class SimulationPageTest : public QObject {
  Q_OBJECT

 private slots:
  void VerdictsAgreeWithTheCommandLine_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("extra");
    QTest::newRow("even (DEA)") << "data/runtime/examples/even.xml" << QStringList{"0110"};
    QTest::newRow("anbn (DKA)") << "data/runtime/examples/anbn.xml" << QStringList{"aaabbb", "aabbb"};
    QTest::newRow("increment (TM)") << "data/runtime/examples/increment.xml" << QStringList{"1011", "111"};
    QTest::newRow("tm (TM)") << "tests/ludrix/automaton_draw/tm.xml" << QStringList{};
    QTest::newRow("jflap4 (NEA)") << "tests/automaton/fixtures/jflap4.jff" << QStringList{};
    QTest::newRow("jflap6") << "tests/automaton/fixtures/jflap6.jff" << QStringList{};
  }
  void VerdictsAgreeWithTheCommandLine() {
    QFETCH(QString, file);
    QFETCH(QStringList, extra);
    Window w;
    const std::string path = Source(file.toStdString());
    Open(w, path);
    std::vector<std::string> words = WordsUpTo(w.A(), 4);
    for (const QString& e : extra) words.push_back(e.toStdString());
    TSimulationPage* page = w.form->SimulationPage();
    page->SetWords(words);
    page->CheckList();
    const std::vector<QStringList> expected = CommandLineRun(path, words);
    QCOMPARE(expected.size(), words.size());
    for (size_t i = 0; i < words.size(); ++i) {
      const QString verdict = page->List()->item(int(i), 1)->text();
      QCOMPARE(verdict, QString(expected[i][1] == "accepted" ? "#true" : "#false"));
    }
  }

  // Random NEAs with epsilon moves, saved and run by both.
  void NondeterministicRandomAutomata() {
    std::mt19937 random(14);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    QTemporaryDir dir;
    for (int k = 0; k < 6; ++k) {
      Window w;
      w.form->SetProjectType("NEA");
      ludrix::TAutomaton& a = w.A();
      a.AddInputSymbol("a");
      a.AddInputSymbol("b");
      const int n = pick(2, 4);
      for (int s = 0; s < n; ++s) a.AddState("q" + std::to_string(s))->Final = pick(0, 2) == 0;
      a.Automaton.InitialState = "q0";
      a.Automaton.States.back()->Final = true;
      for (int s = 0; s < n; ++s)
        for (const char* read : {"a", "b", "EPSILON"})
          for (int m = pick(0, 2); m > 0; --m) {
            ludrix::AStatement* from = a.Automaton.States[s].get();
            const std::string to = "q" + std::to_string(pick(0, n - 1));
            ludrix::ATransition* t = a.FindTransition(from, to);
            if (!t) t = a.AddTransition(from, to);
            if (!a.FindCondition(t, read)) a.AddCondition(t, read);
          }
      const std::string path = dir.filePath(QString("nea%1.xml").arg(k)).toStdString();
      w.dialogs.save_answers = {path};
      QVERIFY(w.form->SaveProjectAs());
      w.form->ShowPage(TMainForm::kSimulationPage);
      const std::vector<std::string> words = WordsUpTo(a, 5);
      TSimulationPage* page = w.form->SimulationPage();
      page->SetWords(words);
      page->CheckList();
      const std::vector<QStringList> expected = CommandLineRun(path, words);
      QCOMPARE(expected.size(), words.size());
      for (size_t i = 0; i < words.size(); ++i)
        QCOMPARE(page->List()->item(int(i), 1)->text(), QString(expected[i][1] == "accepted" ? "#true" : "#false"));
    }
  }

  void MooreAndMealyOutputsAgree() {
    QTemporaryDir dir;
    // a Moore machine whose outputs run together and break lines
    const std::string moore = dir.filePath("moore.xml").toStdString();
    {
      Window w;
      w.form->SetProjectType("MOORE");
      ludrix::TAutomaton& a = w.A();
      a.AddInputSymbol("a");
      a.AddInputSymbol("b");
      a.AddStackSymbol("x");
      a.AddStackSymbol("y\\n");
      a.AddState("p")->Output = "x";
      a.AddState("r")->Output = "y\\n";
      a.Automaton.InitialState = "p";
      a.AddCondition(a.AddTransition(a.FindState("p"), "r"), "a");
      a.AddCondition(a.AddTransition(a.FindState("r"), "p"), "a");
      a.AddCondition(a.AddTransition(a.FindState("r"), "r"), "b");
      a.AddCondition(a.AddTransition(a.FindState("p"), "p"), "b");
      w.dialogs.save_answers = {moore};
      QVERIFY(w.form->SaveProjectAs());
    }
    for (const std::string& file :
         {moore, Source("data/runtime/examples/parity.xml"), Source("tests/ludrix/automaton_draw/mealy.xml")}) {
      Window w;
      Open(w, file);
      const bool transducer = w.A().IsKind("MOORE") || w.A().IsKind("MEALY");
      QVERIFY(transducer);
      QVERIFY(!w.form->SimulationPage()->Tabs()->isTabVisible(1) == false);
      const std::vector<std::string> words = WordsUpTo(w.A(), 3);
      const std::vector<QStringList> expected = CommandLineRun(file, words);
      for (size_t i = 0; i < words.size(); ++i) {
        RunToEnd(w, words[i]);
        QString shown = w.form->SimulationPage()->OutputText();
        shown.replace("\n", "\\n");
        QCOMPARE(shown, expected[i].value(2));
      }
    }
  }

  void AnimationStopsWithinOneStep() {
    Window w;
    Open(w, Source("data/runtime/examples/even.xml"));
    TSimulationPage* page = w.form->SimulationPage();
    page->Speed()->setValue(2400);  // 101 ms per cell
    page->Input()->setText("ababababab");
    page->StartClick();
    QVERIFY(page->Running());
    QVERIFY(!page->Input()->isEnabled());
    QTRY_VERIFY(page->RevealedCells() >= 2);
    page->StartClick();  // "Stop Simulation"
    const int shown = page->RevealedCells();
    QVERIFY(!page->Running());
    QVERIFY(page->Input()->isEnabled());
    QTest::qWait(300);
    QCOMPARE(page->RevealedCells(), shown);
    QVERIFY(shown < page->TotalCells());
    // single steps: one cell per press
    page->SingleStep()->setChecked(true);
    page->StartClick();
    QTRY_COMPARE(page->RevealedCells(), 1);
    QVERIFY(page->StepButton()->isVisibleTo(page));
    page->StepForward();
    page->StepForward();
    QCOMPARE(page->RevealedCells(), 3);
    // another page stops it
    w.form->ShowPage(TMainForm::kTypePage);
    QVERIFY(!page->Running());
  }

  void ClosingDuringARunIsSafe() {
    auto w = std::make_unique<Window>();
    Open(*w, Source("data/runtime/examples/even.xml"));
    TSimulationPage* page = w->form->SimulationPage();
    page->Speed()->setValue(2500);
    page->Input()->setText("ababababababab");
    page->StartClick();
    QTRY_VERIFY(page->RevealedCells() >= 2);
    QVERIFY(w->form->close());
    QTest::qWait(20);
    w.reset();
    QTest::qWait(20);
    // and New in the middle of a run ends it without touching the old records
    Window v;
    Open(v, Source("data/runtime/examples/even.xml"));
    v.form->SimulationPage()->Speed()->setValue(2500);
    v.form->SimulationPage()->Input()->setText("abab");
    v.form->SimulationPage()->StartClick();
    v.form->NewProject();
    QTest::qWait(20);
    QVERIFY(!v.form->SimulationPage()->Running());
  }

  // A TM that never halts and a pushdown automaton whose stack grows without
  // end stop at the pass limit with its message; the window is blocked only
  // while one run is computed and for one cell at a time.
  void LongRunsStopAtTheLimits() {
    QTemporaryDir dir;
    const std::string expected =
        "After 1`000 steps no result found!\nAutomaton may accept your input but simulation broke up!";
    for (const char* kind : {"TM", "DKA"}) {
      Window w;
      w.form->SetProjectType(kind);
      ludrix::TAutomaton& a = w.A();
      a.AddInputSymbol("a");
      a.AddStackSymbol("Z");
      a.Automaton.InitialChar = "Z";
      a.AddState("s")->Final = std::string(kind) == "DKA";
      a.AddState("halt")->Final = true;  // never reached
      a.Automaton.InitialState = "s";
      ludrix::ACondition* c = a.AddCondition(a.AddTransition(a.FindState("s"), "s"),
                                             std::string(kind) == "TM" ? "Z" : "EPSILON");
      if (std::string(kind) == "TM") {
        c->Write = "Z";
        c->Direction = 'R';  // runs right over blanks for ever
      } else {
        c->TopOfStack = "Z";
        c->Write = "ZZ";  // pushes one more Z at every step
      }
      w.form->ShowPage(TMainForm::kSimulationPage);
      w.prompter.messages.clear();
      QElapsedTimer clock;
      clock.start();
      RunToEnd(w, "");
      QVERIFY2(clock.elapsed() < 5000, "the run took too long");
      QVERIFY2(std::find(w.prompter.messages.begin(), w.prompter.messages.end(), expected) != w.prompter.messages.end(),
               w.prompter.messages.empty() ? "no message" : w.prompter.messages.back().c_str());
      QCOMPARE(w.form->SimulationPage()->TotalCells(), 0);
    }
  }

  void AnimationKeepsTheEventLoopFree() {
    // An NEA whose every step forks a branch that lives nine more steps: a
    // run of about 10,000 cells.  The table would be far too wide, so the
    // question is answered No and only the graph follows the run.
    Window w;
    w.form->SetProjectType("NEA");
    ludrix::TAutomaton& a = w.A();
    a.AddInputSymbol("a");
    for (int s = 0; s <= 9; ++s) a.AddState("q" + std::to_string(s));
    a.Automaton.InitialState = "q0";
    a.AddCondition(a.AddTransition(a.FindState("q0"), "q0"), "a");
    for (int s = 0; s < 9; ++s)
      a.AddCondition(a.AddTransition(a.FindState("q" + std::to_string(s)), "q" + std::to_string(s + 1)), "a");
    a.FindState("q9")->Final = true;
    w.form->ShowPage(TMainForm::kSimulationPage);
    TSimulationPage* page = w.form->SimulationPage();
    page->SingleStep()->setChecked(true);
    page->Input()->setText(QString(990, 'a'));
    // a heartbeat every 2 ms: the longest gap between two beats is the
    // longest time the window could not answer
    QElapsedTimer clock;
    qint64 last = 0, longest_gap = 0;
    QTimer heartbeat;
    connect(&heartbeat, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      longest_gap = std::max(longest_gap, now - last);
      last = now;
    });
    clock.start();
    heartbeat.start(2);
    page->StartClick();
    const qint64 start_ms = clock.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(!page->Computing(), 20000);
    const qint64 computed_ms = clock.elapsed();
    heartbeat.stop();
    QVERIFY(page->TotalCells() > 9000);
    while (page->Running()) page->StepForward();
    std::vector<double> ticks = page->tick_times;
    std::sort(ticks.begin(), ticks.end());
    const double longest = ticks.empty() ? 0 : ticks.back();
    qInfo(
        "cells %d: Start %lld ms, run computed after %lld ms, longest gap meanwhile %lld ms, longest cell %.2f ms, "
        "median cell %.2f ms",
        page->TotalCells(), start_ms, computed_ms, longest_gap, longest, ticks.empty() ? 0 : ticks[ticks.size() / 2]);
    // The machine these tests share is loaded, so single outliers are the
    // scheduler's; what must hold is where the work runs and how long one
    // cell takes as a rule.
    QVERIFY2(start_ms < 50, "starting blocked the window too long");
    QVERIFY2(computed_ms > start_ms, "the run was not computed beside the event loop");
    QVERIFY2(ticks[ticks.size() * 99 / 100] < 50, "cells blocked the window too long");
  }

  // The figures of the closing note: a 10,000-letter word on a 200-state
  // DEA without animation, and one animation frame on a 200-state graph.
  void MeasuredFigures() {
    Window w;
    ludrix::TAutomaton& a = w.A();
    a.AddInputSymbol("a");
    a.AddInputSymbol("b");
    for (int s = 0; s < 200; ++s) a.AddState("q" + std::to_string(s));
    for (int s = 0; s < 200; ++s) {
      ludrix::AStatement* from = a.Automaton.States[s].get();
      a.AddCondition(a.AddTransition(from, "q" + std::to_string((s + 1) % 200)), "a");
      a.AddCondition(a.AddTransition(from, "q" + std::to_string((s * 7 + 3) % 200)), "b");
    }
    a.Automaton.InitialState = "q0";
    a.FindState("q0")->Final = true;
    a.ArrangeAll();
    std::string word;
    for (int k = 0; k < 10000; ++k) word += k % 3 ? "a" : "b";
    std::vector<double> runs;
    for (int k = 0; k < 5; ++k) {
      ludrix::RecordingPrompter quiet;
      a.SetPrompter(quiet);
      ludrix::TAutomatonSimulation sim(a);
      QElapsedTimer clock;
      clock.start();
      sim.Run(word, false);
      runs.push_back(clock.nsecsElapsed() / 1e6);
      a.SetPrompter(w.prompter);
    }
    std::sort(runs.begin(), runs.end());
    w.form->ShowPage(TMainForm::kSimulationPage);
    TSimulationPage* page = w.form->SimulationPage();
    page->SingleStep()->setChecked(true);
    page->Input()->setText(QString::fromStdString(word.substr(0, 400)));
    page->StartClick();
    QTRY_VERIFY_WITH_TIMEOUT(!page->Computing(), 20000);
    for (int k = 0; k < 200 && page->Running(); ++k) page->StepForward();
    std::vector<double> ticks = page->tick_times;
    std::sort(ticks.begin(), ticks.end());
    QVERIFY(!ticks.empty());
    qInfo(
        "10,000 letters on 200 states without animation: median %.2f ms (%s); animation frame on 200 states: "
        "median %.2f ms, picture %dx%d",
        runs[runs.size() / 2], w.prompter.messages.empty() ? "no message" : "stopped at the step limit",
        ticks[ticks.size() / 2], page->GraphPicture().width(), page->GraphPicture().height());
  }

  void WordListIsStoredWithTheProject() {
    QTemporaryDir dir;
    const std::string path = dir.filePath("words.xml").toStdString();
    Window w;
    Open(w, Source("data/runtime/examples/even.xml"));
    TSimulationPage* page = w.form->SimulationPage();
    page->Length()->setValue(1);
    page->CreateRandomWord();
    page->CreateRandomWord();
    QCOMPARE(page->List()->rowCount(), 2);
    QCOMPARE(page->List()->item(0, 0)->text().size(), 1);
    page->SetWords({"abba", "a"});
    w.dialogs.save_answers = {path};
    QVERIFY(w.form->SaveProjectAs());
    w.form->NewProject();
    QCOMPARE(page->List()->rowCount(), 0);
    Open(w, path);
    QCOMPARE(page->Words(), (std::vector<std::string>{"abba", "a"}));
    page->CheckList();
    QCOMPARE(page->List()->item(0, 1)->text(), QString("#true"));
    QCOMPARE(page->List()->item(1, 1)->text(), QString("#false"));
  }
};

}  // namespace
}  // namespace kelvane

QTEST_MAIN(kelvane::SimulationPageTest)
#include "simulation_page_test.moc"
