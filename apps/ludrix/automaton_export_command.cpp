// "ludrix automaton export": every document Kelvane makes of an automaton,
// written to a file.  The kind of document is --what, or follows from the
// extension of OUT when --what is absent.  The documents come from the
// automaton_export library, the same code the window's exports run.
#include <charconv>
#include <cmath>
#include <map>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "automaton/automaton_scheme_code.h"
#include "automaton_export/automaton_export.h"
#include "automaton_export/graph_formats.h"
#include "automaton_export/latex_documents.h"
#include "automaton_export/pushdown_grammar.h"
#include "automaton_export/quenby_project_export.h"
#include "automaton_export/regular_grammar.h"
#include "command.h"
#include "common/atomic_file.h"
#include "common/file_name.h"
#include "raster/image_file.h"

namespace ludrix::cli {
namespace {

// The same list shows in both "cannot tell" and "unknown document" failures, so it must name every
// branch of Export.
const char* kKinds =
    "graph, definition, table, html, latex-definition, latex-table, grammar, quenby, scheme, tikz, jflap or dot";

// The document an extension stands for when --what is not given.
std::string KindOfExtension(const std::string& ext) {
  // Extensions are looked up exactly as FileExtension returns them; one not in the table gives an
  // empty kind, which Export reports as an error naming OUT.
  static const std::map<std::string, std::string> kinds = {
      {"png", "graph"},   {"jpg", "graph"},  {"jpeg", "graph"}, {"bmp", "graph"}, {"gif", "graph"},
      {"svg", "graph"},   {"eps", "graph"},  {"htm", "html"},   {"html", "html"}, {"tex", "latex-definition"},
      {"txt", "grammar"}, {"xml", "quenby"}, {"tikz", "tikz"},  {"jff", "jflap"}, {"dot", "dot"},
      {"ss", "scheme"},   {"gv", "dot"}};
  auto it = kinds.find(ext);
  return it == kinds.end() ? "" : it->second;
}

// Grammar text as the grammar editor's file: every line ended by CR LF.
std::string GrammarFile(const std::string& text) { return text.empty() ? text : text + "\r\n"; }

// --what, when given, wins over the extension: out.png with --what table writes the table picture,
// while out.tex with no --what writes the LaTeX definition.
int Export(CommandContext& c) {
  const std::string in = c.args.Operand(0);
  const std::string out = c.args.Operand(1);
  const std::string ext = FileExtension(out);
  std::string what = c.args.Value("--what").value_or(KindOfExtension(ext));
  if (what.empty()) return c.Fail("Cannot tell the document from " + Quoted(out) + " (use --what " + kKinds + ")");
  float scale = 1.0f;
  if (auto value = c.args.Value("--scale")) {
    const char* end = value->data() + value->size();
    auto [ptr, ec] = std::from_chars(value->data(), end, scale);
    // Same rule as for drawing: the whole value must be a number from 0.05 to 20.
    if (ec != std::errc() || ptr != end || !std::isfinite(scale) || scale < 0.05f || scale > 20.0f) {
      return c.Fail("Invalid scale: " + Quoted(*value) + " (a number from 0.05 to 20)");
    }
  }
  TAutomaton a(c.prompter);
  std::string err;
  if (!LoadAutomatonFile(in, a, &err)) return c.Fail(OneLine(err));
  TAutomatonExport exporter(a, c.prompter);

  ImageFormat format{};
  // Whether OUT is a raster picture is worked out for every kind, but only the graph, definition
  // and table branches use it.
  const bool raster = ImageFormatFromPath(out, &format);
  bool ok = true;
  // A graph needs a picture extension as well: --what graph with out.tex fails with the list of
  // picture formats.
  if (what == "graph") {
    if (raster) {
      ok = exporter.ExportGraphPicture(format, out, scale, &err);
    } else if (ext == "svg") {
      ok = exporter.ExportSVG(out, scale, &err);
    } else if (ext == "eps") {
      ok = exporter.ExportEPS(out, &err);
    } else if (ext == "htm" || ext == "html") {
      ok = exporter.ExportVML(out, &err);
    } else {
      return c.Fail("Unknown picture format: " + Quoted(out) + " (use .png, .jpg, .bmp, .gif, .svg, .eps or .htm)");
    }
  } else if (what == "definition" || what == "table") {
    // Definition and table exist only as raster pictures, so an SVG or HTML OUT is refused here.
    if (!raster) return c.Fail("Unknown picture format: " + Quoted(out) + " (use .png, .jpg, .bmp or .gif)");
    ok = what == "definition" ? exporter.ExportDefinitionPicture(format, out, scale, &err)
                              : exporter.ExportTablePicture(format, out, scale, &err);
  } else if (what == "html") {
    ok = exporter.ExportHTML(out, c.args.Has("--gif"), &err);
  } else if (what == "latex-definition") {
    ok = exporter.ExportDefinitionLaTeX(out, &err);
  } else if (what == "latex-table") {
    ok = exporter.ExportTableLaTeX(out, &err);
  } else if (what == "grammar") {
    std::string text;
    // DEA and NEA give a regular grammar; a pushdown automaton's grammar can be refused, which
    // exits 1 rather than as a usage failure; every other kind fails.
    if (a.IsKind(kKindDEA) || a.IsKind(kKindNEA)) {
      text = RegularGrammarText(a);
    } else if (a.IsPushdown()) {
      if (!PushdownGrammarText(a, &text, &err)) return c.Fail(OneLine(err), kExitNegative);
    } else {
      return c.Fail("A grammar is made of DEA, NEA, DKA and NKA automata, not of " + a.Automaton.Kind);
    }
    // GrammarFile leaves an empty grammar empty and otherwise adds a final CR LF.
    ok = WriteFileAtomically(out, GrammarFile(text), &err);
  } else if (what == "quenby") {
    if (!(a.IsKind(kKindDEA) || a.IsKind(kKindNEA) || a.IsKind(kKindMOORE)))
      return c.Fail("This feature is only supported for DEA, NEA and Moore!");
    // The Quenby project is only made for DEA, NEA and Moore automata that have an initial state;
    // both checks fail before anything is written.
    if (!a.FindState(a.Automaton.InitialState)) return c.Fail("The automaton has no initial state");
    ok = ExportQuenbyProject(a, out, &err);
  } else if (what == "scheme") {
    TAutomatonSchemeCode code(a);
    code.GenerateSchemeCode();
    // A kind with no Scheme program leaves CodeLines empty, and that is reported instead of
    // writing an empty file.
    if (code.CodeLines().empty()) return c.Fail("No Scheme program for the kind " + a.Automaton.Kind);
    ok = WriteFileAtomically(out, code.Text(), &err);
  } else if (what == "tikz") {
    // With --standalone the picture is wrapped in a complete LaTeX document; without it, only the
    // picture is written.
    ok = WriteFileAtomically(out, c.args.Has("--standalone") ? TikzDocument(a) : TikzPicture(a), &err);
  } else if (what == "dot") {
    ok = WriteFileAtomically(out, DotGraph(a), &err);
  } else if (what == "jflap") {
    std::string text;
    // JflapText can refuse the automaton; its error ends the command before anything is written.
    if (!JflapText(a, &text, &err)) return c.Fail(err);
    ok = WriteFileAtomically(out, text, &err);
  } else {
    return c.Fail("Unknown document: " + Quoted(what) + " (use " + kKinds + ")");
  }
  if (!ok) return c.Fail("Cannot write " + out + ": " + OneLine(err));
  return kExitSuccess;
}

// Takes exactly two operands, FILE and OUT; the --what option text repeats kKinds.
LUDRIX_COMMAND({.group = "automaton",
                .name = "export",
                .operands = "FILE OUT",
                .summary = "Writes a document of the automaton to OUT: pictures, LaTeX, HTML, grammar, "
                           "compiler project, Scheme program, TikZ, JFLAP or DOT; the kind follows OUT's extension "
                           "unless "
                           "--what names it.",
                .min_operands = 2,
                .max_operands = 2,
                .options = {{"--what", "KIND",
                             "graph, definition, table, html, latex-definition, latex-table, grammar, quenby, "
                             "scheme, tikz, jflap or dot"},
                            {"--scale", "S", "zoom of pictures and SVG: dots per inch / 72 (default 1)"},
                            {"--gif", "", "HTML page with GIF pictures instead of JPEG"},
                            {"--standalone", "", "TikZ as a complete LaTeX document"}},
                .run = Export});

}  // namespace
}  // namespace ludrix::cli
