// Rule view layout.  A rule box is 40 + 45 n high for n right sides and as
// wide as the larger of name + ":xxx" and the widest right side (taken as
// at least 10) + 20; right sides stand at (10, 30 + 45 j) inside it, 40
// high and as wide as the larger of 100 and the sum of (item width + 10);
// items stand at (5 + the widths before them, 5), 30 high and name width
// + 20 wide.  Rules follow each other with 10 pixels between them, and the
// surface is the widest rule + 20 by the last bottom + 10.
#include "quenby/rule_view.h"

#include <algorithm>

#include "quenby/token_view.h"

namespace ludrix::quenby {
namespace {

// Borders count as inside on all four sides. No two laid-out rules touch, because there are 10
// pixels between them.
bool Inside(const TRect& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

// Each item is as wide as its name plus 20, and the next item starts 10 pixels after it. Example:
// names 30 and 50 wide give items from left+5 to left+55 and from left+65 to left+135; sum is 140,
// so the side is 140 wide.
RuleViewSide LayoutSide(Canvas& canvas, const TQuenby& q, const ARightSide& side, int left, int top) {
  using M = RuleViewMetrics;
  RuleViewSide out;
  int x = left + M::kItemLeft, sum = 0;
  for (const ARightSideItem& item : side.Items) {
    RuleViewItem v;
    v.token = item.TokenRef != -1;
    if (v.token) {
      // The casts are needed only because the finders are non-const, and they only look up. An
      // item whose token or rule is gone gets an empty name and white.
      const AToken* t = const_cast<TQuenby&>(q).Scanner.FindTokenByID(item.TokenRef);
      v.name = t ? t->Name : "";
      v.color = t ? t->Color : kWhite;
    } else {
      const ARule* r = const_cast<TQuenby&>(q).Parser.FindRuleByID(item.RuleRef);
      v.name = r ? r->Name : "";
      v.color = r ? r->Color : kWhite;
    }
    const int w = canvas.TextWidth(v.name) + M::kItemPadding;
    v.box = {x, top + M::kItemTop, x + w, top + M::kItemTop + M::kItemHeight};
    x += w + M::kItemGap;
    sum += w + M::kItemGap;
    out.items.push_back(std::move(v));
  }
  const int w = std::max(M::kSideMinWidth, sum);
  out.box = {left, top, left + w, top + M::kSideHeight};
  return out;
}

// Draws only the shadow, 3 pixels right of and below r; the caller then paints the box itself over
// it.
void Shadowed(Canvas& canvas, const TRect& r, bool round) {
  canvas.pen = Pen{RuleViewMetrics::kShadow, 1, PenStyle::Solid};
  canvas.brush = Brush{RuleViewMetrics::kShadow, BrushStyle::Solid};
  if (round) {
    canvas.RoundRect(r.left + 3, r.top + 3, r.right + 3, r.bottom + 3, 20, 20);
  } else {
    canvas.Rectangle(r.left + 3, r.top + 3, r.right + 3, r.bottom + 3);
  }
}

// Subtracts the scroll origin, turning surface coordinates into canvas coordinates.
TRect Moved(const TRect& r, TPoint o) { return {r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y}; }

RuleViewRule Moved(const RuleViewRule& rule, TPoint o) {
  RuleViewRule r = rule;
  r.box = Moved(r.box, o);
  for (RuleViewSide& s : r.sides) {
    s.box = Moved(s.box, o);
    for (RuleViewItem& i : s.items) i.box = Moved(i.box, o);
  }
  return r;
}

}  // namespace

// HitTest and Draw read only what this stores, so it has to run again after every change to q. It
// sets the same font as Draw so that TextWidth matches the drawn text.
void TRuleView::Layout(Canvas& canvas, const TQuenby& q) {
  using M = RuleViewMetrics;
  canvas.font = ViewFont();
  rules_.clear();
  int top = M::kTop, widest = 0, bottom = 0;
  for (const auto& rule : q.Parser.Rules) {
    RuleViewRule v;
    v.id = rule->ID;
    v.caption = rule->Name + ":";
    v.color = rule->Color;
    // Example: one side 140 wide gives a rule max(width of "Sum:xxx", 160) wide and 40 + 45 = 85
    // high; the next rule starts 10 below it.
    int widest_side = 10;
    for (size_t j = 0; j < rule->RightSides.size(); ++j) {
      const int side_top = top + M::kSideTop + M::kSidePitch * static_cast<int>(j);
      v.sides.push_back(LayoutSide(canvas, q, *rule->RightSides[j], M::kLeft + M::kSideLeft, side_top));
      widest_side = std::max(widest_side, v.sides.back().box.Width());
    }
    const int w = std::max(canvas.TextWidth(rule->Name + ":xxx"), widest_side + 20);
    const int h = M::kRuleHead + M::kSidePitch * static_cast<int>(rule->RightSides.size());
    v.box = {M::kLeft, top, M::kLeft + w, top + h};
    widest = std::max(widest, w);
    bottom = v.box.bottom;
    top = bottom + M::kRuleGap;
    rules_.push_back(std::move(v));
  }
  // The rules start at x 10, so the 20 added leaves 10 on each side. Without rules the surface is
  // 20 by 10.
  width_ = widest + M::kMargin;
  height_ = bottom + M::kMargin / 2;
}

// rule holds the rule's ID, while side and item are indices into its lists. A point in a rule's
// head leaves side at -1, and a point in a side's free area leaves item at -1.
RuleViewHit TRuleView::HitTest(int x, int y) const {
  RuleViewHit hit;
  for (const RuleViewRule& r : rules_) {
    if (!Inside(r.box, x, y)) continue;
    hit.rule = r.id;
    for (size_t j = 0; j < r.sides.size(); ++j) {
      if (!Inside(r.sides[j].box, x, y)) continue;
      hit.side = static_cast<int>(j);
      for (size_t k = 0; k < r.sides[j].items.size(); ++k) {
        if (Inside(r.sides[j].items[k].box, x, y)) hit.item = static_cast<int>(k);
        if (hit.item != -1) break;
      }
      break;
    }
    // Rules do not overlap, so the first rule that contains the point is the only one.
    break;
  }
  return hit;
}

void TRuleView::Draw(Canvas& canvas, const TQuenby& q, TPoint origin, int height) const {
  canvas.font = ViewFont();
  for (const RuleViewRule& placed : rules_) {
    // The + 3 keeps a rule whose shadow alone reaches into view.
    if (placed.box.bottom + 3 < origin.y || placed.box.top > origin.y + height) continue;
    const RuleViewRule r = Moved(placed, origin);
    const bool rule_selected = r.id == q.SelectedRule;
    Shadowed(canvas, r.box, false);
    canvas.pen = Pen{kBlack, 1, rule_selected ? PenStyle::Dot : PenStyle::Solid};
    canvas.brush = Brush{r.color, BrushStyle::Solid};
    canvas.Rectangle(r.box.left, r.box.top, r.box.right, r.box.bottom);
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(r.box.left + 5, r.box.top + 10, r.caption);
    for (size_t j = 0; j < r.sides.size(); ++j) {
      const RuleViewSide& s = r.sides[j];
      Shadowed(canvas, s.box, false);
      // A side shows as selected only inside the selected rule, and an item only inside the
      // selected side, so equal indices in other rules stay unmarked.
      const bool side_selected = rule_selected && q.SelectedRightSide == static_cast<int>(j);
      canvas.pen = Pen{side_selected ? kRed : kBlack, 1, PenStyle::Solid};
      canvas.brush = Brush{RuleViewMetrics::kSideFill, BrushStyle::Solid};
      canvas.Rectangle(s.box.left, s.box.top, s.box.right, s.box.bottom);
      for (size_t k = 0; k < s.items.size(); ++k) {
        const RuleViewItem& item = s.items[k];
        const bool item_selected = side_selected && q.SelectedItem == static_cast<int>(k);
        canvas.pen = Pen{item_selected ? kRed : kBlack, item_selected ? 2 : 1, PenStyle::Solid};
        canvas.brush = Brush{item.color, BrushStyle::Solid};
        if (item.token) {
          canvas.RoundRect(item.box.left, item.box.top, item.box.right, item.box.bottom, 20, 20);
        } else {
          canvas.Rectangle(item.box.left, item.box.top, item.box.right, item.box.bottom);
        }
        // Turning the brush clear before the text stops it painting a background over the box
        // fill.
        canvas.brush.style = BrushStyle::Clear;
        canvas.TextOut(item.box.left + 10, item.box.top + 7, item.name);
      }
    }
  }
}

}  // namespace ludrix::quenby
