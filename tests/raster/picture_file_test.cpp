// Any picture to a file: the raster formats at their resolution (GIF
// through giflib, read back at the same size), SVG and EPS drawn on the
// vector writers, TikZ only where the picture has it, and a pixel-only
// picture refused as a vector file without touching an existing file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImageReader>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "raster/gui_application.h"
#include "raster/picture_file.h"

namespace ludrix {
namespace {

// Reads the whole file in binary mode, so the signature bytes at its start come back unaltered.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builds a path in the system temp directory; the process id in the name keeps concurrent test
// processes from writing the same file, and name supplies the suffix, so Temp(".png") ends in
// "ludrix_picture_<pid>.png".
std::string Temp(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("ludrix_picture_" + std::to_string(getpid()) + name)).string();
}

// A box with a word in it, 100 x 40 at scale 1.
CanvasPicture BoxPicture(bool with_tikz) {
  // The size callback and the draw callback share this value: the first stores the scale it is
  // asked for and the second reads it, so drawing relies on the size callback having run first;
  // before that it draws at scale 1.
  auto scale = std::make_shared<double>(1);
  return CanvasPicture(
      [scale](Canvas&, double s) {
        *scale = s;
        // The pixel size at scale s, truncated: s = 2 gives 200 x 80, s = 0.5 gives 50 x 20.
        return TPoint{static_cast<int>(100 * s), static_cast<int>(40 * s)};
      },
      [scale](Canvas& c) {
        // The Clear brush style draws the rectangle as an outline only.
        c.brush = Brush{kWhite, BrushStyle::Clear};
        c.Rectangle(static_cast<int>(5 * *scale), static_cast<int>(5 * *scale), static_cast<int>(95 * *scale),
                    static_cast<int>(35 * *scale));
        c.TextOut(static_cast<int>(10 * *scale), static_cast<int>(10 * *scale), "S -> a");
      },
      with_tikz ? std::function<std::string()>([] { return std::string("\\begin{tikzpicture}\\end{tikzpicture}\n"); })
                : nullptr);
}

// Each raster format is written at its dpi, must start with its format's signature bytes and must
// read back at 100 x 40 scaled by dpi / 72: at 144 dpi that is 200 x 80, at 216 dpi 300 x 120.
TEST(PictureFile, RasterFormatsAtTheirResolution) {
  EnsureGuiApplication();
  CanvasPicture picture = BoxPicture(false);
  struct Case {
    PictureFormat format;
    const char* ext;
    int dpi;
    const char* magic;
  };
  const Case cases[] = {{PictureFormat::Png, "png", 72, "\x89PNG"},
                        {PictureFormat::Gif, "gif", 144, "GIF8"},
                        {PictureFormat::Jpeg, "jpg", 216, "\xFF\xD8"},
                        {PictureFormat::Bmp, "bmp", 72, "BM"}};
  for (const Case& c : cases) {
    const std::string path = Temp(std::string(".") + c.ext);
    std::string err;
    ASSERT_TRUE(WritePicture(picture, c.format, c.dpi, path, &err)) << err;
    EXPECT_EQ(Slurp(path).substr(0, std::strlen(c.magic)), c.magic) << c.ext;
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.size(), QSize(100 * c.dpi / 72, 40 * c.dpi / 72)) << c.ext;
    std::filesystem::remove(path);
  }
}

TEST(PictureFile, VectorFormatsAndTheirOffer) {
  EnsureGuiApplication();
  CanvasPicture plain = BoxPicture(false), with_tikz = BoxPicture(true);
  std::string err;
  const std::string svg = Temp(".svg"), eps = Temp(".eps"), tex = Temp(".tex");
  ASSERT_TRUE(WritePicture(plain, PictureFormat::Svg, 72, svg, &err)) << err;
  // At 72 dpi the scale is 1, so the SVG declares the box's 100-pixel width.
  EXPECT_NE(Slurp(svg).find("width=\"100px\""), std::string::npos);
  // The '>' of the drawn text appears as the XML entity &gt;.
  EXPECT_NE(Slurp(svg).find("S -&gt; a"), std::string::npos);
  ASSERT_TRUE(WritePicture(plain, PictureFormat::Eps, 72, eps, &err)) << err;
  // rfind with position 0 only matches at the start, so this checks that the file begins with the
  // EPS header whose bounding box spans 100 x 40, with y running from -40 up to 0.
  EXPECT_EQ(Slurp(eps).rfind("%!PS-Adobe-2.0 EPSF-2.0\n%%BoundingBox: 0 -40 100 0\n", 0), 0u);
  // Without a TikZ function the picture cannot be written as TikZ, and the next check shows no
  // file is left behind.
  EXPECT_FALSE(WritePicture(plain, PictureFormat::Tikz, 72, tex, &err));
  EXPECT_FALSE(std::filesystem::exists(tex));
  // With one, the file holds exactly the text that function returns.
  ASSERT_TRUE(WritePicture(with_tikz, PictureFormat::Tikz, 72, tex, &err)) << err;
  EXPECT_EQ(Slurp(tex), "\\begin{tikzpicture}\\end{tikzpicture}\n");

  // Joins the captions of the formats offered for a picture, in the order PictureFormats lists
  // them, each followed by a space.
  auto captions = [](PictureSource& p) {
    std::string out;
    for (const PictureFormatInfo& f : PictureFormats(p)) out += std::string(f.caption) + " ";
    return out;
  };
  // TikZ is offered only for the picture that has a TikZ function.
  EXPECT_EQ(captions(plain), "JPEG BMP GIF PNG SVG EPS ");
  EXPECT_EQ(captions(with_tikz), "JPEG BMP GIF PNG SVG EPS TikZ ");
  for (const std::string& p : {svg, eps, tex}) std::filesystem::remove(p);
}

TEST(PictureFile, PixelOnlyPicturesAndBadInput) {
  EnsureGuiApplication();
  // A picture known only as pixels: a white 30 x 20 image at scale 1, built anew for each scale it
  // is asked for.
  ImagePicture pixels([](double scale) {
    QImage image(static_cast<int>(30 * scale), static_cast<int>(20 * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
  });
  std::string names;
  for (const PictureFormatInfo& f : PictureFormats(pixels)) names += f.extension;
  // Only the four raster extensions are offered for it.
  EXPECT_EQ(names, "jpgbmpgifpng");
  const std::string path = Temp("_kept.svg");
  // An existing file whose content must survive every refused write below.
  std::ofstream(path) << "kept";
  std::string err;
  // A vector format is refused for pixels with a message, and the file keeps its text.
  EXPECT_FALSE(WritePicture(pixels, PictureFormat::Svg, 72, path, &err));
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(Slurp(path), "kept");
  // Resolutions of 601 and 71 dpi are refused, while 72 to 300 succeed in these tests; the check
  // after them shows nothing was written.
  EXPECT_FALSE(WritePicture(pixels, PictureFormat::Png, 601, path, &err));
  EXPECT_FALSE(WritePicture(pixels, PictureFormat::Png, 71, path, &err));
  EXPECT_EQ(Slurp(path), "kept");
  const std::string gif = Temp("_pixels.gif");
  ASSERT_TRUE(WritePicture(pixels, PictureFormat::Gif, 300, gif, &err)) << err;
  // 300 dpi is a scale of 300 / 72, about 4.167, so 30 x 20 becomes 125 x 83.33, truncated to 125
  // x 83.
  EXPECT_EQ(QImageReader(QString::fromStdString(gif)).size(), QSize(125, 83));
  for (const std::string& p : {path, gif}) std::filesystem::remove(p);

  PictureFormat f;
  // The extension is matched without regard to case and the directory part is skipped; .tex maps
  // to TikZ and .pdf is not a known format.
  EXPECT_TRUE(PictureFormatFromPath("a/b.JPEG", &f));
  EXPECT_EQ(f, PictureFormat::Jpeg);
  EXPECT_TRUE(PictureFormatFromPath("t.tex", &f));
  EXPECT_EQ(f, PictureFormat::Tikz);
  EXPECT_FALSE(PictureFormatFromPath("t.pdf", &f));
}

}  // namespace
}  // namespace ludrix
