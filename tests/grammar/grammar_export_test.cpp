// Golden files for the grammar exports: every folder under export_golden
// holds a grammar and the automaton and compiler-compiler project files it
// exports to, byte for byte, so that any change in the written documents
// shows as a reviewable diff.
#include <gtest/gtest.h>

#include <filesystem>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "common/atomic_file.h"
#include "common/prompter.h"
#include "grammar/grammar.h"

namespace ludrix::grammar {
namespace {

// The golden folders are found through LUDRIX_SOURCE_DIR, so they are read from the source tree;
// each direct subfolder is one case.
const std::filesystem::path kGolden = std::filesystem::path(LUDRIX_SOURCE_DIR) / "tests/grammar/export_golden";

// On failure this records a non-fatal error with the reader's message and returns an empty string,
// so a missing golden file shows as a failed comparison rather than ending the case.
std::string Read(const std::filesystem::path& path) {
  std::string text, err;
  EXPECT_TRUE(ReadWholeFile(path.string(), &text, &err)) << err;
  return text;
}

TEST(GrammarExport, GoldenFiles) {
  // Every case writes the same two file names into one temporary folder, each overwriting the
  // previous case's output; a fatal assertion skips the removal at the end and leaves the folder
  // behind.
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "ludrix-grammar-export-test";
  std::filesystem::create_directories(out);
  int cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kGolden)) {
    const std::filesystem::path dir = entry.path();
    SCOPED_TRACE(dir.filename().string());
    ++cases;
    // A successful export must tell the user nothing, which is checked once the files have been
    // compared.
    RecordingPrompter prompter;
    TGrammar g(&prompter);
    g.ParseGrammar(Read(dir / "grammar.txt"));

    std::string err;
    ASSERT_TRUE(g.ExportAutomaton((out / "automaton.xml").string(), &err)) << err;
    EXPECT_EQ(Read(out / "automaton.xml"), Read(dir / "automaton.xml"));
    ASSERT_TRUE(g.ExportQuenby((out / "quenby.xml").string()));
    EXPECT_EQ(Read(out / "quenby.xml"), Read(dir / "quenby.xml"));
    std::string text;
    // The in-memory project text is compared with the same golden quenby.xml as the written file,
    // so the text builder and the file export must agree byte for byte.
    ASSERT_TRUE(g.QuenbyProjectText(&text));
    EXPECT_EQ(text, Read(dir / "quenby.xml"));
    EXPECT_TRUE(prompter.messages.empty());

    // The editor reads the file back as the automaton the export built, up
    // to the order it keeps alphabets and labels in.
    TAutomaton built, read;
    ASSERT_TRUE(g.BuildAutomaton(built));
    ASSERT_TRUE(LoadAutomatonFile((dir / "automaton.xml").string(), read, &err)) << err;
    // After sorting, states, transitions and conditions are compared by index, so the loaded file
    // must keep states and transitions in the order the builder makes them.
    built.SortAlphabets();
    built.SortConditions();
    ASSERT_EQ(read.Automaton.States.size(), built.Automaton.States.size());
    for (size_t i = 0; i < read.Automaton.States.size(); ++i) {
      const AStatement& r = *read.Automaton.States[i];
      const AStatement& b = *built.Automaton.States[i];
      EXPECT_EQ(r.Name, b.Name);
      EXPECT_EQ(r.Final, b.Final);
      ASSERT_EQ(r.Transitions.size(), b.Transitions.size()) << r.Name;
      for (size_t k = 0; k < r.Transitions.size(); ++k) {
        EXPECT_EQ(r.Transitions[k]->Target, b.Transitions[k]->Target);
        ASSERT_EQ(r.Transitions[k]->Conditions.size(), b.Transitions[k]->Conditions.size());
        for (size_t c = 0; c < r.Transitions[k]->Conditions.size(); ++c) {
          const ACondition& x = *r.Transitions[k]->Conditions[c];
          const ACondition& y = *b.Transitions[k]->Conditions[c];
          // Joining the three fields with slashes makes a failing condition print as one readable
          // triple.
          EXPECT_EQ(x.Read + "/" + x.TopOfStack + "/" + x.Write, y.Read + "/" + y.TopOfStack + "/" + y.Write);
        }
      }
    }
    EXPECT_EQ(read.Automaton.InitialState, built.Automaton.InitialState);
    EXPECT_EQ(read.Automaton.InitialChar, built.Automaton.InitialChar);
  }
  // Without this check, an empty or misplaced golden folder would let the loop pass without
  // testing anything.
  EXPECT_GT(cases, 0) << "no golden folders under " << kGolden;
  std::filesystem::remove_all(out);
}

// With no rules there is no start symbol, so building fails with that message and no project text
// is produced.
TEST(GrammarExport, AnEmptyGrammarHasNothingToExport) {
  RecordingPrompter prompter;
  TGrammar g(&prompter);
  g.ParseGrammar("");
  TAutomaton a;
  std::string err;
  EXPECT_FALSE(g.BuildAutomaton(a, &err));
  EXPECT_EQ(err, "No start symbol defined!");
  std::string text;
  EXPECT_FALSE(g.QuenbyProjectText(&text));
}

}  // namespace
}  // namespace ludrix::grammar
