// What a new user meets first in the window: the file name Save writes,
// the keys every desktop program has, the verdicts of "Check" and
// "Minimize Automaton", the pushdown automaton beyond the simulation's
// limit, Qt's own texts in the chosen language, and a window that fits a
// 1024 x 768 screen.
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <fstream>

#include "automaton_view/graph_view.h"
#include "grammar/grammar.h"
#include "kelvane_messages.h"
#include "simulation_page.h"
#include "window_fixture.h"

namespace kelvane {
namespace {

// Words over {a, b} that end in b.
void BuildEndsB(ludrix::TAutomaton& a) {
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  auto* q0 = a.AddState("q0");
  auto* q1 = a.AddState("q1");
  a.AddCondition(a.AddTransition(q0, "q0"), "a");
  a.AddCondition(a.AddTransition(q0, "q1"), "b");
  a.AddCondition(a.AddTransition(q1, "q0"), "a");
  a.AddCondition(a.AddTransition(q1, "q1"), "b");
  a.Automaton.InitialState = "q0";
  q1->Final = true;
}

void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyClick(w, key, mods); }

class FirstUseTest : public QObject {
  Q_OBJECT

 private slots:
  // A name typed without extension is saved with the filter's ".xml", so
  // the Open dialog shows the file again.
  void SaveAddsTheExtension() {
    Window w;
    BuildEndsB(w.A());
    QTemporaryDir dir;
    w.dialogs.save_answers.push_back(dir.filePath("endsab").toStdString());
    QVERIFY(w.form->SaveProjectAs());
    QVERIFY(QFileInfo::exists(dir.filePath("endsab.xml")));
    QVERIFY(!QFileInfo::exists(dir.filePath("endsab")));
    QCOMPARE(w.form->ProjectFile(), dir.filePath("endsab.xml").toStdString());
    // a name with an extension stays as typed
    w.dialogs.save_answers.push_back(dir.filePath("copy.jff.xml").toStdString());
    QVERIFY(w.form->SaveProjectAs());
    QVERIFY(QFileInfo::exists(dir.filePath("copy.jff.xml")));
  }

  // Ctrl+S saves, Ctrl+Y and Ctrl+Shift+Z redo, on the graph page too.
  void SaveAndRedoKeysOnTheGraphPage() {
    Window w;
    QTemporaryDir dir;
    w.dialogs.save_answers.push_back(dir.filePath("keys.xml").toStdString());
    BuildEndsB(w.A());
    QVERIFY(w.form->SaveProjectAs());
    w.form->ShowPage(TMainForm::kGraphPage);
    QWidget* view = w.View();
    view->setFocus();
    w.form->SetProjectType("NEA");
    QVERIFY(w.form->UndoEnabled());
    Key(view, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!w.form->Modified());
    QCOMPARE(ludrix::AutomatonFileText(w.A()).find("NEA") != std::string::npos, true);
    w.form->SetProjectType("DEA");
    w.form->ShowPage(TMainForm::kGraphPage);
    view->setFocus();
    for (auto mods : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
      Key(view, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(w.A().GetKind(), std::string("NEA"));
      Key(view, mods == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z, mods);
      QCOMPARE(w.A().GetKind(), std::string("DEA"));
    }
  }

  // The label picker takes Down, Enter and Escape from the graph.
  void PickerTakesItsKeys() {
    Window w;
    w.form->ShowPage(TMainForm::kGraphPage);
    AlphabetPicker* picker = w.form->Picker();
    std::vector<std::string> chosen;
    picker->on_choose = [&](const std::string& entry) { chosen.push_back(entry); };
    picker->Open({"a", "b", "c"}, QPoint(80, 80), 12, QRect(0, 0, 600, 400));
    QWidget* view = w.View();
    view->setFocus();
    Key(view, Qt::Key_Down, Qt::NoModifier);
    Key(view, Qt::Key_Down, Qt::NoModifier);
    Key(view, Qt::Key_Return, Qt::NoModifier);
    QCOMPARE(chosen, std::vector<std::string>{"b"});
    Key(view, Qt::Key_Escape, Qt::NoModifier);
    QVERIFY(!picker->isVisible());
  }

  // "Check" of one word says accepted or not before the paths.
  void SingleWordCheckShowsTheVerdict() {
    Window w;
    BuildEndsB(w.A());
    w.form->ShowPage(TMainForm::kSimulationPage);
    TSimulationPage* page = w.form->SimulationPage();
    page->Input()->setText("ab");
    page->AcceptanceCheck();
    QCOMPARE(w.prompter.messages.size(), size_t(1));
    QVERIFY2(w.prompter.messages[0].rfind("Input is accepted by this automaton!", 0) == 0,
             w.prompter.messages[0].c_str());
    QVERIFY(w.prompter.messages[0].find("States:") != std::string::npos);
    QVERIFY(w.prompter.messages[0].find("q0 -> q0 -> q1") != std::string::npos);
    page->Input()->setText("ba");
    page->AcceptanceCheck();
    QCOMPARE(w.prompter.messages.back(), std::string("Input is not accepted by this automaton!"));
  }

  // A result in the word list belongs to its word: editing the word clears it.
  void EditedWordLosesItsResult() {
    Window w;
    BuildEndsB(w.A());
    w.form->ShowPage(TMainForm::kSimulationPage);
    TSimulationPage* page = w.form->SimulationPage();
    page->SetWords({"ab", "ba"});
    page->CheckList();
    QTableWidget* list = page->List();
    QCOMPARE(list->item(0, 1)->text(), QString("#true"));
    QCOMPARE(list->item(1, 1)->text(), QString("#false"));
    list->item(0, 0)->setText("aba");
    QVERIFY(list->item(0, 1)->text().isEmpty());
    QCOMPARE(list->item(1, 1)->text(), QString("#false"));
  }

  // The pushdown automaton of an expression grammar: beyond the
  // simulation's limit the grammar answers, and the message says so.
  void PushdownCheckAnswersBeyondTheLimit() {
    QTemporaryDir dir;
    ludrix::grammar::TGrammar g;
    g.ParseGrammar("E -> E + T | T\nT -> T * F | F\nF -> ( E ) | a\n");
    std::string err;
    const std::string pda = dir.filePath("expression.xml").toStdString();
    QVERIFY2(g.ExportAutomaton(pda, &err), err.c_str());
    Window w;
    QVERIFY(w.form->OpenProject(pda));
    w.form->ShowPage(TMainForm::kSimulationPage);
    TSimulationPage* page = w.form->SimulationPage();
    const std::pair<const char*, bool> words[] = {{"a+a*a", true}, {"a+*a", false}};
    for (const auto& [word, accepted] : words) {
      w.prompter.messages.clear();
      page->Input()->setText(word);
      page->AcceptanceCheck();
      QVERIFY(!w.prompter.messages.empty());
      const std::string& last = w.prompter.messages.back();
      QVERIFY2(last.rfind(accepted ? "Input is accepted" : "Input is not accepted", 0) == 0, last.c_str());
      QVERIFY2(last.find("exactly") != std::string::npos, last.c_str());
    }
    page->SetWords({"a+a*a", "a+*a"});
    page->CheckList();
    QCOMPARE(page->List()->item(0, 1)->text(), QString("#true"));
    QCOMPARE(page->List()->item(1, 1)->text(), QString("#false"));
  }

  // "Minimize Automaton" on an NEA only prunes it, and says so.
  void MinimizeOfAnNeaSaysWhatItDid() {
    Window w;
    BuildEndsB(w.A());
    w.A().SetKind("NEA");
    w.A().AddState("dead");
    w.prompter.answers.push_back(ludrix::Answer::Yes);
    w.form->MinimizeAutomaton();
    QVERIFY(!w.A().FindState("dead"));
    QCOMPARE(w.A().GetKind(), std::string("NEA"));
    QVERIFY(!w.prompter.messages.empty());
    QVERIFY2(w.prompter.messages.back().find("Convert to DEA") != std::string::npos,
             w.prompter.messages.back().c_str());
    // a DEA is minimised without a word
    Window d;
    BuildEndsB(d.A());
    d.prompter.answers.push_back(ludrix::Answer::Yes);
    d.form->MinimizeAutomaton();
    QVERIFY(d.prompter.messages.empty());
  }

  // Qt's standard buttons follow the program's language.
  void QtTextsFollowTheLanguage() {
    Window w;
    const char* yes = "&Yes";
    w.form->ChooseLanguage("GERMAN");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", yes), QString("&Ja"));
    w.form->ChooseLanguage("POLISH");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", yes), QString("&Tak"));
    w.form->ChooseLanguage("ENGLISH");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", yes), QString(yes));
  }

  // The "Input" column header is a text of the language file.
  void InputHeaderIsTranslated() {
    Window w;
    w.form->ChooseLanguage("GERMAN");
    QCOMPARE(w.form->SimulationPage()->List()->horizontalHeaderItem(0)->text(), QString("Eingabe"));
  }

  // The window fits a 1024 x 768 screen in every language, and its
  // smallest size fits 800 x 600.
  void WindowFitsSmallScreens() {
    for (const char* language : {"ENGLISH", "GERMAN", "POLISH"}) {
      Window w;
      w.form->ChooseLanguage(language);
      QVERIFY2(w.form->frameGeometry().width() <= 1024, language);
      QVERIFY2(w.form->frameGeometry().height() <= 768, language);
      const QSize minimum = w.form->minimumSizeHint().expandedTo(w.form->minimumSize());
      QVERIFY2(minimum.width() <= 800 && minimum.height() <= 600,
               qPrintable(QString("%1: %2 x %3").arg(language).arg(minimum.width()).arg(minimum.height())));
    }
  }
};

}  // namespace
}  // namespace kelvane

QTEST_MAIN(kelvane::FirstUseTest)
#include "first_use_test.moc"
