// Fuzzes the automaton XML reader: any input must either be refused with a
// message or read into an automaton whose saved document and snapshot read
// back without complaint.  An input the plain reader takes must read the
// same through libxml2 (an empty comment after the declaration sends it
// there).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "automaton/automaton.h"
#include "automaton/automaton_xml.h"
#include "automaton/plain_xml.h"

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
  if (ludrix::PlainXml().Parse(text)) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    std::string other = text.compare(0, declaration.size(), declaration) == 0
                            ? declaration + "<!---->" + text.substr(declaration.size())
                        : text.compare(0, 5, "<?xml") == 0 ? std::string()
                                                           : "<!---->" + text;
    ludrix::TAutomaton d(prompter);
    if (!other.empty() && (!ludrix::TAutomatonXML(d).LoadFromText(other, nullptr) || d.Snapshot() != a.Snapshot())) {
      std::abort();
    }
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
