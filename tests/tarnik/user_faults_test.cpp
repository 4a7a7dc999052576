// Faults a new user met in Tarnik, each driven as the user met it: the
// rule chooser closed with Escape or its close button, the sentence box
// completing typed text from its history, a faulty grammar text read
// without a word, a window larger than the screen, reports that keep the
// old language, a tree counter too narrow for its number, and a derivation
// by hand that offers dead ends and ends without a tree.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <algorithm>

#include "derivation_tree_view.h"
#include "rule_chooser.h"
#include "tarnik_window.h"

using namespace tarnik;

namespace {

bool Locked(const Window& w) {
  return w.editor()->isReadOnly() || !w.derive()->SentenceBox()->isEnabled() ||
         !w.derive()->AnimationSlider()->isEnabled();
}

}  // namespace

class TarnikUserFaultsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qputenv("LUDRIX_DATA_DIR", LUDRIX_BIN_DIR); }

  // However "Choose next rule..." is closed, the page and the editor work
  // again: typing reaches the grammar, and Undo takes it back.
  void chooserClosedUnlocks_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("close button") << false;
  }
  void chooserClosedUnlocks() {
    QFETCH(bool, escape);
    Window w;
    w.SetText("S -> a S a | b S b | c");
    w.form->ShowPage(TMainForm::kDerivePage);
    w.derive()->SetSentence("abcba");
    w.derive()->StartUserDerivation();
    RuleChooser* chooser = w.derive()->Chooser();
    QVERIFY(chooser->isVisible());
    QVERIFY(Locked(w));
    if (escape)
      QTest::keyClick(chooser, Qt::Key_Escape);
    else
      chooser->close();
    QVERIFY(!chooser->isVisible());
    QVERIFY(!chooser->Active());
    QVERIFY(!Locked(w));
    w.form->ShowPage(TMainForm::kGrammarPage);
    w.editor()->setCursorPosition(0, 22);
    w.Type(" | d");
    QCOMPARE(w.editor()->text(), QString("S -> a S a | b S b | c | d"));
    QVERIFY(w.form->UndoEnabled());
  }

  // Typed text is derived as typed, never completed from the history.
  void sentenceBoxTakesTypedText() {
    Window w;
    w.SetText("E -> E + E | E * E | a");
    w.Derive("a + a * a");
    QCOMPARE(w.derive()->TableRows().back().from, std::string("'a' '+' 'a' '*' 'a'"));
    QLineEdit* line = w.derive()->SentenceBox()->lineEdit();
    line->clear();
    line->setFocus();
    QTest::keyClicks(line, "a + a");
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_VERIFY(!w.derive()->Deriving());
    QCOMPARE(w.derive()->TableRows().back().from, std::string("'a' '+' 'a'"));
  }

  // A text fault is an error with its line: shown by "Validate Grammar",
  // marked at its line, in the words of the language.
  void textFaultsAtTheirLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("only arrows") << "-> -> | |" << 0 << "Line 1: \"->\" has no rule name before it.";
    QTest::newRow("no left side") << "S -> a\n-> b" << 1 << "Line 2: \"->\" has no rule name before it.";
    QTest::newRow("open quote") << "S -> a\nT -> 'b\nU -> c" << 1 << "Line 2: a quote is not closed.";
    QTest::newRow("EPSILON rule") << "S -> a\nEPSILON -> b" << 1
                                  << "Line 2: EPSILON stands for the empty word and cannot be a rule name.";
  }
  void textFaultsAtTheirLines() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, message);
    Window w;
    w.SetText(text);
    QVERIFY(!w.grammar()->GrammarValid());
    QVERIFY(!w.form->ValidateGrammar());
    QVERIFY(w.Said(message.toStdString()));
    QVERIFY(!w.Said("Grammar is syntactically correct."));
    QCOMPARE(w.grammar()->MarkedLines(), std::vector<int>{line});
    // a derivation refuses the text the same way
    w.prompter.messages.clear();
    w.Derive("a");
    QVERIFY(w.Said(message.toStdString()));
  }
  void textFaultInGerman() {
    Window w;
    w.form->ChooseLanguage("GERMAN");
    w.SetText("S -> a\n-> b");
    QVERIFY(!w.form->ValidateGrammar());
    QCOMPARE(w.prompter.messages.back(), std::string("Zeile 2: Vor \"->\" steht kein Regelname."));
    w.form->ChooseLanguage("ENGLISH");
  }

  // The window fits a 1024 x 768 screen and works at 800 x 600 on every
  // page (pages larger than the window scroll).
  void fitsSmallScreens() {
    Window w;
    const QSize least = w.form->minimumSizeHint().expandedTo(w.form->minimumSize());
    QVERIFY2(least.width() <= 1024 && least.height() <= 720,
             qPrintable(QString("minimum %1 x %2").arg(least.width()).arg(least.height())));
    w.form->resize(800, 600);
    for (int page = TMainForm::kIntroPage; page <= TMainForm::kDefinitionPage; ++page) {
      w.form->ShowPage(static_cast<TMainForm::Page>(page));
      QTest::qWait(1);
      QCOMPARE(w.form->size(), QSize(800, 600));
    }
    // the derivation page's row is reachable: the counter lies inside the window
    w.form->ShowPage(TMainForm::kDerivePage);
    QToolButton* counter = w.derive()->TreeCounter();
    QVERIFY(counter->isVisible());
    QVERIFY(counter->width() >= counter->minimumSizeHint().width());
  }

  // The report of the LL(1) check follows a change of language.
  void firstFollowFollowsLanguage() {
    Window w;
    w.SetText("S -> a S | EPSILON");
    w.form->ShowPage(TMainForm::kFirstFollowPage);
    w.form->FirstFollowView()->CheckLL1();
    QVERIFY(w.form->FirstFollowView()->View()->toPlainText().contains("represents the end of input"));
    w.form->ChooseLanguage("GERMAN");
    const QString german = w.form->FirstFollowView()->View()->toPlainText();
    QVERIFY2(german.contains("steht für das Ende der Eingabe"), qPrintable(german));
    QVERIFY(!german.contains("represents the end of input"));
    w.form->ChooseLanguage("ENGLISH");
  }

  // A huge number of trees shows whole, and the chosen tree is named.
  void counterShowsWholeNumberAndChoice() {
    Window w;
    w.form->resize(800, 600);
    w.SetText("E -> E + E | E - E | a");
    QString sentence = "a";
    for (int k = 0; k < 30; ++k) sentence += k % 2 ? "-a" : "+a";
    w.Derive(sentence);
    const QString text = w.derive()->TreeCounterText();
    QCOMPARE(text, QString("3814986502092304"));  // the Catalan number C(30)
    QToolButton* counter = w.derive()->TreeCounter();
    QVERIFY2(counter->width() >= counter->fontMetrics().horizontalAdvance(text),
             qPrintable(
                 QString("%1 px for %2 px").arg(counter->width()).arg(counter->fontMetrics().horizontalAdvance(text))));
    QCOMPARE(w.derive()->ChosenTreeLabel()->text(), QString("#1"));
    w.derive()->ChooseTree(7);
    QCOMPARE(w.derive()->ChosenTreeLabel()->text(), QString("#7"));
    const auto actions = counter->menu()->actions();
    QVERIFY(std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->text() == "7" && a->isChecked(); }));
  }

  // By hand: only the alternatives after which the sentence can still be
  // reached are offered, and the tree is drawn at the end.
  void derivationByHandOffersLiveRules() {
    Window w;
    w.SetText("S -> A 'b' | A 'c' | B\nA -> 'a' | 'a' A\nB -> 'a' B 'd' | 'x'");
    w.form->ShowPage(TMainForm::kDerivePage);
    w.derive()->SetSentence("aac");
    w.derive()->StartUserDerivation();
    RuleChooser* c = w.derive()->Chooser();
    QCOMPARE(c->Offered(), std::vector<std::string>{"A 'c'"});
    QVERIFY(c->Apply(0));
    QCOMPARE(c->Offered(), std::vector<std::string>{"'a' A"});
    QVERIFY(c->Apply(0));
    QCOMPARE(c->Offered(), std::vector<std::string>{"'a'"});
    QVERIFY(c->Apply(0));
    QVERIFY(!c->Active());
    QCOMPARE(w.derive()->TreeView()->ShownSymbols(), (QStringList{"S", "A", "a", "A", "a", "c"}));
    QVERIFY(!Locked(w));
    // a sentence the grammar does not derive: nothing is offered
    w.SetText("S -> 'a' S | 'b'");
    w.derive()->SetSentence("a a");
    w.derive()->StartUserDerivation();
    QCOMPARE(c->Offered(), std::vector<std::string>{});
    c->close();
    QVERIFY(!Locked(w));
  }
};

QTEST_MAIN(TarnikUserFaultsTest)
#include "user_faults_test.moc"
