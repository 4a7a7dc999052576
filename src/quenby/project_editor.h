// The editing commands of Quenby's scanner and parser pages, without any
// widget: each takes one undo snapshot before it changes the project (a
// refused command takes none), keeps or clears the selection as the pages
// expect, and tells refusals through the project's prompter.  The window's
// pages call these and then redraw; the tests drive them directly.
//
// Names, expressions and code are typed a character at a time, so they
// take one snapshot per focus: the first change after Focus() snapshots,
// later ones do not, until the field loses the focus and gains it again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "quenby/quenby.h"

namespace ludrix::quenby {

class TProjectEditor {
 public:
  explicit TProjectEditor(TQuenby& q) : q_(q) {}
  TQuenby& Project() { return q_; }

  // A text field (name, expression, code) gained the focus.
  void Focus() { focus_snapshot_taken_ = false; }

  // --- tokens
  AToken* NewToken();
  bool DeleteSelectedToken();
  // offset -1 up, +1 down; repeat moves until the end of the list.
  bool MoveSelectedToken(int offset, bool repeat);
  bool RenameSelectedToken(const std::string& name);
  bool SetSelectedTokenExpression(const std::string& expression);
  bool SetSelectedTokenColor(TColor color);
  void SelectToken(std::int32_t id);

  // --- rules
  ARule* NewRule(const std::string& name);
  ARightSide* NewRightSide();
  bool AddTokenItem(std::int32_t token_id);
  // The rule found by name ignoring letter case.
  bool AddRuleItem(const std::string& rule_name);
  // The most specific selected thing: item, else right side, else rule.
  bool DeleteSelection();
  bool MoveSelection(int offset, bool repeat);
  // Up and down on the parser page: a right side (its item selection
  // dropped) or, with only a rule selected, the rule.
  bool MoveSideOrRule(int offset, bool repeat);
  bool RenameSelectedRule(const std::string& name);
  bool SetSelectedRuleColor(TColor color);
  // Points the selected item at another token or rule by name.
  bool RetargetSelectedItem(const std::string& name);
  void Select(std::int32_t rule, int side, int item);

  // --- code: the selected right side's, or the global code without one.
  std::vector<std::string>* ShownCode();
  bool SetShownCode(const std::string& text);
  bool SetCode(ARightSide& side, const std::string& text);

  ARule* SelectedRule();
  ARightSide* SelectedRightSide();
  ARightSideItem* SelectedItem();
  // Tokens the "Tokens" menus offer (no ignore token), in list order.
  std::vector<const AToken*> OfferedTokens() const;

 private:
  void Snapshot() { q_.PushSnapshot(); }
  void FocusSnapshot();
  // Takes back the snapshot of a command that turned out to change nothing.
  void DropSnapshot();
  bool MoveRepeated(bool repeat, const std::function<bool()>& step);

  TQuenby& q_;
  bool focus_snapshot_taken_ = false;
};

}  // namespace ludrix::quenby
