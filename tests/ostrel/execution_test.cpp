// Execution: command lines, placeholder substitution, the commands of a
// docked diagram in order, the script, and file names with every kind of
// character reaching a real program as one argument each.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "ostrel/diagram_docking.h"
#include "ostrel/diagram_executer.h"
#include "ostrel/script_process.h"
#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {
namespace {

// Same unit shorthand as the docking tests, used here for placing elements side by side.
constexpr int c = kUnit;

TEST(CommandLine, ExecutableAndParameterParts) {
  struct Case {
    const char* line;
    const char* executable;
    const char* parameters;
  };
  // The executable may be in double or single quotes. Inside single quotes, '\'' stands for one
  // quote, so 'it'\''s.class' gives it's.class.
  const Case cases[] = {
      {"javac %InFile", "javac", "%InFile"},
      {"hello.exe", "hello.exe", ""},
      {"\"my dir/tool\" -x %InFile", "my dir/tool", "-x %InFile"},
      {"\"my dir/tool\"", "my dir/tool", ""},
      {"'my dir/x.class' a b", "my dir/x.class", "a b"},
      {"'it'\\''s.class' a", "it's.class", "a"},
      {"", "", ""},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(ExecutablePart(k.line), k.executable) << k.line;
    EXPECT_EQ(ParameterPart(k.line), k.parameters) << k.line;
  }
}

TEST(CommandLine, SubstitutionOfEveryPlaceholder) {
  struct Case {
    const char* command;
    const char* in;
    const char* out;
    const char* expected;
  };
  // Placeholders match in any letter case. NoExt cuts at the last dot, so src/a.b.txt becomes a.b
  // without its path. Path keeps the trailing slash, and "." stands in for a name with no folder.
  const Case cases[] = {
      {"hello.exe %InFile %OutFile", "in.txt", "out.txt", "hello.exe in.txt out.txt"},
      {"t %INFILE %OUTFILENOEXT %InFileNoExtNoPath", "src/a.b.txt", "o/out.txt", "t src/a.b.txt o/out a.b"},
      {"t %infilepath %outfilepath", "src/a.txt", "x.txt", "t src/ ."},
      {"t %infilenopath %outfilenopath", "/abs/dir/a.txt", "b", "t a.txt b"},
      {"java -cp %InFilePath %InFileNoExtNoPath", "Test.class", "", "java -cp . Test"},
      // Directly followed by other text, in any letter case.
      {"t %InFile %OutFileNoExt.EXE", "a.pas", "prog.pas", "t a.pas prog.EXE"},
      {"t %InFilePath%InFileNoExtNoPath.o", "my dir/a.c", "", "t 'my dir/'a.o"},
      {"t %InFile %OutFile", "", "", "t"},
      {"t %InFile   ", "my file.txt", "", "t 'my file.txt'"},
      {"t %infil %outfileX", "a", "b", "t %infil bX"},
      // A value is never scanned again.
      {"t %InFile", "%outfile.txt", "b", "t %outfile.txt"},
      {"t %InFile", "it's $HOME `id`;x", "", "t 'it'\\''s $HOME `id`;x'"},
  };
  for (const Case& k : cases) EXPECT_EQ(SubstituteFiles(k.command, k.in, k.out), k.expected) << k.command;
  // Through command lines: the file is the executable part.
  EXPECT_EQ(Substitute("cc %InFile", "\"my a.c\" -O", "x"), "cc 'my a.c'");
}

// Commands docks the diagram first, then lists the executer's commands, marking each one that has
// ErrorCheck set. An empty filter is passed through when no selection is given.
struct Fixture {
  TDiagram d;
  LanguageIndex java = d.FindLanguage("Java");
  LanguageIndex bc = d.FindLanguage("Java Bytecode");
  LanguageIndex m = d.FindLanguage("Binary Executables");

  std::vector<std::string> Commands(const ElementFilter& only = {}) {
    DockingPass(d);
    std::vector<std::string> out;
    for (const ACommand& k : TDiagramExecuter(d).Commands(only))
      out.push_back(k.Text + (k.ErrorCheck ? " [check]" : ""));
    return out;
  }
};

TEST(Execution, ProgramBetweenTwoFiles) {
  Fixture f;
  AEA* in = f.d.AddEA("in");
  in->Filename = "in.txt";
  AProgram* p = f.d.AddProgram("P");
  p->X = c;
  p->Language = f.m;
  p->RunningOn = "M";
  p->Filename = "hello.exe %InFile %OutFile";
  AEA* out = f.d.AddEA("out");
  out->X = 2 * c;
  out->Filename = "out.txt";
  // Input and output files sit directly left and right of the program, so both placeholders are
  // filled in one command.
  EXPECT_EQ(f.Commands(), std::vector<std::string>{"hello.exe in.txt out.txt [check]"});
}

TEST(Execution, CompileThenRunOnTheInterpreterInPositionOrder) {
  Fixture f;
  // Built right to left: the order follows positions, not creation.
  AInterpreter* java = f.d.AddInterpreter("");
  java->X = 5 * c;
  java->Y = 2 * c;
  java->InputLanguage = f.bc;
  java->WrittenIn = f.m;
  java->RunningOn = "M";
  java->Filename = "java.EXE -cp %InFilePath %InFileNoExtNoPath";
  AProgram* run = f.d.AddProgram("Test");
  run->X = 5 * c;
  run->Language = f.bc;
  run->Filename = "Test.class a b";
  AProgram* source = f.d.AddProgram("Test");
  source->Language = f.java;
  source->Filename = "Test.java";
  ACompiler* javac = f.d.AddCompiler("");
  javac->X = c;
  javac->Y = c;
  javac->InputLanguage = f.java;
  javac->OutputLanguage = f.bc;
  javac->WrittenIn = f.m;
  javac->RunningOn = "M";
  javac->Filename = "javac %InFile";
  AProgram* result = f.d.AddProgram("Test");
  result->X = 4 * c;
  result->Language = f.bc;
  result->Filename = "Test.class";
  // The run program's line "Test.class a b" feeds the interpreter: Test.class fills the
  // placeholders as "." and "Test", and "a b" is appended. Only the compile command carries the
  // check.
  const std::vector<std::string> expected{"javac Test.java [check]", "java.EXE -cp . Test a b"};
  EXPECT_EQ(f.Commands(), expected);
  // Only the selected part; nothing selected gives no commands.
  EXPECT_EQ(f.Commands([&](const AElement& e) { return e.Handle == run->Handle; }),
            std::vector<std::string>{"java.EXE -cp . Test a b"});
  // A filter that rejects every element gives an empty list.
  EXPECT_TRUE(f.Commands([](const AElement&) { return false; }).empty());
}

// Chaining works as follows. The upper interpreter makes "jinterp.class prog.j x" from the
// program's line. The lower one then takes jinterp.class as its input file and appends "prog.j x".
TEST(Execution, InterpretersStackedUnderAProgramChainTheirCommands) {
  Fixture f;
  AProgram* p = f.d.AddProgram("P");
  p->Language = f.java;
  p->Filename = "prog.j x";
  AInterpreter* upper = f.d.AddInterpreter("");
  upper->Y = 2 * c;
  upper->InputLanguage = f.java;
  upper->WrittenIn = f.bc;
  upper->RunningOn = "";
  upper->Filename = "jinterp.class %InFile";
  AInterpreter* lower = f.d.AddInterpreter("");
  lower->Y = 4 * c;
  lower->InputLanguage = f.bc;
  lower->WrittenIn = f.m;
  lower->RunningOn = "M";
  lower->Filename = "java -cp %InFilePath %InFileNoExtNoPath";
  EXPECT_EQ(f.Commands(), std::vector<std::string>{"java -cp . jinterp prog.j x"});
}

TEST(Execution, ScriptWithNothingSelectedHasHeaderAndFooterOnly) {
  Fixture f;
  const std::string script = TDiagramExecuter(f.d).Script([](const AElement&) { return false; });
  EXPECT_EQ(script,
            "#!/bin/sh\n"
            "# This file was automaticly created by Ostrel\n"
            "fehler() {\n"
            "  echo .\n"
            "  echo '=================================================='\n"
            "  echo 'There was an error while executing the diagram'\n"
            "  exit 1\n"
            "}\n"
            "echo 'Starting batch file that will execute the diagram.'\n"
            "echo '=================================================='\n"
            "echo 'Diagram successfuly executed.'\n"
            "exit 0\n");
  // The script goes beside the diagram, with .xml replaced by .sh.
  EXPECT_EQ(ScriptPath("/a/b/calc.xml"), "/a/b/calc.sh");
}

// Old contents are removed first. The trailing slash lets callers append file names directly.
std::string TempFolder(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / "ludrix_ostrel_exec" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

struct RunResult {
  std::vector<std::string> lines;
  int status = -1;
};

// Output is collected line by line until Pump reports completion, for at most 100 calls; the exit
// status is read after that.
RunResult RunDiagram(TDiagram& d, const std::string& file) {
  DockingPass(d);
  RunResult r;
  auto process = MakeScriptProcess();
  std::string err;
  EXPECT_TRUE(StartRun(d, file, {}, *process, &err)) << err;
  for (int i = 0; i < 100 && !process->Pump(100, [&](const std::string& l) { r.lines.push_back(l); }); ++i) {
  }
  r.status = process->ExitStatus();
  return r;
}

TEST(Execution, EveryFileNameReachesTheProgramAsOneArgument) {
  const std::string folder = TempFolder("names");
  std::string err;
  // args.sh prints each argument in brackets. Any splitting or shell expansion of a name would
  // show as extra or changed lines.
  ASSERT_TRUE(WriteFileAtomically(folder + "args.sh", "for a; do printf '[%s]\\n' \"$a\"; done\n", &err));
  const std::string names[] = {
      "my file.txt", "a\"b.txt", "it's.txt", "$HOME.txt", "`id`.txt", "x;echo owned.txt", "Grüße.txt", "sub dir/a b.c",
  };
  for (const std::string& name : names) {
    TDiagram d;
    AEA* in = d.AddEA("in");
    // A file element's name is read like a command line, so a name with a space needs double
    // quotes to stay in one piece.
    in->Filename = name.find(' ') != std::string::npos ? "\"" + name + "\"" : name;
    AProgram* p = d.AddProgram("P");
    p->X = c;
    p->RunningOn = "M";
    p->Filename =
        "sh args.sh %InFile %InFileNoExt %InFileNoPath %InFileNoExtNoPath %InFilePath %InFilePath%InFileNoPath";
    AEA* out = d.AddEA("out");
    out->X = 2 * c;
    out->Filename = name;
    RunResult r = RunDiagram(d, folder + "names.xml");
    const size_t slash = name.rfind('/');
    // For "sub dir/a b.c": base is "a b.c" and the folder is "sub dir/". With no slash, Path is
    // ".", so Path followed by NoPath gives "." plus the name.
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::string folder_part = slash == std::string::npos ? "." : name.substr(0, slash + 1);
    const std::string expected[] = {
        "[" + name + "]",        "[" + name.substr(0, name.rfind('.')) + "]",
        "[" + base + "]",        "[" + base.substr(0, base.rfind('.')) + "]",
        "[" + folder_part + "]", "[" + (slash == std::string::npos ? "." + base : name) + "]",
    };
    std::vector<std::string> got;
    for (const std::string& line : r.lines) {
      // Keeps only the bracketed lines, which leaves out the script's own echo lines.
      if (!line.empty() && line.front() == '[') got.push_back(line);
    }
    EXPECT_EQ(got, std::vector<std::string>(std::begin(expected), std::end(expected))) << name;
    EXPECT_EQ(r.status, 0) << name;
  }
}

TEST(Execution, TheScriptStopsAtTheFirstFailingCommand) {
  const std::string folder = TempFolder("stop");
  TDiagram d;
  // The second command exits with 3, so "echo never" must not run.
  const char* commands[] = {"true", "sh -c 'exit 3'", "echo never"};
  for (int k = 0; k < 3; ++k) {
    AProgram* p = d.AddProgram("P");
    p->X = k * 2 * c;
    p->RunningOn = "M";
    p->Filename = commands[k];
  }
  RunResult r = RunDiagram(d, folder + "stop.xml");
  // A good command prints "Starting", "... ", its output and "Done with". After the failure come
  // ".", the separator and the error message, and the script exits 1.
  const std::vector<std::string> expected{
      "Starting batch file that will execute the diagram.",
      std::string(50, '='),
      "Starting: true",
      "... ",
      "",
      "Done with: true",
      std::string(50, '='),
      "Starting: sh -c 'exit 3'",
      "... ",
      ".",
      std::string(50, '='),
      "There was an error while executing the diagram",
  };
  EXPECT_EQ(r.lines, expected);
  EXPECT_EQ(r.status, 1);
  // The script file is written beside the diagram as stop.sh.
  EXPECT_TRUE(std::filesystem::exists(folder + "stop.sh"));
}

TEST(Execution, RunningNeedsASavedDiagram) {
  TDiagram d;
  auto process = MakeScriptProcess();
  std::string err;
  // An empty diagram path is refused with this message.
  EXPECT_FALSE(StartRun(d, "", {}, *process, &err));
  EXPECT_EQ(err, "You need to save your diagram first!");
}

}  // namespace
}  // namespace ludrix::ostrel
