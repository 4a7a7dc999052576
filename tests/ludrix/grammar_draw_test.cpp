// `ludrix grammar draw` and `ludrix grammar layout`: the tree and the rule
// diagram in every format (a GIF that is a real GIF, SVG texts for every
// node, EPS and TikZ files), the resolution, and the errors.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>

#include "common/atomic_file.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

namespace fs = std::filesystem;

// The constructor makes a folder named after the process id and writes the palindrome grammar that
// every test reads. The destructor deletes the folder.
struct GrammarDraw : ::testing::Test {
  GrammarDraw() : dir(fs::temp_directory_path() / ("ludrix_grammar_draw_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
    WriteFileAtomically(Out("g.txt"), "S -> a S a | b S b | c | EPSILON\n", nullptr);
  }
  ~GrammarDraw() override { fs::remove_all(dir); }
  std::string Out(const std::string& name) const { return (dir / name).string(); }
  std::string Read(const std::string& name) const {
    std::string text;
    ReadWholeFile(Out(name), &text, nullptr);
    return text;
  }
  // Each match moves the search on by one character, so overlapping matches are counted too.
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }
  fs::path dir;
};

TEST_F(GrammarDraw, TheTreeInEveryFormat) {
  // The format follows the output file's extension. t150.png is the same tree drawn at 150 dots
  // per inch.
  for (const char* name : {"t.png", "t.gif", "t.svg", "t.eps", "t.tex", "t150.png"}) {
    std::vector<std::string> args = {"grammar", "draw", Out("g.txt"), "abcba", Out(name)};
    if (std::string(name) == "t150.png") args.insert(args.end(), {"--dpi", "150"});
    const Outcome o = Ludrix(args);
    ASSERT_EQ(o.code, 0) << name << ": " << o.err;
    EXPECT_EQ(o.out, "");
  }
  const QImage png(QString::fromStdString(Out("t.png")));
  const QImage gif(QString::fromStdString(Out("t.gif")));
  const QImage large(QString::fromStdString(Out("t150.png")));
  ASSERT_FALSE(png.isNull());
  // A GIF file starts with the bytes GIF8, so this shows the file really is a GIF and not another
  // format under that name.
  EXPECT_EQ(Read("t.gif").substr(0, 4), "GIF8");
  ASSERT_FALSE(gif.isNull());
  // The GIF and the PNG show the same picture at the same size.
  EXPECT_EQ(gif.size(), png.size());
  EXPECT_GT(large.width(), png.width() * 3 / 2);
  // 150 dots per inch is 150 / 0.0254 ≈ 5905.5 dots per metre, which is stored rounded as 5906.
  EXPECT_EQ(large.dotsPerMeterX(), 5906);
  // S -> a S a, S -> b S b, S -> c: eight nodes, seven edges.
  const std::string svg = Read("t.svg");
  EXPECT_EQ(Count(svg, "<text"), 8u);
  EXPECT_EQ(Read("t.eps").rfind("%!PS-Adobe", 0), 0u);
  const std::string tikz = Read("t.tex");
  EXPECT_EQ(tikz.rfind("\\begin{tikzpicture}", 0), 0u);
  // Every tree node is one TikZ node, and a tree of n nodes has n - 1 edges, each drawn with one
  // \draw.
  EXPECT_EQ(Count(tikz, "\\node"), Count(svg, "<text"));
  EXPECT_EQ(Count(tikz, "\\draw"), Count(svg, "<text") - 1);
}

TEST_F(GrammarDraw, TheRuleDiagramAndTheErrors) {
  // The rule diagram takes no sentence, only the grammar and the output file.
  const Outcome rules = Ludrix({"grammar", "draw", Out("g.txt"), Out("r.svg"), "--what", "rules"});
  ASSERT_EQ(rules.code, 0) << rules.err;
  EXPECT_NE(Read("r.svg").find("\xCE\xB5"), std::string::npos);  // EPSILON in its box
  ASSERT_TRUE(WriteFileAtomically(Out("empty.txt"), "", nullptr));
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
  };
  // Grammar faults answer on stdout with code 1. Bad formats, option values, operand counts, files
  // and folders are usage failures with code 2.
  const std::vector<Case> cases = {
      {{"grammar", "draw", Out("g.txt"), "abca", Out("x.png")}, 1, "Sentence not deriveable.\n"},
      {{"grammar", "draw", Out("g.txt"), "axa", Out("x.png")},
       1,
       "Some characters in input are not defined in grammar!\nSentence not deriveable.\n"},
      {{"grammar", "draw", Out("empty.txt"), "a", Out("x.png")}, 1, "No start symbol defined!\n"},
      {{"grammar", "draw", Out("g.txt"), "c", Out("x.pdf")}, 2, ""},
      {{"grammar", "draw", Out("g.txt"), "c", Out("x.png"), "--dpi", "50"}, 2, ""},
      {{"grammar", "draw", Out("g.txt"), "c", Out("x.png"), "--tree", "0"}, 2, ""},
      {{"grammar", "draw", Out("g.txt"), Out("x.png")}, 2, ""},
      {{"grammar", "draw", Out("g.txt"), "c", Out("x.png"), "--what", "rules"}, 2, ""},
      {{"grammar", "draw", Out("missing.txt"), "c", Out("x.png")}, 2, ""},
      {{"grammar", "draw", Out("g.txt"), "c", Out("no/such/x.png")}, 2, ""},
  };
  for (const Case& c : cases) {
    const Outcome o = Ludrix(c.args);
    EXPECT_EQ(o.code, c.code) << c.args[3] << " " << o.err;
    EXPECT_EQ(o.out, c.out) << c.args[3];
    if (c.code == 2) {
      // A usage failure is exactly one line on stderr.
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
  }
  // No failing case may leave its output file behind.
  EXPECT_FALSE(fs::exists(Out("x.png")));
}

TEST_F(GrammarDraw, LayoutsAsTheEditorWritesThem) {
  const Outcome joined = Ludrix({"grammar", "layout", Out("g.txt")});
  ASSERT_EQ(joined.code, 0) << joined.err;
  // The joined style puts every alternative of a rule on one line, while the lines style gives one
  // line per alternative.
  EXPECT_EQ(joined.out, "S -> a S a | b S b | c | EPSILON \n");
  const Outcome lines = Ludrix({"grammar", "layout", Out("g.txt"), "--style", "lines"});
  EXPECT_EQ(lines.out, "S -> a S a \nS -> b S b \nS -> c \nS -> EPSILON \n");
  EXPECT_EQ(Ludrix({"grammar", "layout", Out("g.txt"), "--style", "x"}).code, 2);
}

}  // namespace
}  // namespace ludrix::cli
