// Automatic placement of states on a fixed pattern around the initial state
// and automatic bowing of opposite transitions, applied to the sizes stored
// in the records.  All coordinates are unzoomed pixels; rounding is to the
// nearest integer with halves to even, the rounding the drawing uses.
#include "automaton/stored_size_layout.h"

#include "automaton/graphviz_placement.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>

namespace ludrix {

namespace {

struct Offset {
  double fx, fy;
};

// Where the non-initial states go, in units of the spacing, relative to the
// initial state at (100, 100).
const Offset kPattern[] = {{1, 0},     {1, 1},      {0, 1},      {2.2, 0.5}, {0.5, 2.2},
                           {1.5, 2.2}, {-0.5, 2.2}, {2.2, -0.5}, {2.2, 1.5}};

double CentreX(const AStatement& s) { return s.Layout.Left + s.Layout.Radius / 2.0; }
double CentreY(const AStatement& s) { return s.Layout.Top + s.Layout.Radius / 2.0; }

// The spacing of the pattern: at least 100, more when label blocks are big.
int32_t Spacing(const TAutomaton& a, double zoom) {
  int32_t spacing = 100;
  for (const auto& state : a.Automaton.States) {
    for (const auto& t : state->Transitions) {
      spacing = std::max(spacing, RoundHalfEven(t->Layout.Width * 1.75 / zoom));
      spacing = std::max(spacing, RoundHalfEven(t->Layout.Height * 1.75 / zoom));
    }
  }
  return spacing;
}

// k is the state's position among the non-initial states.
void PlaceAt(const TAutomaton& a, AStatement& s, size_t k, int32_t spacing) {
  if (s.Name == a.Automaton.InitialState) {
    s.Layout.Left = 100;
    s.Layout.Top = 100;
    return;
  }
  if (k >= std::size(kPattern)) return;
  s.Layout.Left = 100 + RoundHalfEven(spacing * kPattern[k].fx);
  s.Layout.Top = 100 + RoundHalfEven(spacing * kPattern[k].fy);
}

}  // namespace

void StoredSizeLayout::PlaceState(TAutomaton& a, AStatement& s) {
  size_t k = 0;
  for (const auto& state : a.Automaton.States) {
    if (state.get() == &s) break;
    if (state->Name != a.Automaton.InitialState) ++k;
  }
  PlaceAt(a, s, k, Spacing(a, zoom_));
}

bool StoredSizeLayout::AutoCurve(const AStatement& source, const ATransition& t, const AStatement& target,
                                 const ATransition& reverse, int32_t* t_left, int32_t* t_top, int32_t* r_left,
                                 int32_t* r_top) const {
  double dx = CentreX(target) - CentreX(source);
  double dy = CentreY(target) - CentreY(source);
  double length = std::hypot(dx, dy);
  if (length == 0) return false;
  const double zoom = zoom_;
  double e = dx / length, g = dy / length;
  const double sizes[] = {t.Layout.Width / zoom * 1.2, t.Layout.Height / zoom * 1.2, reverse.Layout.Width / zoom * 1.2,
                          reverse.Layout.Height / zoom * 1.2};
  double bow = 50;
  for (double v : sizes) {
    if (v > 10000) return false;
    bow = std::max(bow, v);
  }
  *t_left = RoundHalfEven(e + bow * g);
  *t_top = RoundHalfEven(g - bow * e);
  *r_left = RoundHalfEven(e - bow * g);
  *r_top = RoundHalfEven(g + bow * e);
  return true;
}

bool StoredSizeLayout::ComputeCurve(TAutomaton& a, AStatement& source, ATransition& t) {
  if (t.Target == source.Name) {
    t.Layout.Left = 0;
    t.Layout.Top = -4 * source.Layout.Radius;
    return false;
  }
  AStatement* target = a.FindState(t.Target);
  ATransition* reverse = a.FindTransition(target, source.Name);
  if (!reverse) {
    t.Layout.Left = 0;
    t.Layout.Top = 0;
    return true;
  }
  int32_t tl, tt, rl, rt;
  if (!AutoCurve(source, t, *target, *reverse, &tl, &tt, &rl, &rt)) return false;
  t.Layout.Left = tl;
  t.Layout.Top = tt;
  reverse->Layout.Left = rl;
  reverse->Layout.Top = rt;
  return true;
}

bool StoredSizeLayout::HasAutoCurve(TAutomaton& a, AStatement& source, ATransition& t) {
  if (t.Target == source.Name) return false;
  AStatement* target = a.FindState(t.Target);
  ATransition* reverse = a.FindTransition(target, source.Name);
  if (!reverse) return false;
  int32_t tl, tt, rl, rt;
  if (!AutoCurve(source, t, *target, *reverse, &tl, &tt, &rl, &rt)) return false;
  auto near = [](int32_t have, int32_t want) { return std::abs(static_cast<int64_t>(have) - want) <= 2; };
  return near(t.Layout.Left, tl) && near(t.Layout.Top, tt) && near(reverse->Layout.Left, rl) &&
         near(reverse->Layout.Top, rt);
}

// Beyond the states the pattern holds, the layout library places them; if
// it cannot, or the automaton is too large for it, a square grid in state
// order with the initial state first at least keeps every state apart.
bool StoredSizeLayout::ArrangeLarge(TAutomaton& a) {
  if (a.Automaton.States.size() <= kForcePlacedStates && PlaceWithGraphviz(a, zoom_, nullptr)) return true;
  auto& states = a.Automaton.States;
  const int32_t spacing = Spacing(a, zoom_) * 2;
  const size_t columns = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(states.size()))));
  size_t k = 0;
  auto place = [&](AStatement& s) {
    s.Layout.Left = 100 + static_cast<int32_t>(k % columns) * spacing;
    s.Layout.Top = 100 + static_cast<int32_t>(k / columns) * spacing;
    ++k;
  };
  for (const auto& s : states) {
    if (s->Name == a.Automaton.InitialState) place(*s);
  }
  for (const auto& s : states) {
    if (s->Name != a.Automaton.InitialState) place(*s);
  }
  for (const auto& s : states) {
    for (const auto& t : s->Transitions) ComputeCurve(a, *s, *t);
  }
  return false;
}

void StoredSizeLayout::ArrangeAll(TAutomaton& a) {
  auto& states = a.Automaton.States;
  if (states.size() > kFixedPatternStates) {
    ArrangeLarge(a);
    return;
  }
  // Placing and curving never changes label sizes, so one spacing serves all.
  int32_t spacing = Spacing(a, zoom_);
  size_t k = 0;
  for (const auto& s : states) {
    PlaceAt(a, *s, k, spacing);
    if (s->Name != a.Automaton.InitialState) ++k;
    for (const auto& t : s->Transitions) ComputeCurve(a, *s, *t);
  }
  if (states.empty()) return;
  int32_t lowest = states[0]->Layout.Top, highest = lowest;
  for (const auto& s : states) {
    lowest = std::min(lowest, s->Layout.Top);
    highest = std::max(highest, s->Layout.Top);
  }
  // Loops of the top row stand above their state, loops of the bottom row
  // below it (a single row counts as the bottom row).
  auto set_loops = [&](int32_t row, int sign) {
    for (const auto& s : states) {
      if (s->Layout.Top != row) continue;
      for (const auto& t : s->Transitions) {
        if (t->Target == s->Name) t->Layout.Top = sign * 4 * s->Layout.Radius;
      }
    }
  };
  set_loops(lowest, -1);
  set_loops(highest, +1);
}

}  // namespace ludrix
