// Fuzzes the automaton XML reader: any input must either be refused with a
// message or read into an automaton whose saved document and snapshot read
// back without complaint.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "automaton/automaton.h"
#include "automaton/automaton_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ludrix::RecordingPrompter prompter;
  ludrix::TAutomaton a(prompter);
  ludrix::TAutomatonXML xml(a);
  std::string err;
  if (!xml.LoadFromText(text, &err)) {
    if (err.empty()) std::abort();
    return 0;
  }
  std::string saved = xml.Text(true);
  ludrix::TAutomaton b(prompter);
  if (!ludrix::TAutomatonXML(b).LoadFromText(saved, nullptr)) std::abort();
  ludrix::TAutomaton c(prompter);
  if (!c.Restore(a.Snapshot())) std::abort();
  a.RecordUndo();
  a.NameUnnamedStates();
  a.RemoveDuplicateReads();
  a.RemoveEpsilonSelfLoops();
  a.Undo();
  a.Redo();
  return 0;
}
