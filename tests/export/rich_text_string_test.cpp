// The Notepad's rich text stored as RTF: reading what the Windows control
// writes, writing its format, random documents read back unchanged, and
// malformed input ending quickly with valid text.
#include "export/rich_text_string.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/fuzz_inputs.h"

namespace ludrix {
namespace {

using namespace std::string_literals;

// One line per paragraph: alignment (L/C/R), '*' for a bullet, then runs of
// equally formatted characters as [font size #RRGGBB biu]text.
std::string Dump(const std::vector<RichLine>& paragraphs) {
  std::string out;
  for (const RichLine& line : paragraphs) {
    out += line.alignment == RichAlignment::Left ? 'L' : line.alignment == RichAlignment::Center ? 'C' : 'R';
    out += line.bullet ? '*' : ' ';
    // A bracket is written whenever any of the six formatting fields differs from the previous
    // character's. Equal dumps therefore mean equal text and formatting run by run.
    const RichChar* previous = nullptr;
    for (const RichChar& ch : line.chars) {
      if (!previous || previous->font != ch.font || previous->size != ch.size || previous->color != ch.color ||
          previous->bold != ch.bold || previous->italic != ch.italic || previous->underline != ch.underline) {
        char color[8];
        std::snprintf(color, sizeof color, "%02X%02X%02X", RedOf(ch.color), GreenOf(ch.color), BlueOf(ch.color));
        out += "[" + ch.font + " " + std::to_string(ch.size) + " #" + color + " " + (ch.bold ? "b" : "-") +
               (ch.italic ? "i" : "-") + (ch.underline ? "u" : "-") + "]";
      }
      out += ch.text;
      previous = &ch;
    }
    out += "\n";
  }
  return out;
}

// Exactly one well-formed UTF-8 character (no surrogates, no overlong forms).
bool IsOneUtf8Character(const std::string& s) {
  if (s.empty()) return false;
  const unsigned char b0 = s[0];
  // The lead byte's high bits give the length: 0xxxxxxx one, 110xxxxx two, 1110xxxx three,
  // 11110xxx four. A continuation byte or any other lead gives 0 and fails, as does a string of a
  // different length.
  size_t len = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || s.size() != len) return false;
  // The value takes its first bits from the lead byte, then six from each continuation byte, which
  // must begin with binary 10.
  char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (size_t k = 1; k < len; ++k) {
    if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (s[k] & 0x3F);
  }
  // The minimum per length rejects overlong forms: C0 80 decodes to 0, below 0x80, and fails.
  // Values above 0x10FFFF and surrogates fail too.
  const char32_t min[] = {0, 0, 0x80, 0x800, 0x10000};
  return cp >= min[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

bool IsValidUtf8(const std::string& s) {
  for (size_t pos = 0; pos < s.size();) {
    const unsigned char b0 = s[pos];
    const size_t len = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    // A sequence cut off by the end of the string fails the size check before it is decoded.
    if (len == 0 || pos + len > s.size() || !IsOneUtf8Character(s.substr(pos, len))) return false;
    pos += len;
  }
  return true;
}

// Each character's text must be exactly one valid character, while font names only need valid
// UTF-8 and may be empty. A failing ASSERT ends this helper only, not the calling test.
void ExpectWellFormed(const std::vector<RichLine>& paragraphs, const std::string& input) {
  for (const RichLine& line : paragraphs) {
    for (const RichChar& ch : line.chars) {
      ASSERT_TRUE(IsOneUtf8Character(ch.text)) << input;
      ASSERT_TRUE(IsValidUtf8(ch.font)) << input;
    }
  }
}

// What the notepad relies on: whatever was read is written so that it reads
// back the same (a lone empty paragraph is stored as "" and reads as none).
void ExpectReadsBack(const std::vector<RichLine>& paragraphs, const std::string& context) {
  const std::string stored = RichTextToString(paragraphs);
  const std::vector<RichLine> back = StringToRichText(stored);
  // A single empty paragraph is stored as an empty string, which reads back as no paragraphs, so
  // the dump comparison below would fail for it. That case is checked separately here.
  if (paragraphs.size() == 1 && paragraphs[0].chars.empty()) {
    EXPECT_EQ(stored, "") << context;
    EXPECT_TRUE(back.empty()) << context;
    return;
  }
  // The dumps are compared first, with the stored text attached, so a failure shows readable
  // differences. operator== then catches any field the dump does not print.
  ASSERT_EQ(Dump(back), Dump(paragraphs)) << context << "\nstored as:\n" << stored;
  EXPECT_TRUE(back == paragraphs) << context;
}

TEST(StringToRichText, ReadsWhatTheWindowsControlWrites) {
  struct Case {
    std::string rtf;
    const char* expected;
  };
  // \fs counts half points: \fs20 reads as 10, \fs24 as 12 and the odd \fs31 as 15. Colour 0 is
  // the automatic colour, so \cf1 is the first listed one. The first case ends with a NUL byte,
  // kept by the s suffix, which adds no text.
  const Case cases[] = {
      {"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 "
       "Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 Gr\\'fc\\'dfe \\b "
       "fett\\b0\\par\r\n\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-"
       "720\\li720 "
       "Punkt\\par\r\n\\pard\\qc\\cf1\\i rot\\cf0\\i0\\par\r\n}\r\n\0"s,
       "L [Arial 10 #000000 ---]Grüße [Arial 10 #000000 b--]fett\n"
       "L*[Arial 10 #000000 ---]Punkt\n"
       "C [Arial 10 #FF0000 -i-]rot\n"},
      // Polish: the font's charset picks the code page, whatever \ansicpg says.
      {"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1045{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset238{\\*\\fname "
       "Arial;}Arial CE;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs24 Mi\\'b3o\\'9c\\'e6 \\'a3\\'f3d\\'9f\\par\r\n}\r\n",
       "L [Arial CE 12 #000000 ---]Miłość Łódź\n"},
      // A list of two items: the second keeps the list without a new \pn.
      {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n\\viewkind4\\uc1"
       "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720\\f0\\fs16 "
       "eins\\par\r\n{\\pntext\\f1\\'B7\\tab}zwei\\par\r\n\\pard\\qr drei\\par\r\n}",
       "L*[Tahoma 8 #000000 ---]eins\nL*[Tahoma 8 #000000 ---]zwei\nR [Tahoma 8 #000000 ---]drei\n"},
      // \uN with its fallback, surrogate pairs, and \ucN with two fallback bytes.
      {"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 "
       "\\u8364?1 \\u-10179?\\u-8704? {\\uc2\\u21462\\'b6\\'d4}!\\par\r\n}",
       "L [Arial 10 #000000 ---]€1 😀 取!\n"},
      // Cyrillic font beside a Western one; \'c4 depends on the font in effect.
      {"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset204 Times New "
       "Roman;}}\\pard\\f0 \\'c4\\f1\\'c4\\'e0\\f0\\'e0\\par}",
       "L [Arial 10 #000000 ---]Ä[Times New Roman 10 #000000 ---]Да[Arial 10 #000000 ---]à\n"},
      // Groups restore the character formatting; \plain resets it; paragraph
      // properties last until \pard.
      {"{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\qc{\\b\\ul\\cf1 a}b\\par\\i\\fs28 c\\par\\pard\\plain d\\line "
       "e\\ulw f\\ul0 g\\par}",
       "C [Arial 10 #0000FF b-u]a[Arial 10 #000000 ---]b\n"
       "C [Arial 14 #000000 -i-]c\n"
       "L [Arial 10 #000000 ---]d\n"
       "L [Arial 10 #000000 ---]e[Arial 10 #000000 --u]f[Arial 10 #000000 ---]g\n"},
      // Whatever is not notepad text is skipped, binary data included.
      {"{\\rtf1{\\fonttbl{\\f0\\froman{\\*\\panose 02020603050405020304}Times;}}{\\stylesheet{\\s0 Normal;}}"
       "{\\info{\\author x}}{\\*\\generator Riched20 10.0.19041}{\\header hd}{\\pict\\bin4 }}{x}after"
       "{\\*\\unknown {deep} text}\\par}",
       "L [Times 10 #000000 ---]after\n"},
      // Control symbols and named characters; line breaks inside the text
      // and unknown control words (with parameter and blank) vanish.
      {"{\\rtf1 a\\~b\\-c\\_d\\\\\\{\\}\\tab e\r\nf\\emdash\\lquote g\\rquote\\foo12 h\\bar-3 i\\'zz\\par}",
       "L [Arial 10 #000000 ---]a\u00A0bc\u2011d\\{}\te"
       "f—‘g’hizz\n"},
      // A backslash before a line break is a paragraph break.
      {"{\\rtf1 a\\\nb\\\r\nc}", "L [Arial 10 #000000 ---]a\nL [Arial 10 #000000 ---]b\nL [Arial 10 #000000 ---]c\n"},
      // The default font is \deff's; an unknown font number and the
      // automatic colour read as Arial and black.
      {"{\\rtf1\\deff1{\\fonttbl{\\f1 Courier New;}}{\\colortbl;\\red9\\green8\\blue7;}a\\f7\\cf1 b\\cf0 c\\cf9 "
       "d\\fs31 "
       "e\\fs0 f\\par}",
       "L [Courier New 10 #000000 ---]a[Arial 10 #090807 ---]b[Arial 10 #000000 ---]cd[Arial 15 #000000 ---]e"
       "[Arial 1 #000000 ---]f\n"},
      // Font table without inner groups; raw UTF-8 in the text; a bad byte.
      {"{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1 Times;}\\f1 Grüße \xff!\\par}",
       "L [Times 10 #000000 ---]Grüße \uFFFD!\n"},
      // The final \par opens no paragraph; an explicit empty one stays.
      {"{\\rtf1 a\\par}", "L [Arial 10 #000000 ---]a\n"},
      {"{\\rtf1 a\\par\\par}", "L [Arial 10 #000000 ---]a\nL \n"},
      {"{\\rtf1 a}", "L [Arial 10 #000000 ---]a\n"},
      {"{\\rtf1\\pard\\qc}", ""},
      {"{\\rtf1\\par}", "L \n"},
      {"\r\n  {\\rtf1 x}", "L [Arial 10 #000000 ---]x\n"},
      // Only \pnlvlblt makes a \pn list a bullet list.
      {"{\\rtf1{\\*\\pn\\pnlvlblt}a\\par\\pard{\\*\\pn\\pnlvlbody}b\\par}",
       "L*[Arial 10 #000000 ---]a\nL [Arial 10 #000000 ---]b\n"},
  };
  // Each reading must also survive being written and read again.
  for (const Case& c : cases) {
    const std::vector<RichLine> read = StringToRichText(c.rtf);
    EXPECT_EQ(Dump(read), c.expected) << c.rtf;
    ExpectReadsBack(read, c.rtf);
  }
}

TEST(StringToRichText, TextThatIsNotRtfIsPlainText) {
  // Only text starting with {\rtf is RTF, after leading whitespace as in the earlier case;
  // anything else is plain text. Each of \r\n, \r and \n ends a paragraph, so a trailing break
  // leaves an empty one and "\r\n\r\n" gives three. A cut-off UTF-8 byte becomes U+FFFD.
  const std::pair<std::string, const char*> cases[] = {
      {"", ""},
      {"a", "L [Arial 10 #000000 ---]a\n"},
      {"a\r\nb\rc\nd",
       "L [Arial 10 #000000 ---]a\nL [Arial 10 #000000 ---]b\nL [Arial 10 #000000 ---]c\n"
       "L [Arial 10 #000000 ---]d\n"},
      {"a\n", "L [Arial 10 #000000 ---]a\nL \n"},
      {"\r\n\r\n", "L \nL \nL \n"},
      {"{x}\\par", "L [Arial 10 #000000 ---]{x}\\par\n"},
      {"{\\rt", "L [Arial 10 #000000 ---]{\\rt\n"},
      {"x{\\rtf1 y}", "L [Arial 10 #000000 ---]x{\\rtf1 y}\n"},
      {"ä\t€\xc3", "L [Arial 10 #000000 ---]ä\t€\uFFFD\n"},
  };
  for (const auto& [text, expected] : cases) {
    const std::vector<RichLine> read = StringToRichText(text);
    EXPECT_EQ(Dump(read), expected) << text;
    // Plain text carries the default format: each first character equals a RichChar built from its
    // text alone, which Dump shows as Arial 10 black.
    for (const RichLine& line : read) EXPECT_TRUE(line.chars.empty() || line.chars[0] == RichChar{line.chars[0].text});
    ExpectReadsBack(read, text);
  }
}

TEST(RichTextToString, WritesTheControlsFormat) {
  // The characters of `text`, each with the given formatting.
  auto chars = [](const std::string& text, const std::string& font = "Arial", int size = 10, TColor color = kBlack,
                  const std::string& style = "") {
    RichChar format;
    format.font = font;
    format.size = size;
    format.color = color;
    format.bold = style.find('b') != std::string::npos;
    format.italic = style.find('i') != std::string::npos;
    format.underline = style.find('u') != std::string::npos;
    std::vector<RichChar> result;
    for (size_t pos = 0; pos < text.size();) {
      // A character's length is its lead byte plus the continuation bytes (binary 10xxxxxx) after
      // it, so an emoji becomes one RichChar of four bytes.
      size_t len = 1;
      while (pos + len < text.size() && (static_cast<unsigned char>(text[pos + len]) & 0xC0) == 0x80) ++len;
      format.text = text.substr(pos, len);
      result.push_back(format);
      pos += len;
    }
    return result;
  };
  auto line = [](std::vector<RichChar> text, RichAlignment alignment, bool bullet) {
    RichLine result;
    result.chars = std::move(text);
    result.alignment = alignment;
    result.bullet = bullet;
    return result;
  };
  RichLine first = line(chars("Grüße {1}\t€"), RichAlignment::Left, false);
  for (const RichChar& ch : chars("fett;", "Arial", 10, kBlack, "b")) first.chars.push_back(ch);
  // The second paragraph mixes a character outside code page 1252, an emoji needing a surrogate
  // pair, colour, italic and a bullet. The emoji U+1F600 is written as the signed units 0xD83D −
  // 65536 = −10179 and 0xDE00 − 65536 = −8704.
  RichLine second = line(chars("Łx😀", "Times New Roman", 12, kRed, "i"), RichAlignment::Center, true);
  for (const RichChar& ch : chars("u", "Times New Roman", 12, kBlack, "u")) second.chars.push_back(ch);
  const RichLine third = line({}, RichAlignment::Right, false);
  const std::vector<RichLine> document = {first, second, third};
  EXPECT_EQ(RichTextToString(document),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
            "{\\f1\\fnil\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}}\n"
            "{\\colortbl ;\\red255\\green0\\blue0;}\n"
            "\\viewkind4\\uc1\\pard\\f0\\fs20 Gr\\'fc\\'dfe \\{1\\}\\tab\\'80\\b fett;\\par\n"
            "\\pard\\qc{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360"
            "\\f1\\fs24\\cf1\\b0\\i\\u321?x\\u-10179?\\u-8704?\\cf0\\i0\\ul u\\par\n"
            "\\pard\\qr\\par\n"
            "}");
  ExpectReadsBack(document, "fixed document");

  // An empty document and a single empty paragraph, even a centred bullet, store as an empty
  // string, matching the special case in ExpectReadsBack.
  EXPECT_EQ(RichTextToString({}), "");
  EXPECT_EQ(RichTextToString({line({}, RichAlignment::Center, true)}), "");
  // Without colour or bullets the output has neither a colour table nor the Symbol font.
  EXPECT_EQ(RichTextToString({line(chars("a"), RichAlignment::Left, false)}),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\n"
            "\\viewkind4\\uc1\\pard\\f0\\fs20 a\\par\n}");
  // Two empty paragraphs are not the lone-empty case and must come back as two.
  ExpectReadsBack({RichLine{}, RichLine{}}, "two empty paragraphs");
}

TEST(RichTextToString, RandomDocumentsReadBackUnchanged) {
  // The alphabet holds characters with meaning in RTF ({, }, \), characters outside code page
  // 1252, an emoji and control bytes.
  const std::vector<std::string> alphabet = {"a",  "Z",      "0",        " ",    "?",    ";",  "ä", "ß",
                                             "ł",  "€",      "Д",        "取",   "😀",    "\\", "{", "}",
                                             "\t", "\u00A0", "\xC2\x81", "\x01", "\x7f", "'"};
  // Font names include ;, braces and a backslash, which have meaning in a font table, as well as
  // an empty name and a leading space.
  const std::vector<std::string> fonts = {"Arial", "Times New Roman", "Courier New", "Symbol", "Ünï;{x}\\", "", " a"};
  // 1 and 1638 are the limits that out-of-range \fs values are clamped to in the malformed-input
  // test.
  const std::vector<int> sizes = {1, 8, 9, 10, 12, 14, 36, 1638};
  for (unsigned seed = 1; seed <= 300; ++seed) {
    // A fresh generator per seed makes each document reproducible from the seed named in the
    // failure message.
    std::mt19937 rng(seed);
    auto pick = [&rng](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    std::vector<RichLine> document(pick(7));
    // The format is declared outside the paragraph loop, so runs of equal format continue across
    // paragraph breaks.
    RichChar format;
    for (RichLine& line : document) {
      line.alignment = static_cast<RichAlignment>(pick(3));
      line.bullet = pick(3) == 0;
      // A quarter of the paragraphs are forced empty; the rest get 0 to 24 characters.
      const size_t length = pick(4) == 0 ? 0 : pick(25);
      for (size_t k = 0; k < length; ++k) {
        // Formatting changes now and then, so runs of equal format occur.
        if (pick(4) == 0) {
          switch (pick(6)) {
            case 0: format.font = fonts[pick(fonts.size())]; break;
            case 1: format.size = sizes[pick(sizes.size())]; break;
            // Half the time the colour is black; otherwise it has random red and green, with blue
            // of 0, 127 or 254.
            case 2: format.color = pick(2) ? kBlack : RGBColor(pick(256), pick(256), pick(3) * 127); break;
            case 3: format.bold = !format.bold; break;
            case 4: format.italic = !format.italic; break;
            default: format.underline = !format.underline; break;
          }
        }
        format.text = alphabet[pick(alphabet.size())];
        line.chars.push_back(format);
      }
    }
    ExpectReadsBack(document, "seed " + std::to_string(seed));
  }
}

TEST(StringToRichText, MalformedInputEndsQuicklyWithValidText) {
  // 100,000 unclosed braces and 50,000 nested groups that toggle bold must still end quickly. The
  // innermost group opens with \b0 because k = 49999 is odd, so x is not bold.
  const std::string deep(100000, '{');
  std::string alternating = "{\\rtf1 ";
  for (int k = 0; k < 50000; ++k) alternating += k % 2 ? "{\\b0 " : "{\\b ";
  alternating += "x";
  const std::pair<std::string, std::string> cases[] = {
      {"{\\rtf1 " + deep + "\\b x", "L [Arial 10 #000000 b--]x\n"},
      {"{\\rtf1 " + deep + "x" + std::string(100001, '}') + "y", "L [Arial 10 #000000 ---]x\n"},
      {alternating, "L [Arial 10 #000000 ---]x\n"},
      {"{\\rtf1 a}}}}b", "L [Arial 10 #000000 ---]a\n"},
      {"{\\rtf1 a{\\b b", "L [Arial 10 #000000 ---]a[Arial 10 #000000 b--]b\n"},
      {"{\\rtf1 a\\bin99999999999 bc}", "L [Arial 10 #000000 ---]a\n"},
      {"{\\rtf1 a\\bin-5 b}", "L [Arial 10 #000000 ---]ab\n"},
      {"{\\rtf1 \\u99999999999?\\u-99999?\\u1114112?\\u-10179?x\\u-8704?\\u55357?}",
       "L [Arial 10 #000000 ---]\uFFFD\uFFFD\uFFFD\uFFFDx\uFFFD\uFFFD\n"},
      {"{\\rtf1 \\uc99999999999\\u8364 abc{d}}", "L [Arial 10 #000000 ---]€d\n"},
      {"{\\rtf1 \\fs99999999999 a\\fs-99999999999 b\\f-2147483648 c}",
       "L [Arial 1638 #000000 ---]a[Arial 1 #000000 ---]bc\n"},
      {"{\\rtf1{\\fonttbl{\\f0 " + std::string(1000, 'x') + "€;}}a}",
       "L [" + std::string(127, 'x') + " 10 #000000 ---]a\n"},
      {"{\\rtf1 a\\", "L [Arial 10 #000000 ---]a\n"},
      {"{\\rtf1 a\\'", "L [Arial 10 #000000 ---]a\n"},
      {"{\\rtf1 a\\'4", "L [Arial 10 #000000 ---]a4\n"},
      {"{\\rtf1\\ansicpg65001\\ansicpg932 \\'e4\\'81}", "L [Arial 10 #000000 ---]ä\uFFFD\n"},
      {"{\\rtf1{\\colortbl;;\\red1\\ctint5;\\red99999\\blue-4;}\\cf1 a\\cf2 b\\cf3 c\\cf-1 d}",
       "L [Arial 10 #000000 ---]a[Arial 10 #010000 ---]b[Arial 10 #FF0000 ---]c[Arial 10 #000000 ---]d\n"},
  };
  for (const auto& [text, expected] : cases) {
    const std::vector<RichLine> read = StringToRichText(text);
    EXPECT_EQ(Dump(read), expected) << text.substr(0, 200);
    // Even malformed input must yield single valid characters and survive a write and a second
    // read.
    ExpectWellFormed(read, text.substr(0, 200));
    ExpectReadsBack(read, text.substr(0, 200));
  }
}

// Inputs that once broke the fuzz target and its seeds, with the target's
// checks.
TEST(StringToRichText, FuzzInputsReadBackUnchanged) {
  // Each stored input gets the same checks as the malformed cases, with its path as the failure
  // context.
  for (const testing::FuzzInput& input : testing::FuzzInputs("rich_text_string")) {
    const std::vector<RichLine> read = StringToRichText(input.text);
    ExpectWellFormed(read, input.path);
    ExpectReadsBack(read, input.path);
  }
}

}  // namespace
}  // namespace ludrix
