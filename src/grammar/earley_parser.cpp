// The Earley parser, the tree count and the listing of the first trees.
//
// Recognition.  The rules are compiled into productions whose symbols are
// rule indices (nonterminals) or terminal ids; "EPSILON" items are dropped,
// so an alternative for the empty word has no symbols.  An extra production
// __ROOT__ -> start is the start item.  Set i is processed as a work list:
// an item before a nonterminal predicts that rule once per set and, when
// the nonterminal can vanish, is also advanced at once; a complete item
// advances every item of its origin set that waits for its rule; an item
// before a terminal equal to token i+1 is advanced into set i+1.  Advancing
// over a vanishing nonterminal at prediction time is what makes completions
// within one set complete without repeated sweeps.
//
// Counting.  An item (A -> x . y, origin o) in set j stands for the ways x
// derives tokens o+1..j.  With x = x' X:
//   - X a terminal: the ways of (A -> x' . X y, o) in set j-1;
//   - X a nonterminal: the sum, over every complete item of X with origin m
//     in set j, of the ways of (A -> x' . X y, o) in set m times the ways of
//     that complete item.
// Different terms are different trees, so the root item's number is the
// number of distinct parse trees.  Every item in the chart has at least one
// way (Earley items are sound), so every term is positive: when the
// evaluation meets an item that is still being evaluated, the grammar has a
// cycle (A =>+ A over the same tokens) on the way of a real parse and the
// number is infinite.  Sets are evaluated in order and items of one set by
// memoised recursion, so the recursion depth stays within one set.
//
// Listing.  The same recursion carries, per item, at most kListedTrees
// sequences of subtrees (one per nonterminal before the dot), built as
// shared immutable nodes; the root item's sequences are the first trees.
#include "grammar/earley_parser.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace ludrix::grammar {

TWayItem& TWayItem::AddChild(const std::string& symbol, bool nonterminal) {
  auto child = std::make_unique<TWayItem>();
  child->Symbol = symbol;
  child->IsNonterminal = nonterminal;
  child->Parent = this;
  Children.push_back(std::move(child));
  return *Children.back();
}

std::string TreeCount::Text() const {
  if (infinite) return "infinite";
  return (saturated ? "more than " : "") + std::to_string(value);
}

namespace {

constexpr int kDeadSymbol = INT_MIN;  // a nonterminal without rules

struct Production {
  int rule;
  int alt;
  std::vector<int> symbols;  // >= 0 rule index, < 0 terminal -(id + 1)
  int base;                  // dense id of (production, dot 0)
};

struct Item {
  int production;
  int dot;
  int origin;
};

// A parse tree node as the listing builds it: shared and immutable, with the
// subtrees of the nonterminal symbols only (terminals follow from the rule).
struct PTree {
  int production;
  std::vector<std::shared_ptr<const PTree>> children;
};
using Sequence = std::vector<std::shared_ptr<const PTree>>;

struct Ways {
  uint64_t count = 0;
  bool saturated = false;
  bool infinite = false;
};

Ways Sum(Ways a, Ways b) {
  Ways r;
  r.infinite = a.infinite || b.infinite;
  r.saturated = a.saturated || b.saturated;
  if (__builtin_add_overflow(a.count, b.count, &r.count)) {
    r.count = UINT64_MAX;
    r.saturated = true;
  }
  return r;
}

Ways Multiply(Ways a, Ways b) {
  Ways r;
  r.infinite = a.infinite || b.infinite;
  r.saturated = a.saturated || b.saturated;
  if (__builtin_mul_overflow(a.count, b.count, &r.count)) {
    r.count = UINT64_MAX;
    r.saturated = true;
  }
  return r;
}

struct Node {
  enum State : char { kNew, kBusy, kDone } state = kNew;
  bool cycle = false;
  Ways ways;
  std::vector<Sequence> sequences;
  std::vector<std::shared_ptr<const PTree>> trees;  // for complete items
};

class Chart {
 public:
  Chart(const std::vector<SymbolRule>& rules, const std::vector<std::string>& tokens, TEarleyParser& parser)
      : rules_(rules), parser_(parser) {
    std::unordered_map<std::string, int> rule_index;
    for (size_t r = 0; r < rules.size(); ++r) rule_index.emplace(rules[r].name, static_cast<int>(r));
    std::unordered_map<std::string, int> terminal_index;
    auto terminal = [&](const std::string& text) {
      auto [it, fresh] = terminal_index.emplace(text, static_cast<int>(terminal_index.size()));
      return -(it->second + 1);
    };
    int base = 0;
    productions_of_.resize(rules.size() + 1);
    for (size_t r = 0; r < rules.size(); ++r) {
      for (size_t a = 0; a < rules[r].alternatives.size(); ++a) {
        Production p{static_cast<int>(r), static_cast<int>(a), {}, base};
        for (const auto& s : rules[r].alternatives[a]) {
          if (s.terminal) {
            p.symbols.push_back(terminal(s.name));
          } else if (s.name != kEpsilon) {
            auto it = rule_index.find(s.name);
            p.symbols.push_back(it == rule_index.end() ? kDeadSymbol : it->second);
          }
        }
        base += static_cast<int>(p.symbols.size()) + 1;
        productions_of_[rule_index.at(rules[r].name)].push_back(static_cast<int>(productions_.size()));
        productions_.push_back(std::move(p));
      }
    }
    root_rule_ = static_cast<int>(rules.size());
    if (!rules.empty()) {
      productions_.push_back({root_rule_, 0, {0}, base});
      productions_of_[root_rule_].push_back(static_cast<int>(productions_.size()) - 1);
    }
    for (const auto& t : tokens) {
      auto it = terminal_index.find(t);
      tokens_.push_back(it == terminal_index.end() ? kDeadSymbol : -(it->second + 1));
    }
    // Which rules can derive the empty word, to a fixed point.
    nullable_.assign(rules.size() + 1, false);
    for (bool changed = true; changed;) {
      changed = false;
      for (const auto& p : productions_) {
        if (nullable_[p.rule]) continue;
        if (std::all_of(p.symbols.begin(), p.symbols.end(), [&](int s) { return s >= 0 && nullable_[s]; })) {
          nullable_[p.rule] = changed = true;
        }
      }
    }
  }

  // Runs the recogniser; true when the root item completes over all tokens.
  bool Recognise() {
    size_t n = tokens_.size();
    sets_.assign(n + 1, {});
    index_.assign(n + 1, {});
    waiting_.assign(n + 1, {});
    complete_.assign(n + 1, {});
    if (productions_.empty() || rules_.empty()) return false;
    Add(0, {static_cast<int>(productions_.size()) - 1, 0, 0});
    std::vector<int> predicted_in(rules_.size() + 1, -1);
    for (size_t i = 0; i <= n; ++i) {
      for (size_t k = 0; k < sets_[i].size(); ++k) {
        if (!Tick()) return false;
        Item item = sets_[i][k];
        const Production& p = productions_[item.production];
        if (item.dot < static_cast<int>(p.symbols.size())) {
          int s = p.symbols[item.dot];
          if (s >= 0) {
            if (predicted_in[s] != static_cast<int>(i)) {
              predicted_in[s] = static_cast<int>(i);
              for (int q : productions_of_[s]) Add(i, {q, 0, static_cast<int>(i)});
            }
            if (nullable_[s]) Add(i, {item.production, item.dot + 1, item.origin});
          } else if (s != kDeadSymbol && i < n && tokens_[i] == s) {
            Add(i + 1, {item.production, item.dot + 1, item.origin});
          }
        } else {
          auto it = waiting_[item.origin].find(p.rule);
          if (it == waiting_[item.origin].end()) continue;
          // The list may grow while it is read when the origin is this set.
          for (size_t w = 0; w < it->second.size(); ++w) {
            Item waiting = sets_[item.origin][it->second[w]];
            Add(i, {waiting.production, waiting.dot + 1, waiting.origin});
            it = waiting_[item.origin].find(p.rule);
          }
        }
        if (overflow_) return false;
      }
    }
    root_ = Find(n, static_cast<int>(productions_.size()) - 1, 1, 0);
    return root_ >= 0;
  }

  // Counts the trees and lists the first ones; false when cancelled.
  bool Evaluate() {
    nodes_.resize(sets_.size());
    for (size_t j = 0; j < sets_.size(); ++j) {
      nodes_[j].resize(sets_[j].size());
      for (size_t k = 0; k < sets_[j].size(); ++k) {
        if (!Tick()) return false;
        Compute(static_cast<int>(j), static_cast<int>(k));
      }
    }
    return true;
  }

  TreeCount RootCount() const {
    const Ways& w = nodes_.back()[root_].ways;
    return {w.count, w.saturated, w.infinite};
  }

  std::vector<std::unique_ptr<TWayItem>> RootTrees() const {
    std::vector<std::unique_ptr<TWayItem>> trees;
    for (const auto& sequence : nodes_.back()[root_].sequences) {
      auto root = std::make_unique<TWayItem>();
      root->Symbol = kRootSymbol;
      root->IsNonterminal = true;
      Build(*sequence.front(), root->AddChild(rules_.front().name, true));
      trees.push_back(std::move(root));
    }
    return trees;
  }

  const std::string& StopReason() const { return stop_reason_; }

 private:
  bool Tick() {
    if (parser_.ProcessEvents) parser_.ProcessEvents();
    if (!parser_.Running.load(std::memory_order_relaxed)) {
      stop_reason_ = "cancelled";
      return false;
    }
    return true;
  }

  uint64_t Key(int production, int dot, int origin) const {
    return (static_cast<uint64_t>(productions_[production].base + dot) << 32) | static_cast<uint32_t>(origin);
  }

  int Find(size_t set, int production, int dot, int origin) const {
    auto it = index_[set].find(Key(production, dot, origin));
    return it == index_[set].end() ? -1 : it->second;
  }

  void Add(size_t set, Item item) {
    auto [it, fresh] = index_[set].emplace(Key(item.production, item.dot, item.origin),
                                           static_cast<int>(sets_[set].size()));
    if (!fresh) return;
    if (++item_count_ > TEarleyParser::kMaxItems) {
      overflow_ = true;
      stop_reason_ = "too many items";
    }
    const Production& p = productions_[item.production];
    int index = it->second;
    sets_[set].push_back(item);
    if (item.dot < static_cast<int>(p.symbols.size())) {
      if (p.symbols[item.dot] >= 0) waiting_[set][p.symbols[item.dot]].push_back(index);
    } else {
      complete_[set][p.rule].push_back(index);
    }
  }

  const Node& Compute(int j, int k) {
    Node& node = nodes_[j][k];
    if (node.state == Node::kDone) return node;
    if (node.state == Node::kBusy) {
      node.cycle = true;
      return busy_;
    }
    node.state = Node::kBusy;
    Item item = sets_[j][k];
    const Production& p = productions_[item.production];
    Ways ways;
    std::vector<Sequence> sequences;
    if (item.dot == 0) {
      ways.count = 1;
      sequences.emplace_back();
    } else {
      int s = p.symbols[item.dot - 1];
      if (s < 0) {
        int prev = Find(j - 1, item.production, item.dot - 1, item.origin);
        const Node& before = Compute(j - 1, prev);
        ways = before.ways;
        sequences = before.sequences;
      } else if (auto it = complete_[j].find(s); it != complete_[j].end()) {
        for (int c : it->second) {
          int m = sets_[j][c].origin;
          int prev = Find(m, item.production, item.dot - 1, item.origin);
          if (prev < 0) continue;
          const Node& before = Compute(m, prev);
          Ways before_ways = before.ways;
          std::vector<Sequence> before_sequences = before.sequences;
          const Node& child = Compute(j, c);
          ways = Sum(ways, Multiply(before_ways, child.ways));
          for (const auto& seq : before_sequences) {
            for (const auto& tree : child.trees) {
              if (sequences.size() >= static_cast<size_t>(TEarleyParser::kListedTrees)) break;
              sequences.push_back(seq);
              sequences.back().push_back(tree);
            }
          }
        }
      }
    }
    Node& done = nodes_[j][k];  // the reference above may not survive recursion into this set
    if (done.cycle) ways.infinite = true;
    done.ways = ways;
    done.sequences = std::move(sequences);
    if (item.dot == static_cast<int>(p.symbols.size())) {
      for (const auto& seq : done.sequences) done.trees.push_back(std::make_shared<PTree>(PTree{item.production, seq}));
    }
    done.state = Node::kDone;
    return done;
  }

  void Build(const PTree& tree, TWayItem& node) const {
    const Production& p = productions_[tree.production];
    const auto& alternative = rules_[p.rule].alternatives[p.alt];
    size_t next = 0;
    bool any = false;
    for (const auto& s : alternative) {
      if (!s.terminal && s.name == kEpsilon) continue;
      any = true;
      if (s.terminal) {
        node.AddChild(s.name, false);
      } else {
        TWayItem& child = node.AddChild(s.name, true);
        Build(*tree.children[next++], child);
      }
    }
    if (!any) node.AddChild(kEpsilon, true);
  }

  const std::vector<SymbolRule>& rules_;
  TEarleyParser& parser_;
  std::vector<Production> productions_;
  std::vector<std::vector<int>> productions_of_;
  std::vector<int> tokens_;
  std::vector<bool> nullable_;
  int root_rule_ = 0;
  int root_ = -1;
  std::vector<std::vector<Item>> sets_;
  std::vector<std::unordered_map<uint64_t, int>> index_;
  std::vector<std::unordered_map<int, std::vector<int>>> waiting_;
  std::vector<std::unordered_map<int, std::vector<int>>> complete_;
  std::vector<std::vector<Node>> nodes_;
  size_t item_count_ = 0;
  bool overflow_ = false;
  std::string stop_reason_;
  Node busy_{Node::kDone, true, {0, false, true}, {}, {}};
};

void Expand(const TWayItem& node, bool rightmost, std::vector<const TWayItem*>& order) {
  if (!node.IsNonterminal || node.Children.empty()) return;
  order.push_back(&node);
  if (rightmost) {
    for (auto it = node.Children.rbegin(); it != node.Children.rend(); ++it) Expand(**it, rightmost, order);
  } else {
    for (const auto& child : node.Children) Expand(*child, rightmost, order);
  }
}

std::string SymbolText(const TWayItem& node) { return node.IsNonterminal ? node.Symbol : "'" + node.Symbol + "'"; }

}  // namespace

std::vector<const TWayItem*> TEarleyParser::ExpansionOrder(const TWayItem& root, bool rightmost) {
  std::vector<const TWayItem*> order;
  Expand(root, rightmost, order);
  return order;
}

std::string TEarleyParser::RuleLine(const TWayItem& node) {
  std::string line = node.Symbol + " -> ";
  for (const auto& child : node.Children) line += SymbolText(*child) + " ";
  return line;
}

std::string TEarleyParser::TreeDerivation(const TWayItem& root, bool rightmost) {
  std::string text;
  for (const TWayItem* node : ExpansionOrder(root, rightmost)) {
    if (!text.empty()) text += "\n";
    text += RuleLine(*node);
  }
  return text;
}

std::vector<std::string> TEarleyParser::SententialForms(const TWayItem& root, bool rightmost) {
  std::vector<std::string> forms;
  std::vector<const TWayItem*> form;
  auto text = [&form] {
    std::string s;
    for (const TWayItem* n : form) s += (s.empty() ? "" : " ") + SymbolText(*n);
    return s;
  };
  auto order = ExpansionOrder(root, rightmost);
  if (order.empty() || root.Children.empty()) return forms;
  form.push_back(root.Children.front().get());
  forms.push_back(text());
  for (size_t step = 1; step < order.size(); ++step) {
    const TWayItem* node = order[step];
    auto at = std::find(form.begin(), form.end(), node);
    if (at == form.end()) break;
    size_t pos = static_cast<size_t>(at - form.begin());
    form.erase(at);
    std::vector<const TWayItem*> children;
    for (const auto& c : node->Children) children.push_back(c.get());
    form.insert(form.begin() + static_cast<std::ptrdiff_t>(pos), children.begin(), children.end());
    forms.push_back(text());
    if (children.size() == 1 && children.front()->IsNonterminal && children.front()->Symbol == kEpsilon) {
      form.erase(form.begin() + static_cast<std::ptrdiff_t>(pos));
      forms.push_back(text());
    }
  }
  return forms;
}

std::unique_ptr<TWayItem> TEarleyParser::CopyTree(const TWayItem& root) {
  auto copy = std::make_unique<TWayItem>();
  copy->Symbol = root.Symbol;
  copy->IsNonterminal = root.IsNonterminal;
  for (const auto& child : root.Children) {
    auto c = CopyTree(*child);
    c->Parent = copy.get();
    copy->Children.push_back(std::move(c));
  }
  return copy;
}

namespace {

// The tokens without the empty first entry and without their quotes.
std::vector<std::string> UnquotedTokens(const std::vector<std::string>& quoted) {
  std::vector<std::string> tokens;
  for (size_t i = 1; i < quoted.size(); ++i) {
    const std::string& t = quoted[i];
    tokens.push_back(t.size() >= 2 ? t.substr(1, t.size() - 2) : t);
  }
  return tokens;
}

}  // namespace

bool TEarleyParser::Recognise(const std::vector<SymbolRule>& rules) {
  Trees.clear();
  RightmostDerivations.clear();
  LeftmostDerivations.clear();
  Count = {};
  StopReason.clear();
  Running = true;
  Chart chart(rules, UnquotedTokens(Tokens), *this);
  const bool accepted = chart.Recognise();
  StopReason = chart.StopReason();
  Running = false;
  return accepted;
}

bool TEarleyParser::ParseSentence(const std::vector<SymbolRule>& rules) {
  Trees.clear();
  RightmostDerivations.clear();
  LeftmostDerivations.clear();
  Count = {};
  StopReason.clear();
  Running = true;
  Chart chart(rules, UnquotedTokens(Tokens), *this);
  bool accepted = chart.Recognise() && chart.Evaluate();
  StopReason = chart.StopReason();
  Running = false;
  if (!accepted) return false;
  Count = chart.RootCount();
  Trees = chart.RootTrees();
  for (const auto& tree : Trees) {
    LeftmostDerivations.push_back(TreeDerivation(*tree, false));
    RightmostDerivations.push_back(TreeDerivation(*tree, true));
  }
  return true;
}

}  // namespace ludrix::grammar
