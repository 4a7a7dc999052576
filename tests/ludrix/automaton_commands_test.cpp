// "ludrix automaton info | save": the summary, writing back what the editor
// saves, and one-line failures for unreadable input.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "command.h"
#include "common/atomic_file.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

// Builds the path of a shipped example from LUDRIX_SOURCE_DIR, which the build must define, so the
// test does not depend on the working directory.
std::string Example(const std::string& name) {
  return std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/examples/" + name;
}

// Returns a path in a shared temporary folder and creates the folder on every call. The folder is
// never removed, so files from earlier runs can still be there, which is why the failure test
// deletes its target first.
std::string Temp(const std::string& name) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "ludrix-automaton-commands";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

TEST(AutomatonCommands, InfoPrintsTheSummary) {
  // The summary has one "key: value" line per field. The file format below has an empty second
  // alphabet, which still prints its key followed by a space.
  Outcome r = Ludrix({"automaton", "info", Example("anbn.xml")});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "kind: DKA\nstates: 3\ntransitions: 4\nlabels: 5\nalphabet: a b\nsecond alphabet: # A\n"
            "initial: push\nfinal: done\n");
  // A second file format goes through the same info command and gives the same summary layout.
  Outcome jff = Ludrix({"automaton", "info", std::string(LUDRIX_SOURCE_DIR) + "/tests/automaton/fixtures/jflap6.jff"});
  EXPECT_EQ(jff.code, 0) << jff.err;
  EXPECT_EQ(jff.out,
            "kind: NEA\nstates: 2\ntransitions: 3\nlabels: 3\nalphabet: 0 1\nsecond alphabet: \ninitial: q0\n"
            "final: q1\n");
}

TEST(AutomatonCommands, SaveWritesWhatKelvaneSaves) {
  // The examples are stored as saved, so saving them again changes nothing.
  for (const char* name : {"even.xml", "anbn.xml", "increment.xml", "parity.xml"}) {
    std::string original;
    std::string err;
    ASSERT_TRUE(ReadWholeFile(Example(name), &original, &err)) << err;
    // Without -o, save prints the saved text to stdout. Equality with the file on disk shows that
    // saving these examples again changes nothing.
    Outcome r = Ludrix({"automaton", "save", Example(name)});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, original) << name;
  }
  std::string out = Temp("even.xml");
  // With -o, stdout stays empty and the file gets the text. --no-layout drops every LAYOUT
  // element, and the document still ends right after the initial state element.
  Outcome r = Ludrix({"automaton", "save", Example("even.xml"), "-o", out, "--no-layout"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  std::string written, err;
  ASSERT_TRUE(ReadWholeFile(out, &written, &err));
  EXPECT_EQ(written.find("LAYOUT"), std::string::npos);
  EXPECT_NE(written.find("<INITIALSTATE value=\"even\"/>\n</AUTOMATON>\n"), std::string::npos);
}

TEST(AutomatonCommands, UnreadableInputIsOneLineAndWritesNothing) {
  std::string not_xml = Temp("broken.xml");
  std::string other = Temp("other.xml");
  std::string err;
  // A truncated file and a well-formed file with a foreign root element are the two cases where
  // parsing fails.
  ASSERT_TRUE(WriteFileAtomically(not_xml, "<AUTOMATON><TYPE>", &err));
  ASSERT_TRUE(WriteFileAtomically(other, "<QUENBY/>", &err));
  struct Case {
    std::string file;
    std::string message_start;
  };
  const Case cases[] = {
      {Temp("missing.xml"), "ludrix: Cannot open "},
      {not_xml, "ludrix: This is not a valid automaton file! Reason: "},
      {other, "ludrix: This is not a valid automaton file! Reason: "},
      {std::string(LUDRIX_SOURCE_DIR) + "/tests/automaton/fixtures/turing.jff",
       "ludrix: This seems not to be JFLAP FinitAutomaton definition!"},
  };
  for (const Case& c : cases) {
    // The target is deleted first, so the exists check below passes only if this run itself wrote
    // nothing.
    std::string target = Temp("never-written.xml");
    std::filesystem::remove(target);
    const std::vector<std::string> runs[] = {{"automaton", "info", c.file},
                                             {"automaton", "save", c.file, "-o", target}};
    for (const auto& args : runs) {
      Outcome r = Ludrix(args);
      // Exit code 2 marks unreadable input, for info and save alike.
      EXPECT_EQ(r.code, 2) << c.file;
      EXPECT_EQ(r.out, "");
      // An rfind at position 0 checks that stderr starts with the prefix. A '\n' found at size-1
      // means there is exactly one line break, at the very end.
      EXPECT_EQ(r.err.rfind(c.message_start, 0), 0u) << r.err;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
      EXPECT_FALSE(std::filesystem::exists(target));
    }
  }
}

}  // namespace
}  // namespace ludrix::cli
