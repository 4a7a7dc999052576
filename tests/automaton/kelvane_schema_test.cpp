// The schema shipped as "Kelvane.xsd": every document the writer makes
// passes it (random automata of every kind, with and without layout, as
// other programs build them, and the examples), and a document the reader
// could only guess at is refused with the reader's message.
#include <gtest/gtest.h>

#include <filesystem>

#include "automaton/automaton_file.h"
#include "automaton/automaton_xml.h"
#include "model_random.h"

namespace ludrix {
namespace {

const std::string kSchema = std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/" + kAutomatonSchemaFile;

TEST(KelvaneSchema, AcceptsWhatTheWriterWrites) {
  testing::RandomAutomata random(1231);
  for (int n = 0; n < 150; ++n) {
    TAutomaton a;
    random.Fill(a);
    AutomatonWriteOptions bare;
    bare.with_layout = false;
    AutomatonWriteOptions built;
    built.as_built = true;
    for (const AutomatonWriteOptions& options : {AutomatonWriteOptions(), bare, built}) {
      const std::string text = TAutomatonXML(a).Text(options);
      TAutomaton read;
      std::string err;
      EXPECT_TRUE(LoadAutomatonText(text, read, &err, kSchema)) << err << "\n" << text;
    }
  }
  const std::string examples = std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/examples";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() != ".xml") continue;
    TAutomaton plain, checked;
    std::string err;
    ASSERT_TRUE(LoadAutomatonFile(entry.path().string(), plain, &err)) << err;
    EXPECT_TRUE(LoadAutomatonFile(entry.path().string(), checked, &err, kSchema)) << entry.path() << ": " << err;
    EXPECT_TRUE(LoadAutomatonText(AutomatonFileText(plain), checked, &err, kSchema)) << entry.path() << ": " << err;
    ++count;
  }
  EXPECT_GT(count, 0);
}

TEST(KelvaneSchema, RefusesWhatTheReaderWouldGuessAt) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<AUTOMATON>";
  const std::string tail = "</AUTOMATON>";
  const char* const bodies[] = {
      "<TYPE value=\"XYZ\"/>",
      "<TYPE/>",
      "<STATE finalstate=\"true\"/>",
      "<STATE name=\"q\" finalstate=\"yes\"/>",
      "<STATE name=\"q\" finalstate=\"false\"><TRANSITION/></STATE>",
      "<STATE name=\"q\" finalstate=\"false\"><TRANSITION target=\"q\"><LABEL/></TRANSITION></STATE>",
      "<LAYOUT><STATELAYOUT name=\"q\"><LEFT value=\"ten\"/></STATELAYOUT></LAYOUT>",
      "<LAYOUT><STATELAYOUT name=\"q\"><COLOR value=\"#FF0000\"/></STATELAYOUT></LAYOUT>",
      "<STATES/>",
  };
  for (const char* body : bodies) {
    TAutomaton a;
    a.AddState("kept");
    std::string err;
    EXPECT_FALSE(LoadAutomatonText(head + body + tail, a, &err, kSchema)) << body;
    EXPECT_EQ(err.rfind(kMessageInvalidAutomatonFile, 0), 0u) << err;
    ASSERT_EQ(a.Automaton.States.size(), 1u) << body;
    // without the schema the reader takes it
    TAutomaton b;
    EXPECT_TRUE(LoadAutomatonText(head + body + tail, b, &err)) << body << ": " << err;
  }
}

}  // namespace
}  // namespace ludrix
