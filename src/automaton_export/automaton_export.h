// TAutomatonExport: every document the automaton editor makes of an
// automaton, for course material and for the sibling programs: pictures of
// the graph, the definition and the table, LaTeX, SVG, EPS and VML, the
// HTML page, and (through the files beside this one) grammars, the
// compiler-compiler project, TikZ, DOT and JFLAP.
//
// The exporter talks to the outside through seams the program fills: the
// prompter for the clipboard message and the PDF question, the clipboard,
// and the starting of "epstopdf".  Without them the clipboard exports
// fail and no PDF is offered, so the command line and tests run in memory.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/automaton_graph.h"
#include "common/prompter.h"
#include "raster/image_file.h"

namespace ludrix {

inline constexpr const char* kQuestionCreatePdf = "Also create PDF file from this EPS file?";

class TAutomatonExport {
 public:
  // Puts text on the clipboard.
  using ClipboardFunction = std::function<void(const std::string& text)>;
  // Runs a program with arguments in a folder and waits for it; false when
  // it could not be run or failed.
  using RunFunction =
      std::function<bool(const std::string& program, const std::vector<std::string>& args, const std::string& folder)>;

  TAutomatonExport(TAutomaton& automaton, Prompter& prompter);

  void SetClipboard(ClipboardFunction clipboard) { clipboard_ = std::move(clipboard); }
  // The PDF converter: the program to run (found by the caller, e.g. on
  // PATH) and how to run it.  An empty program offers no PDF.
  void SetPdfConverter(std::string program, RunFunction run) {
    epstopdf_ = std::move(program);
    run_ = std::move(run);
  }
  // Graph pictures in large-font mode, as the window shows them.
  void SetLargeFonts(bool large) { large_fonts_ = large; }
  // The font family of the graph and of the definition and table pictures.
  void SetFontName(const std::string& name) { font_name_ = name; }

  bool ExportGraphPicture(ImageFormat format, const std::string& file, float scale, std::string* err);
  bool ExportDefinitionPicture(ImageFormat format, const std::string& file, float scale, std::string* err);
  bool ExportTablePicture(ImageFormat format, const std::string& file, float scale, std::string* err);
  // With an empty file name the code goes to the clipboard and the
  // confirmation message is shown.
  bool ExportDefinitionLaTeX(const std::string& file, std::string* err);
  bool ExportTableLaTeX(const std::string& file, std::string* err);
  bool ExportSVG(const std::string& file, float scale, std::string* err);
  // Offers the PDF afterwards when a converter is set.
  bool ExportEPS(const std::string& file, std::string* err);
  bool ExportVML(const std::string& file, std::string* err);
  // The page and its three pictures beside it (file + "1." + extension and
  // so on).  A picture that cannot be made (too large for its format) is
  // left out, an older file of its name removed, and the reason, prefixed
  // with the picture's file name, added to picture_errors when given.
  bool ExportHTML(const std::string& file, bool gif, std::string* err,
                  std::vector<std::string>* picture_errors = nullptr);

  // The page text that refers to its pictures by base + "1." + extension.
  std::string HtmlPage(const std::string& base, const std::string& extension);

 private:
  bool ExportLatex(const std::string& code, const std::string& file, std::string* err);

  TAutomaton& a_;
  Prompter& prompter_;
  ClipboardFunction clipboard_;
  std::string epstopdf_;
  RunFunction run_;
  bool large_fonts_ = false;
  std::string font_name_ = kGraphFontName;
};

}  // namespace ludrix
