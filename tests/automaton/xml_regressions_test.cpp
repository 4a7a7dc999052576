// Replays every input kept from fuzzing the automaton XML reader and the
// JFLAP import, with the same checks the fuzz targets make, so that the
// normal test run guards against their return.
#include <gtest/gtest.h>

#include "automaton/automaton.h"
#include "automaton/automaton_xml.h"
#include "common/fuzz_inputs.h"

namespace ludrix {
namespace {

using testing::FuzzInput;
using testing::FuzzInputs;

TEST(FuzzRegressions, AutomatonXmlReader) {
  for (const FuzzInput& input : FuzzInputs("automaton_xml")) {
    SCOPED_TRACE(input.path);
    const std::string& text = input.text;
    RecordingPrompter prompter;
    TAutomaton a(prompter);
    TAutomatonXML xml(a);
    std::string reason;
    if (!xml.LoadFromText(text, &reason)) {
      EXPECT_FALSE(reason.empty());
      continue;
    }
    TAutomaton b(prompter);
    EXPECT_TRUE(TAutomatonXML(b).LoadFromText(xml.Text(true), nullptr));
    TAutomaton c(prompter);
    EXPECT_TRUE(c.Restore(a.Snapshot()));
  }
}

TEST(FuzzRegressions, JflapImport) {
  for (const FuzzInput& input : FuzzInputs("jflap_import")) {
    SCOPED_TRACE(input.path);
    const std::string& text = input.text;
    RecordingPrompter prompter;
    TAutomaton a(prompter);
    TAutomatonXML xml(a);
    std::string reason;
    if (!xml.ImportJFLAPText(text, &reason)) {
      EXPECT_FALSE(reason.empty());
    }
    TAutomaton b(prompter);
    EXPECT_TRUE(TAutomatonXML(b).LoadFromText(xml.Text(true), nullptr));
  }
}

}  // namespace
}  // namespace ludrix
