// Language comparison of two finite automata.
//
// Each automaton is read as a nondeterministic one with epsilon moves; its
// subset states (epsilon-closed sets of positions) are built only as the
// comparison reaches them.  A breadth-first walk over pairs of subset
// states, symbols in alphabet order, meets a pair where exactly one side is
// final first on a shortest word, which is then read back through the
// parent links.  No copy of either automaton is changed, so nothing about
// names or state orders matters here, and an automaton whose subset
// construction would be cut short (a single state, missing moves) is still
// compared by its language.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "automaton/automaton_transformation.h"
#include "automaton/lazy_subsets.h"

namespace ludrix {

LanguageComparison CompareLanguages(const TAutomaton& first, const TAutomaton& second, std::size_t max_pairs) {
  const std::vector<std::string> symbols = JointAlphabet(first, second);

  LazySubsets a(first, symbols), b(second, symbols);
  struct Pair {
    int a, b;
    int parent;
    int symbol;
  };
  std::vector<Pair> pairs{{a.Initial(), b.Initial(), -1, -1}};
  std::unordered_map<uint64_t, int> seen{{0, 0}};
  LanguageComparison result;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const Pair p = pairs[k];
    if (a.Final(p.a) != b.Final(p.b)) {
      result.first_accepts = a.Final(p.a);
      for (int at = static_cast<int>(k); pairs[at].parent >= 0; at = pairs[at].parent)
        result.witness.push_back(symbols[pairs[at].symbol]);
      std::reverse(result.witness.begin(), result.witness.end());
      return result;
    }
    for (int s = 0; s < static_cast<int>(symbols.size()); ++s) {
      int na = a.Next(p.a, s), nb = b.Next(p.b, s);
      uint64_t key = (static_cast<uint64_t>(na) << 32) | static_cast<uint32_t>(nb);
      if (seen.emplace(key, static_cast<int>(pairs.size())).second) {
        pairs.push_back({na, nb, static_cast<int>(k), s});
        if (pairs.size() > max_pairs) {
          result.budget_exceeded = true;
          return result;
        }
      }
    }
  }
  result.equivalent = true;
  return result;
}

}  // namespace ludrix
