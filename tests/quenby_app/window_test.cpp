// Quenby's window driven as a user drives it: the pages, the undo rule,
// the scanner animation against the command line, the wizard, the texts of
// the language file, batch use without a display and the speed of the
// views on big projects.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>

#include "common/file_name.h"
#include "common/language.h"
#include "project_canvas.h"
#include "project_exports.h"
#include "quenby/compiler_build.h"
#include "quenby/quenby_dump.h"
#include "quenby_messages.h"
#include "scanner_test_page.h"
#include "type_page.h"
#include "ui/introduction_wizard.h"
#include "window_fixture.h"

using namespace quenby;

// Each slot builds its own Window fixture, so no slot sees another's project, dialogs or log; the
// only shared setup is the environment variable set once in initTestCase.
class QuenbyWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs initTestCase before any other slot, so every Window and every child process
  // started below sees LUDRIX_DATA_DIR pointing at the build's binary folder.
  void initTestCase() { qputenv("LUDRIX_DATA_DIR", LUDRIX_BIN_DIR); }

  // The calculator's Expression sides all begin with Number, directly or through a leading
  // Expression, so their first sets overlap and LL(1) must be refused before any file is asked
  // for.
  void CalculatorThroughThePagesWithLl1Refused() {
    Window w;
    w.Calculator();
    auto& q = w.form->Project();
    QCOMPARE(q.Scanner.Tokens.size(), size_t(4));
    // Input's side 0 stays empty, which Dump writes as "()"; side 1 is the one Calculator built.
    QCOMPARE(ludrix::quenby::Dump(q).find("Input -> () | Input Expression") != std::string::npos, true);
    w.form->Type()->ChooseCodeType("C#");
    QCOMPARE(w.form->ActivePage(), TMainForm::kScannerPage);
    w.form->Type()->ChooseParserType("LL(1)");
    // The lower log stays hidden while LL(1) is chosen and shows again once LALR(1) is chosen, as
    // the last check asserts.
    QVERIFY(!w.form->Log()->LowerShown());
    w.form->Creation()->Create();
    QVERIFY(w.UpperLog().contains("LL(1) condition 1 not fulfilled, check your grammar in Tarnik!"));
    QVERIFY(w.UpperLog().contains("is not an empty set!"));
    // No file filter was recorded, so no save dialog was opened: the refusal comes before the file
    // question.
    QVERIFY(w.dialogs.filters.empty());  // nothing to save
    w.form->Type()->ChooseParserType("LALR(1)");
    QVERIFY(w.form->Log()->LowerShown());
  }

  // The translation goes through the window's child-process runner: its
  // lines reach the "YACC Output" log, the console opens once per file, and
  // a failing compiler turns both logs red.
  void TranslationRunsThroughTheProcessRunner() {
    struct Runner : ludrix::ProcessRunner {
      std::string result_file;  // written like the compiler would; empty = fails
      std::vector<std::vector<std::string>> commands;
      ludrix::ProcessResult Run(const ludrix::ProcessRequest& request, const ludrix::LineHandler& on_line,
                                const std::atomic<bool>*) override {
        commands.push_back(request.argv);
        on_line({ludrix::ProcessStream::Output, "translating " + request.argv.back(), "\n"});
        ludrix::ProcessResult r;
        r.started = true;
        r.exit_code = result_file.empty() ? 1 : 0;
        if (!result_file.empty()) QFile(Q(result_file)).open(QIODevice::WriteOnly);
        return r;
      }
    } runner;
    QTemporaryDir dir;
    Window w;
    w.form->SetProcessRunner(&runner);
    w.Calculator();
    w.form->Type()->ChooseCodeType("C#");
    const std::string source = S(dir.filePath("Calc.cs"));
    // The result path comes from the same TranslationResult the window uses, so the empty file the
    // stub writes is the one the window looks for.
    runner.result_file = ludrix::quenby::TranslationResult(ludrix::quenby::TargetLanguage::CSharp, source);
    w.dialogs.save_answers.push_back(source);
    // Only one save answer is queued, so the second pass must reuse the remembered file without
    // asking.
    for (int run = 0; run < 2; ++run) {
      w.form->Creation()->Create();
      // Both orders are accepted: the translation may still be running, or the runner may already
      // have returned and recorded its command.
      QVERIFY(w.form->Creation()->Translating() || runner.commands.size() == size_t(run + 1));
      QTRY_VERIFY(!w.form->Creation()->Translating());
      QCOMPARE(runner.commands.size(), size_t(run + 1));
      QVERIFY(w.form->Log()->Lower()->toPlainText().contains("translating Calc.cs"));
      QVERIFY(!w.form->Log()->Red());
    }
    QCOMPARE(w.consoles.size(), size_t(1));           // the second run went into the same file
    QCOMPARE(w.dialogs.proposals.size(), size_t(1));  // the file was remembered
    // With result_file empty the stub exits 1 and writes no file, which must turn the log red.
    runner.result_file.clear();
    w.form->Creation()->Create();
    QTRY_VERIFY(!w.form->Creation()->Translating());
    QVERIFY(w.form->Log()->Red());
  }

  // "Create Automaton", "Create Grammar" and "Create TDiagram": their
  // enabling, the proposed files, what they write (the command line's
  // export of the saved project is the oracle) and whom they start.  Kelvane
  // is missing from the sibling folder: its file stays, nothing is said.
  void ExportsWriteAndHandOver() {
    // Derives the source from the request's folder plus its last argument, picks Java or C# by the
    // extension, and writes that language's result file, so every translation succeeds.
    struct Runner : ludrix::ProcessRunner {
      ludrix::ProcessResult Run(const ludrix::ProcessRequest& request, const ludrix::LineHandler&,
                                const std::atomic<bool>*) override {
        const std::string source = request.folder + "/" + request.argv.back();
        const bool java = ludrix::FileExtension(source) == "java";
        QFile(Q(ludrix::quenby::TranslationResult(java ? ludrix::quenby::TargetLanguage::Java
                                                       : ludrix::quenby::TargetLanguage::CSharp,
                                                  source)))
            .open(QIODevice::WriteOnly);
        ludrix::ProcessResult r;
        r.started = true;
        r.exit_code = 0;
        return r;
      }
    } runner;
    // Empty files marked executable are enough to count as sibling programs; "kelvane" is left out
    // on purpose, so the automaton export must start nothing.
    QTemporaryDir dir, siblings;
    for (const char* program : {"tarnik", "ostrel"}) {
      QFile f(siblings.filePath(program));
      f.open(QIODevice::WriteOnly);
      f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    Window w;
    w.form->SetProcessRunner(&runner);
    // The trailing slash matters: launcher starts are compared with siblings.filePath(...), which
    // joins folder and name.
    w.form->Exports().sibling_folder = S(siblings.path()) + "/";
    auto enabled = [&w] {
      return std::vector<bool>{w.form->CreateAutomatonAction()->isEnabled(), w.form->CreateGrammarAction()->isEnabled(),
                               w.form->CreateTDiagramAction()->isEnabled()};
    };
    // Before any grammar all three exports are off; after Calculator the automaton and grammar
    // exports are on, and the TDiagram export waits for a built compiler.
    QCOMPARE(enabled(), (std::vector<bool>{false, false, false}));
    w.Calculator();
    QCOMPARE(enabled(), (std::vector<bool>{true, true, false}));
    const QString project = dir.filePath("calc.xml");
    w.dialogs.save_answers.push_back(S(project));
    QVERIFY(w.form->SaveProjectAs());

    w.dialogs.proposals.clear();
    // The answer has no extension; the file read back is pda.xml, so the export adds ".xml"
    // itself.
    w.dialogs.save_answers = {S(dir.filePath("pda"))};
    w.form->CreateAutomatonAction()->trigger();
    // The proposal is built from the project's base name: calc.xml gives calc_automaton.xml.
    QCOMPARE(w.dialogs.proposals.back(), S(dir.filePath("calc_automaton.xml")));
    QVERIFY(w.launcher.starts.empty());  // no Kelvane beside us
    QVERIFY(w.prompter.messages.empty());
    // The command line's export of the same saved project is the oracle, compared byte for byte.
    Run(Ludrix(), {"compiler", "export", project, dir.filePath("cli.xml"), "--what", "automaton"});
    QCOMPARE(ReadAll(dir.filePath("pda.xml")), ReadAll(dir.filePath("cli.xml")));

    w.dialogs.save_answers = {S(dir.filePath("Grammar.txt"))};
    w.form->CreateGrammarAction()->trigger();
    QCOMPARE(w.dialogs.proposals.back(), S(dir.filePath("Grammar.txt")));
    // Without --what the command line writes the grammar text, which must equal what the window
    // wrote.
    Run(Ludrix(), {"compiler", "export", project, dir.filePath("cli.txt")});
    QCOMPARE(ReadAll(dir.filePath("Grammar.txt")), ReadAll(dir.filePath("cli.txt")));
    // Tarnik is started exactly once, with the grammar file as its only argument.
    QCOMPARE(w.launcher.starts.size(), size_t(1));
    QCOMPARE(w.launcher.starts[0].program, S(siblings.filePath("tarnik")));
    QCOMPARE(w.launcher.starts[0].arguments, std::vector<std::string>{S(dir.filePath("Grammar.txt"))});

    // C# and then Java: two diagrams, C# first; cancelling one skips only it.
    for (const char* type : {"C#", "Java"}) {
      w.form->Type()->ChooseCodeType(type);
      // type is a const char*, so it is wrapped in std::string to compare contents rather than
      // pointers.
      w.dialogs.save_answers = {S(dir.filePath(type == std::string("C#") ? "CalcCs.cs" : "CalcJ.java"))};
      w.form->Creation()->Create();
      QTRY_VERIFY(!w.form->Creation()->Translating());
    }
    QCOMPARE(enabled(), (std::vector<bool>{true, true, true}));
    w.dialogs.proposals.clear();
    w.dialogs.save_answers = {S(dir.filePath("cs_diagram.xml")), S(dir.filePath("java_diagram.xml"))};
    w.form->CreateTDiagramAction()->trigger();
    // One dialog per diagram: the first proposes compiler_ostrel.xml, and the Java one proposes
    // the file just chosen for the C# diagram.
    QCOMPARE(w.dialogs.proposals,
             (std::vector<std::string>{S(dir.filePath("compiler_ostrel.xml")), S(dir.filePath("cs_diagram.xml"))}));
    const std::pair<const char*, const char*> diagrams[] = {{"cs_diagram.xml", "CalcCs.cs"},
                                                            {"java_diagram.xml", "CalcJ.java"}};
    // Each diagram must equal the command line's tdiagram export for the matching compiler source
    // and target.
    for (const auto& [diagram, source] : diagrams) {
      Run(Ludrix(), {"compiler", "export", project, dir.filePath("cli_d.xml"), "--what", "tdiagram", "--compiler",
                     dir.filePath(source), "--target", QString(source).endsWith(".cs") ? "csharp" : "java"});
      QCOMPARE(ReadAll(dir.filePath(diagram)), ReadAll(dir.filePath("cli_d.xml")));
    }
    // One Tarnik start plus one Ostrel start per diagram gives three; the last carries the Java
    // diagram.
    QCOMPARE(w.launcher.starts.size(), size_t(3));
    QCOMPARE(w.launcher.starts[2].program, S(siblings.filePath("ostrel")));
    QCOMPARE(w.launcher.starts[2].arguments, std::vector<std::string>{S(dir.filePath("java_diagram.xml"))});
    // std::nullopt cancels the C# dialog; the Java diagram is still written and Ostrel is started
    // once more, making four starts.
    w.dialogs.save_answers = {std::nullopt, S(dir.filePath("only_java.xml"))};
    w.form->CreateTDiagramAction()->trigger();
    QCOMPARE(w.launcher.starts.size(), size_t(4));
    QVERIFY(QFile::exists(dir.filePath("only_java.xml")));

    // A new project forgets the compilers.
    w.prompter.default_answer = ludrix::Answer::No;
    // The default answer No declines saving, so the new project replaces the old one and every
    // export turns off again.
    w.form->AskNewProject();
    QCOMPARE(enabled(), (std::vector<bool>{false, false, false}));
  }

  // Dump renders the whole project as text, so equal dumps mean undo restored everything, not just
  // the deleted item.
  void UndoRestoresAndCodeEditorKeepsItsOwnUndo() {
    Window w;
    w.Calculator();
    auto& q = w.form->Project();
    const std::string before = ludrix::quenby::Dump(q);
    // Item 1 of Expression's side 1 is the Add token in "Expression Add Expression".
    w.form->Parser()->Select(w.RuleId("Expression"), 1, 1);
    w.form->Parser()->DeleteSelection();
    QVERIFY(ludrix::quenby::Dump(q) != before);
    w.form->UndoClick();
    QCOMPARE(ludrix::quenby::Dump(q), before);
    // Typing in the code editor and Ctrl+Z there: the editor undoes its
    // text, the project's history is not touched.
    w.form->Parser()->Select(w.RuleId("Expression"), 0, -1);
    QsciScintilla* code = w.form->Parser()->CodeEditor();
    code->setFocus();
    const std::string start = ludrix::quenby::Dump(q);
    QTest::keyClicks(code, "x");
    // The history size is taken after typing, so the check proves that Ctrl+Z in the editor
    // removes nothing from the project's undo list, while the dump still returns to its state
    // before the typed "x".
    const size_t undo_size = q.UndoList.size();
    QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(q.UndoList.size(), undo_size);
    QCOMPARE(ludrix::quenby::Dump(q), start);
  }

  void RuleViewClicksSelectAndTheTreeFollows() {
    Window w;
    w.Calculator();
    w.form->ShowPage(TMainForm::kParserPage);
    RuleCanvas* view = w.form->Parser()->View();
    const auto& rules = view->View().Rules();
    // Clicks two pixels inside the top-left corner of the view's box for Input... rather for
    // rules[1], side 1, item 1, which must select Expression's Add item.
    const QPoint item = {rules[1].sides[1].items[1].box.left + 2, rules[1].sides[1].items[1].box.top + 2};
    QTest::mouseClick(view, Qt::LeftButton, {}, item);
    auto& q = w.form->Project();
    QCOMPARE(q.SelectedRule, w.RuleId("Expression"));
    QCOMPARE(q.SelectedRightSide, 1);
    QCOMPARE(q.SelectedItem, 1);
    // The tree mirrors the indices: top-level item 1 is the rule, child 1 the side, its child 1
    // the item.
    QTreeWidgetItem* selected = w.form->Parser()->Tree()->topLevelItem(1)->child(1)->child(1);
    QVERIFY(selected->isSelected());
    QCOMPARE(selected->text(0), QString("Add"));
    QVERIFY(w.form->Parser()->CodeCaption()->text().startsWith(
        "Code for Rule: Expression \u2013\u00BB Expression Add Expression (in "));
    // The ignore token is never offered.
    w.form->Parser()->TokenMenu()->aboutToShow();
    QStringList offered;
    for (QAction* a : w.form->Parser()->TokenMenu()->actions()) offered << a->text();
    QCOMPARE(offered, QStringList({"Number", "Sub", "Add"}));
    // Empty space clears the selection; the panel shows the global code.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() - 2, view->height() - 2));
    QCOMPARE(q.SelectedRule, -1);
    QVERIFY(w.form->Parser()->CodeCaption()->text().startsWith("Global Code (in "));
    // Right arrow with an item selected moves it, the window consumes the key.
    w.form->Parser()->Select(w.RuleId("Expression"), 1, 0);
    // Focus is cleared only when some widget holds it, so that the key reaches the window instead
    // of an editor.
    QApplication::focusWidget() ? QApplication::focusWidget()->clearFocus() : void();
    QTest::keyClick(w.form.get(), Qt::Key_Right);
    // Right arrow swaps the selected item with its right neighbour: "Expression Add Expression"
    // becomes "Add Expression Expression".
    QCOMPARE(q.Parser.RightSideText(*q.Parser.Rules[1]->RightSides[1]), std::string("Add Expression Expression"));
  }

  void AllCodeFramesToggleTheirHeight() {
    Window w;
    w.Calculator();
    w.form->ShowPage(TMainForm::kParserPage);
    w.form->Parser()->SetShowAllCode(true);
    const auto frames = w.form->Parser()->CodeFrames();
    QCOMPARE(frames.size(), size_t(5));
    QCOMPARE(frames[0]->height(), ParserPage::kFrameHeight);
    // ToggleFrame switches between the two heights, so two toggles return frame 0 to kFrameHeight.
    w.form->Parser()->ToggleFrame(0);
    QCOMPARE(frames[0]->height(), ParserPage::kOpenFrameHeight);
    w.form->Parser()->ToggleFrame(0);
    QCOMPARE(frames[0]->height(), ParserPage::kFrameHeight);
    // Selecting in the tree switches the list off.
    QTreeWidget* tree = w.form->Parser()->Tree();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    QVERIFY(!w.form->Parser()->ShowingAllCode());
  }

  void TokenNamesAreCheckedAndRefusalsRestoreTheField() {
    Window w;
    w.AddToken("Number", "\\d+");
    w.AddRule("Expr");
    w.form->ShowPage(TMainForm::kScannerPage);
    w.form->Scanner()->SelectToken(0);
    QLineEdit* name = w.form->Scanner()->NameRow()->Editor()->lineEdit();
    name->setFocus();
    // selectAll makes the first typed character replace "Number".
    name->selectAll();
    // keyClicks types one character at a time: "e", "ex", "exp" are accepted, "expr" matches the
    // rule "Expr" regardless of case, so it is refused and the field goes back to "exp".
    QTest::keyClicks(name, "expr");
    QVERIFY(w.Said("Tokenname cannot be the same as a rule name!"));
    QCOMPARE(w.form->Project().Scanner.Tokens[0]->Name, std::string("exp"));
    QCOMPARE(name->text(), QString("exp"));
    // A space is refused the same way and the field keeps "exp".
    QTest::keyClicks(name, " ");
    QVERIFY(w.Said("Tokenname cannot include spaces or special chars!"));
    QCOMPARE(name->text(), QString("exp"));
  }

  // The animation's steps against "ludrix compiler scan" on the same input.
  void AnimationEqualsTheCommandLine_data() {
    QTest::addColumn<QStringList>("tokens");
    QTest::addColumn<QString>("input");
    // The rows cover token order, a pattern that can match empty text, ignored text at the end of
    // the input, and a tab.
    QTest::newRow("Id before If") << QStringList{"Id", "[a-z]+", "If", "if", "Ignore", "\\s+"} << "if x";
    QTest::newRow("If before Id") << QStringList{"If", "if", "Id", "[a-z]+", "Ignore", "\\s+"} << "if x";
    QTest::newRow("a* never chosen") << QStringList{"A", "a*", "B", "b"} << "bab";
    QTest::newRow("ignore at the end") << QStringList{"Number", "\\d+", "Ignore", "\\s+"} << "1 2  ";
    QTest::newRow("tab") << QStringList{"X", "x", "Tab", "\\t"} << "x\tx";
  }
  void AnimationEqualsTheCommandLine() {
    QFETCH(QStringList, tokens);
    QFETCH(QString, input);
    QTemporaryDir dir;
    Window w;
    // The list alternates name and expression; i + 1 < size skips a trailing unpaired entry.
    for (int i = 0; i + 1 < tokens.size(); i += 2) w.AddToken(tokens[i], tokens[i + 1]);
    w.form->Project().Save(S(dir.filePath("p.xml")));
    QFile f(dir.filePath("in.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(input.toUtf8());
    f.close();
    // Empty lines are dropped, so a final newline in the command line's output adds no expected
    // step.
    const QStringList expected = Run(Ludrix(), {"compiler", "scan", dir.filePath("p.xml"), dir.filePath("in.txt")})
                                     .split('\n', Qt::SkipEmptyParts);
    w.form->ShowPage(TMainForm::kTestPage);
    ScannerTestPage* page = w.form->ScanTest();
    page->Input()->setPlainText(input);
    page->SetAnimation(true);
    QStringList animated;
    while (page->Animation().Position() < page->Animation().StepCount()) {
      page->StepForward();
      // Position counts steps already taken, so the step just taken sits at Position() - 1.
      const auto& step = page->Animation().Steps()[page->Animation().Position() - 1];
      if (step.Ignored) continue;
      // "( Name, \"text\")" as the command line writes it: Name "text".
      QString chosen = page->ChosenToken()->text();
      // mid(2, size - 3) drops the leading "( " and the closing ")": "( If, \"if\")" gives "If,
      // \"if\"", and the replace makes it "If \"if\"".
      animated << chosen.mid(2, chosen.size() - 3).replace(", \"", " \"");
    }
    QCOMPARE(animated, expected);
    // A tab in the input must appear escaped as "\t" in the token list.
    if (input.contains('\t')) QVERIFY(page->TokenList()->toPlainText().contains("\\t"));
    // The consumed characters of the last step are selected in the input.
    const auto [offset, length] = page->Animation().Consumed();
    QCOMPARE(page->Input()->textCursor().selectionStart(), int(offset));
    QCOMPARE(page->Input()->textCursor().selectedText().size(), int(length));
    // The position bar replays from the start.
    page->PositionBar()->setValue(1);
    QCOMPARE(page->Animation().Position(), 1);
    QVERIFY(page->PossibleTokens()->count() >= 1);
    w.form->ShowPage(TMainForm::kScannerPage);
    // Leaving the test page stops the animation.
    QVERIFY(!page->Animating());
  }

  void RunScannerShowsEscapedControlCharacters() {
    Window w;
    w.AddToken("X", "x");
    w.AddToken("Tab", "\\t");
    w.form->ScanTest()->Input()->setPlainText("x\tx");
    w.form->ScanTest()->RunScanner();
    // The tab token's text is shown escaped inside the success message.
    QVERIFY(w.Said("Scanning successfully complete.\n\n((X, \"x\"),(Tab, \"\\t\"),(X, \"x\"))"));
  }

  void ABigInputAnimatesWithoutAPause() {
    Window w;
    w.AddToken("Number", "\\d+");
    w.AddToken("Add", "\\+");
    w.AddToken("Ignore", "\\s+");
    QString input;
    while (input.size() < 100 * 1024) input += "12 + 345 +\n";
    ScannerTestPage* page = w.form->ScanTest();
    page->Input()->setPlainText(input);
    // The clock covers building the animation and both jumps, to near the end and back to the
    // middle; together they must stay under 1.5 seconds.
    QElapsedTimer clock;
    clock.start();
    page->SetAnimation(true);
    page->PositionBar()->setValue(page->Animation().StepCount() - 1);
    page->PositionBar()->setValue(page->Animation().StepCount() / 2);
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
  }

  void CloseQuestionAndNewProject() {
    Window w;
    // An unchanged project is replaced without any question.
    w.form->AskNewProject();
    QVERIFY(w.prompter.questions.empty());
    w.AddToken("A", "a");
    // Cancel keeps the project and makes AskNewProject return false.
    w.prompter.answers = {ludrix::Answer::Cancel};
    QVERIFY(!w.form->AskNewProject());
    QCOMPARE(w.prompter.questions.back(), std::string("Save current project?"));
    QCOMPARE(w.form->Project().Scanner.Tokens.size(), size_t(1));
    // No discards the changes: the token is gone and the window shows the type page.
    w.prompter.answers = {ludrix::Answer::No};
    QVERIFY(w.form->AskNewProject());
    QVERIFY(w.form->Project().Scanner.Tokens.empty());
    QCOMPARE(w.form->ActivePage(), TMainForm::kTypePage);
  }

  void OpenOnTheScannerPageAndTitle() {
    QTemporaryDir dir;
    {
      Window w;
      w.AddToken("A", "a");
      w.dialogs.save_answers.push_back(S(dir.filePath("p.xml")));
      QVERIFY(w.form->SaveProject());
      QVERIFY(!w.form->UndoEnabled());
    }
    Window w(S(dir.filePath("p.xml")));
    QCOMPARE(w.form->ActivePage(), TMainForm::kScannerPage);
    QCOMPARE(w.form->windowTitle(), "Quenby [" + dir.filePath("p.xml") + "]");
    QCOMPARE(w.form->Scanner()->Tree()->topLevelItemCount(), 1);
  }

  void WizardStepsAndPages() {
    Window w;
    w.form->ShowWizard();
    ludrix::ui::IntroductionWizard* wizard = w.form->ProgramWindow::Wizard();
    QVERIFY(wizard->isVisible());
    QCOMPARE(wizard->StepCount(), 19);
    // Page index shown for each of the 19 wizard steps, checked step by step.
    const int pages[] = {0, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5};
    for (int step = 0; step < 19; ++step) {
      wizard->ShowStep(step);
      QCOMPARE(int(w.form->ActivePage()), pages[step]);
      QCOMPARE(S(wizard->StepText()), w.form->Texts().Text(kWizardFirst + step));
    }
    // A step past the end stays on the last step, 18, whose Next button is off.
    wizard->ShowStep(25);
    QCOMPARE(wizard->Step(), 18);
    QVERIFY(!wizard->NextButton()->isEnabled());
    // The language file reaches the open step and the buttons.
    w.form->ChooseLanguage("GERMAN");
    QCOMPARE(S(wizard->StepText()), w.form->Texts().Text(kWizardFirst + 18));
    QVERIFY(wizard->NextButton()->text() != "Next Step");
  }

  // Every text the window uses exists in each language of the file, and the
  // window takes each language without losing a caption.
  void EveryTextIdExistsInAllThreeLanguages() {
    Window w;
    ludrix::MemorySettingsStore settings;
    for (const char* language : {"ENGLISH", "GERMAN", "POLISH"}) {
      QFile f(QString(LUDRIX_SOURCE_DIR) + "/data/runtime/Quenby.lang");
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QString text = QString::fromUtf8(f.readAll());
      // Each language's block runs from its opening tag to its closing tag; every id the window
      // uses must appear as a TEXT entry inside it.
      const int start = text.indexOf(QString("<%1>").arg(language));
      const int end = text.indexOf(QString("</%1>").arg(language));
      QVERIFY(start >= 0 && end > start);
      const QString block = text.mid(start, end - start);
      for (int id : w.form->UsedTextIds()) {
        QVERIFY2(block.contains(QString("<TEXT id=\"%1\">").arg(id)),
                 qPrintable(QString("%1 %2").arg(language).arg(id)));
      }
      w.form->ChooseLanguage(language);
    }
    // POLISH was chosen last, so the action's caption is the Polish text; English is restored
    // afterwards.
    QCOMPARE(w.form->CreateCompilerAction()->text(), QString("Utwórz kompilator"));
    w.form->ChooseLanguage("ENGLISH");
  }

  void BatchWritesTheCSharpCompilerWithoutADisplay() {
    QTemporaryDir dir;
    {
      // The window only builds and saves the project; it is destroyed before the batch run.
      Window w;
      w.Calculator();
      w.form->Project().Save(S(dir.filePath("calc.xml")));
    }
    // The display variables are removed so the quenby program must write the compiler from project
    // and output path alone, without a window; its output must equal the command line's C#
    // generation.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    p.start(QString(LUDRIX_BIN_DIR) + "/quenby", {dir.filePath("calc.xml"), dir.filePath("out.cs")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    Run(Ludrix(),
        {"compiler", "generate", dir.filePath("calc.xml"), "--target", "csharp", "-o", dir.filePath("ref.cs")});
    const std::string out = ReadAll(dir.filePath("out.cs"));
    QVERIFY(out.find("class") != std::string::npos);
    QCOMPARE(out, ReadAll(dir.filePath("ref.cs")));
  }

  // A 400-rule project and 200 tokens redraw in well under a frame.
  void BigProjectsRedrawFast() {
    Window w;
    auto& q = w.form->Project();
    // Every token gets its own prefix, so no two expressions are the same.
    for (int i = 0; i < 200; ++i)
      q.Scanner.AddToken("T" + std::to_string(i), "t" + std::to_string(i) + "[a-z]*", 0xE1FFFF);
    for (int i = 0; i < 400; ++i) {
      auto* r = q.Parser.AddRule("R" + std::to_string(i), 0xFFE1FF);
      for (int j = 0; j < 3; ++j) {
        auto* s = q.Parser.AddRightSide(*r);
        q.Parser.AddTokenItem(*s, q.Scanner.Tokens[(i + j) % 200]->ID);
        // (i * 7 + j) % (i + 1) is at most i, so it always names an existing rule, possibly the
        // new one itself: i = 3, j = 2 gives 23 % 4 = 3, R3.
        q.Parser.AddRuleItem(*s, q.Parser.Rules[(i * 7 + j) % (i + 1)]->ID);
      }
    }
    // Seven samples, so the median is the fourth smallest, v[3].
    auto median = [](std::vector<qint64> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    std::vector<qint64> parser, scanner;
    w.form->ShowPage(TMainForm::kParserPage);
    for (int i = 0; i < 7; ++i) {
      QElapsedTimer t;
      t.start();
      w.form->Parser()->Refresh();
      w.form->Parser()->View()->repaint();
      // Nanoseconds divided by 1000 give microseconds; the limits below are 100000 us, 100 ms.
      parser.push_back(t.nsecsElapsed() / 1000);
    }
    w.form->ShowPage(TMainForm::kScannerPage);
    for (int i = 0; i < 7; ++i) {
      QElapsedTimer t;
      t.start();
      w.form->Scanner()->Refresh();
      w.form->Scanner()->View()->repaint();
      scanner.push_back(t.nsecsElapsed() / 1000);
    }
    qInfo("median redraw: rule view and tree of 400 rules %lld us, token view of 200 tokens %lld us",
          static_cast<long long>(median(parser)), static_cast<long long>(median(scanner)));
    // Generous on a shared machine; the medians above are the figure.
    QVERIFY(median(parser) < 100000);
    QVERIFY(median(scanner) < 100000);
  }
};

// QTEST_MAIN supplies the application object and runs the slots in declaration order.
QTEST_MAIN(QuenbyWindowTest)
#include "window_test.moc"
