// The automaton as a compiler-compiler project: one token per input
// symbol, one rule per state, so that the compiler-compiler turns the
// automaton into a recognizer (and a Moore machine into a translator).
#pragma once

#include <string>

#include "automaton/automaton.h"

namespace ludrix {

// The token name of an input symbol: "T_" + the symbol with every
// character other than an ASCII letter or digit written "Char" + its code.
std::string QuenbyTokenName(const std::string& symbol);
// The symbol as a scanner expression that matches exactly it.
std::string QuenbyTokenExpression(const std::string& symbol);

// The project document text.
std::string QuenbyProjectText(const TAutomaton& a);
bool ExportQuenbyProject(const TAutomaton& a, const std::string& file, std::string* err);

}  // namespace ludrix
