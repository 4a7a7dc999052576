// The diagram model and its file: the language table, element order,
// deletion, undo, and the TDIAGRAM reader and writer with the schema.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/atomic_file.h"
#include "ostrel/diagram_docking.h"
#include "ostrel/diagram_dump.h"
#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {
namespace {

// Schema handed to each Load that should validate; the lower-case test also loads once without it,
// and LoadFromText takes none.
const std::string kSchema = std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/Ostrel.xsd";

// Each call makes sure the shared folder under the system temp directory exists and returns a path
// in it. Equal names give the same path, so the bad-file cases overwrite one bad.xml in turn.
std::string TempPath(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / "ludrix_ostrel_test";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// Drops ReadWholeFile's error message, so a failed read shows only as a mismatch in the comparison
// that uses the text.
std::string Slurp(const std::string& path) {
  std::string text, err;
  ReadWholeFile(path, &text, &err);
  return text;
}

// A small diagram with every kind: Test.java compiled by javac on M, the
// class run on the Java interpreter between two files, and a comment.
void BuildJavaDiagram(TDiagram& d) {
  // Elements get IDs in creation order: program 0, compiler 1, comment 2, file 3. The compiler at
  // 96,96 sits right of and below the program at 48,48.
  AProgram* source = d.AddProgram("Test");
  source->Language = d.FindLanguage("Java");
  source->Filename = "Test.java";
  source->X = 48;
  source->Y = 48;
  ACompiler* javac = d.AddCompiler("");
  javac->InputLanguage = d.FindLanguage("Java");
  javac->OutputLanguage = d.FindLanguage("Java Bytecode");
  javac->WrittenIn = d.FindLanguage("Binary Executables");
  javac->RunningOn = "M";
  javac->Filename = "javac %InFile";
  javac->X = 96;
  javac->Y = 96;
  AComment* note = d.AddComment("javac");
  note->X = 0;
  note->Y = 0;
  AEA* file = d.AddEA("in");
  file->Filename = "in.txt";
  file->X = 240;
  file->Y = 48;
  // Elements() follows positions, and the positions were set after the Add calls, so the order is
  // rebuilt last.
  d.RebuildOrder();
}

// The built-in table has 18 entries in a fixed order, so index 8 is Pascal and index 16 carries
// six extensions; lookups return an index into Languages.
TEST(TDiagramModel, StartsWithTheEighteenLanguagesAndFindsByExactName) {
  TDiagram d;
  ASSERT_EQ(d.Languages.size(), 18u);
  EXPECT_EQ(d.Languages[8].Name, "Pascal");
  EXPECT_EQ(d.Languages[8].Label, "PAS");
  EXPECT_EQ(d.Languages[16].DefaultExtension, ".jpg;.jpeg;.bmp;.gif;.tga;.tif");
  EXPECT_EQ(d.Language(d.FindLanguage("Binary Executables")).Label, "M");
  EXPECT_EQ(d.FindLanguage("java"), 0);  // exact names only: "Unknown"
  // Adding a name that already exists returns its index and leaves the table at 18 entries; only a
  // new name is appended, at index 18, the old size.
  EXPECT_EQ(d.AddLanguage("Textfile", "T", ".text"), d.FindLanguage("Textfile"));
  EXPECT_EQ(d.Languages.size(), 18u);
  EXPECT_EQ(d.AddLanguage("Oberon", "Ob", ".mod"), 18);
}

TEST(TDiagramModel, IdsCountUpAndElementOrderFollowsPositions) {
  TDiagram d;
  AProgram* bottom = d.AddProgram("b");
  AProgram* top = d.AddProgram("t");
  AComment* note = d.AddComment("first");
  AInterpreter* left = d.AddInterpreter("");
  EXPECT_EQ(bottom->ID, 0);
  EXPECT_EQ(left->ID, 3);
  EXPECT_EQ(d.NextID, 4);
  // The chained assignment gives both programs X 100, so only Y, 50 against 200, orders them.
  bottom->X = top->X = 100;
  bottom->Y = 200;
  top->Y = 50;
  note->X = 0;
  left->X = 10;
  d.RebuildOrder();
  // The interpreter at X 10 comes first and the two programs follow; the comment lands last
  // although its X of 0 is the smallest.
  std::vector<AElement*> expected{left, top, bottom, note};
  EXPECT_EQ(d.Elements(), expected);
}

// Deleting a from slot 0 moves the last program, c, into that slot and keeps b at index 1; the
// unique_ptr moves, so the pointer c stays valid.
TEST(TDiagramModel, DeletingMovesTheLastIntoThePlaceAndClearsDocks) {
  TDiagram d;
  AProgram* a = d.AddProgram("a");
  d.AddProgram("b");
  AProgram* c = d.AddProgram("c");
  AEA* file = d.AddEA("f");
  a->DockL = file->Handle;
  file->DockR = a->Handle;
  // The handle is copied first because a dangles once DeleteElement returns.
  const ElementHandle gone = a->Handle;
  d.DeleteElement(gone);
  ASSERT_EQ(d.Programs.size(), 2u);
  EXPECT_EQ(d.Programs[0].get(), c);
  EXPECT_EQ(file->DockR, kNoElement);
  EXPECT_EQ(d.Find(gone), nullptr);
  // A handle is never given out again.
  EXPECT_NE(d.AddProgram("d")->Handle, gone);
}

// Clone copies the fields and offsets the position: the compiler at 96,96 lands at 120,120, while
// the comment at 0,0 lands at 0,12, moving only in Y.
TEST(TDiagramModel, CloneCopiesPropertiesBesideTheOriginal) {
  TDiagram d;
  BuildJavaDiagram(d);
  ACompiler* javac = d.Compilers[0].get();
  // dynamic_cast checks that the copy has the compiler's own type, not just the base class.
  auto* copy = dynamic_cast<ACompiler*>(d.Clone(javac->Handle));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Filename, "javac %InFile");
  EXPECT_EQ(copy->OutputLanguage, javac->OutputLanguage);
  EXPECT_EQ(copy->X, 120);
  EXPECT_EQ(copy->Y, 120);
  auto* note = dynamic_cast<AComment*>(d.Clone(d.Comments[0]->Handle));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->X, 0);
  EXPECT_EQ(note->Y, 12);
  EXPECT_EQ(d.Clone(kNoElement), nullptr);
}

TEST(TDiagramModel, UndoAndRedoWalkTheSnapshots) {
  TDiagram d;
  EXPECT_FALSE(d.CanUndo());
  // Undo with no history does nothing and leaves nothing to redo.
  d.Undo();
  EXPECT_FALSE(d.CanRedo());
  // Each PushSnapshot records the state before the next change: first empty, then one program.
  d.PushSnapshot();
  d.AddProgram("one");
  d.PushSnapshot();
  d.AddProgram("two");
  EXPECT_TRUE(d.CanUndo());
  // Undo keeps the live state for Redo: two programs become one, then none, and two Redos bring
  // back both with "two" second.
  d.Undo();
  EXPECT_EQ(d.Programs.size(), 1u);
  EXPECT_TRUE(d.CanRedo());
  d.Undo();
  EXPECT_EQ(d.Programs.size(), 0u);
  d.Redo();
  d.Redo();
  EXPECT_EQ(d.Programs.size(), 2u);
  EXPECT_EQ(d.Programs[1]->LabelText, "two");
  EXPECT_FALSE(d.CanRedo());
  // A new change after an undo drops the redo branch.
  d.Undo();
  d.PushSnapshot();
  d.AddProgram("three");
  EXPECT_FALSE(d.CanRedo());
  d.ClearHistory();
  EXPECT_FALSE(d.CanUndo());
}

TEST(TDiagramFile, WriterPutsListsInOrderAndOnlyUsedLanguages) {
  TDiagram d;
  AProgram* p = d.AddProgram("P");
  p->Language = d.FindLanguage("Textfile");
  AProgram* q = d.AddProgram("Q");
  q->Language = d.FindLanguage("Textfile");
  const std::string text = d.FileText();
  // Only languages in use are written, and Textfile, shared by both programs, appears once with
  // its built-in label TXT. rfind at position 0 is a starts-with check; the program's value is its
  // ID 0.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TDIAGRAM>\n    <LANGUAGES>\n"
                       "        <LANGUAGE value=\"Textfile\" label=\"TXT\" defaultextension=\".txt\"/>\n"
                       "    </LANGUAGES>\n    <PROGRAMS>\n        <PROGRAM value=\"0\">\n"
                       "            <FILENAME value=\"\"/>\n",
                       0),
            0u)
      << text;
  // Empty lists are written as self-closing tags in a fixed order before the closing root.
  EXPECT_NE(text.find("    <INTERPRETERS/>\n    <COMPILERS/>\n    <EAS/>\n    <COMMENTS/>\n</TDIAGRAM>"),
            std::string::npos);
}

TEST(TDiagramFile, WriteReadWriteIsByteIdenticalAndPassesTheSchema) {
  TDiagram d;
  BuildJavaDiagram(d);
  // The label holds the XML special characters and a non-ASCII letter, and the comment a tab, so
  // escaping must survive the round trip.
  d.Programs[0]->LabelText = "<&\"' ü>";
  d.Comments[0]->Text = "line\twith tab";
  d.AddLanguage("Oberon", "Ob", ".mod");
  d.Programs[0]->Language = d.FindLanguage("Oberon");
  // Docks are not read from the file, so both diagrams run the docking pass before their dumps are
  // compared.
  DockingPass(d);
  const std::string path = TempPath("roundtrip.xml");
  std::string err;
  ASSERT_TRUE(d.Save(path, &err)) << err;
  TDiagram back;
  ASSERT_TRUE(back.Load(path, kSchema, &err)) << err;
  DockingPass(back);
  EXPECT_EQ(DumpDiagram(back), DumpDiagram(d));
  // Writing the loaded diagram again must give the saved bytes exactly.
  EXPECT_EQ(back.FileText(), Slurp(path));
}

TEST(TDiagramFile, QuenbysFileUpdatesTheTableInPlaceAndKeepsIds) {
  TDiagram d;
  std::string err;
  ASSERT_TRUE(d.Load("fixtures/quenby_java.xml", kSchema, &err)) << err;
  // The file updates the built-in entries in place: the table stays at 18, Textfile's label
  // becomes Txt instead of TXT, and Binary Executables takes the file's extensions.
  EXPECT_EQ(d.Languages.size(), 18u);
  EXPECT_EQ(d.Language(d.FindLanguage("Textfile")).Label, "Txt");
  EXPECT_EQ(d.Language(d.FindLanguage("Binary Executables")).DefaultExtension, ".exe;.com");
  ASSERT_EQ(d.Compilers.size(), 1u);
  EXPECT_EQ(d.Compilers[0]->ID, 0);
  // A quoted path with a space is kept with its quotes.
  EXPECT_EQ(d.Compilers[0]->Filename, "\"/home/a b/calc.class\" %InFile %OutFile");
  EXPECT_EQ(d.Interpreters[0]->ID, 1);
  EXPECT_EQ(d.Comments.size(), 4u);
  // IDs came from the file; the counter only counted the elements made.
  EXPECT_EQ(d.NextID, 8);
  // The pass recomputes the docks, since the file's are ignored; the dump names each element by
  // kind and file ID.
  DockingPass(d);
  EXPECT_EQ(DumpDocks(d),
            "program 2 UR=compiler 0\n"
            "compiler 0 L=program 2 R=program 3 U=interpreter 1\n"
            "interpreter 1 O=compiler 0\n"
            "program 3 UL=compiler 0\n");
}

TEST(TDiagramFile, LowerCaseNamesAreReadAndDocksInTheFileAreNot) {
  // Each run, without a schema and with it, must read the same: lower-case names are accepted, ID
  // 7 comes from the file, and DockUR stays empty until the docking pass finds compiler 8.
  for (const std::string& schema : {std::string(), kSchema}) {
    TDiagram d;
    std::string err;
    ASSERT_TRUE(d.Load("fixtures/lower_case.xml", schema, &err)) << err;
    ASSERT_EQ(d.Programs.size(), 1u);
    const AProgram& p = *d.Programs[0];
    EXPECT_EQ(p.ID, 7);
    EXPECT_EQ(p.LabelText, "Hi");
    EXPECT_EQ(d.Language(p.Language).Label, "J");
    EXPECT_EQ(p.X, 48);
    EXPECT_EQ(p.DockUR, kNoElement);
    ASSERT_EQ(d.Compilers.size(), 1u);
    EXPECT_EQ(d.Compilers[0]->Filename, "javac %InFile");
    DockingPass(d);
    EXPECT_EQ(DumpDocks(d), "program 7 UR=compiler 8\ncompiler 8 L=program 7\n");
  }
}

TEST(TDiagramFile, OddValuesReadAsTheReaderSays) {
  TDiagram d;
  std::string err;
  // Without a schema values are read loosely: a non-numeric ID and an X of 1e3 both give 0, an
  // unknown language falls back to index 0, a missing label gives P, and SOMETHING does not stop
  // the load.
  ASSERT_TRUE(
      d.LoadFromText("<TDIAGRAM><PROGRAMS><PROGRAM value=\"x\"><LANGUAGE value=\"Klingon\"/>"
                     "<LAYOUT><X value=\"1e3\"/><Y value=\"-24\"/></LAYOUT></PROGRAM>"
                     "<PROGRAM value=\"5\"/></PROGRAMS><SOMETHING/></TDIAGRAM>",
                     &err))
      << err;
  ASSERT_EQ(d.Programs.size(), 2u);
  EXPECT_EQ(d.Programs[0]->ID, 0);  // not a number
  EXPECT_EQ(d.Programs[0]->X, 0);
  EXPECT_EQ(d.Programs[0]->Y, -24);
  EXPECT_EQ(d.Programs[0]->Language, 0);  // unknown: "Unknown"
  EXPECT_EQ(d.Programs[0]->LabelText, "P");
  EXPECT_EQ(d.Programs[1]->ID, 1);  // no LAYOUT: the counter's ID stays
}

TEST(TDiagramFile, BadFilesAreRefusedAndLeaveTheDiagramAsItWas) {
  struct Case {
    const char* text;
    const char* message_start;
  };
  const Case cases[] = {
      {"<TDIAGRAM><PROGRAMS>\n<PROGRAM value=\"1\">\n</PROGRAMS></TDIAGRAM>", "Error loading File: (Line: 3) "},
      {"", "Error loading File: (Line: "},
      {"<AUTOMATON/>", "Error loading File: (Line: 1) the root element is not TDIAGRAM"},
      {"<TDIAGRAM>\n<PROGRAMS>\n<PROGRAM value=\"1\"><LAYOUT><X value=\"abc\"/><Y value=\"1\"/></LAYOUT></PROGRAM>"
       "</PROGRAMS></TDIAGRAM>",
       "Error loading File: (Line: 3) "},
      {"<TDIAGRAM><BOGUS/></TDIAGRAM>", "Error loading File: (Line: 1) "},
  };
  for (const Case& c : cases) {
    TDiagram d;
    BuildJavaDiagram(d);
    const std::string before = DumpDiagram(d);
    const std::string path = TempPath("bad.xml");
    std::string err;
    ASSERT_TRUE(WriteFileAtomically(path, c.text, &err));
    EXPECT_FALSE(d.Load(path, kSchema, &err)) << c.text;
    // rfind at position 0 checks that err starts with the expected prefix.
    EXPECT_EQ(err.rfind(c.message_start, 0), 0u) << c.text << " gave " << err;
    EXPECT_EQ(DumpDiagram(d), before);
  }
  TDiagram d;
  // err starts as x so the test sees Load replace it with an empty message for a missing file.
  std::string err = "x";
  EXPECT_FALSE(d.Load(TempPath("does-not-exist.xml"), kSchema, &err));
  EXPECT_EQ(err, "");
}

}  // namespace
}  // namespace ludrix::ostrel
