// The canonical text of an automaton for tests and diagnostics: what the
// automaton means, without its layout.
#pragma once

#include <string>

#include "automaton/automaton.h"

namespace ludrix {

// "<kind> initial <state>" on the first line, then one line per state in
// list order: its name, "*" when final, ":" and one " target(label,...)"
// per transition.  A finite automaton's label is its read symbol; the
// other kinds add what their labels carry: MEALY "a/out", pushdown
// "a,top/push", TM "a/write,move".  MOORE states show their output as
// "[out]" after the name.  Pushdown and TM labels, which hold commas, are
// separated by "; ", and their header ends with the stack start symbol or
// the blank.
//
//   NEA initial q0
//   q0: q1(a,b) q2(EPSILON)
//   q1*:
std::string Dump(const TAutomaton& a);

}  // namespace ludrix
