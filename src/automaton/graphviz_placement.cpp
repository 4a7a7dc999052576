// Placement of large automata with Graphviz.
//
// Each state becomes a node of the state's circle size; a state with a loop
// is a taller box, because its loop and the loop's label stand above the
// circle and must not reach the state above.  Each transition between two
// states becomes an edge carrying a label of its label block's size (an
// empty fixed-size table, so the result depends on no font), so the library
// keeps label blocks off the states.
//
// Up to kLayeredStates states the layered engine draws from left to right
// with the initial state alone in the first layer; it reduces crossings and
// routes every edge (and its label) around the states.  Each transition's
// control point is then set so that the curve passes through the label
// position the library chose: the quadratic curve's middle is the chord's
// middle plus half the control offset, and the drawing centres the label at
// the chord's middle plus the offset divided by 2.23; a route far off the
// chord stays a straight line instead of one huge arc.  Beyond that size the
// layered engine's crossing reduction takes minutes, so a force-directed
// engine with overlap removal places the states, and the transitions are
// straight, opposite pairs bowed as the fixed rules bow them.
//
// Whatever the engine, a last pass bends each transition whose label block
// would cover a state to the nearest side where it covers none.
#include "automaton/graphviz_placement.h"

#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "automaton/stored_size_layout.h"

namespace ludrix {
namespace {

constexpr double kMargin = 100;  // model pixels left of and above the picture
// The loop's curve reaches 4/1.68 · 0.75 radii above the centre and its
// label is centred 4/2.23 radii above it.
constexpr double kLoopReach = 4.0 / 2.23;

struct Box {
  double width = 0, height = 0;
};

// The label block of a transition in model pixels: measured when the
// drawing measured it, otherwise estimated from the texts as a 10-point
// label measures (6 pixels a character, a blank on each side).
Box LabelBlock(const ATransition& t, double zoom) {
  if (t.Layout.Width > 0 && t.Layout.Height > 0) return {t.Layout.Width / zoom, t.Layout.Height / zoom};
  if (t.Conditions.empty()) return {};
  size_t characters = 0;
  for (const auto& c : t.Conditions) {
    characters += c->Read.size() + c->Write.size() + c->TopOfStack.size() + c->Output.size() + 2;
  }
  return {6.0 * static_cast<double>(characters) + 12, 16};
}

std::string Inches(double pixels) { return std::to_string(std::max(pixels, 1.0) / 72.0); }

// Owns the graph and the context for one layout run.
struct Run {
  GVC_t* context = nullptr;
  Agraph_t* graph = nullptr;
  bool laid_out = false;
  ~Run() {
    if (laid_out) gvFreeLayout(context, graph);
    if (graph) agclose(graph);
    if (context) gvFreeContext(context);
  }
};

void Set(void* object, const char* name, const std::string& value) {
  agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()), const_cast<char*>(""));
}

struct Placed {
  double x = 0, y = 0;  // model pixels of the centre
};

// Whether a label block centred at (x, y) covers the circle of s.
bool Covers(double x, double y, const Box& label, const AStatement& s) {
  const double r = s.Layout.Radius / 2.0;
  const double cx = s.Layout.Left + r, cy = s.Layout.Top + r;
  const double nx = std::clamp(cx, x - label.width / 2, x + label.width / 2);
  const double ny = std::clamp(cy, y - label.height / 2, y + label.height / 2);
  return std::hypot(cx - nx, cy - ny) < r + 2;
}

// A grid of the states' circles, so the label pass looks only at neighbours.
class StateGrid {
 public:
  StateGrid(const std::vector<std::unique_ptr<AStatement>>& states, double cell) : cell_(cell) {
    for (const auto& s : states) {
      const auto [cx, cy] = Cell(s->Layout.Left + s->Layout.Radius / 2.0, s->Layout.Top + s->Layout.Radius / 2.0);
      cells_[Key(cx, cy)].push_back(s.get());
    }
  }
  bool AnyCovered(double x, double y, const Box& label) const {
    const auto [cx, cy] = Cell(x, y);
    const int reach = 1 + static_cast<int>(std::max(label.width, label.height) / cell_);
    for (int i = cx - reach; i <= cx + reach; ++i) {
      for (int j = cy - reach; j <= cy + reach; ++j) {
        const auto found = cells_.find(Key(i, j));
        if (found == cells_.end()) continue;
        for (const AStatement* s : found->second) {
          if (Covers(x, y, label, *s)) return true;
        }
      }
    }
    return false;
  }

 private:
  std::pair<int, int> Cell(double x, double y) const {
    return {static_cast<int>(std::floor(x / cell_)), static_cast<int>(std::floor(y / cell_))};
  }
  static int64_t Key(int i, int j) { return (static_cast<int64_t>(i) << 32) ^ static_cast<uint32_t>(j); }
  double cell_;
  std::unordered_map<int64_t, std::vector<const AStatement*>> cells_;
};

// Moves label blocks off states: the control offset is pushed along the
// chord's normal, alternately to either side, until the label covers no
// state or the search gives up (the label then stays where it was).
void ClearLabels(TAutomaton& a, double zoom, const std::unordered_map<std::string, AStatement*>& by_name) {
  double cell = 40;
  for (const auto& s : a.Automaton.States) cell = std::max(cell, static_cast<double>(s->Layout.Radius));
  const StateGrid grid(a.Automaton.States, cell);
  for (const auto& s : a.Automaton.States) {
    const double sx = s->Layout.Left + s->Layout.Radius / 2.0, sy = s->Layout.Top + s->Layout.Radius / 2.0;
    for (const auto& t : s->Transitions) {
      if (t->Target == s->Name || t->Conditions.empty()) continue;
      const auto target = by_name.find(t->Target);
      if (target == by_name.end()) continue;
      const AStatement& u = *target->second;
      const double ux = u.Layout.Left + u.Layout.Radius / 2.0, uy = u.Layout.Top + u.Layout.Radius / 2.0;
      const Box label = LabelBlock(*t, zoom);
      const double mx = (sx + ux) / 2, my = (sy + uy) / 2;
      const double length = std::hypot(ux - sx, uy - sy);
      if (length == 0) continue;
      const double nx = -(uy - sy) / length, ny = (ux - sx) / length;
      const double ox = t->Layout.Left, oy = t->Layout.Top;
      if (!grid.AnyCovered(mx + ox / 2.23, my + oy / 2.23, label)) continue;
      const double step = std::max(20.0, label.height * 1.5);
      for (int k = 1; k <= 12; ++k) {
        const double push = step * ((k + 1) / 2) * (k % 2 ? 1 : -1);
        const double cx = ox + nx * push, cy = oy + ny * push;
        if (!grid.AnyCovered(mx + cx / 2.23, my + cy / 2.23, label)) {
          t->Layout.Left = RoundHalfEven(cx);
          t->Layout.Top = RoundHalfEven(cy);
          break;
        }
      }
    }
  }
}

}  // namespace

bool PlaceWithGraphviz(TAutomaton& a, double zoom, std::string* err) {
  auto& states = a.Automaton.States;
  if (states.empty()) return true;
  const bool layered = states.size() <= kLayeredStates;
  Run run;
  run.context = gvContext();
  run.graph = agopen(const_cast<char*>("automaton"), Agdirected, nullptr);
  if (!run.context || !run.graph) {
    if (err) *err = "The graph layout library could not start.";
    return false;
  }
  Agraph_t* g = run.graph;
  Set(g, "rankdir", "LR");
  Set(g, "splines", layered ? "true" : "false");
  // Network simplex on the layered graph with label nodes converges slowly;
  // two passes place it nearly as well in a fraction of the time.
  Set(g, "nslimit", "2");
  Set(g, "nslimit1", "2");
  Set(g, "ranksep", "0.6");
  Set(g, "nodesep", "0.4");
  Set(g, "overlap", "prism");
  Set(g, "sep", "+12");
  Set(g, "outputorder", "edgesfirst");

  std::unordered_map<std::string, AStatement*> by_name;
  std::unordered_map<std::string, Agnode_t*> nodes;
  std::vector<Agnode_t*> node_of(states.size());
  for (size_t i = 0; i < states.size(); ++i) {
    AStatement& s = *states[i];
    by_name.emplace(s.Name, &s);
    const std::string id = "n" + std::to_string(i);
    Agnode_t* n = agnode(g, const_cast<char*>(id.c_str()), 1);
    node_of[i] = n;
    nodes.emplace(s.Name, n);
    const double diameter = std::max(s.Layout.Radius, 10);
    double width = diameter + 8, height = diameter + 8;
    for (const auto& t : s.Transitions) {
      if (t->Target != s.Name) continue;
      const Box label = LabelBlock(*t, zoom);
      width = std::max({width, label.width + 8, diameter * 1.4});
      height = std::max(height, 2 * (kLoopReach * diameter + label.height / 2 + 6));
    }
    Set(n, "shape", "box");
    Set(n, "fixedsize", "true");
    Set(n, "label", "");
    Set(n, "width", Inches(width));
    Set(n, "height", Inches(height));
  }
  // The initial state alone in the first layer, left of everything.
  const auto initial = nodes.find(a.Automaton.InitialState);
  if (layered && initial != nodes.end()) {
    Agraph_t* first = agsubg(g, const_cast<char*>("first"), 1);
    Set(first, "rank", "source");
    agsubnode(first, initial->second, 1);
  }
  struct Edge {
    ATransition* transition;
    AStatement* source;
    Agedge_t* edge;
  };
  std::vector<Edge> edges;
  Agsym_t* label_symbol = agattr(g, AGEDGE, const_cast<char*>("label"), const_cast<char*>(""));
  for (size_t i = 0; i < states.size(); ++i) {
    AStatement& s = *states[i];
    for (const auto& t : s.Transitions) {
      if (t->Target == s.Name) continue;
      const auto target = nodes.find(t->Target);
      if (target == nodes.end()) continue;
      Agedge_t* e = agedge(g, node_of[i], target->second, nullptr, 1);
      if (layered) {
        const Box label = LabelBlock(*t, zoom);
        if (label.width > 0) {
          const std::string html =
              "<table border=\"0\" cellborder=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td "
              "fixedsize=\"true\" width=\"" +
              std::to_string(std::lround(label.width + 4)) + "\" height=\"" +
              std::to_string(std::lround(label.height + 4)) + "\"></td></tr></table>";
          char* text = agstrdup_html(g, const_cast<char*>(html.c_str()));
          agxset(e, label_symbol, text);
          agstrfree(g, text);
        }
      }
      edges.push_back({t.get(), &s, e});
    }
  }
  if (gvLayout(run.context, g, layered ? "dot" : "sfdp") != 0) {
    if (err) *err = "The graph layout library could not place the states.";
    return false;
  }
  run.laid_out = true;

  // Library coordinates are points with y upwards; model pixels run down.
  const boxf bb = GD_bb(g);
  std::vector<Placed> centre(states.size());
  for (size_t i = 0; i < states.size(); ++i) {
    const pointf p = ND_coord(node_of[i]);
    centre[i] = {p.x - bb.LL.x + kMargin, bb.UR.y - p.y + kMargin};
    AStatement& s = *states[i];
    s.Layout.Left = RoundHalfEven(centre[i].x - s.Layout.Radius / 2.0);
    s.Layout.Top = RoundHalfEven(centre[i].y - s.Layout.Radius / 2.0);
  }
  StoredSizeLayout rules(zoom);
  for (const Edge& e : edges) {
    ATransition& t = *e.transition;
    t.Layout.Left = 0;
    t.Layout.Top = 0;
    const textlabel_t* label = ED_label(e.edge);
    if (layered && label && label->set) {
      const AStatement& u = *by_name.at(t.Target);
      const double mx = (e.source->Layout.Left + e.source->Layout.Radius / 2.0 + u.Layout.Left +
                         u.Layout.Radius / 2.0) /
                        2;
      const double my = (e.source->Layout.Top + e.source->Layout.Radius / 2.0 + u.Layout.Top + u.Layout.Radius / 2.0) /
                        2;
      const double lx = label->pos.x - bb.LL.x + kMargin, ly = bb.UR.y - label->pos.y + kMargin;
      // A route far off the chord (a long edge back across many layers)
      // would make one huge arc; such a transition stays straight.
      const double chord = std::hypot(u.Layout.Left - e.source->Layout.Left, u.Layout.Top - e.source->Layout.Top);
      if (std::hypot(lx - mx, ly - my) <= std::max(60.0, 0.3 * chord)) {
        t.Layout.Left = RoundHalfEven((lx - mx) * 2.23);
        t.Layout.Top = RoundHalfEven((ly - my) * 2.23);
      }
    }
  }
  // Opposite transitions the library left (nearly) on one line are bowed
  // apart by the fixed rules.
  for (const Edge& e : edges) {
    ATransition& t = *e.transition;
    AStatement* u = by_name.at(t.Target);
    ATransition* reverse = a.FindTransition(u, e.source->Name);
    if (!reverse) continue;
    if (std::hypot(t.Layout.Left - reverse->Layout.Left, t.Layout.Top - reverse->Layout.Top) >= 40) continue;
    int32_t tl, tt, rl, rt;
    if (!rules.AutoCurve(*e.source, t, *u, *reverse, &tl, &tt, &rl, &rt)) continue;
    t.Layout.Left = tl;
    t.Layout.Top = tt;
    reverse->Layout.Left = rl;
    reverse->Layout.Top = rt;
  }
  for (const auto& s : states) {
    for (const auto& t : s->Transitions) {
      if (t->Target == s->Name) {
        t->Layout.Left = 0;
        t->Layout.Top = -4 * s->Layout.Radius;
      }
    }
  }
  ClearLabels(a, zoom, by_name);
  return true;
}

}  // namespace ludrix
