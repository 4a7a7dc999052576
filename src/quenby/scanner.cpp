// Tokens and the one scanning rule of the system.  A scanning step tries
// every token in list order with its expression anchored at the start of
// the remaining input and keeps the longest non-empty match; a later token
// wins only with a strictly longer match, so ties go to the token defined
// first.  The generated compilers reproduce exactly this step and loop.
//
// Expressions are Perl-style and go to PCRE2; a pattern that does not
// compile stops the scan with the engine's reason.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>

#include "common/replace_all.h"
#include "quenby/quenby.h"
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
                                   PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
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

std::string PatternLiteral(const std::string& expression, TargetLanguage target) {
  std::string e = expression;
  if (target == TargetLanguage::Delphi) {
    e = ReplaceAll(e, "'", "''");
  } else {
    e = ReplaceAll(e, "\\", "\\\\");
    e = ReplaceAll(e, "\"", "\\\"");
  }
  return "^(" + e + ")";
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

ATestToken TScanner::ScanStep(const std::string& rest, std::vector<std::pair<int, std::string>>* candidates) {
  ATestToken result;
  long best = 0;
  for (size_t i = 0; i < Tokens.size(); ++i) {
    std::string reason;
    Code code = Compile(Tokens[i]->Expression, &reason);
    if (!code) {
      owner_.prompter().Message("RegExp error in Token " + Tokens[i]->Name + ".\nExpression: " + Tokens[i]->Expression +
                                "\nReason: " + reason);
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

bool TScanner::ScanAll(const std::string& input, bool report, std::vector<ATestToken>* accepted, int* steps) {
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
  while (!rest.empty()) {
    ATestToken step = ScanStep(rest);
    if (step.TokenCode == -1) {
      ok = false;
      break;
    }
    if (step.TokenCode == 0) {
      if (report) {
        owner_.prompter().Message("Scanning could not complete. No matching token found at:\n\n" + rest.substr(0, 50));
      }
      ok = false;
      break;
    }
    ++count;
    if (!IsIgnoreName(Tokens[static_cast<size_t>(step.TokenCode - 100)]->Name)) list.push_back(step);
    if (step.Text.size() >= rest.size()) break;
    rest.erase(0, step.Text.size());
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
