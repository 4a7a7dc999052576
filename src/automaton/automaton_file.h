// Opening and saving automaton files the way the automaton editor does:
// ".jff" files through the JFLAP import, everything else as automaton XML;
// saving writes the indented document with layout through a temporary
// file.  These are the doors the editor, the command line and the other
// programs use; none of them shows anything to the user.
#pragma once

#include <string>

#include "automaton/automaton.h"
#include "automaton/automaton_xml.h"

namespace ludrix {

// err receives the whole message (it may contain "\r" line breaks); the
// automaton is unchanged when the file cannot be read at all.  A non-empty
// schema names an XML schema the document is checked against when that file
// exists.
bool LoadAutomatonFile(const std::string& path, TAutomaton& a, std::string* err, const std::string& schema = "");
// The schema an editor of automata checks the files it opens against, when
// a file of this name lies beside the program.
inline constexpr const char* kAutomatonSchemaFile = "Kelvane.xsd";
// An automaton XML document held in memory.
bool LoadAutomatonText(const std::string& xml, TAutomaton& a, std::string* err, const std::string& schema = "");

bool SaveAutomatonFile(const TAutomaton& a, const std::string& path, std::string* err, bool with_layout = true);
bool SaveAutomatonFile(const TAutomaton& a, const std::string& path, std::string* err,
                       const AutomatonWriteOptions& options);
// The document SaveAutomatonFile writes.
std::string AutomatonFileText(const TAutomaton& a, bool with_layout = true);

}  // namespace ludrix
