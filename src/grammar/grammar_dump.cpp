// The canonical grammar and FIRST/FOLLOW texts (see grammar_dump.h).  They
// are built for comparison, not for reading back: the grammar notation
// itself is TGrammar::Text, which sorts alternatives and drops duplicates,
// whereas the dump shows the rule list exactly as it is.
#include "grammar/grammar_dump.h"

namespace ludrix::grammar {
namespace {

std::string SetText(const SymbolSet& set) {
  std::string out = "{";
  for (size_t i = 0; i < set.size(); ++i) out += (i ? ", " : "") + (set[i] == kEndMarker ? "$" : set[i]);
  return out + "}";
}

}  // namespace

std::string Dump(const TGrammar& g) {
  std::string out;
  for (const auto& rule : g.Rules) {
    if (!out.empty()) out += "; ";
    out += rule.Name + " ->";
    for (size_t a = 0; a < rule.RightSides.size(); ++a) {
      out += a == 0 ? " " : " | ";
      const auto& side = rule.RightSides[a];
      if (side.Items.empty()) out += "()";
      for (size_t i = 0; i < side.Items.size(); ++i) {
        if (i > 0) out += " ";
        const auto& item = side.Items[i];
        out += item.Terminal.empty() ? item.Nonterminal : "'" + item.Terminal + "'";
      }
    }
  }
  return out;
}

std::string Dump(const FirstFollow& sets) {
  std::string out;
  for (const SymbolRule& rule : sets.Rules()) {
    out += rule.name + " nullable=" + (sets.Nullable(rule.name) ? "yes" : "no") +
           " first=" + SetText(sets.FirstOfNonterminal(rule.name)) + " follow=" + SetText(sets.FollowOf(rule.name)) +
           "\n";
  }
  return out;
}

}  // namespace ludrix::grammar
