// Classification and rewriting of grammars.
//
// Most rewrites build grammar text and read it back, so the result is
// ordered and deduplicated exactly like a grammar the user typed.  Every
// terminal is written in quotes for that purpose, so a terminal that looks
// like a rule name stays a terminal.
//
// Epsilon removal works one nullable nonterminal N at a time: every
// alternative is written with every combination of its occurrences of N
// left out (the textbook construction; leaving all occurrences out at once
// would lose words such as "a" from S -> A A, A -> 'a' | EPSILON), and N's
// own empty alternative is dropped.  An alternative reduced to nothing
// reads as "EPSILON" and makes its rule the next candidate.  Once N has
// been treated, every alternative that mentions N has its twins without N,
// so an empty alternative that reappears for N later is redundant and is
// simply dropped; this is what makes the loop end on grammars such as
// A -> B | 'a', B -> A | EPSILON.  The empty word is given back to the
// start symbol when the start symbol could derive it before, directly or
// through other rules.
//
// Unit-rule removal replaces A -> B by copies of B's alternatives; copies
// equal to an alternative A already has are dropped, and A -> A as well as
// a unit alternative to a rule already expanded into A are just removed,
// which ends cycles of unit rules.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "grammar/grammar.h"

namespace ludrix::grammar {
namespace {

// Occurrences of a nonterminal beyond which only the variant without any
// of them is added (2^16 variants of one alternative at most).
constexpr size_t kMaxCombinedOccurrences = 16;
// Safety limits for rewriting loops on pathological grammars.
constexpr int kMaxUnitReplacements = 100000;

std::string ItemText(const ARightSideItem& item) {
  return item.Terminal.empty() ? item.Nonterminal + " " : "'" + item.Terminal + "' ";
}

std::string Line(const std::string& name, const std::vector<ARightSideItem>& items) {
  std::string line = name + " -> ";
  for (const auto& item : items) line += ItemText(item);
  return line + "\n";
}

bool IsEpsilonOnly(const ARightSide& side) { return side.Items.size() == 1 && side.Items[0].IsEpsilon(); }

std::set<std::string> Reachable(const TGrammar& g) {
  std::set<std::string> reached;
  if (g.Rules.empty()) return reached;
  std::vector<std::string> stack{g.Rules.front().Name};
  reached.insert(g.Rules.front().Name);
  while (!stack.empty()) {
    const ARule* rule = g.FindRule(stack.back());
    stack.pop_back();
    if (rule == nullptr) continue;
    for (const auto& side : rule->RightSides)
      for (const auto& item : side.Items)
        if (!item.Nonterminal.empty() && reached.insert(item.Nonterminal).second) stack.push_back(item.Nonterminal);
  }
  return reached;
}

// A rule left without alternatives derives nothing, and neither does an
// alternative that uses it.  Such alternatives are dropped and such rules
// removed (repeatedly), except the start rule, so that no rewritten text
// mentions a name without a rule, which reading would take for a terminal.
void PruneEmptyRules(TGrammar& g) {
  while (true) {
    std::set<std::string> empty;
    for (size_t r = 1; r < g.Rules.size(); ++r)
      if (g.Rules[r].RightSides.empty()) empty.insert(g.Rules[r].Name);
    if (!g.Rules.empty() && g.Rules.front().RightSides.empty()) empty.insert(g.Rules.front().Name);
    bool changed = false;
    for (auto& rule : g.Rules) {
      auto& sides = rule.RightSides;
      size_t before = sides.size();
      sides.erase(std::remove_if(sides.begin(), sides.end(),
                                 [&](const ARightSide& side) {
                                   return std::any_of(side.Items.begin(), side.Items.end(),
                                                      [&](const ARightSideItem& i) {
                                                        return !i.Nonterminal.empty() && empty.count(i.Nonterminal);
                                                      });
                                 }),
                  sides.end());
      changed = changed || sides.size() != before;
    }
    size_t before = g.Rules.size();
    for (size_t r = g.Rules.size(); r-- > 1;)
      if (g.Rules[r].RightSides.empty()) g.Rules.erase(g.Rules.begin() + static_cast<std::ptrdiff_t>(r));
    if (!changed && g.Rules.size() == before) return;
  }
}

}  // namespace

std::string TGrammar::FreeHelperName() const {
  std::string name = "H";
  while (FindRule(name) != nullptr) name += "H";
  return name;
}

bool TGrammar::CheckRegular(GrammarStatus* status) {
  bool direction_fixed = false;
  bool left = false;
  for (const auto& rule : Rules) {
    for (const auto& side : rule.RightSides) {
      auto fail = [&](GrammarMessage id) {
        if (status) *status = {id, rule.Name + " -> " + RightSideText(side)};
        return false;
      };
      const auto& items = side.Items;
      if (items.size() >= 3) return fail(GrammarMessage::kNotRegular);
      if (items.size() == 2) {
        bool first_terminal = !items[0].Terminal.empty();
        bool second_terminal = !items[1].Terminal.empty();
        if (first_terminal == second_terminal) return fail(GrammarMessage::kNotRegular);
        bool this_left = !first_terminal;
        if (!direction_fixed) {
          direction_fixed = true;
          left = this_left;
        } else if (this_left != left) {
          return fail(GrammarMessage::kWrongSide);
        }
      } else if (items.size() == 1 && items[0].Terminal.empty() && !items[0].IsEpsilon()) {
        return fail(GrammarMessage::kNotRegular);
      }
    }
  }
  LeftRegular = left;
  return true;
}

void TGrammar::RemoveUnreachable() {
  if (Rules.empty()) return;
  PruneEmptyRules(*this);
  std::set<std::string> reached = Reachable(*this);
  std::string text;
  for (const auto& rule : Rules) {
    if (!reached.count(rule.Name)) continue;
    for (const auto& side : rule.RightSides) text += Line(rule.Name, side.Items);
  }
  // A start rule that derives nothing keeps its place as "S -> S".
  if (Rules.front().RightSides.empty()) text = Rules.front().Name + " -> " + Rules.front().Name + "\n" + text;
  ParseGrammar(text);
}

void TGrammar::RemoveUnitRules() {
  RemoveUnreachable();
  // Targets already expanded into each rule: a unit alternative that comes
  // back through a cycle of unit rules is dropped instead of expanded again.
  std::map<std::string, std::set<std::string>> expanded;
  for (int budget = 0; budget < kMaxUnitReplacements; ++budget) {
    bool replaced = false;
    for (size_t r = 0; r < Rules.size() && !replaced; ++r) {
      auto& sides = Rules[r].RightSides;
      for (size_t a = 0; a < sides.size(); ++a) {
        if (sides[a].Items.size() != 1 || sides[a].Items[0].Nonterminal.empty()) continue;
        std::string target = sides[a].Items[0].Nonterminal;
        const ARule* named = FindRule(target);
        if (named == nullptr) continue;
        std::vector<ARightSide> copies = named->RightSides;
        bool fresh = target != Rules[r].Name && expanded[Rules[r].Name].insert(target).second;
        // The last alternative takes the place of the removed one.
        if (a + 1 != sides.size()) sides[a] = std::move(sides.back());
        sides.pop_back();
        if (fresh) {
          for (auto& copy : copies) {
            bool known = std::any_of(sides.begin(), sides.end(),
                                     [&](const ARightSide& s) { return s.Items == copy.Items; });
            if (known) continue;
            copy.RuleName = Rules[r].Name;
            sides.push_back(std::move(copy));
          }
        }
        replaced = true;
        break;
      }
    }
    if (!replaced) break;
  }
  PruneEmptyRules(*this);
}

void TGrammar::RemoveEpsilon() {
  if (Rules.empty()) return;
  const std::string start = Rules.front().Name;
  const bool start_nullable = FirstFollow(SymbolRules()).Nullable(start);
  std::set<std::string> treated;
  while (true) {
    ARule* nullable = nullptr;
    for (auto& rule : Rules) {
      if (std::any_of(rule.RightSides.begin(), rule.RightSides.end(), IsEpsilonOnly)) {
        nullable = &rule;
        break;
      }
    }
    if (nullable == nullptr) break;
    const std::string n = nullable->Name;
    if (!treated.insert(n).second) {
      auto& sides = nullable->RightSides;
      sides.erase(std::remove_if(sides.begin(), sides.end(), IsEpsilonOnly), sides.end());
      continue;
    }
    // A nonterminal that derives nothing but the empty word disappears everywhere.
    const bool only_empty = std::all_of(nullable->RightSides.begin(), nullable->RightSides.end(), IsEpsilonOnly);
    std::string text;
    for (const auto& rule : Rules) {
      for (const auto& side : rule.RightSides) {
        if (rule.Name == n && IsEpsilonOnly(side)) continue;
        std::vector<size_t> at;
        for (size_t k = 0; k < side.Items.size(); ++k)
          if (side.Items[k].Nonterminal == n) at.push_back(k);
        std::vector<uint64_t> masks;
        if (only_empty) {
          masks = {(uint64_t{1} << std::min(at.size(), kMaxCombinedOccurrences)) - 1};
        } else if (at.size() <= kMaxCombinedOccurrences) {
          for (uint64_t m = 0; m < (uint64_t{1} << at.size()); ++m) masks.push_back(m);
        } else {
          masks = {0, (uint64_t{1} << kMaxCombinedOccurrences) - 1};
        }
        for (uint64_t mask : masks) {
          // Bit k set: occurrence k is left out; all bits when beyond the cap.
          std::vector<ARightSideItem> items;
          size_t occurrence = 0;
          for (size_t k = 0; k < side.Items.size(); ++k) {
            if (side.Items[k].Nonterminal == n) {
              bool drop = at.size() <= kMaxCombinedOccurrences ? ((mask >> occurrence) & 1) != 0 : mask != 0;
              ++occurrence;
              if (drop) continue;
            }
            items.push_back(side.Items[k]);
          }
          // N's own alternatives that vanish completely would give N back its empty word.
          if (items.empty() && rule.Name == n) continue;
          text += Line(rule.Name, items);
        }
      }
    }
    ParseGrammar(text);
  }
  if (start_nullable) {
    ARule* rule = FindRule(start);
    if (rule == nullptr) {
      Rules.insert(Rules.begin(), ARule{start, {}});
      rule = &Rules.front();
    }
    ARightSide& side = AddRightSide(*rule);
    AddSymbol(side, true, kEpsilon);
  }
  RemoveUnreachable();
}

void TGrammar::AddEpsilonStart() {
  if (Rules.empty()) return;
  const std::string h = FreeHelperName();
  const ARule old_start = Rules.front();
  std::string text;
  if (CheckRegular()) {
    text += h + " -> EPSILON\n";
    for (const auto& side : old_start.RightSides) text += Line(h, side.Items);
  } else {
    text += h + " -> " + old_start.Name + " | EPSILON\n";
  }
  ParseGrammar(text + Text());
  RemoveUnreachable();
}

void TGrammar::ToRightRegular() {
  RemoveEpsilon();
  if (Rules.empty()) return;
  const std::string h = FreeHelperName();
  const std::string start = Rules.front().Name;
  const bool start_empty = std::any_of(Rules.front().RightSides.begin(), Rules.front().RightSides.end(), IsEpsilonOnly);
  // First rewrite: a word that starts with a terminal comes from H.
  std::string text;
  for (const auto& rule : Rules)
    for (const auto& side : rule.RightSides) {
      std::vector<ARightSideItem> items = side.Items;
      if (items.size() == 1 && !items[0].Terminal.empty()) items.insert(items.begin(), ARightSideItem{h, ""});
      text += Line(rule.Name, items);
    }
  text += h + " -> EPSILON\n";
  ParseGrammar(text);
  // Second rewrite: every step X 'a' of rule R becomes X -> 'a' R; H starts, S accepts.
  std::string from_h, others;
  for (const auto& rule : Rules) {
    if (rule.Name == h) continue;
    for (const auto& side : rule.RightSides) {
      if (side.Items.size() != 2 || side.Items[0].Nonterminal.empty() || side.Items[1].Terminal.empty()) continue;
      const std::string& x = side.Items[0].Nonterminal;
      std::string line = x + " -> '" + side.Items[1].Terminal + "' " + rule.Name + "\n";
      (x == h ? from_h : others) += line;
    }
  }
  // Without any way to begin a word the language is empty; "H -> H" keeps
  // H the start symbol all the same.
  if (from_h.empty()) from_h = h + " -> " + h + "\n";
  text = from_h + others + start + " -> EPSILON\n";
  if (start_empty) text += h + " -> EPSILON\n";
  ParseGrammar(text);
  RemoveEpsilon();
  RemoveUnreachable();
  RemoveUnitRules();
}

void TGrammar::ToChomsky() {
  auto free_z = [this] {
    for (int k = 1;; ++k) {
      std::string name = "Z" + std::to_string(k);
      if (FindRule(name) == nullptr) return name;
    }
  };
  // Terminals inside longer alternatives get a rule each.
  for (size_t r = 0; r < Rules.size(); ++r) {
    for (size_t a = 0; a < Rules[r].RightSides.size(); ++a) {
      if (Rules[r].RightSides[a].Items.size() < 2) continue;
      for (size_t k = 0; k < Rules[r].RightSides[a].Items.size(); ++k) {
        ARightSideItem& item = Rules[r].RightSides[a].Items[k];
        if (item.Terminal.empty()) continue;
        std::string terminal = item.Terminal;
        std::string z = free_z();
        item = {z, ""};
        ARule& rule = AddRule(z);  // may move Rules: nothing above is used after this
        AddSymbol(AddRightSide(rule), false, terminal);
      }
    }
  }
  // Long alternatives become chains of pairs.
  for (size_t r = 0; r < Rules.size(); ++r) {
    for (size_t a = 0; a < Rules[r].RightSides.size(); ++a) {
      if (Rules[r].RightSides[a].Items.size() <= 2) continue;
      std::vector<ARightSideItem> items = Rules[r].RightSides[a].Items;
      std::string z = free_z();
      Rules[r].RightSides[a].Items = {items[0], {z, ""}};
      for (size_t k = 1; k + 2 < items.size(); ++k) {
        ARule& rule = AddRule(z);
        z = free_z();
        ARightSide& side = AddRightSide(rule);
        side.Items = {items[k], {z, ""}};
      }
      ARule& last = AddRule(z);
      AddRightSide(last).Items = {items[items.size() - 2], items.back()};
    }
  }
}

}  // namespace ludrix::grammar
