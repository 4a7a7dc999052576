// The lesson server protocol: form bodies, the value encoding and the
// answer lines (see lesson_protocol.h).  The answer reader takes any bytes:
// it has no failure of its own, only rows with fewer fields than expected,
// which the callers check before they read a column.
#include "lessons/lesson_protocol.h"

#include <cstdint>
#include <cstdio>

namespace ludrix {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Only ASCII letters and digits pass literally; every other byte, '-' and '.' included, is
// percent-encoded.
bool IsPlainByte(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Line breaks of any kind as 0xF0.
std::string BreaksToMarker(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += kAnswerLineBreak;
    } else if (c == '\n') {
      out += kAnswerLineBreak;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// Hex digits are upper case: "a b&" becomes "a+b%26".
std::string EncodeValue(std::string_view value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size() * 3);
  for (unsigned char c : value) {
    if (c == ' ') {
      out += '+';
    } else if (IsPlainByte(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// value is cleared first, so after a false it holds only what was decoded before the fault; bytes
// other than '+' and '%' are copied as they are.
bool DecodeValue(std::string_view encoded, std::string* value) {
  value->clear();
  value->reserve(encoded.size());
  for (size_t i = 0; i < encoded.size(); ++i) {
    char c = encoded[i];
    if (c == '+') {
      *value += ' ';
    } else if (c == '%') {
      if (i + 2 >= encoded.size()) return false;
      int hi = HexValue(encoded[i + 1]), lo = HexValue(encoded[i + 2]);
      if (hi < 0 || lo < 0) return false;
      *value += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      *value += c;
    }
  }
  return true;
}

// The map is added to, not cleared: an empty pair ("a=1&&b=2") is skipped, a name without '=' gets
// an empty value, and emplace keeps the first value of a repeated name.
bool ParseForm(std::string_view body, std::map<std::string, std::string>* fields) {
  size_t pos = 0;
  // "<=" lets the text after the last '&' be read as a pair; amp is then the size, and pos ends
  // past it.
  while (pos <= body.size()) {
    size_t amp = body.find('&', pos);
    if (amp == std::string_view::npos) amp = body.size();
    std::string_view pair = body.substr(pos, amp - pos);
    if (!pair.empty()) {
      size_t eq = pair.find('=');
      std::string name, value;
      if (!DecodeValue(pair.substr(0, eq), &name)) return false;
      if (eq != std::string_view::npos && !DecodeValue(pair.substr(eq + 1), &value)) return false;
      fields->emplace(std::move(name), std::move(value));
    }
    pos = amp + 1;
  }
  return true;
}

std::string ListAction() { return "GETTABLE"; }

std::string SearchAction(std::string_view text) { return "GETSEARCH&search=" + EncodeValue(text); }

std::string DetailAction(int id, std::string_view view_password) {
  return "GETITEMEX&ID=" + std::to_string(id) + "&viewpass=" + EncodeValue(view_password);
}

std::string RequestBody(std::string_view action, double rand) {
  if (!(rand >= 0.0 && rand < 1.0)) rand = 0.0;
  char number[32];
  // The digits are written as an integer so that no locale can change the
  // decimal separator.
  uint64_t fraction = static_cast<uint64_t>(rand * 1e15);
  std::snprintf(number, sizeof number, "0.%015llu", static_cast<unsigned long long>(fraction));
  // Trailing zeros are dropped but "0.0" stays: 0.25 gives fraction 250000000000000 and the text
  // "0.25", while 0 gives "0.0".
  std::string text(number);
  while (text.size() > 3 && text.back() == '0') text.pop_back();
  return std::string("username=") + kLessonUserName + "&rand=" + text + "&action=" + std::string(action);
}

// Each CR, LF or CRLF ends a row, so a blank line gives an empty row; a field is only text
// followed by '|', so text after a line's last bar is dropped.
AMySQLQuery ParseAnswer(std::string_view text) {
  AMySQLQuery rows;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    std::vector<std::string> row;
    size_t start = 0;
    for (size_t bar = line.find('|'); bar != std::string_view::npos; bar = line.find('|', start)) {
      std::string field;
      field.reserve(bar - start);
      for (char c : line.substr(start, bar - start)) {
        // The marker inside a field turns back into CRLF, undoing BreaksToMarker.
        if (c == kAnswerLineBreak) {
          field += "\r\n";
        } else {
          field += c;
        }
      }
      row.push_back(std::move(field));
      start = bar + 1;
    }
    rows.push_back(std::move(row));
    if (end == std::string_view::npos) break;
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return rows;
}

std::string AnswerMarkupField(std::string_view markup) {
  std::string out;
  out.reserve(markup.size());
  for (size_t i = 0; i < markup.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(markup[i]);
    // A '|' would end the field in ParseAnswer, so it becomes its character reference.
    if (c == '|') {
      out += "&#124;";
    } else if (c == 0xF0 && i + 3 < markup.size() && (markup[i + 1] & 0xC0) == 0x80 && (markup[i + 2] & 0xC0) == 0x80 &&
               (markup[i + 3] & 0xC0) == 0x80) {
      // A four-byte sequence led by 0xF0 becomes a hex reference so its lead byte cannot read as
      // the line-break marker; the lead adds no bits, so F0 9F 98 80 gives 0x1F600 and
      // "&#x1F600;".
      uint32_t cp = (static_cast<uint32_t>(markup[i + 1] & 0x3F) << 12) |
                    (static_cast<uint32_t>(markup[i + 2] & 0x3F) << 6) | static_cast<uint32_t>(markup[i + 3] & 0x3F);
      char ref[16];
      std::snprintf(ref, sizeof ref, "&#x%X;", cp);
      out += ref;
      i += 3;
    } else if (c == 0xF0) {
      // A stray lead byte is not text of any encoding the documents use.
      out += "&#xFFFD;";
    } else {
      out += static_cast<char>(c);
    }
  }
  // Breaks are marked only after every 0xF0 byte has been replaced, so the markers added here are
  // the only ones in the field.
  return BreaksToMarker(out);
}

std::string AnswerPlainField(std::string_view text) { return BreaksToMarker(text); }

// A '|' or a marker byte in the text would split the field or turn into a line break when
// ParseAnswer reads it back.
bool PlainFieldAllowed(std::string_view text) {
  for (char c : text) {
    if (c == '|' || c == kAnswerLineBreak) return false;
  }
  return true;
}

// Rejects NUL, stray continuation bytes, lead bytes from 0xF8 up, cut-off sequences, overlong
// forms (C0 80 gives 0, below the minimum 0x80), surrogates and values above 0x10FFFF.
bool CleanUtf8Text(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    uint32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Every field, the last included, is followed by '|', since ParseAnswer keeps only text that ends
// in a bar; an empty list gives "\n", which reads back as an empty row.
std::string AnswerLine(const std::vector<std::string>& encoded_fields) {
  std::string line;
  for (const auto& f : encoded_fields) {
    line += f;
    line += '|';
  }
  line += '\n';
  return line;
}

}  // namespace ludrix
