// Definition and table pictures.
//
// Greek letters are written as themselves (UTF-8) in runs of the
// "Symbol" font, which the raster canvas draws with a font that has them.
//
// The definition is one text-canvas line: names keep their markup, the
// byte 255 returns to the baseline after each name, and in symbols the
// markup characters are turned into the canvas's literal "_" and "^" so
// that a symbol is drawn as typed.  The Greek letters of the tuple are one
// run in the "Symbol" font.
//
// The table of a finite automaton, Moore or Mealy machine and Turing
// machine is a grid: the state names down the left, one column per symbol,
// the cells centred in their columns, and Moore and Mealy machines get
// their outputs right of it.  Pushdown automata list their moves as lines
// of text instead, because their cells would hold whole stack operations.
// All measures come from the canvas, so larger fonts (higher resolutions)
// give proportionally larger pictures.
#include "automaton_export/document_pictures.h"

#include <algorithm>
#include <cmath>

#include "automaton_export/latex_documents.h"
#include "raster/gui_application.h"
#include "raster/image_file.h"
#include "raster/qpainter_canvas.h"

namespace ludrix {

namespace {

constexpr char kB = TTextCanvas::kBaseline;

// The Greek letters and signs of the pictures, as UTF-8 in the "Symbol" font.
const std::string kDelta = "\xCE\xB4";
const std::string kCapitalDelta = "\xCE\x94";
const std::string kLambda = "\xCE\xBB";
const std::string kEpsilonSign = "\xCE\xB5";
const std::string kContains = "\xE2\x88\x8B";

std::string LiteralMarkup(std::string s) {
  for (char& c : s) {
    if (c == '_') c = TTextCanvas::kLiteralUnderscore;
    if (c == '^') c = TTextCanvas::kLiteralCaret;
  }
  return s;
}

std::string SymbolList(const std::vector<std::unique_ptr<AAlphabetItem>>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ",";
    out += kB + LiteralMarkup(items[i]->Value);
  }
  return out;
}

Font SymbolFont(const Font& base, int grow = 0) {
  Font f = base;
  f.name = "Symbol";
  f.size = base.size + grow;
  return f;
}

Font BaseFont(float scale, const std::string& name) {
  Font f;
  f.name = name;
  f.size = std::max(1, static_cast<int>(std::lround(10 * scale)));
  return f;
}

int Px(double v, float scale) { return static_cast<int>(std::lround(v * scale)); }

// Draws a one-line markup text with its top-left corner at (x, y) on a
// transparent background; returns its width.
int DrawMarkup(Canvas& canvas, int x, int y, const std::string& text, const Font& font, bool paint = true) {
  TTextCanvas tc;
  tc.Lines = {text};
  tc.font = font;
  TTextCanvas::Layout layout = tc.Arrange(canvas);
  if (paint) {
    tc.brush_color = canvas.brush.color;
    tc.Render(canvas, x, y);
  }
  return layout.width;
}

int MarkupWidth(Canvas& canvas, const std::string& text, const Font& font) {
  return DrawMarkup(canvas, 0, 0, text, font, false);
}

int TextWidthIn(Canvas& canvas, const std::string& text, const Font& font) {
  Font saved = canvas.font;
  canvas.font = font;
  int w = canvas.TextWidth(text);
  canvas.font = saved;
  return w;
}

int TextHeightIn(Canvas& canvas, const std::string& text, const Font& font) {
  Font saved = canvas.font;
  canvas.font = font;
  int h = canvas.TextHeight(text);
  canvas.font = saved;
  return h;
}

void Line(Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

void CentredText(Canvas& canvas, int left, int width, int y, const std::string& text, const Font& font) {
  int w = MarkupWidth(canvas, text, font);
  DrawMarkup(canvas, left + (width - w) / 2, y, text, font);
}

struct Cell {
  std::string text;  // text-canvas markup
};

// False, with the reason, for a picture too large to be held in memory;
// the canvas is not allocated then.
bool Allocatable(int width, int height, std::string* err) {
  return CheckImageSize(width, height, ImageFormat::Png, err);
}

QImage GridTable(const TAutomaton& a, float scale, const std::string& font_name, std::string* err) {
  QPainterCanvas canvas;
  const Font font = BaseFont(scale, font_name);
  canvas.font = font;
  const bool tm = a.IsKind(kKindTM), nea = a.IsKind(kKindNEA);
  const bool moore = a.IsKind(kKindMOORE), mealy = a.IsKind(kKindMEALY);
  std::vector<std::string> columns;
  for (const auto& item : tm ? a.Automaton.StackAlphabet : a.Automaton.Alphabet) columns.push_back(item->Value);
  if (nea && HasEpsilonLabel(a)) columns.push_back(kEpsilon);
  const int k = static_cast<int>(columns.size());

  // Cell texts, row by row.
  std::vector<std::vector<std::string>> cells;
  int widest_cell = 0;
  for (const auto& s : a.Automaton.States) {
    std::vector<std::string> row;
    for (const std::string& col : columns) {
      std::string text;
      for (const auto& t : s->Transitions) {
        for (const auto& c : t->Conditions) {
          if (c->Read != col) continue;
          if (!text.empty()) text += ",";
          if (tm) {
            text += kB + std::string("(") + t->Target + kB + "," + LiteralMarkup(c->Write) + "," +
                    std::string(1, c->Direction) + ")" + kB;
          } else {
            text += kB + t->Target + kB;
          }
        }
      }
      if (nea) text = "{" + text + "} ";
      if (tm && text.empty()) text = kB + std::string("-") + kB;
      widest_cell = std::max(widest_cell, MarkupWidth(canvas, text, font));
      row.push_back(text);
    }
    cells.push_back(row);
  }

  int n = TextWidthIn(canvas, kDelta, SymbolFont(font));
  for (const auto& s : a.Automaton.States)
    n = std::max(n, static_cast<int>(std::lround(1.1 * MarkupWidth(canvas, s->Name + kB + "X", font))));
  int o = 0;
  if (moore || mealy) {
    o = moore ? TextWidthIn(canvas, "Output", font) : 0;
    for (const auto& item : a.Automaton.StackAlphabet)
      o = std::max(o, MarkupWidth(canvas, LiteralMarkup(item->Value) + "X", font));
    for (const auto& s : a.Automaton.States) o = std::max(o, MarkupWidth(canvas, LiteralMarkup(s->Output) + "X", font));
    o += Px(5, scale);
  }
  const int r = TextHeightIn(canvas, "X", font) + Px(4, scale);
  const int h = std::max(TextHeightIn(canvas, kDelta, SymbolFont(font, 2)), TextHeightIn(canvas, "X", font)) +
                Px(8, scale);
  const int c0 = n + Px(15, scale);
  const int w = std::max(Px(20, scale), static_cast<int>(std::lround((widest_cell + Px(5, scale)) * 1.1)));
  const int rows = static_cast<int>(a.Automaton.States.size());
  const int height = (rows + 1) * r + Px(30, scale);
  int width = k * w + n + Px(20, scale);
  if (moore) width = k * w + 3 * n + o + Px(20, scale);
  if (mealy) width = k * w + 3 * n + k * o + Px(20, scale);
  // The output columns start at k * w + c0 + 2n + 10; the picture holds
  // them whole with the right margin.
  const int outputs_end = k * w + c0 + 2 * n + Px(10, scale) + (moore ? o : mealy ? k * o : 0) + Px(10, scale);
  if (moore || mealy) width = std::max(width, outputs_end);
  width = std::max(width, c0 + Px(20, scale));

  if (!Allocatable(width, height, err)) return {};
  canvas.SetSize(width, height);
  canvas.brush = Brush{kWhite, BrushStyle::Solid};
  canvas.FillRect({0, 0, width, height});
  canvas.pen = Pen{kBlack, 1};
  const int m10 = Px(10, scale);

  // delta, header line, column symbols.
  const Font greek = SymbolFont(font, 2);
  const int header_y = Px(3, scale);
  DrawMarkup(canvas, n / 2 + m10 - TextWidthIn(canvas, kDelta, greek) / 2, header_y, kDelta, greek);
  const int right_of_grid = (moore || mealy) ? k * w + c0 : width - m10;
  Line(canvas, m10, h - 1, right_of_grid, h - 1);
  for (int j = 0; j < k; ++j) {
    if (columns[j] == kEpsilon) {
      CentredText(canvas, j * w + c0, w, header_y, kEpsilonSign, SymbolFont(font));
    } else {
      CentredText(canvas, j * w + c0, w, header_y, LiteralMarkup(columns[j]), font);
    }
  }
  for (int i = 0; i < rows; ++i) {
    const int y = i * r + h + Px(2, scale);
    DrawMarkup(canvas, Px(15, scale), y, a.Automaton.States[i]->Name, font);
    for (int j = 0; j < k; ++j) CentredText(canvas, j * w + c0, w, y, cells[i][j], font);
  }
  Line(canvas, c0 - 2, m10, c0 - 2, height - m10);

  if (moore || mealy) {
    const int base = k * w + c0;
    Line(canvas, base + n, h - 1, moore ? width : width - m10, h - 1);
    DrawMarkup(canvas, base + n + n / 2 - TextWidthIn(canvas, kLambda, greek) / 2, header_y, kLambda, greek);
    const int names_x = moore ? base + n + Px(5, scale) : base + n + m10;
    const int out_x = base + 2 * n + m10;
    Line(canvas, base + 2 * n + Px(5, scale), m10, base + 2 * n + Px(5, scale), height - m10);
    if (moore) CentredText(canvas, out_x, o, header_y, "Output", font);
    if (mealy) {
      for (int j = 0; j < static_cast<int>(a.Automaton.Alphabet.size()); ++j)
        CentredText(canvas, out_x + j * o, o, header_y, LiteralMarkup(a.Automaton.Alphabet[j]->Value), font);
    }
    for (int i = 0; i < rows; ++i) {
      const AStatement& s = *a.Automaton.States[i];
      const int y = i * r + h + Px(2, scale);
      DrawMarkup(canvas, names_x, y, s.Name, font);
      if (moore) DrawMarkup(canvas, out_x, y, LiteralMarkup(s.Output), font);
      if (mealy) {
        for (int j = 0; j < static_cast<int>(a.Automaton.Alphabet.size()); ++j) {
          const std::string& symbol = a.Automaton.Alphabet[j]->Value;
          std::string out;
          bool found = false;
          for (const auto& t : s.Transitions) {
            for (const auto& c : t->Conditions) {
              if (c->Read == symbol) {
                out = c->Output;
                found = true;
                break;
              }
            }
            if (found) break;
          }
          CentredText(canvas, out_x + j * o, o, y, LiteralMarkup(out), font);
        }
      }
    }
  }
  return canvas.Image().copy();
}

}  // namespace

TTextCanvas DefinitionTextCanvas(const TAutomaton& a, const Font& font) {
  const AAutomaton& m = a.Automaton;
  const bool second = a.IsPushdown() || a.IsKind(kKindTM);
  const bool outputs = a.IsKind(kKindMOORE) || a.IsKind(kKindMEALY);
  std::string text = "M = ({";
  for (size_t i = 0; i < m.States.size(); ++i) {
    text += kB + m.States[i]->Name;
    if (i + 1 < m.States.size()) text += ",";
  }
  text += kB + std::string("},{") + SymbolList(m.Alphabet);
  if (second) text += kB + std::string("},{") + SymbolList(m.StackAlphabet);
  text += kB + std::string("},");
  std::string greek = kDelta;
  if (outputs) {
    std::string output_set = "{" + SymbolList(m.StackAlphabet) + kB + "},";
    // Left out when the text so far is shorter than a third of it.
    if (text.size() < output_set.size() / 3) {
      greek = kCapitalDelta + "," + kDelta + "," + kLambda;
    } else {
      text += output_set;
      greek = kDelta + "," + kLambda;
    }
  }
  text += kB;
  const int first = static_cast<int>(text.size()) + 1;
  text += greek;
  const int last = static_cast<int>(text.size());
  text += kB + std::string(",") + kB + m.InitialState + kB + ",";
  if (second) text += kB + LiteralMarkup(m.InitialChar) + ",";
  if (!outputs) {
    std::string finals;
    for (const auto& s : m.States)
      if (s->Final) finals += kB + s->Name + kB + ",";
    if (!finals.empty()) finals.pop_back();
    text += "{" + finals + "}";
  }
  if (!text.empty() && text.back() == ',') text.pop_back();
  text += ")";
  TTextCanvas tc;
  tc.Lines = {text};
  tc.font = font;
  tc.AddFontRun(SymbolFont(font), first, last, -0.05);
  return tc;
}

TTextCanvas PushdownMovesTextCanvas(const TAutomaton& a, const Font& font, Canvas& measure) {
  TTextCanvas tc;
  tc.font = font;
  const Font greek = SymbolFont(font);
  const bool dka = a.IsKind(kKindDKA);
  std::string joined;  // the lines joined by CR LF, to place the font runs
  std::string previous_left;
  // greek_at holds the byte offsets of the signs in the line; each sign
  // is one UTF-8 character, whose bytes the run covers.
  auto add_line = [&](const std::string& line, const std::vector<int>& greek_at) {
    if (!tc.Lines.empty()) joined += "\r\n";
    const int base = static_cast<int>(joined.size());
    for (int at : greek_at) {
      int length = 1;
      const unsigned char lead = static_cast<unsigned char>(line[at]);
      if (lead >= 0xE0)
        length = 3;
      else if (lead >= 0xC0)
        length = 2;
      tc.AddFontRun(greek, base + at + 1, base + at + length, -0.05);
    }
    joined += line;
    tc.Lines.push_back(line);
  };
  for (const auto& s : a.Automaton.States) {
    for (const auto& t : s->Transitions) {
      for (const auto& c : t->Conditions) {
        std::vector<int> greek_at;
        std::string left = kDelta + "(";
        greek_at.push_back(0);
        left += kB + s->Name + kB + ",";
        if (c->Read == kEpsilon) {
          greek_at.push_back(static_cast<int>(left.size()));
          left += kEpsilonSign + ",";
        } else {
          left += kB + LiteralMarkup(c->Read) + kB + ",";
        }
        if (c->TopOfStack == kEpsilon || c->TopOfStack.empty()) {
          greek_at.push_back(static_cast<int>(left.size()));
          left += kEpsilonSign + ")";
        } else {
          left += kB + LiteralMarkup(c->TopOfStack) + kB + ")";
        }
        std::string shown_left = left;
        if (left == previous_left) {
          // The same left side as the line before: blanks of its width.
          const int target = TextWidthIn(measure, left, font);
          std::string blanks;
          while (TextWidthIn(measure, blanks, font) < target) blanks += ' ';
          if (!blanks.empty()) blanks.pop_back();
          shown_left = blanks;
          greek_at.clear();
        }
        previous_left = left;
        std::string line = shown_left + "\t";
        greek_at.push_back(static_cast<int>(line.size()));
        line += dka ? "= (" : kContains + " (";
        line += kB + t->Target + kB + ",";
        if (c->Write == kEpsilon || c->Write.empty()) {
          greek_at.push_back(static_cast<int>(line.size()));
          line += kEpsilonSign + ")";
        } else {
          line += kB + LiteralMarkup(c->Write) + kB + ")";
        }
        add_line(line, greek_at);
      }
    }
  }
  return tc;
}

QImage RenderDefinitionPicture(const TAutomaton& a, float scale, const std::string& font_name, std::string* err) {
  EnsureGuiApplication();
  QPainterCanvas canvas;
  TTextCanvas tc = DefinitionTextCanvas(a, BaseFont(scale, font_name));
  TTextCanvas::Layout layout = tc.Arrange(canvas);
  const int margin = Px(10, scale), below = Px(4, scale);
  const int width = layout.width + 2 * margin;
  const int height = layout.height + below;
  if (!Allocatable(width, height, err)) return {};
  canvas.SetSize(width, height);
  canvas.brush = Brush{kWhite, BrushStyle::Solid};
  canvas.FillRect({0, 0, width, height});
  tc.Render(canvas, margin, 0);
  return canvas.Image().copy();
}

QImage RenderTablePicture(const TAutomaton& a, float scale, const std::string& font_name, std::string* err) {
  EnsureGuiApplication();
  if (!a.IsPushdown()) return GridTable(a, scale, font_name, err);
  QPainterCanvas canvas;
  const Font font = BaseFont(scale, font_name);
  TTextCanvas tc = PushdownMovesTextCanvas(a, font, canvas);
  if (tc.Lines.empty()) tc.Lines.push_back("");
  TTextCanvas::Layout layout = tc.Arrange(canvas);
  const int margin = Px(10, scale);
  const int width = layout.width + 2 * margin, height = layout.height + 2 * margin;
  if (!Allocatable(width, height, err)) return {};
  canvas.SetSize(width, height);
  canvas.brush = Brush{kWhite, BrushStyle::Solid};
  canvas.FillRect({0, 0, width, height});
  tc.Render(canvas, margin, margin);
  return canvas.Image().copy();
}

}  // namespace ludrix
