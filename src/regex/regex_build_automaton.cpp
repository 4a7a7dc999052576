// The epsilon automaton of a TRE, built straight into a TAutomaton.
//
// A variant of Thompson's construction.  Every symbol gets an inner pair of
// states joined by the symbol and an outer pair joined to it by epsilon
// moves; a union gets one pair s<N>/f<N> that forks into the alternatives
// and joins them again; a concatenation chains its parts with epsilon
// moves; a star adds a fresh end state f<N>, a skip from the start to it and
// epsilon moves from the old end back to everything the start leads to
// (not to the start itself).  One counter numbers the states of a build in
// the order they are made, and the placement lays sub-automata out left to
// right and alternatives top to bottom, so the names and coordinates are
// stable for a given tree: users save and compare these automata.
//
// The construction works on a small plan first (states with their moves in
// the order they are made), because a star takes the moves of a finished
// part away again.  The plan then goes into the automaton in one bulk load,
// through the same model operations and in the same order a reader of the
// saved automaton would use (all states and moves, then the placement), so
// the result equals that automaton read back from its file.
#include <algorithm>
#include <limits>

#include "automaton/automaton.h"
#include "regex/regular_expression.h"

namespace ludrix {
namespace {

struct PlannedTransition {
  std::string target;
  std::vector<std::string> reads;
};

struct PlannedState {
  std::string name;
  bool final_state = false;
  int x = 0;
  int y = 0;
  std::vector<PlannedTransition> transitions;
};

// A built sub-automaton: its start and end state (positions in the plan)
// and the size of the area it occupies.
struct AStartEnde {
  int Start = -1;
  int End = -1;
  int Width = 0;
  int Height = 0;
};

class Builder {
 public:
  int AddState(const std::string& name, bool final_state) {
    states_.push_back({name, final_state, 0, 0, {}});
    return static_cast<int>(states_.size()) - 1;
  }

  void Place(int state, int x, int y) {
    states_[state].x = x;
    states_[state].y = y;
  }

  // A second move to the same target joins the existing transition, since
  // the model keeps one transition per pair of states.
  void AddTransition(int source, const std::string& target, const std::string& read) {
    auto& list = states_[source].transitions;
    auto it = std::find_if(list.begin(), list.end(), [&](const PlannedTransition& t) { return t.target == target; });
    if (it == list.end()) {
      list.push_back({target, {}});
      it = list.end() - 1;
    }
    it->reads.push_back(read);
  }

  const std::string& NameOf(int state) const { return states_[state].name; }
  const std::vector<PlannedState>& States() const { return states_; }

  AStartEnde Build(const TRE& node, int x, int y) {
    if (node.atom) return BuildAtom(node.text, x, y);
    if (node.UnionIndex() >= 0) return BuildUnion(node, x, y);
    return BuildConcatenation(node, x, y);
  }

  AStartEnde BuildAtom(const std::string& read, int x, int y) {
    int n = Next();
    int inner_start = AddState("s_" + std::to_string(n), false);
    int inner_end = AddState("f_" + std::to_string(n), false);
    Place(inner_start, x, y);
    Place(inner_end, x + 100, y);
    AddTransition(inner_start, NameOf(inner_end), read);
    int m = Next();
    int start = AddState("s_" + std::to_string(m), false);
    int end = AddState("f_" + std::to_string(m), false);
    Place(start, x, y + 100);
    Place(end, x + 100, y + 100);
    AddTransition(start, NameOf(inner_start), kEpsilon);
    AddTransition(inner_end, NameOf(end), kEpsilon);
    return {start, end, 150, 150};
  }

  AStartEnde BuildUnion(const TRE& node, int x, int y) {
    int n = Next();
    int start = AddState("s" + std::to_string(n), false);
    int end = AddState("f" + std::to_string(n), false);
    int y_next = y + 50;
    int widest = 0;
    for (const auto& item : node.items) {
      if (item->IsUnionSign()) continue;
      AStartEnde alternative = Build(*item, x + 100, y_next);
      y_next += alternative.Height;
      widest = std::max(widest, alternative.Width);
      AddTransition(start, NameOf(alternative.Start), kEpsilon);
      AddTransition(alternative.End, NameOf(end), kEpsilon);
    }
    AStartEnde result{start, end, widest + 150, y_next - y};
    Place(start, x, y);
    Place(end, x + result.Width - 100, y);
    return result;
  }

  AStartEnde BuildConcatenation(const TRE& node, int x, int y) {
    int x_next = x;
    bool any = false;
    AStartEnde result, last;
    for (const auto& item : node.items) {
      if (item->IsStar()) {
        // A star with nothing before it cannot come from reading; skip it.
        if (!any) continue;
        Star(last, x_next, y);
        continue;
      }
      AStartEnde part = Build(*item, x_next, y);
      x_next += part.Width + 50;
      if (!any) {
        result = part;
      } else {
        AddTransition(last.End, NameOf(part.Start), kEpsilon);
      }
      last = part;
      any = true;
    }
    // An empty group denotes the empty word.
    if (!any) return BuildAtom(kEpsilon, x, y);
    result.End = last.End;
    result.Width = x_next - x;
    return result;
  }

  // The new end takes over the moves out of the old end; the old end then
  // loops back to everything the start leads to.
  void Star(AStartEnde& part, int x, int y) {
    int end = AddState("f" + std::to_string(Next()), false);
    Place(end, x, y);
    std::vector<PlannedTransition> out = std::move(states_[part.End].transitions);
    states_[part.End].transitions.clear();
    for (const auto& t : out) {
      for (const auto& read : t.reads) AddTransition(end, t.target, read);
    }
    AddTransition(part.Start, NameOf(end), kEpsilon);
    const std::string old_end = NameOf(part.End);
    std::vector<std::string> targets;
    for (const auto& t : states_[part.Start].transitions) targets.push_back(t.target);
    for (const auto& target : targets) {
      if (target != old_end) AddTransition(part.End, target, kEpsilon);
    }
    part.End = end;
  }

 private:
  int Next() { return counter_++; }

  std::vector<PlannedState> states_;
  int counter_ = 1;
};

// A stored position beyond +-10000 reads back as 0.
int32_t StoredPosition(int v) { return (v > 10000 || v < -10000) ? 0 : static_cast<int32_t>(v); }

}  // namespace

void TRE::BuildAutomaton(TAutomaton& out) const {
  Builder builder;
  int start = builder.AddState("s", false);
  int end = builder.AddState("f", true);
  builder.Place(start, 100, 100);
  if (Valid() || atom) {
    AStartEnde whole = builder.Build(*this, 200, 100);
    builder.Place(end, whole.Width + 200, 100);
    builder.AddTransition(start, builder.NameOf(whole.Start), kEpsilon);
    builder.AddTransition(whole.End, "f", kEpsilon);
  } else {
    // An invalid expression denotes nothing: s and f stay unconnected.
    builder.Place(end, 300, 100);
  }

  TAutomaton& a = out;
  a.ClearStates();
  a.ClearAlphabet();
  a.ClearStackAlphabet();
  a.ClearComments();
  a.BeginBulkLoad();
  a.Automaton.Kind = kKindNEA;
  for (const std::string& symbol : alphabet) a.AddInputSymbol(symbol);
  for (const PlannedState& planned : builder.States()) {
    AStatement* s = a.AddState(planned.name);
    s->Final = planned.final_state;
    for (const PlannedTransition& pt : planned.transitions) {
      ATransition* t = a.AddTransition(s, pt.target);
      for (const std::string& read : pt.reads) a.AddCondition(t, read);
    }
  }
  a.Automaton.InitialState = "s";
  // The placement comes last, as in the saved file: curves that moves got
  // while the states still stood at the origin stay as they were made.
  a.SortConditions();
  for (const PlannedState& planned : builder.States()) {
    AStatement* s = a.FindState(planned.name);
    if (!s) continue;
    s->Layout.Left = StoredPosition(planned.x);
    s->Layout.Top = StoredPosition(planned.y);
  }
  a.EndBulkLoad();
  a.SortConditions();
}

}  // namespace ludrix
