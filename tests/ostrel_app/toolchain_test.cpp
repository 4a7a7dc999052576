// The Java diagram built in the window as a user builds it, saved beside
// its Java source and executed through the real javac and java: the output
// page shows the program's line and the output file holds its text.
#include <QFile>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "ui/process_job.h"
#include "window_fixture.h"

using namespace ostrel_app;
using namespace ostrel_app::testing;

class OstrelToolchainTest : public QObject {
  Q_OBJECT

 private slots:
  void JavaDiagramRunsThroughJavacAndJava() {
    if (QStandardPaths::findExecutable("javac").isEmpty()) QSKIP("javac is not installed");
    QTemporaryDir dir;
    const QString golden = QString(LUDRIX_SOURCE_DIR) + "/tests/ostrel/golden/java/";
    for (const char* f : {"Test.java", "input.txt"}) QVERIFY(QFile::copy(golden + f, dir.filePath(f)));
    Window w;
    w.BuildJavaDiagram();
    w.s.dialogs.save_answers.push_back(dir.filePath("java.xml").toStdString());
    QVERIFY(w.form->SaveProject());
    w.form->ExecuteAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!w.form->Process()->Running(), 120000);
    const QString output = w.form->Execution()->Output()->toPlainText();
    QVERIFY2(output.contains("wrote "), qPrintable(output));
    QFile result(dir.filePath("output.txt"));
    QVERIFY(result.open(QIODevice::ReadOnly));
    QFile expected(golden + "expected_output.txt");
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), expected.readAll());
  }
};

QTEST_MAIN(OstrelToolchainTest)
#include "toolchain_test.moc"
