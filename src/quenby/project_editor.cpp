// The editing commands of the scanner and parser pages (see
// project_editor.h).  Every command checks what it can before it takes its
// snapshot; where only the model's own operation can refuse (a token in
// use, a name check), the snapshot is taken first and dropped again on
// refusal, so a refused command leaves neither a change nor an undo step.
#include "quenby/project_editor.h"

#include <algorithm>

namespace ludrix::quenby {

// Snapshots only on the first change after Focus() cleared the flag, so typing "abc" into a name
// field gives one undo step instead of three.
void TProjectEditor::FocusSnapshot() {
  if (focus_snapshot_taken_) return;
  Snapshot();
  focus_snapshot_taken_ = true;
}

void TProjectEditor::DropSnapshot() {
  // Pops the newest snapshot only while the position sits just past it, as PushSnapshot leaves it
  // right after a push; otherwise the history is left alone.
  if (q_.UndoPosition > 0 && q_.UndoPosition == static_cast<int>(q_.UndoList.size())) {
    q_.UndoList.pop_back();
    q_.UndoPosition = static_cast<int>(q_.UndoList.size());
  }
}

// The whole repeated move costs one snapshot, taken before the first step. A first step that fails
// drops the snapshot again. Example: the token at index 1 of 4 with offset +1 and repeat moves to
// 2, then to 3, then stops when the next step fails, and one Undo brings it back to 1.
bool TProjectEditor::MoveRepeated(bool repeat, const std::function<bool()>& step) {
  Snapshot();
  bool moved = step();
  if (!moved) {
    DropSnapshot();
    return false;
  }
  // The body is empty because step() itself moves the element.
  while (repeat && step()) {
  }
  return true;
}

// ---------------------------------------------------------------- tokens

AToken* TProjectEditor::NewToken() {
  Snapshot();
  AToken* t = q_.Scanner.AddToken("", "", kNewTokenColor);
  q_.SelectedToken = t->ID;
  // Focus() resets the per-focus flag, so the first name typed for the new token takes its own
  // snapshot, separate from the one for creating the token.
  Focus();
  return t;
}

bool TProjectEditor::DeleteSelectedToken() {
  // The existence check runs before the snapshot, so a stale selection leaves the history
  // untouched.
  if (!q_.Scanner.FindTokenByID(q_.SelectedToken)) return false;
  Snapshot();
  if (!q_.Scanner.DeleteToken(q_.SelectedToken)) {
    DropSnapshot();
    return false;
  }
  // The ID is gone once the token is deleted, so the selection is cleared.
  q_.SelectedToken = -1;
  return true;
}

bool TProjectEditor::MoveSelectedToken(int offset, bool repeat) {
  // The ID is copied once, so every repeated step moves the same token.
  const std::int32_t id = q_.SelectedToken;
  if (!q_.Scanner.FindTokenByID(id)) return false;
  return MoveRepeated(repeat, [&] { return q_.Scanner.MoveToken(id, offset); });
}

bool TProjectEditor::RenameSelectedToken(const std::string& name) {
  AToken* t = q_.Scanner.FindTokenByID(q_.SelectedToken);
  if (!t || t->Name == name) return false;
  // Only a call that took the focus snapshot itself may drop it on refusal. If an earlier
  // keystroke already took it, that snapshot still guards the accepted changes.
  const bool first = !focus_snapshot_taken_;
  FocusSnapshot();
  if (!q_.Scanner.RenameToken(t->ID, name)) {
    if (first) {
      DropSnapshot();
      focus_snapshot_taken_ = false;
    }
    return false;
  }
  return true;
}

bool TProjectEditor::SetSelectedTokenExpression(const std::string& expression) {
  AToken* t = q_.Scanner.FindTokenByID(q_.SelectedToken);
  if (!t || t->Expression == expression) return false;
  FocusSnapshot();
  // The expression is stored without any check; only names go through the model's refusal.
  t->Expression = expression;
  return true;
}

bool TProjectEditor::SetSelectedTokenColor(TColor color) {
  AToken* t = q_.Scanner.FindTokenByID(q_.SelectedToken);
  if (!t || t->Color == color) return false;
  // Colour changes take a plain snapshot each time, not one per focus.
  Snapshot();
  t->Color = color;
  return true;
}

// An unknown ID selects nothing (-1).
void TProjectEditor::SelectToken(std::int32_t id) { q_.SelectedToken = q_.Scanner.FindTokenByID(id) ? id : -1; }

// ---------------------------------------------------------------- rules

ARule* TProjectEditor::SelectedRule() { return q_.Parser.FindRuleByID(q_.SelectedRule); }

ARightSide* TProjectEditor::SelectedRightSide() {
  ARule* r = SelectedRule();
  if (!r || q_.SelectedRightSide < 0 || q_.SelectedRightSide >= static_cast<int>(r->RightSides.size())) return nullptr;
  return r->RightSides[static_cast<size_t>(q_.SelectedRightSide)].get();
}

ARightSideItem* TProjectEditor::SelectedItem() {
  ARightSide* s = SelectedRightSide();
  if (!s || q_.SelectedItem < 0 || q_.SelectedItem >= static_cast<int>(s->Items.size())) return nullptr;
  return &s->Items[static_cast<size_t>(q_.SelectedItem)];
}

// The request is narrowed step by step. An unknown rule clears the whole selection, including the
// selected token. A side index out of range clears the side and the item. An item index out of
// range clears only the item.
void TProjectEditor::Select(std::int32_t rule, int side, int item) {
  q_.SelectedRule = rule;
  q_.SelectedRightSide = side;
  q_.SelectedItem = item;
  if (!SelectedRule()) q_.ClearSelection();
  if (!SelectedRightSide()) q_.SelectedRightSide = q_.SelectedItem = -1;
  if (!SelectedItem()) q_.SelectedItem = -1;
}

ARule* TProjectEditor::NewRule(const std::string& name) {
  // An empty name is refused silently; an invalid one is told through the prompter. Neither takes
  // a snapshot.
  if (name.empty()) return nullptr;
  if (!IsValidName(name)) {
    q_.prompter().Message("Rulename cannot include spaces or special chars!");
    return nullptr;
  }
  Snapshot();
  ARule* r = q_.Parser.AddRule(name, kNewRuleColor);
  // A new rule starts with one empty right side, which becomes selected.
  q_.Parser.AddRightSide(*r);
  Select(r->ID, 0, -1);
  return r;
}

ARightSide* TProjectEditor::NewRightSide() {
  ARule* r = SelectedRule();
  if (!r) return nullptr;
  Snapshot();
  ARightSide* s = q_.Parser.AddRightSide(*r);
  Select(r->ID, static_cast<int>(r->RightSides.size()) - 1, -1);
  return s;
}

bool TProjectEditor::AddTokenItem(std::int32_t token_id) {
  ARightSide* s = SelectedRightSide();
  if (!s || !q_.Scanner.FindTokenByID(token_id)) return false;
  Snapshot();
  q_.Parser.AddTokenItem(*s, token_id);
  // The item was appended, so it is selected at the last index.
  q_.SelectedItem = static_cast<int>(s->Items.size()) - 1;
  return true;
}

bool TProjectEditor::AddRuleItem(const std::string& rule_name) {
  ARightSide* s = SelectedRightSide();
  ARule* target = q_.Parser.FindRuleByName(rule_name);
  if (!s || !target) return false;
  Snapshot();
  q_.Parser.AddRuleItem(*s, target->ID);
  q_.SelectedItem = static_cast<int>(s->Items.size()) - 1;
  return true;
}

bool TProjectEditor::DeleteSelection() {
  ARule* r = SelectedRule();
  if (!r) return false;
  Snapshot();
  // Deletes the most specific selection: the item, else the right side (the model removes the rule
  // too when that was its last side), else the rule.
  if (ARightSide* s = SelectedRightSide()) {
    if (SelectedItem()) {
      q_.Parser.DeleteItem(*s, static_cast<size_t>(q_.SelectedItem));
    } else {
      q_.Parser.DeleteRightSide(r->ID, static_cast<size_t>(q_.SelectedRightSide));
    }
  } else {
    q_.Parser.DeleteRule(r->ID);
  }
  q_.ClearSelection();
  return true;
}

bool TProjectEditor::MoveSelection(int offset, bool repeat) {
  ARule* r = SelectedRule();
  if (!r) return false;
  if (ARightSide* s = SelectedRightSide()) {
    if (SelectedItem()) {
      // Each successful step shifts the selected index by offset, so the selection follows the
      // element. Example: item 2 with offset -1 and repeat goes to 1, then 0, then the next step
      // fails.
      return MoveRepeated(repeat, [&] {
        if (!q_.Parser.MoveItem(*s, static_cast<size_t>(q_.SelectedItem), offset)) return false;
        q_.SelectedItem += offset;
        return true;
      });
    }
    return MoveRepeated(repeat, [&] {
      if (!q_.Parser.MoveRightSide(*r, static_cast<size_t>(q_.SelectedRightSide), offset)) return false;
      q_.SelectedRightSide += offset;
      return true;
    });
  }
  const std::int32_t id = r->ID;
  // Rules are moved by ID, so there is no selection index to update.
  return MoveRepeated(repeat, [&] { return q_.Parser.MoveRule(id, offset); });
}

bool TProjectEditor::MoveSideOrRule(int offset, bool repeat) {
  // Without an item selected, MoveSelection moves the right side if one is selected, else the
  // rule.
  q_.SelectedItem = -1;
  return MoveSelection(offset, repeat);
}

bool TProjectEditor::RenameSelectedRule(const std::string& name) {
  ARule* r = SelectedRule();
  if (!r || r->Name == name) return false;
  const bool first = !focus_snapshot_taken_;
  FocusSnapshot();
  if (!q_.Parser.RenameRule(r->ID, name)) {
    if (first) {
      DropSnapshot();
      focus_snapshot_taken_ = false;
    }
    return false;
  }
  return true;
}

bool TProjectEditor::SetSelectedRuleColor(TColor color) {
  ARule* r = SelectedRule();
  if (!r || r->Color == color) return false;
  Snapshot();
  r->Color = color;
  return true;
}

bool TProjectEditor::RetargetSelectedItem(const std::string& name) {
  ARightSideItem* item = SelectedItem();
  if (!item) return false;
  // A token item can only be retargeted to a token name, and a rule item only to a rule name.
  // Naming the current target returns false without a snapshot.
  if (item->TokenRef != -1) {
    AToken* t = q_.Scanner.FindTokenByName(name);
    if (!t || t->ID == item->TokenRef) return false;
    Snapshot();
    item->TokenRef = t->ID;
    return true;
  }
  ARule* r = q_.Parser.FindRuleByName(name);
  if (!r || r->ID == item->RuleRef) return false;
  Snapshot();
  item->RuleRef = r->ID;
  return true;
}

std::vector<const AToken*> TProjectEditor::OfferedTokens() const {
  std::vector<const AToken*> out;
  for (const auto& t : q_.Scanner.Tokens)
    if (!IsIgnoreName(t->Name)) out.push_back(t.get());
  return out;
}

// ---------------------------------------------------------------- code

std::vector<std::string>* TProjectEditor::ShownCode() {
  if (ARightSide* s = SelectedRightSide()) return &s->Code;
  return &q_.Parser.GlobalCode;
}

bool TProjectEditor::SetShownCode(const std::string& text) {
  std::vector<std::string>* code = ShownCode();
  std::vector<std::string> lines = SplitLines(text);
  // Compares after splitting, so "a" and "a\n" count as equal and take no snapshot.
  if (lines == *code) return false;
  FocusSnapshot();
  *ShownCode() = std::move(lines);
  return true;
}

// Writes the given side whatever the selection, and shares the per-focus snapshot flag with the
// other text fields.
bool TProjectEditor::SetCode(ARightSide& side, const std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  if (lines == side.Code) return false;
  FocusSnapshot();
  side.Code = std::move(lines);
  return true;
}

}  // namespace ludrix::quenby
