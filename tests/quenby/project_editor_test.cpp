// The editing commands of the scanner and parser pages: each one changes
// the project, and one Undo brings back exactly the project before it
// (compared as dumps); refused commands change nothing and leave no undo
// step behind.
#include "quenby/project_editor.h"

#include <gtest/gtest.h>

#include <functional>

#include "quenby/quenby_dump.h"

namespace ludrix::quenby {
namespace {

// Tokens Number, Add, Ignore; rules Input -> Input Expression | () and
// Expression -> Number | Expression Add Expression.
void Calculator(TProjectEditor& e) {
  // The sample is built on the model directly, bypassing the editor, so it leaves no undo
  // snapshot; Tokens are Number, Add, Ignore and Rules are Input, Expression, in that order.
  TQuenby& q = e.Project();
  AToken* number = q.Scanner.AddToken("Number", "\\d+", kNewTokenColor);
  AToken* add = q.Scanner.AddToken("Add", "\\+", kNewTokenColor);
  q.Scanner.AddToken("Ignore", "\\s+", kNewTokenColor);
  ARule* input = q.Parser.AddRule("Input", kNewRuleColor);
  ARule* expr = q.Parser.AddRule("Expression", kNewRuleColor);
  ARightSide* s = q.Parser.AddRightSide(*input);
  q.Parser.AddRuleItem(*s, input->ID);
  q.Parser.AddRuleItem(*s, expr->ID);
  q.Parser.AddRightSide(*input);
  q.Parser.AddTokenItem(*q.Parser.AddRightSide(*expr), number->ID);
  s = q.Parser.AddRightSide(*expr);
  q.Parser.AddRuleItem(*s, expr->ID);
  q.Parser.AddTokenItem(*s, add->ID);
  q.Parser.AddRuleItem(*s, expr->ID);
  // The only semantic code of the sample sits on Expression's second side, Expression Add
  // Expression.
  s->Code = {"$$ = $1 + $3;"};
  q.Parser.GlobalCode = {"// helpers"};
}

// select sets the selection before Focus is called; run performs the command and reports whether
// it was accepted.
struct Command {
  const char* name;
  std::function<void(TProjectEditor&)> select;
  std::function<bool(TProjectEditor&)> run;
};

TEST(ProjectEditor, UndoAfterEveryCommandRestoresTheProject) {
  // The Select calls pass rule ID, right side index and item index, with -1 in the places the
  // command does not need; Tokens[2] is Ignore, which no right side uses, so it may be deleted.
  const Command commands[] = {
      {"new token", [](auto&) {}, [](auto& e) { return e.NewToken() != nullptr; }},
      {"delete unused token", [](auto& e) { e.SelectToken(e.Project().Scanner.Tokens[2]->ID); },
       [](auto& e) { return e.DeleteSelectedToken(); }},
      {"move token down", [](auto& e) { e.SelectToken(e.Project().Scanner.Tokens[0]->ID); },
       [](auto& e) { return e.MoveSelectedToken(1, false); }},
      {"move token to the end", [](auto& e) { e.SelectToken(e.Project().Scanner.Tokens[0]->ID); },
       [](auto& e) { return e.MoveSelectedToken(1, true); }},
      {"rename token", [](auto& e) { e.SelectToken(e.Project().Scanner.Tokens[0]->ID); },
       [](auto& e) { return e.RenameSelectedToken("Num") && e.RenameSelectedToken("Numeral"); }},
      {"token expression", [](auto& e) { e.SelectToken(e.Project().Scanner.Tokens[0]->ID); },
       [](auto& e) { return e.SetSelectedTokenExpression("[0-9]") && e.SetSelectedTokenExpression("[0-9]+"); }},
      {"token colour", [](auto& e) { e.SelectToken(e.Project().Scanner.Tokens[1]->ID); },
       [](auto& e) { return e.SetSelectedTokenColor(0x123456); }},
      {"new rule", [](auto&) {}, [](auto& e) { return e.NewRule("Term") != nullptr; }},
      {"new right side", [](auto& e) { e.Select(e.Project().Parser.Rules[1]->ID, -1, -1); },
       [](auto& e) { return e.NewRightSide() != nullptr; }},
      {"add token item", [](auto& e) { e.Select(e.Project().Parser.Rules[0]->ID, 1, -1); },
       [](auto& e) { return e.AddTokenItem(e.Project().Scanner.Tokens[1]->ID); }},
      {"add rule item", [](auto& e) { e.Select(e.Project().Parser.Rules[0]->ID, 1, -1); },
       [](auto& e) { return e.AddRuleItem("expression"); }},
      {"delete item", [](auto& e) { e.Select(e.Project().Parser.Rules[1]->ID, 1, 1); },
       [](auto& e) { return e.DeleteSelection(); }},
      {"delete right side", [](auto& e) { e.Select(e.Project().Parser.Rules[1]->ID, 0, -1); },
       [](auto& e) { return e.DeleteSelection(); }},
      {"delete rule", [](auto& e) { e.Select(e.Project().Parser.Rules[1]->ID, -1, -1); },
       [](auto& e) { return e.DeleteSelection(); }},
      {"move item right", [](auto& e) { e.Select(e.Project().Parser.Rules[1]->ID, 1, 0); },
       [](auto& e) { return e.MoveSelection(1, true); }},
      {"move right side up", [](auto& e) { e.Select(e.Project().Parser.Rules[1]->ID, 1, 2); },
       [](auto& e) { return e.MoveSideOrRule(-1, false); }},
      {"move rule down", [](auto& e) { e.Select(e.Project().Parser.Rules[0]->ID, -1, -1); },
       [](auto& e) { return e.MoveSelection(1, false); }},
      {"rename rule", [](auto& e) { e.Select(e.Project().Parser.Rules[1]->ID, -1, -1); },
       [](auto& e) { return e.RenameSelectedRule("E") && e.RenameSelectedRule("Expr"); }},
      {"rule colour", [](auto& e) { e.Select(e.Project().Parser.Rules[1]->ID, -1, -1); },
       [](auto& e) { return e.SetSelectedRuleColor(0x00FF00); }},
      {"retarget item", [](auto& e) { e.Select(e.Project().Parser.Rules[0]->ID, 0, 1); },
       [](auto& e) { return e.RetargetSelectedItem("Input"); }},
      {"right side code", [](auto& e) { e.Select(e.Project().Parser.Rules[1]->ID, 0, -1); },
       [](auto& e) { return e.SetShownCode("$$") && e.SetShownCode("$$ = $1;\n  // two lines"); }},
      {"global code", [](auto&) {}, [](auto& e) { return e.SetShownCode("int x;"); }},
  };
  // Every command starts from a fresh project, so earlier commands cannot leak into its dump.
  for (const Command& c : commands) {
    SCOPED_TRACE(c.name);
    SilentPrompter p;
    TQuenby q(p);
    TProjectEditor e(q);
    Calculator(e);
    c.select(e);
    // One Focus per command; the last test shows that all edits after one Focus share a single
    // snapshot, which is why two-step commands still leave one undo entry.
    e.Focus();
    const std::string before = Dump(q);
    // Some commands run two edits, such as the double rename; the lowercase "expression" is still
    // accepted as a rule item name.
    ASSERT_TRUE(c.run(e));
    EXPECT_NE(Dump(q), before);
    EXPECT_EQ(q.UndoList.size(), 1u) << "one snapshot per command";
    const std::string after = Dump(q);
    // Undo must land on the dump from before the command and Redo on the dump after it, compared
    // as whole text.
    q.Undo();
    EXPECT_EQ(Dump(q), before);
    q.Redo();
    EXPECT_EQ(Dump(q), after);
  }
}

// Eight refusals give five messages: the two moves past the start and the empty rule name are
// refused without one.
TEST(ProjectEditor, RefusedCommandsLeaveNoUndoStep) {
  RecordingPrompter p;
  TQuenby q(p);
  TProjectEditor e(q);
  Calculator(e);
  const std::string before = Dump(q);
  // Number is used by the right side Expression -> Number.
  e.SelectToken(q.Scanner.Tokens[0]->ID);  // Number is in use
  EXPECT_FALSE(e.DeleteSelectedToken());
  e.Focus();
  EXPECT_FALSE(e.RenameSelectedToken("a-b"));
  // "input" clashes with the rule Input although the case differs.
  EXPECT_FALSE(e.RenameSelectedToken("input"));
  EXPECT_FALSE(e.MoveSelectedToken(-1, false));
  EXPECT_EQ(e.NewRule("bad name"), nullptr);
  EXPECT_EQ(e.NewRule(""), nullptr);
  e.Select(q.Parser.Rules[0]->ID, -1, -1);
  // Renaming a rule to a token name reports the same text as the token check.
  EXPECT_FALSE(e.RenameSelectedRule("Number"));
  EXPECT_FALSE(e.MoveSelection(-1, true));
  EXPECT_EQ(Dump(q), before);
  // Nothing changed and no snapshot was kept, so a refused command leaves no undo step.
  EXPECT_TRUE(q.UndoList.empty());
  EXPECT_EQ(p.messages,
            (std::vector<std::string>{
                "This Token is still in use. Please delete it at parser page first!",
                "Tokenname cannot include spaces or special chars!", "Tokenname cannot be the same as a rule name!",
                "Rulename cannot include spaces or special chars!", "Tokenname cannot be the same as a rule name!"}));
}

TEST(ProjectEditor, OneSnapshotPerFocusAndNoIgnoreTokenOffered) {
  SilentPrompter p;
  TQuenby q(p);
  TProjectEditor e(q);
  Calculator(e);
  e.SelectToken(q.Scanner.Tokens[0]->ID);
  e.Focus();
  // Three renames after one Focus share one snapshot; the next Focus starts a second.
  for (const char* name : {"N", "Nu", "Num"}) e.RenameSelectedToken(name);
  EXPECT_EQ(q.UndoList.size(), 1u);
  e.Focus();
  e.SetSelectedTokenExpression("\\d");
  EXPECT_EQ(q.UndoList.size(), 2u);
  std::vector<std::string> offered;
  // OfferedTokens leaves out the token named Ignore; Number appears under its new name Num.
  for (const AToken* t : e.OfferedTokens()) offered.push_back(t->Name);
  EXPECT_EQ(offered, (std::vector<std::string>{"Num", "Add"}));
}

}  // namespace
}  // namespace ludrix::quenby
