// The QPainter canvas (installed fonts with Greek, pen, brush, font and
// Bezier curves) and the image files in every format, with GIF's
// transparent white and its palettes.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <filesystem>

#include "raster/image_file.h"
#include "raster/qpainter_canvas.h"

namespace ludrix {
namespace {

namespace fs = std::filesystem;

// ToQFont resolves the default Font to the family actually installed, and the Symbol font to one
// that holds Greek small epsilon, U+03B5.
TEST(QPainterCanvas, FontsAreTheInstalledOnesAndHaveGreek) {
  QPainterCanvas canvas;
  Font arial;
  EXPECT_EQ(QFontInfo(QPainterCanvas::ToQFont(arial)).family(), "Liberation Sans");
  Font symbol;
  symbol.name = "Symbol";
  EXPECT_TRUE(QFontMetrics(QPainterCanvas::ToQFont(symbol)).inFont(QChar(0x03B5)));
  // 12 points at 96 dpi are 16 pixels.
  EXPECT_EQ(QPainterCanvas::ToQFont(Font{"Arial", 12}).pixelSize(), 16);
  // Text metrics follow the canvas's current font, so widths are compared against each other
  // rather than fixed numbers: wider glyphs and a larger size must both measure wider.
  canvas.font.size = 12;
  const int narrow = canvas.TextWidth("ii");
  EXPECT_GT(canvas.TextWidth("WW"), narrow);
  EXPECT_GT(canvas.TextHeight("X"), 12);
  canvas.font.size = 24;
  EXPECT_GT(canvas.TextWidth("ii"), narrow);
}

TEST(QPainterCanvas, DrawsWithPenBrushAndFont) {
  // A 100 x 60 canvas: white background, a red-filled circle with a 2-pixel blue outline from (10,
  // 10) to (50, 50), a blue vertical line at x = 60 and a green X to its right.
  QPainterCanvas canvas(100, 60);
  canvas.brush.color = kWhite;
  canvas.FillRect({0, 0, 100, 60});
  canvas.brush.color = kRed;
  canvas.pen.color = kBlue;
  canvas.pen.width = 2;
  canvas.Ellipse(10, 10, 50, 50);
  canvas.MoveTo(60, 5);
  canvas.LineTo(60, 55);
  canvas.brush.style = BrushStyle::Clear;
  canvas.font.color = kGreen;
  canvas.TextOut(70, 10, "X");
  const QImage& image = canvas.Image();
  // (30, 30) is the circle's centre, (5, 5) lies outside it, (30, 10) is on its top edge and (60,
  // 30) on the line.
  EXPECT_EQ(image.pixel(30, 30), qRgb(255, 0, 0));  // fill
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(30, 10), qRgb(0, 0, 255));  // outline
  EXPECT_EQ(image.pixel(60, 30), qRgb(0, 0, 255));  // line
  // The glyph's pixels are not checked one by one; it is enough that more than 5 pixels in the
  // text's area are clearly green, green exceeding both red and blue by over 60.
  int green = 0;
  for (int y = 10; y < 40; ++y)
    for (int x = 70; x < 100; ++x) {
      const QRgb c = image.pixel(x, y);
      green += qGreen(c) > qRed(c) + 60 && qGreen(c) > qBlue(c) + 60;
    }
  EXPECT_GT(green, 5);
}

// Counts dark pixels, grey below 160, in the rectangle; QRect's right() and bottom() are
// inclusive, so the loops cover exactly width x height pixels.
int Ink(const QImage& image, QRect area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += qGray(image.pixel(x, y)) < 160;
  return count;
}

TEST(QPainterCanvas, BezierCurvesStraightCurvedAndClosed) {
  QPainterCanvas canvas(200, 200);
  canvas.brush.color = kWhite;
  canvas.FillRect({0, 0, 200, 200});
  canvas.pen.color = kBlack;
  // A loop from (100, 150) up and back: nothing may stay at its ends only.
  canvas.PolyBezier({{100, 150}, {160, 60}, {40, 60}, {100, 150}});
  // A straight one (all points on the line) and a bowed one.
  canvas.PolyBezier({{10, 10}, {10, 10}, {50, 10}, {90, 10}});
  canvas.PolyBezier({{10, 190}, {10, 190}, {50, 150}, {90, 190}});
  const QImage& image = canvas.Image();
  // At t = 0.5 the loop reaches (100, 82.5), an eighth each of the end points and three eighths
  // each of the controls, inside this rectangle spanning y 80 to 119.
  EXPECT_GT(Ink(image, QRect(60, 80, 80, 40)), 20);  // the top of the loop
  // The straight curve runs along y = 10 from x 10 to 90, so rows 9 to 11 across 80 columns must
  // hold over 70 dark pixels.
  EXPECT_GT(Ink(image, QRect(10, 9, 80, 3)), 70);    // the straight line
  // At t = 0.6 the bowed curve is near (44.6, 172.7), inside this rectangle and above the chord y
  // = 190; the next check finds no ink on the chord itself between x 40 and 59.
  EXPECT_GT(Ink(image, QRect(40, 165, 20, 10)), 5);  // the bow, above the chord
  EXPECT_EQ(Ink(image, QRect(40, 188, 20, 4)), 0);
}

// The expected values are the ImageFormat numbers, with -1 for a path whose last component has no
// known image extension; case does not matter, and svg has no ImageFormat.
TEST(ImageFile, FormatsFollowTheExtension) {
  const std::pair<const char*, int> cases[] = {{"a.png", 3},  {"a.PNG", 3},      {"b.jpg", 0},
                                               {"b.jpeg", 0}, {"c.bmp", 1},      {"d.gif", 2},
                                               {"e.svg", -1}, {"dir.png/f", -1}, {"noext", -1}};
  for (const auto& [path, expected] : cases) {
    ImageFormat format{};
    const bool known = ImageFormatFromPath(path, &format);
    // The enum order the test relies on is Jpeg 0, Bmp 1, Gif 2, Png 3.
    EXPECT_EQ(known ? static_cast<int>(format) : -1, expected) << path;
  }
}

TEST(ImageFile, WritesEveryFormatAndGifKeepsWhiteTransparent) {
  // An 80 x 40 white canvas with a circle filled in (200, 100, 50) spanning x and y 5 to 35.
  QPainterCanvas canvas(80, 40);
  canvas.brush.color = kWhite;
  canvas.FillRect({0, 0, 80, 40});
  canvas.brush.color = RGBColor(200, 100, 50);
  canvas.Ellipse(5, 5, 35, 35);
  const fs::path dir = fs::temp_directory_path() / "ludrix_raster_test";
  fs::create_directories(dir);
  for (const char* name : {"p.png", "p.jpg", "p.bmp", "p.gif"}) {
    ImageFormat format{};
    ASSERT_TRUE(ImageFormatFromPath(name, &format));
    std::string err;
    ASSERT_TRUE(SaveImage(canvas.Image(), (dir / name).string(), format, &err)) << err;
    // Each file is read back by Qt alone and must keep the canvas size.
    QImage back((dir / name).string().c_str());
    ASSERT_FALSE(back.isNull()) << name;
    EXPECT_EQ(back.size(), QSize(80, 40)) << name;
  }
  QImage gif((dir / "p.gif").string().c_str());
  // (70, 20) lies in the white background, which the GIF stores as transparent; (20, 20) inside
  // the circle stays opaque with its colour exact, as in the PNG.
  EXPECT_EQ(qAlpha(gif.pixel(70, 20)), 0);
  EXPECT_EQ(qAlpha(gif.pixel(20, 20)), 255);
  EXPECT_EQ(gif.pixel(20, 20), qRgb(200, 100, 50));
  QImage png((dir / "p.png").string().c_str());
  EXPECT_EQ(png.pixel(20, 20), qRgb(200, 100, 50));
  std::string err;
  // The missing directory is not created, so the save fails and reports why.
  EXPECT_FALSE(SaveImage(canvas.Image(), (dir / "missing" / "x.png").string(), ImageFormat::Png, &err));
  EXPECT_FALSE(err.empty());
  fs::remove_all(dir);
}

// A picture no file of its format can hold is refused with its size, and
// nothing is written; the same picture goes into a format that holds it.
TEST(ImageFile, SizesBeyondTheFormatAreRefusedNotWrittenCorrupt) {
  struct Case {
    int width, height;
    ImageFormat format;
    bool fits;
  };
  // JPEG allows 65500 a side and GIF 65535, in either direction; PNG and BMP take 70000 wide, but
  // a zero side and 40000 x 40000 are refused, though each side alone would fit a PNG.
  const Case cases[] = {
      {65500, 1, ImageFormat::Jpeg, true},     {65501, 1, ImageFormat::Jpeg, false},
      {1, 70000, ImageFormat::Jpeg, false},    {65535, 1, ImageFormat::Gif, true},
      {1, 65536, ImageFormat::Gif, false},     {70000, 1, ImageFormat::Png, true},
      {70000, 1, ImageFormat::Bmp, true},      {0, 10, ImageFormat::Png, false},
      {40000, 40000, ImageFormat::Png, false},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(CheckImageSize(c.width, c.height, c.format, &err), c.fits) << c.width << "x" << c.height;
    // The message is empty exactly when the size fits.
    EXPECT_EQ(err.empty(), c.fits) << err;
  }
  std::string err;
  CheckImageSize(1, 70000, ImageFormat::Jpeg, &err);
  EXPECT_EQ(err, "The picture would be 1 x 70000 pixels; a JPEG file holds at most 65500 pixels a side.");

  const fs::path dir = fs::temp_directory_path() / "ludrix_raster_size_test";
  fs::create_directories(dir);
  // One row more than JPEG allows: the save is refused with the limit in its message and leaves no
  // file, yet the same image goes into a PNG at full height.
  QImage tall(2, 65501, QImage::Format_RGB32);
  tall.fill(Qt::white);
  EXPECT_FALSE(SaveImage(tall, (dir / "t.jpg").string(), ImageFormat::Jpeg, &err));
  EXPECT_NE(err.find("65500"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir / "t.jpg"));
  ASSERT_TRUE(SaveImage(tall, (dir / "t.png").string(), ImageFormat::Png, &err)) << err;
  EXPECT_EQ(QImage((dir / "t.png").string().c_str()).height(), 65501);
  fs::remove_all(dir);
}

TEST(ImageFile, GifWithFewColoursKeepsThemExactly) {
  // Three distinct colours, one of them white, so they fit a palette and come back exact.
  QImage image(4, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 255, 255));
  image.setPixel(1, 0, qRgb(1, 2, 3));
  image.setPixel(2, 0, qRgb(171, 169, 215));
  image.setPixel(3, 0, qRgb(1, 2, 3));
  std::string err;
  // kWhite is passed as the colour to make transparent, which is why pixel 0 reads back with alpha
  // 0.
  const std::string bytes = EncodeGif(image, kWhite, &err);
  ASSERT_FALSE(bytes.empty()) << err;
  QImage back = QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "GIF");
  ASSERT_EQ(back.width(), 4);
  EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
  EXPECT_EQ(back.pixel(1, 0), qRgb(1, 2, 3));
  EXPECT_EQ(back.pixel(2, 0), qRgb(171, 169, 215));
}

TEST(ImageFile, GifWithManyColoursUsesTheCubeAndKeepsWhiteExact) {
  // Row 0 holds 300 distinct colours, red x mod 256 and green x / 2, more than a GIF palette's 256
  // entries, so not all can be kept; row 1 is white.
  QImage image(300, 2, QImage::Format_RGB32);
  for (int x = 0; x < 300; ++x) {
    image.setPixel(x, 0, qRgb(x % 256, x / 2, 7));
    image.setPixel(x, 1, qRgb(255, 255, 255));
  }
  image.setPixel(0, 0, qRgb(200, 100, 50));
  std::string err;
  const std::string bytes = EncodeGif(image, kWhite, &err);
  ASSERT_FALSE(bytes.empty()) << err;
  QImage back = QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "GIF");
  ASSERT_EQ(back.width(), 300);
  EXPECT_EQ(qAlpha(back.pixel(150, 1)), 0);
  // (200, 100, 50) comes back as (204, 102, 51), each channel moved to the nearest multiple of 51,
  // while the white of row 1 is still transparent.
  EXPECT_EQ(back.pixel(0, 0), qRgb(204, 102, 51));
}

}  // namespace
}  // namespace ludrix
