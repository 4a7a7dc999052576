// The LaTeX code of an automaton's formal definition and of its transition
// table, as the teacher pastes it into course material.
#pragma once

#include <string>

#include "automaton/automaton.h"

namespace ludrix {

// The definition as one formula "$M = (...)$".
std::string DefinitionLatex(const TAutomaton& a);
// The transition table: a tabular (plus the output table of Moore and
// Mealy machines), or for pushdown automata an eqnarray* of their moves.
// Lines end with CR LF.
std::string TableLatex(const TAutomaton& a);
// The file text around a definition or table: two comment lines saying how
// to embed it, then the code.
std::string LatexFileText(const std::string& code);

inline constexpr const char* kMessageLatexInClipboard =
    "LaTeX code has been saved in your clipboard use \"paste\" in your LaTeX document now!";

// The output set of a Moore or Mealy machine is left out of the definition
// when its text is more than three times as long as the states and input
// symbols before it.
bool OutputSetTooLong(const TAutomaton& a);

// True when some label reads EPSILON: the tables of an NEA then get an
// EPSILON column.
bool HasEpsilonLabel(const TAutomaton& a);

}  // namespace ludrix
