// Feeds arbitrary text to the expression reader: the first line is the
// alphabet (symbols separated by commas), the rest is the expression.
// Besides not crashing, reading must agree with writing: a valid tree's
// written form reads back as valid (not always to the same text: unions
// are sorted on reading, ignoring parentheses), an invalid one is empty, and simplification of a valid tree keeps it
// valid and gives a written form that reads back as valid too.  Building the epsilon automaton of the tree must name an
// initial state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "regex/regular_expression.h"

using namespace ludrix;

namespace {

// The alphabet line, or false when a symbol is one the command line would
// refuse (the reader is never given such an alphabet).
bool ReadAlphabet(const std::string& line, std::vector<std::string>& alphabet) {
  std::stringstream in(line);
  std::string symbol;
  while (std::getline(in, symbol, ',')) {
    if (symbol.empty()) continue;
    if (symbol.find_first_of("+*() \t\r\n") != std::string::npos || symbol.find(kEpsilon) != std::string::npos)
      return false;
    alphabet.push_back(symbol);
  }
  return !alphabet.empty() && alphabet.size() <= 8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1024) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  if (newline == std::string::npos) return 0;
  std::vector<std::string> alphabet;
  if (!ReadAlphabet(input.substr(0, newline), alphabet)) return 0;
  const std::string text = input.substr(newline + 1);

  TRE tree;
  tree.Parse(text, alphabet);
  const std::string written = tree.AsText();
  if (tree.Valid() == written.empty()) abort();
  if (!tree.Valid()) return 0;

  TRE again;
  again.Parse(written, alphabet);
  if (!again.Valid()) abort();

  TAutomaton automaton;
  tree.BuildAutomaton(automaton);
  if (automaton.Automaton.States.empty()) abort();

  tree.SimplifyFully();
  const std::string simple = tree.AsText();
  if (simple.empty()) abort();
  TRE reread;
  reread.Parse(simple, alphabet);
  if (!reread.Valid()) abort();
  return 0;
}
