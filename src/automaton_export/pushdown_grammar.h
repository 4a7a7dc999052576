// The context-free grammar of a pushdown automaton, by the triple
// construction, as grammar text for the grammar editor.
#pragma once

#include <string>

#include "automaton/automaton.h"

namespace ludrix {

inline constexpr const char* kMessageUnknownPush = "There are unknown characters in push: ";
inline constexpr const char* kMessagePushTooLong =
    "You can only have a maximum multible push of 2 characters for this export feature. Failed at: ";

// Every push string must split into "EPSILON" and stack symbols, at most
// two of them.  False with the message naming the first offending label.
bool CheckPushStrings(const TAutomaton& a, std::string* err);

// The grammar text (lines end with CR LF; empty when the automaton
// accepts nothing).  False, with the push check's message, before anything
// is built.  The automaton itself is not changed.
bool PushdownGrammarText(const TAutomaton& a, std::string* text, std::string* err);

// The working copy the grammar is read from: acceptance by final state
// turned into acceptance by empty stack (new bottom symbol k0, new start
// state S0 and sink F0, as named when those names are free).
void PrepareEmptyStackCopy(const TAutomaton& a, TAutomaton& copy);

}  // namespace ludrix
