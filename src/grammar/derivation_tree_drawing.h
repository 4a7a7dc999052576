// The derivation tree picture of the "Derive a sentence" page, laid out and
// drawn on the suite's canvas, so the window, its image export and the
// command line draw the same picture.
//
// Layout: every subtree is as wide as the larger of its symbol's text and
// the sum of its children, plus two character widths; levels are three text
// heights plus 2 pixels apart; a parent sits centred over its subtree.  The
// widths are those of the whole tree, and the animation shows only the
// nodes expanded so far, so nothing moves while the derivation plays.
#pragma once

#include <string>
#include <vector>

#include "common/canvas.h"
#include "grammar/earley_parser.h"

namespace ludrix::grammar {

// Bold "Courier New" of the given size in points; the window shows 10
// points at 100 %, an exported picture DPI / 72 x 9 points.
Font DerivationTreeFont(int points);

struct TreeNodePlace {
  const TWayItem* node = nullptr;
  std::string label;  // the symbol, "EPSILON" as the Greek epsilon
  int x = 0;          // top-left corner of the text
  int y = 0;
  int depth = 0;
  bool nonterminal = false;  // drawn dark red; terminals and epsilon dark blue
};

struct TreeEdge {
  TPoint from;  // below the parent's text
  TPoint to;    // above the child's text
};

struct DerivationTreeLayout {
  // The picture's size: the whole tree's width, and the height down to the
  // deepest node shown.
  int width = 0;
  int height = 0;
  Font font;
  // The nodes shown, parents first, children left to right.
  std::vector<TreeNodePlace> nodes;
  std::vector<TreeEdge> edges;
};

// Lays out the tree below root ("__ROOT__" itself is not drawn) with the
// first steps expansions of its leftmost (or rightmost) derivation shown;
// steps < 0 shows everything.  Texts are measured on measure in font.  An
// empty tree gives an empty layout of size 0 x 0.
DerivationTreeLayout LayoutDerivationTree(Canvas& measure, const Font& font, const TWayItem& root, int steps,
                                          bool rightmost);

// Draws a layout; the background is left as it is.
void DrawDerivationTree(Canvas& canvas, const DerivationTreeLayout& layout);

}  // namespace ludrix::grammar
