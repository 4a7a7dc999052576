// The wire format both sides share: the value encoding against a
// byte-by-byte reference, the answer reader on the cases the client must
// read, and answers written by the server side read back by the client.
#include <gtest/gtest.h>

#include <random>

#include "lessons/lesson_protocol.h"

namespace ludrix {
namespace {

TEST(LessonProtocol, EncodesValues) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a b&c", "a+b%26c"},
      {"Az09", "Az09"},
      {std::string(1, '\n'), "%0A"},
      {std::string(1, '\xC8'), "%C8"},
      {std::string(1, '\0'), "%00"},
      {"-_.~+%", "%2D%5F%2E%7E%2B%25"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeValue(c.in), c.out) << c.in;
}

// Every byte string survives encoding and decoding; the reference decides
// byte by byte which bytes stay as they are.
TEST(LessonProtocol, EncodingRoundTripsAgainstReference) {
  std::mt19937 rng(17);
  for (int round = 0; round < 500; ++round) {
    std::string value(rng() % 12, '\0');
    for (char& c : value) c = static_cast<char>(rng() % 256);
    std::string encoded = EncodeValue(value);
    size_t expected = 0;
    for (unsigned char c : value) expected += (std::isalnum(c) && c < 128) || c == ' ' ? 1 : 3;
    EXPECT_EQ(encoded.size(), expected);
    std::string back;
    ASSERT_TRUE(DecodeValue(encoded, &back));
    EXPECT_EQ(back, value);
  }
}

TEST(LessonProtocol, RefusesBrokenEncodings) {
  std::string out;
  for (const char* bad : {"%", "%4", "a%G0", "%%41", "x%4"}) EXPECT_FALSE(DecodeValue(bad, &out)) << bad;
  EXPECT_TRUE(DecodeValue("%4a%4A+", &out));
  EXPECT_EQ(out, "JJ ");
  std::map<std::string, std::string> form;
  EXPECT_TRUE(ParseForm("action=GETITEMEX&ID=7&viewpass=a+b%26c&&flag&ID=8", &form));
  EXPECT_EQ(form["action"], "GETITEMEX");
  EXPECT_EQ(form["ID"], "7");
  EXPECT_EQ(form["viewpass"], "a b&c");
  EXPECT_EQ(form.count("flag"), 1u);
  EXPECT_FALSE(ParseForm("a=%zz", &form));
}

TEST(LessonProtocol, BuildsRequestBodies) {
  EXPECT_EQ(RequestBody(ListAction(), 0.25), "username=KELVANE&rand=0.25&action=GETTABLE");
  EXPECT_EQ(RequestBody(SearchAction("a b&c"), 0.0), "username=KELVANE&rand=0.0&action=GETSEARCH&search=a+b%26c");
  EXPECT_EQ(RequestBody(DetailAction(12, "Pa ss"), 0.5),
            "username=KELVANE&rand=0.5&action=GETITEMEX&ID=12&viewpass=Pa+ss");
  // Out-of-range values still give a number in [0, 1).
  EXPECT_EQ(RequestBody("X", 1.0), "username=KELVANE&rand=0.0&action=X");
  std::map<std::string, std::string> form;
  ASSERT_TRUE(ParseForm(RequestBody(DetailAction(3, "x"), 0.123456789), &form));
  EXPECT_EQ(form["rand"].substr(0, 11), "0.123456789");
  EXPECT_EQ(form["viewpass"], "x");
}

TEST(LessonProtocol, ReadsAnswers) {
  struct Case {
    std::string text;
    AMySQLQuery rows;
  } cases[] = {
      {"x|y|Lessons => Automata|12|", {{"x", "y", "Lessons => Automata", "12"}}},
      {"a|b|dropped", {{"a", "b"}}},
      {"no bars", {{}}},
      {"", {}},
      {"a|\r\nb|\rc|\nd|", {{"a"}, {"b"}, {"c"}, {"d"}}},
      {"a|\n\nb|", {{"a"}, {}, {"b"}}},
      {"||", {{"", ""}}},
      {"one\xF0two|\xF0|", {{"one\r\ntwo", "\r\n"}}},
      {"a|\n", {{"a"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseAnswer(c.text), c.rows) << c.text;
}

// What the server writes, the client reads back: line breaks of any kind
// come back as CR LF, "|" and four-byte characters as character references.
TEST(LessonProtocol, ServerFieldsReadBack) {
  std::mt19937 rng(4);
  const std::string pieces[] = {"a", "|", "\r\n", "\n", "\r", "\xF0\x9F\x98\x80", "\xF0", "<b>", " ", "\xC3\xA4"};
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> markup(1 + rng() % 4), encoded;
    for (auto& m : markup) {
      for (int n = rng() % 6; n > 0; --n) m += pieces[rng() % std::size(pieces)];
      encoded.push_back(AnswerMarkupField(m));
    }
    AMySQLQuery rows = ParseAnswer(AnswerLine(encoded) + AnswerLine({AnswerPlainField("t")}));
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), markup.size());
    for (size_t i = 0; i < markup.size(); ++i) {
      // The reference: replace piece by piece.
      std::string expected, m = markup[i];
      for (size_t k = 0; k < m.size(); ++k) {
        if (m.compare(k, 4, "\xF0\x9F\x98\x80") == 0) {
          expected += "&#x1F600;";
          k += 3;
        } else if (m[k] == '\xF0') {
          expected += "&#xFFFD;";
        } else if (m[k] == '|') {
          expected += "&#124;";
        } else if (m[k] == '\r' || m[k] == '\n') {
          if (m[k] == '\r' && k + 1 < m.size() && m[k + 1] == '\n') ++k;
          expected += "\r\n";
        } else {
          expected += m[k];
        }
      }
      EXPECT_EQ(rows[0][i], expected);
    }
    EXPECT_EQ(rows[1], std::vector<std::string>{"t"});
  }
  EXPECT_TRUE(PlainFieldAllowed("Lessons => \xC3\xA4"));
  EXPECT_FALSE(PlainFieldAllowed("a|b"));
  EXPECT_FALSE(PlainFieldAllowed("\xF0\x9F\x98\x80"));
}

// What the server stores and sends: well-formed UTF-8 without NUL, checked
// against the code points the bytes would mean.
TEST(Protocol, CleanUtf8Text) {
  const struct {
    std::string text;
    bool clean;
  } cases[] = {
      {"", true},
      {"plain ASCII", true},
      {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", true},  // ä € emoji U+10FFFF
      {std::string("a\0b", 3), false},                                 // NUL
      {"\xC3", false},                                                 // cut short
      {"\xE2\x82", false},
      {"\xC3(", false},     // no continuation
      {"\x80", false},      // lone continuation
      {"\xC0\xAF", false},  // overlong "/"
      {"\xE0\x80\xAF", false},
      {"\xF0\x80\x80\xAF", false},
      {"\xED\xA0\x80", false},          // surrogate
      {"\xF4\x90\x80\x80", false},      // beyond U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},  // five-byte form
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanUtf8Text(c.text), c.clean) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace ludrix
