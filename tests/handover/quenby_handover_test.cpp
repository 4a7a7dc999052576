// The hand-over rows from Quenby to Kelvane and to Tarnik, end to end:
// Quenby's window command writes the file, the receiver is started from
// the bin folder by the suite's launch rule and opens the file (it enters
// the receiver's recent files), and the command line judges what was
// written against the calculator's language, known by hand: the pushdown
// automaton accepts exactly its token sentences, the grammar text derives
// exactly their images ("..." for the number token).
#include <QAction>
#include <QtTest>

#include "common/prompter.h"
#include "handover_fixture.h"
#include "main_form.h"
#include "project_exports.h"
#include "ui/frame_fixture.h"

using handover::Ludrix;
using handover::Run;

namespace {

// Token sentences of the calculator (Input -> Line Input | ; Line -> Expr ;
// with +, * and parentheses) and whether they belong to it.
const std::pair<const char*, bool> kSentences[] = {
    {"Number;", true},
    {"Number+Number*Number;", true},
    {"(Number+Number)*Number;Number;", true},
    {"((Number));", true},
    {"Number", false},
    {"Number+;", false},
    {"(Number;", false},
    {";", false},
    {"Number*(Number+);", false},
    {"NumberNumber;", false},
};

struct Sender : ludrix::ui::testing::Services {
  QTemporaryDir dir, config;
  handover::StartingLauncher starter{config.path()};
  std::unique_ptr<quenby::TMainForm> form;
  QString project;

  Sender() {
    project = dir.filePath("calc.xml");
    QFile::copy(QString(LUDRIX_SOURCE_DIR) + "/tests/quenby/golden/calculator/project.xml", project);
    form = std::make_unique<quenby::TMainForm>(prompter, settings, dialogs, starter, project.toStdString());
    form->Exports().sibling_folder = std::string(LUDRIX_BIN_DIR) + "/";
    form->show();
  }
  ~Sender() {
    prompter.default_answer = ludrix::Answer::No;
    form->close();
  }
};

}  // namespace

class QuenbyHandoverTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qputenv("LUDRIX_DATA_DIR", LUDRIX_BIN_DIR); }

  void QuenbyToKelvane() {
    Sender s;
    const QString file = s.dir.filePath("calc_nka.xml");
    s.dialogs.save_answers.push_back(file.toStdString());
    s.form->CreateAutomatonAction()->trigger();
    QCOMPARE(s.starter.programs, std::vector<std::string>{std::string(LUDRIX_BIN_DIR) + "/kelvane"});
    QVERIFY(s.starter.Opened("Kelvane", file));
    QStringList args = {"automaton", "run", file};
    for (const auto& [word, in] : kSentences) args << word;
    const QStringList lines = Run(Ludrix(), args).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), int(std::size(kSentences)));
    for (size_t i = 0; i < std::size(kSentences); ++i) {
      const QString verdict = lines[int(i)].section('\t', 1).section(' ', 0, 0);
      QCOMPARE(verdict, QString(kSentences[i].second ? "accepted" : "rejected"));
    }
  }

  void QuenbyToTarnik() {
    Sender s;
    const QString file = s.dir.filePath("Grammar.txt");
    s.dialogs.save_answers.push_back(file.toStdString());
    s.form->CreateGrammarAction()->trigger();
    QCOMPARE(s.dialogs.proposals.back(), file.toStdString());
    QCOMPARE(s.starter.programs, std::vector<std::string>{std::string(LUDRIX_BIN_DIR) + "/tarnik"});
    QVERIFY(s.starter.Opened("Tarnik", file));
    for (const auto& [word, in] : kSentences) {
      QString sentence = QString(word).replace("Number", "...");
      int code = -1;
      Run(Ludrix(), {"grammar", "parse", file, sentence, "--count"}, &code);
      QVERIFY2((code == 0) == in, word);
    }
  }
};

QTEST_MAIN(QuenbyHandoverTest)
#include "quenby_handover_test.moc"
