// The transition graph in the formats other tools read: TikZ for LaTeX
// lecture notes, Graphviz DOT, and JFLAP files for its users.
#pragma once

#include <string>

#include "automaton/automaton.h"

namespace ludrix {

// A tikzpicture with the automata library: states at their positions,
// initial and accepting styles, bent and looped edges.  The text starts
// with a comment naming the packages it needs.
std::string TikzPicture(const TAutomaton& a);
// A complete LaTeX document around the picture, for a file of its own.
std::string TikzDocument(const TAutomaton& a);

// A Graphviz digraph: circles and double circles, a point for the initial
// arrow, one edge per transition with its labels.
std::string DotGraph(const TAutomaton& a);

// A JFLAP file: "fa" for DEA and NEA, "pda" for DKA and NKA, "turing" for
// TM (one tape), "moore" and "mealy" for the output machines.  States keep
// their positions; a state named "q" + digits keeps the digits as its id.
bool JflapText(const TAutomaton& a, std::string* text, std::string* err);

}  // namespace ludrix
