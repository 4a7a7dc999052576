/*
 * Turns a PictureSource into a file by format. SVG and EPS are laid out at scale 1 on a raster
 * canvas used only for text metrics, then drawn on the vector printers. TikZ text comes from the
 * picture itself. Raster formats are rendered at dpi / 72 and handed to SaveImage. Each path calls
 * Layout before Draw, since Draw draws what the last Layout produced. kFormats is the one table
 * behind both the offered format list and the extension lookup.
 */
#include "raster/picture_file.h"

#include <cmath>

#include "common/atomic_file.h"
#include "common/file_name.h"
#include "common/xml_parser.h"
#include "export/eps_printer.h"
#include "export/svg_printer.h"
#include "raster/image_file.h"
#include "raster/qpainter_canvas.h"

namespace ludrix {
namespace {

// Raster formats come first and are the only ones taking a resolution. JPEG's extension here is
// "jpg" only, so ".jpeg" is mapped to it in PictureFormatFromPath.
const PictureFormatInfo kFormats[] = {
    {PictureFormat::Jpeg, "JPEG", "jpg", true},  {PictureFormat::Bmp, "BMP", "bmp", true},
    {PictureFormat::Gif, "GIF", "gif", true},    {PictureFormat::Png, "PNG", "png", true},
    {PictureFormat::Svg, "SVG", "svg", false},   {PictureFormat::Eps, "EPS", "eps", false},
    {PictureFormat::Tikz, "TikZ", "tex", false},
};

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// The root's width and height come from Layout's size and are set in pixels after drawing.
std::string SvgDocument(PictureSource& picture) {
  QPainterCanvas measure;
  const TPoint size = picture.Layout(measure, 1);
  TSVGPrinter svg(measure);
  svg.NewDocument();
  picture.Draw(svg);
  xmlNodePtr root = svg.Xml().Root();
  TXMLParser::SetAttribute(root, "width", std::to_string(size.x) + "px");
  TXMLParser::SetAttribute(root, "height", std::to_string(size.y) + "px");
  TXMLParser::SetAttribute(root, "version", "1.1");
  return "<?xml version=\"1.0\" standalone=\"no\"?>\n" + svg.Xml().RootXml() + "\n";
}

std::string EpsDocument(PictureSource& picture) {
  QPainterCanvas measure;
  const TPoint size = picture.Layout(measure, 1);
  TEPSPrinter eps(measure);
  picture.Draw(eps);
  // The bounding box spans from (0, -height) to (width, 0): a 200 x 100 picture gives
  // "%%BoundingBox: 0 -100 200 0".
  return "%!PS-Adobe-2.0 EPSF-2.0\n%%BoundingBox: 0 -" + std::to_string(size.y) + " " + std::to_string(size.x) +
         " 0\n" + Join(eps.Prolog()) + Join(eps.Lines);
}

// Reached only for raster formats; anything else falls to PNG.
ImageFormat RasterFormat(PictureFormat format) {
  switch (format) {
    case PictureFormat::Jpeg: return ImageFormat::Jpeg;
    case PictureFormat::Bmp: return ImageFormat::Bmp;
    case PictureFormat::Gif: return ImageFormat::Gif;
    default: return ImageFormat::Png;
  }
}

}  // namespace

// The canvas is at least 1 x 1 pixel even for an empty layout. The background is filled white with
// a clear pen, so it has no outline, and the pen is reset to its default before the picture draws.
QImage PictureSource::Render(double scale) {
  QPainterCanvas canvas;
  const TPoint size = Layout(canvas, scale);
  canvas.SetSize(std::max(1, size.x), std::max(1, size.y));
  canvas.pen.style = PenStyle::Clear;
  canvas.brush = Brush{kWhite, BrushStyle::Solid};
  canvas.FillRect(TRect{0, 0, size.x, size.y});
  canvas.pen = Pen{};
  Draw(canvas);
  return canvas.Image();
}

// The whole image is rendered just to learn its size; the measuring canvas is not used.
TPoint ImagePicture::Layout(Canvas&, double scale) {
  const QImage image = render_(scale);
  return {image.width(), image.height()};
}

std::vector<PictureFormatInfo> PictureFormats(PictureSource& picture) {
  std::vector<PictureFormatInfo> out;
  // Tikz() is built here just to see whether it is empty. A pixel-only picture skips the call and
  // gets no vector formats.
  const bool tikz = picture.IsVector() && !picture.Tikz().empty();
  for (const PictureFormatInfo& f : kFormats) {
    if (!f.raster && !picture.IsVector()) continue;
    if (f.format == PictureFormat::Tikz && !tikz) continue;
    out.push_back(f);
  }
  return out;
}

bool PictureFormatFromPath(const std::string& path, PictureFormat* format) {
  std::string ext = FileExtension(path);
  if (ext == "jpeg") ext = "jpg";
  for (const PictureFormatInfo& f : kFormats) {
    if (ext == f.extension) {
      *format = f.format;
      return true;
    }
  }
  return false;
}

bool WritePicture(PictureSource& picture, PictureFormat format, int dpi, const std::string& path, std::string* err) {
  switch (format) {
    case PictureFormat::Svg:
    case PictureFormat::Eps:
    case PictureFormat::Tikz: {
      if (!picture.IsVector()) {
        *err = "This picture can only be written as an image (JPEG, BMP, GIF or PNG).";
        return false;
      }
      // SVG and EPS always carry a header, so only an empty TikZ text can fail here. These formats
      // ignore dpi.
      std::string text = format == PictureFormat::Svg   ? SvgDocument(picture)
                         : format == PictureFormat::Eps ? EpsDocument(picture)
                                                        : picture.Tikz();
      if (text.empty()) {
        *err = "This picture has no TikZ form.";
        return false;
      }
      return WriteFileAtomically(path, text, err);
    }
    default: break;
  }
  if (dpi < kMinimumDpi || dpi > kMaximumDpi) {
    *err = "The resolution must lie between 72 and 600 dpi.";
    return false;
  }
  // The scale is dpi / 72: 150 dpi gives about 2.08 and 600 dpi gives 8.33. The same dpi is then
  // recorded in the file by SaveImage.
  const QImage image = picture.Render(dpi / 72.0);
  if (image.isNull()) {
    *err = "The picture is empty.";
    return false;
  }
  return SaveImage(image, path, RasterFormat(format), err, kWhite, dpi);
}

}  // namespace ludrix
