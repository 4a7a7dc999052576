// Rule, right-side and item operations of the parser page.  Deletions keep
// the order of what remains (the first rule is the start rule, and the
// order of alternatives is the order of the generated tests).  Deleting a
// rule first removes every item that refers to it, so no item is left
// pointing at a rule that is gone.
#include <algorithm>
#include <cctype>
#include <memory>

#include "quenby/quenby.h"

namespace ludrix::quenby {
namespace {

// Compares byte by byte after std::tolower on unsigned char, so only single-byte letters fold;
// strings of different lengths never match. For example, "Expr" matches "EXPR".
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Swaps the element with the one offset places away, not only an adjacent one. When the index or
// the target falls outside the list, it returns false and leaves the list unchanged; for example,
// index 0 with offset -1 gives target -1.
template <typename T>
bool SwapWithNeighbour(std::vector<T>& list, size_t index, int offset) {
  long target = static_cast<long>(index) + offset;
  if (index >= list.size() || target < 0 || target >= static_cast<long>(list.size())) return false;
  std::swap(list[index], list[static_cast<size_t>(target)]);
  return true;
}

}  // namespace

// An invalid name shows a message and returns nullptr. IDs come from next_id_, which only grows,
// so an ID is not given out again after a deletion. Rules are appended, so the first rule added
// stays the start rule until it is moved. Duplicate names are not checked here.
ARule* TParser::AddRule(const std::string& name, TColor color) {
  if (!IsValidName(name)) {
    owner_.prompter().Message("Rulename cannot include spaces or special chars!");
    return nullptr;
  }
  auto r = std::make_unique<ARule>();
  r->ID = next_id_++;
  r->Name = name;
  r->Color = color;
  Rules.push_back(std::move(r));
  return Rules.back().get();
}

ARightSide* TParser::AddRightSide(ARule& rule) {
  rule.RightSides.push_back(std::make_unique<ARightSide>());
  return rule.RightSides.back().get();
}

void TParser::AddTokenItem(ARightSide& side, std::int32_t token_id) {
  ARightSideItem item;
  item.TokenRef = token_id;
  side.Items.push_back(item);
}

void TParser::AddRuleItem(ARightSide& side, std::int32_t rule_id) {
  ARightSideItem item;
  item.RuleRef = rule_id;
  side.Items.push_back(item);
}

ARule* TParser::FindRuleByName(const std::string& name) {
  for (const auto& r : Rules) {
    if (SameIgnoringCase(r->Name, name)) return r.get();
  }
  return nullptr;
}

ARule* TParser::FindRuleByID(std::int32_t id) {
  for (const auto& r : Rules) {
    if (r->ID == id) return r.get();
  }
  return nullptr;
}

int TParser::IndexOfRule(std::int32_t id) const {
  for (size_t i = 0; i < Rules.size(); ++i) {
    if (Rules[i]->ID == id) return static_cast<int>(i);
  }
  return -1;
}

// An index past the end is ignored.
void TParser::DeleteItem(ARightSide& side, size_t index) {
  if (index < side.Items.size()) side.Items.erase(side.Items.begin() + static_cast<long>(index));
}

void TParser::DeleteRightSide(std::int32_t rule_id, size_t index) {
  ARule* rule = FindRuleByID(rule_id);
  if (!rule || index >= rule->RightSides.size()) return;
  rule->RightSides.erase(rule->RightSides.begin() + static_cast<long>(index));
  // Removing the last alternative removes the rule itself, together with every item that refers to
  // it.
  if (rule->RightSides.empty()) DeleteRule(rule_id);
}

// Items are matched on TokenRef == -1, the test ItemName uses to tell rule items from token items.
// The selection is cleared on every call, even when no rule had this ID.
void TParser::DeleteRule(std::int32_t rule_id) {
  for (const auto& r : Rules) {
    for (const auto& s : r->RightSides) {
      std::erase_if(s->Items,
                    [&](const ARightSideItem& item) { return item.TokenRef == -1 && item.RuleRef == rule_id; });
    }
  }
  int index = IndexOfRule(rule_id);
  if (index >= 0) Rules.erase(Rules.begin() + index);
  owner_.ClearSelection();
}

bool TParser::MoveRule(std::int32_t rule_id, int offset) {
  int index = IndexOfRule(rule_id);
  return index >= 0 && SwapWithNeighbour(Rules, static_cast<size_t>(index), offset);
}

bool TParser::MoveRightSide(ARule& rule, size_t index, int offset) {
  return SwapWithNeighbour(rule.RightSides, index, offset);
}

bool TParser::MoveItem(ARightSide& side, size_t index, int offset) {
  return SwapWithNeighbour(side.Items, index, offset);
}

// Checks in order that the rule exists, that the name is valid and that no token has the name;
// another rule of the same name is not checked.
bool TParser::RenameRule(std::int32_t rule_id, const std::string& name) {
  ARule* rule = FindRuleByID(rule_id);
  if (!rule) return false;
  if (!IsValidName(name)) {
    owner_.prompter().Message("Rulename cannot include spaces or special chars!");
    return false;
  }
  if (owner_.Scanner.FindTokenByName(name)) {
    owner_.prompter().Message("Tokenname cannot be the same as a rule name!");
    return false;
  }
  rule->Name = name;
  return true;
}

// A reference that no longer resolves gives an empty name instead of failing.
std::string TParser::ItemName(const ARightSideItem& item) const {
  TQuenby& q = owner_;
  if (item.TokenRef != -1) {
    const AToken* t = q.Scanner.FindTokenByID(item.TokenRef);
    return t ? t->Name : "";
  }
  const ARule* r = q.Parser.FindRuleByID(item.RuleRef);
  return r ? r->Name : "";
}

// Names are separated by single spaces; an empty alternative gives "".
std::string TParser::RightSideText(const ARightSide& side) const {
  std::string out;
  for (const ARightSideItem& item : side.Items) {
    if (!out.empty()) out += " ";
    out += ItemName(item);
  }
  return out;
}

}  // namespace ludrix::quenby
