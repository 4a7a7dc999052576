// The editor's rules kept in the library: the wheel zoom, the run
// parameter split and join, the language window's extension rule and
// browse filter, the predefined tools, and the window's document with its
// snapshot history.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "common/atomic_file.h"
#include "ostrel/diagram_document.h"
#include "ostrel/diagram_zoom.h"
#include "ostrel/predefined_tools.h"
#include "ostrel/run_parameters.h"

namespace ludrix::ostrel {
namespace {

TEST(WheelZoom, StepsAndBounds) {
  // From 100, a turn out gives 92 and a turn in gives 108. From 108, the steps are 16 either way.
  // The ends clamp at 32 and 320.
  EXPECT_EQ(WheelZoom(100, false), 92);
  EXPECT_EQ(WheelZoom(100, true), 108);
  EXPECT_EQ(WheelZoom(108, true), 124);
  EXPECT_EQ(WheelZoom(108, false), 92);
  EXPECT_EQ(WheelZoom(36, false), 32);
  EXPECT_EQ(WheelZoom(32, false), 32);
  EXPECT_EQ(WheelZoom(316, true), 320);
  EXPECT_EQ(WheelZoom(320, true), 320);
  // Any sequence of turns stays inside the bounds and comes back up from
  // the bottom in steps of 8.
  std::mt19937 random(7);
  // 2000 random turns from 100 never leave the bounds.
  int zoom = 100;
  for (int i = 0; i < 2000; ++i) {
    zoom = WheelZoom(zoom, random() % 2);
    ASSERT_GE(zoom, kMinimumZoom);
    ASSERT_LE(zoom, kMaximumZoom);
  }
  zoom = 100;
  // Twenty turns out from 100 reach the floor of 32; one turn in then gives 40.
  for (int i = 0; i < 20; ++i) zoom = WheelZoom(zoom, false);
  EXPECT_EQ(zoom, 32);
  EXPECT_EQ(WheelZoom(zoom, true), 40);
}

TEST(RunParameters, SplitAndJoin) {
  struct Case {
    const char* line;
    const char* executable;
    const char* parameters;
  };
  // A double-quoted executable loses its quotes. Everything after the first separating space is
  // the parameters. An empty line gives two empty fields.
  const Case cases[] = {
      {"javac -classpath %InFilePath %InFile", "javac", "-classpath %InFilePath %InFile"},
      {"\"my tools/cc\" %InFile %OutFile", "my tools/cc", "%InFile %OutFile"},
      {"\"my tools/cc\"", "my tools/cc", ""},
      {"Test.class", "Test.class", ""},
      {"", "", ""},
  };
  for (const Case& k : cases) {
    const RunParameters r = SplitRunParameters(k.line);
    EXPECT_EQ(r.Executable, k.executable) << k.line;
    EXPECT_EQ(r.Parameters, k.parameters) << k.line;
  }
  // Join quotes an executable that contains a space, unless it already has quotes.
  EXPECT_EQ(JoinRunParameters(ElementKind::Compiler, "my tools/cc", "%InFile"), "\"my tools/cc\" %InFile");
  EXPECT_EQ(JoinRunParameters(ElementKind::Compiler, "\"my tools/cc\"", "%InFile"), "\"my tools/cc\" %InFile");
  EXPECT_EQ(JoinRunParameters(ElementKind::Program, "a", ""), "a");
  // For a file element, trailing spaces are trimmed first, and quotes are added only if a space is
  // left.
  EXPECT_EQ(JoinRunParameters(ElementKind::EA, "in put.txt  ", ""), "\"in put.txt\"");
  EXPECT_EQ(JoinRunParameters(ElementKind::EA, "input.txt  ", ""), "input.txt");
  EXPECT_EQ(QuoteExecutable("a b"), "\"a b\"");
  EXPECT_EQ(QuoteExecutable(" "), " ");
  // A command line the window wrote reads back into the same two fields.
  for (const char* exe : {"javac", "/opt/my jdk/bin/javac", "x"}) {
    for (const char* params : {"%InFile", "-o %OutFile %InFile", ""}) {
      const RunParameters r = SplitRunParameters(JoinRunParameters(ElementKind::Compiler, exe, params));
      EXPECT_EQ(r.Executable, exe);
      EXPECT_EQ(r.Parameters, params);
    }
  }
}

TEST(RunParameters, ExtensionsAndFilters) {
  // A missing dot is added, and an empty extension becomes ".*".
  EXPECT_EQ(NormaliseExtension("my"), ".my");
  EXPECT_EQ(NormaliseExtension(""), ".*");
  EXPECT_EQ(NormaliseExtension(".txt"), ".txt");
  // The filter uses the first field as the label. Each semicolon-separated extension gets a "*"
  // prefix, and the "All Files" entry comes last.
  EXPECT_EQ(LanguageFilter({"Java", "Java", ".java"}), "Java *.java|*.java|All Files *.*|*.*");
  EXPECT_EQ(LanguageFilter({"Images", "Img", ".jpg;.jpeg"}), "Images *.jpg;*.jpeg|*.jpg;*.jpeg|All Files *.*|*.*");
  EXPECT_EQ(LanguageFilter({"None", "N", ""}), "None *.*|*.*|All Files *.*|*.*");
}

TEST(RunParameters, WhoTakesParameters) {
  TDiagram d;
  AProgram* p = d.AddProgram("P");
  AInterpreter* i = d.AddInterpreter("");
  ACompiler* c = d.AddCompiler("");
  AEA* e = d.AddEA("E/A");
  // A compiler takes parameters from the start. A program or interpreter does only once it runs on
  // "M", and a file never.
  EXPECT_FALSE(TakesParameters(*p));
  EXPECT_FALSE(TakesParameters(*i));
  EXPECT_TRUE(TakesParameters(*c));
  EXPECT_FALSE(TakesParameters(*e));
  d.SetRunningOn(*p, "M");
  d.SetRunningOn(*i, "M");
  EXPECT_TRUE(TakesParameters(*p));
  EXPECT_TRUE(TakesParameters(*i));
  // A file element that has no language reports -1.
  EXPECT_EQ(FileLanguage(*e), -1);
}

TEST(PredefinedTools, EntriesAndTheirFields) {
  const auto& compilers = PredefinedCompilers();
  const auto& interpreters = PredefinedInterpreters();
  // Entry 0 of each list is the "Other ... Binary" entry.
  ASSERT_EQ(compilers.size(), 8u);
  ASSERT_EQ(interpreters.size(), 7u);
  EXPECT_STREQ(compilers[0].Caption, "Other Compiler - Binary (executable)");
  EXPECT_STREQ(interpreters[0].Caption, "Other Interpreter - Binary (executable)");
  TDiagram d;
  // Every language an entry names is in the default table.
  for (const auto* list : {&compilers, &interpreters}) {
    for (const APredefinedTool& t : *list) {
      for (const char* l : {t.InputLanguage, t.OutputLanguage, t.WrittenIn}) {
        // Empty language names are skipped. Every other name must resolve to a table entry with
        // exactly that name.
        if (*l) EXPECT_EQ(d.Language(d.FindLanguage(l)).Name, l) << t.Caption;
      }
    }
  }
  ACompiler* c = d.AddCompiler("");
  // Applying an entry sets all three languages, RunningOn and the command line.
  ApplyPredefined(d, *c, compilers[3]);
  EXPECT_EQ(d.Language(c->InputLanguage).Name, "Java");
  EXPECT_EQ(d.Language(c->OutputLanguage).Name, "Java Bytecode");
  EXPECT_EQ(d.Language(c->WrittenIn).Name, "Binary Executables");
  EXPECT_EQ(c->RunningOn, "M");
  EXPECT_EQ(c->Filename, "javac -classpath %InFilePath %InFile");
  // A second apply overwrites the first one's fields.
  ApplyPredefined(d, *c, compilers[4]);
  EXPECT_EQ(d.Language(c->InputLanguage).Name, "C#");
  EXPECT_EQ(d.Language(c->OutputLanguage).Name, "Binary Executables");
  EXPECT_EQ(c->Filename, "mcs -out:%OutFile %InFile");
  AInterpreter* i = d.AddInterpreter("");
  ApplyPredefined(d, *i, interpreters[2]);
  EXPECT_EQ(d.Language(i->InputLanguage).Name, "Java Bytecode");
  EXPECT_EQ(i->Filename, "java -classpath %InFilePath %InFileNoExtNoPath");
  // This entry sets RunningOn to empty and WrittenIn to "Unknown", replacing what entry 2 left.
  ApplyPredefined(d, *i, interpreters[1]);
  EXPECT_EQ(i->RunningOn, "");
  EXPECT_EQ(d.Language(i->WrittenIn).Name, "Unknown");
}

TEST(DiagramDocument, HistoryModifiedAndFailedLoad) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ostrel_document_test";
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "d.xml").string();
  DiagramDocument doc;
  TDiagram& d = doc.Diagram();
  EXPECT_FALSE(doc.Modified());
  // Each Edit runs its change and counts as a modification. Undo and Redo step between the
  // resulting states, as the element counts show.
  doc.Edit([&] { d.AddProgram("P"); });
  doc.Edit([&] { d.AddCompiler(""); });
  EXPECT_TRUE(doc.Modified());
  doc.Undo();
  EXPECT_EQ(d.ElementCount(), 1u);
  doc.Redo();
  EXPECT_EQ(d.ElementCount(), 2u);
  std::string err;
  ASSERT_TRUE(doc.Save(file, "", &err)) << err;
  // Only MarkSaved clears the modified flag; Save alone is not checked for that here.
  doc.MarkSaved();
  EXPECT_FALSE(doc.Modified());
  // A move takes no snapshot but is a change all the same.
  d.SetPosition(*d.Programs[0], 48, 48);
  EXPECT_TRUE(doc.Modified());
  // Undo goes back to before the compiler was added, so the move is discarded with it.
  doc.Undo();
  EXPECT_EQ(d.ElementCount(), 1u);
  // A damaged file leaves the diagram and its history as they were.
  ASSERT_TRUE(WriteFileAtomically((folder / "bad.xml").string(), "<TDIAGRAM><PROGRAMS>", &err));
  // A failed load reports through err. The "Error loading File" text is checked.
  EXPECT_FALSE(doc.Load((folder / "bad.xml").string(), nullptr, &err));
  EXPECT_NE(err.find("Error loading File"), std::string::npos) << err;
  EXPECT_EQ(d.ElementCount(), 1u);
  EXPECT_TRUE(doc.CanUndo());
  // A language added before is gone after a load: the table starts over.
  d.AddLanguage("Mine", "My", ".my");
  // A good load resets the language table to the defaults, clears the modified flag and empties
  // the history.
  ASSERT_TRUE(doc.Load(file, nullptr, &err)) << err;
  EXPECT_EQ(d.ElementCount(), 2u);
  EXPECT_EQ(d.Languages.size(), DefaultLanguages().size());
  EXPECT_FALSE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());
  // Clear removes every element and restarts NextID at 0.
  doc.Clear();
  EXPECT_EQ(d.ElementCount(), 0u);
  EXPECT_EQ(d.NextID, 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ludrix::ostrel
