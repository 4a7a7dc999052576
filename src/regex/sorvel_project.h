// The Sorvel project file (root REGEXP): the alphabet, the expression as
// typed, the epsilon automaton and the minimal automaton (each the whole
// automaton document of the automaton format, with layout), and the
// simulation text in the rich-text string form the Notepad uses.
//
// The automata travel through the automaton format's own reader and writer:
// the writer's document is parsed and its root copied under NEA or
// NEAminimized, and on reading the element's child is written out and read
// back by the automaton reader.  Nothing here knows that format.
//
// Reading fills a fresh project, so a file that cannot be read leaves the
// caller's project as it was.  Nothing here talks to the user: a refused
// document comes back as false with the reason in *err.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automaton/automaton.h"

namespace ludrix {

struct SorvelProject {
  std::vector<std::string> alphabet;
  std::string expression;
  // Written only when the normalised expression is not empty.
  std::unique_ptr<TAutomaton> epsilon;
  std::unique_ptr<TAutomaton> minimal;
  std::string simulation;
};

// The document as a project file holds it.  write_automata false leaves NEA
// and NEAminimized empty (an invalid expression).  A project read from a
// file and written again gives the file's text byte for byte.
std::string SorvelProjectText(const SorvelProject& project, bool write_automata);

// Reads a project document from its text into *project.  A text that is not
// XML, fails the schema (when schema names an existing file; "" checks
// nothing), has another root than REGEXP or holds an automaton the
// automaton reader rejects gives false with the reason in *err (without
// the "Error in XML File:" lead, which is the window's).
bool ReadSorvelProject(const std::string& text, const std::string& schema, SorvelProject* project, std::string* err);

// Reads the file path as ReadSorvelProject reads a text.  A missing file
// gives false with *err empty: opening a project that is gone says nothing.
bool LoadSorvelProject(const std::string& path, const std::string& schema, SorvelProject* project, std::string* err);

// Writes SorvelProjectText atomically (temporary file, then rename).
bool SaveSorvelProject(const std::string& path, const SorvelProject& project, bool write_automata, std::string* err);

}  // namespace ludrix
