// The drawing of the token list on the scanner page: one box per token,
// 50 pixels high, 60 pixels apart, with the name and the expression, in the
// token's colour on a grey shadow; the selected token's border is dotted.
// Layout, drawing and hit testing live here on the abstract canvas, so the
// window, the pictures and the tests share one set of numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "quenby/quenby.h"

namespace ludrix::quenby {

struct TokenViewMetrics {
  static constexpr int kTop = 10;
  static constexpr int kPitch = 60;
  static constexpr int kBoxHeight = 50;
  static constexpr int kMinWidth = 50;
  static constexpr int kShadowOffset = 3;
  static constexpr int kCorner = 20;
  static constexpr int kMargin = 20;
  static constexpr TColor kShadow = 0xDDDDDD;
};

// The font the token and rule views draw in (bold, 10 points).
Font ViewFont();

class TTokenView {
 public:
  // The captions in each box, in the window's language.  The values start
  // where the wider caption (plus a space's width) ends.
  std::string token_caption = "Token:";
  std::string expression_caption = "Expression:";

  // Measures every box with the canvas's text metrics.
  void Layout(Canvas& canvas, const TScanner& scanner);
  // The box of token index, at the scroll offset 0.
  TRect Box(size_t index) const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The token index under y (content coordinates), or -1.
  int HitTest(int y) const;
  // Draws the part of the surface from origin on, height pixels high, at
  // the canvas's top-left corner; boxes outside it are skipped.  selected
  // is a token ID or -1.  Layout must have run on the same token list.
  void Draw(Canvas& canvas, const TScanner& scanner, std::int32_t selected, TPoint origin = {},
            int height = 1 << 30) const;

 private:
  std::vector<int> widths_;
  int value_x_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ludrix::quenby
