// Fuzzes the JFLAP import: any input is refused with a message or becomes
// an automaton whose saved document reads back.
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
  bool ok = xml.ImportJFLAPText(text, &err);
  if (!ok && err.empty()) std::abort();
  std::string saved = xml.Text(true);
  ludrix::TAutomaton b(prompter);
  if (!ludrix::TAutomatonXML(b).LoadFromText(saved, nullptr)) std::abort();
  return 0;
}
