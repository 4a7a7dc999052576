// Kelvane's exports in the window: the Export Image window's formats and
// resolution rule, the files its exports write, the Publish page, the
// hand-overs with their checks and messages (siblings are not installed
// beside the test program, so each one must still write its file and say
// what it could not start), and the unattended export's format.
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>
#include <filesystem>

#include "automaton/automaton_file.h"
#include "automaton_export/latex_documents.h"
#include "automaton_export/regular_grammar.h"
#include "automaton_exports.h"
#include "common/atomic_file.h"
#include "publish_page.h"
#include "ui/image_export_window.h"
#include "unattended_export.h"
#include "window_fixture.h"

namespace kelvane {

using ludrix::ui::ImageExportWindow;
namespace {

// The launches recorded by the window's launcher, one line each:
// program, arguments and folder.
std::vector<std::string> Started(const ludrix::ui::testing::RecordingLauncher& launcher) {
  // Each line is the program followed by its arguments, one space before each; a start of
  // "x-terminal-emulator" with {"-e", "scheme", f} gives "x-terminal-emulator -e scheme f". The
  // tests search these lines for substrings instead of comparing whole starts.
  std::vector<std::string> lines;
  for (const auto& start : launcher.starts) {
    std::string line = start.program;
    for (const std::string& a : start.arguments) line += " " + a;
    lines.push_back(line);
  }
  return lines;
}

// The success flag and error text of ReadWholeFile are dropped, so callers see a failed read only
// through the returned text not matching what they expect.
std::string Read(const QString& path) {
  std::string text, err;
  ludrix::ReadWholeFile(path.toStdString(), &text, &err);
  return text;
}

// A DEA over the single symbol "a" in which q0 is both initial and final and each "a" swaps q0 and
// q1, so it accepts an even count of a's: "" and "aa" are accepted, "a" is not. The layout puts
// both states on the row at 60, q0 at 40 and q1 at 200, which gives the graph and image exports
// something to draw.
void BuildEven(ludrix::TAutomaton& a) {
  a.SetKind(ludrix::kKindDEA);
  a.AddInputSymbol("a");
  ludrix::AStatement* q0 = a.AddState("q0");
  ludrix::AStatement* q1 = a.AddState("q1");
  q0->Layout.Left = 40;
  q1->Layout.Left = 200;
  q0->Layout.Top = q1->Layout.Top = 60;
  q0->Final = true;
  a.Automaton.InitialState = "q0";
  a.AddCondition(a.AddTransition(q0, "q1"), "a");
  a.AddCondition(a.AddTransition(q1, "q0"), "a");
}

// The even-a automaton on the Publish page, which writes its document.
PublishPage* ShowPublishedEven(Window& w) {
  // PageChange is called after ShowPage; the Publish tests then expect the document and its
  // numbered .jpg pictures to already exist in the work folder.
  BuildEven(w.A());
  w.form->ShowPage(TMainForm::kPublishPage);
  w.form->PageChange();
  return w.form->Publish();
}

}  // namespace

class ExportWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before any test function, so every Window made later sees XDG_DATA_HOME pointing at
  // work_, and the Publish document and automaton.ss are written inside that temporary folder
  // instead of the user's data folder.
  void initTestCase() {
    // The work folder (Publish page, Scheme file) goes to a folder of the test.
    QVERIFY(work_.isValid());
    qputenv("XDG_DATA_HOME", work_.path().toUtf8());
  }

  // The format indices used below follow the list checked here: 3 is PNG, 4 is SVG and 7 is
  // Graphviz DOT. SVG shows 150 and disables the resolution box, and going back to PNG restores
  // the 300 chosen before it. The Table target offers only six formats, and the chosen 300 carries
  // over to it.
  void formatsAndTheResolutionRule() {
    Window w;
    ImageExportWindow* win = w.form->ExportWindow();
    w.form->OpenExportWindow(ExportTarget::Graph);
    QStringList entries;
    for (int i = 0; i < win->FormatBox()->count(); ++i) entries << win->FormatBox()->itemText(i);
    QCOMPARE(entries, QStringList({"JPEG", "BMP", "GIF (transparent)", "PNG", "SVG", "EPS", "TikZ (LaTeX)",
                                   "Graphviz DOT", "JFLAP"}));
    QCOMPARE(win->FormatBox()->currentIndex(), 0);
    QVERIFY(win->ResolutionBox()->isEnabled());
    QCOMPARE(win->ResolutionBox()->currentText(), QString("72"));
    win->ResolutionBox()->setCurrentText("300");
    win->FormatBox()->setCurrentIndex(4);  // SVG
    QCOMPARE(win->ResolutionBox()->currentText(), QString("150"));
    QVERIFY(!win->ResolutionBox()->isEnabled());
    win->FormatBox()->setCurrentIndex(3);  // PNG: the chosen resolution is back
    QCOMPARE(win->ResolutionBox()->currentText(), QString("300"));
    QVERIFY(win->ResolutionBox()->isEnabled());
    w.form->OpenExportWindow(ExportTarget::Table);
    QCOMPARE(win->FormatBox()->count(), 6);
    QCOMPARE(win->FormatBox()->itemText(4), QString("LaTeX (File)"));
    QCOMPARE(win->FormatBox()->itemText(5), QString("LaTeX (Clipboard)"));
    QCOMPARE(win->ResolutionBox()->currentText(), QString("300"));
    win->hide();
  }

  void exportsWriteTheirFiles() {
    Window w;
    BuildEven(w.A());
    QTemporaryDir dir;
    ImageExportWindow* win = w.form->ExportWindow();
    // PNG at 72 and 150 dpi; the name typed without extension gets it.
    w.form->OpenExportWindow(ExportTarget::Graph);
    win->FormatBox()->setCurrentIndex(3);
    win->ResolutionBox()->setCurrentText("72");
    // The name has no extension, so the export is expected to add ".png", which is why the file is
    // later read as small.png.
    w.dialogs.save_answers.push_back(dir.filePath("small").toStdString());
    QVERIFY(win->Export());
    QVERIFY(!win->isVisible());
    w.form->OpenExportWindow(ExportTarget::Graph);
    win->FormatBox()->setCurrentIndex(3);
    win->ResolutionBox()->setCurrentText("150");
    w.dialogs.save_answers.push_back(dir.filePath("large.png").toStdString());
    QVERIFY(win->Export());
    const QImage small(dir.filePath("small.png")), large(dir.filePath("large.png"));
    QVERIFY(!small.isNull() && !large.isNull());
    // 150 / 72 is about 2.08, so a margin of 1.8 allows for rounding and margins in the rendered
    // width while still proving the resolution was used.
    QVERIFY(large.width() > 1.8 * small.width());
    QCOMPARE(w.dialogs.filters.back(), std::string("PNG|*.png"));
    // DOT, then the table as LaTeX file and on the clipboard.
    w.form->OpenExportWindow(ExportTarget::Graph);
    win->FormatBox()->setCurrentIndex(7);
    w.dialogs.save_answers.push_back(dir.filePath("g.dot").toStdString());
    QVERIFY(win->Export());
    QVERIFY(Read(dir.filePath("g.dot")).rfind("digraph automaton {", 0) == 0);
    w.form->OpenExportWindow(ExportTarget::Table);
    win->FormatBox()->setCurrentIndex(4);
    w.dialogs.save_answers.push_back(dir.filePath("t.tex").toStdString());
    QVERIFY(win->Export());
    QCOMPARE(Read(dir.filePath("t.tex")), ludrix::LatexFileText(ludrix::TableLatex(w.A())));
    // The number of dialogs asked so far; the clipboard format must not open a save dialog, so the
    // count has to stay the same after that export.
    const size_t asked = w.dialogs.filters.size();
    w.form->OpenExportWindow(ExportTarget::Definition);
    win->FormatBox()->setCurrentIndex(5);
    QVERIFY(win->Export());
    QCOMPARE(w.dialogs.filters.size(), asked);  // no dialog for the clipboard
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), ludrix::DefinitionLatex(w.A()));
    QCOMPARE(w.prompter.messages.back(), std::string(ludrix::kMessageLatexInClipboard));
    // A cancelled dialog writes nothing.
    w.form->OpenExportWindow(ExportTarget::Graph);
    // No save answer is queued, so the dialog comes back cancelled and Export must report false.
    QVERIFY(!win->Export());
    // The automaton without its layout.
    w.dialogs.save_answers.push_back(dir.filePath("plain.xml").toStdString());
    // The fourth entry of the Export menu writes the automaton file; the checks require its STATE
    // elements but no LAYOUT element.
    w.form->ExportMenu()->actions().at(3)->trigger();
    const std::string plain = Read(dir.filePath("plain.xml"));
    QVERIFY(plain.find("<STATE name=\"q0\"") != std::string::npos);
    QVERIFY(plain.find("<LAYOUT") == std::string::npos);
  }

  void publishPageShowsTheSavedDocument() {
    Window w;
    PublishPage* page = ShowPublishedEven(w);
    const QString file = QString::fromStdString(page->DocumentFile());
    QVERIFY(file.startsWith(work_.path()));
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(QFileInfo::exists(file + "1.jpg"));
    const QString shown = page->View()->toPlainText();
    QVERIFY2(shown.contains("Transition Graph:"), qPrintable(shown));
    QVERIFY(shown.contains("DEA"));
    // "Export as HTML": the GIF question, then the page with GIF pictures.
    QTemporaryDir dir;
    // Yes answers the GIF question. The typed name "page" gets ".html", and the pictures are named
    // after the whole file name, such as page.html1.gif through page.html3.gif.
    w.prompter.answers.push_back(ludrix::Answer::Yes);
    w.dialogs.save_answers.push_back(dir.filePath("page").toStdString());
    page->HtmlButton()->click();
    QVERIFY(Read(dir.filePath("page.html")).find("<img src=\"page.html1.gif\">") != std::string::npos);
    QVERIFY(QFileInfo::exists(dir.filePath("page.html3.gif")));
    QVERIFY(w.prompter.questions.back().find("GIF images") != std::string::npos);
  }

  // "Change Font": the dialog starts at the graph's font; the chosen family
  // redraws the page's graph and definition pictures, and a cancelled
  // dialog changes nothing.
  void changeFontRedrawsThePictures() {
    Window w;
    PublishPage* page = ShowPublishedEven(w);
    const QString file = QString::fromStdString(page->DocumentFile());
    const std::string graph = Read(file + "1.jpg"), definition = Read(file + "2.jpg");
    // No font answer is queued yet, so this dialog is cancelled; it must still start at Arial and
    // leave the graph picture byte for byte unchanged.
    page->FontButton()->click();  // cancelled
    QCOMPARE(w.dialogs.font_presets.back(), std::string("Arial"));
    QCOMPARE(Read(file + "1.jpg"), graph);
    w.dialogs.font_answers.push_back("DejaVu Sans Mono");
    page->FontButton()->click();
    QVERIFY(Read(file + "1.jpg") != graph);
    QVERIFY(Read(file + "2.jpg") != definition);
    // The third dialog must start at the family chosen by the second one.
    page->FontButton()->click();
    QCOMPARE(w.dialogs.font_presets.back(), std::string("DejaVu Sans Mono"));
  }

  void handOversWriteTheirFilesAndSayWhatIsMissing() {
    Window w;
    BuildEven(w.A());
    QTemporaryDir dir, no_siblings;
    // The sibling folder is an empty temporary folder, so no sibling program is found; each
    // hand-over must still write its file, leave a message, and start nothing, as checked by the
    // empty launcher after the three exports.
    w.form->Exports().sibling_folder = no_siblings.path().toStdString() + "/";
    // The project file gives the proposals; Save makes it a.xml.
    w.dialogs.save_answers.push_back(dir.filePath("a.xml").toStdString());
    QVERIFY(w.form->SaveProjectAs());
    const std::string project = dir.filePath("a.xml").toStdString();
    // Each proposal is the project's path without ".xml" plus a suffix: a.xml gives a_grammar,
    // a_regexp and a_quenby.xml. The grammar export then adds ".txt" and ends its text with
    // "\r\n".
    QCOMPARE(GrammarProposal(project), dir.filePath("a_grammar").toStdString());
    QCOMPARE(RegExpProposal(project), dir.filePath("a_regexp").toStdString());
    QCOMPARE(QuenbyProposal(project), dir.filePath("a_quenby.xml").toStdString());

    w.form->PageChange();
    QVERIFY(w.form->ExportGrammarTool()->isEnabled());
    QVERIFY(w.form->ExportRegExpTool()->isEnabled());
    QVERIFY(w.form->ExportCompilerTool()->isEnabled());

    w.dialogs.save_answers.push_back(GrammarProposal(project));
    w.form->ExportGrammarTool()->trigger();
    QCOMPARE(Read(dir.filePath("a_grammar.txt")), ludrix::RegularGrammarText(w.A()) + "\r\n");
    QVERIFY2(w.prompter.messages.back().find("Tarnik is not installed") != std::string::npos,
             w.prompter.messages.back().c_str());

    w.dialogs.save_answers.push_back(RegExpProposal(project));
    w.form->ExportRegExpTool()->trigger();
    const std::string sorvel = Read(dir.filePath("a_regexp.xml"));
    QVERIFY2(sorvel.find("<ALPHABET>\r\n <ITEM value=\"a\"/>\r\n</ALPHABET>") != std::string::npos, sorvel.c_str());
    QVERIFY(sorvel.find("<EXPRESSION value=\"") != std::string::npos);
    QVERIFY(w.prompter.messages.back().find("Sorvel") != std::string::npos);

    w.dialogs.save_answers.push_back(QuenbyProposal(project));
    w.form->ExportCompilerTool()->trigger();
    QVERIFY(Read(dir.filePath("a_quenby.xml")).find("<QUENBY>") != std::string::npos);
    QVERIFY(w.prompter.messages.back().find("Quenby") != std::string::npos);
    QVERIFY(w.launcher.starts.empty());

    // The Scheme environment, found: automaton.ss in the work folder.
    w.form->Exports().scheme_code = [](ludrix::TAutomaton&) { return std::vector<std::string>{"(define (run) #t)"}; };
    w.form->Exports().find_scheme = [](const std::string& file) {
      return SchemeLaunch{"/usr/bin/x-terminal-emulator", {"-e", "scheme", file}};
    };
    QVERIFY(w.form->Exports().ExportScheme());
    QCOMPARE(w.launcher.starts.size(), size_t(1));
    QVERIFY(Started(w.launcher)[0].find("-e scheme " + work_.path().toStdString()) != std::string::npos);
    QVERIFY(Started(w.launcher)[0].find("automaton.ss") != std::string::npos);
    // Not found: the dialog asks; cancelled, nothing more happens.
    w.form->Exports().find_scheme = [](const std::string&) { return SchemeLaunch{}; };
    QVERIFY(!w.form->Exports().ExportScheme());
    QCOMPARE(w.launcher.starts.size(), size_t(1));
  }

  // A Turing machine disables all three hand-over tools, and calling ExportCompiler directly is
  // still refused with its message. Switching the same automaton to NKA enables the grammar tool,
  // but a push of three symbols exceeds the allowed two, so ExportGrammar refuses and g.txt is
  // never written.
  void handOverChecks() {
    Window w;
    QTemporaryDir dir;
    // A Turing machine: no grammar, expression or compiler.
    w.A().SetKind(ludrix::kKindTM);
    w.A().AddState("q0");
    w.A().Automaton.InitialState = "q0";
    w.form->PageChange();
    QVERIFY(!w.form->ExportGrammarTool()->isEnabled());
    QVERIFY(!w.form->ExportRegExpTool()->isEnabled());
    QVERIFY(!w.form->ExportCompilerTool()->isEnabled());
    QVERIFY(!w.form->Exports().ExportCompiler());
    QCOMPARE(w.prompter.messages.back(), std::string("This feature is only supported for DEA, NEA and Moore!"));
    // A push of three symbols: the message, and no file.
    w.A().SetKind(ludrix::kKindNKA);
    w.A().AddInputSymbol("a");
    w.A().AddStackSymbol("A");
    ludrix::ACondition* c = w.A().AddCondition(w.A().AddTransition(w.A().FindState("q0"), "q0"), "a");
    c->TopOfStack = "A";
    c->Write = "AAA";
    w.form->PageChange();
    QVERIFY(w.form->ExportGrammarTool()->isEnabled());
    w.dialogs.save_answers.push_back(dir.filePath("g").toStdString());
    QVERIFY(!w.form->Exports().ExportGrammar());
    QVERIFY(w.prompter.messages.back().find("maximum multible push of 2") != std::string::npos);
    QVERIFY(!QFileInfo::exists(dir.filePath("g.txt")));
  }

  void unattendedExportWritesTheFormatOfTheExtension() {
    // The format comes from the extension regardless of case, and an unknown extension such as
    // ".out" falls back to JPEG.
    QCOMPARE(UnattendedFormat("a.png"), ludrix::ImageFormat::Png);
    QCOMPARE(UnattendedFormat("a.PNG"), ludrix::ImageFormat::Png);
    QCOMPARE(UnattendedFormat("a.bmp"), ludrix::ImageFormat::Bmp);
    QCOMPARE(UnattendedFormat("a.gif"), ludrix::ImageFormat::Gif);
    QCOMPARE(UnattendedFormat("a.jpeg"), ludrix::ImageFormat::Jpeg);
    QCOMPARE(UnattendedFormat("a.out"), ludrix::ImageFormat::Jpeg);
    QTemporaryDir dir;
    ludrix::TAutomaton a;
    BuildEven(a);
    const std::string input = dir.filePath("even.xml").toStdString();
    std::string err;
    QVERIFY(ludrix::SaveAutomatonFile(a, input, &err));
    // Each file's leading bytes are compared with the signature of the format its extension picks;
    // "even.pic" has no known extension, so it must come out as JPEG, as a.out does above.
    const std::vector<std::pair<QString, QByteArray>> cases = {
        {"even.png", "\x89PNG"}, {"even.bmp", "BM"}, {"even.gif", "GIF8"}, {"even.pic", "\xFF\xD8\xFF"}};
    for (const auto& [name, magic] : cases) {
      QVERIFY(RunUnattendedExport(input, dir.filePath(name).toStdString()));
      QFile file(dir.filePath(name));
      QVERIFY(file.open(QIODevice::ReadOnly));
      QVERIFY2(file.read(magic.size()) == magic, qPrintable(name));
    }
  }

 private:
  // One temporary folder for the whole test object, shared by every test function and removed when
  // the object is destroyed; initTestCase checks it was created.
  QTemporaryDir work_;
};

}  // namespace kelvane

// QTEST_MAIN creates the application and runs each private slot in declaration order; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(kelvane::ExportWindowTest)
#include "export_window_test.moc"
