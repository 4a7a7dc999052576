// The hand-over row from Quenby to Ostrel, end to end: Quenby's window
// builds the calculator's compiler with the real Java toolchain, "Create
// TDiagram" writes the diagram and starts Ostrel from the bin folder when
// it is built there (which then opens it), and the diagram, given an input
// and an output file as the user types them into its two programs, run by
// "ludrix tdiagram run" writes what the built compiler writes when it is
// run directly.  The toolchain runs make it slow.
#include <QAction>
#include <QPlainTextEdit>
#include <QtTest>

#include "common/prompter.h"
#include "compiler_creation.h"
#include "handover_fixture.h"
#include "main_form.h"
#include "output_log_page.h"
#include "project_exports.h"
#include "quenby/compiler_build.h"
#include "ui/frame_fixture.h"

using handover::Ludrix;
using handover::Run;

class QuenbyTDiagramHandoverTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qputenv("LUDRIX_DATA_DIR", LUDRIX_BIN_DIR); }

  void QuenbyToOstrel() {
    if (!ludrix::quenby::FindProgram("javac")) QSKIP("javac not installed");
    ludrix::ui::testing::Services services;
    QTemporaryDir dir, config;
    handover::StartingLauncher starter(config.path());
    const QString project = dir.filePath("calc.xml");
    QFile::copy(QString(LUDRIX_SOURCE_DIR) + "/tests/quenby/golden/calculator/project.xml", project);
    quenby::TMainForm form(services.prompter, services.settings, services.dialogs, starter, project.toStdString());
    form.Exports().sibling_folder = std::string(LUDRIX_BIN_DIR) + "/";
    form.Creation()->start_console = [](const std::string&, const std::vector<std::string>&) { return true; };
    form.show();
    QCOMPARE(form.Project().CodeType, std::string("Java"));
    QVERIFY(!form.CreateTDiagramAction()->isEnabled());
    const QString source = dir.filePath("Calc.java");
    services.dialogs.save_answers.push_back(source.toStdString());
    form.Creation()->Create();
    QTRY_VERIFY_WITH_TIMEOUT(!form.Creation()->Translating(), 180000);
    QVERIFY2(QFile::exists(dir.filePath("Calc.class")), qPrintable(form.Log()->Lower()->toPlainText()));
    QVERIFY(form.CreateTDiagramAction()->isEnabled());

    const QString diagram = dir.filePath("compiler_ostrel.xml");
    services.dialogs.save_answers.push_back(diagram.toStdString());
    services.prompter.messages.clear();
    form.CreateTDiagramAction()->trigger();
    QCOMPARE(services.dialogs.proposals.back(), diagram.toStdString());
    QVERIFY(QFile::exists(diagram));
    const std::string ostrel = std::string(LUDRIX_BIN_DIR) + "/ostrel";
    if (QFile::exists(QString::fromStdString(ostrel))) {
      QCOMPARE(starter.programs, std::vector<std::string>{ostrel});
      QVERIFY(starter.Opened("Ostrel", diagram));
    } else {
      QVERIFY(starter.programs.empty());  // not built here: the file stays, nothing is said
      QVERIFY(services.prompter.messages.empty());
    }

    // The user names the input and the output file in the two programs.
    QFile in(dir.filePath("input.txt"));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write("1 + 2 * (3 + 4);\n5;\n");
    in.close();
    QFile f(diagram);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    for (const char* name : {"input.txt", "output.txt"}) {
      const int at = text.indexOf("<FILENAME value=\"\"/>");
      QVERIFY(at >= 0);
      text.replace(at, int(strlen("<FILENAME value=\"\"/>")), QString("<FILENAME value=\"%1\"/>").arg(name));
    }
    const QString run_diagram = dir.filePath("run.xml");
    QFile r(run_diagram);
    QVERIFY(r.open(QIODevice::WriteOnly));
    r.write(text.toUtf8());
    r.close();
    int code = -1;
    const QString out = Run(Ludrix(), {"tdiagram", "run", run_diagram, "--timeout", "120"}, &code);
    QVERIFY2(code == 0, qPrintable(out));
    Run("java", {"-cp", dir.path(), "Calc", "input.txt", "direct.txt"}, &code, dir.path());
    QCOMPARE(code, 0);
    QFile direct(dir.filePath("direct.txt")), written(dir.filePath("output.txt"));
    QVERIFY(direct.open(QIODevice::ReadOnly));
    QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(out));
    const QByteArray expected = direct.readAll();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(written.readAll(), expected);
  }
};

QTEST_MAIN(QuenbyTDiagramHandoverTest)
#include "quenby_tdiagram_handover_test.moc"
