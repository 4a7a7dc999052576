// The Sorvel project file: a project read and written again keeps its text
// byte for byte (automata, layout and simulation text included), and every
// refused document says why and leaves the caller's project alone.
#include "regex/sorvel_project.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "automaton/automaton_file.h"
#include "common/atomic_file.h"
#include "regex/regex_pipeline.h"
#include "regex/regular_expression.h"

namespace ludrix {
namespace {

// The schema path points into the source tree's data/runtime folder. Tests that pass an empty
// string instead read without a schema, and each read must give the same project either way.
const std::string kSchema = std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/Sorvel.xsd";

// The project of (a+b)*ab over a, b with both automata of the pipeline.
SorvelProject PipelineProject() {
  SorvelProject p;
  p.alphabet = {"a", "b"};
  p.expression = "(a+b)*ab";
  auto epsilon = std::make_unique<TAutomaton>();
  auto minimal = std::make_unique<TAutomaton>();
  std::string err;
  // The pipeline runs on the normalised text up to the minimal stage and fills both automata.
  // EXPECT_TRUE only records a failure, so a failed run still returns a project, possibly with
  // empty automata, and the later checks report the damage.
  EXPECT_TRUE(RegexPipeline().Run(TRE::Normalize(p.expression, p.alphabet), p.alphabet, RegexStage::Minimal, *epsilon,
                                  *minimal, &err))
      << err;
  p.epsilon = std::move(epsilon);
  p.minimal = std::move(minimal);
  // The simulation text holds "&" and "<b>", so the round trip must escape XML characters on
  // writing and restore them on reading.
  p.simulation = "some text with ab & <b>";
  return p;
}

// The project is written once with automata and read back with and without the schema. The reverse
// case is written with false and must read back with no automata at all.
TEST(SorvelProject, ReadAndWriteAgainKeepsTheTextWithOrWithoutSchema) {
  const SorvelProject project = PipelineProject();
  const std::string text = SorvelProjectText(project, true);
  // The same text is read twice, once without validation and once against the schema file. Both
  // reads must produce identical output.
  for (const std::string& schema : {std::string(), kSchema}) {
    SorvelProject read;
    std::string err;
    ASSERT_TRUE(ReadSorvelProject(text, schema, &read, &err)) << err;
    EXPECT_EQ(read.alphabet, project.alphabet);
    EXPECT_EQ(read.expression, project.expression);
    EXPECT_EQ(read.simulation, project.simulation);
    ASSERT_TRUE(read.epsilon && read.minimal);
    // Only the state count of the minimal automaton is compared directly. The byte-for-byte
    // comparison below covers transitions, layout and everything else.
    EXPECT_EQ(read.minimal->Automaton.States.size(), project.minimal->Automaton.States.size());
    // Writing the read project again must reproduce the first text exactly. Any field the reader
    // drops or reorders shows up here.
    EXPECT_EQ(SorvelProjectText(read, true), text);
  }
  // An invalid expression writes the automata elements empty.
  const std::string without = SorvelProjectText(project, false);
  EXPECT_NE(without.find("<NEA/>"), std::string::npos) << without;
  EXPECT_NE(without.find("<NEAminimized/>"), std::string::npos) << without;
  SorvelProject read;
  // The error pointer is null here, so a successful read must not depend on having somewhere to
  // write a message.
  ASSERT_TRUE(ReadSorvelProject(without, kSchema, &read, nullptr));
  // An empty NEA element reads as no automaton, not as an empty automaton, so both pointers stay
  // null.
  EXPECT_FALSE(read.epsilon);
  EXPECT_FALSE(read.minimal);
}

TEST(SorvelProject, RefusedDocumentsSayWhyAndLeaveTheProject) {
  struct Case {
    const char* name;
    std::string text;
    std::string schema;
  };
  // Each case is refused at a different point: unparsable XML, an empty text, a wrong root
  // element, an automaton element the automaton reader rejects, and a REGEXP that fails the
  // schema.
  const Case cases[] = {
      {"not XML", "<REGEXP><ALPHABET>", ""},
      {"empty", "", ""},
      {"other root", "<AUTOMATON/>", ""},
      {"automaton the reader refuses", "<REGEXP><EXPRESSION value=\"a\"/><NEA><FOO/></NEA></REGEXP>", ""},
      {"not a REGEXP of the schema", "<REGEXP><UNKNOWN/></REGEXP>", kSchema},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SorvelProject project;
    // The marker must survive every refused read. This shows that no partly read values reach the
    // caller's project.
    project.expression = "kept";
    std::string err;
    EXPECT_FALSE(ReadSorvelProject(c.text, c.schema, &project, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(project.expression, "kept");
  }
}

TEST(SorvelProject, FilesAreSavedWholeAndAMissingFileSaysNothing) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ludrix_sorvel_project_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "p.xml").string();
  const SorvelProject project = PipelineProject();
  std::string err;
  ASSERT_TRUE(SaveSorvelProject(path, project, true, &err)) << err;
  SorvelProject read;
  ASSERT_TRUE(LoadSorvelProject(path, kSchema, &read, &err)) << err;
  EXPECT_EQ(SorvelProjectText(read, true), SorvelProjectText(project, true));

  // A save into a folder that does not exist fails and writes nothing.
  EXPECT_FALSE(SaveSorvelProject((dir / "no" / "p.xml").string(), project, true, &err));
  EXPECT_FALSE(err.empty());

  // The error is preset to "old" so the check below proves that loading a missing file clears the
  // message rather than leaving it unchanged.
  err = "old";
  EXPECT_FALSE(LoadSorvelProject((dir / "missing.xml").string(), kSchema, &read, &err));
  EXPECT_TRUE(err.empty());
  // The good file is overwritten with a truncated document. This load must fail and explain why,
  // unlike the missing file above.
  ASSERT_TRUE(WriteFileAtomically(path, "<REGEXP>", &err));
  EXPECT_FALSE(LoadSorvelProject(path, "", &read, &err));
  EXPECT_FALSE(err.empty());
  // Cleanup only runs if no ASSERT above ended the test early.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ludrix
