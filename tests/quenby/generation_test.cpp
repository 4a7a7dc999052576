// The steps before code is written: LL(1) checks, default code, the ignore
// question, code rewriting and action numbering.
#include <gtest/gtest.h>

#include <sstream>

#include "quenby/compiler_generation.h"

namespace ludrix::quenby {
namespace {

// Rules as "Name: alt | alt" with symbols separated by spaces; a symbol is
// a token when a token of that name exists.  "Input: Input Expression |"
// has an empty second alternative.
void Grammar(TQuenby& q, const std::vector<std::string>& tokens, const std::vector<std::string>& rules) {
  // Each token is registered with its own name as its expression; tokens go in before any rule
  // body is read so that the lookup below can tell tokens from rules.
  for (const std::string& t : tokens) q.Scanner.AddToken(t, t, kNewTokenColor);
  // All rule names are added before any body is parsed, so a body may name a rule defined later,
  // and Rules[ri] below lines up with rules[ri].
  for (const std::string& r : rules) q.Parser.AddRule(r.substr(0, r.find(':')), kNewRuleColor);
  for (size_t ri = 0; ri < rules.size(); ++ri) {
    // The appended bar closes the last alternative: "Input: Input Expression |" becomes " Input
    // Expression ||", whose two bars give the alternative "Input Expression" and an empty one.
    std::string body = rules[ri].substr(rules[ri].find(':') + 1) + "|";
    size_t start = 0;
    for (size_t bar = body.find('|'); bar != std::string::npos; start = bar + 1, bar = body.find('|', start)) {
      ARightSide& side = *q.Parser.AddRightSide(*q.Parser.Rules[ri]);
      std::istringstream symbols(body.substr(start, bar - start));
      for (std::string s; symbols >> s;) {
        // A name is looked up as a token first, so a name that is both a token and a rule becomes
        // a token item.
        if (AToken* t = q.Scanner.FindTokenByName(s)) {
          q.Parser.AddTokenItem(side, t->ID);
        } else {
          q.Parser.AddRuleItem(side, q.Parser.FindRuleByName(s)->ID);
        }
      }
    }
  }
}

// An empty expected log means the grammar passes; otherwise the log holds the headline, a blank
// line and one line per clashing pair of alternatives.
TEST(QuenbyGeneration, LL1Checks) {
  struct Case {
    std::vector<std::string> tokens, rules, log;
  } cases[] = {
      {{"a", "b"}, {"S: A b", "A: a |"}, {}},
      {{"a"},
       {"S: a S | a"},
       {"LL(1) condition 1 not fulfilled, check your grammar in Tarnik!", "",
        "FIRST (\"a\" S) intersected with FIRST (\"a\") is not an empty set!"}},
      {{"a"},
       {"S: A a", "A: a |"},
       {"LL(1) condition 2 not fulfilled, check your grammar in Tarnik!", "",
        "FIRST (A) intersected with FOLLOW (A) is not an empty set!"}},
      // Left recursion with an empty alternative.
      {{"Number"},
       {"Input: Input Expression |", "Expression: Number"},
       {"LL(1) condition 2 not fulfilled, check your grammar in Tarnik!", "",
        "FIRST (Input) intersected with FOLLOW (Input) is not an empty set!"}},
      // Every pair is reported, two empty alternatives too.
      {{"a", "b"},
       {"S: a | a b | a S", "T: |"},
       {"LL(1) condition 1 not fulfilled, check your grammar in Tarnik!", "",
        "FIRST (\"a\") intersected with FIRST (\"a\" \"b\") is not an empty set!",
        "FIRST (\"a\") intersected with FIRST (\"a\" S) is not an empty set!",
        "FIRST (\"a\" \"b\") intersected with FIRST (\"a\" S) is not an empty set!",
        "FIRST (EPSILON) intersected with FIRST (EPSILON) is not an empty set!"}},
  };
  for (const Case& c : cases) {
    SilentPrompter p;
    TQuenby q(p);
    Grammar(q, c.tokens, c.rules);
    TCompilerGenerator gen(q);
    // In the third case A can derive the empty word and S: A a puts "a" into FOLLOW(A), while
    // FIRST(A) is {a} as well, hence condition 2.
    EXPECT_EQ(gen.CheckLL1(), c.log.empty()) << c.rules[0];
    EXPECT_EQ(gen.Log, c.log) << c.rules[0];
  }
}

TEST(QuenbyGeneration, LeftRecursionGeneratesNothingUnderLL1) {
  RecordingPrompter p;
  TQuenby q(p);
  Grammar(q, {"Number", "IGNORE"}, {"Input: Input Expression |", "Expression: Number"});
  q.CodeType = "C#";
  q.ParserType = "LL(1)";
  TCompilerGenerator gen(q);
  // With LL(1) chosen, CreateCompiler yields no source for the left-recursive grammar, and its log
  // opens with the same headline CheckLL1 writes.
  EXPECT_EQ(gen.CreateCompiler("x"), std::nullopt);
  EXPECT_EQ(gen.Log[0], "LL(1) condition 2 not fulfilled, check your grammar in Tarnik!");
}

TEST(QuenbyGeneration, DefaultCode) {
  struct Case {
    TargetLanguage target;
    std::vector<std::string> empty_start, three_items;
  } cases[] = {
      {TargetLanguage::CSharp, {"$$ = \"\";", "//Output.WriteLine($$);"}, {"$$ = $1 + $2 + $3;"}},
      {TargetLanguage::Java, {"$$ = \"\";", "//Output.WriteLine($$);"}, {"$$ = $1 + $2 + $3;"}},
      {TargetLanguage::Delphi, {"$$ := '';", "//Output.WriteLine($$);"}, {"$$ := $1 + $2 + $3;"}},
      {TargetLanguage::Scheme, {"(set! $$ \"\")", ";(display $$)"}, {"(set! $$ (string-append $1 $2 $3 ))"}},
  };
  for (const Case& c : cases) {
    RecordingPrompter p;
    TQuenby q(p);
    // Right sides are S.0 empty, S.1 "a T", T.0 "a a a" and T.1 "a"; only T.1 ends up with
    // non-blank code, so three sides get defaults.
    Grammar(q, {"a"}, {"S: | a T", "T: a a a | a"});
    // Code is left alone when any of its lines has text, even if another line is blank.
    q.Parser.Rules[1]->RightSides[1]->Code = {"  ", "keep"};
    q.Parser.Rules[0]->RightSides[1]->Code = {" \t"};  // blank counts as empty
    TCompilerGenerator gen(q);
    // The return value counts the filled sides; the whole fill is one undo snapshot and one
    // message that carries the count.
    EXPECT_EQ(gen.FillDefaultCode(c.target), 3);
    EXPECT_EQ(q.Parser.Rules[0]->RightSides[0]->Code, c.empty_start);
    // A side with three items gets $1 to $3 joined in the target's own syntax.
    EXPECT_EQ(q.Parser.Rules[1]->RightSides[0]->Code, c.three_items);
    EXPECT_EQ(q.Parser.Rules[1]->RightSides[1]->Code, (std::vector<std::string>{"  ", "keep"}));
    EXPECT_EQ(q.UndoList.size(), 1u);
    EXPECT_EQ(p.messages,
              (std::vector<std::string>{"(3) yet undefined S-Attributes have been created automatically!"}));
    // Everything has code now: no snapshot, no message.
    EXPECT_EQ(gen.FillDefaultCode(c.target), 0);
    EXPECT_EQ(q.UndoList.size(), 1u);
    EXPECT_EQ(p.messages.size(), 1u);
  }
}

// The question comes once per project: the first call gets no Yes, so nothing is added, and the
// second call asks nothing.
TEST(QuenbyGeneration, IgnoreQuestionOncePerProject) {
  RecordingPrompter p;
  TQuenby q(p);
  TCompilerGenerator gen(q);
  gen.OfferIgnoreToken();
  gen.OfferIgnoreToken();
  EXPECT_EQ(p.questions.size(), 1u);
  EXPECT_EQ(q.Scanner.Tokens.size(), 0u);
  gen.ResetProject();
  // After ResetProject the question is asked again, and the queued Yes adds the IGNORE token with
  // a whitespace expression.
  p.answers.push_back(Answer::Yes);
  gen.OfferIgnoreToken();
  ASSERT_EQ(q.Scanner.Tokens.size(), 1u);
  EXPECT_EQ(q.Scanner.Tokens[0]->Name, "IGNORE");
  EXPECT_EQ(q.Scanner.Tokens[0]->Expression, "[\\s\\r\\n\\t]+");
  EXPECT_EQ(q.Scanner.Tokens[0]->Color, 0xE1FFFFu);
  gen.ResetProject();
  // An existing IGNORE token suppresses the question, so the count stays at the two questions
  // asked before.
  gen.OfferIgnoreToken();  // there is one now
  EXPECT_EQ(p.questions.size(), 2u);
}

TEST(QuenbyGeneration, ActionCodeAndNumbering) {
  // "$$" becomes "__" and "$n" becomes "_n" for any number of digits, $0 included.
  EXPECT_EQ(RewriteActionCode("$$ = $12 + $1 + $100 + $0;"), "__ = _12 + _1 + _100 + _0;");
  SilentPrompter p;
  TQuenby q(p);
  Grammar(q, {"a", "b"}, {"S: T a", "T: | a b T | b"});
  // Actions are numbered over all right sides in order from 1: S's side is 1, T's empty side 2, "a
  // b T" 3 and "b" 4.
  GenerationPlan plan = TCompilerGenerator(q).Plan();
  ASSERT_EQ(plan.rules.size(), 2u);
  EXPECT_EQ(plan.action_count, 4);
  EXPECT_EQ(plan.rules[1].empty_action, 2);
  EXPECT_EQ(plan.rules[1].alternatives[1].action, 3);
  // FIRST(T a) is {a, b}: T may start with a or b, or be empty and let the a follow; IDs 0 and 1
  // are the order in which the tokens were added.
  EXPECT_EQ(plan.rules[0].alternatives[0].first_tokens, (std::vector<int>{0, 1}));
  // The C# rule T: the empty alternative is the default branch, each other
  // alternative tests its FIRST terminals.
  std::string cs = GenerateCSharp(q, plan);
  // Each non-empty alternative of T reads its items into _1, _2 and so on in order, recursing into
  // Rule_T for the rule item, then passes them to its action.
  EXPECT_NE(cs.find("     public string Rule_T () {\n"
                    "        if (Token == t_a) { string _1 = ReadToken(t_a); string _2 = ReadToken(t_b); string _3 = "
                    "Rule_T(); return Action3(_1,_2,_3);}\n"
                    "        if (Token == t_b) { string _1 = ReadToken(t_b); return Action4(_1);}\n"
                    "        return Action2();\n     }\n"),
            std::string::npos)
      << cs;
  // A side without code gets an action that returns the empty string.
  EXPECT_NE(cs.find("     public string Action2 () { return \"\"; }\n"), std::string::npos);
}

TEST(CompilerTemplate, SectionsReplaceLinesOrTextAndAreNotScannedAgain) {
  const std::map<std::string, std::string> sections = {
      {"lines", "one\ntwo\n"}, {"none", ""}, {"name", "Start"}, {"code", "x = @name@;\n"}};
  struct Case {
    std::string text;
    std::string expanded;
  };
  // A section that fills its whole line replaces the line with its newline; "lines" already ends
  // in a newline, so no blank line is added.
  const Case cases[] = {
      {"a\n@lines@\nb\n", "a\none\ntwo\nb\n"},
      // An empty section leaves no empty line behind.
      {"a\n@none@\nb\n", "a\nb\n"},
      {"@none@\n@lines@\n", "one\ntwo\n"},
      {"  Rule_@name@();\n", "  Rule_Start();\n"},
      {"@name@@name@\n", "StartStart\n"},
      // Inserted user code keeps its "@".
      {"@code@\n", "x = @name@;\n"},
      // Unknown names and single "@" stay as they are.
      {"a @ b @other@ @name@\n", "a @ b @other@ Start\n"},
      {"mail@host\n@", "mail@host\n@"},
  };
  // Expansion is a single pass: text taken from a section is never searched for further names, and
  // an "@" pair around an unknown name stays literal.
  for (const Case& c : cases) EXPECT_EQ(ExpandTemplate(c.text, sections), c.expanded) << c.text;
}

}  // namespace
}  // namespace ludrix::quenby
