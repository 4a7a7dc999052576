// `ludrix automaton export`: the document follows OUT's extension or
// --what, each file holds what the library makes of the automaton (the
// command line and the window share that code), and refusals are one line
// with the exit code of their kind.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>

#include "automaton/automaton_file.h"
#include "automaton_export/graph_formats.h"
#include "automaton_export/latex_documents.h"
#include "automaton_export/pushdown_grammar.h"
#include "automaton_export/quenby_project_export.h"
#include "automaton_export/regular_grammar.h"
#include "common/atomic_file.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

namespace fs = std::filesystem;

// Uses a per-process folder, as the drawing tests do. Read returns the file's text, or empty text
// when the file cannot be read. Load stops the helper with a test failure when the automaton does
// not load.
struct AutomatonExport : ::testing::Test {
  AutomatonExport() : dir(fs::temp_directory_path() / ("ludrix_export_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~AutomatonExport() override { fs::remove_all(dir); }
  std::string Out(const std::string& name) const { return (dir / name).string(); }
  static std::string Read(const std::string& path) {
    std::string text, err;
    ReadWholeFile(path, &text, &err);
    return text;
  }
  // A fatal assertion in a helper returns only from the helper, and it needs the void return type.
  // Callers go on after a failed load, with the failure already recorded.
  static void Load(const std::string& file, TAutomaton& a) {
    std::string err;
    ASSERT_TRUE(LoadAutomatonFile(file, a, &err)) << err;
  }
  fs::path dir;
};

TEST_F(AutomatonExport, TheExtensionChoosesTheDocument) {
  TAutomaton dea;
  Load("automaton_draw/dea.xml", dea);
  std::string pushdown;
  TAutomaton nka;
  Load("../../data/runtime/examples/anbn.xml", nka);
  std::string err;
  // The expected texts come from the same library calls the command uses, so each case compares
  // the written file with the library's own result.
  ASSERT_TRUE(PushdownGrammarText(nka, &pushdown, &err));
  ASSERT_NE(pushdown, "");
  std::string jflap;
  ASSERT_TRUE(JflapText(dea, &jflap, &err));
  struct Case {
    std::string file, out, expected;
  };
  const std::vector<Case> cases = {
      {"automaton_draw/dea.xml", "g.txt", RegularGrammarText(dea) + "\r\n"},
      {"../../data/runtime/examples/anbn.xml", "p.txt", pushdown + "\r\n"},
      {"automaton_draw/dea.xml", "d.tex", LatexFileText(DefinitionLatex(dea))},
      {"automaton_draw/dea.xml", "d.tikz", TikzPicture(dea)},
      {"automaton_draw/dea.xml", "d.dot", DotGraph(dea)},
      {"automaton_draw/dea.xml", "d.gv", DotGraph(dea)},
      {"automaton_draw/dea.xml", "d.jff", jflap},
      {"automaton_draw/dea.xml", "q.xml", QuenbyProjectText(dea)},
  };
  for (const Case& c : cases) {
    const Outcome o = Ludrix({"automaton", "export", c.file, Out(c.out)});
    ASSERT_EQ(o.code, 0) << c.out << ": " << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(Read(Out(c.out)), c.expected) << c.out;
  }
  // Raster formats are only checked to load as images, not compared byte for byte.
  for (const char* picture : {"g.png", "g.jpg", "g.bmp", "g.gif"}) {
    ASSERT_EQ(Ludrix({"automaton", "export", "automaton_draw/dea.xml", Out(picture)}).code, 0) << picture;
    EXPECT_FALSE(QImage(QString::fromStdString(Out(picture))).isNull()) << picture;
  }
  ASSERT_EQ(Ludrix({"automaton", "export", "automaton_draw/dea.xml", Out("g.svg")}).code, 0);
  EXPECT_NE(Read(Out("g.svg")).find("<svg"), std::string::npos);
  ASSERT_EQ(Ludrix({"automaton", "export", "automaton_draw/dea.xml", Out("g.eps")}).code, 0);
  // An rfind at 0 checks that the EPS file starts with the PostScript header.
  EXPECT_EQ(Read(Out("g.eps")).rfind("%!PS-Adobe", 0), 0u);
  ASSERT_EQ(Ludrix({"automaton", "export", "automaton_draw/dea.xml", Out("page.html")}).code, 0);
  // The HTML export also writes pictures whose names add a number and ".jpg" to the page's file
  // name. The numbers 1 and 3 are checked.
  EXPECT_TRUE(fs::exists(Out("page.html1.jpg")));
  EXPECT_TRUE(fs::exists(Out("page.html3.jpg")));
}

TEST_F(AutomatonExport, WhatOverridesTheExtension) {
  TAutomaton tm;
  Load("automaton_draw/tm.xml", tm);
  struct Case {
    std::string what, out, expected;
  };
  // --what beats the extension: a .txt file can hold a LaTeX definition or a dot graph, and a .tex
  // file a TikZ picture.
  const std::vector<Case> cases = {
      {"latex-table", "t.tex", LatexFileText(TableLatex(tm))},
      {"latex-definition", "d.txt", LatexFileText(DefinitionLatex(tm))},
      {"tikz", "t.tex", TikzPicture(tm)},
      {"dot", "t.txt", DotGraph(tm)},
  };
  for (const Case& c : cases) {
    const Outcome o = Ludrix({"automaton", "export", "automaton_draw/tm.xml", Out(c.out), "--what", c.what});
    ASSERT_EQ(o.code, 0) << c.what << ": " << o.err;
    EXPECT_EQ(Read(Out(c.out)), c.expected) << c.what;
  }
  ASSERT_EQ(
      Ludrix({"automaton", "export", "automaton_draw/tm.xml", Out("s.tex"), "--what", "tikz", "--standalone"}).code, 0);
  // --standalone turns the TikZ picture into a complete document.
  EXPECT_EQ(Read(Out("s.tex")), TikzDocument(tm));
  // Pictures of definition and table; the scale is dots per inch / 72.
  ASSERT_EQ(Ludrix({"automaton", "export", "automaton_draw/tm.xml", Out("t1.png"), "--what", "table"}).code, 0);
  ASSERT_EQ(
      Ludrix({"automaton", "export", "automaton_draw/tm.xml", Out("t2.png"), "--what", "table", "--scale", "2"}).code,
      0);
  const QImage one(QString::fromStdString(Out("t1.png"))), two(QString::fromStdString(Out("t2.png")));
  // Scale 2 doubles the table picture's width, within a fifth of the first width. A 400-pixel
  // picture must become 720 to 880 pixels wide.
  EXPECT_NEAR(two.width(), 2 * one.width(), one.width() / 5);
  ASSERT_EQ(Ludrix({"automaton", "export", "automaton_draw/tm.xml", Out("d.gif"), "--what", "definition"}).code, 0);
  EXPECT_FALSE(QImage(QString::fromStdString(Out("d.gif"))).isNull());
}

TEST_F(AutomatonExport, Refusals) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  };
  // Each case holds the arguments that follow "automaton export". Every refusal exits with 2, and
  // its stderr must contain the given text; an empty text matches anything.
  const std::vector<Case> cases = {
      {{"automaton_draw/dea.xml", Out("x.zzz")}, 2, "Cannot tell the document from"},
      {{"automaton_draw/dea.xml", Out("x.txt"), "--what", "poem"}, 2, "Unknown document: poem"},
      {{"automaton_draw/mealy.xml", Out("x.txt")}, 2, "A grammar is made of DEA, NEA, DKA and NKA automata"},
      {{"automaton_draw/tm.xml", Out("x.xml")}, 2, "This feature is only supported for DEA, NEA and Moore!"},
      {{"automaton_draw/dea.xml", Out("x.svg"), "--what", "table"}, 2, "Unknown picture format"},
      {{"automaton_draw/dea.xml", Out("x.png"), "--scale", "0"}, 2, "Invalid scale"},
      {{"corpus/missing.xml", Out("x.txt")}, 2, ""},
      {{"automaton_draw/dea.xml", Out("no/such/dir/x.txt")}, 2, "Cannot write"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"automaton", "export"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = Ludrix(args);
    EXPECT_EQ(o.code, c.code) << c.args[1];
    EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    // Exactly one newline in stderr means every refusal fits on a single line.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  // The push check refuses with a negative answer, naming the move.
  const std::string three = Out("three.xml");
  TAutomaton a;
  Load("automaton_draw/nka.xml", a);
  // The first condition of the first transition of the first state now pushes three symbols, more
  // than the grammar export's limit of 2.
  a.Automaton.States[0]->Transitions[0]->Conditions[0]->Write = "AAA";
  std::string err;
  ASSERT_TRUE(SaveAutomatonFile(a, three, &err));
  const Outcome o = Ludrix({"automaton", "export", three, Out("g.txt")});
  // The exit code is 1, not 2: the input is readable but the check answers no, and no grammar file
  // is written.
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("maximum multible push of 2"), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(Out("g.txt")));
}

}  // namespace
}  // namespace ludrix::cli
