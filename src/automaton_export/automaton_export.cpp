// The picture, LaTeX, vector and HTML exports of TAutomatonExport.
//
// Pictures come from the same renderers the window uses (the graph from
// RenderGraphPicture, definition and table from document_pictures), so a
// picture file looks like the page it was made from.  The HTML page is the
// fixed layout of the automaton description with the kind, the three
// pictures, and for finite automata the regular grammar and expression;
// every text taken from the automaton is escaped on its way in.
#include "automaton_export/automaton_export.h"

#include <filesystem>

#include "automaton/automaton_graph.h"
#include "automaton_export/document_escape.h"
#include "automaton_export/document_pictures.h"
#include "automaton_export/latex_documents.h"
#include "automaton_export/regular_grammar.h"
#include "common/atomic_file.h"
#include "common/html_escape.h"
#include "raster/graph_picture.h"
#include "raster/gui_application.h"
#include "raster/qpainter_canvas.h"
#include "regex/automaton_to_regex.h"

namespace ludrix {

namespace {

// The file's resolution is the one the scale stands for (dots per inch / 72).
// why: the renderer's reason for a null picture.
bool SavePicture(const QImage& image, const std::string& why, ImageFormat format, const std::string& file, float scale,
                 std::string* err) {
  // A null image fails with the renderer's reason only when that reason is non-empty; a null image
  // without one still goes to SaveImage, which reports for itself.
  if (image.isNull() && !why.empty()) {
    if (err) *err = why;
    return false;
  }
  // The resolution is 72 dots per inch times the scale, so a scale of 2 writes 144 dpi, on a white
  // background.
  return SaveImage(image, file, format, err, kWhite, 72.0 * scale);
}

// Lines joined by CR LF.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The separator goes before every line but the first, so {"a", "b", "c"} gives "a\r\nb\r\nc"
    // with no trailing CR LF.
    if (i) out += "\r\n";
    out += lines[i];
  }
  return out;
}

// A file name as a relative address: every byte other than the unreserved
// characters percent-encoded, so "#", "?" or a blank in the page's name
// still find the pictures.
std::string UrlName(const std::string& name) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    // Going through unsigned char keeps bytes of 0x80 and above positive, so the shifts below
    // index kHex within its 16 entries.
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      // High nibble first, then low: a blank (0x20) becomes "%20" and a UTF-8 byte 0xC3 becomes
      // "%C3".
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

bool FiniteKind(const TAutomaton& a) { return a.IsKind(kKindDEA) || a.IsKind(kKindNEA); }

}  // namespace

TAutomatonExport::TAutomatonExport(TAutomaton& automaton, Prompter& prompter) : a_(automaton), prompter_(prompter) {}

bool TAutomatonExport::ExportGraphPicture(ImageFormat format, const std::string& file, float scale, std::string* err) {
  std::string why;
  const QImage image = RenderGraphPicture(a_, scale, large_fonts_, font_name_, &why);
  return SavePicture(image, why, format, file, scale, err);
}

bool TAutomatonExport::ExportDefinitionPicture(ImageFormat format, const std::string& file, float scale,
                                               std::string* err) {
  std::string why;
  const QImage image = RenderDefinitionPicture(a_, scale, font_name_, &why);
  return SavePicture(image, why, format, file, scale, err);
}

bool TAutomatonExport::ExportTablePicture(ImageFormat format, const std::string& file, float scale, std::string* err) {
  std::string why;
  const QImage image = RenderTablePicture(a_, scale, font_name_, &why);
  return SavePicture(image, why, format, file, scale, err);
}

bool TAutomatonExport::ExportLatex(const std::string& code, const std::string& file, std::string* err) {
  // With a file name the code is wrapped by LatexFileText and written atomically; an empty name
  // sends the bare code to the clipboard instead.
  if (!file.empty()) return WriteFileAtomically(file, LatexFileText(code), err);
  // Without a clipboard callback there is nowhere to put the code, so the export fails and no
  // message is shown.
  if (!clipboard_) {
    if (err) *err = "no clipboard";
    return false;
  }
  clipboard_(code);
  prompter_.Message(kMessageLatexInClipboard);
  return true;
}

bool TAutomatonExport::ExportDefinitionLaTeX(const std::string& file, std::string* err) {
  return ExportLatex(DefinitionLatex(a_), file, err);
}

bool TAutomatonExport::ExportTableLaTeX(const std::string& file, std::string* err) {
  return ExportLatex(TableLatex(a_), file, err);
}

bool TAutomatonExport::ExportSVG(const std::string& file, float scale, std::string* err) {
  // The GUI application must exist before the canvas is created and painted on.
  EnsureGuiApplication();
  QPainterCanvas canvas;
  // The callback lets the graph size the canvas it draws on to the extent it computes.
  TAutomatonGraph graph(a_, canvas, [&canvas](int w, int h) { canvas.SetSize(w, h); });
  graph.SetLargeFonts(large_fonts_);
  graph.SetFontName(font_name_);
  return WriteFileAtomically(file, GraphSvgDocument(graph, scale), err);
}

bool TAutomatonExport::ExportEPS(const std::string& file, std::string* err) {
  EnsureGuiApplication();
  QPainterCanvas canvas;
  TAutomatonGraph graph(a_, canvas, [&canvas](int w, int h) { canvas.SetSize(w, h); });
  graph.SetLargeFonts(large_fonts_);
  graph.SetFontName(font_name_);
  // The EPS file is the result proper; the PDF below is an optional extra and cannot undo it.
  if (!WriteFileAtomically(file, GraphEpsDocument(graph), err)) return false;
  // Without a converter name or a runner, writing the EPS alone counts as success.
  if (epstopdf_.empty() || !run_) return true;
  // Declining the question also counts as success.
  if (!prompter_.AskYesNo(kQuestionCreatePdf)) return true;
  namespace fs = std::filesystem;
  fs::path path(file);
  fs::path pdf = path;
  pdf.replace_extension(".pdf");
  std::error_code ec;
  // Any existing PDF of that name is removed first, so a failed conversion leaves no PDF at all
  // rather than an earlier one.
  fs::remove(pdf, ec);
  std::string folder = path.parent_path().string();
  // A bare file name has an empty parent path, so the converter then runs in the current
  // directory.
  if (folder.empty()) folder = ".";
  // The converter gets only the file name and runs in its folder, so the path is resolved relative
  // to that folder.
  if (!run_(epstopdf_, {path.filename().string()}, folder)) {
    if (err) *err = "epstopdf failed on " + file;
    return false;
  }
  return true;
}

bool TAutomatonExport::ExportVML(const std::string& file, std::string* err) {
  EnsureGuiApplication();
  QPainterCanvas canvas;
  TAutomatonGraph graph(a_, canvas, [&canvas](int w, int h) { canvas.SetSize(w, h); });
  graph.SetLargeFonts(large_fonts_);
  graph.SetFontName(font_name_);
  return WriteFileAtomically(file, GraphVmlPage(graph), err);
}

std::string TAutomatonExport::HtmlPage(const std::string& base, const std::string& x) {
  // The name is percent-encoded for the address and then HTML-escaped for the attribute. The img
  // sources base + "1." + x and so on match the names ExportHTML writes next to the page.
  const std::string n = HtmlEscape(UrlName(base));
  std::vector<std::string> lines = {
      "<html><head><meta charset=\"utf-8\"></head><body>",
      "<style type=\"text/css\">",
      "<!--",
      ".HeadLine {color:#000000; Font-Family:Verdana; Font-Size:10pt;",
      "           background-color:#ABA9D7; vertical-align:top;}",
      ".TableLine {color:#000000; Font-Family:Verdana; Font-Size:10pt;",
      "           background-color:#ECEAE6; text-align:right; vertical-align:Top;}",
      ".TableLine2{color:#000000; Font-Family:Verdana; Font-Size:10pt;",
      "           background-color:#FFFFFF; vertical-align:Top;}",
      ".MainFrame {border-style:outset; border-width:1px; border-color:#DDDDDD;}",
      "-->",
      "</style>",
      "<table cellspacing=0 cellpadding=0 class=\"MainFrame\">",
      " <tr>",
      "  <td class=\"HeadLine\" width=100%><b>&nbsp;Automaton</b></td>",
      " </tr>",
      " <tr>",
      "  <td>",
      "   <table cellspacing=5>",
      "    <tr>",
      "     <td class=\"TableLine\">Type:</td><td class=\"TableLine2\">" + HtmlEscape(a_.Automaton.Kind) + "</td>",
      "    </tr>",
      "    <tr>",
      "     <td class=\"TableLine\">Transition Graph:</td>",
      "     <td style=\"padding:5\"><img src=\"" + n + "1." + x + "\"></td>",
      "    </tr>",
      "    <tr>",
      "     <td class=\"TableLine\" style=\"vertical-align:middle\">Definition:</td>",
      "     <td style=\"padding:5; padding-top:9;\"><img src=\"" + n + "2." + x + "\"></td>",
      "    </tr>",
      "    <tr>",
  };
  // Finite automata, Moore and Mealy machines get the "Transition Table" label; every other kind
  // gets "Transitions" for the third picture.
  const bool table_kind = FiniteKind(a_) || a_.IsKind(kKindMOORE) || a_.IsKind(kKindMEALY);
  lines.push_back(table_kind ? "     <td class=\"TableLine\">Transition Table:</td>"
                             : "     <td class=\"TableLine\">Transitions:</td>");
  lines.push_back("     <td style=\"padding:5\"><img src=\"" + n + "3." + x + "\"></td>");
  lines.push_back("    </tr>");
  // The grammar row needs the initial state to exist in the automaton, not just to be named.
  if (FiniteKind(a_) && a_.FindState(a_.Automaton.InitialState)) {
    lines.push_back("    <tr>");
    lines.push_back("     <td class=\"TableLine\">Grammar:</td><td class=\"TableLine2\">" + RegularGrammarHTML(a_) +
                    "</td>");
    lines.push_back("    </tr>");
  }
  if (FiniteKind(a_)) {
    SilentPrompter silent;
    // A silent prompter keeps the conversion from asking or reporting anything while the page is
    // built.
    std::string expression = ToRegularExpression(a_, silent);
    std::string shown;
    // An empty expression is shown as the empty-set entity instead of leaving the cell blank.
    if (expression.empty()) {
      shown = "&empty;";
    } else {
      shown = HtmlEscape(expression);
      // The search runs on the already escaped text, so the inserted entity is not escaped again.
      // Each match replaces 7 bytes, and the scan resumes after the 9 characters of "&epsilon;".
      for (size_t at = 0; (at = shown.find(kEpsilon, at)) != std::string::npos;) {
        shown.replace(at, 7, "&epsilon;");
        at += 9;
      }
    }
    lines.push_back("    <tr>");
    lines.push_back("     <td class=\"TableLine\">RegExp:</td><td class=\"TableLine2\">" + shown + "</td>");
    lines.push_back("    </tr>");
  }
  for (const char* line : {"   </table>", "  </td>", " </tr>", "</table>", "</body></html>"}) lines.push_back(line);
  return Join(lines);
}

bool TAutomatonExport::ExportHTML(const std::string& file, bool gif, std::string* err,
                                  std::vector<std::string>* picture_errors) {
  namespace fs = std::filesystem;
  // GIF pictures when asked, JPEG otherwise; the extension and the format always agree.
  const std::string x = gif ? "gif" : "jpg";
  const ImageFormat format = gif ? ImageFormat::Gif : ImageFormat::Jpeg;
  // Only the file name goes into the page, so the pictures are addressed relative to it. For
  // example, "out.html" refers to "out.html1.gif", which is written beside it.
  const std::string base = fs::path(file).filename().string();
  if (picture_errors) picture_errors->clear();
  // A picture that cannot be made leaves no file behind: an older picture
  // of the same name would show another automaton on this page.
  auto picture = [&](bool made, const std::string& name, const std::string& why) {
    if (made) return;
    std::error_code ec;
    fs::remove(name, ec);
    if (picture_errors) picture_errors->push_back(name + ": " + why);
  };
  // One reason string serves all three pictures; each failed picture is reported under its own
  // file name.
  std::string why;
  picture(ExportGraphPicture(format, file + "1." + x, 1.0f, &why), file + "1." + x, why);
  picture(ExportDefinitionPicture(format, file + "2." + x, 1.0f, &why), file + "2." + x, why);
  picture(ExportTablePicture(format, file + "3." + x, 1.0f, &why), file + "3." + x, why);
  // The page is written even when pictures failed, and the result reflects only the page; picture
  // failures go to picture_errors.
  return WriteFileAtomically(file, HtmlPage(base, x), err);
}

}  // namespace ludrix
