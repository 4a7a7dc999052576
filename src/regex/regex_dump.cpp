// The canonical tree text (see regex_dump.h).  It shows the grouping the
// parser and the simplifier produced, which the written form (AsText)
// hides by leaving out brackets that change nothing.
#include "regex/regex_dump.h"

namespace ludrix {

std::string Dump(const TRE& node) {
  if (node.atom) return node.text;
  std::string s = "[";
  for (size_t i = 0; i < node.items.size(); ++i) s += (i ? " " : "") + Dump(*node.items[i]);
  return s + "]";
}

}  // namespace ludrix
