// The statuses of the grammar checks: the id and subject each check
// reports, the English text the command line prints, the text built from a
// window's own pieces, and the lines of the grammar text a status marks.
#include "grammar/grammar_status.h"

#include <gtest/gtest.h>

#include "grammar/grammar.h"

namespace ludrix::grammar {
namespace {

TEST(GrammarStatus, ChecksReportIdSubjectAndTheirText) {
  struct Case {
    const char* grammar;
    const char* sentence;  // tokenised when not null
    bool regularity;       // CheckRegular instead of Validate
    GrammarMessage id;
    const char* subject;
    const char* text;
  };
  const Case cases[] = {
      {"", nullptr, false, GrammarMessage::kNoStartSymbol, "", "No start symbol defined!"},
      {"S -> 'a'", "ab", false, GrammarMessage::kUndefinedCharacters, "",
       "Some characters in input are not defined in grammar!"},
      {"S -> 'a' S 'b'", nullptr, true, GrammarMessage::kNotRegular, "S -> 'a' S 'b' ",
       "Rule:S -> 'a' S 'b'  is not regular!"},
      {"S -> 'a' S | S 'b'", nullptr, true, GrammarMessage::kWrongSide, "S -> 'a' S ",
       "Rule:S -> 'a' S  nonterminal on wrong side!"},
      {"S -> 'a' S | 'b'", nullptr, false, GrammarMessage::kNone, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grammar);
    TGrammar g;
    g.ParseGrammar(c.grammar);
    GrammarStatus status;
    std::string text;
    bool ok;
    if (c.sentence) {
      ok = g.TokenizeInput(c.sentence, &status);
      EXPECT_EQ(g.TokenizeInput(c.sentence, &text), ok);
    } else if (c.regularity) {
      ok = g.CheckRegular(&status);
      EXPECT_EQ(g.CheckRegular(&text), ok);
    } else {
      ok = g.Validate(&status, nullptr);
      EXPECT_EQ(g.Validate(&text), ok);
    }
    EXPECT_EQ(ok, c.id == GrammarMessage::kNone);
    EXPECT_EQ(status.id, c.id);
    EXPECT_EQ(status.subject, c.subject);
    EXPECT_EQ(status.Text(), c.text);
    EXPECT_EQ(text, c.text);
  }
  // Reading makes every unknown word a terminal: an undefined nonterminal
  // comes from an edit of the rules.
  {
    TGrammar g;
    g.ParseGrammar("S -> 'a'");
    g.AddSymbol(g.AddRightSide(g.Rules[0]), true, "X");
    GrammarStatus status;
    EXPECT_FALSE(g.Validate(&status, nullptr));
    EXPECT_EQ(status.id, GrammarMessage::kNeverDefined);
    EXPECT_EQ(status.Text(), "Warning: Symbol X never defined!");
  }
  // A derivation reports the tokenizer's status, nothing when only the
  // parse fails.
  TGrammar g;
  g.ParseGrammar("S -> 'a' S 'b' | EPSILON");
  GrammarStatus status;
  EXPECT_FALSE(g.DeriveLeftmost("ac", &status));
  EXPECT_EQ(status.id, GrammarMessage::kUndefinedCharacters);
  status = {};
  EXPECT_FALSE(g.DeriveRightmost("aab", &status));
  EXPECT_TRUE(status.ok());
}

TEST(GrammarStatus, WarningsAndTranslatedPieces) {
  TGrammar g;
  g.ParseGrammar("S -> 'a'\nA -> 'b'\nB -> A");
  std::vector<GrammarStatus> warnings;
  std::vector<std::string> texts;
  ASSERT_TRUE(g.Validate(nullptr, &warnings));
  ASSERT_TRUE(g.Validate(nullptr, &texts));
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].id, GrammarMessage::kNeverUsed);
  EXPECT_EQ(warnings[0].subject, "A");
  EXPECT_EQ(texts, (std::vector<std::string>{"Warning: Symbol A never used!", "Warning: Symbol B never used!"}));

  GrammarMessageTexts german;
  german.warning_symbol = "Warnung: Symbol ";
  german.never_used = " nie benutzt!";
  german.rule = "Regel: ";
  german.not_regular = " ist nicht regulär!";
  EXPECT_EQ(warnings[1].Text(german), "Warnung: Symbol B nie benutzt!");
  EXPECT_EQ((GrammarStatus{GrammarMessage::kNotRegular, "S -> A "}).Text(german), "Regel: S -> A  ist nicht regulär!");
}

TEST(GrammarStatus, LinesOfAStatus) {
  const std::string text =
      "% A -> comment\n"
      "S -> A 'b' | 'x'A\n"
      "A -> 'a'\n"
      "  | B\n"
      "AB -> A\n"
      "C -> 'c'";
  struct Case {
    GrammarStatus status;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {{GrammarMessage::kNeverDefined, "A"}, {1, 2, 4}},  // used (and defined) as a word, not in AB or a comment
      {{GrammarMessage::kNeverUsed, "A"}, {2}},           // only where it is defined
      {{GrammarMessage::kNeverDefined, "B"}, {3}},       {{GrammarMessage::kNeverUsed, "C"}, {5}},
      {{GrammarMessage::kNoStartSymbol, ""}, {}},        {{GrammarMessage::kNotRegular, "S -> A "}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status.Text());
    EXPECT_EQ(StatusLines(text, c.status), c.lines);
  }
}

}  // namespace
}  // namespace ludrix::grammar
