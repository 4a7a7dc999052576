// Painting, hit testing, selection and moving of a diagram.
//
// Shapes.  A program or interpreter is one bordered box c wide and 2c high
// (two squares without a dividing line) with an optional third square of
// its own below; a compiler is a bordered T (bar 3c by c, stem c by c
// below its middle) with an optional square below the stem; a file is one
// square.  A square is painted as a black rectangle with the fill colour
// inside, inset by the line width a, so borders stay crisp at every zoom
// on every canvas.
//
// Order.  All shadows first, then every body with its labels and dock
// marks, then the connection hints of the selection, then the comments on
// top, so nothing hides a text.
//
// Labels.  The size starts at 32 points scaled by the zoom and shrinks by
// one while the text (or "xxxx" for labels of up to three characters, so
// short labels share one size) plus 12·a is wider than a square.  The
// shrinking measures, so its results are kept per text for one paint:
// diagrams repeat the same few labels.
#include "ostrel/diagram_graph.h"

#include <algorithm>
#include <cmath>

#include "common/utf8.h"
#include "ostrel/diagram_docking.h"

namespace ludrix::ostrel {

// The one family used for painted labels, painted comments and the comment hit areas HitTest
// measures, so painting and hit testing use the same metrics.
const char* const kDiagramFont = "DejaVu Sans";

namespace {

// The side of one square in model units; every shape coordinate below is a multiple of it.
constexpr int c = kUnit;

enum class Side { Left, Right, Top, Bottom };

// An edge of a shape in model units: a vertical edge at x from y0 to y1,
// or a horizontal one at y from x0 to x1.
struct Edge {
  // Decides which way DockMark and Hint reach inward: from a Left edge towards +x, Right towards
  // −x, Top towards +y, Bottom towards −y.
  Side side;
  int at;      // x of a vertical edge, y of a horizontal one
  int from;    // start along the edge
  int length;  // in model units
};

// Each builds a one-square edge from the square's top-left corner; Top and Bottom swap the
// arguments into at and from, so TopOf(10, 20) gives at 20, from 10.
Edge LeftOf(int x, int y) { return {Side::Left, x, y, c}; }
Edge RightOf(int x, int y) { return {Side::Right, x, y, c}; }
Edge TopOf(int x, int y) { return {Side::Top, y, x, c}; }
Edge BottomOf(int x, int y) { return {Side::Bottom, y, x, c}; }

// Named edges of the shapes.
Edge UpperLeft(const AElement& e) { return LeftOf(e.X, e.Y); }
// Right edges sit c further along because the box is one square wide; LowerLeft and LowerRight are
// the same edges one square lower, and Bottom closes the two-square box whether or not a third
// square hangs below it.
Edge UpperRight(const AElement& e) { return RightOf(e.X + c, e.Y); }
Edge LowerLeft(const AElement& e) { return LeftOf(e.X, e.Y + c); }
Edge LowerRight(const AElement& e) { return RightOf(e.X + c, e.Y + c); }
Edge Bottom(const AElement& e) { return BottomOf(e.X, e.Y + 2 * c); }
Edge Top(const AElement& e) { return TopOf(e.X, e.Y); }
// The bar of a compiler shares its top-left corner with the element, so BarLeft equals UpperLeft;
// the stem's side edges lie at X+c and X+2c, one row down.
Edge BarLeft(const AElement& e) { return LeftOf(e.X, e.Y); }
Edge BarRight(const AElement& e) { return RightOf(e.X + 3 * c, e.Y); }
Edge StemLeft(const AElement& e) { return LeftOf(e.X + c, e.Y + c); }
Edge StemRight(const AElement& e) { return RightOf(e.X + 2 * c, e.Y + c); }
Edge StemBottom(const AElement& e) { return BottomOf(e.X + c, e.Y + 2 * c); }

// The third-square text for the three kinds that have one, or a static empty string for the rest,
// so a reference can always be returned; a non-empty result is what makes painting, hit testing
// and hints add the third square.
const std::string& RunningOnOf(const AElement& e) {
  static const std::string none;
  if (auto* p = dynamic_cast<const AProgram*>(&e)) return p->RunningOn;
  if (auto* i = dynamic_cast<const AInterpreter*>(&e)) return i->RunningOn;
  if (auto* k = dynamic_cast<const ACompiler*>(&e)) return k->RunningOn;
  return none;
}

// Inclusive on all four sides, so a point on a shared border hits both neighbours and the order of
// the tests decides.
bool Inside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

// The comment font's size at zoom 100: from 32 points down until "xx.xx"
// plus 12 fits into a square.
int CommentFontSize(Canvas& canvas) {
  // The width is compared with c as if a pixel were a model unit, which holds at zoom 100;
  // CommentSize scales the result to the zoom afterwards. The canvas is left with the last size
  // tried.
  int size = 32;
  canvas.font = Font{kDiagramFont, size, kBlack, false};
  // Stopping at 1 keeps the size positive even when nothing fits.
  while (size > 1 && canvas.TextWidth("xx.xx") + 12 > c) {
    --size;
    canvas.font.size = size;
  }
  return size;
}

// One Painter serves one Paint or Extent call: it converts model units to canvas pixels and keeps
// the label and comment sizes measured at that call's zoom.
class Painter {
 public:
  Painter(const TDiagramGraph& g, const TDiagram& d, Canvas& canvas, TPoint origin)
      : g_(g), d_(d), cv_(canvas), origin_(origin), a_(g.LineWidth()) {}

  // The origin is in pixels and is subtracted after scaling, so a picture can start at any pixel
  // of the scaled diagram.
  int X(int model) const { return g_.ToPixel(model) - origin_.x; }
  int Y(int model) const { return g_.ToPixel(model) - origin_.y; }

  // A square's rectangle in pixels, shifted by (dx, dy) pixels.
  TRect Rect(int x0, int y0, int x1, int y1, int dx = 0, int dy = 0) const {
    // The shift is added in pixels after conversion, so it stays the same at every zoom.
    return {X(x0) + dx, Y(y0) + dy, X(x1) + dx, Y(y1) + dy};
  }

  void Fill(const TRect& r, TColor color) {
    cv_.brush.style = BrushStyle::Solid;
    cv_.brush.color = color;
    cv_.FillRect(r);
  }

  // Only the chosen sides move in by a, so those sides keep a black border a wide once the fill is
  // painted over the black rectangle.
  TRect Inset(TRect r, bool left, bool top, bool right, bool bottom) const {
    if (left) r.left += a_;
    if (top) r.top += a_;
    if (right) r.right -= a_;
    if (bottom) r.bottom -= a_;
    return r;
  }

  // The grey copy is offset by 2a right and down; Paint draws every shadow before any body, so a
  // shadow never covers a neighbour's body.
  void Shadow(const AElement& e) {
    const int s = 2 * a_;
    for (const TRect& r : Squares(e)) Fill({r.left + s, r.top + s, r.right + s, r.bottom + s}, kShadow);
  }

  // The outer rectangles of a shape, in pixels.
  std::vector<TRect> Squares(const AElement& e) const {
    // Whether a third square is drawn depends only on the RunningOn text, not on a dock.
    const bool third = !RunningOnOf(e).empty();
    switch (e.Kind) {
      case ElementKind::Program:
      case ElementKind::Interpreter: {
        std::vector<TRect> out{Rect(e.X, e.Y, e.X + c, e.Y + 2 * c)};
        if (third) out.push_back(Rect(e.X, e.Y + 2 * c, e.X + c, e.Y + 3 * c));
        return out;
      }
      case ElementKind::Compiler: {
        // Body relies on this order: bar first, stem second, third square last.
        std::vector<TRect> out{Rect(e.X, e.Y, e.X + 3 * c, e.Y + c), Rect(e.X + c, e.Y + c, e.X + 2 * c, e.Y + 2 * c)};
        if (third) out.push_back(Rect(e.X + c, e.Y + 2 * c, e.X + 2 * c, e.Y + 3 * c));
        return out;
      }
      case ElementKind::EA: return {Rect(e.X, e.Y, e.X + c, e.Y + c)};
      // A comment has no squares, so Shadow and Body draw nothing for it and Reach measures it
      // separately.
      case ElementKind::Comment: return {};
    }
    return {};
  }

  TColor FillOf(const AElement& e) const {
    // Selection wins over the pink of an unconnected element.
    if (g_.IsSelected(e.Handle)) return kSelectedFill;
    if (g_.PinkUnconnected && IsUnconnected(e)) return kUnconnectedFill;
    return kWhite;
  }

  void Body(const AElement& e) {
    const TColor fill = FillOf(e);
    const std::vector<TRect> squares = Squares(e);
    // Every square is first filled black and then refilled inset with the fill colour; at zoom 200
    // a is 2, so each side of a 96-pixel square keeps a 2-pixel border.
    for (const TRect& r : squares) Fill(r, kBlack);
    if (e.Kind == ElementKind::Compiler) {
      Fill(Inset(squares[0], true, true, true, true), fill);
      // The stem keeps its top uninset and is pulled a further a up, which paints over the bar's
      // bottom border where the stem joins it, so bar and stem read as one T.
      TRect stem = Inset(squares[1], true, false, true, true);
      stem.top -= a_;  // the stem opens into the bar
      Fill(stem, fill);
      if (squares.size() > 2) Fill(Inset(squares[2], true, true, true, true), fill);
    } else {
      for (const TRect& r : squares) Fill(Inset(r, true, true, true, true), fill);
    }
    // Labels come after the fills so the text lies on the fill colour.
    Labels(e);
    if (g_.DockMarks) DockMarks(e);
  }

  void Labels(const AElement& e) {
    auto label = [&](const std::string& text, int x, int y) { Label(text, x, y); };
    auto lang = [&](LanguageIndex i) -> const std::string& { return d_.Language(i).Label; };
    if (auto* p = dynamic_cast<const AProgram*>(&e)) {
      label(p->LabelText, e.X, e.Y);
      label(lang(p->Language), e.X, e.Y + c);
      if (!p->RunningOn.empty()) label(p->RunningOn, e.X, e.Y + 2 * c);
    } else if (auto* i = dynamic_cast<const AInterpreter*>(&e)) {
      label(lang(i->InputLanguage), e.X, e.Y);
      label(lang(i->WrittenIn), e.X, e.Y + c);
      if (!i->RunningOn.empty()) label(i->RunningOn, e.X, e.Y + 2 * c);
    } else if (auto* k = dynamic_cast<const ACompiler*>(&e)) {
      label(lang(k->InputLanguage), e.X, e.Y);
      label(lang(k->OutputLanguage), e.X + 2 * c, e.Y);
      label(lang(k->WrittenIn), e.X + c, e.Y + c);
      if (!k->RunningOn.empty()) label(k->RunningOn, e.X + c, e.Y + 2 * c);
    } else if (auto* f = dynamic_cast<const AEA*>(&e)) {
      label(f->LabelText, e.X, e.Y);
    }
  }

  int LabelSize(const std::string& text) {
    // Labels of up to three characters are all measured as "xxxx", so they share one cache entry
    // and one size.
    const std::string measured = Utf8Length(text) <= 3 ? std::string("xxxx") : text;
    if (auto it = sizes_.find(measured); it != sizes_.end()) return it->second;
    const int unit = g_.ToPixel(c);
    // The start scales with the zoom: zoom 150 starts at 48 points.
    int size = std::max(1, static_cast<int>(std::lround(32.0 * g_.Zoom / 100)));
    cv_.font = Font{kDiagramFont, size, kBlack, true};
    // At zoom 100 a square is 48 pixels and a is 1, so the text must be at most 36 pixels wide.
    while (size > 1 && cv_.TextWidth(measured) + 12 * a_ > unit) {
      --size;
      cv_.font.size = size;
    }
    sizes_[measured] = size;
    return size;
  }

  void Label(const std::string& text, int x, int y) {
    if (text.empty()) return;
    // The font is set again after LabelSize because the measuring loop may have left a different
    // size on the canvas.
    cv_.font = Font{kDiagramFont, LabelSize(text), kBlack, true};
    cv_.brush.style = BrushStyle::Clear;
    // The square's width comes from its two converted corners rather than ToPixel(c), matching the
    // rounding of the painted square; a 30-pixel text in a 48-pixel square starts 9 pixels in.
    const int left = X(x), top = Y(y), unit = X(x + c) - left;
    cv_.TextOut(left + (unit - cv_.TextWidth(text)) / 2, top + (Y(y + c) - top - cv_.TextHeight(text)) / 2, text);
  }

  void Stroke(int x0, int y0, int x1, int y1, int width, TColor color) {
    cv_.pen = Pen{color, width, PenStyle::Solid};
    cv_.MoveTo(x0, y0);
    cv_.LineTo(x1, y1);
  }

  // Two short strokes across the middle of the side, reaching inward.
  void DockMark(const Edge& e) {
    // The stroke length is one sixteenth of a square in pixels, and the two strokes sit one
    // sixteenth of a square on either side of the edge's middle.
    const int len = g_.ToPixel(c / 16);
    const int mid = e.from + e.length / 2;
    for (int offset : {-c / 16, c / 16}) {
      if (e.side == Side::Left || e.side == Side::Right) {
        const int x = X(e.at), y = Y(mid + offset);
        Stroke(x, y, e.side == Side::Left ? x + len : x - len, y, 3 * a_, kBlack);
      } else {
        const int y = Y(e.at), x = X(mid + offset);
        Stroke(x, y, x, e.side == Side::Top ? y + len : y - len, 3 * a_, kBlack);
      }
    }
  }

  void DockMarks(const AElement& e) {
    auto mark = [&](ElementHandle h, const Edge& edge) {
      // A stale handle whose element is gone gets no mark.
      if (h != kNoElement && d_.Find(h)) DockMark(edge);
    };
    if (auto* p = dynamic_cast<const AProgram*>(&e)) {
      mark(p->DockL, UpperLeft(e));
      mark(p->DockR, UpperRight(e));
      mark(p->DockUL, LowerLeft(e));
      mark(p->DockUR, LowerRight(e));
      mark(p->DockU, Bottom(e));
    } else if (auto* i = dynamic_cast<const AInterpreter*>(&e)) {
      mark(i->DockO, Top(e));
      mark(i->DockU, Bottom(e));
    } else if (auto* k = dynamic_cast<const ACompiler*>(&e)) {
      mark(k->DockL, BarLeft(e));
      mark(k->DockR, BarRight(e));
      mark(k->DockUL, StemLeft(e));
      mark(k->DockUR, StemRight(e));
      mark(k->DockU, StemBottom(e));
    } else if (auto* f = dynamic_cast<const AEA*>(&e)) {
      mark(f->DockL, LeftOf(e.X, e.Y));
      mark(f->DockR, RightOf(e.X + c, e.Y));
    }
  }

  // A stroke of width 2a just inside the edge.
  void Hint(const Edge& e, TColor color) {
    // The stroke's centre lies a inside the edge, so the 2a-wide stroke covers the inner side of
    // the border rather than the neighbour's.
    const int w = 2 * a_;
    if (e.side == Side::Left || e.side == Side::Right) {
      const int x = X(e.at) + (e.side == Side::Left ? a_ : -a_);
      Stroke(x, Y(e.from), x, Y(e.from + e.length), w, color);
    } else {
      const int y = Y(e.at) + (e.side == Side::Top ? a_ : -a_);
      Stroke(X(e.from), y, X(e.from + e.length), y, w, color);
    }
  }

  // Where the selected element s could dock on u, in s's colours.
  void HintsOn(const AElement& s, const AElement& u) {
    // True when the element has no third square; a dock onto a Top or Bottom edge is offered only
    // when that square does not occupy the spot.
    const bool s_free = RunningOnOf(s).empty(), u_free = RunningOnOf(u).empty();
    using K = ElementKind;
    // Each colour marks an edge of u that fits the free edge of s painted in the same colour by
    // OwnHints: a file's right edge is lime there and meets a program's lime upper-left edge here.
    // Pairs not listed draw nothing.
    if (s.Kind == K::EA && u.Kind == K::Program) {
      Hint(UpperLeft(u), kHintLime);
      Hint(UpperRight(u), kHintRed);
    } else if (s.Kind == K::Compiler && u.Kind == K::Program) {
      Hint(LowerRight(u), kHintBlue);
      Hint(LowerLeft(u), kHintOrange);
    } else if (s.Kind == K::Compiler && u.Kind == K::Interpreter) {
      if (s_free) Hint(Top(u), kHintFuchsia);
      Hint(LowerRight(u), kHintBlue);
      Hint(LowerLeft(u), kHintOrange);
    } else if (s.Kind == K::Compiler && u.Kind == K::Compiler) {
      Hint(BarLeft(u), kHintOrange);
      Hint(BarRight(u), kHintBlue);
      Hint(StemRight(u), kHintBlue);
      Hint(StemLeft(u), kHintOrange);
    } else if (s.Kind == K::Interpreter && u.Kind == K::Program) {
      if (u_free) Hint(Bottom(u), kHintFuchsia);
    } else if (s.Kind == K::Interpreter && u.Kind == K::Compiler) {
      if (u_free) Hint(StemBottom(u), kHintFuchsia);
      Hint(BarLeft(u), kHintBlue);
      Hint(BarRight(u), kHintOrange);
    } else if (s.Kind == K::Program && u.Kind == K::Interpreter) {
      if (s_free) Hint(Top(u), kHintFuchsia);
    } else if (s.Kind == K::Program && u.Kind == K::Compiler) {
      Hint(BarLeft(u), kHintBlue);
      Hint(BarRight(u), kHintOrange);
    } else if (s.Kind == K::Program && u.Kind == K::EA) {
      Hint(LeftOf(u.X, u.Y), kHintLime);
      Hint(RightOf(u.X + c, u.Y), kHintRed);
    }
  }

  // The free connection edges of the selected element itself.
  void OwnHints(const AElement& s) {
    // A dock is free when it holds no handle; the bottom dock is also offered only without a third
    // square, and a file shows its edges only when both are free.
    auto free = [](ElementHandle h) { return h == kNoElement; };
    if (auto* p = dynamic_cast<const AProgram*>(&s)) {
      if (p->RunningOn.empty() && free(p->DockU)) Hint(Bottom(s), kHintFuchsia);
      if (free(p->DockL)) Hint(UpperLeft(s), kHintRed);
      if (free(p->DockR)) Hint(UpperRight(s), kHintLime);
      if (free(p->DockUL)) Hint(LowerLeft(s), kHintOrange);
      if (free(p->DockUR)) Hint(LowerRight(s), kHintBlue);
    } else if (auto* i = dynamic_cast<const AInterpreter*>(&s)) {
      if (free(i->DockO)) Hint(Top(s), kHintFuchsia);
      if (free(i->DockU) && i->RunningOn.empty()) Hint(Bottom(s), kHintFuchsia);
      if (free(i->DockUR)) Hint(LowerRight(s), kHintBlue);
      if (free(i->DockUL)) Hint(LowerLeft(s), kHintOrange);
    } else if (auto* k = dynamic_cast<const ACompiler*>(&s)) {
      if (k->RunningOn.empty() && free(k->DockU)) Hint(StemBottom(s), kHintFuchsia);
      if (free(k->DockL)) Hint(BarLeft(s), kHintBlue);
      if (free(k->DockR)) Hint(BarRight(s), kHintOrange);
      if (free(k->DockUL)) Hint(StemLeft(s), kHintBlue);
      if (free(k->DockUR)) Hint(StemRight(s), kHintOrange);
    } else if (auto* f = dynamic_cast<const AEA*>(&s)) {
      if (free(f->DockL) && free(f->DockR)) {
        Hint(LeftOf(s.X, s.Y), kHintRed);
        Hint(RightOf(s.X + c, s.Y), kHintLime);
      }
    }
  }

  void Comment(const AComment& t) {
    // A selected comment turns red instead of getting a fill colour.
    cv_.font = Font{kDiagramFont, CommentSize(), g_.IsSelected(t.Handle) ? kRed : kBlack, false};
    cv_.brush.style = BrushStyle::Clear;
    // The text starts at the comment's x and is centred vertically on the first square row below
    // its y.
    cv_.TextOut(X(t.X), Y(t.Y) + (Y(t.Y + c) - Y(t.Y)) / 2 - cv_.TextHeight(t.Text) / 2, t.Text);
  }

  int CommentSize() {
    // Zero means not yet measured; the size at zoom 100 is scaled once per Painter, so a size of
    // 20 becomes 40 at zoom 200.
    if (comment_size_ == 0) {
      comment_size_ = std::max(1, static_cast<int>(std::lround(CommentFontSize(cv_) * g_.Zoom / 100.0)));
    }
    return comment_size_;
  }

  // The right and bottom pixel the element reaches, 7 beyond its shape.
  TPoint Reach(const AElement& e) {
    // Comments are measured with the same font and centring that Comment paints them with, so the
    // extent covers their painted text.
    if (auto* t = dynamic_cast<const AComment*>(&e)) {
      cv_.font = Font{kDiagramFont, CommentSize(), kBlack, false};
      const int top = Y(t->Y) + (Y(t->Y + c) - Y(t->Y)) / 2 - cv_.TextHeight(t->Text) / 2;
      return {X(t->X) + cv_.TextWidth(t->Text) + 7, top + cv_.TextHeight(t->Text) + 7};
    }
    TPoint out{0, 0};
    for (const TRect& r : Squares(e)) {
      out.x = std::max(out.x, r.right + 7);
      out.y = std::max(out.y, r.bottom + 7);
    }
    return out;
  }

 private:
  const TDiagramGraph& g_;
  const TDiagram& d_;
  Canvas& cv_;
  TPoint origin_;
  int a_;
  // Keyed by the measured text, which is "xxxx" for short labels; valid only for this Painter's
  // zoom.
  std::unordered_map<std::string, int> sizes_;
  int comment_size_ = 0;
};

// The first match in list order wins, so among overlapping elements of one kind the earlier one is
// returned.
template <class T>
AElement* FirstHit(const std::vector<std::unique_ptr<T>>& list, int x, int y, bool (*hit)(const AElement&, int, int)) {
  for (const auto& e : list) {
    if (hit(*e, x, y)) return e.get();
  }
  return nullptr;
}

bool HitsBox(const AElement& e, int x, int y) {
  // The box is two squares high, three when it has a third square.
  const int bottom = e.Y + (RunningOnOf(e).empty() ? 2 * c : 3 * c);
  return Inside(x, y, e.X, e.Y, e.X + c, bottom);
}

bool HitsSquare(const AElement& e, int x, int y) { return Inside(x, y, e.X, e.Y, e.X + c, e.Y + c); }

bool HitsCompiler(const AElement& e, int x, int y) {
  // The bar is tested first; the stem column is then tested from the top of the bar down to the
  // stem or third square.
  if (Inside(x, y, e.X, e.Y, e.X + 3 * c, e.Y + c)) return true;
  const int bottom = e.Y + (RunningOnOf(e).empty() ? 2 * c : 3 * c);
  return Inside(x, y, e.X + c, e.Y, e.X + 2 * c, bottom);
}

}  // namespace

// 150 dpi gives round(2.08) = 2 and 600 dpi gives round(8.33) = 8; the result is at least 1.
int ExportScale(int dpi) { return std::max(1, static_cast<int>(std::lround(dpi / 72.0))); }

// At zoom 150 a square of 48 model units becomes 72 pixels; ToModel is the inverse mapping, both
// rounded by RoundHalfEven.
int TDiagramGraph::ToPixel(int model) const { return RoundHalfEven(static_cast<double>(model) * Zoom / 100.0); }
int TDiagramGraph::ToModel(int pixel) const { return RoundHalfEven(static_cast<double>(pixel) * 100.0 / Zoom); }
// lround rounds halves away from zero, so zoom 250 gives 3, and zoom 40 gives 0, which is raised
// to 1.
int TDiagramGraph::LineWidth() const { return std::max(1, static_cast<int>(std::lround(Zoom / 100.0))); }

void TDiagramGraph::Select(ElementHandle h) {
  // Handles without an element and handles already selected change nothing and request no redraw;
  // the set answers IsSelected while the vector keeps the selection order.
  if (!d_.Find(h) || !selected_set_.insert(h).second) return;
  selected_.push_back(h);
  d_.RedrawDue = true;
}

void TDiagramGraph::DeselectAll() {
  // A redraw is only requested when something was selected; the drag origins go with the
  // selection.
  if (!selected_.empty()) d_.RedrawDue = true;
  selected_.clear();
  selected_set_.clear();
  drag_origin_.clear();
}

std::vector<ElementHandle> TDiagramGraph::Selected() const {
  std::vector<ElementHandle> out;
  for (ElementHandle h : selected_) {
    // Only handles that still find an element are returned, which the callers below rely on when
    // they use Find without a null check.
    if (d_.Find(h)) out.push_back(h);
  }
  return out;
}

// Counts live handles only, rebuilding the list on each call.
size_t TDiagramGraph::SelectedCount() const { return Selected().size(); }

void TDiagramGraph::DeleteSelected() {
  const std::vector<ElementHandle> doomed = Selected();
  if (doomed.empty()) return;
  // One snapshot before all the deletions, so a single undo brings every deleted element back;
  // nothing is pushed when the selection is empty.
  d_.PushSnapshot();
  for (ElementHandle h : doomed) d_.DeleteElement(h);
  DeselectAll();
}

AElement* TDiagramGraph::HitTest(int x, int y) const {
  // The size at zoom 100 is measured only when there are comments, so that hit areas stay in model
  // units whatever the zoom.
  const int comment_size = d_.Comments.empty() ? 1 : CommentFontSize(*measure_);
  for (const auto& t : d_.Comments) {
    measure_->font = Font{kDiagramFont, comment_size, kBlack, false};
    const int width = measure_->TextWidth(t->Text + "XX");
    const int height = measure_->TextHeight(t->Text);
    // The hit area is the text plus "XX" wide and a quarter square taller than the text; comments
    // are tested before shapes, so a comment wins over a shape beneath it.
    if (Inside(x, y, t->X, t->Y, t->X + width, t->Y + height + c / 4)) return t.get();
  }
  if (AElement* e = FirstHit(d_.Programs, x, y, HitsBox)) return e;
  if (AElement* e = FirstHit(d_.Interpreters, x, y, HitsBox)) return e;
  if (AElement* e = FirstHit(d_.EAs, x, y, HitsSquare)) return e;
  return FirstHit(d_.Compilers, x, y, HitsCompiler);
}

bool TDiagramGraph::HitSelected(int x, int y) const {
  // Any selected element under the point, not only the first hit.
  for (ElementHandle h : Selected()) {
    // Each element gets its own shape test, so a selected element lying under an unselected one
    // still counts; a comment counts only when HitTest returns that very comment.
    const AElement* e = d_.Find(h);
    bool hit = false;
    switch (e->Kind) {
      case ElementKind::Program:
      case ElementKind::Interpreter: hit = HitsBox(*e, x, y); break;
      case ElementKind::Compiler: hit = HitsCompiler(*e, x, y); break;
      case ElementKind::EA: hit = HitsSquare(*e, x, y); break;
      case ElementKind::Comment: hit = HitTest(x, y) == e; break;
    }
    if (hit) return true;
  }
  return false;
}

void TDiagramGraph::StoreDragOrigins() {
  // The positions at the time of the press; MoveSelection adds the whole mouse delta to these, so
  // repeated moves do not pile up grid rounding.
  drag_origin_.clear();
  for (ElementHandle h : Selected()) {
    const AElement* e = d_.Find(h);
    drag_origin_[h] = {e->X, e->Y};
  }
}

bool TDiagramGraph::ClickSelect(int x, int y) {
  AElement* hit = HitTest(x, y);
  if (!hit) {
    DeselectAll();
  } else if (hit->Kind == ElementKind::Comment) {
    // Clicking a comment while several elements are selected adds it to the selection; with one or
    // none selected, it replaces the selection.
    if (SelectedCount() <= 1) DeselectAll();
    Select(hit->Handle);
  } else {
    DeselectAll();
    Select(hit->Handle);
  }
  StoreDragOrigins();
  return hit != nullptr;
}

// Depth first over the docks of every kind; the IsSelected check stops the recursion when docks
// lead back to an element already visited.
void TDiagramGraph::SelectConnected(const AElement& e) {
  std::vector<ElementHandle> partners;
  if (auto* p = dynamic_cast<const AProgram*>(&e)) partners = {p->DockU, p->DockL, p->DockR, p->DockUL, p->DockUR};
  if (auto* k = dynamic_cast<const ACompiler*>(&e)) partners = {k->DockU, k->DockL, k->DockR, k->DockUL, k->DockUR};
  if (auto* f = dynamic_cast<const AEA*>(&e)) partners = {f->DockL, f->DockR};
  if (auto* i = dynamic_cast<const AInterpreter*>(&e)) partners = {i->DockO, i->DockU, i->DockUL, i->DockUR};
  for (ElementHandle h : partners) {
    const AElement* partner = d_.Find(h);
    if (!partner || IsSelected(h)) continue;
    Select(h);
    SelectConnected(*partner);
  }
}

void TDiagramGraph::GroupSelect(int x, int y) {
  AElement* hit = HitTest(x, y);
  if (!hit) return;
  Select(hit->Handle);
  if (hit->Kind == ElementKind::Comment) {
    // A comment has no docks, so a double click on one gathers every comment.
    for (const auto& t : d_.Comments) Select(t->Handle);
  } else {
    SelectConnected(*hit);
  }
  StoreDragOrigins();
}

void TDiagramGraph::MoveSelection(int x, int y) {
  // Negative positions become 0 and the rest round up to the next multiple of kGrid: with a grid
  // of 12, 13 becomes 24 and −5 becomes 0.
  auto snap = [](int v) { return (std::max(0, v) + kGrid - 1) / kGrid * kGrid; };
  for (ElementHandle h : Selected()) {
    AElement* e = d_.Find(h);
    auto origin = drag_origin_.find(h);
    // An element selected after the press has no stored origin and moves from its current
    // position.
    const TPoint from = origin == drag_origin_.end() ? TPoint{e->X, e->Y} : origin->second;
    e->X = snap(from.x + x - down_.x);
    e->Y = snap(from.y + y - down_.y);
  }
  // The diagram is marked changed only once the mouse has left the press point.
  if (x != down_.x || y != down_.y) d_.Changed();
}

void TDiagramGraph::MouseDown(int x, int y) {
  down_ = {x, y};
  dragging_ = true;
  // Pressing on a selected element keeps the whole selection, so a group can be dragged; otherwise
  // the press selects as a click does.
  if (SelectedCount() > 0 && HitSelected(x, y)) {
    d_.RedrawDue = true;
    return;
  }
  ClickSelect(x, y);
}

void TDiagramGraph::MouseMove(int x, int y) {
  if (dragging_ && SelectedCount() > 0) MoveSelection(x, y);
}

void TDiagramGraph::MouseUp(int x, int y, bool double_click) {
  // The selection at release follows ClickSelect at the release point; a double click then adds
  // the connected group.
  ClickSelect(x, y);
  if (double_click) GroupSelect(x, y);
  dragging_ = false;
  d_.RedrawDue = true;
}

TPoint TDiagramGraph::Extent(Canvas& canvas) const {
  Painter p(*this, d_, canvas, {});
  // Starting at 1 keeps an empty diagram's extent non-zero.
  TPoint out{1, 1};
  for (const AElement* e : d_.Elements()) {
    const TPoint r = p.Reach(*e);
    out.x = std::max(out.x, r.x);
    out.y = std::max(out.y, r.y);
  }
  return out;
}

void TDiagramGraph::Paint(Canvas& canvas, TPoint origin) const {
  Painter p(*this, d_, canvas, origin);
  const std::vector<AElement*>& order = d_.Elements();
  for (const AElement* e : order) {
    if (e->Kind != ElementKind::Comment) p.Shadow(*e);
  }
  for (const AElement* e : order) {
    if (e->Kind != ElementKind::Comment) p.Body(*e);
  }
  if (!selected_.empty()) {
    // For each selected shape, the hints on every unselected element are drawn first, then the
    // selected shape's own free edges; comments get no hints.
    for (ElementHandle h : Selected()) {
      const AElement* s = d_.Find(h);
      if (s->Kind == ElementKind::Comment) continue;
      for (const AElement* u : order) {
        if (!IsSelected(u->Handle)) p.HintsOn(*s, *u);
      }
      p.OwnHints(*s);
    }
  }
  // Comments are drawn last from their own list, whatever their place in the element order.
  for (const auto& t : d_.Comments) p.Comment(*t);
}

TDiagramGraph::PictureFrame TDiagramGraph::BeginPicture(Canvas& measure, int scale) {
  // The three settings are saved for EndPicture; the selection is cleared and is not restored.
  saved_ = {Zoom, DockMarks, PinkUnconnected};
  DeselectAll();
  Zoom = scale * 100;
  DockMarks = false;
  PinkUnconnected = false;
  // The order is rebuilt before it is read for the bounds and for painting.
  d_.RebuildOrder();
  PictureFrame frame;
  if (d_.Elements().empty()) return frame;
  int min_x = INT32_MAX, min_y = INT32_MAX;
  for (const AElement* e : d_.Elements()) {
    min_x = std::min(min_x, e->X);
    min_y = std::min(min_y, e->Y);
  }
  // With scale 2 and the leftmost element at 48, the origin is ToPixel(47) = 94, one model unit
  // before the element.
  frame.origin = {ToPixel(min_x - 1), ToPixel(min_y - 1)};
  const TPoint reach = Extent(measure);
  // The extent is measured at the picture's zoom; a reach of 300 with origin 94 gives a width of
  // 206, at least 1.
  frame.width = std::max(1, reach.x - frame.origin.x);
  frame.height = std::max(1, reach.y - frame.origin.y);
  return frame;
}

void TDiagramGraph::EndPicture() {
  // Only the zoom, the dock marks and the pink setting come back; the selection cleared by
  // BeginPicture stays empty.
  Zoom = saved_.zoom;
  DockMarks = saved_.marks;
  PinkUnconnected = saved_.pink;
  d_.RedrawDue = true;
}

}  // namespace ludrix::ostrel
