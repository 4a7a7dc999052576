// Tokens and the one scanning rule of the system.  A scanning step tries
// every token in list order with its expression anchored at the start of
// the remaining input and keeps the longest non-empty match; a later token
// wins only with a strictly longer match, so ties go to the token defined
// first.  The generated compilers reproduce exactly this step and loop.
//
// Expressions are Perl-style and go to PCRE2; a pattern that does not
// compile stops the scan with the engine's reason.  Letters and digits are
// Unicode letters and digits (PCRE2_UCP): a token \w+ or [[:alpha:]]+ takes
// "äb" or "żółw" as one word, as a user of a German or Polish course
// expects.  The generated compilers keep that meaning: PatternLiteral
// rewrites the POSIX classes, which Java, .NET and Free Pascal's TRegExpr
// do not know, into each engine's own notation for the same characters, and
// for Free Pascal also \w, \d and \s, which are ASCII there.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>

#include "common/replace_all.h"
#include "quenby/quenby.h"
#include "quenby/scanner_animation.h"
#include "quenby/token_names.h"

namespace ludrix::quenby {
namespace {

struct CodeDeleter {
  void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
using Code = std::unique_ptr<pcre2_code, CodeDeleter>;

Code Compile(const std::string& expression, std::string* reason) {
  std::string pattern = "^(" + expression + ")";
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP, &error, &offset, nullptr);
  if (!code) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(error, buffer, sizeof buffer);
    *reason = reinterpret_cast<const char*>(buffer);
  }
  return Code(code);
}

// Length of the anchored match, or -1.
long MatchLength(pcre2_code* code, const std::string& rest) {
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(code, nullptr);
  int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(rest.data()), rest.size(), 0, 0, md, nullptr);
  long length = -1;
  if (rc >= 0) {
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    if (ov[0] == 0) length = static_cast<long>(ov[1] - ov[0]);
  }
  pcre2_match_data_free(md);
  return length;
}

}  // namespace

std::string SafeIdentifier(const std::string& name) {
  std::string out;
  for (char c : name) {
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out += alnum ? c : '_';
  }
  if (!out.empty() && out[0] >= '0' && out[0] <= '9') out = "T" + out;
  return out;
}

std::string TokenIdentifier(const AToken& token) {
  if (IsIgnoreName(token.Name)) return "t_ignore";
  return "t_" + SafeIdentifier(token.Name);
}

namespace {

// The characters of the Basic Multilingual Plane that PCRE2 (with Unicode
// classes) puts in `set`, as ranges \x{HHHH}-\x{HHHH}: Free Pascal's
// TRegExpr has no Unicode properties, so its classes list the characters.
std::string BmpRanges(const std::string& set) {
  static std::map<std::string, std::string> cache;
  auto it = cache.find(set);
  if (it != cache.end()) return it->second;
  std::string reason;
  std::string out;
  if (Code code = Compile(set, &reason)) {
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(code.get(), nullptr);
    long first = -1;
    auto flush = [&](long last) {
      char buffer[32];
      if (first == last) {
        std::snprintf(buffer, sizeof buffer, "\\x{%04lX}", first);
      } else {
        std::snprintf(buffer, sizeof buffer, "\\x{%04lX}-\\x{%04lX}", first, last);
      }
      out += buffer;
      first = -1;
    };
    for (long cp = 1; cp <= 0x10000; ++cp) {
      bool in = false;
      if (cp < 0x10000 && (cp < 0xD800 || cp > 0xDFFF)) {
        std::string utf8;
        if (cp < 0x80) {
          utf8 = std::string(1, static_cast<char>(cp));
        } else if (cp < 0x800) {
          utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        } else {
          utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (cp & 0x3F))};
        }
        in = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(utf8.data()), utf8.size(), 0, 0, md, nullptr) >= 0;
      }
      if (in && first < 0) first = cp;
      if (!in && first >= 0) flush(cp - 1);
    }
    pcre2_match_data_free(md);
  }
  return cache[set] = out;
}

// What a POSIX class [:name:] holds inside a bracket expression, in the
// target's notation; empty for a name the rewrite leaves alone.
std::string PosixClassItems(const std::string& name, TargetLanguage target) {
  static const std::map<std::string, std::pair<std::string, std::string>> kClasses = {
      // name: {Java and .NET, the PCRE2 set Free Pascal gets as ranges}
      {"alpha", {"\\p{L}", "\\p{L}"}},
      {"digit", {"\\p{Nd}", "\\p{Nd}"}},
      {"alnum", {"\\p{L}\\p{N}", "[\\p{L}\\p{N}]"}},
      {"upper", {"\\p{Lu}", "\\p{Lu}"}},
      {"lower", {"\\p{Ll}", "\\p{Ll}"}},
      {"word", {"\\w", "\\w"}},
      {"space", {"\\s", "\\s"}},
      {"xdigit", {"0-9A-Fa-f", "[0-9A-Fa-f]"}},
      {"punct", {"\\p{P}\\$\\+<=>\\^`\\|~", "[[:punct:]]"}},
  };
  auto it = kClasses.find(name);
  if (it == kClasses.end()) return "";
  if (target == TargetLanguage::Delphi) return BmpRanges(it->second.second);
  return it->second.first;
}

// \w, \d and \s (and \W, \D, \S) for Free Pascal's TRegExpr, whose own
// are ASCII only (and whose \w misses letters at the start of a match):
// the characters PCRE2 gives them with Unicode classes, as ranges, in a
// bracket expression of their own outside one and as items inside one.
// Empty for any other escape.
std::string ShorthandItems(char letter, bool in_class) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  if (lower != 'w' && lower != 'd' && lower != 's') return "";
  const bool negated = letter != lower;
  if (in_class) return BmpRanges(std::string("\\") + letter);
  return (negated ? "[^" : "[") + BmpRanges(std::string("\\") + lower) + "]";
}

// The expression with every POSIX class inside a bracket expression
// rewritten for the target (and for Free Pascal \w, \d and \s
// everywhere); everything else is left as written.
std::string RewritePosixClasses(const std::string& e, TargetLanguage target) {
  std::string out;
  bool in_class = false;
  size_t class_start = 0;
  for (size_t i = 0; i < e.size(); ++i) {
    const char c = e[i];
    if (c == '\\' && i + 1 < e.size()) {
      const std::string items = target == TargetLanguage::Delphi ? ShorthandItems(e[i + 1], in_class) : "";
      out += items.empty() ? e.substr(i, 2) : items;
      ++i;
      continue;
    }
    if (!in_class) {
      if (c == '[') {
        in_class = true;
        class_start = i + 1;
        if (class_start < e.size() && e[class_start] == '^') ++class_start;
      }
      out += c;
      continue;
    }
    if (c == '[' && i + 1 < e.size() && e[i + 1] == ':') {
      const size_t end = e.find(":]", i + 2);
      if (end != std::string::npos) {
        const std::string items = PosixClassItems(e.substr(i + 2, end - i - 2), target);
        if (!items.empty()) {
          out += items;
          i = end + 1;
          continue;
        }
      }
    }
    if (c == ']' && i > class_start) in_class = false;
    out += c;
  }
  return out;
}

}  // namespace

std::string PatternLiteral(const std::string& expression, TargetLanguage target) {
  std::string e = target == TargetLanguage::Scheme ? expression : RewritePosixClasses(expression, target);
  if (target == TargetLanguage::Delphi) {
    e = ReplaceAll(e, "'", "''");
  } else {
    e = ReplaceAll(e, "\\", "\\\\");
    e = ReplaceAll(e, "\"", "\\\"");
  }
  return "^(" + e + ")";
}

bool LooksBeforeItsStart(const std::string& e) {
  bool in_class = false;
  for (size_t i = 0; i < e.size(); ++i) {
    const char c = e[i];
    if (c == '\\') {
      if (i + 1 < e.size() && (e[i + 1] == 'b' || e[i + 1] == 'B') && !in_class) return true;
      ++i;
    } else if (in_class) {
      if (c == ']') in_class = false;
    } else if (c == '[') {
      in_class = true;
      // A "]" first in the class (after an optional "^") is a member.
      if (i + 1 < e.size() && e[i + 1] == '^') ++i;
      if (i + 1 < e.size() && e[i + 1] == ']') ++i;
    } else if (c == '^') {
      return true;
    } else if (c == '(' && e.compare(i, 3, "(?<") == 0) {
      return true;
    }
  }
  return false;
}

std::string EscapeControls(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "\\r\\n";
      ++i;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

AToken* TScanner::AddToken(const std::string& name, const std::string& expression, TColor color) {
  if (!IsValidName(name)) {
    owner_.prompter().Message("Tokenname cannot include spaces or special chars!");
    return nullptr;
  }
  auto t = std::make_unique<AToken>();
  t->ID = next_id_++;
  t->Name = name;
  t->Expression = expression;
  t->Color = color;
  Tokens.push_back(std::move(t));
  return Tokens.back().get();
}

AToken* TScanner::FindTokenByName(const std::string& name) {
  for (const auto& t : Tokens) {
    if (t->Name == name) return t.get();
  }
  return nullptr;
}

AToken* TScanner::FindTokenByID(std::int32_t id) {
  for (const auto& t : Tokens) {
    if (t->ID == id) return t.get();
  }
  return nullptr;
}

AToken* TScanner::FindIgnoreToken() {
  for (const auto& t : Tokens) {
    if (IsIgnoreName(t->Name)) return t.get();
  }
  return nullptr;
}

int TScanner::IndexOfToken(std::int32_t id) const {
  for (size_t i = 0; i < Tokens.size(); ++i) {
    if (Tokens[i]->ID == id) return static_cast<int>(i);
  }
  return -1;
}

bool TScanner::DeleteToken(std::int32_t id) {
  int index = IndexOfToken(id);
  if (index < 0) return false;
  for (const auto& r : owner_.Parser.Rules) {
    for (const auto& s : r->RightSides) {
      for (const ARightSideItem& item : s->Items) {
        if (item.TokenRef == id) {
          owner_.prompter().Message("This Token is still in use. Please delete it at parser page first!");
          return false;
        }
      }
    }
  }
  Tokens.erase(Tokens.begin() + index);
  if (owner_.SelectedToken == id) owner_.SelectedToken = -1;
  return true;
}

bool TScanner::MoveToken(std::int32_t id, int offset) {
  int index = IndexOfToken(id);
  int target = index + offset;
  if (index < 0 || target < 0 || target >= static_cast<int>(Tokens.size())) return false;
  std::swap(Tokens[static_cast<size_t>(index)], Tokens[static_cast<size_t>(target)]);
  return true;
}

bool TScanner::RenameToken(std::int32_t id, const std::string& name) {
  AToken* t = FindTokenByID(id);
  if (!t) return false;
  if (!IsValidName(name)) {
    owner_.prompter().Message("Tokenname cannot include spaces or special chars!");
    return false;
  }
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  for (const auto& r : owner_.Parser.Rules) {
    std::string rule = r->Name;
    std::transform(rule.begin(), rule.end(), rule.begin(), ::tolower);
    if (rule == lower) {
      owner_.prompter().Message("Tokenname cannot be the same as a rule name!");
      return false;
    }
  }
  t->Name = name;
  return true;
}

ATestToken TScanner::ScanStep(const std::string& rest, std::vector<std::pair<int, std::string>>* candidates,
                              std::string* err) {
  ATestToken result;
  long best = 0;
  for (size_t i = 0; i < Tokens.size(); ++i) {
    std::string reason;
    Code code = Compile(Tokens[i]->Expression, &reason);
    if (!code) {
      std::string text = "RegExp error in Token " + Tokens[i]->Name + ".\nExpression: " + Tokens[i]->Expression +
                         "\nReason: " + reason;
      if (err) {
        *err = std::move(text);
      } else {
        owner_.prompter().Message(text);
      }
      return ATestToken{-1, ""};
    }
    long length = MatchLength(code.get(), rest);
    if (length <= 0) continue;
    if (candidates) candidates->emplace_back(static_cast<int>(i), rest.substr(0, static_cast<size_t>(length)));
    if (length > best) {
      best = length;
      result.TokenCode = 100 + static_cast<int>(i);
      result.Text = rest.substr(0, static_cast<size_t>(length));
    }
  }
  return result;
}

bool TScanner::ScanAll(const std::string& input, bool report, std::vector<ATestToken>* accepted, int* steps,
                       std::string* err) {
  std::string rest = input;
  // The editor's text ends with a line break that is no part of the input.
  // Only the break itself is dropped: a lone LF is one character, and
  // dropping two would eat the last character of the input.
  if (rest.size() > 2 && rest.back() == '\n') {
    rest.pop_back();
    if (rest.back() == '\r') rest.pop_back();
  }
  std::vector<ATestToken> list;
  int count = 0;
  bool ok = true;
  // The expressions are compiled once and every step matches from its
  // offset on, so the scan is linear in the input.
  TTokenMatcher matcher;
  std::string compile_error;
  if (!rest.empty() && !matcher.Compile(*this, &compile_error, IsValidUtf8(rest))) {
    if (err)
      *err = std::move(compile_error);
    else
      owner_.prompter().Message(compile_error);
    ok = false;
  }
  size_t offset = 0;
  while (ok && offset < rest.size()) {
    size_t length = 0;
    ATestToken step = matcher.Step(rest, offset, &length);
    if (step.TokenCode == 0) {
      std::string text = "Scanning could not complete. No matching token found at:\n\n" + rest.substr(offset, 50);
      if (err) {
        *err = std::move(text);
      } else if (report) {
        owner_.prompter().Message(text);
      }
      ok = false;
      break;
    }
    ++count;
    step.Text = rest.substr(offset, length);
    if (!IsIgnoreName(Tokens[static_cast<size_t>(step.TokenCode - 100)]->Name)) list.push_back(std::move(step));
    offset += length;
  }
  if (ok && report) {
    std::string text = "Scanning successfully complete.\n\n(";
    for (size_t i = 0; i < list.size(); ++i) {
      if (i) text += ",";
      text += "(" + Tokens[static_cast<size_t>(list[i].TokenCode - 100)]->Name + ", \"" + EscapeControls(list[i].Text) +
              "\")";
    }
    owner_.prompter().Message(text + ")");
  }
  if (accepted) *accepted = list;
  if (steps) *steps = count;
  return ok;
}

}  // namespace ludrix::quenby
