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
// part away again.  The plan holds positions and read numbers, no names.
// It then becomes the automaton's records directly, as the model's own
// operations (AddState, AddTransition, AddCondition in one bulk load, then
// the placement) would make them: while the moves are made every state
// stands at the origin, where no pair of opposite moves is bowed, so each
// record takes its default values, and the labels of a transition end
// sorted by their text.  Long expressions make epsilon automata of tens of
// thousands of states, and three name indexes per move would cost more
// than the whole construction.
#include <algorithm>
#include <limits>

#include "automaton/automaton.h"
#include "automaton/deterministic_table.h"
#include "regex/regular_expression.h"

namespace ludrix {
namespace {

struct PlannedTransition {
  int target;
  std::vector<int> reads;  // numbers of the read texts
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
  Builder() { epsilon_ = ReadNumber(kEpsilon); }

  int AddState(std::string name, bool final_state) {
    states_.push_back({std::move(name), final_state, 0, 0, {}});
    return static_cast<int>(states_.size()) - 1;
  }

  void Place(int state, int x, int y) {
    states_[state].x = x;
    states_[state].y = y;
  }

  // A second move to the same target joins the existing transition, since
  // the model keeps one transition per pair of states.
  void AddTransition(int source, int target, int read) {
    auto& list = states_[source].transitions;
    auto it = std::find_if(list.begin(), list.end(), [&](const PlannedTransition& t) { return t.target == target; });
    if (it == list.end()) {
      list.push_back({target, {}});
      it = list.end() - 1;
    }
    it->reads.push_back(read);
  }

  // The number of a read text; the texts are few (the symbols and EPSILON).
  int ReadNumber(const std::string& text) {
    auto it = std::find(reads_.begin(), reads_.end(), text);
    if (it != reads_.end()) return static_cast<int>(it - reads_.begin());
    reads_.push_back(text);
    return static_cast<int>(reads_.size()) - 1;
  }

  const std::vector<PlannedState>& States() const { return states_; }
  const std::vector<std::string>& Reads() const { return reads_; }
  int Epsilon() const { return epsilon_; }

  AStartEnde Build(const TRE& node, int x, int y) {
    if (node.atom) return BuildAtom(ReadNumber(node.text), x, y);
    if (node.UnionIndex() >= 0) return BuildUnion(node, x, y);
    return BuildConcatenation(node, x, y);
  }

  AStartEnde BuildAtom(int read, int x, int y) {
    int n = Next();
    int inner_start = AddState("s_" + std::to_string(n), false);
    int inner_end = AddState("f_" + std::to_string(n), false);
    Place(inner_start, x, y);
    Place(inner_end, x + 100, y);
    AddTransition(inner_start, inner_end, read);
    int m = Next();
    int start = AddState("s_" + std::to_string(m), false);
    int end = AddState("f_" + std::to_string(m), false);
    Place(start, x, y + 100);
    Place(end, x + 100, y + 100);
    AddTransition(start, inner_start, epsilon_);
    AddTransition(inner_end, end, epsilon_);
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
      AddTransition(start, alternative.Start, epsilon_);
      AddTransition(alternative.End, end, epsilon_);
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
        AddTransition(last.End, part.Start, epsilon_);
      }
      last = part;
      any = true;
    }
    // An empty group denotes the empty word.
    if (!any) return BuildAtom(epsilon_, x, y);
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
      for (int read : t.reads) AddTransition(end, t.target, read);
    }
    AddTransition(part.Start, end, epsilon_);
    std::vector<int> targets;
    for (const auto& t : states_[part.Start].transitions) targets.push_back(t.target);
    for (int target : targets) {
      if (target != part.End) AddTransition(part.End, target, epsilon_);
    }
    part.End = end;
  }

 private:
  int Next() { return counter_++; }

  std::vector<PlannedState> states_;
  std::vector<std::string> reads_;
  int epsilon_ = 0;
  int counter_ = 1;
};

// A stored position beyond +-10000 reads back as 0.
int32_t StoredPosition(int v) { return (v > 10000 || v < -10000) ? 0 : static_cast<int32_t>(v); }

// The records AddState gives a state of an NEA.
std::unique_ptr<AStatement> NewState(const PlannedState& planned) {
  auto s = std::make_unique<AStatement>();
  s->Name = planned.name;
  s->Final = planned.final_state;
  ALayout& l = s->Layout;
  l.Left = StoredPosition(planned.x);
  l.Top = StoredPosition(planned.y);
  l.Radius = 30;
  l.Color = kDefaultStateColor;
  l.PenWidth = 1;
  l.FontSize = 10;
  l.Width = 30;
  l.Height = 30;
  return s;
}

// The records AddTransition and AddCondition give a move of an NEA whose
// states all stand at the origin, with the labels in the order of their
// texts (stable, as SortConditions leaves them).
std::unique_ptr<ATransition> NewTransition(const AStatement& source, const std::string& target, bool loop,
                                           const std::vector<int>& reads, const std::vector<std::string>& texts) {
  auto t = std::make_unique<ATransition>();
  t->Target = target;
  ALayout& l = t->Layout;
  l.Top = loop ? -4 * source.Layout.Radius : 0;
  l.Radius = 20;
  l.Width = 20;
  l.Height = 20;
  l.FontSize = source.Layout.FontSize;
  l.FontColor = source.Layout.FontColor;
  l.PenWidth = 1;
  l.ArrowSize = "normal";
  l.DrawVertical = false;
  std::vector<int> order = reads;
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return texts[x] < texts[y]; });
  t->Conditions.reserve(order.size());
  for (int read : order) {
    auto c = std::make_unique<ACondition>();
    c->Read = texts[read];
    c->Direction = 'N';
    c->Layout.FontSize = l.FontSize;
    c->Layout.FontColor = l.FontColor;
    t->Conditions.push_back(std::move(c));
  }
  return t;
}

// The plan of the whole tree: "s", the tree, "f".
void Plan(const TRE& tree, Builder& builder) {
  int start = builder.AddState("s", false);
  int end = builder.AddState("f", true);
  builder.Place(start, 100, 100);
  if (tree.Valid() || tree.atom) {
    AStartEnde whole = builder.Build(tree, 200, 100);
    builder.Place(end, whole.Width + 200, 100);
    builder.AddTransition(start, whole.Start, builder.Epsilon());
    builder.AddTransition(whole.End, end, builder.Epsilon());
  } else {
    // An invalid expression denotes nothing: s and f stay unconnected.
    builder.Place(end, 300, 100);
  }
}

// The input alphabet as the automaton stores it (sorted, without empty
// symbols and repetitions).
void SetAlphabet(TAutomaton& a, const std::vector<std::string>& alphabet) {
  a.BeginBulkLoad();
  a.Automaton.Kind = kKindNEA;
  for (const std::string& symbol : alphabet) a.AddInputSymbol(symbol);
  a.EndBulkLoad();
}

}  // namespace

void TRE::BuildAutomaton(TAutomaton& out) const {
  Builder builder;
  Plan(*this, builder);
  TAutomaton& a = out;
  a.ClearStates();
  a.ClearAlphabet();
  a.ClearStackAlphabet();
  a.ClearComments();
  SetAlphabet(a, alphabet);
  const auto& planned = builder.States();
  auto& states = a.Automaton.States;
  states.reserve(planned.size());
  for (const PlannedState& p : planned) states.push_back(NewState(p));
  for (size_t k = 0; k < planned.size(); ++k) {
    AStatement& s = *states[k];
    s.Transitions.reserve(planned[k].transitions.size());
    for (const PlannedTransition& pt : planned[k].transitions) {
      s.Transitions.push_back(NewTransition(s, planned[pt.target].name, pt.target == static_cast<int>(k), pt.reads,
                                            builder.Reads()));
    }
  }
  a.Automaton.InitialState = "s";
}

FlatAutomaton TRE::BuildFlatAutomaton() const {
  Builder builder;
  Plan(*this, builder);
  FlatAutomaton flat;
  TAutomaton symbols;
  SetAlphabet(symbols, alphabet);
  for (const auto& item : symbols.Automaton.Alphabet) flat.symbols.push_back(item->Value);
  flat.FindEpsilonSymbol();
  // Each read text once as a label; and the read numbers in label order.
  const std::vector<std::string>& texts = builder.Reads();
  std::vector<int> label(texts.size());
  for (size_t r = 0; r < texts.size(); ++r) label[r] = flat.Label(texts[r]);
  const auto& planned = builder.States();
  for (size_t k = 0; k < planned.size(); ++k) {
    flat.final.push_back(planned[k].final_state ? 1 : 0);
    flat.named_trap.push_back(planned[k].name == "Trap" ? 1 : 0);
    for (const PlannedTransition& pt : planned[k].transitions) {
      const int begin = static_cast<int>(flat.labels.size());
      std::vector<int> order = pt.reads;
      std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return texts[x] < texts[y]; });
      for (int read : order) flat.labels.push_back(label[read]);
      flat.transitions.push_back({pt.target, pt.target == static_cast<int>(k), begin,
                                  static_cast<int>(flat.labels.size())});
    }
    flat.first.push_back(static_cast<int>(flat.transitions.size()));
  }
  flat.has_initial = true;
  flat.initial = 0;
  return flat;
}

}  // namespace ludrix
