// Sorvel driven as a user drives it: alphabet, expression, the four graphs
// of the pipeline checked against the command line, the comparison with
// its witness word checked against an independent matcher, save and
// reopen byte for byte, the hand-over to Kelvane; bad input that must
// leave the project alone; the simulation text with its highlighting,
// editing commands and their undo; the language file.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>

#include "alphabet_rules.h"
#include "automaton/automaton_file.h"
#include "automaton_export/regular_grammar.h"
#include "automaton_view/graph_editor.h"
#include "automaton_view/graph_view.h"
#include "common/language.h"
#include "common/prompter.h"
#include "common/settings_store.h"
#include "common/xml_parser.h"
#include "export/rich_text_string.h"
#include "main_form.h"
#include "pattern_text.h"
#include "regex/regular_expression.h"
#include "sorvel_messages.h"
#include "sorvel_window.h"
#include "ui/file_dialogs.h"
#include "ui/sibling_launcher.h"
#include "ui/start_page.h"

using namespace sorvel;

namespace {

// Returns an empty string when the file cannot be opened. Two unreadable files would therefore
// compare equal, so callers check that the saves succeeded before comparing bytes.
std::string ReadFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

// QVERIFY in a void helper returns only from this helper on failure. The failure is still
// recorded, but the calling test keeps running.
void WriteFile(const std::string& path, const std::string& text) {
  QFile f(QString::fromStdString(path));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text.data(), static_cast<qint64>(text.size()));
}

// Sums the transitions of all states. Together with the state count this is the fingerprint the
// tests compare, since two automata of the same language may number their states differently.
size_t TransitionCount(const ludrix::TAutomaton& a) {
  size_t n = 0;
  for (const auto& s : a.Automaton.States) n += s->Transitions.size();
  return n;
}

// The automaton the command line writes for one stage.
bool CommandLineAutomaton(const std::string& expression, const std::string& alphabet, const char* stage,
                          ludrix::TAutomaton& out) {
  // Runs the command-line program from the build directory for one stage: epsilon, nea, dea or
  // min. Its standard output is loaded as an automaton text.
  QProcess process;
  process.start(LUDRIX_BIN_DIR "/ludrix", {"regex", "automaton", "--alphabet", QString::fromStdString(alphabet),
                                           "--stage", stage, QString::fromStdString(expression)});
  // A timeout after twenty seconds or a non-zero exit code returns false, which callers turn into
  // a failed QVERIFY.
  if (!process.waitForFinished(20000) || process.exitCode() != 0) return false;
  std::string err;
  return ludrix::LoadAutomatonText(process.readAllStandardOutput().toStdString(), out, &err);
}

// An independent reading of an expression over one-character symbols:
// the same language as a std::regex, "EPSILON" as the empty group.
bool InLanguage(const std::string& expression, const std::string& word) {
  // This works only for expressions built from one-character symbols, parentheses, "+" and "*".
  // Each character is copied, "+" becomes "|", and EPSILON becomes an empty group. For example,
  // "a(EPSILON+b)" becomes "a(()|b)", which fully matches "a" and "ab".
  std::string pattern;
  for (size_t i = 0; i < expression.size(); ++i) {
    if (expression.compare(i, 7, "EPSILON") == 0) {
      pattern += "()";
      // Adding six here, plus the loop's own increment, skips all seven letters of EPSILON.
      i += 6;
    } else {
      pattern += expression[i] == '+' ? '|' : expression[i];
    }
  }
  // regex_match must match the whole word, as membership in a language requires, not just a
  // substring of it.
  return std::regex_match(word, std::regex(pattern));
}

// The word in the witness message ("... \"word\" ...").
std::string QuotedWord(const std::string& text) {
  // Takes the text between the first two double quotes. With fewer than two quotes the result is
  // "?", which neither expression accepts, so a following witness check fails rather than passes.
  size_t first = text.find('"');
  size_t last = text.find('"', first + 1);
  if (first == std::string::npos || last == std::string::npos) return "?";
  std::string word = text.substr(first + 1, last - first - 1);
  // The message shows the empty word as EPSILON. It is mapped back to "" so InLanguage tests the
  // empty word.
  return word == "EPSILON" ? "" : word;
}

// The alphabet as a user types it: one new item per symbol, edited in place.
void TypeAlphabet(TMainForm& form, const std::vector<std::string>& symbols) {
  // Closes the editor that AddAlphabetItem left open on the new current item, then sets the
  // caption directly. The form then applies its caption rules, as AlphabetRules shows with "a+b"
  // read as "ab".
  for (const std::string& s : symbols) {
    form.AddAlphabetItem();
    QListWidgetItem* item = form.AlphabetList()->currentItem();
    form.AlphabetList()->closePersistentEditor(item);
    item->setText(QString::fromStdString(s));
  }
}

// The words of length at most max_length that a regular grammar text
// derives, by a breadth-first walk over (word so far, nonterminal).
std::set<std::string> GrammarWords(const std::string& grammar, size_t max_length) {
  // Parses lines of the form "X -> t Y | t | EPSILON", separated by CRLF. Each alternative becomes
  // a pair of terminal and next nonterminal. For example, "S -> a A | EPSILON" gives ("a", "A")
  // and ("", "").
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> rules;  // X -> (terminal, Y)
  std::string start;
  size_t at = 0;
  while (at < grammar.size()) {
    // On the last line find returns npos, so substr takes the rest of the text and "at" jumps to
    // the end, ending the loop.
    size_t end = grammar.find("\r\n", at);
    std::string line = grammar.substr(at, end - at);
    at = end == std::string::npos ? grammar.size() : end + 2;
    size_t arrow = line.find(" -> ");
    std::string left = line.substr(0, arrow);
    // The first line's left side is taken as the start symbol.
    if (start.empty()) start = left;
    std::string rest = line.substr(arrow + 4);
    size_t from = 0;
    while (true) {
      size_t bar = rest.find(" | ", from);
      std::string alternative = rest.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
      std::vector<std::string> parts;
      for (size_t p = 0; p < alternative.size();) {
        size_t q = alternative.find(' ', p);
        if (q == std::string::npos) q = alternative.size();
        if (q > p) parts.push_back(alternative.substr(p, q - p));
        p = q + 1;
      }
      // An EPSILON alternative, or one with no parts, adds no terminal.
      std::string terminal = parts.empty() || parts[0] == "EPSILON" ? "" : parts[0];
      // An alternative with no second part ends a derivation. The walk below treats its empty
      // nonterminal as a finished word.
      rules[left].push_back({terminal, parts.size() > 1 ? parts[1] : ""});
      if (bar == std::string::npos) break;
      from = bar + 3;
    }
  }
  std::set<std::string> words;
  // Breadth-first walk over pairs of word so far and nonterminal. The seen set stops repeated
  // pairs, including chains whose terminal is empty, so the walk ends even on cyclic grammars.
  std::deque<std::pair<std::string, std::string>> queue = {{"", start}};
  std::set<std::pair<std::string, std::string>> seen;
  while (!queue.empty()) {
    auto [word, nonterminal] = queue.front();
    queue.pop_front();
    if (!seen.insert({word, nonterminal}).second) continue;
    for (const auto& [terminal, next] : rules[nonterminal]) {
      std::string longer = word + terminal;
      // Terminals only lengthen a word, so a word already over the bound can never shrink back and
      // is dropped.
      if (longer.size() > max_length) continue;
      if (next.empty()) {
        words.insert(longer);
      } else {
        queue.push_back({longer, next});
      }
    }
  }
  return words;
}

// A press or move reports the left button as held, and a release reports no buttons held. The
// event's own button is NoButton for a move, as Qt expects for move events.
void Mouse(QWidget* w, QEvent::Type type, QPoint p) {
  Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, QPointF(p), w->mapToGlobal(QPointF(p)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// Presses at from, drags in two steps to to and releases there.
void Drag(QWidget* w, QPoint from, QPoint to) {
  // A hover move first puts the pointer at the start point before the press. The midpoint move
  // gives the view a movement in between before the final position and the release.
  QMouseEvent hover(QEvent::MouseMove, QPointF(from), w->mapToGlobal(QPointF(from)), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &hover);
  Mouse(w, QEvent::MouseButtonPress, from);
  Mouse(w, QEvent::MouseMove, (from + to) / 2);
  Mouse(w, QEvent::MouseMove, to);
  Mouse(w, QEvent::MouseButtonRelease, to);
}

}  // namespace

class SorvelWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Points the program's data directory at the build directory for every test in this class.
  void initTestCase() { qputenv("LUDRIX_DATA_DIR", LUDRIX_BIN_DIR); }

  // The issue's walk through the program, end to end.
  void DrivesTheProgramAsAUser() {
    QTemporaryDir dir;
    Window w;
    // A new project opens on the alphabet page, which the next check expects.
    w.form->NewProject();
    QCOMPARE(w.form->ActivePageIndex(), int(TMainForm::kAlphabetPage));
    TypeAlphabet(*w.form, {"b", "a"});
    // The form keeps the alphabet sorted by caption, so the typed order "b", "a" comes back as
    // "a", "b".
    QCOMPARE(w.form->Alphabet(), (std::vector<std::string>{"a", "b"}));  // sorted by caption
    w.form->SetExpression("(a+b)*ab(a+b)*");
    // The expression is already in written form, so normalising leaves it unchanged and the hint
    // stays black.
    QCOMPARE(w.form->Normalised(), std::string("(a+b)*ab(a+b)*"));
    QVERIFY(!w.form->HintIsRed());
    QVERIFY(w.form->ExportEnabled());

    QVERIFY(w.ShowNea());
    const char* stages[] = {"epsilon", "nea", "dea", "min"};
    // Stage names are indexed by the Graph enum value. The loop assumes the four names follow the
    // order of the enum and that kGraphCount is four.
    for (int g = 0; g < TMainForm::kGraphCount; ++g) {
      auto graph = static_cast<TMainForm::Graph>(g);
      QVERIFY2(w.form->GraphShown(graph), stages[g]);
      ludrix::TAutomaton expected;
      QVERIFY(CommandLineAutomaton("(a+b)*ab(a+b)*", "a,b", stages[g], expected));
      QCOMPARE(w.form->GraphAutomaton(graph)->Automaton.States.size(), expected.Automaton.States.size());
      QCOMPARE(TransitionCount(*w.form->GraphAutomaton(graph)), TransitionCount(expected));
    }
    // "Contains ab" needs three states: nothing seen yet, last symbol a, and ab already found.
    QCOMPARE(w.form->GraphAutomaton(TMainForm::kMinimalGraph)->Automaton.States.size(), size_t(3));

    // an equivalent expression, then a different one with its witness
    QVERIFY(w.Compare("b*a(a+b)*b(a+b)*"));
    QCOMPARE(w.form->ComparisonAnswer(), w.form->Texts().Text(kSameLanguage));
    QVERIFY(w.Compare("(a+b)*ba(a+b)*"));
    std::string answer = w.form->ComparisonAnswer();
    QVERIFY2(answer.rfind(w.form->Texts().Text(kDifferentLanguages), 0) == 0, answer.c_str());
    std::string word = QuotedWord(answer);
    QVERIFY2(InLanguage("(a+b)*ab(a+b)*", word) != InLanguage("(a+b)*ba(a+b)*", word), answer.c_str());
    // No word shorter than two tells the languages apart: the empty word, "a" and "b" are in
    // neither. "ab" is only in the first and "ba" only in the second.
    QCOMPARE(word.size(), size_t(2));  // "ab" or "ba": nothing shorter tells them apart
    // The witness answer is also shown to the user as a message, recorded last by the prompter.
    QCOMPARE(w.prompter.messages.back(), answer);

    // save, reopen, save again: the same bytes
    w.form->SimulationEdit()->setPlainText("xxabyy ba aab");
    w.form->Highlight();
    std::string first = dir.filePath("project.xml").toStdString();
    std::string second = dir.filePath("again.xml").toStdString();
    // The queued path is the answer the scripted save dialog gives when SaveProject asks for a
    // file name.
    w.dialogs.save_answers.push_back(first);
    QVERIFY(w.form->SaveProject());
    QVERIFY(!w.form->Modified());
    w.form->NewProject();
    QVERIFY(w.form->OpenProject(first));
    QCOMPARE(w.form->Expression(), std::string("(a+b)*ab(a+b)*"));
    QVERIFY(w.form->GraphShown(TMainForm::kEpsilonGraph));
    QVERIFY(w.form->GraphShown(TMainForm::kMinimalGraph));
    QVERIFY(!w.form->Modified());
    w.dialogs.save_answers.push_back(second);
    QVERIFY(w.form->SaveProjectAs());
    // A project that was opened and saved under a new name must give the same bytes as the first
    // save.
    QCOMPARE(ReadFile(second), ReadFile(first));

    // hand the minimal automaton to Kelvane
    std::string handed = dir.filePath("handed.xml").toStdString();
    w.form->ShowGraph(TMainForm::kMinimalGraph);
    w.dialogs.save_answers.push_back(handed);
    // Exports the graph on display to the queued path and starts the sibling program with that
    // path as its only argument, which the launcher records instead of starting.
    w.form->ExportCurrentAutomaton();
    QCOMPARE(w.launcher.starts.size(), size_t(1));
    QVERIFY(QString::fromStdString(w.launcher.starts[0].program).endsWith("/kelvane"));
    QCOMPARE(w.launcher.starts[0].arguments, std::vector<std::string>{handed});
    ludrix::TAutomaton read;
    std::string err;
    QVERIFY2(ludrix::LoadAutomatonFile(handed, read, &err), err.c_str());
    QCOMPARE(read.Automaton.States.size(), size_t(3));
    QCOMPARE(w.dialogs.filters.back(), std::string("Kelvane *.xml|*.xml|All Files *.*|*.*"));
  }

  // The four graphs against the command line on expressions of a first
  // course, including multi-character symbols and EPSILON.
  void GraphsAgreeWithTheCommandLine_data() {
    QTest::addColumn<QString>("alphabet");
    QTest::addColumn<QString>("expression");
    QTest::newRow("star of union") << "a,b"
                                   << "(a+b)*abb";
    QTest::newRow("epsilon") << "a,b"
                             << "a(EPSILON+b)a*";
    QTest::newRow("longer symbols") << "ab,a,b"
                                    << "(ab+a)*b";
    QTest::newRow("digits") << "0,1"
                            << "(0+1(01*0)*1)*";
    QTest::newRow("nested stars") << "x,y,z"
                                  << "((xy)*z+y*)*x";
  }
  void GraphsAgreeWithTheCommandLine() {
    QFETCH(QString, alphabet);
    QFETCH(QString, expression);
    Window w;
    std::vector<std::string> symbols;
    for (const QString& s : alphabet.split(',')) symbols.push_back(s.toStdString());
    w.form->SetAlphabet(symbols);
    w.form->SetExpression(expression.toStdString());
    QVERIFY(w.ShowNea());
    const char* stages[] = {"epsilon", "nea", "dea", "min"};
    for (int g = 0; g < TMainForm::kGraphCount; ++g) {
      const ludrix::TAutomaton* shown = w.form->GraphAutomaton(static_cast<TMainForm::Graph>(g));
      QVERIFY2(shown, stages[g]);
      ludrix::TAutomaton expected;
      // The form's normalised text goes to the command line, so both sides read the same written
      // form, including multi-character symbols.
      QVERIFY(CommandLineAutomaton(w.form->Normalised(), alphabet.toStdString(), stages[g], expected));
      QCOMPARE(shown->Automaton.States.size(), expected.Automaton.States.size());
      QCOMPARE(TransitionCount(*shown), TransitionCount(expected));
    }
  }

  // Exporting before "Show NEA" builds the automata first.
  void ExportBuildsTheAutomataFirst() {
    QTemporaryDir dir;
    Window w;
    w.form->SetAlphabet({"a", "b"});
    w.form->SetExpression("a*b");
    // The path is given without an extension. The export adds ".xml", as the arguments check below
    // shows.
    std::string handed = dir.filePath("eps").toStdString();
    w.dialogs.save_answers.push_back(handed);
    w.form->ExportAutomaton(TMainForm::kEpsilonGraph);
    // Exporting before any run first builds the automata in the background, so the test waits
    // until the launcher records a start.
    QVERIFY(QTest::qWaitFor([&] { return !w.launcher.starts.empty(); }, 20000));
    QCOMPARE(w.launcher.starts[0].arguments, std::vector<std::string>{handed + ".xml"});
    QVERIFY(QFile::exists(QString::fromStdString(handed + ".xml")));
  }

  // The grammar handed to Tarnik derives exactly the words of the
  // expression (checked up to length 6 against the independent matcher),
  // and the export writes it and starts Tarnik, or says Tarnik is missing.
  void GrammarExport_data() {
    QTest::addColumn<QString>("expression");
    QTest::newRow("at least one ab") << "(a+b)*ab(a+b)*";
    QTest::newRow("empty word too") << "(ab)*";
    QTest::newRow("final state with a cycle") << "a(ba)*";
    QTest::newRow("finite") << "a+bb+EPSILON";
    QTest::newRow("one word") << "b";
  }
  void GrammarExport() {
    QFETCH(QString, expression);
    QTemporaryDir dir;
    Window w;
    w.form->SetAlphabet({"a", "b"});
    w.form->SetExpression(expression.toStdString());
    std::string path = dir.filePath("grammar").toStdString();
    w.dialogs.save_answers.push_back(path);
    w.form->ExportGrammar();  // builds the automata first
    // The grammar file appears only after the background build and the export finish, so the test
    // polls for it.
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(QString::fromStdString(path + ".txt")); }, 20000));
    QCOMPARE(w.dialogs.filters.back(), std::string("Grammar (*.txt)|*.txt"));
    std::string grammar = ReadFile(path + ".txt");
    // The file must hold exactly the grammar text of the minimal automaton.
    QCOMPARE(grammar, ludrix::RegularGrammarText(*w.form->GraphAutomaton(TMainForm::kMinimalGraph)));
    std::set<std::string> expected;
    // Lists every word over a and b up to length six, shortest first. Each entry shorter than six
    // appends "a" and "b", and the loop stops at the first entry of length six, giving 127 words.
    std::vector<std::string> words = {""};
    for (size_t i = 0; i < words.size() && words[i].size() < 6; ++i)
      for (const char* c : {"a", "b"}) words.push_back(words[i] + c);
    for (const std::string& word : words)
      if (InLanguage(expression.toStdString(), word)) expected.insert(word);
    // The words the grammar derives must equal the words the independent matcher accepts, both
    // bounded at length six.
    QCOMPARE(GrammarWords(grammar, 6), expected);
    // The launch only happens when the grammar program was built. Otherwise the message must name
    // the missing program and nothing is started.
    if (QFile::exists(LUDRIX_BIN_DIR "/tarnik")) {
      QCOMPARE(w.launcher.starts.size(), size_t(1));
      QCOMPARE(w.launcher.starts[0].arguments, std::vector<std::string>{path + ".txt"});
    } else {
      QVERIFY(w.launcher.starts.empty());
      QVERIFY(!w.prompter.messages.empty() && w.prompter.messages.back().find("Tarnik") != std::string::npos);
    }
  }

  // States can be dragged on a graph (the project then counts as changed
  // and keeps the new place); pulling a new move from a state's ring is
  // taken back.
  void GraphsLetStatesMoveOnly() {
    Window w;
    w.form->SetAlphabet({"a", "b"});
    w.form->SetExpression("ab");
    QVERIFY(w.ShowNea());
    w.form->ShowPage(TMainForm::kRegExpPage);
    w.form->ShowGraph(TMainForm::kMinimalGraph);
    // The short wait lets the shown graph settle before the editor's geometry is read.
    QTest::qWait(20);
    QTemporaryDir dir;
    w.dialogs.save_answers.push_back(dir.filePath("moved.xml").toStdString());
    // Saving first clears the modified flag, so a modified project afterwards can only come from
    // the drag.
    QVERIFY(w.form->SaveProject());
    ludrix::ui::GraphView* view = w.form->View(TMainForm::kMinimalGraph);
    ludrix::ui::TGraphEditor& editor = w.form->Editor(TMainForm::kMinimalGraph);
    const ludrix::TAutomaton& a = *w.form->GraphAutomaton(TMainForm::kMinimalGraph);
    QVERIFY(!w.form->Modified());
    const ludrix::AStatement* first = a.Automaton.States[0].get();
    const ludrix::AStatement* last = a.Automaton.States.back().get();
    ludrix::TPoint c = editor.Centre(*first);
    int left = first->Layout.Left;
    // The first state is dragged 30 right and 40 down from its centre, so its layout's Left must
    // grow by exactly 30.
    Drag(view, QPoint(c.x, c.y), QPoint(c.x + 30, c.y + 40));
    QTest::qWait(10);
    QCOMPARE(a.Automaton.States[0]->Layout.Left, left + 30);
    QVERIFY(w.form->Modified());

    size_t moves = TransitionCount(a);
    c = editor.Centre(*a.Automaton.States.back());
    ludrix::TPoint target = editor.Centre(*a.Automaton.States[0]);
    // The press point lies 0.4 of the diameter right of the last state's centre: inside the circle
    // but off its middle, where a drag pulls a new move.
    QPoint ring(c.x + int(editor.Diameter(*last) * 0.4), c.y);
    Drag(view, ring, QPoint(target.x, target.y));
    QTest::qWait(10);
    // The automaton is read again after the drag. An unchanged transition count shows the pulled
    // move was taken back.
    QCOMPARE(TransitionCount(*w.form->GraphAutomaton(TMainForm::kMinimalGraph)), moves);
  }

  // A running pipeline gives way at once; its result is dropped.
  void CancelLeavesTheGraphsAsTheyWere() {
    Window w;
    w.form->SetAlphabet({"a", "b"});
    // The minimal automaton for "a in the seventh place from the end" needs 2^7 = 128 states. That
    // makes the run long enough to still be going when it is cancelled.
    w.form->SetExpression("(a+b)*a(a+b)(a+b)(a+b)(a+b)(a+b)(a+b)");
    w.form->ShowNeaClick();
    QVERIFY(QTest::qWaitFor([&] { return w.form->Running(); }, 5000));
    QVERIFY(!w.form->findChild<QWidget*>("ProgressPanel")->isHidden());
    w.form->CancelRun();
    // Cancelling must stop the run and hide the progress panel at once, without waiting for the
    // background work.
    QVERIFY(!w.form->Running());
    QVERIFY(w.form->findChild<QWidget*>("ProgressPanel")->isHidden());
    // The wait gives a late result from the cancelled run time to arrive. The graphs must still be
    // missing afterwards.
    QTest::qWait(300);
    QVERIFY(!w.form->GraphShown(TMainForm::kEpsilonGraph));
    QVERIFY(!w.form->GraphShown(TMainForm::kMinimalGraph));
    // and the next run goes through
    QVERIFY(w.ShowNea());
    QCOMPARE(w.form->GraphAutomaton(TMainForm::kMinimalGraph)->Automaton.States.size(), size_t(128));
  }

  // A cancel flag already set stops the pipeline after the epsilon
  // automaton: nothing later is built.
  void CancelFlagStopsThePipeline() {
    std::atomic<bool> cancel{true};
    std::vector<int> steps;
    // With the cancel flag already set, the callback reports only step 1 and only the epsilon
    // automaton is built.
    ExpressionStages stages = BuildStages("(a+b)*ab", {"a", "b"}, &cancel, [&](int step) { steps.push_back(step); });
    QVERIFY(stages.cancelled);
    QVERIFY(stages.epsilon);
    QVERIFY(!stages.without_epsilon && !stages.deterministic && !stages.minimal);
    // The steps vector is shared across both calls, so after the second call it holds the first
    // call's 1 followed by steps 1 to 4.
    QCOMPARE(steps, std::vector<int>{1});
    cancel = false;
    stages = BuildStages("(a+b)*ab", {"a", "b"}, &cancel, [&](int step) { steps.push_back(step); });
    QVERIFY(!stages.cancelled && stages.minimal);
    QCOMPARE(steps, (std::vector<int>{1, 1, 2, 3, 4}));
  }

  // More than 301 epsilon states: the message, the epsilon graph only.
  void TooLargeShowsOnlyTheEpsilonGraph() {
    Window w;
    w.form->SetAlphabet({"a"});
    std::string expression;
    // Thirty groups make the epsilon automaton too large to go further. Only the epsilon graph is
    // shown, and the size message is the last one.
    for (int i = 0; i < 30; ++i) expression += "(a+aa)";
    w.form->SetExpression(expression);
    QVERIFY(w.ShowNea());
    QVERIFY(w.form->GraphShown(TMainForm::kEpsilonGraph));
    QVERIFY(!w.form->GraphShown(TMainForm::kMinimalGraph));
    QCOMPARE(w.prompter.messages.back(), w.form->Texts().Text(kTooManyStatements));
  }

  // Expressions that do not read: a hint that says what is wrong and
  // where, nothing exported, and "Show NEA" says the same and builds
  // nothing.
  void BadExpressionsGiveAClearHint_data() {
    QTest::addColumn<QString>("alphabet");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("hint");
    const QString not_in_alphabet = "Some characters in your RegExp are not defined in Alphabet!";
    const QString unbalanced = "The parentheses of your RegExp do not match!";
    // Character positions count from 1. The unmatched "(" is character 1 of "(a+b".
    QTest::newRow("unbalanced open") << "a,b"
                                     << "(a+b" << unbalanced + " (character 1: \"(\")";
    QTest::newRow("unbalanced close") << "a,b"
                                      << "a+b)*" << unbalanced + " (character 4: \")\")";
    QTest::newRow("symbol not in alphabet") << "a,b"
                                            << "a$b" << not_in_alphabet + " (character 2: \"$\")";
    QTest::newRow("not in alphabet after others") << "a,b"
                                                  << "(ab)*c" << not_in_alphabet + " (character 6: \"c\")";
    QTest::newRow("dangling union") << "a,b"
                                    << "a+"
                                    << "The \"+\" at character 2 has no expression on its right.";
    QTest::newRow("stars then union") << "a,b"
                                      << "a**+"
                                      << "The \"+\" at character 4 has no expression on its right.";
    QTest::newRow("union first") << "a,b"
                                 << "+a"
                                 << "The \"+\" at character 1 has no expression on its left.";
    QTest::newRow("two unions") << "a,b"
                                << "a+ +b"
                                << "The \"+\" at character 4 has no expression on its left.";
    QTest::newRow("union ends a group") << "a,b"
                                        << "b(a+)"
                                        << "The \"+\" at character 4 has no expression on its right.";
    QTest::newRow("empty parentheses") << "a,b"
                                       << "a()"
                                       << "The parentheses at character 2 hold no expression.";
    QTest::newRow("star after union") << "a,b"
                                      << "a+*b"
                                      << "The \"*\" at character 3 follows nothing it could repeat.";
    QTest::newRow("star first") << "a,b"
                                << "*a"
                                << "The \"*\" at character 1 follows nothing it could repeat.";
    // An empty alphabet string splits into no symbols, because the test uses SkipEmptyParts.
    QTest::newRow("empty alphabet") << ""
                                    << "a"
                                    << "The alphabet is empty: add its symbols on the Alphabet page first!";
  }
  void BadExpressionsGiveAClearHint() {
    QFETCH(QString, alphabet);
    QFETCH(QString, expression);
    QFETCH(QString, hint);
    Window w;
    std::vector<std::string> symbols;
    for (const QString& s : alphabet.split(',', Qt::SkipEmptyParts)) symbols.push_back(s.toStdString());
    w.form->SetAlphabet(symbols);
    // The test starts from a readable expression with built graphs, unless the alphabet is empty.
    // This lets it show that the bad expression leaves no epsilon graph behind.
    w.form->SetExpression("a");
    if (!symbols.empty()) QVERIFY(w.ShowNea());
    w.form->SetExpression(expression.toStdString());
    QVERIFY(w.form->HintIsRed());
    QCOMPARE(w.form->HintText(), hint);
    QVERIFY(w.form->Normalised().empty());
    QVERIFY(!w.form->ExportEnabled());
    // "Show NEA" tells why it builds nothing
    const size_t messages = w.prompter.messages.size();
    // ShowNea still returns true because nothing runs. It must add exactly one message, equal to
    // the hint.
    QVERIFY(w.ShowNea());
    QCOMPARE(w.prompter.messages.size(), messages + 1);
    QCOMPARE(QString::fromStdString(w.prompter.messages.back()), hint);
    QVERIFY(!w.form->GraphShown(TMainForm::kEpsilonGraph));
    // completing it restores the black hint
    w.form->SetExpression("a");
    // Completing the expression turns the hint black again, except with an empty alphabet, where
    // "a" stays an error.
    QCOMPARE(w.form->HintIsRed(), symbols.empty());
  }

  // Project files that cannot be read leave everything as it was.
  void BadProjectFilesLoseNothing_data() {
    QTest::addColumn<QString>("contents");
    QTest::newRow("not XML") << "this is not <XML";
    QTest::newRow("fails the schema") << "<?xml version=\"1.0\"?><REGEXP><FOO/></REGEXP>";
    QTest::newRow("item without value") << "<REGEXP><ALPHABET><ITEM/></ALPHABET></REGEXP>";
    QTest::newRow("foreign root") << "<AUTOMATON/>";
    QTest::newRow("not an automaton") << "<REGEXP><NEA><FOO/></NEA></REGEXP>";
  }
  void BadProjectFilesLoseNothing() {
    QFETCH(QString, contents);
    QTemporaryDir dir;
    std::string path = dir.filePath("bad.xml").toStdString();
    WriteFile(path, contents.toStdString());
    Window w;
    w.form->SetAlphabet({"a", "b"});
    w.form->SetExpression("ab*");
    QVERIFY(w.ShowNea());
    w.form->SimulationEdit()->setPlainText("abbb");
    // The project has unsaved changes, so opening another file first asks whether to save.
    // Answering No goes straight to the bad file.
    w.prompter.answers.push_back(ludrix::Answer::No);  // "Save current RegExp?"
    QVERIFY(!w.form->OpenProject(path));
    QVERIFY(!w.prompter.messages.empty());
    QVERIFY2(w.prompter.messages.back().rfind(w.form->Texts().Text(kErrorInXmlFile), 0) == 0,
             w.prompter.messages.back().c_str());
    QCOMPARE(w.form->Alphabet(), (std::vector<std::string>{"a", "b"}));
    QCOMPARE(w.form->Expression(), std::string("ab*"));
    QVERIFY(w.form->GraphShown(TMainForm::kMinimalGraph));
    QCOMPARE(w.form->SimulationEdit()->toPlainText(), QString("abbb"));
    // A failed open does not take the file's path as the project file.
    QVERIFY(w.form->ProjectFile().empty());
  }

  // The comparison's own refusals.
  void CompareNeedsTwoReadableExpressions() {
    Window w;
    w.form->SetAlphabet({"a", "b"});
    w.form->SetExpression("ab");
    // An empty second expression is refused with its own message rather than compared.
    QVERIFY(w.Compare(""));
    QCOMPARE(w.prompter.messages.back(), w.form->Texts().Text(kNeedTwoExpressions));
    QVERIFY(w.Compare("a+c"));
    QCOMPARE(w.prompter.messages.back(), w.form->Texts().Text(kSecondNotInAlphabet));
    QVERIFY(w.Compare("EPSILON+a"));
    // EPSILON+a and ab differ on the empty word, which is shortest. The message shows it as
    // EPSILON, and QuotedWord maps that to "".
    QCOMPARE(QuotedWord(w.prompter.messages.back()), std::string(""));  // the empty word tells them apart
  }

  // The witness against brute force: on random pairs of expressions the
  // answer "same" holds for every short word, and a witness is a shortest
  // word in exactly one of the two languages.
  void ComparisonAgreesWithBruteForce() {
    // The fixed seed makes the rounds the same on every run.
    std::mt19937 random(18);
    const char* atoms[] = {"a", "b", "EPSILON"};
    // The recursive lambda receives itself as its first argument. Depth zero always gives an atom,
    // and every composite is fully parenthesised, so InLanguage's plain translation keeps the
    // intended grouping.
    auto expression = [&](auto& self, int depth) -> std::string {
      int choice = depth <= 0 ? 0 : static_cast<int>(random() % 4);
      if (choice == 0) return atoms[random() % 3];
      std::string left = self(self, depth - 1), right = self(self, depth - 1);
      if (choice == 1) return "(" + left + ")(" + right + ")";
      if (choice == 2) return "(" + left + "+" + right + ")";
      return "(" + left + ")*";
    };
    std::vector<std::string> words = {""};
    for (size_t i = 0; i < words.size() && words[i].size() < 6; ++i)
      for (const char* s : {"a", "b"}) words.push_back(words[i] + s);
    for (int round = 0; round < 25; ++round) {
      std::string x = expression(expression, 3), y = expression(expression, 3);
      std::string nx = ludrix::TRE::Normalize(x, {"a", "b"});
      // A pair is skipped when either expression does not read, so only readable pairs are
      // compared.
      if (nx.empty() || ludrix::TRE::Normalize(y, {"a", "b"}).empty()) continue;
      // The first expression goes in normalised and the second raw. CompareExpressions reads the
      // second itself, and second_valid confirms it did.
      ExpressionComparison result = CompareExpressions(nx, y, {"a", "b"}, nullptr, nullptr);
      QVERIFY(result.second_valid);
      if (result.comparison.equivalent) {
        for (const std::string& word : words)
          QVERIFY2(InLanguage(x, word) == InLanguage(y, word), (x + " / " + y + " / " + word).c_str());
      } else {
        std::string witness;
        for (const std::string& s : result.comparison.witness) witness += s;
        // The witness must be in exactly one language, and first_accepts must say which. No
        // shorter word in the list may tell the languages apart, which makes the witness a
        // shortest one.
        QVERIFY2(InLanguage(x, witness) != InLanguage(y, witness), (x + " / " + y).c_str());
        QCOMPARE(InLanguage(x, witness), result.comparison.first_accepts);
        for (const std::string& word : words)
          if (word.size() < witness.size()) QVERIFY(InLanguage(x, word) == InLanguage(y, word));
      }
    }
  }

  // Highlighting, the editing commands and their undo, and the formatting
  // through save and load.
  void SimulationText() {
    QTemporaryDir dir;
    Window w;
    w.form->SetAlphabet({"a", "b"});
    w.form->SetExpression("ab+ba*");
    w.form->ShowPage(TMainForm::kSimulationPage);
    w.form->SimulationEdit()->setPlainText("xxab yy\nbaa c");
    w.form->Highlight();
    // Each marked character is "#" and each other character ".". In "xxab yy" only "ab" matches;
    // in "baa c" the whole "baa" matches ba*.
    QCOMPARE(Marks(w.form->SimulationEdit()), std::string("..##...\n###.."));

    std::string path = dir.filePath("sim.xml").toStdString();
    w.dialogs.save_answers.push_back(path);
    QVERIFY(w.form->SaveProject());
    std::string saved_marks = Marks(w.form->SimulationEdit());
    w.form->NewProject();
    QCOMPARE(w.form->SimulationEdit()->toPlainText(), QString());
    QVERIFY(w.form->OpenProject(path));
    QCOMPARE(w.form->SimulationEdit()->toPlainText(), QString("xxab yy\nbaa c"));
    // Highlighting survives saving and loading exactly as it was before the save.
    QCOMPARE(Marks(w.form->SimulationEdit()), saved_marks);

    // typing matches the paragraphs it changes, as the keys are released
    QTextEdit* edit = w.form->SimulationEdit();
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, " ab");
    // Typing " ab" at the end marks only the new "ab". The untouched first paragraph keeps its
    // marks.
    QCOMPARE(Marks(edit), std::string("..##...\n###...##"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    // After one backspace the trailing "a" stands alone and matches nothing, so the paragraph's
    // last four characters are unmarked.
    QCOMPARE(Marks(edit), std::string("..##...\n###...."));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(Marks(edit), saved_marks);

    // The queued answer is the replacement text. Each match becomes "<>", and the old text is kept
    // as the last version.
    w.question.answers.push_back("<>");
    w.form->ReplaceAllClick();
    QCOMPARE(w.form->SimulationEdit()->toPlainText(), QString("xx<> yy\n<> c"));
    QVERIFY(w.form->BackEnabled());
    w.form->BackToLastVersionClick();
    QCOMPARE(w.form->SimulationEdit()->toPlainText(), QString("xxab yy\nbaa c"));
    QCOMPARE(Marks(w.form->SimulationEdit()), saved_marks);
    // One step back restores text and formatting and leaves no version to go back to.
    QVERIFY(!w.form->BackEnabled());
    // An empty replacement answer replaces nothing and keeps no version.
    w.question.answers.push_back("");  // an empty answer does nothing
    w.form->ReplaceAllClick();
    QVERIFY(!w.form->BackEnabled());
    w.form->KeepMatchedClick();
    // Only the matched parts are kept, joined together: "ab" from the first paragraph and "baa"
    // from the second.
    QCOMPARE(w.form->SimulationEdit()->toPlainText(), QString("abbaa"));
    QVERIFY(w.form->BackEnabled());
  }

  // The pattern: operators stay operators, every other character matches
  // itself, EPSILON matches the empty word and empty matches count for
  // nothing.
  void SearchPatternMatches_data() {
    QTest::addColumn<QString>("alphabet");
    QTest::addColumn<QString>("normalised");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("union and star") << "a,b,c"
                                    << "ab*+c"
                                    << "abbb c a"
                                    << "abbbca";
    // A "." in the alphabet must match only itself, not any character.
    QTest::newRow("dot is a symbol") << ".,a"
                                     << ".a"
                                     << "xa .a"
                                     << ".a";
    // With no comma the whole "[x]{2}" is one symbol. It matches itself, never "xx".
    QTest::newRow("brackets and braces") << "[x]{2}"
                                         << "[x]{2}"
                                         << "[x]{2} xx"
                                         << "[x]{2}";
    // Backslash and caret are symbols here and must match literally.
    QTest::newRow("backslash and caret") << "\\,^"
                                         << "\\^"
                                         << "a\\^b^"
                                         << "\\^";
    QTest::newRow("epsilon") << "a,b"
                             << "a(b+EPSILON)"
                             << "ab a"
                             << "aba";
    // "a*" finds only empty matches in "bbb", and empty matches keep nothing.
    QTest::newRow("only the empty word") << "a"
                                         << "a*"
                                         << "bbb"
                                         << "";
    // With the symbols "ab" and "b", "ab*" repeats the symbol "ab". This keeps "abab" and the "ab"
    // of "abb", but not the last "b".
    QTest::newRow("star over a long symbol") << "ab,b"
                                             << "ab*"
                                             << "abab abb"
                                             << "ababab";
    // The symbol lies outside the Basic Multilingual Plane, so it spans two UTF-16 units in a
    // QString. The star must repeat both units together.
    QTest::newRow("non-BMP symbol") << "\U0001F600,b"
                                    << "\U0001F600*b"
                                    << "x\U0001F600\U0001F600b"
                                    << "\U0001F600\U0001F600b";
  }
  void SearchPatternMatches() {
    QFETCH(QString, alphabet);
    QFETCH(QString, normalised);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    std::vector<std::string> symbols;
    for (const QString& s : alphabet.split(',')) symbols.push_back(s.toStdString());
    // The pattern is built from the normalised expression and the symbols, then applied to the
    // text. Only the matched text is returned.
    QCOMPARE(KeepMatched(SearchPattern(normalised.toStdString(), symbols), text), kept);
  }

  // The alphabet's editing rules.
  void AlphabetRules() {
    Window w;
    TypeAlphabet(*w.form, {"a+b", "c", "EPSILONd", "(e)*"});
    // Operator characters and EPSILON are removed from the typed captions. So "a+b" becomes "ab",
    // "EPSILONd" becomes "d" and "(e)*" becomes "e".
    QCOMPARE(w.form->Alphabet(), (std::vector<std::string>{"ab", "c", "d", "e"}));
    // an edit to an existing caption deletes the other item
    w.form->EditAlphabetItem(0, "c");
    QCOMPARE(w.form->Alphabet(), (std::vector<std::string>{"c", "d", "e"}));
    // "+*" loses both operators, leaving an empty caption, and the item is removed.
    w.form->EditAlphabetItem(2, "+*");
    QCOMPARE(w.form->Alphabet(), (std::vector<std::string>{"c", "d"}));
    w.form->AddPredefined(0);
    QCOMPARE(w.form->Alphabet(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A reversed range from "z" to "a" adds nothing.
    w.question.answers = {"z", "a"};
    w.form->AddCharacterRange();
    QCOMPARE(w.form->Alphabet().size(), size_t(4));
    // Every character from "(" to "+" is an operator, so the range adds nothing.
    w.question.answers = {"(", "+"};
    w.form->AddCharacterRange();
    QCOMPARE(w.form->Alphabet().size(), size_t(4));
    // The range from "x" to "}" skips "|", as the count below checks, and ends with "}".
    w.question.answers = {"x", "}"};
    w.form->AddCharacterRange();
    QCOMPARE(w.form->Alphabet().back(), std::string("}"));
    std::vector<std::string> symbols = w.form->Alphabet();
    QVERIFY(std::count(symbols.begin(), symbols.end(), "|") == 0);
    w.form->ClearAlphabet();
    QVERIFY(w.form->Alphabet().empty());
  }

  // Every language of the file names the same identifiers, and each of
  // them reaches a control or a message of the program; switching the
  // language changes the captions.
  void LanguageFile() {
    Window w;
    ludrix::TXMLParser file;
    QVERIFY(file.Load(LUDRIX_SOURCE_DIR "/data/runtime/Sorvel.lang"));
    std::map<std::string, std::set<int>> ids;
    // Collects the TEXT ids of each language element. An id attribute that is missing counts as 0.
    for (xmlNodePtr language : ludrix::TXMLParser::ChildElements(file.Root()))
      for (xmlNodePtr text : ludrix::TXMLParser::ChildElements(language, "TEXT"))
        ids[ludrix::TXMLParser::Name(language)].insert(
            std::stoi(ludrix::TXMLParser::Attribute(text, "id").value_or("0")));
    QCOMPARE(ids.size(), size_t(3));
    QVERIFY(ids.count("ENGLISH") && ids.count("GERMAN") && ids.count("POLISH"));
    QCOMPARE(ids["GERMAN"], ids["ENGLISH"]);
    QCOMPARE(ids["POLISH"], ids["ENGLISH"]);
    // Every English id must be used by some control or message of the form.
    for (int id : ids["ENGLISH"]) QVERIFY2(w.form->UsesText(id), std::to_string(id).c_str());

    auto* pages = w.form->findChild<QTabWidget*>("Pages");
    w.form->ChooseLanguage("GERMAN");
    QCOMPARE(pages->tabText(TMainForm::kRegExpPage), QString("Regulärer Ausdruck"));
    w.form->SetAlphabet({});
    w.form->SetExpression("a");
    // With the German texts active, the empty-alphabet hint must differ from the English message.
    QVERIFY(w.form->HintText() != QString::fromStdString(SorvelMessages().Text(kEmptyAlphabet)));
    w.form->ChooseLanguage("POLISH");
    QVERIFY(pages->tabText(TMainForm::kRegExpPage) != QString("Regulärer Ausdruck"));
    w.form->ChooseLanguage("ENGLISH");
    QCOMPARE(pages->tabText(TMainForm::kRegExpPage), QString("RegExp"));
    // Switching back to English translates the hint on display again without a new edit.
    QCOMPARE(w.form->HintText().toStdString(), SorvelMessages().Text(kEmptyAlphabet));
  }

  // Every text of the start page and of the Help menu follows the
  // language: none stays English in German or Polish.
  void StartPageAndHelpMenuAreTranslated() {
    Window w;
    auto captions = [&] {
      std::vector<QString> texts;
      // Walks the parts from the first up to WizardExplanation, taking the enum values as
      // consecutive from 0, and skips parts not visible in the form.
      for (int part = 0; part <= int(ludrix::ui::StartPage::Part::WizardExplanation); ++part) {
        QWidget* widget = w.form->Start()->PartWidget(ludrix::ui::StartPage::Part(part));
        if (!widget || !widget->isVisibleTo(w.form.get())) continue;
        texts.push_back(widget->property("text").toString());
      }
      for (QAction* action : w.form->HelpMenu()->actions())
        if (!action->isSeparator()) texts.push_back(action->text());
      return texts;
    };
    w.form->ChooseLanguage("ENGLISH");
    const std::vector<QString> english = captions();
    QVERIFY(std::find(english.begin(), english.end(), QString("Open an existing project.")) != english.end());
    for (const char* language : {"GERMAN", "POLISH"}) {
      w.form->ChooseLanguage(language);
      const std::vector<QString> translated = captions();
      // Captions are compared position by position, so both lists must be the same length first.
      QCOMPARE(translated.size(), english.size());
      for (size_t i = 0; i < english.size(); ++i)
        QVERIFY2(translated[i] != english[i], qPrintable(QString(language) + ": " + english[i]));
    }
    w.form->ChooseLanguage("GERMAN");
    const std::vector<QString> german = captions();
    QVERIFY(std::find(german.begin(), german.end(), QString("Projekt öffnen")) != german.end());
    QVERIFY(std::find(german.begin(), german.end(), QString("Ein vorhandenes Projekt öffnen.")) != german.end());
  }

  // The wizard's steps switch to their pages; the language file gives
  // their texts.
  void IntroductionWizardSteps() {
    Window w;
    auto* start_button = w.form->findChild<QPushButton*>("StartWizard");
    QVERIFY(start_button);
    start_button->click();
    ludrix::ui::IntroductionWizard* wizard = w.form->Wizard();
    QCOMPARE(wizard->StepCount(), TMainForm::kWizardSteps);
    // The page index shown at each wizard step, one entry per step.
    const int pages[] = {0, 1, 2, 2, 2, 3, 3, 3};
    for (int step = 0; step < TMainForm::kWizardSteps; ++step) {
      QCOMPARE(wizard->Step(), step);
      QCOMPARE(w.form->ActivePageIndex(), pages[step]);
      QVERIFY(!wizard->StepText().isEmpty());
      // Calling NextStep on the last step does not advance, as the check after the loop shows.
      wizard->NextStep();
    }
    // past the last step nothing new shows
    QCOMPARE(wizard->Step(), TMainForm::kWizardSteps - 1);
    QCOMPARE(w.form->ActivePageIndex(), int(TMainForm::kSimulationPage));
    w.form->ChooseLanguage("GERMAN");
    wizard->ShowStep(0);
    QVERIFY(wizard->StepText().startsWith("Willkommen"));
  }

  // The command-line argument opens the project when the window shows.
  void CommandLineOpensTheProject() {
    QTemporaryDir dir;
    std::string path = dir.filePath("start.xml").toStdString();
    // A minimal project with one symbol and empty automaton elements is enough for the form to
    // open and normalise it.
    WriteFile(path,
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?><REGEXP><ALPHABET><ITEM value=\"x\"/></ALPHABET>"
              "<EXPRESSION value=\"xx*\"/><NEA/><NEAminimized/><SIMULATION/></REGEXP>");
    // The path is passed as the window's initial file and opened when the window shows.
    Window w(path);
    TMainForm& form = *w.form;
    QCOMPARE(form.ProjectFile(), path);
    QCOMPARE(form.Normalised(), std::string("xx*"));
    // The window title ends with the project path in square brackets.
    QVERIFY(form.windowTitle().endsWith(QString::fromStdString(" [" + path + "]")));
  }
};

// QTEST_MAIN creates the application and runs each private slot as a test. Each _data slot
// supplies the rows for the test of the same name.
QTEST_MAIN(SorvelWindowTest)
#include "window_test.moc"
