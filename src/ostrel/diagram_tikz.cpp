// The TikZ writer draws from the model rather than through the canvas: a
// picture for LaTeX wants outlines and text nodes that TeX sets in the
// document's own font, not the rectangles and pixel positions of a raster
// drawing.  Labels are sans-serif bold and shrink with \resizebox when
// they are wider than their square, as the labels of the picture do.
#include "ostrel/diagram_tikz.h"

#include <cstdio>

namespace ludrix::ostrel {
namespace {

// At 40 units per centimetre one square is c/40 cm.
constexpr int c = kUnit;

// Three decimals, then trailing zeros and a bare point are dropped: 48 gives "1.200", then "1.2";
// 80 gives "2".
std::string Cm(int model) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", model / 40.0);
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// y is negated because TikZ y grows upward while model y grows downward, so the picture keeps the
// editor's orientation.
std::string Point(int x, int y) { return "(" + Cm(x) + "," + Cm(-y) + ")"; }

// Text-mode LaTeX for any label.
std::string TexText(const std::string& text) {
  // Each TeX special character is escaped; backslash, tilde and caret become text commands because
  // \~ and \^ would be accents, and line breaks become spaces because a node holds one line.
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '\\': out += "\\textbackslash{}"; break;
      case '%':
      case '_':
      case '{':
      case '}':
      case '#':
      case '$':
      case '&':
        out += '\\';
        out += ch;
        break;
      case '~': out += "\\textasciitilde{}"; break;
      case '^': out += "\\textasciicircum{}"; break;
      case '\n':
      case '\r': out += ' '; break;
      default: out += ch;
    }
  }
  return out;
}

void Label(std::string& out, const std::string& text, int x, int y) {
  // A blank or single-space label writes no node, so its square stays empty.
  if (text.empty() || text == " ") return;
  // The node sits at the square's centre, and \fit caps its width.
  out += "  \\node[tlabel] at " + Point(x + c / 2, y + c / 2) + " {\\fit{" + TexText(text) + "}};\n";
}

void Box(std::string& out, int x0, int y0, int x1, int y1) {
  out += "  \\draw[tshape] " + Point(x0, y0) + " rectangle " + Point(x1, y1) + ";\n";
}

}  // namespace

std::string DiagramTikzPicture(const TDiagram& d) {
  // \providecommand keeps a \fit the document already defines; \resizebox shrinks a label only
  // when it is wider than 0.9 cm, and "!" keeps its proportions.
  std::string out =
      "% needs \\usepackage{tikz} and \\usepackage{graphicx}\n"
      "\\begin{tikzpicture}[tshape/.style={draw,line width=0.8pt,fill=white},\n"
      "  tlabel/.style={font=\\sffamily\\bfseries,inner sep=0pt},\n"
      "  tcomment/.style={font=\\sffamily,anchor=west,inner sep=0pt}]\n"
      "  \\providecommand{\\fit}[1]{\\resizebox{\\ifdim\\width>0.9cm 0.9cm\\else\\width\\fi}{!}{#1}}\n";
  auto lang = [&](LanguageIndex i) { return d.Language(i).Label; };
  // Shapes are written in the diagram's element order with a white fill, so a later shape covers
  // an earlier one where they overlap.
  for (const AElement* e : d.Elements()) {
    const int x = e->X, y = e->Y;
    if (auto* p = dynamic_cast<const AProgram*>(e)) {
      Box(out, x, y, x + c, y + 2 * c);
      if (!p->RunningOn.empty()) Box(out, x, y + 2 * c, x + c, y + 3 * c);
      Label(out, p->LabelText, x, y);
      Label(out, lang(p->Language), x, y + c);
      Label(out, p->RunningOn, x, y + 2 * c);
    } else if (auto* i = dynamic_cast<const AInterpreter*>(e)) {
      Box(out, x, y, x + c, y + 2 * c);
      if (!i->RunningOn.empty()) Box(out, x, y + 2 * c, x + c, y + 3 * c);
      Label(out, lang(i->InputLanguage), x, y);
      Label(out, lang(i->WrittenIn), x, y + c);
      Label(out, i->RunningOn, x, y + 2 * c);
    } else if (auto* k = dynamic_cast<const ACompiler*>(e)) {
      // The T is one closed path traced clockwise from the bar's top-left corner, so no line
      // divides bar and stem.
      out += "  \\draw[tshape] " + Point(x, y) + " -- " + Point(x + 3 * c, y) + " -- " + Point(x + 3 * c, y + c) +
             " -- " + Point(x + 2 * c, y + c) + " -- " + Point(x + 2 * c, y + 2 * c) + " -- " +
             Point(x + c, y + 2 * c) + " -- " + Point(x + c, y + c) + " -- " + Point(x, y + c) + " -- cycle;\n";
      if (!k->RunningOn.empty()) Box(out, x + c, y + 2 * c, x + 2 * c, y + 3 * c);
      Label(out, lang(k->InputLanguage), x, y);
      Label(out, lang(k->OutputLanguage), x + 2 * c, y);
      Label(out, lang(k->WrittenIn), x + c, y + c);
      Label(out, k->RunningOn, x + c, y + 2 * c);
    } else if (auto* f = dynamic_cast<const AEA*>(e)) {
      Box(out, x, y, x + c, y + c);
      Label(out, f->LabelText, x, y);
    } else if (auto* t = dynamic_cast<const AComment*>(e)) {
      // Anchored west at the middle of its first square row, matching where Paint places comment
      // text.
      out += "  \\node[tcomment] at " + Point(x, y + c / 2) + " {" + TexText(t->Text) + "};\n";
    }
  }
  return out + "\\end{tikzpicture}\n";
}

std::string DiagramTikzDocument(const TDiagram& d) {
  // The picture is wrapped in an article with T1 font encoding and UTF-8 input.
  return "\\documentclass{article}\n\\usepackage[T1]{fontenc}\n\\usepackage[utf8]{inputenc}\n"
         "\\usepackage{tikz}\n\\usepackage{graphicx}\n\\begin{document}\n" +
         DiagramTikzPicture(d) + "\\end{document}\n";
}

}  // namespace ludrix::ostrel
