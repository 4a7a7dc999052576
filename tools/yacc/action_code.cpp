// One scan over the action text; "$" followed by anything that is not one
// of yacc's forms is copied as it stands (Scheme names such as "$x" stay).
#include "yacc/action_code.h"

#include <cctype>

namespace yacc {

bool RewriteAction(const YGrammar& g, const YRule& rule, const ActionRefs& refs, std::string* out, std::string* err) {
  const std::string& s = rule.action;
  std::string r;
  r.reserve(s.size() + 16);
  int line = rule.action_line;
  const int m = static_cast<int>(rule.context.size());
  auto fail = [&](const std::string& what) {
    *err = g.file + ":" + std::to_string(line) + ": " + what;
    return false;
  };
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\n') ++line;
    if (refs.skip_c_literals && (c == '"' || c == '\'')) {
      size_t j = i + 1;
      while (j < s.size() && s[j] != c && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      j = std::min(j + 1, s.size());
      r.append(s, i, j - i);
      i = j;
      continue;
    }
    if (refs.skip_c_literals && c == '/' && i + 1 < s.size() && (s[i + 1] == '*' || s[i + 1] == '/')) {
      size_t j = s[i + 1] == '*' ? s.find("*/", i + 2) : s.find('\n', i);
      j = j == std::string::npos ? s.size() : (s[i + 1] == '*' ? j + 2 : j);
      for (size_t k = i; k < j; ++k)
        if (s[k] == '\n') ++line;
      r.append(s, i, j - i);
      i = j;
      continue;
    }
    if (c != '$') {
      r += c;
      ++i;
      continue;
    }
    size_t j = i + 1;
    std::string tag;
    bool explicit_tag = false;
    if (j < s.size() && s[j] == '<') {
      size_t e = s.find('>', j);
      if (e == std::string::npos) return fail("unterminated type tag in an action");
      tag = s.substr(j + 1, e - j - 1);
      explicit_tag = true;
      j = e + 1;
    }
    if (j < s.size() && s[j] == '$') {
      // In a typed grammar, an untagged $$ takes the tag of the rule's left side. A mid-rule
      // action's left side is a generated nonterminal, so its $$ needs an explicit <tag> or it
      // fails here.
      if (!explicit_tag && refs.typed && !rule.mid_rule) tag = g.symbols[rule.lhs].tag;
      if (refs.typed && tag.empty()) return fail("$$ of \"" + g.symbols[rule.lhs].name + "\" has no type");
      r += refs.result(refs.typed ? tag : "");
      i = j + 1;
      continue;
    }
    size_t k = j;
    if (k < s.size() && s[k] == '-') ++k;
    // The digits after an optional '-' form n, so "$-1" gives -1 and "$0" gives 0. Values above
    // 100000 fail before the long can overflow. Only n > m is refused, so zero and negative values
    // reach refs.value. No symbol type is known for them, so a typed grammar needs an explicit tag
    // there.
    if (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
      long n = 0;
      while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
        n = n * 10 + (s[k] - '0');
        if (n > 100000) return fail("$" + std::to_string(n) + " is out of range");
        ++k;
      }
      if (s[j] == '-') n = -n;
      if (n > m)
        return fail("$" + std::to_string(n) + " is beyond the " + std::to_string(m) + " symbols before the action");
      if (!explicit_tag && refs.typed) {
        if (n >= 1) tag = g.symbols[rule.context[n - 1]].tag;
        if (tag.empty()) return fail("$" + std::to_string(n) + " has no type");
      }
      r += refs.value(static_cast<int>(n), refs.typed ? tag : "");
      i = k;
      continue;
    }
    // A "$" followed by anything else, such as "$x", is copied as it stands. Only a "$<tag>" with
    // no "$" or number after it is an error.
    if (explicit_tag) return fail("a type tag must be followed by $ or a number");
    r += c;
    ++i;
  }
  *out = std::move(r);
  return true;
}

}  // namespace yacc
