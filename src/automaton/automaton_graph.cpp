// Drawing of the transition graph.  Everything is drawn in one pass over
// the records: transitions and their labels first, then the states, so that
// circles cover the line ends, then the comments.  The same pass draws on
// the screen's raster canvas and on the vector writers, which are canvases
// too, so an exported SVG, EPS or VML drawing shows what the screen shows;
// the shapes whose vector form differs from their raster form (circles,
// transition curves, arrow heads) are canvas operations of their own.
// Drawing also measures the text blocks and stores their sizes in the
// layouts; the automatic arrangement relies on those sizes, so every layout
// operation measures first and then applies the shared placement rules.
//
// Model coordinates are unzoomed pixels; every drawn coordinate is the
// model value times the view's zoom, rounded half to even.  Selection and
// marks come from the view state, never from the records.
//
// Names and symbols carry markup: "_" starts a subscript and "^" a
// superscript that run to the end of the text, each further marker one
// level deeper.  The level steps, the size reduction and the vertical
// offsets are those of the suite's text canvas, so a name looks the same in
// the graph, the definition picture and the tables.  "EPSILON" is drawn as
// the Greek letter in the Greek font.
#include "automaton/automaton_graph.h"

#include <algorithm>
#include <cmath>

#include "automaton/stored_size_layout.h"
#include "export/eps_printer.h"
#include "export/svg_printer.h"
#include "export/vml_printer.h"

namespace ludrix {
namespace {

constexpr const char* kGreekEpsilon = "\xCE\xB5";
constexpr const char* kGreekFont = "Symbol";

int R(double v) { return RoundHalfEven(v); }

int ArrowPixels(const std::string& size) {
  if (size == "very small") return 3;
  if (size == "small") return 4;
  if (size == "large") return 12;
  if (size == "very large") return 24;
  if (size == "none") return 0;
  return 6;
}

struct Run {
  std::string text;
  int level = 0;  // baseline shift: positive lowers, negative raises
  bool greek = false;
  bool gap = false;  // one pixel before the first marked-up run
};

// Splits a text into runs of one markup level.
std::vector<Run> Runs(const std::string& text) {
  std::vector<Run> runs;
  int p = 0;
  bool gap = false;
  auto add = [&](const std::string& s, bool greek) {
    if (runs.empty() || runs.back().level != p || runs.back().greek || greek || gap) {
      runs.push_back({"", p, greek, gap});
      gap = false;
    }
    runs.back().text += s;
  };
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '_' || c == '^') {
      const int direction = c == '_' ? 1 : -1;
      if (p == 0) {
        p = 3 * direction;
        gap = true;
      }
      const int magnitude = std::abs(p);
      p += direction * (magnitude > 12 ? 1 : magnitude > 6 ? 2 : 3);
      ++i;
    } else if (static_cast<unsigned char>(c) == 255) {
      p = 0;
      ++i;
    } else if (static_cast<unsigned char>(c) == 253 || static_cast<unsigned char>(c) == 254) {
      add(static_cast<unsigned char>(c) == 253 ? "_" : "^", false);
      ++i;
    } else if (text.compare(i, 7, kEpsilon) == 0) {
      add(kGreekEpsilon, true);
      i += 7;
    } else {
      add(std::string(1, c), false);
      ++i;
    }
  }
  return runs;
}

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t blank = text.find(' ', start);
    const std::string word = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    if (!word.empty()) words.push_back(word);
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return words;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

}  // namespace

TAutomatonGraph::TAutomatonGraph(TAutomaton& automaton, Canvas& canvas, ResizeFunction resize)
    : automaton_(automaton),
      screen_(canvas),
      canvas_(&canvas),
      resize_(std::move(resize)),
      replaced_layout_(&automaton.GetLayout()),
      own_view_(automaton) {
  automaton_.SetLayout(this);
}

TAutomatonGraph::~TAutomatonGraph() {
  if (&automaton_.GetLayout() == this) automaton_.SetLayout(replaced_layout_);
}

void TAutomatonGraph::SetViewState(const TGraphViewState* view) { view_ = view ? view : &own_view_; }

double TAutomatonGraph::Zoom() const {
  const double zoom = view_->Zoom();
  return zoom > 0 ? zoom : 1.0;
}

void TAutomatonGraph::SetLargeFonts(bool large) {
  if (large && !large_fonts_) base_font_size_ -= 2;
  if (!large && large_fonts_) base_font_size_ += 2;
  large_fonts_ = large;
}

int TAutomatonGraph::FontSize(double points) const {
  int size = R(points);
  if (large_fonts_ && size > 2) size -= 2;
  return std::max(1, size);
}

// An empty initial-state name means the automaton has no initial state yet;
// it does not make a nameless state the initial one.
bool TAutomatonGraph::IsInitial(const AStatement& s) const {
  return !automaton_.Automaton.InitialState.empty() && s.Name == automaton_.Automaton.InitialState;
}

TAutomatonGraph::Vec TAutomatonGraph::Centre(const AStatement& s) const {
  return {s.Layout.Left + s.Layout.Radius / 2.0, s.Layout.Top + s.Layout.Radius / 2.0};
}

// For SVG, labels sit a little further out: SVG text is placed by its
// baseline and would otherwise touch the curve.
TAutomatonGraph::Vec TAutomatonGraph::AnchorOf(const ATransition& t, const AStatement& source,
                                               const AStatement& target) const {
  const Vec cs = Centre(source);
  const Vec cu = Centre(target);
  const double divisor = baseline_labels_ ? 2.0 : 2.23;
  const double z = Zoom();
  return {((cs.x + cu.x) / 2 + t.Layout.Left / divisor) * z, ((cs.y + cu.y) / 2 + t.Layout.Top / divisor) * z};
}

TPoint TAutomatonGraph::LabelAnchor(const ATransition& t, const AStatement& source, const AStatement& target) const {
  const Vec a = AnchorOf(t, source, target);
  return {R(a.x), R(a.y)};
}

int TAutomatonGraph::MarkupText(double x, double y, const std::string& text, bool transparent, bool paint) {
  Canvas& canvas = *canvas_;
  const Font base = canvas.font;
  if (paint) canvas.brush.style = transparent ? BrushStyle::Clear : BrushStyle::Solid;
  if (paint && !transparent) canvas.brush.color = kWhite;
  double cursor = x;
  for (const Run& run : Runs(text)) {
    if (run.gap) cursor += 1;
    Font f = base;
    f.size = std::max(1, base.size - std::abs(R(base.size / 10.0 * run.level / 2.0)));
    if (run.greek) f.name = kGreekFont;
    canvas.font = f;
    const int shift = R(base.size / 10.0 * run.level * 0.8);
    if (paint) canvas.TextOut(R(cursor), R(y) + shift, run.text);
    cursor += canvas.TextWidth(run.text);
  }
  canvas.font = base;
  return R(cursor - x);
}

void TAutomatonGraph::Circle(double x, double y, double d) { canvas_->Circle(x, y, d); }

void TAutomatonGraph::Line(Vec from, Vec to) {
  canvas_->MoveTo(R(from.x), R(from.y));
  canvas_->LineTo(R(to.x), R(to.y));
}

void TAutomatonGraph::DrawArrow(Vec tip, Vec direction, double size) {
  if (size <= 0) return;
  const Vec back{tip.x - 2 * size * direction.x, tip.y - 2 * size * direction.y};
  const Vec side{-direction.y * size / 1.5, direction.x * size / 1.5};
  const TPoint p0{R(tip.x), R(tip.y)};
  const TPoint p1{R(back.x + side.x), R(back.y + side.y)};
  const TPoint p2{R(back.x - side.x), R(back.y - side.y)};
  canvas_->FillTriangle(p0, p1, p2);
}

void TAutomatonGraph::DrawTransition(const AStatement& source, const ATransition& t) {
  const AStatement* target = automaton_.FindState(t.Target);
  if (!target) return;
  const double z = Zoom();
  const double zs = z;
  canvas_->pen.color = Selected(&t) ? kRed : t.Layout.PenColor;
  canvas_->pen.width = std::max(1, R(z * t.Layout.PenWidth));
  canvas_->pen.style = PenStyle::Solid;
  const double size = ArrowPixels(t.Layout.ArrowSize) * zs;
  const Vec cs{Centre(source).x * zs, Centre(source).y * zs};
  Vec cu{Centre(*target).x * z, Centre(*target).y * z};
  const Vec q0 = AnchorOf(t, source, *target);
  Vec reference;
  Vec first;  // the first point of the curve data: the label anchor or P2
  if (target != &source) {
    const Vec c{(Centre(source).x + Centre(*target).x) / 2 * z + t.Layout.Left * z,
                (Centre(source).y + Centre(*target).y) / 2 * z + t.Layout.Top * z};
    const double dx = cs.x - c.x, dy = cs.y - c.y;
    const double length = std::hypot(dx, dy);
    Vec start = cs;
    if (length > 0) {
      start = {cs.x - dx / length * source.Layout.Radius / 2 * zs, cs.y - dy / length * source.Layout.Radius / 2 * zs};
    }
    const TPoint ps{R(start.x), R(start.y)}, pc{R(c.x), R(c.y)}, pu{R(cu.x), R(cu.y)};
    canvas_->Curve(ps, pc, pu);
    reference = {q0.x + (c.x - q0.x) / 1.7, q0.y + (c.y - q0.y) / 1.7};
    first = q0;
  } else {
    const double left = t.Layout.Left, top = t.Layout.Top;
    const double n = std::hypot(left, top);
    const double u = n > 0 ? left / n : 0, v = n > 0 ? top / n : -1;
    const Vec a{(Centre(source).x + left / 1.68) * z, (Centre(source).y + top / 1.68) * z};
    const double d = 2 * source.Layout.Radius * zs;
    const bool mirrored = (left > 0 && top <= 0) || (left <= 0 && top > 0);
    const Vec p1 = mirrored ? Vec{a.x + d * v, a.y + d * u} : Vec{a.x - d * v, a.y - d * u};
    const Vec p2 = mirrored ? Vec{a.x - d * v, a.y - d * u} : Vec{a.x + d * v, a.y + d * u};
    const TPoint ps{R(cs.x), R(cs.y)}, pp1{R(p1.x), R(p1.y)}, pp2{R(p2.x), R(p2.y)};
    canvas_->PolyBezier({ps, pp1, pp2, ps});
    Vec q{cs.x + u * (n + 1) / 12.5 * z, cs.y + v * (n + 1) / 12.5 * z};
    const double radius = source.Layout.Radius > 0 ? source.Layout.Radius : 1;
    if (left == 0 && top < 0) q.x += 1.5 * n / radius;
    if (left == 0 && top > 0) q.x -= 1.5 * n / radius;
    if (top == 0 && left > 0) q.y += 0.75 * n / radius;
    if (top == 0 && left < 0) q.y -= 0.75 * n / radius;
    reference = {p2.x + (q.x - p2.x) / 1.7, p2.y + (q.y - p2.y) / 1.7};
    first = p2;
  }
  if (size <= 0) return;
  if (cu.x == reference.x) cu.x += cu.y < reference.y ? -2 : 2;
  const double dx = cu.x - reference.x, dy = cu.y - reference.y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return;
  const Vec direction{dx / length, dy / length};
  const double reach = target->Layout.Radius / 2.0 * z;
  Vec tip{cu.x - direction.x * reach, cu.y - direction.y * reach};
  if (cu.y < first.y) tip.x += 1.5;
  if (cu.y > first.y) tip.x -= 1.5;
  DrawArrow(tip, direction, size);
}

std::string TAutomatonGraph::LabelText(const ACondition& c) const {
  // Each field ends the markup of the one before it (255), and a marker at
  // the start of a symbol is the symbol itself, not markup: the usual blank
  // of a tape is "_" (253 and 254 stand for literal "_" and "^").
  auto field = [](const std::string& symbol) {
    std::string text = symbol;
    if (!text.empty() && (text[0] == '_' || text[0] == '^')) text[0] = static_cast<char>(text[0] == '_' ? 253 : 254);
    return text + static_cast<char>(255);
  };
  std::string read = field(c.Read);
  if (!c.Read.empty() && std::string("=<>%.,:;-_").find(c.Read[0]) != std::string::npos) read = " " + read;
  const std::string& kind = automaton_.Automaton.Kind;
  if (kind == kKindMEALY) return read + " / " + field(c.Output);
  if (kind == kKindTM) return read + ":" + field(c.Write) + "," + std::string(1, c.Direction);
  if (kind == kKindDKA || kind == kKindNKA) return "(" + field(c.TopOfStack) + "," + read + "):" + field(c.Write);
  return read;
}

void TAutomatonGraph::DrawLabel(const AStatement& source, ATransition& t) {
  const AStatement* target = automaton_.FindState(t.Target);
  if (!target) return;
  const double z = Zoom();
  canvas_->font = {font_name_, FontSize(t.Layout.FontSize * z), t.Layout.FontColor};
  // Texts of the labels, each with the colour it is drawn in.
  std::vector<std::pair<std::string, TColor>> pieces;
  for (const auto& c : t.Conditions) {
    pieces.emplace_back(LabelText(*c), Selected(c.get()) || Selected(&t) ? kRed : t.Layout.FontColor);
  }
  // Measuring alone: the size follows from the font size, the direction and
  // the texts, and comes from the pass's earlier labels when they match.
  std::string measured;
  if (!paint_) {
    measured = std::to_string(canvas_->font.size) + (t.Layout.DrawVertical ? "v" : "h");
    for (const auto& piece : pieces) {
      measured += '\x1f';
      measured += piece.first;
    }
    if (auto it = measured_labels_.find(measured); it != measured_labels_.end()) {
      t.Layout.Width = it->second.first;
      t.Layout.Height = it->second.second;
      return;
    }
  }
  auto remember = [&] {
    if (!measured.empty()) measured_labels_.emplace(measured, std::make_pair(t.Layout.Width, t.Layout.Height));
  };
  const int line_height = canvas_->TextHeight("X");
  const Vec anchor = AnchorOf(t, source, *target);
  if (pieces.empty()) {
    t.Layout.Width = 0;
    t.Layout.Height = 0;
    remember();
    return;
  }
  if (t.Layout.DrawVertical) {
    int widest = 0;
    for (const auto& piece : pieces) widest = std::max(widest, MarkupWidth(" " + piece.first + " "));
    const int height = line_height * static_cast<int>(pieces.size());
    double y = anchor.y - height / 2.0;
    for (const auto& [text, colour] : pieces) {
      const std::string line = " " + text + " ";
      canvas_->font.color = colour;
      MarkupText(anchor.x - MarkupWidth(line) / 2.0, y, line, true, paint_);
      y += line_height;
    }
    t.Layout.Width = widest;
    t.Layout.Height = height;
  } else {
    int width = 0;
    std::vector<int> widths;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const std::string piece = (i == 0 ? " " : "") + pieces[i].first + (i + 1 < pieces.size() ? "," : " ");
      widths.push_back(MarkupWidth(piece));
      width += widths.back();
    }
    double x = anchor.x - width / 2.0;
    const double y = anchor.y - line_height / 2.0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const std::string piece = (i == 0 ? " " : "") + pieces[i].first + (i + 1 < pieces.size() ? "," : " ");
      canvas_->font.color = pieces[i].second;
      if (paint_) MarkupText(x, y, piece, true, true);
      x += widths[i];
    }
    t.Layout.Width = width;
    t.Layout.Height = line_height;
  }
  remember();
}

void TAutomatonGraph::DrawState(AStatement& s) {
  const ALayout& l = s.Layout;
  const double z = Zoom();
  const double d = l.Radius * z;
  const double x = l.Left * z, y = l.Top * z;
  const Vec c{x + d / 2, y + d / 2};
  const bool moore = automaton_.IsKind(kKindMOORE);
  const int font_size = FontSize(l.FontSize * z) - (moore ? 2 : 0);
  canvas_->font = {font_name_, std::max(1, font_size), l.FontColor};

  if (paint_ && IsInitial(s)) {
    const ATransition* first = s.Transitions.empty() ? nullptr : s.Transitions.front().get();
    canvas_->pen.color = l.PenColor;
    canvas_->pen.width = first ? std::max(1, R(first->Layout.PenWidth * z)) : std::max(1, R(z));
    canvas_->pen.style = PenStyle::Solid;
    const Vec from{(Centre(s).x - 4.0 * l.Radius) * z, c.y};
    Line(from, {x, c.y});
    DrawArrow({x, c.y}, {1, 0}, (first ? ArrowPixels(first->Layout.ArrowSize) : 6) * z);
    const int text_width = canvas_->TextWidth("Start");
    const int text_height = canvas_->TextHeight("Start");
    MarkupText(c.x - 2 * l.Radius * z - text_width, c.y - text_height / 2.0, "Start", false, true);
  }

  if (paint_) {
    canvas_->pen.color = l.PenColor;
    canvas_->pen.width = std::max(1, R(l.PenWidth * z));
    canvas_->pen.style = PenStyle::Solid;
    canvas_->brush.style = BrushStyle::Solid;
    canvas_->brush.color = Selected(&s) ? kRed : l.Color;
    Circle(x, y, d);
    if (s.Final) Circle(x + d / 10, y + d / 10, 0.8 * d);
    const bool source_mark = view_->SourceMark(&s);
    if (source_mark || view_->HoverMark(&s)) {
      canvas_->brush.color = kMarkColor;
      canvas_->pen.color = source_mark ? kMarkColor : l.PenColor;
      Circle(x + 0.2 * d, y + 0.2 * d, 0.6 * d);
    }
  }

  // The name, cut at blanks into lines no wider than a third of the circle
  // (a single long word keeps its line).  The last word ends its line
  // either way, so it needs no measuring: most names are one word, and
  // measuring a text the first time is the dearest step of a large graph.
  std::vector<std::string> lines;
  std::string current;
  const std::vector<std::string> words = SplitWords(s.Name.empty() ? "?" : s.Name);
  for (size_t w = 0; w < words.size(); ++w) {
    current += (current.empty() ? "" : " ") + words[w];
    if (w + 1 < words.size() && canvas_->TextWidth(PlainName(current)) > d / 3) {
      lines.push_back(current);
      current.clear();
    }
  }
  if (!current.empty()) lines.push_back(current);
  if (lines.empty()) lines.push_back("?");
  const int line_height = canvas_->TextHeight("X");
  const int block = line_height * static_cast<int>(lines.size());
  double top = moore ? c.y - block : c.y - block / 2.0;
  int widest = 0;
  for (const std::string& line : lines) {
    const int width = MarkupWidth(line);
    widest = std::max(widest, width);
    if (paint_) MarkupText(c.x - width / 2.0, top, line, true, true);
    top += line_height;
  }
  s.Layout.Height = std::max(30, block);
  s.Layout.Width = std::max(30, widest);

  if (moore && paint_) {
    canvas_->pen.color = l.PenColor;
    canvas_->pen.width = std::max(1, R(l.PenWidth * z));
    Line({x + d / 5, c.y}, {x + 4 * d / 5, c.y});
    const std::string output = MarkupWidth(s.Output) > 0.7 * d ? "..." : s.Output;
    MarkupText(c.x - MarkupWidth(output) / 2.0, c.y + 1, output, true, true);
  }
}

void TAutomatonGraph::DrawComment(AComment& c) {
  const double z = Zoom();
  canvas_->font = {font_name_, FontSize(c.Layout.FontSize * z), Selected(&c) ? kRed : c.Layout.FontColor, true};
  const int line_height = canvas_->TextHeight("X");
  int widest = 0;
  double y = c.Layout.Top * z;
  const std::vector<std::string> lines = SplitLines(c.Text);
  for (const std::string& line : lines) {
    widest = std::max(widest, paint_ ? MarkupText(c.Layout.Left * z, y, line, true, true) : MarkupWidth(line));
    y += line_height;
  }
  c.Layout.Width = widest;
  c.Layout.Height = line_height * static_cast<int>(lines.size());
}

void TAutomatonGraph::Pass(bool paint) {
  paint_ = paint;
  for (const auto& s : automaton_.Automaton.States) {
    for (const auto& t : s->Transitions) {
      if (paint) DrawTransition(*s, *t);
      DrawLabel(*s, *t);
    }
  }
  for (const auto& s : automaton_.Automaton.States) DrawState(*s);
  for (const auto& c : automaton_.Automaton.Comments) DrawComment(*c);
  paint_ = true;
}

void TAutomatonGraph::Measure() {
  const Font saved = canvas_->font;
  measured_labels_.clear();
  Pass(false);
  measured_labels_.clear();
  canvas_->font = saved;
}

void TAutomatonGraph::Draw() { Render(true); }

void TAutomatonGraph::DrawOn(Canvas& target) {
  canvas_ = &target;
  Render(false);
  canvas_ = &screen_;
}

void TAutomatonGraph::Render(bool background) {
  // The picture reaches the right and bottom edges of every element, with
  // the text block sizes measured by the previous drawing.
  int width = 10, height = 10;
  const auto& states = automaton_.Automaton.States;
  for (const auto& c : automaton_.Automaton.Comments) {
    const double z = Zoom();
    width = std::max(width, R((c->Layout.Left + c->Layout.Width * 1.1) * z));
    height = std::max(height, R((c->Layout.Top + c->Layout.Height * 1.2) * z));
  }
  for (const auto& s : states) {
    const ALayout& l = s->Layout;
    const double z = Zoom();
    width = std::max({width, R((l.Left + l.Radius * 1.1) * z), R((l.Left + l.Radius * 0.6) * z) + l.Width / 2});
    height = std::max({height, R((l.Top + l.Radius * 1.2) * z), R((l.Top + l.Radius * 0.6) * z) + l.Height / 2});
    for (const auto& t : s->Transitions) {
      const AStatement* target = automaton_.FindState(t->Target);
      if (!target) continue;
      const TPoint a = LabelAnchor(*t, *s, *target);
      width = std::max(width, a.x + R(10 * z + t->Layout.Width / 2.0));
      height = std::max(height, a.y + R(10 * z + t->Layout.Height / 2.0));
    }
  }
  if (background && resize_ && (width != width_ || height != height_)) resize_(width, height);
  width_ = width;
  height_ = height;
  if (background) {
    canvas_->brush = {kWhite, BrushStyle::Solid};
    canvas_->FillRect({0, 0, width, height});
  }
  Pass(true);
}

TPoint TAutomatonGraph::Origin() {
  const auto& states = automaton_.Automaton.States;
  const auto& comments = automaton_.Automaton.Comments;
  if (states.empty() && comments.empty()) return {0, 0};
  double x = 1e18, y = 1e18;
  for (const auto& c : comments) {
    x = std::min(x, c->Layout.Left * Zoom());
    y = std::min(y, c->Layout.Top * Zoom());
  }
  for (const auto& s : states) {
    const ALayout& l = s->Layout;
    const double z = Zoom();
    const Vec c{Centre(*s).x * z, Centre(*s).y * z};
    x = std::min({x, (l.Left - l.Radius / 8.0) * z, c.x - l.Width / 2.0});
    y = std::min({y, (l.Top - l.Radius / 8.0) * z, c.y - l.Height / 2.0});
    if (IsInitial(*s)) {
      const Font saved = canvas_->font;
      canvas_->font = {font_name_, FontSize(l.FontSize * z), l.FontColor};
      x = std::min(x, c.x - 2 * l.Radius * z - canvas_->TextWidth("Start"));
      y = std::min(y, c.y - canvas_->TextHeight("Start") / 2.0);
      canvas_->font = saved;
    }
    for (const auto& t : s->Transitions) {
      const AStatement* target = automaton_.FindState(t->Target);
      if (!target) continue;
      const Vec a = AnchorOf(*t, *s, *target);
      x = std::min(x, a.x - t->Layout.Width / 2.0);
      y = std::min(y, a.y - t->Layout.Height / 2.0);
    }
  }
  return {std::max(0, R(std::floor(x))), std::max(0, R(std::floor(y)))};
}

void TAutomatonGraph::ArrangeAll(TAutomaton& a) {
  Measure();
  StoredSizeLayout(Zoom()).ArrangeAll(a);
}

void TAutomatonGraph::PlaceState(TAutomaton& a, AStatement& s) {
  Measure();
  StoredSizeLayout(Zoom()).PlaceState(a, s);
}

bool TAutomatonGraph::ComputeCurve(TAutomaton& a, AStatement& source, ATransition& t) {
  Measure();
  return StoredSizeLayout(Zoom()).ComputeCurve(a, source, t);
}

bool TAutomatonGraph::HasAutoCurve(TAutomaton& a, AStatement& source, ATransition& t) {
  return StoredSizeLayout(Zoom()).HasAutoCurve(a, source, t);
}

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Draws the graph on a vector writer with a view of its own: once on the
// screen to measure the text blocks at the writer's zoom, then on the
// writer, whose origin is the drawing's.  The graph's own view comes back
// afterwards.
void Record(TAutomatonGraph& graph, TVectorWriter& writer, float zoom, bool baseline_labels) {
  const TGraphViewState* shown = &graph.ViewState();
  TGraphViewState view(graph.Automaton());
  view.SetZoom(zoom);
  graph.SetViewState(&view);
  writer.LargeFonts = graph.LargeFonts();
  graph.Draw();
  graph.SetBaselineLabels(baseline_labels);
  const TPoint origin = graph.Origin();
  writer.OffsetX = origin.x;
  writer.OffsetY = origin.y;
  graph.DrawOn(writer);
  graph.SetBaselineLabels(false);
  graph.SetViewState(shown);
}

}  // namespace

std::string GraphSvgDocument(TAutomatonGraph& graph, float scale) {
  TSVGPrinter svg(graph.Screen());
  Record(graph, svg, scale, true);
  xmlNodePtr root = svg.Xml().Root();
  TXMLParser::SetAttribute(root, "width", std::to_string(graph.PictureWidth() - svg.OffsetX) + "px");
  TXMLParser::SetAttribute(root, "height", std::to_string(graph.PictureHeight() - svg.OffsetY) + "px");
  TXMLParser::SetAttribute(root, "version", "1.1");
  // One element per line.  The document is not indented as a whole: that
  // would put blanks into the text elements and move the texts.
  for (xmlNodePtr child : TXMLParser::ChildElements(root)) {
    xmlAddPrevSibling(child, xmlNewDocText(root->doc, reinterpret_cast<const xmlChar*>("\n")));
  }
  TXMLParser::AppendText(root, "\n");
  return "<?xml version=\"1.0\" standalone=\"no\"?>\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20001102//EN\" "
         "\"http://www.w3.org/TR/2000/CR-SVG-20001102/DTD/svg-20001102.dtd\">\n" +
         svg.Xml().RootXml() + "\n";
}

std::string GraphEpsDocument(TAutomatonGraph& graph) {
  TEPSPrinter eps(graph.Screen());
  Record(graph, eps, 1, false);
  const int width = graph.PictureWidth() - eps.OffsetX;
  const int height = graph.PictureHeight() - eps.OffsetY;
  return "%!PS-Adobe-2.0 EPSF-2.0\n%%BoundingBox: 0 -" + std::to_string(height) + " " + std::to_string(width) + " 0\n" +
         JoinLines(eps.Prolog()) + JoinLines(eps.Lines);
}

std::string GraphVmlPage(TAutomatonGraph& graph) {
  TVMLPrinter vml(graph.Screen());
  Record(graph, vml, 1, false);
  const int width = graph.PictureWidth() - vml.OffsetX;
  const int height = graph.PictureHeight() - vml.OffsetY;
  std::vector<std::string> drawing;
  drawing.swap(vml.Lines);
  vml.FillRect(vml.OffsetX, vml.OffsetY, kWhite, height, width);
  std::string page =
      "<html xmlns:v=\"urn:schemas-microsoft-com:vml\">\n<head>\n<style>v\\:*{behavior: url(#Default#VML);}"
      "</style>\n<title>Automaton</title>\n</head>\n\n";
  page += JoinLines(vml.Lines) + JoinLines(drawing) + "</html>\n";
  return page;
}

}  // namespace ludrix
