// The small text helpers of the document exports: LaTeX escaping, HTML font
// sizes, the clipboard's HTML wrapping, tab lists and rich text to HTML.
#include <gtest/gtest.h>

#include "export/html_clipboard.h"
#include "export/latex_escape.h"
#include "export/rich_text_html.h"
#include "export/tab_list.h"

namespace ludrix {
namespace {

TEST(LatexEscape, DropsBackslashesAndEscapesHashDollarAmpersand) {
  // Backslashes are removed, not escaped, and #, $ and & each gain one: a\b#c becomes ab\#c, and
  // \# loses its backslash and then regains one as the escape. _, ^, braces, % and ~ pass
  // unchanged.
  const char* const cases[][2] = {
      {"a\\b#c", "ab\\#c"},   {"$x$", "\\$x\\$"}, {"a&b", "a\\&b"}, {"\\#", "\\#"},
      {"q_{1}^2", "q_{1}^2"}, {"", ""},           {"%~", "%~"},
  };
  for (const auto& c : cases) EXPECT_EQ(LatexEscape(c[0]), c[1]) << c[0];
}

TEST(HtmlFontSize, MapsPointsToTheSevenHtmlSizes) {
  // Point ranges per HTML size, read from the boundary pairs: up to 7 gives 1, 8–9 give 2, 10–13
  // give 3, 14–16 give 4, 17–20 give 5, 21–24 give 6, and 25 or more give 7.
  const int cases[][2] = {{1, 1},  {7, 1},  {8, 2},  {9, 2},  {10, 3}, {13, 3}, {14, 4},
                          {16, 4}, {17, 5}, {20, 5}, {21, 6}, {24, 6}, {25, 7}, {72, 7}};
  for (const auto& c : cases) EXPECT_EQ(HtmlFontSize(c[0]), c[1]) << c[0];
}

TEST(HtmlClipboardText, OffsetsPointAtTheFragmentAndTheEnd) {
  for (const std::string& fragment :
       {std::string(), std::string("<b>x</b>"), std::string("\xC3\xA4\xE2\x82\xAC"), std::string(5000, 'a')}) {
    const std::string text = HtmlClipboardText(fragment);
    // The header is always 81 bytes: 13 + 14 + 12 + 22 for the first four lines and 12 + 6 + 2 for
    // the last. So StartFragment is 81, and EndFragment is the whole text's byte length,
    // zero-padded to six digits, including the CRLF after the fragment.
    EXPECT_EQ(text.substr(0, 81), "Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:000081\r\nEndFragment:" +
                                      std::string(6 - std::to_string(text.size()).size(), '0') +
                                      std::to_string(text.size()) + "\r\n");
    EXPECT_EQ(text.substr(81), fragment + "\r\n");
  }
  // For an empty fragment the text is 81 + 2 = 83 bytes. The EndFragment digits start at byte 73,
  // after the 61 bytes of the first four lines and the 12 of "EndFragment:".
  EXPECT_EQ(HtmlClipboardText("").substr(73, 6), "000083");
}

TEST(HtmlClipboardText, AFragmentTooLongForSixDigitsIsCutToFit) {
  // 1,200,000 bytes plus the header would need seven digits, so the result is cut to exactly
  // 999,999 bytes and EndFragment says so.
  const std::string text = HtmlClipboardText(std::string(1200000, 'x'));
  EXPECT_EQ(text.size(), 999999u);
  EXPECT_EQ(text.substr(73, 6), "999999");
}

TEST(TabList, ContainsAndTwice) {
  struct Case {
    const char *list, *name;
    bool contains, twice;
  };
  // Items match whole and case-sensitively, so "a" is not in "ab\tc". An empty list has no items,
  // even for an empty name, but two adjacent tabs hold an empty item. HasTwice needs the name at
  // least twice.
  const Case cases[] = {
      {"a\tb\tc", "b", true, false}, {"a\tb\tc", "B", false, false}, {"a\tb\ta", "a", true, true},
      {"ab\tc", "a", false, false},  {"", "", false, false},         {"a\t\tb", "", true, false},
      {"q1", "q1", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TabListContains(c.list, c.name), c.contains) << c.list << "/" << c.name;
    EXPECT_EQ(TabListHasTwice(c.list, c.name), c.twice) << c.list << "/" << c.name;
  }
}

TEST(TabList, EqualSetsOrTheFirstMissingName) {
  struct Case {
    const char *a, *b;
    bool equal;
    const char* b_after;
  };
  // Lists compare as sets, ignoring order and repeats. When they differ, b is replaced by the
  // first name of a missing from b, or else by the first name of b missing from a. The third case
  // yields "a" although "d" is also missing; the fourth yields "d".
  const Case cases[] = {
      {"a\tb", "b\ta", true, "b\ta"},
      {"a\tb\ta", "b\ta", true, "b\ta"},
      {"a\tb\tc", "b\td", false, "a"},
      {"a\tb", "b\ta\td", false, "d"},
      {"", "", true, ""},
      {"", "x", false, "x"},
  };
  for (const Case& c : cases) {
    std::string b = c.b;
    EXPECT_EQ(TabListsEqual(c.a, b), c.equal) << c.a << "/" << c.b;
    EXPECT_EQ(b, c.b_after) << c.a << "/" << c.b;
  }
}

RichLine Line(const std::string& text, RichChar style = {}, RichAlignment a = RichAlignment::Left) {
  RichLine line;
  line.alignment = a;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the UTF-8 length, so each RichChar holds one whole character: below 0x80
    // one byte, below 0xE0 two, below 0xF0 three, otherwise four.
    const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    style.text = text.substr(i, n);
    line.chars.push_back(style);
    i += n;
  }
  return line;
}

TEST(RichTextToHtml, Cases) {
  RichChar bold;
  bold.bold = true;
  RichChar red;
  red.color = kRed;
  RichChar big;
  big.size = 18;
  RichChar courier;
  courier.font = "Courier New";
  RichChar small;
  small.size = 9;
  // A default RichChar opens with Arial, HTML size 3 and black. Every expected result ends by
  // closing two font tags and then the paragraph.
  const std::string head = "<font face=\"Arial\" size=\"3\" color=\"#000000\"><p align=\"left\">";
  const std::string tail = "</font></font></p>";
  struct Case {
    std::vector<RichLine> lines;
    std::string expected;
  };
  // A single space between words stays a space, while each space of a run becomes &nbsp;. A colour
  // or font change closes the font tag and opens a full one, while a size change alone opens one
  // with just the size (18 pt gives 5). A styled line's <br> falls inside its <b>.
  const Case cases[] = {
      {{Line("a   b c")}, head + "a&nbsp;&nbsp;&nbsp;b c" + tail},
      {{Line("   ")}, head + "&nbsp;&nbsp;&nbsp;" + tail},
      {{Line("ab"), Line("cd")}, head + "ab<br>cd" + tail},
      {{Line("ab"), Line(""), Line("cd", {}, RichAlignment::Center)},
       head + "ab<br></font></p><p align=\"center\">cd" + tail},
      {{Line("a"), Line("b", bold), Line("c")}, head + "a<br><b>b<br></b>c" + tail},
      {{Line("a"), Line("r", red)}, head + "a<br></font><font face=\"Arial\" size=\"3\" color=\"#FF0000\">r" + tail},
      {{Line("a"), Line("B", big)}, head + "a<br></font><font size=\"5\">B" + tail},
      {{Line("a"), Line("c", courier)},
       head + "a<br></font><font face=\"Courier New\" size=\"3\" color=\"#000000\">c" + tail},
      {{Line("x", small)}, "<font face=\"Arial\" size=\"2\" color=\"#000000\"><p align=\"left\">x" + tail},
      {{Line("<\"\xC3\xA4\">")}, head + "&lt;&quot;&auml;&quot;&gt;" + tail},
      {{Line("b", bold)}, head + "<b>b</b>" + tail},
  };
  for (const Case& c : cases) EXPECT_EQ(RichTextToHtml(c.lines), c.expected) << c.expected;
}

TEST(RichTextToHtml, BulletParagraphsOpenAndCloseTheirList) {
  RichLine item = Line("i");
  item.bullet = true;
  // The bullet line gets a list of its own, and the line after it closes a font before its <br>,
  // so three closing font tags follow in all.
  EXPECT_EQ(RichTextToHtml({Line("a"), item, Line("b")}),
            "<font face=\"Arial\" size=\"3\" color=\"#000000\"><p align=\"left\">a<br><ul><li>i</li></ul>"
            "</font><br>b</font></font></p>");
}

}  // namespace
}  // namespace ludrix
