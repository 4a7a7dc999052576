// Grading a grammar against a solution grammar: the words up to a length
// that one derives and the other does not, the share of agreement per
// length, and the words the submission derives in more than one way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "grading/automaton_grade.h"
#include "grammar/grammar.h"

namespace ludrix {

// The words of length 0..max_length a grammar derives, each with its
// number of parse trees capped at 2 (so 2 means "ambiguous").  A word is a
// string of terminal numbers, one byte each, numbered as in the terminal
// list the language was made for.
struct BoundedLanguage {
  std::vector<std::unordered_map<std::string, uint8_t>> by_length;
};

// False, with the reason in *err, when the words of all nonterminals
// together would pass max_words, or when there are more than 255 terminals.
// Terminals of the grammar missing from the list derive nothing.
bool DeriveBoundedLanguage(const grammar::TGrammar& g, const std::vector<std::string>& terminals, int max_length,
                           std::size_t max_words, BoundedLanguage* out, std::string* err);

struct GrammarGradeOptions {
  int max_length = 8;
  std::size_t max_words = 4'000'000;
  // Witnesses listed per direction; the counts below are always exact.
  std::size_t listed = 10;
  // Ambiguous words of the submission counted by the parser and named.
  std::size_t listed_ambiguous = 3;
};

struct GrammarGrade {
  bool too_large = false;
  std::string error;  // why, when too_large
  // Shortest first, then in the terminals' order; the submission's words
  // first, then the solution's.
  std::vector<GradeWitness> witnesses;
  std::size_t only_submission = 0, only_solution = 0;
  double agreement = 1.0;
  // "\"aab\" has 2 parse trees", shortest first.
  std::vector<std::string> ambiguous;
  bool same = false;  // no difference up to max_length
};

// The terminals of both grammars, each once, in alphabet order.
std::vector<std::string> JointTerminals(const grammar::TGrammar& a, const grammar::TGrammar& b);

// solution_language must have been derived over terminals.
GrammarGrade GradeGrammar(grammar::TGrammar& submission, const BoundedLanguage& solution_language,
                          const std::vector<std::string>& terminals, const GrammarGradeOptions& options = {});

}  // namespace ludrix
