// The reader of plain XML: one pass over the text with a stack of the open
// elements.  Names and values point into the text (decoded values into
// decoded_), so a document costs two arrays and no allocation per element.
#include "automaton/plain_xml.h"

namespace ludrix {
namespace {

// Character classes by table: the reader looks at every byte of documents
// of many megabytes.
enum : unsigned char { kBlank = 1, kNameStart = 2, kNameChar = 4 };

struct Classes {
  unsigned char of[256] = {};
  constexpr Classes() {
    for (int c : {' ', '\t', '\n', '\r'}) of[c] = kBlank;
    for (int c = 0; c < 256; ++c) {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') of[c] = kNameStart | kNameChar;
      if ((c >= '0' && c <= '9') || c == '-' || c == '.') of[c] = kNameChar;
    }
  }
};
constexpr Classes kClasses;

bool Blank(char c) { return kClasses.of[static_cast<unsigned char>(c)] & kBlank; }
bool NameStart(char c) { return kClasses.of[static_cast<unsigned char>(c)] & kNameStart; }
bool NameChar(char c) { return kClasses.of[static_cast<unsigned char>(c)] & kNameChar; }

// The declarations the programs write; any other one (another version, an
// encoding that changes how the bytes read, standalone) is libxml2's to
// judge.
constexpr std::string_view kDeclarations[] = {"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
                                              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>",
                                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", "<?xml version=\"1.0\"?>"};

// Deeper documents are not the writer's; libxml2 has its own depth limit.
constexpr size_t kMaxDepth = 64;

void AppendUtf8(uint32_t code, std::string* out) {
  if (code < 0x80) {
    *out += static_cast<char>(code);
  } else if (code < 0x800) {
    *out += static_cast<char>(0xC0 | (code >> 6));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *out += static_cast<char>(0xE0 | (code >> 12));
    *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (code >> 18));
    *out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Characters beyond ASCII that are certainly characters of a document:
// not the C1 controls, the surrogates or the two non-characters at the end
// of the first plane (any doubt goes to libxml2).
bool PlainCharacter(uint32_t code) {
  return (code >= 0xA0 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
         (code >= 0x10000 && code <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence of a plain character at
// text[p] (a byte of 0x80 or more), or 0.
size_t Utf8Length(std::string_view text, size_t p) {
  const unsigned char lead = static_cast<unsigned char>(text[p]);
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || p + length > text.size()) return 0;
  uint32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[p + i]);
    if ((c & 0xC0) != 0x80) return 0;
    code = (code << 6) | (c & 0x3F);
  }
  // Overlong forms decode below the least code point of their length.
  static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || !PlainCharacter(code)) return 0;
  return length;
}

// Replaces the five predefined entities and character references to the
// tab, the line breaks and plain characters; false for anything else.
bool Decode(std::string_view value, std::string* out) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
  out->reserve(value.size());
  for (size_t i = 0; i < value.size();) {
    if (value[i] != '&') {
      *out += value[i++];
      continue;
    }
    if (value.substr(i, 2) == "&#") {
      size_t k = i + 2;
      const bool hex = k < value.size() && value[k] == 'x';
      if (hex) ++k;
      uint32_t code = 0;
      size_t digits = 0;
      for (; k < value.size() && value[k] != ';' && digits < 8; ++k, ++digits) {
        const char c = value[k];
        int digit = c >= '0' && c <= '9' ? c - '0' : -1;
        if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return false;
        code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
      }
      if (digits == 0 || k == value.size() || value[k] != ';') return false;
      if (!(code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code < 0x7F) || PlainCharacter(code))) {
        return false;
      }
      AppendUtf8(code, out);
      i = k + 1;
      continue;
    }
    bool known = false;
    for (const auto& [entity, c] : kEntities) {
      if (value.substr(i, entity.size()) == entity) {
        *out += c;
        i += entity.size();
        known = true;
        break;
      }
    }
    if (!known) return false;
  }
  return true;
}

}  // namespace

bool PlainXml::Fail() {
  nodes_.clear();
  attributes_.clear();
  decoded_.clear();
  return false;
}

std::optional<std::string_view> PlainXml::Attribute(Node n, std::string_view name) const {
  const Element& e = nodes_[n];
  for (uint32_t i = e.first_attribute; i < e.first_attribute + e.attribute_count; ++i) {
    if (attributes_[i].name == name) return attributes_[i].value;
  }
  return std::nullopt;
}

bool PlainXml::Parse(std::string_view text) {
  Fail();
  const size_t n = text.size();
  // The written form has an element per 40 bytes and an attribute per 30,
  // give or take.
  nodes_.reserve(n / 40 + 16);
  attributes_.reserve(n / 30 + 16);
  size_t p = 0;
  if (text.substr(0, 5) == "<?xml") {
    for (std::string_view declaration : kDeclarations) {
      if (text.substr(0, declaration.size()) == declaration) {
        p = declaration.size();
        break;
      }
    }
    if (p == 0) return Fail();
  }
  // The open elements with the last child each has so far.
  std::vector<std::pair<Node, Node>> open;
  bool root_done = false;
  for (;;) {
    while (p < n && Blank(text[p])) ++p;
    if (p == n) break;
    if (text[p] != '<' || root_done) return Fail();
    ++p;
    if (p < n && text[p] == '/') {
      const size_t start = ++p;
      while (p < n && NameChar(text[p])) ++p;
      if (open.empty() || text.substr(start, p - start) != nodes_[open.back().first].name) return Fail();
      while (p < n && Blank(text[p])) ++p;
      if (p == n || text[p] != '>') return Fail();
      ++p;
      open.pop_back();
      root_done = open.empty();
      continue;
    }
    if (p == n || !NameStart(text[p])) return Fail();
    const size_t start = p;
    while (p < n && NameChar(text[p])) ++p;
    Element element;
    element.name = text.substr(start, p - start);
    element.first_attribute = static_cast<uint32_t>(attributes_.size());
    bool empty = false;
    for (;;) {
      bool blank = false;
      while (p < n && Blank(text[p])) {
        ++p;
        blank = true;
      }
      if (p == n) return Fail();
      if (text[p] == '/') {
        if (p + 1 == n || text[p + 1] != '>') return Fail();
        p += 2;
        empty = true;
        break;
      }
      if (text[p] == '>') {
        ++p;
        break;
      }
      if (!blank || !NameStart(text[p])) return Fail();
      const size_t name_start = p;
      while (p < n && NameChar(text[p])) ++p;
      const std::string_view name = text.substr(name_start, p - name_start);
      while (p < n && Blank(text[p])) ++p;
      if (p == n || text[p] != '=') return Fail();
      ++p;
      while (p < n && Blank(text[p])) ++p;
      if (p == n || (text[p] != '"' && text[p] != '\'')) return Fail();
      const char quote = text[p++];
      const size_t value_start = p;
      bool entities = false;
      while (p < n && text[p] != quote) {
        const unsigned char c = static_cast<unsigned char>(text[p]);
        if (c >= 0x80) {
          const size_t length = Utf8Length(text, p);
          if (length == 0) return Fail();
          p += length;
          continue;
        }
        // Blanks other than the space would be normalised in a value.
        if (c < 0x20 || c == 0x7F || c == '<') return Fail();
        entities |= c == '&';
        ++p;
      }
      if (p == n) return Fail();
      std::string_view value = text.substr(value_start, p - value_start);
      ++p;
      if (entities) {
        std::string decoded;
        if (!Decode(value, &decoded)) return Fail();
        value = decoded_.emplace_back(std::move(decoded));
      }
      for (uint32_t i = element.first_attribute; i < attributes_.size(); ++i) {
        if (attributes_[i].name == name) return Fail();
      }
      attributes_.push_back({name, value});
    }
    element.attribute_count = static_cast<uint32_t>(attributes_.size()) - element.first_attribute;
    const Node id = static_cast<Node>(nodes_.size());
    if (id > 0 && open.empty()) return Fail();  // a second root
    nodes_.push_back(element);
    if (!open.empty()) {
      Node& last = open.back().second;
      if (last < 0) {
        nodes_[open.back().first].first_child = id;
      } else {
        nodes_[last].next = id;
      }
      last = id;
    }
    if (empty) {
      root_done = open.empty();
    } else {
      open.emplace_back(id, -1);
      if (open.size() > kMaxDepth) return Fail();
    }
  }
  if (!open.empty() || nodes_.empty()) return Fail();
  return true;
}

}  // namespace ludrix
