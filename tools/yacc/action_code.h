// Rewriting the $-forms of an action for an output language: "$$",
// "$n" (n may be 0 or negative: values below the rule on the stack),
// "$<tag>$" and "$<tag>n".  The writer supplies how a value is named in its
// language; this file only finds the forms and checks their numbers.
#pragma once

#include <functional>
#include <string>

#include "yacc/yacc_grammar.h"

namespace yacc {

struct ActionRefs {
  // The rule's own value; tag is the explicit <tag> or the one the grammar gives.
  std::function<std::string(const std::string& tag)> result;
  // Value n (1-based over the rule's context, may be <= 0) with its tag.
  std::function<std::string(int n, const std::string& tag)> value;
  // Skip double-quoted strings, character constants and C comments (C
  // output, as yacc does); the template languages rewrite the whole text.
  bool skip_c_literals = false;
  // Without a union every value has one type and tags are ignored.
  bool typed = false;
};

bool RewriteAction(const YGrammar& g, const YRule& rule, const ActionRefs& refs, std::string* out, std::string* err);

}  // namespace yacc
