// Reading the grammar notation (rules, quotes, ranges, comments), the
// order of alternatives, validation texts and the model operations.
#include <gtest/gtest.h>

#include "grammar/grammar.h"
#include "grammar/grammar_dump.h"

namespace ludrix::grammar {
namespace {

// Parses into a fresh grammar and returns the dump, where rules are joined by "; " and
// alternatives by " | ", so each case compares a single line.
std::string Read(const std::string& text) {
  TGrammar g;
  g.ParseGrammar(text);
  return Dump(g);
}

TEST(GrammarText, ReadingRules) {
  struct Case {
    const char* text;
    const char* dump;
  };
  // The dumps show what reading does: an unquoted word becomes a terminal unless a rule defines
  // it, a trailing bar adds EPSILON, "..." fills the characters between its neighbours, or gives
  // "()" when nothing lies between or a side is missing, duplicate alternatives collapse, rules of
  // one name merge, and alternatives are reordered ("'x' S | 'y'" dumps 'y' first).
  const Case cases[] = {
      {"", ""},
      {"S -> 'a' S 'b' |", "S -> 'a' S 'b' | EPSILON"},
      {"S -> A 'x' A -> 'y'", "S -> A 'x'; A -> 'y'"},
      {"S -> a | b", "S -> 'a' | 'b'"},
      {"S -> a | b\na -> 'c'", "S -> 'b' | a; a -> 'c'"},
      {"S -> 'a' | ... | 'd'", "S -> 'a' | 'b' | 'c' | 'd'"},
      {"D -> 0|1|...|4", "D -> '0' | '1' | '2' | '3' | '4'"},
      {"S -> 'a' | ... | 'b'", "S -> 'a' | 'b' | ()"},
      {"S -> ... | 'b'", "S -> 'b' | ()"},
      {"S -> 'a' | 'a'", "S -> 'a'"},
      {"S -> 'a'\nT -> 'x'\nS -> 'b'", "S -> 'a' | 'b'; T -> 'x'"},
      {"% S -> 'a'\nT -> 'b'", "T -> 'b'"},
      {"  % S -> 'a'", "% S -> 'a'"},
      {"S -> A 'b' 'c' | A A | 'a'\nA -> 'z'", "S -> A 'b' 'c' | 'a' | A A; A -> 'z'"},
      {"S -> 'x' S | 'y'", "S -> 'y' | 'x' S"},
      {"S -> S 'x' | 'y' | 'w'", "S -> 'w' | 'y' | S 'x'"},
      {"S -> EPSILON | 'a' | S S", "S -> 'a' | S S | EPSILON"},
      {"S -> 'a b' | '->' | '|'", "S -> '->' | 'a b' | '|'"},
      {"S -> 'a'b", "S -> 'a' 'b'"},
      {"S ->\t'a'\r\n  | 'b'", "S -> 'a' | 'b'"},
      {"S -> 'it\\'s'", "S -> 'it\\'s'"},
      {"-> 'a' S -> 'b'", "S -> 'b'"},
      {"S -> 'a' A\nA -> 'a' |", "S -> 'a' A; A -> 'a' | EPSILON"},
      {"S -> 'S'", "S -> 'S'"},
      {"S -> 'a' | 'é' | ... | 'ë'", "S -> 'a' | 'é' | 'ê' | 'ë'"},
  };
  // The source text is printed on failure because different cases can produce the same dump.
  for (const auto& c : cases) EXPECT_EQ(Read(c.text), c.dump) << c.text;
}

// Texts the reader would turn into rules nobody wrote: each is a fault of
// the text at its line, which validation reports before anything else.
TEST(GrammarText, TextFaults) {
  using E = GrammarTextError;
  struct Case {
    const char* text;
    GrammarTextError error;
    int line;
  };
  // TextStatus holds only the first fault, with its line counted from 1 and CRLF counted as one
  // break; in the last case the open quote on line three goes unreported. A quote left open on a
  // comment line is no fault.
  const Case cases[] = {
      {"S -> 'a' S 'b' |\nT -> 'x' T -> 'y'", E::kNone, 0},
      {"S -> '->' | '|' | 'it\\'s'", E::kNone, 0},
      {"% -> 'a\nS -> 'a'", E::kNone, 0},
      {"S -> a\n  | b", E::kNone, 0},
      {"-> -> | |", E::kNoRuleName, 1},
      {"S -> a\n-> b", E::kNoRuleName, 2},
      {"S -> a\n\t -> b", E::kNoRuleName, 2},
      {"S -> -> a", E::kNoRuleName, 1},
      {"S -> 'a\nT -> 'b'", E::kUnterminatedQuote, 1},
      {"S -> a\nT -> 'b' | 'c", E::kUnterminatedQuote, 2},
      {"S -> a\nEPSILON -> b", E::kEpsilonRuleName, 2},
      {"S -> 'a' EPSILON -> b", E::kEpsilonRuleName, 1},
      {"S -> 'EPSILON' | a", E::kEpsilonTerminal, 1},
      {"S -> a\r\n-> b\r\nT -> 'c", E::kNoRuleName, 2},
  };
  for (const auto& c : cases) {
    TGrammar g;
    g.ParseGrammar(c.text);
    EXPECT_EQ(g.TextStatus, (GrammarTextStatus{c.error, c.line})) << c.text;
    std::string err;
    // For a faulty text, Validate fails with the text status's own message, which starts with
    // "Line N: ", before any rule check.
    if (c.error != E::kNone) {
      EXPECT_FALSE(g.Validate(&err)) << c.text;
      EXPECT_EQ(err, g.TextStatus.Text()) << c.text;
      EXPECT_EQ(err.rfind("Line " + std::to_string(c.line) + ": ", 0), 0u) << err;
    }
  }
  // EPSILON never becomes a rule or a nonterminal of one.
  EXPECT_EQ(Read("S -> a\nEPSILON -> b | EPSILON"), "S -> 'a'");
  // A text of only arrows and bars is a kNoRuleName fault and also leaves no rules.
  EXPECT_EQ(Read("-> -> | |"), "");
}

// The text each grammar writes must read back to the same dump, including a spaced terminal and a
// trailing bar.
TEST(GrammarText, TextRoundTrip) {
  const char* texts[] = {"S -> 'a' S 'b' | EPSILON", "E -> E '+' T | T\nT -> T '*' F | F\nF -> '(' E ')' | 'id'",
                         "S -> 'if then' S | 'x' A\nA -> S A |"};
  for (const char* text : texts) {
    TGrammar g;
    g.ParseGrammar(text);
    TGrammar h;
    h.ParseGrammar(g.Text());
    EXPECT_EQ(Dump(h), Dump(g)) << text;
  }
}

TEST(GrammarText, Validation) {
  struct Case {
    const char* text;
    bool valid;
    std::vector<std::string> messages;  // the warnings, then the error
  };
  // Warnings alone keep a grammar valid; B used only by A in the last case draws none, since A is
  // used by S.
  const Case cases[] = {
      {"", false, {"No start symbol defined!"}},
      {"S -> 'a'", true, {}},
      {"S -> 'a'\nT -> 'b'\nU -> T", true, {"Warning: Symbol T never used!", "Warning: Symbol U never used!"}},
      {"S -> A B\nA -> 'a'\nB -> A", true, {}},
  };
  for (const auto& c : cases) {
    RecordingPrompter p;
    TGrammar g(&p);
    g.ParseGrammar(c.text);
    std::string err;
    std::vector<std::string> said;
    EXPECT_EQ(g.Validate(&err, &said), c.valid) << c.text;
    EXPECT_EQ(err.empty(), c.valid) << c.text;
    if (!err.empty()) said.push_back(err);
    EXPECT_EQ(said, c.messages) << c.text;
    // Validate only hands back its texts; nothing reaches the prompter.
    EXPECT_TRUE(p.messages.empty()) << "the check itself says nothing";
  }
  // Reading makes every unknown word a terminal, so an undefined
  // nonterminal comes from an edit of the rules.
  RecordingPrompter p;
  TGrammar g(&p);
  g.ParseGrammar("S -> A\nA -> 'a'");
  ARightSide& side = g.AddRightSide(g.Rules[0]);
  // A true second argument adds the name as a nonterminal, as the dumps here and in
  // ModelOperations show.
  g.AddSymbol(side, true, "X");
  g.AddSymbol(side, true, "Y");
  g.AddSymbol(g.AddRightSide(g.Rules[1]), true, "A");  // a self-reference is fine
  std::string err;
  EXPECT_FALSE(g.Validate(&err));
  // The undefined X fails validation with the warning text as the error; Y is not reported, and A
  // referring to itself adds no message.
  EXPECT_EQ(err, "Warning: Symbol X never defined!");
  // Called with no outputs, Validate still reports failure by its result alone.
  EXPECT_FALSE(g.Validate());
  EXPECT_TRUE(p.messages.empty());
}

TEST(GrammarText, ModelOperations) {
  TGrammar g;
  g.ParseGrammar("S -> 'a' S 'if then' | A\nA -> 'a' | EPSILON");
  // "a" occurs twice but is listed once.
  EXPECT_EQ(g.Terminals(), (std::vector<std::string>{"a", "if then"}));
  EXPECT_TRUE(g.HasSpacedTerminal());
  // Terminals are quoted and every item ends with a space, so the text has a trailing space.
  EXPECT_EQ(TGrammar::RightSideText(g.Rules[0].RightSides[0]), "'a' S 'if then' ");
  g.RenameTerminal("a", "b");
  g.RenameNonterminal("A", "B");
  EXPECT_EQ(Dump(g), "S -> 'b' S 'if then' | B; B -> 'b' | EPSILON");
  // Renaming a nonterminal also updates RuleName on its rule's right sides.
  EXPECT_EQ(g.Rules[1].RightSides[0].RuleName, "B");
  ARule& r = g.AddRule("C");
  ARightSide& side = g.AddRightSide(r);
  // A non-terminal with an empty name leaves no trace in the dump, which shows only S.
  g.AddSymbol(side, false, "");
  g.AddSymbol(side, true, "S");
  EXPECT_EQ(Dump(g), "S -> 'b' S 'if then' | B; B -> 'b' | EPSILON; C -> S");
}

}  // namespace
}  // namespace ludrix::grammar
