// The docking pass: each rule at its exact position, the conditions, the
// validation of existing docks, and docks surviving a save and a read.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "ostrel/diagram_docking.h"
#include "ostrel/diagram_dump.h"
#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {
namespace {

// Shorthand for kUnit. The cases below place elements at multiples of it, so each layout reads as
// an offset in units between partners.
constexpr int c = kUnit;

// Each test builds a fresh Fixture, so no diagram or language table is shared between cases. The
// helpers add an element and then write its fields directly. In the expected dumps, each element's
// number follows the order in which the case added it, whatever its kind.
struct Fixture {
  TDiagram d;
  // Members initialise in declaration order, so d exists before these three lookups run against
  // its language table.
  LanguageIndex java = d.FindLanguage("Java");
  LanguageIndex bc = d.FindLanguage("Java Bytecode");
  LanguageIndex m = d.FindLanguage("Binary Executables");

  // RunningOn defaults to empty. The cases show that "M" makes a program stand on the machine
  // instead of docking onto an interpreter. Filename carries the command line whose placeholders
  // decide file docks.
  AProgram* Program(int x, int y, LanguageIndex language, const std::string& running_on = "",
                    const std::string& filename = "") {
    AProgram* p = d.AddProgram("P");
    p->X = x, p->Y = y, p->Language = language, p->RunningOn = running_on, p->Filename = filename;
    return p;
  }
  // Defaults to running on "M". Cases pass "" when the interpreter itself must stand on another
  // interpreter.
  AInterpreter* Interpreter(int x, int y, LanguageIndex input, LanguageIndex written, const std::string& on = "M") {
    AInterpreter* i = d.AddInterpreter("");
    i->X = x, i->Y = y, i->InputLanguage = input, i->WrittenIn = written, i->RunningOn = on;
    return i;
  }
  ACompiler* Compiler(int x, int y, LanguageIndex in, LanguageIndex out, LanguageIndex written,
                      const std::string& on = "M") {
    ACompiler* k = d.AddCompiler("");
    k->X = x, k->Y = y, k->InputLanguage = in, k->OutputLanguage = out, k->WrittenIn = written, k->RunningOn = on;
    return k;
  }
  // A file element has only a position and a name. The cases show that an empty name keeps it from
  // docking.
  AEA* File(int x, int y, const std::string& filename) {
    AEA* e = d.AddEA("E");
    e->X = x, e->Y = y, e->Filename = filename;
    return e;
  }
  // Runs a full pass before dumping. An empty string means nothing docked at all.
  std::string Docks() {
    DockingPass(d);
    return DumpDocks(d);
  }
};

// Each dump line names an element and its partners: U is the partner below, O the one above, L and
// R the sides, and UL and UR below left and below right. Every dock is listed on both partners.
TEST(Docking, EachRuleDocksAtItsExactPosition) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> build;
    const char* docks;
  };
  const Case cases[] = {
      {"program on interpreter",
       [](Fixture& f) {
         // The interpreter is exactly 2c below at the same x, and its input language matches the
         // program's, so the program docks U.
         f.Program(96, 0, f.bc);
         f.Interpreter(96, 2 * c, f.bc, f.m);
       },
       "program 0 U=interpreter 1\ninterpreter 1 O=program 0\n"},
      {"program that runs on M stands on nothing",
       [](Fixture& f) {
         // Same layout as the previous case, but a program running on "M" takes no interpreter
         // under it.
         f.Program(96, 0, f.bc, "M");
         f.Interpreter(96, 2 * c, f.bc, f.m);
       },
       ""},
      {"interpreter on interpreter",
       [](Fixture& f) {
         // The upper interpreter is written in bytecode and runs on nothing, so it docks on the
         // bytecode interpreter 2c below.
         f.Interpreter(0, 0, f.java, f.bc, "");
         f.Interpreter(0, 2 * c, f.bc, f.m);
       },
       "interpreter 0 U=interpreter 1\ninterpreter 1 O=interpreter 0\n"},
      {"compiler on interpreter",
       [](Fixture& f) {
         // A compiler's stem sits one unit right of its x. The interpreter at (c, 2c) under a
         // compiler at (0, 0) is therefore its U partner.
         f.Compiler(0, 0, f.java, f.bc, f.bc, "");
         f.Interpreter(c, 2 * c, f.bc, f.m);
       },
       "compiler 0 U=interpreter 1\ninterpreter 1 O=compiler 0\n"},
      {"program as input and as output of a compiler",
       [](Fixture& f) {
         // Input program at (0, 0), compiler at (c, c), output program at (4c, 0). The languages
         // match the compiler's input (Java) and output (bytecode) sides.
         f.Program(0, 0, f.java);
         f.Compiler(c, c, f.java, f.bc, f.m);
         f.Program(4 * c, 0, f.bc);
       },
       "program 0 UR=compiler 1\ncompiler 1 L=program 0 R=program 2\nprogram 2 UL=compiler 1\n"},
      {"input language differs",
       [](Fixture& f) {
         // A bytecode program left of a compiler whose input is Java stays undocked.
         f.Program(0, 0, f.bc);
         f.Compiler(c, c, f.java, f.bc, f.m);
       },
       ""},
      {"interpreter as input and output of a compiler",
       [](Fixture& f) {
         // For an interpreter as input or output, its WrittenIn is what is matched. Here bytecode
         // matches the compiler's input and Java matches its output.
         f.Interpreter(0, 0, f.java, f.bc, "");
         f.Compiler(c, c, f.bc, f.java, f.m);
         f.Interpreter(4 * c, 0, f.m, f.java, "");
       },
       "interpreter 0 UR=compiler 1\ncompiler 1 L=interpreter 0 R=interpreter 2\ninterpreter 2 UL=compiler 1\n"},
      {"interpreter as output needs no input",
       [](Fixture& f) {
         f.Compiler(c, c, f.bc, f.java, f.m);
         f.Interpreter(4 * c, 0, f.m, f.java, "");
       },
       "compiler 0 R=interpreter 1\ninterpreter 1 UL=compiler 0\n"},
      {"interpreter as output refused beside a program input",
       [](Fixture& f) {
         // With a program on the input side, the expected dump keeps the interpreter on the right
         // out of the dock.
         f.Program(0, 0, f.bc);
         f.Compiler(c, c, f.bc, f.java, f.m);
         f.Interpreter(4 * c, 0, f.m, f.java, "");
       },
       "program 0 UR=compiler 1\ncompiler 1 L=program 0\n"},
      {"compiler translated by a compiler, and the one it produces",
       [](Fixture& f) {
         // N at (c, c) docks UR onto T at (3c, 2c), two units right and one down. T's output
         // compiler sits at (5c, c), two units right and one up from T.
         f.Program(0, 0, f.java);
         f.Compiler(c, c, f.java, f.bc, f.java, "");    // N: written in Java, not runnable
         f.Compiler(3 * c, 2 * c, f.java, f.bc, f.m);   // T: javac
         f.Compiler(5 * c, c, f.java, f.bc, f.bc, "");  // the produced compiler
       },
       "program 0 UR=compiler 1\ncompiler 1 L=program 0 UR=compiler 2\ncompiler 2 L=compiler 1 R=compiler 3\n"
       "compiler 3 UL=compiler 2\n"},
      {"input and output file of a program",
       [](Fixture& f) {
         // Files one unit left and right of the program. The placeholders are matched in any
         // letter case (%INFILE, %outFile).
         f.File(0, 0, "in.txt");
         f.Program(c, 0, f.m, "M", "hello %INFILE %outFile");
         f.File(2 * c, 0, "out.txt");
       },
       "file 0 R=program 1\nprogram 1 L=file 0 R=file 2\nfile 2 L=program 1\n"},
      {"files need the placeholders, a name and a runnable program",
       [](Fixture& f) {
         // Three failing pairs: a command without placeholders, a file with an empty name, and a
         // program with an empty RunningOn.
         f.File(0, 0, "in.txt");
         f.Program(c, 0, f.m, "M", "hello");
         f.File(3 * c, 0, "");
         f.Program(4 * c, 0, f.m, "M", "hello %InFile");
         f.File(5 * c, 100, "a.txt");
         f.Program(6 * c, 100, f.m, "", "hello %InFile");
       },
       ""},
      {"a file docks to one program at a time",
       [](Fixture& f) {
         // The middle file could be program 0's output or program 2's input. The expected dump
         // takes it only as program 2's input.
         f.Program(0, 0, f.m, "M", "a %OutFile");
         f.File(c, 0, "mid.txt");
         f.Program(2 * c, 0, f.m, "M", "b %InFile");
       },
       "file 1 R=program 2\nprogram 2 L=file 1\n"},
      {"the first partner in list order wins",
       [](Fixture& f) {
         // Two identical programs at one spot. Program 0 takes the interpreter because it comes
         // first.
         f.Program(0, 0, f.bc);
         f.Program(0, 0, f.bc);
         f.Interpreter(0, 2 * c, f.bc, f.m);
       },
       "program 0 U=interpreter 2\ninterpreter 2 O=program 0\n"},
  };
  for (const Case& k : cases) {
    Fixture f;
    k.build(f);
    // The order is rebuilt before docking so the pass sees every added element; k.name identifies
    // the failing case.
    f.d.RebuildOrder();
    EXPECT_EQ(f.Docks(), k.docks) << k.name;
  }
}

TEST(Docking, MovingOneGridStepBreaksTheDockAndTheProgramTurnsPink) {
  Fixture f;
  AProgram* p = f.Program(96, 0, f.bc);
  AInterpreter* i = f.Interpreter(96, 2 * c, f.bc, f.m);
  // A pass run directly leaves DockingDue false. This is the baseline for checking that a move
  // raises it.
  DockingPass(f.d);
  EXPECT_EQ(p->DockU, i->Handle);
  EXPECT_FALSE(IsUnconnected(*p));
  EXPECT_FALSE(f.d.DockingDue);
  // Moving by one grid step off the exact dock position marks docking as due. DockIfDue then
  // redoes the docks, clearing both sides of the old dock.
  f.d.SetPosition(*p, 96 + kGrid, 0);
  EXPECT_TRUE(f.d.DockingDue);
  DockIfDue(f.d);
  EXPECT_EQ(p->DockU, kNoElement);
  EXPECT_EQ(i->DockO, kNoElement);
  // IsUnconnected is the state the test name ties to the pink colour, and it now holds for both
  // elements.
  EXPECT_TRUE(IsUnconnected(*p));
  EXPECT_TRUE(IsUnconnected(*i));
}

TEST(Docking, ClearingTheFileNameOrTheMachineUndocksTheFile) {
  Fixture f;
  AEA* in = f.File(0, 0, "in.txt");
  // The lowercase %infile still counts as an input placeholder.
  AProgram* p = f.Program(c, 0, f.m, "M", "cat %infile");
  DockingPass(f.d);
  ASSERT_EQ(p->DockL, in->Handle);
  EXPECT_FALSE(IsUnconnected(*in));
  // SetFilename also marks docking as due. An empty name undocks the file, and restoring the name
  // docks it again.
  f.d.SetFilename(*in, "");
  DockIfDue(f.d);
  EXPECT_EQ(p->DockL, kNoElement);
  EXPECT_EQ(in->DockR, kNoElement);
  EXPECT_TRUE(IsUnconnected(*in));
  f.d.SetFilename(*in, "in.txt");
  DockIfDue(f.d);
  EXPECT_EQ(p->DockL, in->Handle);
  // A program that no longer runs on "M" loses its input file.
  f.d.SetRunningOn(*p, "");
  DockIfDue(f.d);
  EXPECT_EQ(p->DockL, kNoElement);
}

TEST(Docking, ACompilerThatBecomesRunnableIsNoLongerTranslated) {
  Fixture f;
  // N is written in Java and runs on nothing, so it can only dock as the input of T.
  ACompiler* n = f.Compiler(0, 0, f.java, f.bc, f.java, "");
  ACompiler* t = f.Compiler(2 * c, c, f.java, f.bc, f.m);
  DockingPass(f.d);
  ASSERT_EQ(n->DockUR, t->Handle);
  // An interpreter for N's language under N's stem makes N runnable.
  f.Interpreter(c, 2 * c, f.java, f.m);
  DockIfDue(f.d);
  // Once N is runnable, it stands on the interpreter and its UR dock to T is dropped on both
  // sides.
  EXPECT_NE(n->DockU, kNoElement);
  EXPECT_EQ(n->DockUR, kNoElement);
  EXPECT_EQ(t->DockL, kNoElement);
  // Settled: another pass changes nothing.
  const std::string once = DumpDocks(f.d);
  DockingPass(f.d);
  EXPECT_EQ(DumpDocks(f.d), once);
}

// Random diagrams built by putting elements where another element's dock
// position is: the docks after a save and a read equal the docks before.
TEST(Docking, DocksSurviveSavingAndReadingOnRandomDiagrams) {
  // The fixed seed makes all 200 rounds the same on every run, so a failing diagram repeats.
  std::mt19937 rng(27);
  // Only two language indexes are drawn, so matching languages between neighbours come up often.
  const LanguageIndex languages[] = {6, 17};
  // Offsets in units, mostly the ones seen between partners in the rule cases, for example (0, 2)
  // from a program to its interpreter and (-3, 1) from an output program to its compiler.
  const int offsets[][2] = {{0, 2}, {1, 2}, {1, 1}, {-3, 1}, {2, 1}, {-2, 1}, {1, 0}, {-1, 0}, {0, -2}, {-1, -1}};
  // Mixes placeholder spellings and letter cases with an empty command.
  const char* commands[] = {"run %InFile %OutFile", "tool %infile", "x %OUTFILE", ""};
  int docked_total = 0;
  for (int round = 0; round < 200; ++round) {
    Fixture f;
    std::vector<AElement*> placed;
    // Between 6 and 29 elements per diagram.
    const int n = 6 + static_cast<int>(rng() % 24);
    for (int k = 0; k < n; ++k) {
      // The first element goes to (4c, 4c). Each later one is offset from a random element already
      // placed, clamped so coordinates never go below 0.
      int x = 4 * c, y = 4 * c;
      if (!placed.empty()) {
        const AElement* anchor = placed[rng() % placed.size()];
        const auto& o = offsets[rng() % std::size(offsets)];
        x = std::max(0, anchor->X + o[0] * c);
        y = std::max(0, anchor->Y + o[1] * c);
      }
      // Each call draws a new language. The order of the three calls inside one argument list is
      // unspecified in C++, but each diagram is only compared with its own reloaded copy.
      auto lang = [&] { return languages[rng() % std::size(languages)]; };
      const std::string on = rng() % 2 ? "M" : "";
      const std::string command = commands[rng() % std::size(commands)];
      switch (rng() % 4) {
        case 0: placed.push_back(f.Program(x, y, lang(), on, command)); break;
        case 1: placed.push_back(f.Interpreter(x, y, lang(), lang(), on)); break;
        case 2: placed.push_back(f.Compiler(x, y, lang(), lang(), lang(), on)); break;
        // Three files in four get a name. The rest test the empty-name rule.
        default: placed.push_back(f.File(x, y, rng() % 4 ? "f.txt" : "")); break;
      }
    }
    f.d.RebuildOrder();
    DockingPass(f.d);
    const std::string docks = DumpDocks(f.d);
    // Counts rounds with at least one dock, for the final check.
    docked_total += docks.empty() ? 0 : 1;
    TDiagram back;
    std::string err;
    // The reloaded diagram gets its own pass. Its docks must equal the original's, and saving it
    // again must give the same text.
    ASSERT_TRUE(back.LoadFromText(f.d.FileText(), &err)) << err;
    DockingPass(back);
    ASSERT_EQ(DumpDocks(back), docks) << f.d.FileText();
    ASSERT_EQ(back.FileText(), f.d.FileText());
  }
  // The generator must really produce docks.
  EXPECT_GT(docked_total, 100);
}

}  // namespace
}  // namespace ludrix::ostrel
