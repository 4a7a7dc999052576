// Replays every input kept from fuzzing the automaton XML reader and the
// JFLAP import, with the same checks the fuzz targets make, so that the
// normal test run guards against their return.
#include <gtest/gtest.h>

#include <filesystem>

#include "automaton/automaton.h"
#include "automaton/automaton_xml.h"
#include "common/atomic_file.h"

namespace ludrix {
namespace {

std::vector<std::string> Inputs(const std::string& target) {
  std::vector<std::string> out;
  for (const char* folder : {"/fuzz/regressions/", "/fuzz/corpus/"}) {
    std::filesystem::path dir = std::string(LUDRIX_SOURCE_DIR) + folder + target;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      if (entry.is_regular_file()) out.push_back(entry.path().string());
    }
  }
  return out;
}

TEST(FuzzRegressions, AutomatonXmlReader) {
  std::vector<std::string> inputs = Inputs("automaton_xml");
  ASSERT_FALSE(inputs.empty());
  for (const std::string& path : inputs) {
    SCOPED_TRACE(path);
    std::string text, err;
    ASSERT_TRUE(ReadWholeFile(path, &text, &err)) << err;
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
  std::vector<std::string> inputs = Inputs("jflap_import");
  ASSERT_FALSE(inputs.empty());
  for (const std::string& path : inputs) {
    SCOPED_TRACE(path);
    std::string text, err;
    ASSERT_TRUE(ReadWholeFile(path, &text, &err)) << err;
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
