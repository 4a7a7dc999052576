// The graphical rule view of the parser page.  Rules are stacked boxes,
// each holding its right sides as grey boxes, each holding its items as
// small boxes (rounded for tokens, square for rules) in the colour of
// what they name.  The layout is computed once per change into plain
// rectangles, and drawing and hit testing both read those rectangles, so a
// click always selects exactly what is drawn under the pointer.
#pragma once

#include <cstdint>
#include <vector>

#include "common/canvas.h"
#include "quenby/quenby.h"

namespace ludrix::quenby {

struct RuleViewMetrics {
  static constexpr int kLeft = 10;
  static constexpr int kTop = 10;
  static constexpr int kRuleGap = 10;
  static constexpr int kRuleHead = 40;  // rule box height = 40 + 45 per right side
  static constexpr int kSidePitch = 45;
  static constexpr int kSideLeft = 10;
  static constexpr int kSideTop = 30;
  static constexpr int kSideHeight = 40;
  static constexpr int kSideMinWidth = 100;
  static constexpr int kItemLeft = 5;
  static constexpr int kItemTop = 5;
  static constexpr int kItemGap = 10;
  static constexpr int kItemHeight = 30;
  static constexpr int kItemPadding = 20;
  static constexpr int kMargin = 20;
  static constexpr TColor kShadow = 0xDDDDDD;
  static constexpr TColor kSideFill = 0xEEEEEE;
};

struct RuleViewItem {
  TRect box;
  bool token = false;
  TColor color = kWhite;
  std::string name;
};

struct RuleViewSide {
  TRect box;
  std::vector<RuleViewItem> items;
};

struct RuleViewRule {
  std::int32_t id = -1;
  TRect box;
  std::string caption;  // name + ":"
  TColor color = kWhite;
  std::vector<RuleViewSide> sides;
};

// What a click hits: -1 where nothing is.
struct RuleViewHit {
  std::int32_t rule = -1;
  int side = -1;
  int item = -1;
  friend bool operator==(const RuleViewHit&, const RuleViewHit&) = default;
};

class TRuleView {
 public:
  void Layout(Canvas& canvas, const TQuenby& q);
  const std::vector<RuleViewRule>& Rules() const { return rules_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // From the outside in; a point on a border is inside.
  RuleViewHit HitTest(int x, int y) const;
  // Draws with the selection of q (rule, right side, item) the part of the
  // surface from origin on, height pixels high, at the canvas's top-left
  // corner; rules outside it are skipped.
  void Draw(Canvas& canvas, const TQuenby& q, TPoint origin = {}, int height = 1 << 30) const;

 private:
  std::vector<RuleViewRule> rules_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ludrix::quenby
