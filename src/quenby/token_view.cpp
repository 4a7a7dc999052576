// The token view: box i stands at y = 10 + 60 i, as wide as the longer of
// caption + name + "xxx" and caption + expression + "xxx" (at least 50),
// where the caption is the wider of "Token:_" and "Expression:_" in the
// window's language; the values start where that caption ends, so names and
// expressions line up under each other.  The surface is the widest box
// plus 20 wide and 60 (n - 1) + 70 high.
#include "quenby/token_view.h"

#include <algorithm>

namespace ludrix::quenby {

Font ViewFont() {
  Font f;
  f.name = "DejaVu Sans";
  f.size = 10;
  f.bold = true;
  return f;
}

void TTokenView::Layout(Canvas& canvas, const TScanner& scanner) {
  canvas.font = ViewFont();
  const std::string caption = canvas.TextWidth(token_caption) > canvas.TextWidth(expression_caption)
                                  ? token_caption + "_"
                                  : expression_caption + "_";
  value_x_ = canvas.TextWidth(caption);
  widths_.clear();
  int widest = 0;
  for (const auto& t : scanner.Tokens) {
    const int w = std::max({canvas.TextWidth(caption + t->Name + "xxx"),
                            canvas.TextWidth(caption + t->Expression + "xxx"), TokenViewMetrics::kMinWidth});
    widths_.push_back(w);
    widest = std::max(widest, w);
  }
  width_ = widest + TokenViewMetrics::kMargin;
  const int n = static_cast<int>(widths_.size());
  height_ = TokenViewMetrics::kPitch * (n - 1) + 70;
}

TRect TTokenView::Box(size_t index) const {
  const int top = TokenViewMetrics::kTop + TokenViewMetrics::kPitch * static_cast<int>(index);
  return {0, top, widths_[index], top + TokenViewMetrics::kBoxHeight};
}

int TTokenView::HitTest(int y) const {
  if (y < TokenViewMetrics::kTop) return -1;
  const int index = (y - TokenViewMetrics::kTop) / TokenViewMetrics::kPitch;
  return index < static_cast<int>(widths_.size()) ? index : -1;
}

void TTokenView::Draw(Canvas& canvas, const TScanner& scanner, std::int32_t selected, TPoint origin, int height) const {
  const Font bold = ViewFont();
  Font regular = bold;
  regular.bold = false;
  Font grey = regular;
  grey.color = kGray;
  for (size_t i = 0; i < scanner.Tokens.size() && i < widths_.size(); ++i) {
    const AToken& t = *scanner.Tokens[i];
    TRect box = Box(i);
    if (box.bottom + TokenViewMetrics::kShadowOffset < origin.y || box.top > origin.y + height) continue;
    box = {box.left - origin.x, box.top - origin.y, box.right - origin.x, box.bottom - origin.y};
    const int s = TokenViewMetrics::kShadowOffset, c = TokenViewMetrics::kCorner;
    canvas.pen = Pen{TokenViewMetrics::kShadow, 1, PenStyle::Solid};
    canvas.brush = Brush{TokenViewMetrics::kShadow, BrushStyle::Solid};
    canvas.RoundRect(box.left + s, box.top + s, box.right + s, box.bottom + s, c, c);
    canvas.pen = Pen{kBlack, 1, t.ID == selected ? PenStyle::Dot : PenStyle::Solid};
    canvas.brush = Brush{t.Color, BrushStyle::Solid};
    canvas.RoundRect(box.left, box.top, box.right, box.bottom, c, c);
    canvas.brush.style = BrushStyle::Clear;
    canvas.font = regular;
    canvas.TextOut(box.left + 10, box.top + 10, token_caption + " ");
    canvas.font = grey;
    canvas.TextOut(box.left + 10, box.top + 25, expression_caption + " ");
    canvas.font = bold;
    canvas.TextOut(box.left + value_x_, box.top + 10, t.Name);
    canvas.TextOut(box.left + value_x_, box.top + 25, t.Expression);
  }
}

}  // namespace ludrix::quenby
