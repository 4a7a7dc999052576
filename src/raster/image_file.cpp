// Picture files.  PNG, JPEG and BMP come from Qt's image writers; GIF, which
// Qt cannot write, from giflib.  A GIF holds at most 256 colours: a picture
// with more (antialiased edges) is reduced to a fixed colour cube without
// dithering, which keeps pure white exact, so the transparent colour of the
// background survives the reduction.  Every file is written through a
// temporary file and renamed, like all saves of the suite.
#include "raster/image_file.h"

#include <gif_lib.h>

#include <QBuffer>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "common/atomic_file.h"
#include "common/file_name.h"

namespace ludrix {
namespace {

// giflib output callback: UserData is the string handed to EGifOpen, and each block is appended to
// it. Returning the full length tells giflib that every byte was written.
int AppendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::string*>(gif->UserData);
  out->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  return length;
}

// The colour as an opaque QRgb, so it compares equal to colour table entries, which all carry
// alpha 0xFF.
QRgb ToQRgb(TColor c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

// Indexed copy of the picture: its own colours when there are at most 256,
// otherwise the 6x6x6 cube (which holds black and white exactly).
QImage Indexed(const QImage& image) {
  // Alpha is forced to opaque below, so two pixels that differ only in alpha count as one colour.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::unordered_map<QRgb, int> colours;
  bool few = true;
  for (int y = 0; y < rgb.height() && few; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      // Each new colour takes the map's size before insertion as its index, so indices run 0, 1,
      // 2, … in order of first appearance. The scan stops at the 257th distinct colour.
      if (colours.emplace(line[x] | 0xFF000000u, static_cast<int>(colours.size())).second && colours.size() > 256) {
        few = false;
        break;
      }
    }
  }
  QList<QRgb> table;
  if (few) {
    table.resize(static_cast<qsizetype>(colours.size()));
    for (const auto& [colour, index] : colours) table[index] = colour;
  } else {
    // 216 entries at levels 0, 51, …, 255. The entry for (r, g, b) has index r * 36 + g * 6 + b.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) table.push_back(qRgb(r * 51, g * 51, b * 51));
  }
  QImage indexed(rgb.size(), QImage::Format_Indexed8);
  indexed.setColorTable(table);
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb c = line[x] | 0xFF000000u;
      if (few) {
        out[x] = static_cast<uchar>(colours[c]);
      } else {
        // Rounds to the nearest of the six levels. For example, 200 becomes (200 + 25) / 51 = 4,
        // which is 204. White gives 255 → 5 → 255 and black gives 0 → 0, so both stay exact.
        auto level = [](int v) { return (v + 25) / 51; };
        out[x] = static_cast<uchar>(level(qRed(c)) * 36 + level(qGreen(c)) * 6 + level(qBlue(c)));
      }
    }
  }
  return indexed;
}

}  // namespace

bool ImageFormatFromPath(const std::string& path, ImageFormat* format) {
  const std::string ext = FileExtension(path);
  if (ext == "png")
    *format = ImageFormat::Png;
  else if (ext == "jpg" || ext == "jpeg")
    *format = ImageFormat::Jpeg;
  else if (ext == "bmp")
    *format = ImageFormat::Bmp;
  else if (ext == "gif")
    *format = ImageFormat::Gif;
  else
    return false;
  return true;
}

std::string EncodeGif(const QImage& image, TColor transparent, std::string* err) {
  const QImage indexed = Indexed(image);
  const QList<QRgb> table = indexed.colorTable();
  // Finds the smallest colour map size that is a power of two and at least 2. A 216-entry cube
  // needs 8 bits (256 entries), 3 colours need 2 bits (4 entries), and a single colour still needs
  // 1 bit.
  int bits = 1;
  while ((1 << bits) < table.size()) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  int transparent_index = NO_TRANSPARENT_COLOR;
  // Entries past the table are padded with black and are never chosen as transparent. The
  // transparent index is the first table entry equal to the transparent colour; if no entry
  // matches, it stays NO_TRANSPARENT_COLOR.
  for (int i = 0; i < (1 << bits); ++i) {
    const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
    map->Colors[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                      static_cast<GifByteType>(qBlue(c))};
    if (i < table.size() && c == ToQRgb(transparent) && transparent_index == NO_TRANSPARENT_COLOR) {
      transparent_index = i;
    }
  }
  std::string bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, AppendBytes, &error);
  bool ok = gif != nullptr;
  if (ok) {
    // Selects GIF89a, the version that carries the graphics control extension which marks
    // transparency.
    EGifSetGifVersion(gif, true);
    ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK;
    if (ok && transparent_index != NO_TRANSPARENT_COLOR) {
      // No disposal, no user input, zero delay, and the transparent index found above.
      GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, transparent_index};
      GifByteType extension[4];
      const size_t length = EGifGCBToExtension(&gcb, extension);
      ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
    }
    // One full-frame image, not interlaced, using the global colour map.
    ok = ok && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height(); ++y) {
      ok = EGifPutLine(gif, const_cast<GifByteType*>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
    }
    // The error is read before closing, because the handle is gone afterwards. The file is closed
    // on failure too, so the handle is released, and a failed close replaces the error.
    if (!ok) error = gif->Error;
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  }
  // Freed whether or not encoding succeeded.
  GifFreeMapObject(map);
  // An empty result is the failure signal that SaveImage tests.
  if (!ok) {
    if (err) *err = std::string("GIF encoding failed: ") + GifErrorString(error);
    return {};
  }
  return bytes;
}

// PNG and BMP return INT_MAX, so for them only the pixel-count limit in CheckImageSize applies.
int MaxImageSide(ImageFormat format) {
  switch (format) {
    case ImageFormat::Jpeg: return 65500;  // libjpeg's JPEG_MAX_DIMENSION
    case ImageFormat::Gif: return 65535;   // 16-bit fields
    case ImageFormat::Png:
    case ImageFormat::Bmp: break;
  }
  return INT_MAX;
}

bool CheckImageSize(int width, int height, ImageFormat format, std::string* err) {
  auto say = [&](const std::string& message) {
    if (err) *err = message;
    return false;
  };
  if (width <= 0 || height <= 0) return say("The picture is empty.");
  const char* name = format == ImageFormat::Jpeg  ? "JPEG"
                     : format == ImageFormat::Gif ? "GIF"
                     : format == ImageFormat::Png ? "PNG"
                                                  : "BMP";
  const int most = MaxImageSide(format);
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  // Each side is checked before the area, so an oversized JPEG or GIF gets the message naming its
  // format's limit.
  if (width > most || height > most)
    return say("The picture would be " + size + "; a " + name + " file holds at most " + std::to_string(most) +
               " pixels a side.");
  // 32 bits a pixel while it is drawn: more than 2 GB is no picture any
  // image library here can hold.
  if (static_cast<int64_t>(width) * height > (int64_t{1} << 29))
    return say("The picture would be " + size + ", too large to be made.");
  return true;
}

bool SaveImage(const QImage& image, const std::string& path, ImageFormat format, std::string* err, TColor transparent,
               double dots_per_inch) {
  // A null image fails with its own message before its size is checked.
  if (image.isNull() && err) *err = "The picture is empty.";
  if (image.isNull() || !CheckImageSize(image.width(), image.height(), format, err)) return false;
  std::string bytes;
  if (format == ImageFormat::Gif) {
    bytes = EncodeGif(image, transparent, err);
    if (bytes.empty()) return false;
  } else {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const char* name = format == ImageFormat::Png ? "PNG" : format == ImageFormat::Jpeg ? "JPEG" : "BMP";
    // The Qt writers get an opaque RGB32 copy. The resolution is stored in dots per metre: 72 dpi
    // gives 72 / 0.0254 = 2834.6, rounded to 2835, and 300 dpi gives 11811.
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int dots_per_metre = static_cast<int>(std::lround(dots_per_inch / 0.0254));
    rgb.setDotsPerMeterX(dots_per_metre);
    rgb.setDotsPerMeterY(dots_per_metre);
    // JPEG is written at quality 90; -1 leaves Qt's default for PNG and BMP.
    if (!rgb.save(&buffer, name, format == ImageFormat::Jpeg ? 90 : -1)) {
      if (err) *err = std::string("Cannot encode the picture as ") + name;
      return false;
    }
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
  }
  // Every format, GIF included, reaches the file only through this atomic write.
  return WriteFileAtomically(path, bytes, err);
}

}  // namespace ludrix
