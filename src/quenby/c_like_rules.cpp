// The token constants, action functions and rule functions of the C# and
// Java compilers, which both targets write alike.  A token constant is an
// integer field named by the token identifier with the list position + 255
// as its value, so 0 can mean "no token".  An action function per right side returns "__",
// the result of its code (the last item by default).  A rule function
// tries each alternative whose FIRST set holds the current token, binds the
// items to _1, _2, ... and hands them to the alternative's action; the
// empty alternative is the default, otherwise the default is a syntax
// error.  Only the string type and the syntax-error statement differ.
#include "quenby/compiler_generation.h"
#include "quenby/token_names.h"

namespace ludrix::quenby {

std::string ActionArguments(size_t n, const char* prefix, const char* separator) {
  std::string out;
  for (size_t k = 1; k <= n; ++k) out += (k > 1 ? separator : "") + std::string(prefix) + "_" + std::to_string(k);
  return out;
}

std::string CLikeTokenConstants(const TQuenby& q) {
  std::string o;
  for (size_t i = 0; i < q.Scanner.Tokens.size(); ++i) {
    o += "     int " + TokenIdentifier(*q.Scanner.Tokens[i]) + " = " + std::to_string(i + 255) + ";\n";
  }
  return o;
}

std::string CLikeActionFunctions(const GenerationPlan& plan, const std::string& string_type) {
  std::string o;
  auto L = [&o](const std::string& line) { o += line + "\n"; };
  for (const PlannedRule& r : plan.rules) {
    for (const PlannedAlternative& a : r.alternatives) {
      size_t n = a.token_items.size();
      std::string head = "     public " + string_type + " Action" + std::to_string(a.action) + " (" +
                         ActionArguments(n, (string_type + " ").c_str(), ", ") + ")";
      std::string last = n ? "_" + std::to_string(n) : "\"\"";
      if (a.side->Code.empty()) {
        L(head + " { return " + last + "; }");
        continue;
      }
      L(head + " {");
      L("        " + string_type + " __ = " + last + ";");
      for (const std::string& line : a.side->Code) L(RewriteActionCode(line));
      L("        return __;");
      L("     }");
    }
  }
  return o;
}

std::string CLikeRuleFunctions(const TQuenby& q, const GenerationPlan& plan, const std::string& string_type,
                               const std::string& syntax_error) {
  const auto& tokens = q.Scanner.Tokens;
  std::string o;
  auto L = [&o](const std::string& line) { o += line + "\n"; };
  for (const PlannedRule& r : plan.rules) {
    L("     public " + string_type + " Rule_" + r.name + " () {");
    for (const PlannedAlternative& a : r.alternatives) {
      if (a.token_items.empty()) continue;
      std::string calls;
      for (size_t k = 0; k < a.token_items.size(); ++k) {
        std::string value = a.token_items[k] >= 0
                                ? "ReadToken(" + TokenIdentifier(*tokens[static_cast<size_t>(a.token_items[k])]) + ")"
                                : "Rule_" + a.rule_items[k] + "()";
        calls += " " + string_type + " _" + std::to_string(k + 1) + " = " + value + ";";
      }
      for (int t : a.first_tokens) {
        L("        if (Token == " + TokenIdentifier(*tokens[static_cast<size_t>(t)]) + ") {" + calls +
          " return Action" + std::to_string(a.action) + "(" + ActionArguments(a.token_items.size(), "", ",") + ");}");
      }
    }
    if (r.empty_action) {
      L("        return Action" + std::to_string(r.empty_action) + "();");
    } else {
      L("        " + syntax_error);
    }
    L("     }");
  }
  return o;
}

}  // namespace ludrix::quenby
