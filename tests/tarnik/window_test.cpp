// Tarnik driven as a user drives it, checked against the command line:
// type a grammar, validate, derive sentences of ambiguous grammars (tree
// counts and the chosen tree's derivation equal `ludrix grammar parse`),
// FIRST and FOLLOW equal `ludrix grammar first-follow`, and the exports
// reach Quenby and Kelvane in files those programs read.  Then bad input,
// the cancel of a long parse, and the rebuild time of a long grammar.
#include <time.h>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <random>

#include <QProgressDialog>
#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "derivation_tree_view.h"
#include "quenby/quenby.h"
#include "rule_chooser.h"
#include "tarnik_window.h"
#include "ui/background_job.h"
#include "ui/image_export_window.h"
#include "ui/qsettings_store.h"

using namespace tarnik;

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& data) {
  QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(data);
  return path;
}

std::string Count(const QString& file, const QString& sentence) {
  auto out = Ludrix({"grammar", "parse", file, sentence, "--count"});
  return out.empty() ? std::string() : out.front();
}

}  // namespace

class TarnikWindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

 private slots:
  void initTestCase() {
    // the hand-overs look for Quenby and Kelvane by their "Path" setting
    // when they are not beside the test; keep those settings private
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
    QDir().mkpath(dir_.filePath("programs"));
    for (const char* name : {"quenby", "kelvane"}) {
      QString path = WriteFile(dir_, QString("programs/") + name, "#!/bin/sh\n");
      QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      QSettings(ludrix::ui::QSettingsStore::kOrganisation, name == std::string("quenby") ? "Quenby" : "Kelvane")
          .setValue("Path", dir_.filePath("programs"));
    }
  }

  // The whole road: type, validate, derive, FIRST/FOLLOW, exports.
  void userRoad() {
    Window w;
    w.form->ShowPage(TMainForm::kGrammarPage);
    w.Type("S -> S '+' S | S '*' S | ( S ) | a");
    QCOMPARE(w.grammar()->Grammar().Rules.size(), size_t(1));
    QVERIFY(w.form->ValidateGrammar());
    QVERIFY(w.Said("Grammar is syntactically correct."));
    const QString file = WriteFile(dir_, "road.txt", w.editor()->text().toUtf8());

    // an ambiguous sentence: the count and every listed tree's derivation
    // equal the command line's, leftmost and rightmost
    const QString sentence = "a+a*a+a*a";
    w.Derive(sentence);
    QCOMPARE(w.derive()->TreeCounterText().trimmed().toStdString(), Count(file, sentence));
    QCOMPARE(w.derive()->TreeCounterText(), QString("14"));
    QVERIFY(w.derive()->TreeCounterRed());
    QCOMPARE(w.derive()->ListedTrees(), 14);
    for (bool rightmost : {false, true}) {
      w.derive()->SetRightmost(rightmost);
      for (int tree : {1, 2, 7, 14}) {
        w.derive()->ChooseTree(tree);
        QStringList args{"grammar", "parse", file, sentence, "--tree", QString::number(tree), "--no-forms"};
        if (rightmost) args << "--rightmost";
        auto cli = Ludrix(args);
        QVERIFY(!cli.empty());
        cli.erase(cli.begin());  // "trees: 14"
        QCOMPARE(w.derive()->DerivationLines(), cli);
      }
    }
    w.derive()->SetRightmost(false);
    // the table ends in the sentence and the slider at the end
    const auto rows = w.derive()->TableRows();
    QCOMPARE(rows.back().from, std::string("'a' '+' 'a' '*' 'a' '+' 'a' '*' 'a'"));
    QCOMPARE(w.derive()->AnimationSlider()->value(), w.derive()->AnimationSlider()->maximum());
    QCOMPARE(w.derive()->Table()->rowCount(), static_cast<int>(rows.size()));

    // FIRST and FOLLOW as the command line prints them
    w.form->ShowPage(TMainForm::kFirstFollowPage);
    auto cli = Ludrix({"grammar", "first-follow", file});
    std::vector<std::string> sets(cli.begin(), cli.begin() + 2);
    QCOMPARE(w.form->FirstFollowView()->Lines(), sets);
    const QString page = w.form->FirstFollowView()->View()->toPlainText();
    QVERIFY(page.contains("FOLLOW(S) = {$, ), *, +}"));
    w.form->FirstFollowView()->CheckLL1();
    // each conflict names its rule and the alternatives that meet
    QVERIFY(
        w.form->FirstFollowView()->View()->toPlainText().contains("S: FIRST('(' S ')') \u2229 FIRST(S '*' S) = {(}"));
    QVERIFY(w.Said("LL(1) first condition not fulfilled!"));

    // export to Quenby: the project loads in the Quenby library
    const QString quenby_file = dir_.filePath("road_quenby.xml");
    w.dialogs.save_answers.push_back(quenby_file.toStdString());
    w.form->ExportToQuenby();
    QCOMPARE(w.launcher.starts.size(), size_t(1));
    QVERIFY(QString::fromStdString(w.launcher.starts[0].program).endsWith("quenby"));
    QCOMPARE(w.launcher.starts[0].arguments, std::vector<std::string>{quenby_file.toStdString()});
    ludrix::SilentPrompter silent;
    ludrix::quenby::TQuenby project(silent);
    project.ProgramFolder = std::string(LUDRIX_BIN_DIR) + "/";
    std::string err;
    QVERIFY2(project.Load(quenby_file.toStdString(), &err), err.c_str());
    QCOMPARE(project.Parser.Rules.size(), size_t(1));

    // export to Kelvane: not regular, so a pushdown automaton
    const QString kelvane_file = dir_.filePath("road_nka.xml");
    w.dialogs.save_answers.push_back(kelvane_file.toStdString());
    w.form->ExportToKelvane();
    QCOMPARE(w.launcher.starts.size(), size_t(2));
    QVERIFY(QString::fromStdString(w.launcher.starts[1].program).endsWith("kelvane"));
    QCOMPARE(w.launcher.starts[1].arguments, std::vector<std::string>{kelvane_file.toStdString()});
    ludrix::TAutomaton automaton;
    QVERIFY2(ludrix::LoadAutomatonFile(kelvane_file.toStdString(), automaton, &err), err.c_str());
    QCOMPARE(automaton.GetKind(), std::string("NKA"));
  }

  // Random sentences over small ambiguous grammars: the window's tree count
  // and first tree equal the command line's.
  void randomSentencesAgreeWithCommandLine() {
    const char* grammars[] = {
        "S -> S S | a | EPSILON",
        "E -> E + E | E - E | n",
        "S -> A B | a b\nA -> a | a a\nB -> b | a b | EPSILON",
    };
    std::mt19937 random(19);
    for (const char* text : grammars) {
      Window w;
      w.SetText(text);
      const QString file = WriteFile(dir_, "random.txt", text);
      std::vector<std::string> terminals = w.grammar()->Grammar().Terminals();
      for (int round = 0; round < 4; ++round) {
        QString sentence;
        const int length = 1 + static_cast<int>(random() % 7);
        for (int k = 0; k < length; ++k) sentence += QString::fromStdString(terminals[random() % terminals.size()]);
        w.prompter.messages.clear();
        w.Derive(sentence);
        const std::string expected = Count(file, sentence);
        if (expected == "Sentence not deriveable.") {
          QVERIFY(w.Said("Sentence not deriveable."));
          QCOMPARE(w.derive()->TreeCounterText(), QString(" 0"));
          continue;
        }
        QCOMPARE(w.derive()->TreeCounterText().trimmed().toStdString(), expected);
        auto cli = Ludrix({"grammar", "parse", file, sentence, "--no-forms"});
        cli.erase(cli.begin());
        QCOMPARE(w.derive()->DerivationLines(), cli);
      }
    }
  }

  // An unambiguous derivation: one tree, counter " 1" in black; the
  // animation shows the tree growing and the table row by row.
  void oneTreeAndAnimation() {
    Window w;
    w.SetText("S -> a S a | b S b | c");
    w.Derive("abcba");
    QCOMPARE(w.derive()->TreeCounterText(), QString(" 1"));
    QVERIFY(!w.derive()->TreeCounterRed());
    QCOMPARE(w.derive()->AnimationSlider()->maximum(), 6);
    w.derive()->SetAnimationPosition(0);
    QCOMPARE(w.derive()->TreeView()->ShownSymbols(), QStringList{"S"});
    QCOMPARE(w.derive()->Table()->rowCount(), 1);
    QVERIFY(w.derive()->Table()->item(0, 1)->text().isEmpty());
    w.derive()->SetAnimationPosition(1);
    QCOMPARE(w.derive()->Table()->item(0, 1)->text(), QString("S -> 'a' S 'a'"));
    w.derive()->SetAnimationPosition(2);
    QCOMPARE(w.derive()->TreeView()->ShownSymbols(), (QStringList{"S", "a", "S", "a"}));
    QCOMPARE(w.derive()->Table()->rowCount(), 2);
    QString png = dir_.filePath("tree.png");
    QVERIFY(w.derive()->ExportTreeImage(png.toStdString(), 150));
    QImage image(png);
    QVERIFY(image.width() > 40 && image.height() > 40);
    // A GIF is a GIF (through giflib), of the same picture.
    QString gif = dir_.filePath("tree.gif");
    QVERIFY(w.derive()->ExportTreeImage(gif.toStdString(), 150));
    QFile gif_file(gif);
    QVERIFY(gif_file.open(QIODevice::ReadOnly));
    QCOMPARE(gif_file.read(4), QByteArray("GIF8"));
    QCOMPARE(QImageReader(gif).size(), image.size());
    // The export window offers the raster formats of the pixel picture.
    w.form->OpenTreeExport();
    QComboBox* formats = w.form->ExportWindow()->FormatBox();
    QCOMPARE(formats->count(), 4);
    QCOMPARE(formats->itemText(2), QString("GIF"));
    w.form->ExportWindow()->hide();
  }

  // The user-guided derivation offers only what fits the sentence.
  void userDerivation() {
    Window w;
    w.SetText("S -> a S a | b S b | c");
    w.form->ShowPage(TMainForm::kDerivePage);
    w.derive()->SetSentence("abcba");
    w.derive()->StartUserDerivation();
    RuleChooser* c = w.derive()->Chooser();
    QVERIFY(c->Active());
    QCOMPARE(c->Nonterminal(), std::string("S"));
    QCOMPARE(c->Offered(), std::vector<std::string>{"'a' S 'a'"});
    QVERIFY(c->Apply(0));
    QCOMPARE(c->Offered(), std::vector<std::string>{"'b' S 'b'"});
    QVERIFY(c->Apply(0));
    QVERIFY(c->Back());
    QVERIFY(c->Apply(0));
    QCOMPARE(c->Offered(), std::vector<std::string>{"'c'"});
    QVERIFY(c->Apply(0));
    QVERIFY(!c->Active());  // the sentence is reached
    QCOMPARE(w.derive()->Table()->rowCount(), 4);
    QCOMPARE(w.derive()->Table()->item(3, 0)->text(), QString("'a' 'b' 'c' 'b' 'a'"));
  }

  // Bad input: errors at their lines, unknown symbols, an empty grammar, a
  // file that is not text.
  void badInput() {
    Window w;
    // unused rules are marked where they are defined
    w.SetText("S -> A 'x'\n% C -> 'c'\nA -> 'y'\nC -> 'z' | C\nD -> C");
    QVERIFY(w.grammar()->GrammarValid());
    QVERIFY(w.form->ValidateGrammar());
    QVERIFY(w.Said("Warning: Symbol C never used!"));
    QVERIFY(w.Said("Warning: Symbol D never used!"));
    auto marked = w.grammar()->MarkedLines();
    std::sort(marked.begin(), marked.end());
    QCOMPARE(marked, (std::vector<int>{3, 4}));
    // typing clears the marks with the rebuild
    w.editor()->append("\n");
    QVERIFY(w.grammar()->MarkedLines().empty());

    w.prompter.messages.clear();
    w.Derive("xyq");
    QVERIFY(w.Said("Some characters in input are not defined in grammar!"));
    QVERIFY(!w.Said("Sentence not deriveable."));
    QCOMPARE(w.derive()->TreeCounterText(), QString(" 0"));

    w.prompter.messages.clear();
    w.SetText("");
    QVERIFY(!w.form->ValidateGrammar());
    QVERIFY(w.Said("No start symbol defined!"));
    w.prompter.messages.clear();
    w.Derive("a");
    QVERIFY(w.Said("No start symbol defined!"));
    w.prompter.messages.clear();
    w.form->ExportToQuenby();
    QVERIFY(w.Said("No start symbol defined!"));
    QVERIFY(w.launcher.starts.empty());

    // a binary file: a clear message, the text and the file name kept
    w.SetText("S -> a");
    const QString good = WriteFile(dir_, "good.txt", "S -> b\n");
    QVERIFY(w.form->OpenProject(good.toStdString()));
    QByteArray binary(
        "\x7f"
        "ELF\x02\x01\x01\x00\x00\x00",
        10);
    const QString bad = WriteFile(dir_, "bad.txt", binary);
    w.prompter.messages.clear();
    QVERIFY(!w.form->OpenProject(bad.toStdString()));
    QVERIFY(w.Said("This file is not a text file; the project was not changed."));
    QCOMPARE(w.editor()->text(), QString("S -> b\n"));
    QCOMPARE(w.form->ProjectFile(), good.toStdString());
  }

  // A parse that would run for a long time: the window keeps answering,
  // "Processing..." appears after a second, and Cancel stops it.
  void cancelLongParse() {
    Window w;
    w.SetText("S -> S S | S | a | EPSILON");
    w.form->ShowPage(TMainForm::kDerivePage);
    w.derive()->SetSentence(std::string(400, 'a'));
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(50);
    w.derive()->DeriveSentence();
    QVERIFY(w.derive()->Deriving());
    QTRY_VERIFY_WITH_TIMEOUT(w.form->Background()->ProgressWindow() &&
                                 w.form->Background()->ProgressWindow()->isVisible(),
                             5000);
    QVERIFY(ticks >= 10);  // the event loop ran all along
    QVERIFY(w.derive()->Deriving());
    auto* cancel = w.form->Background()->ProgressWindow()->findChild<QPushButton*>();
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!w.derive()->Deriving(), 5000);
    QVERIFY(!w.form->Background()->ProgressWindow());
    // a cancelled parse decided nothing: it says so, and not that the
    // sentence does not derive
    QVERIFY(w.Said("The parse was cancelled; the sentence was not decided."));
    QVERIFY(!w.Said("Sentence not deriveable."));
    QCOMPARE(w.derive()->TreeCounterText(), QString(" 0"));
  }

  // New while a parse runs: the text goes, the late result is dropped.
  void newDuringParse() {
    Window w;
    w.SetText("S -> S S | S | a | EPSILON");
    w.form->ShowPage(TMainForm::kDerivePage);
    w.derive()->SetSentence(std::string(400, 'a'));
    w.derive()->DeriveSentence();
    QVERIFY(w.derive()->Deriving());
    w.prompter.answers.push_back(ludrix::Answer::Yes);
    w.form->NewProject();
    QCOMPARE(w.editor()->text(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!w.derive()->Deriving(), 5000);
    QCOMPARE(w.derive()->TreeCounterText(), QString(" 0"));
    QVERIFY(w.prompter.messages.empty());
    QVERIFY(!w.editor()->isReadOnly());
  }

  // A grammar whose tree count is infinite, and a 5,000-token sentence.
  void infiniteCountAndLongSentence() {
    Window w;
    w.SetText("S -> S | a");
    w.Derive("a");
    QCOMPARE(w.derive()->TreeCounterText(), QString("infinite"));
    QVERIFY(w.derive()->TreeCounterRed());
    // left recursion keeps the chart linear in the sentence
    w.SetText("S -> S a | a");
    // the longest pause of the window's event loop while it derives
    QElapsedTimer t, since_tick;
    qint64 longest_pause = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { longest_pause = std::max(longest_pause, since_tick.restart()); });
    t.start();
    since_tick.start();
    ticker.start(20);
    w.Derive(QString(5000, 'a'), 60000);
    longest_pause = std::max(longest_pause, since_tick.elapsed());
    QCOMPARE(w.derive()->TreeCounterText(), QString(" 1"));
    QCOMPARE(w.derive()->DerivationLines().size(), size_t(5000));
    qInfo("5,000-token sentence derived in %lld ms; longest pause of the event loop %lld ms",
          static_cast<long long>(t.elapsed()), static_cast<long long>(longest_pause));
  }

  // Typing into a 2,000-line grammar: every keystroke rebuilds the grammar;
  // the median rebuild stays far below a frame.
  void rebuildOfLongGrammar() {
    Window w;
    w.form->ShowPage(TMainForm::kGrammarPage);
    QString text = "S -> R0 S | EPSILON\n";
    for (int k = 0; k < 1999; ++k) text += QString("R%1 -> 'x%1' R%2 | 'y%1' | EPSILON\n").arg(k).arg((k + 1) % 1999);
    w.SetText(text);
    QCOMPARE(w.grammar()->Grammar().Rules.size(), size_t(2000));
    w.editor()->setCursorPosition(1000, 0);
    // processor time of the window's thread, which other work on the
    // machine does not inflate: the keystroke as a whole (Scintilla's own
    // work included) and the rebuild it runs
    auto cpu_ms = [] {
      timespec t;
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
      return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    std::vector<double> keystrokes, rebuilds;
    for (int k = 0; k < 31; ++k) {
      double a = cpu_ms();
      QTest::keyClick(w.editor(), k % 2 ? Qt::Key_Backspace : Qt::Key_Z);
      double b = cpu_ms();
      w.grammar()->RebuildGrammar();
      double c = cpu_ms();
      keystrokes.push_back(b - a);
      rebuilds.push_back(c - b);
      // the rebuilt grammar is the text as typed: "z" turns R999 into zR999
      const auto& g = w.grammar()->Grammar();
      QCOMPARE(g.Rules.size(), size_t(2000));
      QCOMPARE(g.FindRule("zR999") != nullptr, k % 2 == 0);
      QCOMPARE(g.FindRule("R999") != nullptr, k % 2 == 1);
    }
    std::sort(keystrokes.begin(), keystrokes.end());
    std::sort(rebuilds.begin(), rebuilds.end());
    const double rebuild = rebuilds[rebuilds.size() / 2];
    qInfo("2,000-line grammar: median rebuild %.2f ms, median keystroke %.2f ms (processor time)", rebuild,
          keystrokes[keystrokes.size() / 2]);
    QVERIFY2(rebuild < 20.0, qPrintable(QString("median rebuild %1 ms").arg(rebuild)));
  }
};

QTEST_MAIN(TarnikWindowTest)
#include "window_test.moc"
