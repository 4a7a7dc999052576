// Tarnik's editor commands and smaller pages: highlighting, the symbol
// list and its insertion rule, the two layouts and the transformations as
// one undoable edit, the alphabet page, the wizard, the language file and
// the project life cycle.
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <algorithm>
#include <map>
#include <set>

#include <QXmlStreamReader>
#include "grammar/grammar_layout.h"
#include "grammar_lexer.h"
#include "language_basics_page.h"
#include "tarnik_messages.h"
#include "tarnik_window.h"

using namespace tarnik;

namespace {

// Every word of at most n terminals the grammar derives, found by brute
// force: leftmost derivations, breadth first, dropping forms with more
// than n terminals or so long that they cannot shrink to n symbols again
// in the grammars used here.
std::set<std::string> WordsUpTo(const ludrix::grammar::TGrammar& g, size_t n) {
  using Form = std::vector<ludrix::grammar::GrammarSymbol>;
  // The first rule's name is taken as the start symbol, so an empty rule list yields no words.
  const auto rules = g.SymbolRules();
  std::set<std::string> words;
  if (rules.empty()) return words;
  std::set<std::string> seen;
  // The worklist starts with the one-symbol form holding the start nonterminal; forms are popped
  // from the back, so exploration follows the newest form first.
  std::vector<Form> queue{{{rules.front().name, false}}};
  while (!queue.empty()) {
    Form form = std::move(queue.back());
    queue.pop_back();
    std::string key;
    // Each symbol's name is followed by a marker for terminal or nonterminal, so a terminal and a
    // nonterminal that share a name give different keys. A form already seen is then skipped,
    // which also stops loops such as S -> S.
    for (const auto& s : form) key += s.name + (s.terminal ? '\1' : '\2');
    if (!seen.insert(key).second) continue;
    // `first` keeps its value of form.size() when the form has no nonterminal; otherwise it ends
    // at the leftmost nonterminal's index.
    size_t terminals = 0, first = form.size();
    for (size_t i = 0; i < form.size(); ++i) {
      if (form[i].terminal)
        ++terminals;
      else if (first == form.size())
        first = i;
    }
    // The prune for n = 6: a form with 7 terminals, or with more than 16 symbols, is dropped.
    if (terminals > n || form.size() > 2 * n + 4) continue;
    // A form with only terminals is a finished word, stored as its names each followed by a space,
    // e.g. "a b ".
    if (first == form.size()) {
      std::string word;
      for (const auto& s : form) word += s.name + " ";
      words.insert(word);
      continue;
    }
    // The leftmost nonterminal is replaced by each alternative of every rule with its name. The
    // nonterminal EPSILON is left out, so an empty alternative shortens the form by one symbol.
    for (const auto& r : rules) {
      if (r.name != form[first].name) continue;
      for (const auto& alt : r.alternatives) {
        Form next(form.begin(), form.begin() + static_cast<long>(first));
        for (const auto& s : alt)
          if (s.terminal || s.name != "EPSILON") next.push_back(s);
        next.insert(next.end(), form.begin() + static_cast<long>(first) + 1, form.end());
        queue.push_back(std::move(next));
      }
    }
  }
  return words;
}

}  // namespace

// The temporary directory is shared by the tests that write a definition export or a project file,
// and it is removed with the test object.
class TarnikPagesTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

 private slots:
  void lexerStyles_data() {
    QTest::addColumn<QString>("line");
    // Each style value is written as the digit '0' + value, so the expected string has one
    // character per byte of the line.
    QTest::addColumn<QString>("styles");  // one digit per byte
    QTest::newRow("rule") << "S -> a S | EPSILON"
                          << "103302010304444444";
    QTest::newRow("quoted") << "S -> 'a b'"
                            << "1033022222";
    QTest::newRow("comment") << "% S -> a"
                             << "55555555";
    // Without spaces, "->" and "|" still get their own styles next to the symbols, e.g. six bytes
    // give six digits.
    QTest::newRow("glued") << "S->x|S"
                           << "133231";
  }
  void lexerStyles() {
    QFETCH(QString, line);
    QFETCH(QString, styles);
    GrammarLexer lexer;
    // Only names registered here are styled as nonterminals; other bare words are styled as
    // terminals.
    lexer.SetNonterminals({"S"});
    std::string got;
    // Converting each style to a digit makes a mismatch readable as two strings in the failure
    // output.
    for (char c : lexer.LineStyles(line.toStdString())) got += static_cast<char>('0' + c);
    // Spaces in the expected column are removed first, so a row may group its digits.
    QCOMPARE(QString::fromStdString(got), styles.remove(' '));
  }

  void symbolListAndInsertion() {
    Window w;
    w.SetText("S -> S + T | T\nT -> a");
    QListWidget* list = w.grammar()->SymbolList();
    QStringList captions;
    for (int i = 0; i < list->count(); ++i) captions << list->item(i)->text();
    // Nonterminals come first in the list, then terminals, which are shown quoted.
    QCOMPARE(captions, (QStringList{"S", "T", "'+'", "'a'"}));
    QVERIFY(!list->item(0)->icon().isNull());  // the start symbol
    // a terminal inserted in the middle of a word gets a space on each side
    w.SetText("S -> ab");
    // Column 6 of "S -> ab" lies between 'a' and 'b', so the inserted terminal needs a space on
    // both sides.
    w.editor()->setCursorPosition(0, 6);
    // The second argument marks the symbol as a terminal, which is why "+" comes out quoted.
    w.grammar()->InsertSymbol("+", true);
    QCOMPARE(w.editor()->text(), QString("S -> a '+' b"));
    // after a space and before a space: none added
    w.SetText("S -> a  b");
    // Column 7 of "S -> a  b" is between the two spaces, so the symbol goes in bare.
    w.editor()->setCursorPosition(0, 7);
    w.grammar()->InsertSymbol("S", false);
    QCOMPARE(w.editor()->text(), QString("S -> a S b"));
  }

  void layoutsAreOneUndoableEdit() {
    Window w;
    w.SetText("S -> 'a' S 'b' | 'if then' | EPSILON\nA -> x");
    // This layout writes one line per alternative, each ending in a space, and it drops the quotes
    // from single-character terminals.
    w.grammar()->FormatNoOrJunctions();
    QCOMPARE(w.editor()->text(), QString("S -> a S b \nS -> 'if then' \nS -> EPSILON \nA -> x \n"));
    w.grammar()->FormatOnlyOrJunctions();
    const QString only_or = w.editor()->text();
    QVERIFY(only_or.startsWith("S -> a S b | 'if then' | EPSILON"));
    QVERIFY(!only_or.contains('\r'));
    // Each layout is undone by one click: the first click restores the one-line-per-alternative
    // text, and the second restores the typed original.
    w.form->UndoClick();
    QVERIFY(w.editor()->text().startsWith("S -> a S b \nS -> "));
    w.form->UndoClick();
    QCOMPARE(w.editor()->text(), QString("S -> 'a' S 'b' | 'if then' | EPSILON\nA -> x"));
    // layouts keep the grammar
    for (auto layout : {&ludrix::grammar::NoOrJunctions, &ludrix::grammar::OnlyOrJunctions}) {
      ludrix::grammar::TGrammar a, b;
      a.ParseGrammar("E -> E '+' T | T\nT -> '(' E ')' | n | EPSILON");
      b.ParseGrammar(ludrix::grammar::SettledLayout(a.Text(), layout));
      QCOMPARE(b.Text(), a.Text());
    }
  }

  void transformations() {
    Window w;
    w.SetText("S -> A 'b'\nA -> 'a' | EPSILON");
    // The result is compared after reparsing, so only the grammar counts, not its spacing or the
    // order of its lines.
    w.grammar()->RemoveEpsilonRules();
    ludrix::grammar::TGrammar g;
    g.ParseGrammar(w.editor()->text().toStdString());
    ludrix::grammar::TGrammar expected;
    expected.ParseGrammar("S -> A 'b' | 'b'\nA -> 'a'");
    QCOMPARE(g.Text(), expected.Text());
    // The whole transformation is undone by a single click.
    w.form->UndoClick();
    QCOMPARE(w.editor()->text(), QString("S -> A 'b'\nA -> 'a' | EPSILON"));

    w.SetText("S -> 'a' S 'b'");
    // The messages are cleared so that Said checks only what the next command reports.
    w.prompter.messages.clear();
    w.grammar()->LeftToRightRegular();
    QVERIFY(w.Said("This transformation can only be applied to left linear regular grammars!"));
    w.SetText("S -> S 'a' | 'b'");
    w.form->IsRegular();
    QVERIFY(w.Said("Grammar is left regular"));
    // Kelvane export of a left regular grammar offers the turn first
    w.prompter.answers.push_back(ludrix::Answer::Yes);
    w.form->ExportToKelvane();
    QVERIFY(w.launcher.starts.empty());
    w.prompter.messages.clear();
    w.form->IsRegular();
    QVERIFY(w.Said("Grammar is right regular"));
    QCOMPARE(w.grammar()->Grammar().Rules.front().Name, std::string("H"));

    // Chomsky normal form: the shape of every rule, and the same words up
    // to length 6 as before
    for (const char* text : {"S -> 'a' S 'b' | 'a' 'b'", "S -> A B | 'c'\nA -> 'a' A | EPSILON\nB -> 'b' | S",
                             "E -> E '+' T | T\nT -> '(' E ')' | 'n'"}) {
      w.SetText(text);
      // The words of up to 6 terminals are collected before the transformation, and the check
      // requires at least one, so the comparison at the end is not trivial.
      const std::set<std::string> before = WordsUpTo(w.grammar()->Grammar(), 6);
      QVERIFY(!before.empty());
      w.grammar()->ChomskyNormalForm();
      const auto& g = w.grammar()->Grammar();
      for (const auto& rule : g.Rules)
        for (const auto& side : rule.RightSides) {
          const bool two_nonterminals = side.Items.size() == 2 && side.Items[0].Terminal.empty() &&
                                        side.Items[1].Terminal.empty();
          const bool one_terminal = side.Items.size() == 1 && !side.Items[0].Terminal.empty();
          // Only the first rule may have EPSILON alone as a side, and the rule is identified by
          // its address in Rules.
          const bool empty_start = &rule == &g.Rules.front() && side.Items.size() == 1 &&
                                   side.Items[0].Terminal.empty() && side.Items[0].Nonterminal == "EPSILON";
          // On failure, the editor text is printed so the offending rule can be seen.
          QVERIFY2(two_nonterminals || one_terminal || empty_start, qPrintable(w.editor()->text()));
        }
      QCOMPARE(WordsUpTo(g, 6), before);
    }

    w.SetText("S -> a S | b");
    // The boolean tells whether the renamed symbol is a terminal; the result lists the alternative
    // "b" before "c Q".
    w.grammar()->RenameSymbol("a", true, "c");
    w.grammar()->RenameSymbol("S", false, "Q");
    QVERIFY(w.editor()->text().startsWith("Q -> b | c Q"));
  }

  void definitionPage() {
    Window w;
    w.SetText("S -> 'a' S | 'b'");
    w.form->ShowPage(TMainForm::kDefinitionPage);
    QVERIFY(w.form->Definition()->View()->toPlainText().contains("N = {S}"));
    QVERIFY(w.form->Definition()->View()->toPlainText().contains("s = S"));
    const QString file = dir_.filePath("definition.txt");
    // The queued path is returned by the save dialog, and the test then expects the exported file
    // to have been opened.
    w.dialogs.save_answers.push_back(file.toStdString());
    w.form->Definition()->ExportDefinitionFile();
    QCOMPARE(w.opened, std::vector<std::string>{file.toStdString()});
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("G = (N, T, P, s)"));
  }

  void alphabetChecks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    // An empty problem string marks an alphabet that is accepted.
    QTest::newRow("valid") << "{ a, b }"
                           << "";
    QTest::newRow("empty set") << "{ }"
                               << "";
    QTest::newRow("quoted brace") << "{ '{', b }"
                                  << "";
    QTest::newRow("brace") << "{ a, { }"
                           << "The characters { } are used for set. Use '{' and '}'";
    QTest::newRow("open quote") << "{ 'a, b }"
                                << "You might have an open escape sequenz '... !";
    QTest::newRow("empty element") << "{ a, }"
                                   << "There is a , without an element behinde!";
    QTest::newRow("no set") << "a, b"
                            << "This is not a set - you need at lease A = { } as empty set!";
    QTest::newRow("double") << "{ a, a, b }"
                            << "Double elements in your alphabet: a";
  }
  void alphabetChecks() {
    QFETCH(QString, text);
    QFETCH(QString, problem);
    Window w;
    w.form->Basics()->SetAlphabetText(text.toStdString());
    QCOMPARE(QString::fromStdString(w.form->Basics()->Problem()), problem);
  }

  void wordsAStarAndLanguage() {
    Window w;
    LanguageBasicsPage* page = w.form->Basics();
    page->SetAlphabetText("{ a, b }");
    // The argument indexes the alphabet, so 1 then 0 build the word "ba".
    page->AddSymbol(1);
    page->AddSymbol(0);
    QCOMPARE(page->WordText(), std::string("\"ba\"   |w| = 2"));
    page->DeleteLast();
    QCOMPARE(page->WordText(), std::string("\"b\"   |w| = 1"));
    page->DisplayMore();
    // DisplayMore lists words by length and then in alphabet order, giving 11 words plus a
    // trailing "..." entry.
    QStringList first = page->AStar();
    QCOMPARE(first.size(), 12);
    QCOMPARE(first.mid(0, 8),
             (QStringList{"\"\"", "\"a\"", "\"b\"", "\"aa\"", "\"ab\"", "\"ba\"", "\"bb\"", "\"aaa\""}));
    QCOMPARE(first.last(), QString("..."));
    page->DisplayMore();
    // A second call adds twelve more entries, so the "..." marker is at index 23.
    QCOMPARE(page->AStar().size(), 24);  // twelve more words
    page->AddToLanguage(2);
    // Adding the same index twice keeps one entry, and adding index 23 takes the "..." marker.
    page->AddToLanguage(2);   // once only
    page->AddToLanguage(23);  // "..."
    QCOMPARE(page->Language(), (QStringList{"\"b\"", "..."}));
    page->LanguageDisplayMore();
    // After LanguageDisplayMore, the language holds 13 entries, the last of which is "...".
    QCOMPARE(page->Language().size(), 13);
    QCOMPARE(page->Language().last(), QString("..."));
    // the alphabet in use: entering it asks, Yes clears everything
    w.prompter.answers.push_back(ludrix::Answer::Yes);
    // The Yes answer confirms the change, which empties A*, the language and the current word.
    page->EnterAlphabet();
    QCOMPARE(w.prompter.questions.back(),
             std::string("Your current word and language will be lost. You realy want to change your alphabet?"));
    QVERIFY(page->AStar().isEmpty());
    QVERIFY(page->Language().isEmpty());
    QCOMPARE(page->WordText(), std::string("\"\"   |w| = 0"));
  }

  void wizardWalksThePages() {
    Window w;
    auto* start_button = w.form->findChild<QPushButton*>("StartWizard");
    QVERIFY(start_button);
    start_button->click();
    QVERIFY(w.form->Wizard()->isVisible());
    // Each entry is the page that wizard step i must activate, for steps 0 to 9.
    const TMainForm::Page pages[] = {TMainForm::kIntroPage,   TMainForm::kGrammarPage, TMainForm::kGrammarPage,
                                     TMainForm::kGrammarPage, TMainForm::kGrammarPage, TMainForm::kGrammarPage,
                                     TMainForm::kDerivePage,  TMainForm::kDerivePage,  TMainForm::kDefinitionPage,
                                     TMainForm::kIntroPage};
    for (int step = 0; step < 10; ++step) {
      w.form->Wizard()->ShowStep(step);
      QCOMPARE(w.form->ActivePage(), pages[step]);
    }
    // the texts of the language file read as written
    qputenv("LUDRIX_DATA_DIR", LUDRIX_BIN_DIR);
    Window german;
    german.form->ChooseLanguage("GERMAN");
    german.form->Wizard()->ShowStep(1);
    QVERIFY(german.form->Wizard()->StepText().contains("S -> a S a | b S b | c"));
    german.form->ChooseLanguage("ENGLISH");
    // A step past the last one is clamped, so asking for 12 leaves the wizard at step 9.
    w.form->Wizard()->ShowStep(12);
    // Sets the step up for the clamp check.
    QCOMPARE(w.form->Wizard()->Step(), 9);
  }

  // Every language of the language file has every text the English one
  // has, and the English one every text the window registers or asks for.
  void languageFileComplete() {
    QFile file(QString(LUDRIX_SOURCE_DIR) + "/data/runtime/Tarnik.lang");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::map<std::string, std::set<int>> ids;
    std::string language;
    // Depth 1 is the root, depth 2 is a language element named after the language, and depth 3 is
    // a text whose id attribute is recorded for that language.
    int depth = 0;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement()) {
        ++depth;
        if (depth == 2) language = xml.name().toString().toStdString();
        if (depth == 3) ids[language].insert(xml.attributes().value("id").toInt());
      } else if (xml.isEndElement()) {
        --depth;
      }
    }
    QVERIFY(!xml.hasError());
    // Exactly three languages are expected, and the German and Polish ones must have the same set
    // of ids as the English one.
    QCOMPARE(ids.size(), size_t(3));
    QCOMPARE(ids["GERMAN"], ids["ENGLISH"]);
    QCOMPARE(ids["POLISH"], ids["ENGLISH"]);
    std::set<int> used;
    // These ranges list the text ids the window uses, plus the frame's stop-question id.
    for (int id = 1; id <= 6; ++id) used.insert(id);
    for (int id : {10, 11, 12, 13, 14, 15, 16, 17, 18}) used.insert(id);
    for (int id = 20; id <= 48; ++id) used.insert(id);
    for (int id : {50, 51, 52, 53}) used.insert(id);
    for (int id = 60; id <= 69; ++id) used.insert(id);
    for (int id = 72; id <= 88; ++id) used.insert(id);
    for (int id : {90, 91, 92, 94, 95, 96}) used.insert(id);
    for (int id = 98; id <= 111; ++id) used.insert(id);
    for (int id = 112; id <= 117; ++id) used.insert(id);
    for (int id = 180; id <= 189; ++id) used.insert(id);
    used.insert(ludrix::ui::FrameTextIds{}.stop_question);
    const ludrix::TTextTable messages = TarnikMessages();
    // Between 120 and 170, only ids that TarnikMessages defines are required.
    for (int id = 120; id <= 170; ++id)
      if (messages.Has(id)) used.insert(id);
    for (int id : used) QVERIFY2(ids["ENGLISH"].count(id), qPrintable(QString("text %1 missing").arg(id)));
  }

  // Switching the language changes the captions and the messages.
  void germanTexts() {
    qputenv("LUDRIX_DATA_DIR", LUDRIX_BIN_DIR);
    Window w;
    w.form->ChooseLanguage("GERMAN");
    // the texts as Tarnik.lang writes them
    w.SetText("");
    w.form->ValidateGrammar();
    QCOMPARE(w.prompter.messages.back(), std::string("Kein Startsymbol definiert!"));
    w.SetText("S -> a\nT -> b");
    w.form->ValidateGrammar();
    QVERIFY(w.Said("Warnung: Symbol T wird nie benutzt!"));
    w.prompter.messages.clear();
    w.Derive("a a");
    QCOMPARE(w.prompter.messages, std::vector<std::string>{"Satz nicht ableitbar."});
    auto* tabs = w.form->findChild<QTabWidget*>();
    QCOMPARE(tabs->tabText(TMainForm::kGrammarPage), QString("Grammatik festlegen"));
    // In a tab caption, "&&" stands for a literal ampersand.
    QCOMPARE(tabs->tabText(TMainForm::kFirstFollowPage), QString("First && Follow"));
    QCOMPARE(w.form->HelpMenu()->title(), QString("Hilfe"));
    const auto file_actions = w.form->FileMenu()->actions();
    QVERIFY(std::any_of(file_actions.begin(), file_actions.end(), [](QAction* a) { return a->text() == "Beenden"; }));
    // English is chosen again before the test ends.
    w.form->ChooseLanguage("ENGLISH");
  }

  // The project is the editor text: save, open, the command-line file, and
  // the question before unsaved text is lost.
  void projectLifeCycle() {
    const QString file = dir_.filePath("project.txt");
    {
      Window w;
      w.Type("S -> a");
      QVERIFY(w.form->Modified());
      w.dialogs.save_answers.push_back(file.toStdString());
      // Saving clears the modified flag and puts the path in the window title.
      QVERIFY(w.form->SaveProjectAs());
      QVERIFY(!w.form->Modified());
      QVERIFY(w.form->windowTitle().contains(file));
      w.Type(" b");
      // The No answer keeps the unsaved text, so the editor still holds both typed parts.
      w.prompter.answers.push_back(ludrix::Answer::No);
      w.form->NewProject();  // No: keep the text
      QCOMPARE(w.editor()->text(), QString("S -> a b"));
    }
    // Passing the file path to the constructor opens it as the project.
    Window w(file.toStdString());
    // QTRY_COMPARE retries until the text appears, so it also covers loading that finishes later.
    QTRY_COMPARE(w.editor()->text(), QString("S -> a"));
    QCOMPARE(w.form->ProjectFile(), file.toStdString());
    // The opened file is recorded as the first entry of the recent-files list.
    QCOMPARE(w.form->Recent().Entry(0), file.toStdString());
  }
};

// QTEST_MAIN creates the application object and runs every private slot as a test.
QTEST_MAIN(TarnikPagesTest)
#include "pages_test.moc"
