// "ludrix grammar draw" and "ludrix grammar layout": the grammar editor's
// pictures and text layouts without the window.
//
// draw writes the derivation tree of a sentence (the tree the "Derive a
// sentence" page shows, at the export's DPI / 72 x 9 points) or the rule
// diagram of the "Formal definition" page; the format follows OUT's
// extension: raster pictures through the QPainter canvas (GIF with white
// transparent), SVG, EPS and TikZ on the vector writers.  Exit codes as for
// the other grammar commands: 1 for a grammar that does not validate or a
// sentence that is not derivable (the reason on stdout), 2 bad usage or an
// unwritable file.
#include <charconv>

#include "command.h"
#include "common/atomic_file.h"
#include "common/file_name.h"
#include "export/drawing_documents.h"
#include "grammar/derivation_tree_drawing.h"
#include "grammar/grammar.h"
#include "grammar/grammar_layout.h"
#include "grammar/rule_diagram.h"
#include "raster/image_file.h"
#include "raster/qpainter_canvas.h"

namespace ludrix::cli {
namespace {

using grammar::TGrammar;

// Reads FILE (operand 0) whole; on a read failure the exit code from Fail goes into *code, and
// false tells the caller to return it. The result of ParseGrammar is not checked here, because
// Draw runs Validate right after loading.
bool LoadGrammar(CommandContext& c, TGrammar& g, int* code) {
  std::string text, err;
  if (!ReadWholeFile(c.args.Operand(0), &text, &err)) {
    *code = c.Fail(OneLine(err));
    return false;
  }
  g.ParseGrammar(text);
  return true;
}

// The whole string must be a decimal int above zero, so "", " 5", "12x", "0", "-3" and
// out-of-range numbers all return false. For "0" or "-3", from_chars has already written the
// value, but every caller fails at once in that case.
bool PositiveNumber(const std::string& text, int* value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && ptr == end && *value > 0;
}

// One picture to write: its size and how to draw it.
struct Picture {
  int width = 0;
  int height = 0;
  // Each writer calls this with its own canvas, so the routine must draw only through the Canvas
  // it is given. The lambdas in Draw capture the layout by shared_ptr, which keeps it alive in
  // every copy of the Picture.
  DrawingRoutine draw;
};

// Raster formats that ImageFormatFromPath recognises are checked first, then svg and eps. Any
// other extension falls through to TikZ, which Draw has already narrowed to tex or tikz. measure
// is the canvas the layout was measured on, so the vector writers get the same text metrics.
int WritePicture(CommandContext& c, QPainterCanvas& measure, const Picture& picture, const std::string& out, int dpi) {
  const std::string ext = FileExtension(out);
  ImageFormat format{};
  std::string err;
  bool ok;
  if (ImageFormatFromPath(out, &format)) {
    // The white fill comes before draw so the background is white; SaveImage then also gets kWhite
    // as its transparent colour, which the header describes for GIF.
    QPainterCanvas canvas(picture.width, picture.height);
    canvas.brush = Brush{kWhite, BrushStyle::Solid};
    canvas.FillRect(TRect{0, 0, picture.width, picture.height});
    picture.draw(canvas);
    QImage image = canvas.Image();
    ok = SaveImage(image, out, format, &err, kWhite, dpi);
  } else if (ext == "svg") {
    ok = WriteFileAtomically(out, DrawingSvgDocument(measure, picture.width, picture.height, picture.draw), &err);
  } else if (ext == "eps") {
    ok = WriteFileAtomically(out, DrawingEpsDocument(measure, picture.width, picture.height, picture.draw), &err);
  } else {
    ok = WriteFileAtomically(out, DrawingTikzPicture(measure, picture.draw), &err);
  }
  // err holds the writer's message; any write failure becomes a usage-class exit through Fail.
  if (!ok) return c.Fail("Cannot write " + out + ": " + OneLine(err));
  return kExitSuccess;
}

int Draw(CommandContext& c) {
  const std::string what = c.args.Value("--what").value_or("tree");
  if (what != "tree" && what != "rules") return c.Fail("--what must be tree or rules");
  // The registration allows 2 or 3 operands for both modes, so the exact count per mode is checked
  // here: tree needs FILE SENTENCE OUT, rules needs FILE OUT.
  const size_t operands = what == "tree" ? 3 : 2;
  if (c.args.Operands().size() != operands) {
    return c.Fail(what == "tree" ? "the tree needs FILE SENTENCE OUT" : "the rule diagram needs FILE OUT");
  }
  const std::string& out = c.args.Operands().back();
  const std::string ext = FileExtension(out);
  ImageFormat format{};
  // The format is checked before the grammar is read, so a bad OUT fails without loading anything.
  if (!ImageFormatFromPath(out, &format) && ext != "svg" && ext != "eps" && ext != "tex" && ext != "tikz") {
    return c.Fail("Unknown picture format: " + Quoted(out) + " (use .png, .jpg, .bmp, .gif, .svg, .eps or .tex)");
  }
  // dpi reaches the raster writer for both modes, but only the tree font scales with it. For
  // example, 144 gives 144*9/72 = 18, and 100 gives 900/72 = 12 after integer division.
  int dpi = 72;
  if (auto value = c.args.Value("--dpi")) {
    if (!PositiveNumber(*value, &dpi) || dpi < 72 || dpi > 600) {
      return c.Fail("Invalid resolution: " + Quoted(*value) + " (a number of dots per inch from 72 to 600)");
    }
  }
  TGrammar g;
  // The value is stored on the grammar before the file is parsed. Only positivity is checked here.
  if (auto tree = c.args.Value("--tree")) {
    if (!PositiveNumber(*tree, &g.SelectedTree)) return c.Fail("--tree must be a positive number");
  }
  int code;
  if (!LoadGrammar(c, g, &code)) return code;
  std::string reason;
  // An invalid grammar is a negative answer: the reason goes to stdout, not to the error stream.
  if (!g.Validate(&reason)) {
    c.out << OneLine(reason) << "\n";
    return kExitNegative;
  }
  QPainterCanvas measure;
  Picture picture;
  if (what == "rules") {
    auto layout = std::make_shared<grammar::RuleDiagramLayout>(grammar::LayoutRuleDiagram(measure, g));
    picture = {layout->width, layout->height, [layout](Canvas& canvas) { grammar::DrawRuleDiagram(canvas, *layout); }};
    return WritePicture(c, measure, picture, out, dpi);
  }
  const bool rightmost = c.args.Has("--rightmost");
  const std::string& sentence = c.args.Operand(1);
  reason.clear();
  const bool accepted = rightmost ? g.DeriveRightmost(sentence, &reason) : g.DeriveLeftmost(sentence, &reason);
  if (!reason.empty()) c.out << OneLine(reason) << "\n";
  // A parser stop reason is treated as a usage-class failure, and it is checked before acceptance.
  if (!g.Parser.StopReason.empty()) return c.Fail("parse stopped: " + g.Parser.StopReason);
  // Acceptance alone is not enough, because the layout below dereferences g.Root.
  if (!accepted || !g.Root) {
    c.out << "Sentence not deriveable.\n";
    return kExitNegative;
  }
  auto layout = std::make_shared<grammar::DerivationTreeLayout>(
      grammar::LayoutDerivationTree(measure, grammar::DerivationTreeFont(dpi * 9 / 72), *g.Root, -1, rightmost));
  picture = {layout->width, layout->height, [layout](Canvas& canvas) { grammar::DrawDerivationTree(canvas, *layout); }};
  return WritePicture(c, measure, picture, out, dpi);
}

// No validation is done here: joined maps to OnlyOrJunctions, lines to NoOrJunctions, and the
// laid-out text goes straight to stdout.
int Layout(CommandContext& c) {
  const std::string style = c.args.Value("--style").value_or("joined");
  if (style != "joined" && style != "lines") return c.Fail("--style must be joined or lines");
  std::string text, err;
  if (!ReadWholeFile(c.args.Operand(0), &text, &err)) return c.Fail(OneLine(err));
  c.out << grammar::SettledLayout(text, style == "lines" ? &grammar::NoOrJunctions : &grammar::OnlyOrJunctions);
  return kExitSuccess;
}

LUDRIX_COMMAND({.group = "grammar",
                .name = "draw",
                .operands = "FILE [SENTENCE] OUT",
                .summary = "Draws the derivation tree of a sentence (or the rule diagram) to OUT: .png, .jpg, .bmp, "
                           ".gif (white transparent), .svg, .eps or .tex (TikZ).",
                .min_operands = 2,
                .max_operands = 3,
                .options = {{"--what", "tree|rules", "the derivation tree of SENTENCE (default) or the rule diagram"},
                            {"--tree", "N", "the parse tree to draw (1 to 20, default 1)"},
                            {"--rightmost", "", "expand the tree by the rightmost derivation"},
                            {"--dpi", "N", "resolution of the tree picture, 72 to 600 (default 72)"}},
                .run = Draw});
LUDRIX_COMMAND({.group = "grammar",
                .name = "layout",
                .operands = "FILE",
                .summary = "Prints the grammar laid out as the editor's format commands do.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {{"--style", "joined|lines",
                             "all alternatives of a rule joined by | (default), or one alternative per line"}},
                .run = Layout});

}  // namespace
}  // namespace ludrix::cli
