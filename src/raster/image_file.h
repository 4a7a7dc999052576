// Writing pictures to image files.
#pragma once

#include <QImage>
#include <string>

#include "common/canvas.h"

namespace ludrix {

enum class ImageFormat { Jpeg = 0, Bmp = 1, Gif = 2, Png = 3 };

// The format named by a file's extension (.png, .jpg/.jpeg, .bmp, .gif,
// any case); false for other extensions.
bool ImageFormatFromPath(const std::string& path, ImageFormat* format);

// Saves the picture atomically.  GIF pictures get at most 256 colours and
// mark the transparent colour (white for graph pictures) as transparent.
bool SaveImage(const QImage& image, const std::string& path, ImageFormat format, std::string* err,
               TColor transparent = kWhite);

// The GIF file bytes of a picture.
std::string EncodeGif(const QImage& image, TColor transparent, std::string* err);

}  // namespace ludrix
