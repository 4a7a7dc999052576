// The compilers and interpreters the "Select predefined" window offers
// after one is dropped on the diagram: the tool chains of a Linux machine
// (javac and java, mcs and mono, fpc in its Delphi mode, Chez Scheme,
// perl, python3, gcc and g++) and the placeholders for a tool of the
// user's own.  Languages are named as in the language table.
#pragma once

#include <string>
#include <vector>

#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {

struct APredefinedTool {
  const char* Caption;
  const char* InputLanguage;
  const char* OutputLanguage;  // compilers only
  const char* WrittenIn;
  const char* RunningOn;
  const char* Filename;
};

const std::vector<APredefinedTool>& PredefinedCompilers();
const std::vector<APredefinedTool>& PredefinedInterpreters();
// The entries for the element's kind (empty for the other kinds).
const std::vector<APredefinedTool>& PredefinedTools(ElementKind kind);

// Sets the element's languages (through FindLanguage), RunningOn and
// Filename from the entry.
void ApplyPredefined(TDiagram& d, AElement& e, const APredefinedTool& tool);

}  // namespace ludrix::ostrel
