// `ludrix automaton draw`: raster pictures cropped to the drawing, the
// scale, the format chosen by the extension, spreading stacked states, and
// the errors.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "command.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named after the process id, and removes it with all its contents
// afterwards, so output files never carry over between tests.
struct AutomatonDraw : ::testing::Test {
  AutomatonDraw() : dir(fs::temp_directory_path() / ("ludrix_draw_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~AutomatonDraw() override { fs::remove_all(dir); }
  std::string Out(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

// Reports whether column x holds any pixel darker than mid grey (gray value below 128 of 255),
// which shows that the drawing reaches that column.
bool ColumnHasInk(const QImage& image, int x) {
  for (int y = 0; y < image.height(); ++y) {
    if (qGray(image.pixel(x, y)) < 128) return true;
  }
  return false;
}

TEST_F(AutomatonDraw, RasterPicturesOfEveryKindAreCroppedToTheDrawing) {
  // The automaton paths are relative, so the test must run from a directory that holds
  // automaton_draw/.
  for (const char* kind : {"dea", "nka", "mealy", "tm"}) {
    const std::string png = Out(std::string(kind) + ".png");
    const Outcome o = Ludrix({"automaton", "draw", std::string("automaton_draw/") + kind + ".xml", png});
    ASSERT_EQ(o.code, 0) << o.err;
    QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull()) << kind;
    // The "Start" text begins at the left edge; states are grey.
    EXPECT_TRUE(ColumnHasInk(image, 0) || ColumnHasInk(image, 1)) << kind;
    int grey = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) grey += image.pixel(x, y) == qRgb(221, 221, 221);
    EXPECT_GT(grey, 300) << kind;
  }
}

TEST_F(AutomatonDraw, ScaleEnlargesThePicture) {
  ASSERT_EQ(Ludrix({"automaton", "draw", "automaton_draw/dea.xml", Out("a.png")}).code, 0);
  ASSERT_EQ(Ludrix({"automaton", "draw", "automaton_draw/dea.xml", Out("b.png"), "--scale", "2"}).code, 0);
  const QImage one(QString::fromStdString(Out("a.png")));
  const QImage two(QString::fromStdString(Out("b.png")));
  // Scale 2 doubles the height within 12 pixels, allowing for parts that do not scale exactly. The
  // width need only reach 2×width−12, so 300 must become at least 588.
  EXPECT_NEAR(two.height(), 2 * one.height(), 12);
  EXPECT_GT(two.width(), 2 * one.width() - 12);
}

TEST_F(AutomatonDraw, EveryFormatFollowsTheExtension) {
  for (const char* name : {"g.gif", "g.jpg", "g.bmp", "g.svg", "g.eps", "g.htm"}) {
    const Outcome o = Ludrix({"automaton", "draw", "automaton_draw/nka.xml", Out(name)});
    ASSERT_EQ(o.code, 0) << name << ": " << o.err;
    // More than 200 bytes rules out an empty or header-only file in each of the six formats.
    EXPECT_GT(fs::file_size(Out(name)), 200u) << name;
  }
  const QImage gif(QString::fromStdString(Out("g.gif")));
  ASSERT_FALSE(gif.isNull());
  // The bottom-right corner is background, so an alpha of zero there shows that GIF output makes
  // white transparent.
  EXPECT_EQ(qAlpha(gif.pixel(gif.width() - 1, gif.height() - 1)), 0);  // white is transparent
  std::ifstream svg(Out("g.svg"));
  std::string first;
  std::getline(svg, first);
  EXPECT_EQ(first, "<?xml version=\"1.0\" standalone=\"no\"?>");
  // rsvg-convert and Ghostscript must be on the path. An exit status of 0 means each tool could
  // read the written file.
  const std::string render = "rsvg-convert " + Out("g.svg") + " -o " + Out("svg.png") + " 2>&1";
  EXPECT_EQ(std::system(render.c_str()), 0);
  const std::string gs = "gs -q -dBATCH -dNOPAUSE -dNOSAFER -sDEVICE=nullpage " + Out("g.eps") + " 2>&1";
  EXPECT_EQ(std::system(gs.c_str()), 0);
}

// Returns the text from the first " width=" up to the next " version", which holds the picture's
// width and height attributes. It returns an empty string when there is no width.
std::string SvgSize(const std::string& path) {
  std::ifstream in(path);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = svg.find(" width=");
  return at == std::string::npos ? "" : svg.substr(at, svg.find(" version", at) - at);
}

TEST_F(AutomatonDraw, ArrangeSpreadsStatesThatShareOneSpot) {
  ASSERT_EQ(Ludrix({"automaton", "draw", "automaton_draw/dea_stacked.xml", Out("s.svg")}).code, 0);
  ASSERT_EQ(Ludrix({"automaton", "draw", "automaton_draw/dea_stacked.xml", Out("a.svg"), "--arrange"}).code, 0);
  // The fixture was arranged the same way before its states were piled up.
  ASSERT_EQ(Ludrix({"automaton", "draw", "automaton_draw/dea.xml", Out("d.svg")}).code, 0);
  // Arranging the stacked fixture must give the same picture size as the unstacked original.
  // Without --arrange, the piled-up states give a different size.
  EXPECT_EQ(SvgSize(Out("a.svg")), SvgSize(Out("d.svg")));
  EXPECT_EQ(SvgSize(Out("a.svg")), " width=\"324px\" height=\"263px\"");
  EXPECT_NE(SvgSize(Out("s.svg")), SvgSize(Out("a.svg")));
}

TEST_F(AutomatonDraw, Errors) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"automaton", "draw", "automaton_draw/dea.xml", Out("x.tiff")}, "Unknown picture format"},
      {{"automaton", "draw", "automaton_draw/dea.xml", Out("x.png"), "--scale", "0"}, "Invalid scale: 0"},
      {{"automaton", "draw", "automaton_draw/dea.xml", Out("x.png"), "--scale", "2x"}, "Invalid scale: 2x"},
      {{"automaton", "draw", "automaton_draw/missing.xml", Out("x.png")}, ""},
      {{"automaton", "draw", "automaton_draw/dea.xml", Out("no/such/dir/x.png")}, "Cannot write"},
  };
  for (const Case& c : cases) {
    const Outcome o = Ludrix(c.args);
    EXPECT_EQ(o.code, 2) << c.args[3];
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
  // No failing case may leave x.png behind, including the scale errors that name it as their
  // output.
  EXPECT_FALSE(fs::exists(Out("x.png")));
}

}  // namespace
}  // namespace ludrix::cli
