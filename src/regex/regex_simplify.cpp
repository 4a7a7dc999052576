// Simplification of TRE by local rewriting of neighbouring items.
//
// One call walks the items of a group once with an index that may step
// back after a removal, so that a rewrite can enable another one at the
// same place ("a EPSILON EPSILON" loses both EPSILONs in one walk).  Items
// are compared by their texts: two items with equal texts were read from
// the same text and denote the same language.  Children are simplified
// until they are stable as the walk passes them; the caller repeats the
// call on the root until nothing changes at the top level.
//
// Every rule keeps the language.  The one rule that would merge two equal
// starred groups standing side by side is applied only where it is sound:
// each group must be a single operand under a star, as in ((ab)*)((ab)*),
// so that (X*)(X*) = X*.  A group such as (ab*) is left alone, because its
// star covers the last symbol only and ab*ab* is not ab*.
#include "regex/regular_expression.h"

namespace ludrix {
namespace {

constexpr const char* kEpsilonWord = "EPSILON";

bool Plain(const TRE* node) { return node && !node->IsUnionSign() && !node->IsStar(); }

bool IsEpsilon(const TRE* node) { return node && node->text == kEpsilonWord; }

// A group of exactly one operand followed by a star: (X)*.
bool SingleStarredOperand(const TRE* node) {
  return !node->atom && node->items.size() == 2 && node->items[1]->IsStar() && !node->items[0]->IsStar() &&
         !node->items[0]->IsUnionSign();
}

}  // namespace

bool TRE::Simplify() {
  if (atom) return false;
  bool changed = false;
  auto remove = [this, &changed](size_t at, size_t count = 1) {
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(at),
                items.begin() + static_cast<std::ptrdiff_t>(at + count));
    changed = true;
  };
  long i = 0;
  while (i < static_cast<long>(items.size())) {
    size_t k = static_cast<size_t>(i);
    const TRE* x = items[k].get();
    const TRE* before = k > 0 ? items[k - 1].get() : nullptr;
    const TRE* after = k + 1 < items.size() ? items[k + 1].get() : nullptr;
    const TRE* after2 = k + 2 < items.size() ? items[k + 2].get() : nullptr;

    // EPSILON* is EPSILON.
    if (x->IsStar() && IsEpsilon(before)) {
      remove(k);
      --i;
      continue;
    }
    // EPSILON EPSILON is EPSILON.
    if (IsEpsilon(x) && IsEpsilon(before)) {
      remove(k);
      --i;
      continue;
    }
    // EPSILON y is y (unless y is an operator).
    if (IsEpsilon(x) && after && !after->IsUnionSign() && !after->IsStar()) {
      remove(k);
      continue;
    }
    // y EPSILON is y, as long as no star follows the EPSILON.
    if (IsEpsilon(x) && before && !before->IsUnionSign() && !(after && after->IsStar())) {
      remove(k);
      --i;
      continue;
    }
    // y + y* and y + (y)* are y*.
    if (x->IsUnionSign() && Plain(before) && Plain(after)) {
      const std::string& b = before->text;
      const std::string& a = after->text;
      if (a == b + "*" || a == "(" + b + ")*") {
        remove(k - 1, 2);
        --i;
        continue;
      }
      if (b == a + "*" || b == "(" + a + ")*") {
        remove(k, 2);
        --i;
        continue;
      }
    }
    // (X)*(X)* as two groups is (X)*.
    if (!x->atom && after && !after->atom && x->text.find('*') != std::string::npos && SingleStarredOperand(x) &&
        SingleStarredOperand(after) && x->text == after->text) {
      remove(k + 1);
      continue;
    }
    // y* y* is y*.
    if (x->IsStar() && Plain(before) && Plain(after) && after2 && after2->IsStar() && before->text == after->text) {
      remove(k + 1, 2);
      continue;
    }
    // y + y and y + (y) are y.
    if (x->IsUnionSign() && Plain(before) && Plain(after)) {
      const std::string& b = before->text;
      const std::string& a = after->text;
      if (a == b || a == "(" + b + ")" || b == "(" + a + ")") {
        remove(k, 2);
        --i;
        continue;
      }
    }
    items[k]->SimplifyFully();
    ++i;
  }
  return changed;
}

}  // namespace ludrix
