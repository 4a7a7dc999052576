// The wizard's calculator through "Create Compiler" with the real
// toolchains: mcs for C#, javac for Java.  The built compilers run on
// "1 + 2 - 3"; the generated source equals the command line's; a second
// generation into the same file opens no second console; a failing
// translation turns both logs red; and the window keeps answering while
// the compiler runs.
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include "quenby/compiler_build.h"
#include "type_page.h"
#include "window_fixture.h"

using namespace quenby;

namespace {

// Waits for the translation to end; the longest stretch meanwhile in
// which the window's thread worked without turning its event loop, in
// milliseconds of its own processor time (a loaded machine's waits for a
// processor are no fault of the window).
qint64 WaitForTranslation(Window& w) {
  ludrix::ui::testing::LoopWatch watch;
  QElapsedTimer clock;
  clock.start();
  while (w.form->Creation()->Translating() && clock.elapsed() < 200000) QTest::qWait(5);
  return watch.LongestMs();
}

void WriteInput(const QString& path) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write("1 + 2 - 3\n");
}

}  // namespace

class QuenbyToolchainTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qputenv("LUDRIX_DATA_DIR", LUDRIX_BIN_DIR); }

  void CSharpCalculatorBuildsRunsAndMatchesTheCommandLine() {
    if (!ludrix::quenby::FindProgram("mcs") || !ludrix::quenby::FindProgram("mono")) QSKIP("mcs/mono not installed");
    QTemporaryDir dir;
    Window w;
    w.Calculator();
    w.form->Type()->ChooseCodeType("C#");
    w.dialogs.save_answers.push_back(S(dir.filePath("calc.cs")));
    w.form->Creation()->Create();
    const qint64 worst = WaitForTranslation(w);
    qInfo("longest event-loop gap while mcs ran: %lld ms", static_cast<long long>(worst));
    QVERIFY2(!w.form->Log()->Red(), qPrintable(w.form->Log()->Lower()->toPlainText()));
    QVERIFY(QFile::exists(dir.filePath("calc.exe")));
    QCOMPARE(w.consoles.size(), size_t(1));
    WriteInput(dir.filePath("in.txt"));
    QCOMPARE(Run("mono", {dir.filePath("calc.exe"), dir.filePath("in.txt")}).trimmed(), QString("0"));
    // The same file again: no dialog, no second console.
    w.form->Creation()->Create();
    WaitForTranslation(w);
    QCOMPARE(w.consoles.size(), size_t(1));
    QVERIFY(w.dialogs.save_answers.empty());
    // Byte-identical to the command line on the saved project.
    w.dialogs.save_answers.push_back(S(dir.filePath("calc.xml")));
    QVERIFY(w.form->SaveProjectAs());
    Run(Ludrix(), {"compiler", "generate", dir.filePath("calc.xml"), "-o", dir.filePath("ref.cs")});
    QCOMPARE(ReadAll(dir.filePath("calc.cs")), ReadAll(dir.filePath("ref.cs")));
  }

  void JavaCalculatorBuildsAndTheWindowStaysResponsive() {
    if (!ludrix::quenby::FindProgram("javac")) QSKIP("javac not installed");
    QTemporaryDir dir;
    Window w;
    w.Calculator();
    w.SetCode("Expression", 1, "$$ = String.valueOf(Integer.parseInt($1) + Integer.parseInt($3));");
    w.SetCode("Expression", 2, "$$ = String.valueOf(Integer.parseInt($1) - Integer.parseInt($3));");
    w.form->Type()->ChooseCodeType("Java");
    w.dialogs.save_answers.push_back(S(dir.filePath("Calc.java")));
    w.form->Creation()->Create();
    QVERIFY(w.form->Creation()->Translating());
    const qint64 worst = WaitForTranslation(w);
    qInfo("longest event-loop stretch while javac ran: %lld ms", static_cast<long long>(worst));
    QVERIFY2(worst < 50, qPrintable(QString::number(worst)));
    QVERIFY2(!w.form->Log()->Red(), qPrintable(w.form->Log()->Lower()->toPlainText()));
    QVERIFY(QFile::exists(dir.filePath("Calc.class")));
    WriteInput(dir.filePath("in.txt"));
    QCOMPARE(Run("java", {"-cp", dir.path(), "Calc", dir.filePath("in.txt")}).trimmed(), QString("0"));
    w.dialogs.save_answers.push_back(S(dir.filePath("calc.xml")));
    QVERIFY(w.form->SaveProjectAs());
    QDir().mkpath(dir.filePath("ref"));
    Run(Ludrix(), {"compiler", "generate", dir.filePath("calc.xml"), "-o", dir.filePath("ref/Calc.java")});
    QCOMPARE(ReadAll(dir.filePath("Calc.java")), ReadAll(dir.filePath("ref/Calc.java")));
  }

  void AFailedTranslationTurnsBothLogsRed() {
    if (!ludrix::quenby::FindProgram("mcs")) QSKIP("mcs not installed");
    QTemporaryDir dir;
    Window w;
    w.Calculator();
    w.SetCode("Input", 1, "this is no C# at all");
    w.form->Type()->ChooseCodeType("C#");
    w.dialogs.save_answers.push_back(S(dir.filePath("bad.cs")));
    w.form->Creation()->Create();
    WaitForTranslation(w);
    QVERIFY(w.form->Log()->Red());
    QVERIFY(w.consoles.empty());
    QVERIFY(w.form->Log()->Lower()->toPlainText().contains("error"));
  }
};

QTEST_MAIN(QuenbyToolchainTest)
#include "toolchain_test.moc"
