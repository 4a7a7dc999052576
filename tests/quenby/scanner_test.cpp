// Tokens, names and the scanning rule.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <gtest/gtest.h>
#include <pcre2.h>

#include <ctime>
#include <random>

#include "common/replace_all.h"
#include "quenby/quenby.h"
#include "quenby/token_names.h"

namespace ludrix::quenby {
namespace {

struct Tok {
  std::string name, expression;
};

// Builds a fresh project for each call, adds the tokens in the given order (the order decides
// ties), scans without reporting, and turns each accepted token into "Name:Text". Token codes
// start at 100 for the first token in Tokens, so code 101 names Tokens[1]. The result flag goes to
// ok only when a pointer is passed.
std::vector<std::string> Scan(const std::vector<Tok>& tokens, const std::string& input, bool* ok = nullptr) {
  SilentPrompter p;
  TQuenby q(p);
  for (const Tok& t : tokens) q.Scanner.AddToken(t.name, t.expression, kNewTokenColor);
  std::vector<ATestToken> out;
  // The false keeps the prompter silent; the Reports test shows that true sends a message on
  // success and on failure.
  bool result = q.Scanner.ScanAll(input, false, &out);
  if (ok) *ok = result;
  std::vector<std::string> lines;
  for (const ATestToken& t : out) lines.push_back(q.Scanner.Tokens[t.TokenCode - 100]->Name + ":" + t.Text);
  return lines;
}

// The longest match wins, whatever the order. On equal length the earlier token wins: "if" is Id
// when Id comes first and If when If comes first, but "iffy" is always Id (4 characters against
// 2). "Ignore" and "IGNORE" tokens match but do not show in the output. An empty match never
// counts: a* on "b" fails, and on "bab" B takes each b. A trailing "\n" or "\r\n" needs no token.
// On "12x" the scan fails but keeps "Number:12".
TEST(QuenbyScanner, LongestMatchWithTiesToTheEarlierToken) {
  struct Case {
    std::vector<Tok> tokens;
    std::string input;
    bool ok;
    std::vector<std::string> expected;
  } cases[] = {
      {{{"Id", "[a-z]+"}, {"If", "if"}}, "if", true, {"Id:if"}},
      {{{"If", "if"}, {"Id", "[a-z]+"}}, "if", true, {"If:if"}},
      {{{"If", "if"}, {"Id", "[a-z]+"}}, "iffy", true, {"Id:iffy"}},
      {{{"A", "a*"}}, "b", false, {}},
      {{{"A", "a*"}, {"B", "b"}}, "bab", true, {"B:b", "A:a", "B:b"}},
      {{{"Number", "\\d+"}, {"Add", "\\+"}, {"Ignore", "\\s+"}}, "12 + 3", true, {"Number:12", "Add:+", "Number:3"}},
      {{{"Number", "\\d+"}, {"IGNORE", "\\s+"}}, "1 ", true, {"Number:1"}},
      {{{"Number", "\\d+"}}, "", true, {}},
      {{{"Number", "\\d+"}}, "12\r\n", true, {"Number:12"}},
      {{{"Number", "\\d+"}}, "12\n", true, {"Number:12"}},
      {{{"Number", "\\d+"}}, "12x", false, {"Number:12"}},
      // Alternation inside the group: the anchor covers every branch.
      {{{"W", "ab|b"}}, "bab", true, {"W:b", "W:ab"}},
  };
  // The expected list is checked on failing cases too, so tokens accepted before the failure must
  // be kept.
  for (const Case& c : cases) {
    bool ok = false;
    EXPECT_EQ(Scan(c.tokens, c.input, &ok), c.expected) << c.input;
    EXPECT_EQ(ok, c.ok) << c.input;
  }
}

// The success report lists (Name, "text") pairs with control characters escaped, so the tab shows
// as \t. The failure report quotes the rest of the input from the failing position, cut to 50
// characters: "1" plus 60 x's gives "1" plus 49 x's.
TEST(QuenbyScanner, Reports) {
  RecordingPrompter p;
  TQuenby q(p);
  q.Scanner.AddToken("Word", "[a-z]+", kNewTokenColor);
  q.Scanner.AddToken("Space", "[ \\t]+", kNewTokenColor);
  EXPECT_TRUE(q.Scanner.ScanAll("ab\tc", true));
  // Space matches only blanks and tabs, so the scan stops at "1" after "ab ".
  EXPECT_FALSE(q.Scanner.ScanAll("ab 1" + std::string(60, 'x'), true));
  ASSERT_EQ(p.messages.size(), 2u);
  EXPECT_EQ(p.messages[0], "Scanning successfully complete.\n\n((Word, \"ab\"),(Space, \"\\t\"),(Word, \"c\"))");
  EXPECT_EQ(p.messages[1], "Scanning could not complete. No matching token found at:\n\n1" + std::string(49, 'x'));
  // With an error string the failure goes there and the prompter hears nothing.
  std::string err;
  EXPECT_FALSE(q.Scanner.ScanAll("ab 1", true, nullptr, nullptr, &err));
  EXPECT_EQ(err, "Scanning could not complete. No matching token found at:\n\n1");
  EXPECT_EQ(p.messages.size(), 2u);
  // "(" cannot compile, so every later step hits a regular-expression error.
  q.Scanner.AddToken("Bad", "(", kNewTokenColor);
  p.messages.clear();
  ATestToken t = q.Scanner.ScanStep("ab");
  // -1 marks a broken expression, unlike 0 for no match (used in the linear test below).
  EXPECT_EQ(t.TokenCode, -1);
  ASSERT_EQ(p.messages.size(), 1u);
  // The reason text comes from the regular-expression library, so only the start of the message is
  // checked; rfind at 0 returns 0 only for a prefix.
  EXPECT_EQ(p.messages[0].rfind("RegExp error in Token Bad.\nExpression: (\nReason: ", 0), 0u) << p.messages[0];
  // Even with reporting off, the compile error goes to err with the same text the prompter got,
  // and the prompter hears nothing new.
  EXPECT_FALSE(q.Scanner.ScanAll("ab", false, nullptr, nullptr, &err));
  EXPECT_EQ(err, p.messages[0]);
  EXPECT_EQ(p.messages.size(), 1u);
  EXPECT_EQ(EscapeControls("a\r\nb\rc\nd\t"), "a\\r\\nb\\rc\\nd\\t");
}

// TokenIdentifier prefixes "t_", puts "T" before a leading digit, turns each byte of a multibyte
// character and each comma or @ into an underscore (a two-byte letter gives two), and lowercases
// only the exact name IGNORE.
TEST(QuenbyScanner, NamesAndLiterals) {
  AToken t;
  struct {
    std::string name, identifier;
  } ids[] = {{"1st", "t_T1st"},
             {"\xC3\xBC"
              "ber",
              "t___ber"},
             {"a,b@c", "t_a_b_c"},
             {"IGNORE", "t_ignore"},
             {"Ignore2", "t_Ignore2"}};
  for (const auto& c : ids) {
    t.Name = c.name;
    EXPECT_EQ(TokenIdentifier(t), c.identifier) << c.name;
  }
  // Hyphens, spaces, dots, apostrophes and several non-ASCII signs and letters are rejected;
  // commas, @, underscores, digits and some non-ASCII letters pass.
  for (std::string bad : {"a-b", "a b", "x.y", "a\xC2\xA7",
                          "stra\xC3\x9F"
                          "e",
                          "deg\xC2\xB0", "a\xC2\xB4", "q'"}) {
    EXPECT_FALSE(IsValidName(bad)) << bad;
  }
  for (std::string good : {"", "a_b", "a,b", "a@b",
                           "\xC3\xA7"
                           "a",
                           "x1"})
    EXPECT_TRUE(IsValidName(good)) << good;

  // Each literal is the pattern wrapped in "^(...)" and escaped for the target's string syntax:
  // Java escapes quotes and backslashes, Delphi only doubles single quotes, Scheme leaves single
  // quotes alone.
  EXPECT_EQ(PatternLiteral("\"[^\"]*\"\\d", TargetLanguage::Java), "^(\\\"[^\\\"]*\\\"\\\\d)");
  EXPECT_EQ(PatternLiteral("\"[^\"]*\"\\.", TargetLanguage::Delphi), "^(\"[^\"]*\"\\.)");
  EXPECT_EQ(PatternLiteral("'x'", TargetLanguage::Delphi), "^(''x'')");
  EXPECT_EQ(PatternLiteral("'x'", TargetLanguage::Scheme), "^('x')");
}

// Free Pascal's \w, \d and \s are ASCII: the Delphi pattern spells them
// out, and must match what the pattern itself matches with Unicode classes.
TEST(QuenbyScanner, DelphiShorthandClassesAreSpelledOut) {
  // The literal is already wrapped, and PCRE2_ANCHORED pins it to the start; the match also has to
  // reach the end of the text, so a prefix match counts as no match.
  auto matches = [](const std::string& pattern, const std::string& text) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | PCRE2_UCP | PCRE2_ANCHORED, &error, &offset, nullptr);
    EXPECT_NE(code, nullptr) << pattern;
    if (!code) return false;
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(code, nullptr);
    const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, md, nullptr);
    const bool whole = rc >= 0 && pcre2_get_ovector_pointer(md)[1] == text.size();
    pcre2_match_data_free(md);
    pcre2_code_free(code);
    return whole;
  };
  const std::vector<std::string> characters = {"a",        "Z", "_",  "7",        "\xC3\xA4", "\xC5\x82", "\xC3\x9F",
                                               "\xD9\xA3", " ", "\t", "\xC2\xA0", "\xC2\xA7", "-",        "+"};
  // The list covers negated shorthands, shorthands inside brackets, negated brackets, and
  // "a\\\\w", an escaped backslash followed by a plain w that must not be rewritten.
  for (const std::string expression :
       {"\\w", "\\d", "\\s", "\\W", "\\D", "\\S", "[\\w-]", "[^\\s\\d]", "[\\W]", "a\\\\w"}) {
    const std::string literal = PatternLiteral(expression, TargetLanguage::Delphi);
    for (const char* shorthand : {"\\w", "\\d", "\\s", "\\W", "\\D", "\\S"})
      EXPECT_EQ(ReplaceAll(literal, "\\\\", "").find(shorthand), std::string::npos) << expression << " " << literal;
    for (const std::string& c : characters) {
      const std::string text = expression == "a\\\\w" ? "a\\" + c : c;
      // The reference runs the unrewritten expression with PCRE2_UCP, so its classes are Unicode;
      // the spelled-out Delphi classes must agree with it on every character.
      EXPECT_EQ(matches(literal, text), matches("^(" + expression + ")", text)) << expression << " on " << c;
    }
  }
}

TEST(QuenbyScanner, TokenOperations) {
  RecordingPrompter p;
  TQuenby q(p);
  std::int32_t a = q.Scanner.AddToken("A", "a", kNewTokenColor)->ID;
  std::int32_t b = q.Scanner.AddToken("B", "b", kNewTokenColor)->ID;
  std::int32_t c = q.Scanner.AddToken("C", "c", kNewTokenColor)->ID;
  EXPECT_LT(a, b);
  EXPECT_EQ(q.Scanner.AddToken("x y", "", kNewTokenColor), nullptr);
  // A moves one place down past B, which gives the order B, A, C.
  EXPECT_TRUE(q.Scanner.MoveToken(a, +1));
  // C is last and B is at index 0, so neither move fits in the list; both refuse without a
  // message, since the four messages below all come from other calls.
  EXPECT_FALSE(q.Scanner.MoveToken(c, +1));
  EXPECT_FALSE(q.Scanner.MoveToken(b, -2));
  EXPECT_EQ(q.Scanner.Tokens[1]->ID, a);
  ARule* r = q.Parser.AddRule("Rule", kNewRuleColor);
  // A right side now uses C, so DeleteToken(c) has to refuse.
  q.Parser.AddTokenItem(*q.Parser.AddRightSide(*r), c);
  EXPECT_FALSE(q.Scanner.DeleteToken(c));
  EXPECT_TRUE(q.Scanner.DeleteToken(b));
  EXPECT_EQ(q.Scanner.Tokens[0]->ID, a);
  // "rULE" differs from the rule "Rule" only in case, and it is refused; "Rules" is a different
  // name and is accepted.
  EXPECT_FALSE(q.Scanner.RenameToken(a, "rULE"));
  EXPECT_FALSE(q.Scanner.RenameToken(a, "a:b"));
  EXPECT_EQ(q.Scanner.Tokens[0]->Name, "A");
  EXPECT_TRUE(q.Scanner.RenameToken(a, "Rules"));
  EXPECT_EQ(p.messages, (std::vector<std::string>{"Tokenname cannot include spaces or special chars!",
                                                  "This Token is still in use. Please delete it at parser page first!",
                                                  "Tokenname cannot be the same as a rule name!",
                                                  "Tokenname cannot include spaces or special chars!"}));
}

// True when the match can depend on text before its start: a ^ outside a class (also after one, as
// in "[a]^"), \b, \B and look-behinds. A ^ or ] inside a class, an escaped ^, [\b] inside a class,
// an escaped backslash before b, POSIX classes and look-aheads are false.
TEST(QuenbyScanner, ExpressionsThatLookBeforeTheirStart) {
  const std::pair<const char*, bool> cases[] = {
      {"[a-z]+", false}, {"[^a-z]+", false}, {"[]^]", false},        {"[^]^]x", false}, {"\\^", false},
      {"[\\b]", false},  {"a\\.b", false},   {"(?:ab)+", false},     {"(?=a)a", false}, {"^ab", true},
      {"a|^b", true},    {"\\bif", true},    {"x\\B", true},         {"(?<=a)b", true}, {"(?<!a)b", true},
      {"[a]^", true},    {"\\\\b", false},   {"[[:alpha:]]+", false}};
  for (const auto& [expression, looks] : cases) EXPECT_EQ(LooksBeforeItsStart(expression), looks) << expression;
}

// The whole scan against the scanning step applied to the rest of the
// input over and over (the definition of the scan), on random token sets
// and inputs, including look-arounds, anchors and bytes that are no UTF-8;
// then a 1 MB input, which a scan that copies or re-checks the rest on
// every step takes many seconds over (processor time, not the wall clock of
// a loaded machine).
TEST(QuenbyScanner, ScanAllEqualsRepeatedStepsAndIsLinear) {
  const char* const expressions[] = {"[a-z]+", "if", "\\d+",  "\\s",  "a*", "(?<=a)b",
                                     "\\bx",   "^y", "[^ab]", "ab|a", "\\W"};
  std::mt19937 random(29);
  for (int round = 0; round < 300; ++round) {
    SilentPrompter p;
    TQuenby q(p);
    const int n = 1 + static_cast<int>(random() % 5);
    for (int i = 0; i < n; ++i)
      q.Scanner.AddToken("T" + std::to_string(i), expressions[random() % std::size(expressions)], kNewTokenColor);
    std::string input;
    const int length = static_cast<int>(random() % 12);
    // The alphabet has 11 bytes, indexed 0 to 10; the last is a lone lead byte, so inputs can hold
    // invalid UTF-8.
    for (int i = 0; i < length; ++i) input += "abxyif 19\t\xC3"[random() % 11];
    std::vector<std::string> reference;
    bool reference_ok = true;
    // Each step sees only the rest of the input, so ^, \b and look-behinds treat the step's start
    // as the start of the text; ScanAll has to behave the same.
    for (std::string rest = input; !rest.empty();) {
      ATestToken step = q.Scanner.ScanStep(rest);
      // A code of 0 means no token matched at this position.
      if (step.TokenCode == 0) {
        reference_ok = false;
        break;
      }
      reference.push_back(std::to_string(step.TokenCode) + ":" + step.Text);
      // The consumed bytes are removed, so the next step starts where this token ended.
      rest.erase(0, step.Text.size());
    }
    std::vector<ATestToken> accepted;
    int steps = 0;
    std::string err;
    EXPECT_EQ(q.Scanner.ScanAll(input, false, &accepted, &steps, &err), reference_ok) << input << " " << err;
    std::vector<std::string> got;
    for (const ATestToken& t : accepted) got.push_back(std::to_string(t.TokenCode) + ":" + t.Text);
    // On failure, only the result flag is compared.
    if (reference_ok) {
      EXPECT_EQ(got, reference) << input;
      EXPECT_EQ(steps, static_cast<int>(reference.size()));
    }
  }
  std::string big;
  size_t repeats = 0;
  // Each repeat gives 7 tokens: x, 1, +, 23, -, y and 45; the spaces and the newline fall to
  // IGNORE.
  for (; big.size() < 1000000; ++repeats) big += "x1 + 23 - y45\n";
  // std::clock counts processor time, which is what the 3000 ms bound is measured in.
  const std::clock_t start = std::clock();
  std::vector<std::string> tokens = Scan({{"Id", "[a-z]+"}, {"Number", "\\d+"}, {"Op", "[-+]"}, {"IGNORE", "\\s+"}},
                                         big);
  const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_EQ(tokens.size(), repeats * 7);
  EXPECT_LT(ms, 3000);
}

}  // namespace
}  // namespace ludrix::quenby
