// The grammar a yacc file describes, as the table builder and the writers
// need it.  Symbols are numbered the way yacc numbers them: the terminals
// first ($end = 0, error = 1, then every token in order of appearance),
// then the nonterminals ($accept first).  Rule 0 is "$accept : start $end";
// mid-rule actions become nonterminals "$$1", "$$2", ... with one empty
// rule each, placed before the rule that contains them.
#pragma once

#include <string>
#include <vector>

namespace yacc {

enum class Assoc { None, Left, Right, NonAssoc };

struct YSymbol {
  std::string name;  // "NUM", "'+'", "expr", "$$1"
  bool terminal = false;
  int value = -1;  // token number (terminals): 0 for $end, 256 for error, char code for literals
  int prec = 0;    // 0 = no precedence
  Assoc assoc = Assoc::None;
  std::string tag;       // %type / %token <tag>
  int line = 0;          // where it first appeared
  bool defined = false;  // nonterminals: has at least one rule
};

struct YRule {
  int lhs = 0;
  std::vector<int> rhs;
  int prec = 0;
  Assoc assoc = Assoc::None;
  int line = 0;
  bool has_action = false;
  std::string action;  // the code between the braces, as written
  int action_line = 0;
  // The symbols the action can address as $1..$n: the right side for a
  // final action, the outer rule's symbols before it for a mid-rule action.
  std::vector<int> context;
  bool mid_rule = false;
};

struct YGrammar {
  std::vector<YSymbol> symbols;          // terminals first, then nonterminals
  int ntokens = 0;                       // number of terminals
  std::vector<YRule> rules;              // rule 0 is the $accept rule
  int start = -1;                        // the start symbol
  std::vector<std::string> prologue;     // %{ ... %} blocks, in order
  std::string union_text;                // the body of %union with its braces, empty when none
  std::string value_type;                // %define api.value.type {TYPE}: the C type of the values
  std::vector<std::string> top_code;     // %code top { ... } blocks, before everything else
  std::vector<std::string> header_code;  // %code requires / provides: also in the header
  bool defines = false;                  // %defines (%header): write the header, as -d does
  std::string defines_file;              // its file name when the directive gives one
  bool verbose = false;                  // %verbose: write the state listing, as -v does
  std::string epilogue;                  // everything after the second %%
  int expect = -1;                       // %expect, -1 when absent
  int expect_rr = -1;                    // %expect-rr
  std::string file;                      // the name used in messages
  std::vector<std::string> warnings;     // "file:line: ..." for things yacc accepts but doubts

  int nvars() const { return static_cast<int>(symbols.size()) - ntokens; }
  bool IsToken(int s) const { return s < ntokens; }
};

}  // namespace yacc
