// The documents for other programs and tools: the compiler-compiler
// project, JFLAP files, Graphviz DOT, the HTML page with its pictures, and
// the pictures themselves.  User text must not break out of any of them:
// a state named "<script>" or "}\end{document}" stays a label.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "automaton/automaton_dump.h"
#include "automaton/automaton_xml.h"
#include "automaton/finite_automaton_support.h"
#include "automaton_export/automaton_export.h"
#include "automaton_export/document_escape.h"
#include "automaton_export/document_pictures.h"
#include "automaton_export/export_fixtures.h"
#include "automaton_export/graph_formats.h"
#include "automaton_export/latex_documents.h"
#include "automaton_export/quenby_project_export.h"
#include "common/atomic_file.h"
#include "common/html_escape.h"
#include "quenby/compiler_generation.h"
#include "quenby/quenby.h"

namespace ludrix {
namespace {

namespace fs = std::filesystem;
using testing::Build;
using testing::BuildSample;

// A fresh folder under the system temp directory for each instance, named after the process id and
// a counter, and removed with everything in it when the instance goes away.
class TempDir {
 public:
  TempDir() {
    // The counter is shared by every TempDir in the process, so two folders made in one test get
    // different names.
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("automaton_export_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload is used so the removal reports failure through ec instead of
    // throwing from the destructor.
    fs::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// The read error is dropped; callers only compare the contents, so a failed read shows up as a
// mismatch in what was read.
std::string Read(const std::string& path) {
  std::string text, err;
  ReadWholeFile(path, &text, &err);
  return text;
}

// --- escaping: no user text reaches any output unescaped.

TEST(Escaping, HostileNamesStayLabelsInEveryFormat) {
  for (const std::string& kind : testing::AllKinds()) {
    TAutomaton a;
    BuildSample(a, kind, true);
    SilentPrompter silent;
    TAutomatonExport exporter(a, silent);
    const std::string html = exporter.HtmlPage("page.htm", "jpg");
    EXPECT_EQ(html.find("<script>"), std::string::npos) << kind;
    // The raw tag must be missing for every kind, but its escaped form is required only on the DEA
    // and NEA pages.
    if (kind == kKindDEA || kind == kKindNEA) EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos) << kind;
    for (const std::string& latex : {DefinitionLatex(a), TableLatex(a), TikzPicture(a)}) {
      // Neither the plain command nor a half-escaped "\end\{document" may survive in any of the
      // three LaTeX outputs.
      EXPECT_EQ(latex.find("\\end{document}"), std::string::npos) << kind;
      EXPECT_EQ(latex.find("\\end\\{document"), std::string::npos) << kind;
    }
    const std::string dot = DotGraph(a);
    // In DOT the text stays inside the quoted label, with its backslash doubled.
    EXPECT_NE(dot.find("[label=\"}\\\\end{document}"), std::string::npos) << dot;
  }
  EXPECT_EQ(HtmlEscape("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;");
  EXPECT_EQ(HtmlMarkupName("<q>_1"), "&lt;q&gt;<sub>1</sub>");
  // DotString escapes the quote and the backslash and turns the newline into a space.
  EXPECT_EQ(DotString("a\"b\\c\nd"), "\"a\\\"b\\\\c d\"");
}

// --- Graphviz accepts every graph.

TEST(Dot, GraphvizReadsTheGraphOfEveryKindAndEveryTestFile) {
  // The test is skipped when no dot program is on the path.
  if (std::system("command -v dot >/dev/null 2>&1") != 0) GTEST_SKIP() << "Graphviz is not installed";
  TempDir dir;
  std::vector<std::string> graphs;
  for (const std::string& kind : testing::AllKinds()) {
    for (bool hostile : {false, true}) {
      TAutomaton a;
      BuildSample(a, kind, hostile);
      graphs.push_back(DotGraph(a));
    }
  }
  // Corpus files that load add their graphs too; files that fail to load are passed over.
  for (const std::string& file : testing::CorpusFiles()) {
    TAutomaton a;
    std::string err;
    if (LoadAutomatonFile(file, a, &err)) graphs.push_back(DotGraph(a));
  }
  // One dot run reads every graph of the file.
  std::string all;
  for (const std::string& g : graphs) all += g;
  // All graphs go into one file so that a single dot run handles them; dot writes one SVG document
  // per graph it reads.
  ASSERT_TRUE(WriteFileAtomically(dir.File("all.dot"), all, nullptr));
  // The paths are wrapped in single quotes for the shell, and stderr is kept in errors.txt for the
  // failure message.
  const std::string command = "dot -Tsvg '" + dir.File("all.dot") + "' >'" + dir.File("all.svg") + "' 2>'" +
                              dir.File("errors.txt") + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << Read(dir.File("errors.txt"));
  const std::string svg = Read(dir.File("all.svg"));
  size_t count = 0;
  for (size_t at = 0; (at = svg.find("<svg", at)) != std::string::npos; ++at) ++count;
  // One "<svg" per graph shows that no graph was dropped.
  EXPECT_EQ(count, graphs.size());
  EXPECT_NE(svg.find("&lt;script&gt;"), std::string::npos);
  // "q_1" is drawn as q with a subscript 1, not as the text q_1.
  EXPECT_NE(svg.find("baseline-shift=\"sub\""), std::string::npos);
  // The markup must not survive as literal text between tags.
  EXPECT_EQ(svg.find(">q_1<"), std::string::npos);
  // dot may not even warn.
  EXPECT_EQ(Read(dir.File("errors.txt")), "");
}

TEST(Dot, NameMarkupBecomesSubscriptsAndSuperscripts) {
  struct Case {
    const char* name;
    const char* suffix;
    const char* label;
  };
  // Plain names become quoted strings. A name with _ or ^ becomes an HTML-like label in angle
  // brackets, where a later ^ or _ nests inside the earlier one. Inside such a label, &, <, > and
  // " are escaped, including those in the suffix.
  const Case cases[] = {
      {"q0", "", "\"q0\""},
      {"q0", "/x", "\"q0/x\""},
      {"q_0", "", "<q<SUB>0</SUB>>"},
      {"q_1^2", "", "<q<SUB>1<SUP>2</SUP></SUB>>"},
      {"x^n_i", "/1", "<x<SUP>n<SUB>i</SUB></SUP>/1>"},
      {"a&b_<x>", "/o\"", "<a&amp;b<SUB>&lt;x&gt;</SUB>/o&quot;>"},
  };
  for (const auto& c : cases) EXPECT_EQ(DotNameLabel(c.name, c.suffix), c.label) << c.name;
  TAutomaton a;
  Build(a, kKindDEA, {"a"}, "q_0>q_1:a", {"q_1"});
  const std::string dot = DotGraph(a);
  // Nodes are named s0, s1, and so on, not after the states, so the raw "q_0" appears nowhere in
  // the graph.
  EXPECT_NE(dot.find("s0 [label=<q<SUB>0</SUB>>"), std::string::npos) << dot;
  EXPECT_EQ(dot.find("q_0"), std::string::npos) << dot;
}

// --- JFLAP: what the import reads comes back unchanged.

std::string ImportDump(const std::string& jflap, std::string* err) {
  // Imports JFLAP text and returns the model dump plus each state's position as name@left,top. Two
  // imports can then be compared in content and layout. A failed import gives "", so two failed
  // imports also compare equal.
  TAutomaton a;
  TAutomatonXML xml(a);
  if (!xml.ImportJFLAPText(jflap, err)) return "";
  std::string positions;
  for (const auto& s : a.Automaton.States)
    positions += s->Name + "@" + std::to_string(s->Layout.Left) + "," + std::to_string(s->Layout.Top) + " ";
  return Dump(a) + positions;
}

TEST(Jflap, RoundTripOfEveryJflapFileOfTheTestData) {
  int files = 0;
  for (const std::string& file : testing::CorpusFiles()) {
    if (fs::path(file).extension() != ".jff") continue;
    std::string err;
    const std::string original = Read(file);
    TAutomaton a;
    TAutomatonXML xml(a);
    // Only a Turing machine file may fail the import.
    if (!xml.ImportJFLAPText(original, &err)) {
      // The import reads finite automata only; a Turing machine file is
      // written back with its type.
      EXPECT_NE(original.find("<type>turing</type>"), std::string::npos) << file;
      continue;
    }
    ++files;
    std::string exported;
    ASSERT_TRUE(JflapText(a, &exported, &err)) << err;
    // Importing the exported text must give the same dump and positions as importing the original
    // file.
    EXPECT_EQ(ImportDump(exported, &err), ImportDump(original, &err)) << file << "\n" << exported;
  }
  // At least two finite-automaton .jff files must be in the corpus, or the loop proves little.
  EXPECT_GE(files, 2);
}

// JFLAP's pushdown automata start with "Z" on the stack: our initial stack
// symbol becomes "Z" in every pop and push, and a stack symbol "Z" of ours
// takes the initial symbol's place, so no two symbols merge.
TEST(Jflap, PushdownBottomBecomesZ) {
  // The initial stack character is "#" and "Z" is a stack symbol of its own. The two swap in the
  // export: pop "#" with push "ABZ#" becomes pop Z with push AB#Z. Pop "Z" with push EPSILON
  // becomes pop # with an empty push.
  TAutomaton a;
  TAutomatonXML xml(a);
  std::string err;
  ASSERT_TRUE(
      xml.LoadFromText("<?xml version=\"1.0\"?><AUTOMATON><TYPE value=\"NKA\"/>"
                       "<ALPHABET><ITEM value=\"a\"/></ALPHABET>"
                       "<STACKALPHABET><ITEM value=\"#\"/><ITEM value=\"Z\"/><ITEM value=\"AB\"/></STACKALPHABET>"
                       "<STATE name=\"p\" finalstate=\"true\"><TRANSITION target=\"p\">"
                       "<LABEL read=\"a\" topofstack=\"#\" write=\"ABZ#\"/>"
                       "<LABEL read=\"a\" topofstack=\"Z\" write=\"EPSILON\"/>"
                       "</TRANSITION></STATE><INITIALSTATE value=\"p\"/><STACKINITIALCHAR value=\"#\"/></AUTOMATON>",
                       &err))
      << err;
  std::string text;
  ASSERT_TRUE(JflapText(a, &text, &err)) << err;
  EXPECT_NE(text.find("<pop>Z</pop><push>AB#Z</push>"), std::string::npos) << text;
  EXPECT_NE(text.find("<pop>#</pop><push/>"), std::string::npos) << text;
}

TEST(Jflap, ImportOfExportEqualsRandomFiniteAutomata) {
  // The fixed seed 77 makes the 30 rounds the same on every run.
  std::mt19937 rng(77);
  for (int round = 0; round < 30; ++round) {
    TAutomaton a;
    // The state count cycles from 1 to 6, and the two flags alternate on different cycles (every
    // 2nd and every 3rd round).
    testing::BuildRandom(a, rng, 1 + round % 6, {"a", "b"}, round % 2 == 0, round % 3 == 0);
    for (auto& s : a.Automaton.States) {
      // Positions are random below 900 by 700 so the check at 728 sees the JFLAP coordinates
      // carried over.
      s->Layout.Left = static_cast<int32_t>(rng() % 900);
      s->Layout.Top = static_cast<int32_t>(rng() % 700);
    }
    std::string text, err;
    ASSERT_TRUE(JflapText(a, &text, &err));
    TAutomaton back;
    TAutomatonXML xml(back);
    ASSERT_TRUE(xml.ImportJFLAPText(text, &err)) << err;
    // The import makes every automaton an NEA with the symbols it saw.
    a.Automaton.Kind = kKindNEA;
    a.PurgeUnknownReads();
    back.Automaton.Kind = kKindNEA;
    // Both automata must accept the same words from the set testing::Words builds over a and b
    // with length bound 5.
    EXPECT_EQ(testing::Language(back, testing::Words({"a", "b"}, 5)),
              testing::Language(a, testing::Words({"a", "b"}, 5)));
    for (const auto& s : a.Automaton.States) {
      // Each original state must be found by its name, with the same position and finality.
      const AStatement* t = back.FindState(s->Name);
      ASSERT_TRUE(t) << s->Name;
      EXPECT_EQ(t->Layout.Left, s->Layout.Left);
      EXPECT_EQ(t->Layout.Top, s->Layout.Top);
      EXPECT_EQ(t->Final, s->Final);
    }
  }
}

TEST(Jflap, PushdownAndTuringMachines) {
  TAutomaton pda;
  BuildSample(pda, kKindNKA, false);
  std::string text, err;
  ASSERT_TRUE(JflapText(pda, &text, &err));
  EXPECT_NE(text.find("<type>pda</type>"), std::string::npos);
  // the sample starts with "A" on the stack, JFLAP with "Z": the two trade places
  EXPECT_NE(text.find("<pop>A</pop><push>ZA</push>"), std::string::npos) << text;
  EXPECT_NE(text.find("<push/>"), std::string::npos);  // EPSILON is the empty element
  TAutomaton tm;
  BuildSample(tm, kKindTM, false);
  ASSERT_TRUE(JflapText(tm, &text, &err));
  EXPECT_NE(text.find("<type>turing</type>"), std::string::npos);
  // The blank (the initial character) is the empty element, N is JFLAP's S.
  EXPECT_NE(text.find("<read/><write>"), std::string::npos) << text;
  EXPECT_NE(text.find("<move>R</move>"), std::string::npos);
  EXPECT_NE(text.find("<move>S</move>"), std::string::npos);
  // Named states that are no "q" + number keep their names beside numeric ids.
  TAutomaton hostile;
  BuildSample(hostile, kKindDEA, true);
  ASSERT_TRUE(JflapText(hostile, &text, &err));
  // The hostile DEA sample's name stays in the name attribute beside a numeric id and is
  // XML-escaped there.
  EXPECT_NE(text.find("id=\"1\" name=\"}\\end{document}\""), std::string::npos) << text;
  EXPECT_NE(text.find("name=\"&lt;script&gt;\""), std::string::npos);
}

// --- the compiler-compiler project.

TEST(QuenbyProject, LoadsAndItsLL1CheckRuns) {
  // Only DEA, NEA and MOORE are exported as a project here, each with plain and hostile names.
  for (const std::string& kind : {kKindDEA, kKindNEA, kKindMOORE}) {
    for (bool hostile : {false, true}) {
      TAutomaton a;
      BuildSample(a, kind, hostile);
      RecordingPrompter prompter;
      quenby::TQuenby q(prompter);
      std::string err;
      ASSERT_TRUE(q.LoadFromText(QuenbyProjectText(a), &err)) << err;
      // The loaded project has one token per input symbol and one rule per state.
      EXPECT_EQ(q.Scanner.Tokens.size(), a.Automaton.Alphabet.size());
      EXPECT_EQ(q.Parser.Rules.size(), a.Automaton.States.size());
      // The hostile first state's name comes out as "q_1", and every rule name must pass
      // quenby::IsValidName.
      EXPECT_EQ(q.Parser.Rules.front()->Name, hostile ? "q_1" : "q0");
      for (const auto& rule : q.Parser.Rules) EXPECT_TRUE(quenby::IsValidName(rule->Name)) << rule->Name;
      quenby::TCompilerGenerator gen(q);
      gen.CheckLL1();
      // The LL(1) check writes to the log for every sample.
      EXPECT_FALSE(gen.Log.empty()) << kind;
    }
  }
  // "+" has character code 43, which gives the token name. Its expression escapes the regex
  // operators "+" and "|".
  EXPECT_EQ(QuenbyTokenName("+"), "T_Char43");
  EXPECT_EQ(QuenbyTokenExpression("+"), "\\+");
  EXPECT_EQ(QuenbyTokenExpression("a|b"), "a\\|b");
}

TEST(QuenbyProject, RulesMirrorTheMoves) {
  TAutomaton a;
  // q1 is the only final state.
  Build(a, kKindDEA, {"a", "b"}, "q0>q1:a q1>q1:b q1>q2:a", {"q1"});
  const std::string text = QuenbyProjectText(a);
  RecordingPrompter prompter;
  quenby::TQuenby q(prompter);
  ASSERT_TRUE(q.LoadFromText(text, nullptr));
  std::vector<std::string> sides;
  for (const auto& rule : q.Parser.Rules)
    for (const auto& side : rule->RightSides) sides.push_back(rule->Name + " -> " + q.Parser.RightSideText(*side));
  // A move to a final state gives two sides, token plus target and token alone, so q0>q1:a gives
  // "T_a q1" and "T_a". The move to q2, which is not final, gives only "T_a q2", and q2, having no
  // moves, gets one empty side.
  const std::vector<std::string> expected = {"q0 -> T_a q1", "q0 -> T_a",    "q1 -> T_b q1",
                                             "q1 -> T_b",    "q1 -> T_a q2", "q2 -> "};
  EXPECT_EQ(sides, expected);
}

// --- the HTML page and the pictures.

TEST(HtmlPage, PicturesBesideThePageUnderTheNamesThePageUses) {
  TempDir dir;
  TAutomaton a;
  Build(a, kKindDEA, {"a", "b"}, "q0>q1:a q1>q0:b", {"q1"});
  SilentPrompter silent;
  TAutomatonExport exporter(a, silent);
  std::string err;
  ASSERT_TRUE(exporter.ExportHTML(dir.File("page.htm"), false, &err)) << err;
  const std::string page = Read(dir.File("page.htm"));
  // The pictures are named after the page file plus 1, 2 or 3 and the extension, and are written
  // beside the page.
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "page.htm" + std::to_string(i) + ".jpg";
    EXPECT_FALSE(QImage(QString::fromStdString(dir.File(name))).isNull()) << name;
    EXPECT_NE(page.find("<img src=\"" + name + "\">"), std::string::npos) << name;
  }
  EXPECT_NE(page.find("Grammar:"), std::string::npos);
  EXPECT_NE(page.find("RegExp:"), std::string::npos);
  EXPECT_NE(page.find("Transition Table:"), std::string::npos);
  // The page uses CRLF line ends.
  EXPECT_NE(page.find("\r\n"), std::string::npos);
  // State names and expressions are UTF-8; the page says so.
  EXPECT_EQ(page.rfind("<html><head><meta charset=\"utf-8\"></head><body>\r\n", 0), 0u);

  // The second argument true switches the pictures to GIF. In src the space and # of the file name
  // are percent-encoded as %20 and %23, while the file on disk keeps its name.
  ASSERT_TRUE(exporter.ExportHTML(dir.File("my page#1.html"), true, &err)) << err;
  EXPECT_TRUE(fs::exists(dir.File("my page#1.html2.gif")));
  EXPECT_NE(Read(dir.File("my page#1.html")).find("<img src=\"my%20page%231.html2.gif\">"), std::string::npos);

  TAutomaton moore;
  BuildSample(moore, kKindMOORE, false);
  TAutomatonExport moore_export(moore, silent);
  const std::string moore_page = moore_export.HtmlPage("m.htm", "jpg");
  // The Moore page has no grammar and no regular expression sections.
  EXPECT_EQ(moore_page.find("Grammar:"), std::string::npos);
  EXPECT_EQ(moore_page.find("RegExp:"), std::string::npos);
  TAutomaton pda;
  BuildSample(pda, kKindDKA, false);
  TAutomatonExport pda_export(pda, silent);
  EXPECT_NE(pda_export.HtmlPage("p.htm", "jpg").find("Transitions:"), std::string::npos);
}

TEST(HtmlPage, APictureTooLargeForItsFormatLeavesNoOldPictureBehind) {
  // Thirty states with long names make a definition line wider than any
  // JPEG can be; an older picture of that name must not stay on the page.
  TempDir dir;
  TAutomaton a;
  a.SetKind(kKindDEA);
  a.AddInputSymbol("a");
  for (int i = 0; i < 30; ++i) a.AddState("state" + std::to_string(i) + std::string(400, 'x'));
  a.Automaton.InitialState = a.Automaton.States[0]->Name;
  // A stale file under the name the definition picture would get is put there first.
  ASSERT_TRUE(WriteFileAtomically(dir.File("page.htm2.jpg"), "an older picture", nullptr));
  SilentPrompter silent;
  TAutomatonExport exporter(a, silent);
  std::string err;
  std::vector<std::string> skipped;
  // The export as a whole still succeeds. The picture that could not be made is listed in skipped
  // instead of failing the page.
  ASSERT_TRUE(exporter.ExportHTML(dir.File("page.htm"), false, &err, &skipped)) << err;
  EXPECT_FALSE(fs::exists(dir.File("page.htm2.jpg")));
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_NE(skipped[0].find("page.htm2.jpg: The picture would be "), std::string::npos) << skipped[0];
  // The message quotes 65500, the size limit the export checks for JPEG.
  EXPECT_NE(skipped[0].find("65500"), std::string::npos) << skipped[0];
  EXPECT_TRUE(fs::exists(dir.File("page.htm1.jpg")));
  EXPECT_TRUE(fs::exists(dir.File("page.htm3.jpg")));
  // On its own, the definition picture fails in JPEG and leaves no file, while the same picture as
  // PNG succeeds.
  EXPECT_FALSE(exporter.ExportDefinitionPicture(ImageFormat::Jpeg, dir.File("d.jpg"), 1.0f, &err));
  EXPECT_FALSE(fs::exists(dir.File("d.jpg")));
  EXPECT_TRUE(exporter.ExportDefinitionPicture(ImageFormat::Png, dir.File("d.png"), 1.0f, &err)) << err;
}

TEST(Pictures, FilesSayTheResolutionTheyWereMadeFor) {
  TempDir dir;
  TAutomaton a;
  BuildSample(a, kKindDEA, false);
  SilentPrompter silent;
  TAutomatonExport exporter(a, silent);
  for (const char* name : {"g.jpg", "g.png", "g.bmp"}) {
    for (int dpi : {72, 300}) {
      ImageFormat format;
      ASSERT_TRUE(ImageFormatFromPath(name, &format));
      std::string err;
      const std::string file = dir.File(std::to_string(dpi) + name);
      // The scale is dpi / 72, so 300 dpi renders at about 4.17 times the 72 dpi size.
      ASSERT_TRUE(exporter.ExportTablePicture(format, file, dpi / 72.0f, &err)) << err;
      const QImage read(QString::fromStdString(file));
      // Dots per meter times 0.0254 gives dots per inch; the tolerance of 1 covers rounding to
      // whole dots per meter.
      EXPECT_NEAR(read.dotsPerMeterX() * 0.0254, dpi, 1) << file;
      EXPECT_NEAR(read.dotsPerMeterY() * 0.0254, dpi, 1) << file;
    }
  }
}

TEST(Pictures, EveryKindAndTheResolutionScalesThem) {
  for (const std::string& kind : testing::AllKinds()) {
    TAutomaton a;
    BuildSample(a, kind, true);
    QImage definition = RenderDefinitionPicture(a, 1.0f);
    QImage table = RenderTablePicture(a, 1.0f);
    ASSERT_FALSE(definition.isNull()) << kind;
    ASSERT_FALSE(table.isNull()) << kind;
    EXPECT_GT(definition.width(), 200) << kind;
    EXPECT_GT(table.height(), 40) << kind;
    // 300 dpi is about four times 72 dpi.
    QImage large = RenderTablePicture(a, 300.0f / 72);
    // The bounds of 3 to 5 times the 72 dpi width bracket the scale of about 4.17.
    EXPECT_GT(large.width(), 3 * table.width()) << kind;
    EXPECT_LT(large.width(), 5 * table.width()) << kind;
    // Something is drawn: not every pixel is white.
    bool ink = false;
    // The scan stops at the first pixel that is not white.
    for (int y = 0; y < table.height() && !ink; ++y)
      for (int x = 0; x < table.width() && !ink; ++x) ink = table.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(ink) << kind;
  }
}

TEST(Pictures, FilesOfEveryFormatAndTheClipboardVariant) {
  TempDir dir;
  TAutomaton a;
  BuildSample(a, kKindNEA, false);
  RecordingPrompter prompter;
  TAutomatonExport exporter(a, prompter);
  std::string err;
  const std::vector<std::pair<ImageFormat, std::string>> formats = {
      {ImageFormat::Jpeg, "JPEG"}, {ImageFormat::Bmp, "BMP"}, {ImageFormat::Gif, "GIF"}, {ImageFormat::Png, "PNG"}};
  for (const auto& [format, name] : formats) {
    const std::string file = dir.File("t." + name);
    ASSERT_TRUE(exporter.ExportTablePicture(format, file, 150.0f / 72, &err)) << err;
    // Reading with the format name given checks that each file really holds that format.
    EXPECT_FALSE(QImage(QString::fromStdString(file), name.c_str()).isNull()) << name;
  }
  // Without a clipboard the clipboard variant fails; with one it fills it
  // and says so.
  EXPECT_FALSE(exporter.ExportDefinitionLaTeX("", &err));
  std::string clipboard;
  exporter.SetClipboard([&](const std::string& text) { clipboard = text; });
  ASSERT_TRUE(exporter.ExportDefinitionLaTeX("", &err));
  EXPECT_EQ(clipboard, DefinitionLatex(a));
  ASSERT_EQ(prompter.messages.size(), 1u);
  // Filling the clipboard is reported to the user with exactly one message.
  EXPECT_EQ(prompter.messages[0], kMessageLatexInClipboard);
  ASSERT_TRUE(exporter.ExportTableLaTeX(dir.File("t.tex"), &err));
  // The file holds the table wrapped by LatexFileText, not the bare table text.
  EXPECT_EQ(Read(dir.File("t.tex")), LatexFileText(TableLatex(a)));
}

TEST(Pictures, EpsOffersThePdfWhenAConverterIsThere) {
  TempDir dir;
  TAutomaton a;
  BuildSample(a, kKindDEA, false);
  RecordingPrompter prompter;
  TAutomatonExport exporter(a, prompter);
  std::vector<std::string> ran;
  std::string err;
  // With no converter set, no question is asked about a PDF.
  ASSERT_TRUE(exporter.ExportEPS(dir.File("g.eps"), &err));
  EXPECT_TRUE(prompter.questions.empty());
  exporter.SetPdfConverter("epstopdf", [&](const std::string& program, const std::vector<std::string>& args,
                                           const std::string& folder) {
    ran.push_back(program + " " + args.at(0) + " in " + folder);
    return true;
  });
  ASSERT_TRUE(WriteFileAtomically(dir.File("g.pdf"), "old", nullptr));
  // The answers are used in order: No for the first export after this line, Yes for the second.
  prompter.answers = {Answer::No, Answer::Yes};
  ASSERT_TRUE(exporter.ExportEPS(dir.File("g.eps"), &err));
  EXPECT_TRUE(ran.empty());
  // After a No the converter does not run and the old PDF stays.
  EXPECT_TRUE(fs::exists(dir.File("g.pdf")));
  ASSERT_TRUE(exporter.ExportEPS(dir.File("g.eps"), &err));
  ASSERT_EQ(ran.size(), 1u);
  // The converter gets the bare file name and runs in the EPS file's folder.
  EXPECT_EQ(ran[0], "epstopdf g.eps in " + fs::path(dir.File("g.eps")).parent_path().string());
  EXPECT_FALSE(fs::exists(dir.File("g.pdf")));  // the old PDF is gone before the converter runs
  EXPECT_EQ(prompter.questions, std::vector<std::string>(2, kQuestionCreatePdf));
  // The EPS file starts with the EPSF-2.0 header line.
  EXPECT_EQ(Read(dir.File("g.eps")).rfind("%!PS-Adobe-2.0 EPSF-2.0", 0), 0u);
}

}  // namespace
}  // namespace ludrix
