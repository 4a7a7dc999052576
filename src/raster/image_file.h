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

// The largest width and height a file of the format can hold (JPEG 65,500,
// GIF 65,535; PNG and BMP more than a picture in memory can have).
int MaxImageSide(ImageFormat format);
// False, with a message naming the size and the limit, when a picture of
// width x height pixels cannot be written in the format (or is empty).
// Callers that draw big pictures ask before they draw.
bool CheckImageSize(int width, int height, ImageFormat format, std::string* err);

// Saves the picture atomically, with its resolution in dots per inch in the
// file (JPEG, PNG, BMP; GIF has no such field).  GIF pictures get at most
// 256 colours and mark the transparent colour (white for graph pictures) as
// transparent.  A picture CheckImageSize refuses is not written.
bool SaveImage(const QImage& image, const std::string& path, ImageFormat format, std::string* err,
               TColor transparent = kWhite, double dots_per_inch = 72);

// The GIF file bytes of a picture.
std::string EncodeGif(const QImage& image, TColor transparent, std::string* err);

}  // namespace ludrix
