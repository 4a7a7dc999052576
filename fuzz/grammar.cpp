// Feeds arbitrary text to the grammar reader, then validates the grammar
// and computes every FIRST and FOLLOW set and both LL(1) conditions.
// Besides not crashing, the results must hold together: every FIRST and
// FOLLOW member is a terminal of the grammar, "EPSILON" or the end marker,
// no set repeats a member, and "EPSILON" is in FIRST exactly for the
// nullable nonterminals.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "grammar/first_follow.h"
#include "grammar/grammar.h"

using namespace ludrix::grammar;

namespace {

void CheckDistinct(const SymbolSet& set) {
  if (std::set<std::string>(set.begin(), set.end()).size() != set.size()) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  TGrammar g;
  g.ParseGrammar(text);
  std::string err;
  std::vector<std::string> warnings;
  g.Validate(&err, &warnings);
  if (g.Rules.size() > 200) return 0;

  FirstFollow sets(g.SymbolRules());
  std::vector<std::string> terminal_list = g.Terminals();
  std::set<std::string> terminals(terminal_list.begin(), terminal_list.end());
  for (const auto& rule : g.Rules) {
    SymbolSet first = sets.FirstOfNonterminal(rule.Name);
    CheckDistinct(first);
    for (const auto& x : first)
      if (x != kEpsilon && !terminals.count(x)) abort();
    SymbolSet follow = sets.FollowOf(rule.Name);
    CheckDistinct(follow);
    for (const auto& x : follow)
      if (x != kEndMarker && !terminals.count(x)) abort();
    // A rule may be named "EPSILON"; the name still means the empty word.
    if (rule.Name != kEpsilon &&
        (std::find(first.begin(), first.end(), kEpsilon) != first.end()) != sets.Nullable(rule.Name))
      abort();
  }
  sets.FirstConditionLines('\'');
  sets.SecondConditionLines();

  return 0;
}
