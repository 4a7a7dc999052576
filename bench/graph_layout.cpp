// The automatic arrangement of random deterministic automata (two symbols,
// every state reachable from the initial one) of 20, 100 and 500 states,
// against the stand-alone force-directed layout program of the graph
// library (`neato`, from the graphviz package) on the same graphs in the
// same run.  Both report wall time, the number of state pairs whose circles
// overlap, and the number of edge crossings: ours along the drawn curves
// (each quadratic curve as a polyline of 8 pieces), neato's along its
// straight lines; "straight" counts ours as straight lines too.  Loops are left out of both counts; so are edges that
// share a state, whose meeting at that state is no crossing.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "automaton/automaton.h"

namespace {

using namespace ludrix;

struct Point {
  double x, y;
};
struct Segment {
  Point a, b;
  int edge, from, to;
};

void BuildRandomDfa(TAutomaton& a, int n, uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&](size_t k) { return std::uniform_int_distribution<size_t>(0, k - 1)(rng); };
  a.SetKind(kKindDEA);
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  for (int i = 0; i < n; ++i) a.AddState("q" + std::to_string(i))->Final = pick(3) == 0;
  a.Automaton.InitialState = "q0";
  // A random tree from q0 makes every state reachable; the other moves go
  // anywhere.
  std::vector<int> target(2 * n, -1);
  std::vector<int> open = {0, 1};
  for (int v = 1; v < n; ++v) {
    const size_t k = pick(open.size());
    target[open[k]] = v;
    open.erase(open.begin() + static_cast<long>(k));
    open.push_back(2 * v);
    open.push_back(2 * v + 1);
  }
  for (int slot : open) target[slot] = static_cast<int>(pick(n));
  for (int i = 0; i < n; ++i) {
    for (int symbol = 0; symbol < 2; ++symbol) {
      AStatement* s = a.Automaton.States[i].get();
      const std::string to = "q" + std::to_string(target[2 * i + symbol]);
      ATransition* t = a.FindTransition(s, to);
      if (!t) t = a.AddTransition(s, to);
      a.AddCondition(t, symbol ? "b" : "a");
    }
  }
}

double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool Intersect(const Segment& p, const Segment& q) {
  const double d1 = Cross(q.a, q.b, p.a), d2 = Cross(q.a, q.b, p.b);
  const double d3 = Cross(p.a, p.b, q.a), d4 = Cross(p.a, p.b, q.b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

long Crossings(const std::vector<Segment>& segments) {
  long count = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    for (size_t j = i + 1; j < segments.size(); ++j) {
      const Segment &p = segments[i], &q = segments[j];
      if (p.edge == q.edge || p.from == q.from || p.from == q.to || p.to == q.from || p.to == q.to) continue;
      if (Intersect(p, q)) ++count;
    }
  }
  return count;
}

long OverlappingPairs(const std::vector<Point>& centres, double diameter) {
  long pairs = 0;
  for (size_t i = 0; i < centres.size(); ++i) {
    for (size_t j = i + 1; j < centres.size(); ++j) {
      if (std::hypot(centres[i].x - centres[j].x, centres[i].y - centres[j].y) < diameter) ++pairs;
    }
  }
  return pairs;
}

void Ours(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TAutomaton a;
  BuildRandomDfa(a, n, 7);
  for (auto _ : state) a.ArrangeAll();
  std::map<std::string, int> index;
  std::vector<Point> centres;
  for (const auto& s : a.Automaton.States) {
    index[s->Name] = static_cast<int>(centres.size());
    centres.push_back({s->Layout.Left + s->Layout.Radius / 2.0, s->Layout.Top + s->Layout.Radius / 2.0});
  }
  std::vector<Segment> segments, chords;
  int edge = 0;
  for (const auto& s : a.Automaton.States) {
    for (const auto& t : s->Transitions) {
      if (t->Target == s->Name) continue;
      const int from = index[s->Name], to = index[t->Target];
      chords.push_back({centres[from], centres[to], edge, from, to});
      const Point p0 = centres[from], p2 = centres[to];
      const Point c{(p0.x + p2.x) / 2 + t->Layout.Left, (p0.y + p2.y) / 2 + t->Layout.Top};
      Point last = p0;
      for (int k = 1; k <= 8; ++k) {
        const double u = k / 8.0, v = 1 - u;
        const Point next{v * v * p0.x + 2 * u * v * c.x + u * u * p2.x, v * v * p0.y + 2 * u * v * c.y + u * u * p2.y};
        segments.push_back({last, next, edge, from, to});
        last = next;
      }
      ++edge;
    }
  }
  state.counters["overlaps"] = static_cast<double>(OverlappingPairs(centres, a.Automaton.States[0]->Layout.Radius));
  state.counters["crossings"] = static_cast<double>(Crossings(segments));
  // The same placement with every transition drawn straight.
  state.counters["straight"] = static_cast<double>(Crossings(chords));
}
BENCHMARK(Ours)
    ->Arg(20)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

void Neato(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TAutomaton a;
  BuildRandomDfa(a, n, 7);
  const double diameter = a.Automaton.States[0]->Layout.Radius;
  char path[] = "/tmp/ludrix-bench-layout-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  close(fd);
  std::map<std::string, int> index;
  {
    std::ofstream dot(path);
    dot << "digraph G { node [shape=circle, fixedsize=true, label=\"\", width=" << diameter / 72 << "];\n";
    for (const auto& s : a.Automaton.States) {
      index[s->Name] = static_cast<int>(index.size());
      for (const auto& t : s->Transitions) {
        std::string label;
        for (const auto& c : t->Conditions) label += (label.empty() ? "" : ",") + c->Read;
        dot << "  " << s->Name << " -> " << t->Target << " [label=\"" << label << "\"];\n";
      }
    }
    dot << "}\n";
  }
  std::string plain;
  for (auto _ : state) {
    plain.clear();
    FILE* pipe = popen(("neato -Tplain " + std::string(path)).c_str(), "r");
    if (!pipe) {
      state.SkipWithError("neato did not start");
      break;
    }
    char buffer[65536];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) plain.append(buffer, got);
    if (pclose(pipe) != 0) state.SkipWithError("neato failed");
  }
  unlink(path);
  // "node NAME X Y ..." in inches.
  std::vector<Point> centres(index.size());
  std::istringstream in(plain);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind, name;
    double x, y;
    if (words >> kind >> name >> x >> y && kind == "node") centres[index[name]] = {x * 72, y * 72};
  }
  std::vector<Segment> segments;
  int edge = 0;
  for (const auto& s : a.Automaton.States) {
    for (const auto& t : s->Transitions) {
      if (t->Target == s->Name) continue;
      const int from = index[s->Name], to = index[t->Target];
      segments.push_back({centres[from], centres[to], edge++, from, to});
    }
  }
  state.counters["overlaps"] = static_cast<double>(OverlappingPairs(centres, diameter));
  state.counters["crossings"] = static_cast<double>(Crossings(segments));
}
BENCHMARK(Neato)
    ->Arg(20)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
