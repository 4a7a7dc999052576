// The rule diagram of the "Formal definition" page: every rule on a row of
// its own, 10 pixels apart, in bold Arial 10: the rule name, an arrow and
// the alternatives separated by "|", each symbol in a box (terminals
// rounded on light cyan, nonterminals square on light pink).  Laid out and
// drawn on the suite's canvas, so the window and the command line draw the
// same picture.
#pragma once

#include <string>
#include <vector>

#include "common/canvas.h"
#include "grammar/grammar.h"

namespace ludrix::grammar {

struct DiagramText {
  int x = 0;  // top-left corner
  int y = 0;
  std::string text;
  TColor color = kBlack;
};

struct DiagramBox {
  TRect rect;
  std::string text;  // the symbol, "EPSILON" as the Greek epsilon
  bool terminal = false;
};

struct RuleDiagramLayout {
  int width = 0;
  int height = 0;
  Font font;
  std::vector<DiagramText> texts;  // rule names, arrows, bars
  std::vector<DiagramBox> boxes;
};

// Bold Arial 10.
Font RuleDiagramFont();

// Lays out every rule of g; texts are measured on measure.  The picture is
// at least 20 x 20 pixels and at most 8000 x 30000 (what lies beyond is
// cut off).
RuleDiagramLayout LayoutRuleDiagram(Canvas& measure, const TGrammar& g);

// Draws a layout; the background is left as it is.
void DrawRuleDiagram(Canvas& canvas, const RuleDiagramLayout& layout);

}  // namespace ludrix::grammar
