// The checks of the T-diagram reader's fuzz target, shared with the test
// that replays its inputs: any text either is refused with "Error loading
// File: (Line: n) ..." and leaves the diagram as it was, or reads into a
// diagram whose file text reads back to the same text and the same docks,
// and whose script can be written.
#pragma once

#include <string>

#include "ostrel/diagram_docking.h"
#include "ostrel/diagram_dump.h"
#include "ostrel/diagram_executer.h"
#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {

// Empty when every check holds, else what failed.
inline std::string CheckTDiagramInput(const std::string& text, bool* read = nullptr) {
  TDiagram d;
  AProgram* keep = d.AddProgram("keep");
  keep->Filename = "x %InFile";
  const std::string before = DumpDiagram(d);
  std::string err;
  const bool ok = d.LoadFromText(text, &err);
  if (read) *read = ok;
  if (!ok) {
    if (err.rfind("Error loading File: (Line: ", 0) != 0) return "refused without the message: " + err;
    if (DumpDiagram(d) != before) return "a refused text changed the diagram";
    return "";
  }
  DockingPass(d);
  const std::string first = d.FileText();
  TDiagram again;
  if (!again.LoadFromText(first, &err)) return "the written text does not read: " + err;
  DockingPass(again);
  if (again.FileText() != first) return "the written text does not read back to itself";
  if (DumpDocks(again) != DumpDocks(d)) return "the docks differ after writing and reading";
  const std::string script = TDiagramExecuter(d).Script();
  if (script.find("exit 0\n") == std::string::npos) return "the script has no end";
  return "";
}

}  // namespace ludrix::ostrel
