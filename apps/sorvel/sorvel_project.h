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
// caller's project as it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automaton/automaton.h"

namespace sorvel {

struct SorvelProject {
  std::vector<std::string> alphabet;
  std::string expression;
  // Written only when the normalised expression is not empty.
  std::unique_ptr<ludrix::TAutomaton> epsilon;
  std::unique_ptr<ludrix::TAutomaton> minimal;
  std::string simulation;
};

// The document as SaveSorvelProject writes it.  write_automata false
// leaves NEA and NEAminimized empty (an invalid expression).
std::string SorvelProjectText(const SorvelProject& project, bool write_automata);

// Reads path into project.  A missing file gives false with *err empty.  A
// document that is not XML, fails the schema (when schema names an existing
// file) or holds an automaton the automaton reader rejects gives false with
// the reason in *err (without the "Error in XML File:" lead, which is the
// window's).
bool LoadSorvelProject(const std::string& path, const std::string& schema, SorvelProject& project, std::string* err);

}  // namespace sorvel
