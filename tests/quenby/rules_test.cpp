// Rule, right-side and item operations.
#include <gtest/gtest.h>

#include "quenby/quenby.h"
#include "quenby/quenby_dump.h"

namespace ludrix::quenby {
namespace {

// Dump prints a fixed header line, then the tokens, then one line per rule with its alternatives
// separated by bars.
TEST(QuenbyRules, DeletingKeepsOrderAndRemovesReferences) {
  RecordingPrompter p;
  TQuenby q(p);
  std::int32_t t = q.Scanner.AddToken("t", "t", kNewTokenColor)->ID;
  std::int32_t a = q.Parser.AddRule("A", kNewRuleColor)->ID;
  std::int32_t b = q.Parser.AddRule("B", kNewRuleColor)->ID;
  std::int32_t c = q.Parser.AddRule("C", kNewRuleColor)->ID;
  ARightSide* s = q.Parser.AddRightSide(*q.Parser.Rules[0]);
  q.Parser.AddRuleItem(*s, b);
  q.Parser.AddTokenItem(*s, t);
  q.Parser.AddRuleItem(*s, b);
  q.Parser.AddRuleItem(*q.Parser.AddRightSide(*q.Parser.Rules[0]), c);
  q.Parser.AddTokenItem(*q.Parser.AddRightSide(*q.Parser.Rules[1]), t);
  q.Parser.AddRuleItem(*q.Parser.AddRightSide(*q.Parser.Rules[2]), a);
  EXPECT_EQ(Dump(q),
            "code Java parser LALR(1)\ntoken t = t\n"
            "A -> B t B | C\nB -> t\nC -> A\n");

  // References hold IDs, so the rename shows in A's right side without touching it.
  q.Parser.RenameRule(b, "Bee");
  EXPECT_EQ(Dump(q),
            "code Java parser LALR(1)\ntoken t = t\n"
            "A -> Bee t Bee | C\nBee -> t\nC -> A\n");
  // The only right side of Bee goes, so does Bee and every use of it.
  q.Parser.DeleteRightSide(b, 0);
  EXPECT_EQ(Dump(q),
            "code Java parser LALR(1)\ntoken t = t\n"
            "A -> t | C\nC -> A\n");
  // MoveRule swaps the rule with its neighbour and returns false when that would leave the list,
  // as the second call at the end shows.
  EXPECT_TRUE(q.Parser.MoveRule(a, +1));
  EXPECT_EQ(Dump(q),
            "code Java parser LALR(1)\ntoken t = t\n"
            "C -> A\nA -> t | C\n");
  EXPECT_FALSE(q.Parser.MoveRule(a, +1));
  // Right sides move the same way: index 1 can go up, and index 0 cannot.
  EXPECT_TRUE(q.Parser.MoveRightSide(*q.Parser.Rules[1], 1, -1));
  EXPECT_FALSE(q.Parser.MoveRightSide(*q.Parser.Rules[1], 0, -1));
  EXPECT_EQ(Dump(q),
            "code Java parser LALR(1)\ntoken t = t\n"
            "C -> A\nA -> C | t\n");
  // Removing the only item leaves an empty right side, which Dump prints as "()".
  q.Parser.DeleteItem(*q.Parser.Rules[1]->RightSides[1], 0);
  EXPECT_EQ(Dump(q),
            "code Java parser LALR(1)\ntoken t = t\n"
            "C -> A\nA -> C | ()\n");
  // None of these operations asked anything of the user.
  EXPECT_TRUE(p.messages.empty());
}

// Rule names must be identifier-like, and lookups by name ignore case. A rename is refused only
// when it matches a token name exactly. Each refusal reports one message, in call order.
TEST(QuenbyRules, NameChecksAndLookUps) {
  RecordingPrompter p;
  TQuenby q(p);
  q.Scanner.AddToken("Num", "\\d", kNewTokenColor);
  EXPECT_EQ(q.Parser.AddRule("bad name", kNewRuleColor), nullptr);
  std::int32_t r = q.Parser.AddRule("Expr", kNewRuleColor)->ID;
  EXPECT_EQ(q.Parser.FindRuleByName("EXPR")->ID, r);
  EXPECT_EQ(q.Parser.FindRuleByName("Exp"), nullptr);
  EXPECT_FALSE(q.Parser.RenameRule(r, "Num"));
  EXPECT_TRUE(q.Parser.RenameRule(r, "NUM"));  // only an exact token name is refused
  EXPECT_FALSE(q.Parser.RenameRule(r, "a+b"));
  EXPECT_EQ(q.Parser.Rules[0]->Name, "NUM");
  EXPECT_EQ(p.messages, (std::vector<std::string>{"Rulename cannot include spaces or special chars!",
                                                  "Tokenname cannot be the same as a rule name!",
                                                  "Rulename cannot include spaces or special chars!"}));
}

}  // namespace
}  // namespace ludrix::quenby
