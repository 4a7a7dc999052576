// Placement of automata beyond the fixed pattern with Graphviz.
//
// Each state becomes a box of its circle's size with a margin; a state with
// a loop is taller, because its loop and the loop's label stand above the
// circle and must not reach the state above.  Each pair of states joined by
// a transition becomes one spring, as long as a circle and the widest label
// block, so the engines leave room for the labels.  The force-directed
// engines with overlap removal place the boxes apart; the multilevel one
// (sfdp) is the only one fast enough for hundreds of states.  The layered
// engine was tried too: on automata, whose transitions run back as often as
// forth, its crossing reduction takes seconds at a hundred states and still
// leaves more crossings than forces do.
//
// Forces know nothing of crossings, so a pass swaps states of the same box
// size with their near neighbours whenever that lowers the crossings of the
// straight edges; small automata try several starts of both engines and
// keep the fewest crossings.  The initial state takes the place farthest
// from the centre before that pass, and the picture is turned about its
// centre until that place is on the left: the initial state stands first.  Transitions are straight,
// opposite pairs bowed apart by the fixed rules, loops above their state,
// and a last pass bends each transition whose label block would cover a
// state to the nearest side where it covers none.
#include "automaton/graphviz_placement.h"

#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// One context for the process: making one loads the library's plugins and
// their configuration, which costs more than placing a small automaton.
GVC_t* Context() {
  static GVC_t* const context = gvContext();
  return context;
}

// Owns the graph of one layout run.
struct Run {
  GVC_t* context = nullptr;
  Agraph_t* graph = nullptr;
  bool laid_out = false;
  ~Run() {
    if (laid_out) gvFreeLayout(context, graph);
    if (graph) agclose(graph);
  }
};

void Set(void* object, const char* name, const std::string& value) {
  agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()), const_cast<char*>(""));
}

struct Placed {
  double x = 0, y = 0;  // centre, in points downwards (model pixels)
};

struct NodeBox {
  double width = 0, height = 0;
};

// Runs one force-directed engine on the states as boxes and the edges as
// springs of the given length; false when the library fails.
bool RunEngine(const char* engine, int seed, const std::vector<NodeBox>& boxes,
               const std::vector<std::pair<int, int>>& edges, double spring, std::vector<Placed>* at) {
  Run run;
  run.context = Context();
  run.graph = agopen(const_cast<char*>("automaton"), Agundirected, nullptr);
  if (!run.context || !run.graph) return false;
  Agraph_t* g = run.graph;
  Set(g, "overlap", "prism");
  Set(g, "sep", "+12");
  Set(g, "splines", "false");
  Set(g, "K", std::to_string(spring / 72));
  Set(g, "start", std::to_string(seed));
  std::vector<Agnode_t*> nodes(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    const std::string id = "n" + std::to_string(i);
    Agnode_t* n = agnode(g, const_cast<char*>(id.c_str()), 1);
    nodes[i] = n;
    Set(n, "shape", "box");
    Set(n, "fixedsize", "true");
    Set(n, "label", "");
    Set(n, "width", Inches(boxes[i].width));
    Set(n, "height", Inches(boxes[i].height));
  }
  for (const auto& [u, v] : edges) {
    Agedge_t* e = agedge(g, nodes[u], nodes[v], nullptr, 1);
    Set(e, "len", std::to_string(spring / 72));
  }
  // The engines draw from the C library's generators, seeded or not; the
  // same automaton must get the same picture on every run in a process.
  srand48(seed);
  srand(static_cast<unsigned>(seed));
  if (gvLayout(run.context, g, engine) != 0) return false;
  run.laid_out = true;
  at->resize(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    const pointf p = ND_coord(nodes[i]);
    (*at)[i] = {p.x, -p.y};
  }
  return true;
}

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

double Cross(Placed o, Placed a, Placed b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool Crossing(Placed p1, Placed p2, Placed q1, Placed q2) {
  if (std::max(p1.x, p2.x) < std::min(q1.x, q2.x) || std::max(q1.x, q2.x) < std::min(p1.x, p2.x) ||
      std::max(p1.y, p2.y) < std::min(q1.y, q2.y) || std::max(q1.y, q2.y) < std::min(p1.y, p2.y)) {
    return false;
  }
  const double d1 = Cross(q1, q2, p1), d2 = Cross(q1, q2, p2), d3 = Cross(p1, p2, q1), d4 = Cross(p1, p2, q2);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Fewer crossings: the placement by forces knows nothing of them, so states
// of the same size swap places with a near neighbour whenever that lowers
// the crossings of their (straight) edges.  Swapping equal boxes between
// places that were free of overlaps keeps them free.
long SwapToUncross(std::vector<Placed>& at, const std::vector<int>& size_class,
                   const std::vector<std::pair<int, int>>& edges, int pinned) {
  const size_t n = at.size();
  std::vector<std::vector<int>> incident(n);
  for (size_t e = 0; e < edges.size(); ++e) {
    incident[edges[e].first].push_back(static_cast<int>(e));
    incident[edges[e].second].push_back(static_cast<int>(e));
  }
  // A bound on the pairs of edges tested, so dense automata cost no more
  // than sparse large ones; the pass stops where the bound is reached.
  const long budget = n <= 40 ? 8'000'000 : 30'000'000;
  long tests = 0;
  auto crossings_of = [&](size_t v) {
    tests += static_cast<long>(incident[v].size() * edges.size());
    long count = 0;
    for (int e : incident[v]) {
      const auto [a, b] = edges[e];
      for (const auto& [c, d] : edges) {
        if (c == a || c == b || d == a || d == b) continue;
        if (Crossing(at[a], at[b], at[c], at[d])) ++count;
      }
    }
    return count;
  };
  // Small pictures try many neighbours, large ones the nearest few, fewer
  // times.
  if (n > 1000) return -1;  // too slow beyond; the forces' placement stands
  const size_t neighbours = n <= 40 ? 16 : 6;
  const int sweeps = n <= 40 ? 4 : n <= 200 ? 2 : 1;
  std::vector<std::vector<int>> near(n);
  for (size_t u = 0; u < n; ++u) {
    std::vector<std::pair<double, int>> by_distance;
    for (size_t v = 0; v < n; ++v) {
      if (v != u && size_class[v] == size_class[u] && static_cast<int>(v) != pinned) {
        by_distance.emplace_back(std::hypot(at[u].x - at[v].x, at[u].y - at[v].y), static_cast<int>(v));
      }
    }
    const size_t keep = std::min(neighbours, by_distance.size());
    std::partial_sort(by_distance.begin(), by_distance.begin() + static_cast<long>(keep), by_distance.end());
    for (size_t k = 0; k < keep; ++k) near[u].push_back(by_distance[k].second);
  }
  for (int sweep = 0; sweep < sweeps; ++sweep) {
    bool improved = false;
    for (size_t u = 0; u < n; ++u) {
      if (static_cast<int>(u) == pinned) continue;
      long of_u = crossings_of(u);
      for (int v : near[u]) {
        if (of_u == 0 || tests > budget) break;
        const long before = of_u + crossings_of(v);
        std::swap(at[u], at[v]);
        const long after_u = crossings_of(u);
        if (after_u + crossings_of(v) < before) {
          improved = true;
          of_u = after_u;
        } else {
          std::swap(at[u], at[v]);
        }
      }
    }
    if (!improved) break;
  }
  long total = 0;
  for (size_t v = 0; v < n; ++v) total += crossings_of(v);
  return total / 4;  // each crossing counts at the four ends of its two edges
}

Placed Centroid(const std::vector<Placed>& at) {
  double cx = 0, cy = 0;
  for (const Placed& p : at) {
    cx += p.x;
    cy += p.y;
  }
  return {cx / static_cast<double>(at.size()), cy / static_cast<double>(at.size())};
}

// Swaps the initial state onto the place farthest from the centre among
// the places of its box size, so that it can stand first.
void InitialOutside(std::vector<Placed>& at, const std::vector<int>& size_class, size_t initial) {
  const Placed c = Centroid(at);
  size_t farthest = initial;
  for (size_t v = 0; v < at.size(); ++v) {
    if (size_class[v] != size_class[initial]) continue;
    if (std::hypot(at[v].x - c.x, at[v].y - c.y) > std::hypot(at[farthest].x - c.x, at[farthest].y - c.y)) farthest = v;
  }
  std::swap(at[initial], at[farthest]);
}

// Turns the picture about its centre so that the initial state stands at
// its left; turning keeps every distance, so nothing comes to overlap.
void InitialToTheLeft(std::vector<Placed>& at, size_t initial) {
  const Placed centre = Centroid(at);
  const double cx = centre.x, cy = centre.y;
  const double dx = at[initial].x - cx, dy = at[initial].y - cy;
  if (std::hypot(dx, dy) < 1e-9) return;
  const double turn = std::atan2(0.0, -1.0) - std::atan2(dy, dx);
  const double c = std::cos(turn), s = std::sin(turn);
  for (Placed& p : at) {
    const double x = p.x - cx, y = p.y - cy;
    p = {cx + c * x - s * y, cy + s * x + c * y};
  }
}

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
  const size_t n = states.size();
  std::unordered_map<std::string, int> index;
  std::unordered_map<std::string, AStatement*> by_name;
  for (size_t i = 0; i < n; ++i) {
    index.emplace(states[i]->Name, static_cast<int>(i));
    by_name.emplace(states[i]->Name, states[i].get());
  }
  // Boxes: the circle with a margin; a state with a loop is as tall as its
  // loop and the loop's label above it, mirrored below (boxes are centred).
  std::vector<NodeBox> boxes(n);
  double widest_label = 0;
  for (size_t i = 0; i < n; ++i) {
    const AStatement& s = *states[i];
    const double diameter = std::max(s.Layout.Radius, 10);
    NodeBox box{diameter + 8, diameter + 8};
    for (const auto& t : s.Transitions) {
      const Box label = LabelBlock(*t, zoom);
      widest_label = std::max(widest_label, label.width);
      if (t->Target != s.Name) continue;
      box.width = std::max({box.width, label.width + 8, diameter * 1.4});
      box.height = std::max(box.height, 2 * (kLoopReach * diameter + label.height / 2 + 6));
    }
    boxes[i] = box;
  }
  std::map<std::pair<long, long>, int> classes;
  std::vector<int> size_class(n);
  for (size_t i = 0; i < n; ++i) {
    const std::pair<long, long> key{std::lround(boxes[i].width), std::lround(boxes[i].height)};
    size_class[i] = classes.emplace(key, static_cast<int>(classes.size())).first->second;
  }
  // One undirected edge per pair of states joined by a transition.
  std::vector<std::pair<int, int>> edges;
  {
    std::map<std::pair<int, int>, bool> seen;
    for (size_t i = 0; i < n; ++i) {
      for (const auto& t : states[i]->Transitions) {
        const auto target = index.find(t->Target);
        if (target == index.end() || target->second == static_cast<int>(i)) continue;
        const std::pair<int, int> pair = std::minmax(static_cast<int>(i), target->second);
        if (seen.emplace(pair, true).second) edges.push_back(pair);
      }
    }
  }
  double diameter = 10;
  for (const NodeBox& box : boxes) diameter = std::max(diameter, box.width);
  const double spring = diameter + widest_label + 20;

  // Small automata try a few starts of both engines and keep the placement
  // with the fewest crossings; larger ones run the multilevel engine once,
  // the only one fast enough for hundreds of states.
  struct Candidate {
    const char* engine;
    int seed;
  };
  std::vector<Candidate> candidates = {{"sfdp", 1}};
  if (n <= 40) {
    for (int seed = 1; seed <= 4; ++seed) candidates.push_back({"neato", seed});
  }
  // Beyond some hundred states the outermost place may be far from the
  // initial state's neighbours, and the pass could not undo the crossings
  // that moving it there makes; turning the picture alone sets it left.
  const bool outside = n <= 300;
  const auto initial = index.find(a.Automaton.InitialState);
  std::vector<Placed> centre;
  bool placed = false;
  long fewest = 0;
  for (const Candidate& c : candidates) {
    std::vector<Placed> at;
    if (!RunEngine(c.engine, c.seed, boxes, edges, spring, &at)) continue;
    if (outside && initial != index.end()) InitialOutside(at, size_class, static_cast<size_t>(initial->second));
    const long crossings = SwapToUncross(at, size_class, edges, initial != index.end() ? initial->second : -1);
    if (!placed || crossings < fewest) {
      placed = true;
      fewest = crossings;
      centre = std::move(at);
    }
  }
  if (!placed) {
    if (err) *err = "The graph layout library could not place the states.";
    return false;
  }
  if (initial != index.end()) InitialToTheLeft(centre, static_cast<size_t>(initial->second));
  // The picture starts at the margin.
  double left = centre[0].x, top = centre[0].y;
  for (size_t i = 0; i < n; ++i) {
    left = std::min(left, centre[i].x - boxes[i].width / 2);
    top = std::min(top, centre[i].y - boxes[i].height / 2);
  }
  for (size_t i = 0; i < n; ++i) {
    AStatement& s = *states[i];
    s.Layout.Left = RoundHalfEven(centre[i].x - left + kMargin - s.Layout.Radius / 2.0);
    s.Layout.Top = RoundHalfEven(centre[i].y - top + kMargin - s.Layout.Radius / 2.0);
  }
  // Straight transitions, opposite pairs bowed apart by the fixed rules,
  // loops above their state (where the box left room for them).
  StoredSizeLayout rules(zoom);
  for (const auto& s : states) {
    for (const auto& t : s->Transitions) {
      t->Layout.Left = 0;
      t->Layout.Top = 0;
      if (t->Target == s->Name) {
        t->Layout.Top = -4 * s->Layout.Radius;
        continue;
      }
      AStatement* u = by_name.count(t->Target) ? by_name.at(t->Target) : nullptr;
      ATransition* reverse = u ? a.FindTransition(u, s->Name) : nullptr;
      int32_t tl, tt, rl, rt;
      if (reverse && rules.AutoCurve(*s, *t, *u, *reverse, &tl, &tt, &rl, &rt)) {
        t->Layout.Left = tl;
        t->Layout.Top = tt;
      }
    }
  }
  ClearLabels(a, zoom, by_name);
  return true;
}

}  // namespace ludrix
