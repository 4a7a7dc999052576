// The notepad's paragraphs as RTF and back.
//
// Projects store the notepad as a string.  Projects written on Windows hold
// the rich edit control's RTF there, and teachers' lesson files are full of
// it, so the string stays RTF: the writer produces the same
// shape the control writes (font table, colour table, \pard ... \par per
// paragraph, bullets as \pntext plus \*\pn), and the reader understands what
// the control writes plus the usual variations of other RTF writers.  A
// string that does not start with "{\rtf" is plain text, one paragraph per
// line.
//
// The reader is a single loop over the bytes with an explicit stack of group
// states, so nesting depth costs memory, not native stack; runs of identical
// pushed states share one stack entry, which keeps 100000 opening braces
// cheap.  Every step consumes input, so the time is linear in the input.
// Raw bytes above 127 in the text are taken as UTF-8, because the project
// file's XML layer has already turned the file's bytes into UTF-8; escaped
// bytes (\'hh) go through the code page of the font in effect, else the
// document's \ansicpg, using glibc's iconv tables built once per code page.
//
// The writer escapes everything outside printable ASCII (\'hh for the
// Windows-1252 characters, \uN? otherwise), so the string is pure ASCII and
// reads back exactly: reading what the writer wrote gives the paragraphs
// that were written.
#include "export/rich_text_string.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/utf8.h"

namespace ludrix {
namespace {

constexpr char32_t kReplacement = kReplacementCharacter;
constexpr int kDefaultCodePage = 1252;
// Windows keeps face names to 31 characters; the cap also keeps a garbage
// font name from being copied into every character of a long text.
constexpr size_t kMaxFontNameBytes = 127;
constexpr int kMaxPoints = 1638;  // \fs takes a signed 16-bit count of half points

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// ---------------------------------------------------------------------------
// Code pages

using ByteTable = std::array<char32_t, 256>;

// The single-byte Windows code pages the font charsets name.  Anything else
// (a double-byte page, a typo) reads as Windows-1252, which also keeps the
// table cache small whatever the input asks for.
bool SupportedCodePage(int code_page) { return (code_page >= 1250 && code_page <= 1258) || code_page == 874; }

bool FillFromIconv(int code_page, ByteTable& table) {
  const std::string name = "CP" + std::to_string(code_page);
  iconv_t cd = iconv_open("UTF-8", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (int b = 0; b < 256; ++b) {
    char in_byte = static_cast<char>(b);
    char out_bytes[16];
    char* in = &in_byte;
    size_t in_left = 1;
    char* out = out_bytes;
    size_t out_left = sizeof out_bytes;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t result = iconv(cd, &in, &in_left, &out, &out_left);
    // Hebrew and Vietnamese pages hold a base letter back to combine it with
    // a following accent; flushing hands it out.
    if (result != static_cast<size_t>(-1)) iconv(cd, nullptr, nullptr, &out, &out_left);
    const std::string_view decoded(out_bytes, sizeof out_bytes - out_left);
    table[b] = kReplacement;
    if (result != static_cast<size_t>(-1) && in_left == 0 && !decoded.empty()) {
      size_t pos = 0;
      table[b] = NextUtf8(decoded, pos);
    }
  }
  iconv_close(cd);
  return true;
}

std::unique_ptr<ByteTable> BuildTable(int code_page) {
  auto table = std::make_unique<ByteTable>();
  if (FillFromIconv(code_page, *table) || FillFromIconv(kDefaultCodePage, *table)) return table;
  for (int b = 0; b < 256; ++b) (*table)[b] = static_cast<char32_t>(b);  // Latin-1 as the last resort
  return table;
}

const ByteTable& CodePageTable(int code_page) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<ByteTable>> cache;
  if (!SupportedCodePage(code_page)) code_page = kDefaultCodePage;
  std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<ByteTable>& slot = cache[code_page];
  if (!slot) slot = BuildTable(code_page);
  return *slot;
}

// Font charset → code page; 0 means "the document's \ansicpg".
int CharsetCodePage(int charset) {
  switch (charset) {
    case 0:  // ANSI
    case 2:  // symbol: only the bullet glyph uses it, and that text is dropped
      return 1252;
    case 238: return 1250;
    case 204: return 1251;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 163: return 1258;
    case 222: return 874;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------
// Reader

enum class Destination : std::uint8_t {
  Body,
  FontTable,
  ColorTable,
  BulletText,    // {\pntext ...}: the bullet glyph the control writes before the text
  BulletFormat,  // {\*\pn ...}: the list format; \pnlvlblt makes it a bullet list
  Skip,
};

constexpr int kDocumentFont = INT_MIN;  // no \f yet: the \deff font

struct GroupState {
  int font = kDocumentFont;
  int points = 10;
  int color = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int unicode_skip = 1;
  Destination destination = Destination::Body;

  bool operator==(const GroupState&) const = default;
};

struct ParagraphState {
  RichAlignment alignment = RichAlignment::Left;
  bool bullet = false;
};

struct FontEntry {
  std::string name;
  int code_page = 0;
};

struct NamedChar {
  std::string_view word;
  char32_t character;
};
constexpr NamedChar kNamedChars[] = {
    {"tab", U'\t'},      {"emdash", 0x2014},    {"endash", 0x2013},    {"lquote", 0x2018},
    {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022},
    {"emspace", 0x2003}, {"enspace", 0x2002},   {"qmspace", 0x2005},
};

// Destinations whose content is not part of the notepad text.
constexpr std::string_view kSkippedDestinations[] = {"stylesheet",
                                                     "info",
                                                     "pict",
                                                     "header",
                                                     "headerl",
                                                     "headerr",
                                                     "headerf",
                                                     "footer",
                                                     "footerl",
                                                     "footerr",
                                                     "footerf",
                                                     "object",
                                                     "footnote",
                                                     "nonshppict",
                                                     "fldinst",
                                                     "filetbl",
                                                     "revtbl",
                                                     "listtable",
                                                     "listoverridetable",
                                                     "pntxta",
                                                     "pntxtb",
                                                     "xe",
                                                     "tc",
                                                     "comment",
                                                     "annotation",
                                                     "atnid",
                                                     "atnauthor",
                                                     "ftnsep",
                                                     "ftnsepc",
                                                     "ftncn",
                                                     "aftnsep",
                                                     "aftnsepc",
                                                     "aftncn",
                                                     "datafield",
                                                     "themedata",
                                                     "colorschememapping",
                                                     "latentstyles",
                                                     "rsidtbl",
                                                     "generator",
                                                     "pnseclvl",
                                                     "template",
                                                     "userprops",
                                                     "docvar",
                                                     "bkmkstart",
                                                     "bkmkend",
                                                     "field_unused"};

constexpr std::string_view kUnderlineWords[] = {
    "ul",    "uld",      "uldb",    "uldash",  "uldashd",    "uldashdd",  "ulw",        "ulwave",   "ulth",
    "ulthd", "ulthdash", "ulhwave", "ulldash", "ululdbwave", "ulthdashd", "ulthdashdd", "ulthldash"};

template <typename Range>
bool Contains(const Range& range, std::string_view word) {
  return std::find(std::begin(range), std::end(range), word) != std::end(range);
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class RtfReader {
 public:
  explicit RtfReader(std::string_view text) : text_(text) {}

  std::vector<RichLine> Read() {
    pos_ = text_.find('{');
    while (pos_ < text_.size() && !done_) {
      const char c = text_[pos_];
      if (c == '{') {
        ++pos_;
        OpenGroup();
      } else if (c == '}') {
        ++pos_;
        CloseGroup();
      } else if (c == '\\') {
        ++pos_;
        ControlSequence();
      } else if (c == '\r' || c == '\n') {
        ++pos_;
      } else {
        RawCharacter();
      }
    }
    FlushSurrogate();
    // The control writes \par after the last paragraph too; the empty
    // paragraph that opens there is not part of the text.
    if (!current_.chars.empty()) EndParagraph();
    return std::move(lines_);
  }

 private:
  void OpenGroup() {
    FlushSurrogate();
    skip_ = 0;
    star_ = false;
    if (!stack_.empty() && stack_.back().first == state_) {
      ++stack_.back().second;
    } else {
      stack_.emplace_back(state_, 1);
    }
  }

  void CloseGroup() {
    FlushSurrogate();
    skip_ = 0;
    star_ = false;
    if (state_.destination == Destination::FontTable) open_font_.reset();
    if (stack_.empty()) {  // a stray closing brace ends the document
      done_ = true;
      return;
    }
    state_ = stack_.back().first;
    if (--stack_.back().second == 0) stack_.pop_back();
    if (stack_.empty()) done_ = true;  // the document's own group is closed; trailing NULs etc. follow
  }

  bool InText() const {
    return state_.destination == Destination::Body || state_.destination == Destination::FontTable;
  }

  // Fallback characters after \uN count down here.  Returns true when the
  // current item is such a fallback and must be dropped.
  bool ConsumedAsFallback() {
    if (skip_ == 0) return false;
    --skip_;
    return true;
  }

  void RawCharacter() {
    star_ = false;
    const unsigned char b = static_cast<unsigned char>(text_[pos_]);
    if (b < 0x20 && b != '\t') {  // raw control bytes carry nothing in RTF
      ++pos_;
      return;
    }
    if (!InText() && state_.destination != Destination::ColorTable) {
      ++pos_;
      return;
    }
    const char32_t cp = NextUtf8(text_, pos_);
    if (ConsumedAsFallback()) return;
    if (cp == U';' && state_.destination == Destination::FontTable) {
      open_font_.reset();
      return;
    }
    if (state_.destination == Destination::ColorTable) {
      if (cp == U';') {
        colors_.push_back(color_entry_);
        color_entry_.reset();
      }
      return;
    }
    Emit(cp);
  }

  void ControlSequence() {
    if (pos_ >= text_.size()) return;
    const char c = text_[pos_];
    if (IsLetter(c)) {
      const size_t start = pos_;
      while (pos_ < text_.size() && IsLetter(text_[pos_])) ++pos_;
      const std::string_view word = text_.substr(start, pos_ - start);
      bool has_param = false;
      bool negative = false;
      long long param = 0;
      if (pos_ + 1 < text_.size() && text_[pos_] == '-' && IsDigit(text_[pos_ + 1])) {
        negative = true;
        ++pos_;
      }
      while (pos_ < text_.size() && IsDigit(text_[pos_])) {
        has_param = true;
        param = std::min<long long>(param * 10 + (text_[pos_] - '0'), INT_MAX);
        ++pos_;
      }
      if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
      ControlWord(word, has_param, static_cast<int>(negative ? -param : param));
      return;
    }
    ++pos_;
    switch (c) {
      case '\'': {
        const int high = pos_ < text_.size() ? HexValue(text_[pos_]) : -1;
        const int low = pos_ + 1 < text_.size() ? HexValue(text_[pos_ + 1]) : -1;
        star_ = false;
        if (high < 0 || low < 0) {
          ConsumedAsFallback();
          return;
        }
        pos_ += 2;
        if (ConsumedAsFallback() || !InText()) return;
        Emit(CodePageTable(CurrentCodePage())[high * 16 + low]);
        return;
      }
      case '*': star_ = true; return;
      case '\r':
      case '\n': ControlWord("par", false, 0); return;
      case '\\':
      case '{':
      case '}': Symbol(static_cast<unsigned char>(c)); return;
      case '~': Symbol(0xA0); return;
      case '_': Symbol(0x2011); return;
      default:  // \- (optional hyphen), \| \: and unknown symbols
        star_ = false;
        ConsumedAsFallback();
        return;
    }
  }

  void Symbol(char32_t cp) {
    star_ = false;
    if (ConsumedAsFallback() || !InText()) return;
    Emit(cp);
  }

  int CurrentCodePage() const {
    int code_page = 0;
    if (state_.destination == Destination::FontTable) {
      if (open_font_) code_page = fonts_.at(*open_font_).code_page;
    } else {
      const auto it = fonts_.find(state_.font == kDocumentFont ? default_font_ : state_.font);
      if (it != fonts_.end()) code_page = it->second.code_page;
    }
    return code_page != 0 ? code_page : ansi_code_page_;
  }

  void ControlWord(std::string_view word, bool has_param, int param) {
    if (word == "bin") {
      // Binary data: skip it whatever the destination, so its bytes are never
      // taken for braces.
      const size_t count = has_param && param > 0 ? static_cast<size_t>(param) : 0;
      pos_ = count >= text_.size() - pos_ ? text_.size() : pos_ + count;
      star_ = false;
      skip_ = 0;
      return;
    }
    if (star_) {
      star_ = false;
      if (state_.destination == Destination::Skip || state_.destination == Destination::BulletText) return;
      state_.destination = word == "pn" ? Destination::BulletFormat : Destination::Skip;
      return;
    }
    switch (state_.destination) {
      case Destination::Skip:
      case Destination::BulletText: return;
      case Destination::BulletFormat:
        if (word == "pnlvlblt") paragraph_.bullet = true;
        return;
      default: break;
    }
    if (ConsumedAsFallback()) return;

    if (Contains(kSkippedDestinations, word)) {
      state_.destination = Destination::Skip;
      return;
    }
    if (word == "u") {
      if (!has_param) return;
      long long value = param;
      if (value < 0) value += 65536;
      Emit(value < 0 || value > 0x10FFFF ? kReplacement : static_cast<char32_t>(value));
      skip_ = state_.unicode_skip;
      return;
    }
    if (word == "uc") {
      state_.unicode_skip = has_param ? std::clamp(param, 0, 1000) : 1;
      return;
    }
    for (const NamedChar& named : kNamedChars) {
      if (word == named.word) {
        if (InText()) Emit(named.character);
        return;
      }
    }

    if (state_.destination == Destination::FontTable) {
      if (word == "f") {
        open_font_ = has_param ? param : 0;
        fonts_[*open_font_] = FontEntry{};
      } else if (word == "fcharset" && open_font_) {
        fonts_.at(*open_font_).code_page = CharsetCodePage(param);
      }
      return;
    }
    if (state_.destination == Destination::ColorTable) {
      // Only the components make an entry; \ctint, \cshade and the theme
      // words do not.
      const int shift = word == "red" ? 0 : word == "green" ? 8 : word == "blue" ? 16 : -1;
      if (shift < 0) return;
      const TColor value = static_cast<TColor>(std::clamp(has_param ? param : 0, 0, 255));
      color_entry_ = (color_entry_.value_or(kBlack) & ~(TColor{0xFF} << shift)) | (value << shift);
      return;
    }
    BodyWord(word, has_param, param);
  }

  void BodyWord(std::string_view word, bool has_param, int param) {
    const bool on = !has_param || param != 0;
    if (word == "fonttbl") {
      state_.destination = Destination::FontTable;
      open_font_.reset();
    } else if (word == "colortbl") {
      state_.destination = Destination::ColorTable;
      color_entry_.reset();
    } else if (word == "pntext" || word == "listtext") {
      state_.destination = Destination::BulletText;
      paragraph_.bullet = true;
    } else if (word == "pn") {
      state_.destination = Destination::BulletFormat;
    } else if (word == "ansicpg") {
      ansi_code_page_ = SupportedCodePage(param) ? param : kDefaultCodePage;
    } else if (word == "deff") {
      default_font_ = param;
    } else if (word == "par" || word == "line") {
      EndParagraph();
    } else if (word == "pard") {
      paragraph_ = ParagraphState{};
    } else if (word == "ql" || word == "qj") {
      paragraph_.alignment = RichAlignment::Left;
    } else if (word == "qc") {
      paragraph_.alignment = RichAlignment::Center;
    } else if (word == "qr") {
      paragraph_.alignment = RichAlignment::Right;
    } else if (word == "plain") {
      const GroupState defaults;
      state_.font = defaults.font;
      state_.points = defaults.points;
      state_.color = defaults.color;
      state_.bold = state_.italic = state_.underline = false;
    } else if (word == "b") {
      state_.bold = on;
    } else if (word == "i") {
      state_.italic = on;
    } else if (word == "ulnone") {
      state_.underline = false;
    } else if (Contains(kUnderlineWords, word)) {
      state_.underline = on;
    } else if (word == "fs") {
      state_.points = has_param ? std::clamp(param / 2, 1, kMaxPoints) : GroupState{}.points;
    } else if (word == "cf") {
      state_.color = param;
    } else if (word == "f") {
      state_.font = param;
    }
  }

  void FlushSurrogate() {
    if (pending_high_ == 0) return;
    pending_high_ = 0;
    Put(kReplacement);
  }

  void Emit(char32_t cp) {
    if (pending_high_ != 0) {
      if (IsLowSurrogate(cp)) {
        const char32_t combined = 0x10000 + ((pending_high_ - 0xD800) << 10) + (cp - 0xDC00);
        pending_high_ = 0;
        Put(combined);
        return;
      }
      FlushSurrogate();
    }
    if (IsHighSurrogate(cp)) {
      pending_high_ = cp;
      return;
    }
    Put(IsLowSurrogate(cp) ? kReplacement : cp);
  }

  void Put(char32_t cp) {
    if (state_.destination == Destination::FontTable) {
      if (!open_font_) return;
      std::string encoded;
      AppendUtf8(encoded, cp);
      std::string& name = fonts_.at(*open_font_).name;
      if (name.size() + encoded.size() <= kMaxFontNameBytes) name += encoded;
      return;
    }
    if (state_.destination != Destination::Body) return;
    RichChar ch;
    AppendUtf8(ch.text, cp);
    const auto font = fonts_.find(state_.font == kDocumentFont ? default_font_ : state_.font);
    if (font != fonts_.end()) ch.font = font->second.name;
    ch.size = state_.points;
    if (state_.color > 0 && static_cast<size_t>(state_.color) < colors_.size()) {
      ch.color = colors_[state_.color].value_or(kBlack);
    }
    ch.bold = state_.bold;
    ch.italic = state_.italic;
    ch.underline = state_.underline;
    current_.chars.push_back(std::move(ch));
  }

  void EndParagraph() {
    FlushSurrogate();
    current_.alignment = paragraph_.alignment;
    current_.bullet = paragraph_.bullet;
    lines_.push_back(std::move(current_));
    current_ = RichLine{};
  }

  std::string_view text_;
  size_t pos_ = 0;
  bool done_ = false;

  GroupState state_;
  std::vector<std::pair<GroupState, size_t>> stack_;  // saved states with repeat counts
  bool star_ = false;
  int skip_ = 0;
  char32_t pending_high_ = 0;

  int ansi_code_page_ = kDefaultCodePage;
  int default_font_ = 0;
  std::map<int, FontEntry> fonts_;
  std::optional<int> open_font_;  // the font table entry whose name is being read
  // Colour table entries by \cf number.  The control writes an empty first
  // entry for \cf0, the automatic colour; any entry without components is
  // automatic, and automatic reads as black.
  std::vector<std::optional<TColor>> colors_;
  std::optional<TColor> color_entry_;

  ParagraphState paragraph_;
  RichLine current_;
  std::vector<RichLine> lines_;
};

bool LooksLikeRtf(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && text.substr(start).starts_with("{\\rtf");
}

std::vector<RichLine> ReadPlainText(std::string_view text) {
  std::vector<RichLine> lines;
  if (text.empty()) return lines;
  lines.emplace_back();
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '\r' || c == '\n') {
      ++pos;
      if (c == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
      lines.emplace_back();
      continue;
    }
    RichChar ch;
    AppendUtf8(ch.text, NextUtf8(text, pos));
    lines.back().chars.push_back(std::move(ch));
  }
  return lines;
}

// ---------------------------------------------------------------------------
// Writer

// Characters the writer sends as \'hh: what Windows-1252 bytes decode to,
// taken from the reader's own table so both sides agree byte for byte.
const std::unordered_map<char32_t, unsigned char>& AnsiBytes() {
  static const std::unordered_map<char32_t, unsigned char> bytes = [] {
    std::unordered_map<char32_t, unsigned char> result;
    const ByteTable& table = CodePageTable(kDefaultCodePage);
    for (int b = 0; b < 256; ++b) {
      if (table[b] != kReplacement) result.emplace(table[b], static_cast<unsigned char>(b));
    }
    return result;
  }();
  return bytes;
}

class RtfWriter {
 public:
  std::string Write(const std::vector<RichLine>& paragraphs) {
    std::vector<std::string> fonts;
    std::vector<TColor> colors;
    bool bullets = false;
    for (const RichLine& line : paragraphs) {
      bullets = bullets || line.bullet;
      for (const RichChar& ch : line.chars) {
        if (std::find(fonts.begin(), fonts.end(), ch.font) == fonts.end()) fonts.push_back(ch.font);
        const TColor color = ch.color & 0xFFFFFF;
        if (color != kBlack && std::find(colors.begin(), colors.end(), color) == colors.end()) {
          colors.push_back(color);
        }
      }
    }
    if (fonts.empty()) fonts.push_back(RichChar{}.font);
    const int symbol_font = static_cast<int>(fonts.size());

    out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (size_t k = 0; k < fonts.size(); ++k) {
      out_ += "{\\f" + std::to_string(k) + "\\fnil\\fcharset0";
      after_word_ = true;
      Text(fonts[k], true);
      Raw(';');
      out_ += '}';
    }
    if (bullets) out_ += "{\\f" + std::to_string(symbol_font) + "\\fnil\\fcharset2 Symbol;}";
    out_ += "}";
    Break();
    if (!colors.empty()) {
      out_ += "{\\colortbl ;";
      for (TColor c : colors) {
        out_ += "\\red" + std::to_string(RedOf(c)) + "\\green" + std::to_string(GreenOf(c)) + "\\blue" +
                std::to_string(BlueOf(c)) + ";";
      }
      out_ += "}";
      Break();
    }
    Word("viewkind", 4);
    Word("uc", 1);

    std::optional<int> font;
    std::optional<int> size;
    int color = 0;
    bool bold = false, italic = false, underline = false;
    for (const RichLine& line : paragraphs) {
      Word("pard");
      if (line.alignment == RichAlignment::Center) Word("qc");
      if (line.alignment == RichAlignment::Right) Word("qr");
      if (line.bullet) {
        const std::string f = std::to_string(symbol_font);
        out_ += "{\\pntext\\f" + f + "\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + f + "\\pnindent0{\\pntxtb\\'B7}}";
        after_word_ = false;
        Word("fi", -360);
        Word("li", 360);
      }
      for (const RichChar& ch : line.chars) {
        // Only what changes is written; font and size are written before
        // the first character because readers differ in their defaults.
        const int f = static_cast<int>(std::find(fonts.begin(), fonts.end(), ch.font) - fonts.begin());
        if (font != f) Word("f", f);
        font = f;
        const int points = std::clamp(ch.size, 1, kMaxPoints);
        if (size != points) Word("fs", 2 * points);
        size = points;
        const TColor c = ch.color & 0xFFFFFF;
        const int cf = c == kBlack ? 0
                                   : static_cast<int>(std::find(colors.begin(), colors.end(), c) - colors.begin()) + 1;
        if (color != cf) Word("cf", cf);
        color = cf;
        if (bold != ch.bold) Word(ch.bold ? "b" : "b0");
        bold = ch.bold;
        if (italic != ch.italic) Word(ch.italic ? "i" : "i0");
        italic = ch.italic;
        if (underline != ch.underline) Word(ch.underline ? "ul" : "ulnone");
        underline = ch.underline;
        Text(ch.text, false);
      }
      Word("par");
      Break();
    }
    out_ += '}';
    return std::move(out_);
  }

 private:
  void Word(std::string_view word) {
    out_ += '\\';
    out_ += word;
    after_word_ = true;
  }
  void Word(std::string_view word, int n) {
    Word(word);
    out_ += std::to_string(n);
  }
  // A control word swallows letters, digits and one blank after it, so text
  // that follows one gets the delimiting blank.
  void Raw(char c) {
    if (after_word_) out_ += ' ';
    after_word_ = false;
    out_ += c;
  }
  void Break() {
    out_ += '\n';
    after_word_ = false;
  }
  void Escape(std::string_view sequence) {
    out_ += sequence;
    after_word_ = false;
  }

  void Text(std::string_view utf8, bool font_name) {
    size_t pos = 0;
    while (pos < utf8.size()) Character(NextUtf8(utf8, pos), font_name);
  }

  void Character(char32_t cp, bool font_name) {
    static constexpr char kHex[] = "0123456789abcdef";
    if (cp == U'\\' || cp == U'{' || cp == U'}') {
      Escape(std::string{'\\', static_cast<char>(cp)});
    } else if (cp == U'\t') {
      Word("tab");
    } else if (cp >= 0x20 && cp < 0x7F && !(font_name && cp == U';')) {
      Raw(static_cast<char>(cp));
    } else if (const auto it = AnsiBytes().find(cp); it != AnsiBytes().end()) {
      Escape(std::string{'\\', '\'', kHex[it->second >> 4], kHex[it->second & 15]});
    } else if (cp > 0xFFFF) {
      UnicodeUnit(0xD800 + ((cp - 0x10000) >> 10));
      UnicodeUnit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      UnicodeUnit(cp);
    }
  }

  // \uN takes a signed 16-bit number; '?' is the fallback for readers
  // without Unicode, skipped by the others (\uc1).
  void UnicodeUnit(char32_t unit) {
    Word("u", unit >= 0x8000 ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit));
    Escape("?");
  }

  std::string out_;
  bool after_word_ = false;
};

}  // namespace

std::string RichTextToString(const std::vector<RichLine>& paragraphs) {
  if (paragraphs.empty() || (paragraphs.size() == 1 && paragraphs[0].chars.empty())) return "";
  return RtfWriter().Write(paragraphs);
}

std::vector<RichLine> StringToRichText(const std::string& text) {
  if (!LooksLikeRtf(text)) return ReadPlainText(text);
  return RtfReader(text).Read();
}

}  // namespace ludrix
