// Writing any picture of the suite to a file: JPEG, BMP, GIF and PNG at a
// resolution of 72 to 600 dots per inch, and SVG, EPS and TikZ for a
// picture that draws itself on a canvas.  A picture is anything that can
// lay itself out at a scale and draw on a `Canvas`; the raster formats
// draw it on the raster canvas scaled by dpi / 72, the vector formats on
// the SVG and EPS writers at scale 1, measured on a raster canvas so the
// texts sit as on the screen.  Pictures that exist only as pixels (a view
// still painted by its widget) pass an image instead and offer only the
// raster formats.
//
// The image files go through SaveImage (image_file.h): GIF through giflib
// with white as the transparent colour, every file written atomically.
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "common/canvas.h"

namespace ludrix {

class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // False for a picture that is only pixels: then only Render is used.
  virtual bool IsVector() const { return true; }
  // Lays the picture out at scale with measure's text metrics; its size.
  virtual TPoint Layout(Canvas& measure, double scale) = 0;
  // Draws what the last Layout laid out.
  virtual void Draw(Canvas& canvas) = 0;
  // The picture as a TikZ picture; empty when it has none.
  virtual std::string Tikz() { return {}; }
  // The picture in pixels at scale; by default laid out and drawn on a
  // white raster canvas.
  virtual QImage Render(double scale);
};

// A picture from functions: layout(measure, scale) returns the size,
// draw(canvas) draws it; tikz may be empty.
class CanvasPicture : public PictureSource {
 public:
  CanvasPicture(std::function<TPoint(Canvas&, double)> layout, std::function<void(Canvas&)> draw,
                std::function<std::string()> tikz = nullptr)
      : layout_(std::move(layout)), draw_(std::move(draw)), tikz_(std::move(tikz)) {}
  TPoint Layout(Canvas& measure, double scale) override { return layout_(measure, scale); }
  void Draw(Canvas& canvas) override { draw_(canvas); }
  std::string Tikz() override { return tikz_ ? tikz_() : std::string(); }

 private:
  std::function<TPoint(Canvas&, double)> layout_;
  std::function<void(Canvas&)> draw_;
  std::function<std::string()> tikz_;
};

// A picture that only exists as pixels: render(scale) paints it.
class ImagePicture : public PictureSource {
 public:
  explicit ImagePicture(std::function<QImage(double scale)> render) : render_(std::move(render)) {}
  bool IsVector() const override { return false; }
  TPoint Layout(Canvas&, double scale) override;
  void Draw(Canvas&) override {}
  QImage Render(double scale) override { return render_(scale); }

 private:
  std::function<QImage(double)> render_;
};

enum class PictureFormat { Jpeg, Bmp, Gif, Png, Svg, Eps, Tikz };

struct PictureFormatInfo {
  PictureFormat format;
  const char* caption;    // "PNG", "SVG", ...
  const char* extension;  // without the dot
  bool raster;            // takes a resolution
};

// Every format, raster first; for a pixel-only picture only the raster
// ones, and TikZ only for a picture that has it.
std::vector<PictureFormatInfo> PictureFormats(PictureSource& picture);
// The format a file name's extension names (".tex" is TikZ).
bool PictureFormatFromPath(const std::string& path, PictureFormat* format);

inline constexpr int kMinimumDpi = 72;
inline constexpr int kMaximumDpi = 600;

// Writes the picture in format; dpi matters for the raster formats only
// and must lie in 72 to 600.
bool WritePicture(PictureSource& picture, PictureFormat format, int dpi, const std::string& path, std::string* err);

}  // namespace ludrix
