// Executing a diagram: the commands its programs and compilers stand for,
// in diagram order, written as a POSIX sh script beside the diagram file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ostrel/script_process.h"
#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {

// The executable part of a command line: the text between the first two
// double quotes when it starts with one and contains a space, the text
// before the first space otherwise, or all of it.  A leading word in sh
// single quotes (as Substitute writes file names) is read as that word.
std::string ExecutablePart(const std::string& command_line);
// The rest after the executable part and the space that follows it.
std::string ParameterPart(const std::string& command_line);

// A file name as one sh word: unchanged when it holds only letters,
// digits and _ @ % + = : , . / -, otherwise in single quotes (a single
// quote written as '\''); empty stays empty.
std::string ShellWord(const std::string& value);

// Replaces the placeholders (%InFile, %OutFileNoExt, ... in any letter
// case) of command by the input file in_file and the output file out_file,
// each value as one sh word; the rest of the command stays as written.
// Trailing spaces are removed.
std::string SubstituteFiles(const std::string& command, const std::string& in_file, const std::string& out_file);
// The same with the files taken as the executable parts of two command
// lines.
std::string Substitute(const std::string& command, const std::string& in, const std::string& out);

struct ACommand {
  std::string Text;
  bool ErrorCheck = false;
  ElementHandle Element = kNoElement;
};

// Which elements take part; everything when empty.
using ElementFilter = std::function<bool(const AElement&)>;

class TDiagramExecuter {
 public:
  explicit TDiagramExecuter(TDiagram& diagram) : d_(diagram) {}

  // The commands in execution order (the diagram's element order; the
  // docks must be current).
  std::vector<ACommand> Commands(const ElementFilter& include = {});
  // The whole script.
  std::string Script(const ElementFilter& include = {});
  bool WriteScript(const std::string& script_path, const ElementFilter& include, std::string* err);

 private:
  void ProgramCommands(const AProgram& p, std::vector<ACommand>& out);
  void CompilerCommands(const ACompiler& c, std::vector<ACommand>& out);
  std::string FileOf(ElementHandle handle, bool input_of_compiler, const ACompiler* reader) const;

  TDiagram& d_;
};

// The script beside a diagram file: its name with the extension ".sh".
std::string ScriptPath(const std::string& diagram_file);

// Writes the script beside the diagram file and starts "sh SCRIPT" in the
// diagram's folder.  Without a file name err is kSaveFirstMessage and
// nothing runs.
bool StartRun(TDiagram& diagram, const std::string& diagram_file, const ElementFilter& include, ScriptProcess& process,
              std::string* err);

// The message shown when a diagram without a file is to be executed.
extern const char* const kSaveFirstMessage;

}  // namespace ludrix::ostrel
