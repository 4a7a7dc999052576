// Helpers for the generator's tests: a scratch folder, running commands,
// reading files, the summary numbers of a y.output listing and of a
// conflict report, and random grammars with a sentence generator.
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace yacc_test {

std::string ScratchFolder(const std::string& tag);
// Runs a shell command; its standard output and error together.
std::string Shell(const std::string& command, int* status = nullptr);
bool HaveProgram(const char* name);
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

// The numbers a yacc reports for a grammar.
struct Summary {
  int terminals = -1, nonterminals = -1, rules = -1, states = -1;
  int shift_reduce = 0, reduce_reduce = 0, never_reduced = 0;
  bool operator==(const Summary& o) const {
    return terminals == o.terminals && nonterminals == o.nonterminals && rules == o.rules && states == o.states &&
           shift_reduce == o.shift_reduce && reduce_reduce == o.reduce_reduce && never_reduced == o.never_reduced;
  }
};
// From the listing's last lines and the report on standard error.
Summary ReadSummary(const std::string& listing, const std::string& report);
std::string Describe(const Summary& s);

// A random grammar: tokens T0.., character literals, nonterminals n0..,
// optional precedence declarations and %prec.
struct RandomGrammar {
  std::vector<std::string> tokens;                                      // names as written ("T3", "'a'")
  std::map<std::string, int> token_value;                               // the number yylex returns
  std::vector<std::pair<std::string, std::vector<std::string>>> rules;  // lhs, right side
  std::string declarations;                                             // %token / precedence lines
  std::vector<std::string> prec_of_rule;                                // "%prec X" or ""
  std::string Text(const std::string& prologue, const std::string& epilogue) const;
  bool IsToken(const std::string& s) const { return token_value.count(s) > 0; }
};
RandomGrammar MakeRandomGrammar(std::mt19937& rng, bool with_precedence);

// True when some nonterminal derives itself (A =>+ A): parsers of such
// grammars, ours and yacc's alike, can reduce forever.
bool IsCyclic(const RandomGrammar& g);

// A random sentence of the grammar (token names), at most about max_len
// long; false when the start symbol derives no terminal string.
bool RandomSentence(const RandomGrammar& g, std::mt19937& rng, size_t max_len, std::vector<std::string>* out);

}  // namespace yacc_test
