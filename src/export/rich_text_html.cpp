// Rich text to HTML for the clipboard.  The converter walks the characters
// once and writes a tag whenever a property changes.  Seven kinds of tags
// are tracked in a list ordered by recency: a kind that opens moves to the
// front, one that closes to the end, and closing tags are written in list
// order.  Line structure follows the editor: a line after a non-empty line
// ends with <br>, an empty line ends the paragraph.  Runs of blanks become
// &nbsp; so that the indentation survives in the pasted HTML.
#include "export/rich_text_html.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/color_text.h"
#include "common/replace_all.h"

namespace ludrix {
namespace {

// The order of these values matters: the first three index open_, and the checks `kind <=
// kUnderline` pick out bold, italic and underline.
enum Kind { kBold, kItalic, kUnderline, kColor, kSize, kBullet, kFontName };

std::string Hex(TColor c) { return RgbHexText(c); }

std::string ParagraphTag(RichAlignment a) {
  switch (a) {
    case RichAlignment::Right: return "<p align=\"right\">";
    case RichAlignment::Center: return "<p align=\"center\">";
    default: return "<p align=\"left\">";
  }
}

// Compares the whole one-character string with each row and returns that row's entity; a character
// in no row is returned unchanged.
std::string Escape(const std::string& ch) {
  static const char* const kTable[][2] = {
      {"\"", "&quot;"},       {"<", "&lt;"},           {">", "&gt;"},          {"\xC3\xA4", "&auml;"},
      {"\xC3\x84", "&Auml;"}, {"\xC3\xB6", "&ouml;"},  {"\xC3\x96", "&Ouml;"}, {"\xC3\xBC", "&uuml;"},
      {"\xC3\x9C", "&Uuml;"}, {"\xC3\x9F", "&szlig;"},
  };
  for (const auto& row : kTable) {
    if (ch == row[0]) return row[1];
  }
  return ch;
}

// An empty line also counts as blank, because all_of over no characters is true.
bool BlankLine(const RichLine& line) {
  return std::all_of(line.chars.begin(), line.chars.end(),
                     [](const RichChar& c) { return c.text == " " || c.text == "\t"; });
}

class Converter {
 public:
  // The starting font, size and colour come from the first character of the first non-empty line.
  // If every line is empty, a default RichChar is used, so size 10 maps to HTML size 3.
  std::string Run(const std::vector<RichLine>& lines) {
    RichChar first;
    for (const RichLine& line : lines) {
      if (!line.chars.empty()) {
        first = line.chars.front();
        break;
      }
    }
    color_ = first.color;
    size_ = HtmlFontSize(first.size);
    font_ = first.font;
    out_ = FontTag() + ParagraphTag(lines.empty() ? RichAlignment::Left : lines.front().alignment);
    for (size_t i = 0; i < lines.size(); ++i) {
      // Each line after the first gets its separator from the previous line. See NewLine.
      if (i > 0) NewLine(lines[i - 1], lines[i]);
      for (const RichChar& c : lines[i].chars) {
        Character(lines[i], c);
        out_ += Escape(c.text);
      }
    }
    // Closes whatever is still open, in recency order. The colour and font-name kinds each close
    // one font tag, and the list is closed only if it is open.
    for (Kind kind : Order()) {
      if (kind <= kUnderline) {
        if (open_[kind]) out_ += CloseTag(kind);
      } else if (kind == kColor || kind == kFontName) {
        out_ += "</font>";
      } else if (kind == kBullet && in_list_) {
        out_ += "</li></ul>";
      }
    }
    out_ += "</p>";
    // Runs of 2 to 100 blanks, longest first, become one marker each, which is then expanded to
    // that many &nbsp;. So 5 blanks become `<!--5-->` and then five &nbsp;, while a single blank
    // stays as it is. A run of 101 blanks becomes 100 &nbsp; plus one blank.
    for (int k = 100; k >= 2; --k) out_ = ReplaceAll(out_, std::string(k, ' '), Marker(k));
    for (int k = 100; k >= 2; --k) {
      std::string spaces;
      for (int j = 0; j < k; ++j) spaces += "&nbsp;";
      out_ = ReplaceAll(out_, Marker(k), spaces);
    }
    return out_;
  }

 private:
  static std::string Marker(int k) { return "<!--" + std::to_string(k) + "-->"; }
  static std::string CloseTag(Kind k) { return k == kBold ? "</b>" : k == kItalic ? "</i>" : "</u>"; }
  static std::string OpenTag(Kind k) { return k == kBold ? "<b>" : k == kItalic ? "<i>" : "<u>"; }

  std::string FontTag() const {
    return "<font face=\"" + font_ + "\" size=\"" + std::to_string(size_) + "\" color=\"#" + Hex(color_) + "\">";
  }
  // Returns a copy, so the loops can call ToFront and ToEnd on order_ while iterating.
  std::array<Kind, 7> Order() const { return order_; }
  // Rotates k to the front and keeps the others in their relative order. For example, {B,I,U,...}
  // with U moved to the front becomes {U,B,I,...}.
  void ToFront(Kind k) {
    auto it = std::find(order_.begin(), order_.end(), k);
    std::rotate(order_.begin(), it, it + 1);
  }
  // Rotates k to the last place; the others shift left.
  void ToEnd(Kind k) {
    auto it = std::find(order_.begin(), order_.end(), k);
    std::rotate(it, it + 1, order_.end());
  }

  // Closes the open bold, italic and underline tags and the colour's font
  // tag, in list order.
  void CloseStyles() {
    for (Kind kind : Order()) {
      if (kind <= kUnderline && open_[kind]) {
        out_ += CloseTag(kind);
        open_[kind] = false;
        ToEnd(kind);
      } else if (kind == kColor) {
        out_ += "</font>";
      }
    }
  }

  // After a bullet line, the list is closed. If the new line is not a bullet, styles are also
  // closed and a <br> follows. After a non-blank line, only a <br> is written. After a blank line,
  // the paragraph ends and a new one opens with this line's alignment.
  void NewLine(const RichLine& previous, const RichLine& line) {
    if (in_list_) {
      out_ += "</li></ul>";
      in_list_ = false;
      ToEnd(kBullet);
      if (!line.bullet) {
        CloseStyles();
        out_ += "<br>";
      }
    } else if (!BlankLine(previous)) {
      out_ += "<br>";
    } else {
      CloseStyles();
      out_ += "</p>" + ParagraphTag(line.alignment);
    }
  }

  // Visits every kind in recency order for each character and writes a tag only where this
  // character's property differs from the tracked state.
  void Character(const RichLine& line, const RichChar& c) {
    for (Kind kind : Order()) {
      switch (kind) {
        case kBold:
        case kItalic:
        case kUnderline: {
          const bool has = kind == kBold ? c.bold : kind == kItalic ? c.italic : c.underline;
          if (has && !open_[kind]) {
            out_ += OpenTag(kind);
            open_[kind] = true;
            ToFront(kind);
          } else if (!has && open_[kind]) {
            out_ += CloseTag(kind);
            open_[kind] = false;
            ToEnd(kind);
          }
          break;
        }
        case kColor:
          if (c.color != color_) {
            color_ = c.color;
            out_ += "</font>" + FontTag();
            ToFront(kColor);
          }
          break;
        case kSize:
          // Compares mapped HTML sizes, so a change from 10 to 12 points (both 3) writes nothing.
          if (HtmlFontSize(c.size) != size_) {
            size_ = HtmlFontSize(c.size);
            out_ += "</font><font size=\"" + std::to_string(size_) + "\">";
            ToFront(kSize);
          }
          break;
        case kBullet:
          // The list opens at the first character of a bullet line, so a bullet line with no
          // characters never opens one.
          if (line.bullet && !in_list_) {
            out_ += "<ul><li>";
            in_list_ = true;
            ToFront(kBullet);
          } else if (!line.bullet && in_list_) {
            out_ += "</li></ul>";
            in_list_ = false;
            ToEnd(kBullet);
          }
          break;
        case kFontName:
          if (c.font != font_) {
            font_ = c.font;
            // A new face writes a complete font tag, so the colour is taken over from this
            // character as well.
            color_ = c.color;
            out_ += "</font>" + FontTag();
            ToFront(kFontName);
          }
          break;
      }
    }
  }

  std::string out_;
  std::array<Kind, 7> order_ = {kBold, kItalic, kUnderline, kColor, kSize, kBullet, kFontName};
  // Indexed by kBold, kItalic and kUnderline.
  bool open_[3] = {false, false, false};
  bool in_list_ = false;
  TColor color_ = kBlack;
  // HTML size 1..7, not points.
  int size_ = 3;
  std::string font_;
};

}  // namespace

// Steps up at 8, 10, 14, 17, 21 and 25 points. For example, 12 pt gives 3, 18 pt gives 5 and 30 pt
// gives 7; zero or negative sizes give 1.
int HtmlFontSize(int points) {
  if (points <= 7) return 1;
  if (points <= 9) return 2;
  if (points <= 13) return 3;
  if (points <= 16) return 4;
  if (points <= 20) return 5;
  if (points <= 24) return 6;
  return 7;
}

// Each call uses a fresh Converter, so no tag state carries over between calls.
std::string RichTextToHtml(const std::vector<RichLine>& lines) { return Converter().Run(lines); }

}  // namespace ludrix
