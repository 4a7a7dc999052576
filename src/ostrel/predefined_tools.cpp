// The predefined tools.  The order is the order of the window's list; the
// first entry of each list (a binary tool of the user's own) is the one
// preselected.  Each command line is what runs on a Debian machine with
// the suite's tool chains installed, with the placeholders the executer
// fills in.
#include "ostrel/predefined_tools.h"

namespace ludrix::ostrel {
namespace {

// Fields run Caption, InputLanguage, OutputLanguage, WrittenIn, RunningOn, Filename; a language
// name must match a table Name exactly, or FindLanguage turns it into index 0.
const std::vector<APredefinedTool> kCompilers = {
    {"Other Compiler - Binary (executable)", "Unknown", "Unknown", "Binary Executables", "M",
     "MyCompiler %InFile %OutFile"},
    {"Other Compiler", "Unknown", "Unknown", "Unknown", "", "MyCompiler %InFile %OutFile"},
    {"fpc -Mdelphi (Delphi Compiler)", "Pascal", "Binary Executables", "Binary Executables", "M",
     "fpc -Mdelphi %InFile"},
    {"javac (JAVA Compiler)", "Java", "Java Bytecode", "Binary Executables", "M",
     "javac -classpath %InFilePath %InFile"},
    {"mcs (Mono C# Compiler)", "C#", "Binary Executables", "Binary Executables", "M", "mcs -out:%OutFile %InFile"},
    {"Chez Scheme (Scheme Compiler)", "Unknown", "Unknown", "Scheme", "", "compiler.ss %InFile %OutFile"},
    {"gcc (C Compiler)", "C", "Binary Executables", "Binary Executables", "M", "gcc -o %OutFile %InFile"},
    {"g++ (C++ Compiler)", "C++", "Binary Executables", "Binary Executables", "M", "g++ -o %OutFile %InFile"},
};

// Interpreters leave OutputLanguage empty, since ApplyPredefined reads it only for compilers.
const std::vector<APredefinedTool> kInterpreters = {
    {"Other Interpreter - Binary (executable)", "Unknown", "", "Binary Executables", "M", "MyInterpreter %InFile"},
    {"Other Interpreter", "Unknown", "", "Unknown", "", "MyInterpreter %InFile"},
    {"java (JAVA Bytecode Interpreter)", "Java Bytecode", "", "Binary Executables", "M",
     "java -classpath %InFilePath %InFileNoExtNoPath"},
    {"perl (Perl Interpreter)", "Perl", "", "Binary Executables", "M", "perl %InFile"},
    {"python3 (Python Interpreter)", "Python", "", "Binary Executables", "M", "python3 %InFile"},
    {"Chez Scheme (Scheme Interpreter)", "Scheme", "", "Binary Executables", "M", "scheme --script %InFile"},
    {"mono (.NET C# Runtime)", "Binary Executables", "", "Binary Executables", "M", "mono %InFile"},
};

// A lasting empty list, so PredefinedTools can return a reference for every other kind.
const std::vector<APredefinedTool> kNone;

}  // namespace

const std::vector<APredefinedTool>& PredefinedCompilers() { return kCompilers; }
const std::vector<APredefinedTool>& PredefinedInterpreters() { return kInterpreters; }

// Program, EA and Comment kinds all get kNone, so a caller can show the list without checking the
// kind first.
const std::vector<APredefinedTool>& PredefinedTools(ElementKind kind) {
  if (kind == ElementKind::Compiler) return kCompilers;
  if (kind == ElementKind::Interpreter) return kInterpreters;
  return kNone;
}

// Each setter call raises Changed, so applying one entry marks the diagram modified and makes
// docking and redraw due.
void ApplyPredefined(TDiagram& d, AElement& e, const APredefinedTool& tool) {
  // Both language fields come from the entry: javac sets Java as input and Java Bytecode as
  // output.
  if (e.Kind == ElementKind::Compiler) {
    d.SetLanguage(e, LanguageField::InputLanguage, d.FindLanguage(tool.InputLanguage));
    d.SetLanguage(e, LanguageField::OutputLanguage, d.FindLanguage(tool.OutputLanguage));
  } else if (e.Kind == ElementKind::Interpreter) {
    d.SetLanguage(e, LanguageField::InputLanguage, d.FindLanguage(tool.InputLanguage));
  } else {
    // Programs, files and comments are left as they were, and no change flag is raised.
    return;
  }
  // Shared by both kinds: WrittenIn, RunningOn and the command line with its placeholders still
  // unfilled, e.g. gcc gets "gcc -o %OutFile %InFile".
  d.SetLanguage(e, LanguageField::WrittenIn, d.FindLanguage(tool.WrittenIn));
  d.SetRunningOn(e, tool.RunningOn);
  d.SetFilename(e, tool.Filename);
}

}  // namespace ludrix::ostrel
