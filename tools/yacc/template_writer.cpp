// The tool fills a template in three places (token constants, tables,
// actions) and drops the marker line where the caller's text goes; the
// rest of the template is copied unchanged, so each target's driver lives
// in its template where a reader of the generated program finds it.
// Actions are rewritten with the same $-form scanner as the C writer,
// naming values the way the target's driver keeps them: yyval for "$$"
// and the value stack yyvs around its top yytop for "$n".
#include "yacc/template_writer.h"

#include <algorithm>
#include <cctype>

#include "yacc/action_code.h"
#include "yacc/packed_tables.h"

namespace yacc {
namespace {

bool IsIdentifier(const std::string& n) {
  if (n.empty() || !(std::isalpha(static_cast<unsigned char>(n[0])) || n[0] == '_')) return false;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

std::string Join(const std::vector<int>& v, const char* sep, int per_line, const std::string& indent) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i > 0) s += sep;
    if (per_line > 0 && i > 0 && i % per_line == 0) s += "\n" + indent;
    s += std::to_string(v[i]);
  }
  return s;
}

// The token constants: "t_" + name for every named token, and t_ignore
// (which the scanner section tests) with a number no token has when the
// grammar has no token "ignore".
std::vector<std::pair<std::string, int>> TokenConstants(const YGrammar& g) {
  std::vector<std::pair<std::string, int>> out;
  int max_value = 256;
  bool has_ignore = false;
  for (int i = 2; i < g.ntokens; ++i) {
    const YSymbol& s = g.symbols[i];
    max_value = std::max(max_value, s.value);
    if (!IsIdentifier(s.name)) continue;
    out.emplace_back("t_" + s.name, s.value);
    if (s.name == "ignore") has_ignore = true;
  }
  if (!has_ignore) out.emplace_back("t_ignore", max_value + 1);
  return out;
}

struct Dialect {
  std::string (*constant)(const std::string& name, int value);
  std::string (*array)(const std::string& name, const std::vector<int>& values);
  std::string (*action_case)(int rule, const std::string& code);
  std::string (*value)(int offset);  // yyvs at yytop + offset
  std::string result;
};

const Dialect kCSharp = {
    [](const std::string& n, int v) { return "     int " + n + " = " + std::to_string(v) + ";\n"; },
    [](const std::string& n, const std::vector<int>& v) {
      return "     static readonly int[] " + n + " = {" + Join(v, ",", 20, "        ") + "};\n";
    },
    [](int r, const std::string& code) {
      return "           case " + std::to_string(r) + ": {\n" + code + "\n           } break;\n";
    },
    [](int k) { return "yyvs[yytop + (" + std::to_string(k) + ")]"; }, "yyval"};

const Dialect kJava = {[](const std::string& n, int v) { return "     int " + n + " = " + std::to_string(v) + ";\n"; },
                       [](const std::string& n, const std::vector<int>& v) {
                         return "     static final int[] " + n + " = {" + Join(v, ",", 20, "        ") + "};\n";
                       },
                       kCSharp.action_case, kCSharp.value, "yyval"};

const Dialect kDelphi = {
    [](const std::string& n, int v) { return "const " + n + " = " + std::to_string(v) + ";\n"; },
    [](const std::string& n, const std::vector<int>& v) {
      return "const " + n + ": array[0.." + std::to_string(v.empty() ? 0 : v.size() - 1) + "] of Integer = (" +
             (v.empty() ? std::string("0") : Join(v, ",", 20, "  ")) + ");\n";
    },
    [](int r, const std::string& code) { return "    " + std::to_string(r) + ": begin\n" + code + "\n    end;\n"; },
    [](int k) { return "yyvs[yytop + (" + std::to_string(k) + ")]"; }, "yyval"};

// Scheme names a value by position too, but binds $$ and $1..$n around
// the code (as the recursive-descent compilers do), so the code stays as
// written; only the tables are written as vectors.
const Dialect kScheme = {[](const std::string& n, int v) { return "(" + n + " . " + std::to_string(v) + ")\n"; },
                         [](const std::string& n, const std::vector<int>& v) {
                           return "(define " + n + " (vector " + Join(v, " ", 20, "  ") + "))\n";
                         },
                         nullptr, nullptr, "$$"};

const Dialect& DialectOf(Target t) {
  switch (t) {
    case Target::Java: return kJava;
    case Target::Delphi: return kDelphi;
    case Target::Scheme: return kScheme;
    default: return kCSharp;
  }
}

bool SchemeActions(const YGrammar& g, std::string* out, std::string* err) {
  (void)err;
  std::string s;
  for (size_t r = 1; r < g.rules.size(); ++r) {
    const YRule& rule = g.rules[r];
    const int m = static_cast<int>(rule.context.size());
    const int len = static_cast<int>(rule.rhs.size());
    std::string binds;
    for (int n = 1; n <= m; ++n)
      binds += " ($" + std::to_string(n) + " (vector-ref yyvs (+ yytop " + std::to_string(n - m) + ")))";
    std::string initial = len > 0 ? "(vector-ref yyvs (+ yytop " + std::to_string(1 - len) + "))" : "\"\"";
    s += "    ((" + std::to_string(r) + ") (let* (($$ " + initial + ")" + binds + ")\n" +
         (rule.has_action ? rule.action : std::string()) + "\n      $$))\n";
  }
  *out = s;
  return true;
}

}  // namespace

const char* TemplateFileName(Target target) {
  switch (target) {
    case Target::Scheme: return "yacc.stpl";
    case Target::Delphi: return "yacc.dtpl";
    case Target::CSharp: return "yacc.ctpl";
    case Target::Java: return "yacc.jtpl";
    default: return "";
  }
}

const char* OutputFileName(Target target) {
  switch (target) {
    case Target::Scheme: return "yacc.ss";
    case Target::Delphi: return "yacc.pas";
    case Target::CSharp: return "yacc.cs";
    case Target::Java: return "yacc.java";
    default: return "y.tab.c";
  }
}

bool WriteTemplateParser(const YGrammar& g, const LalrTables& t, Target target, const std::string& template_text,
                         std::string* out, std::string* err) {
  const Dialect& d = DialectOf(target);
  const PackedTables p = PackTables(g, t);

  std::string tokens;
  for (const auto& [name, value] : TokenConstants(g)) tokens += d.constant(name, value);

  std::string tables;
  tables += d.array("yyfinal", {p.final_state});
  tables += d.array("yytranslate", p.translate);
  tables += d.array("yyact_base", p.act_base);
  tables += d.array("yyact_sym", p.act_sym);
  tables += d.array("yyact_val", p.act_val);
  tables += d.array("yydefred", p.defred);
  tables += d.array("yygoto_base", p.goto_base);
  tables += d.array("yygoto_from", p.goto_from);
  tables += d.array("yygoto_to", p.goto_to);
  tables += d.array("yylhs", p.lhs);
  tables += d.array("yylen", p.len);

  std::string actions;
  if (target == Target::Scheme) {
    if (!SchemeActions(g, &actions, err)) return false;
  } else {
    ActionRefs refs;
    refs.result = [&](const std::string&) { return d.result; };
    for (size_t r = 1; r < g.rules.size(); ++r) {
      const YRule& rule = g.rules[r];
      if (!rule.has_action) continue;
      const int m = static_cast<int>(rule.context.size());
      refs.value = [&, m](int n, const std::string&) { return d.value(n - m); };
      std::string code;
      if (!RewriteAction(g, rule, refs, &code, err)) return false;
      actions += d.action_case(static_cast<int>(r), code);
    }
  }

  std::string result;
  bool user_marker_seen = false;
  for (size_t pos = 0; pos < template_text.size();) {
    const size_t end = std::min(template_text.find('\n', pos), template_text.size());
    const std::string line = template_text.substr(pos, end - pos);
    pos = end + 1;
    std::string bare = line;
    while (!bare.empty() && (bare.back() == '\r' || bare.back() == ' ' || bare.back() == '\t')) bare.pop_back();
    if (bare == "%%tokens") {
      result += tokens;
    } else if (bare == "%%tables") {
      result += tables;
    } else if (bare == "%%actions") {
      result += actions;
    } else if (!user_marker_seen && bare.rfind("%%", 0) == 0) {
      user_marker_seen = true;
    } else {
      result += line + "\n";
    }
  }
  *out = result;
  return true;
}

}  // namespace yacc
