// Opening and saving automaton files the way Kelvane does: ".jff" files
// through the JFLAP import, everything else as automaton XML; saving writes
// the indented document with layout through a temporary file.
#pragma once

#include <string>

#include "automaton/automaton.h"

namespace ludrix {

// err receives the whole message (it may contain "\r" line breaks); the
// automaton is unchanged when the file cannot be read at all.
bool LoadAutomatonFile(const std::string& path, TAutomaton& a, std::string* err);
// An automaton XML document held in memory (the exchange text of the
// sibling programs).
bool LoadAutomatonText(const std::string& xml, TAutomaton& a, std::string* err);

bool SaveAutomatonFile(const TAutomaton& a, const std::string& path, std::string* err, bool with_layout = true);
// The document SaveAutomatonFile writes.
std::string AutomatonFileText(const TAutomaton& a, bool with_layout = true);

}  // namespace ludrix
