// From a docked diagram to an sh script.
//
// Command lines.  An element's command line is its executable (in double
// quotes when it holds spaces) followed by parameters with placeholders.
// The command text the user wrote is shell text and stays as written:
// running it is the point.  What the diagram puts into it - the names of
// the files docked around the element - is data, so every substituted
// value becomes exactly one sh word whatever it contains (spaces, quotes,
// "$", backquotes, ";", line breaks): it is written bare when it holds only
// harmless characters (so "javac Test.java" reads as typed) and in single
// quotes otherwise.  Adjacent words join in sh, so "%InFilePath%InFileNoExt"
// still gives one argument.  The text is scanned once from left to right
// and inserted values are never scanned again, so a file whose name
// contains "%outfile" cannot pull a second value into a quoted one.
//
// Placeholders are recognised in any letter case wherever they stand
// (also in "%OutFileNoExt.EXE"), the longest first at each position.
//
// The files.  A program reads the file docked on its left and writes the
// one docked on its right; a compiler reads the program or interpreter on
// its left (or, standing below-right of another compiler, that compiler's
// executable) and writes the element on its right.  An input/output file's
// Filename is the file's name itself (one pair of enclosing double quotes,
// which the run parameter window adds to names with spaces, is dropped);
// for the other elements the file is the executable part of the command
// line.
//
// The script has the lines of the batch file the editor always wrote, in
// their order, as sh: a function for the error lines stands in for the
// jump label, and each command with an error check stops the script at
// its first non-zero exit status.  Programs that run on interpreters have
// no error check and never stop it.
#include "ostrel/diagram_executer.h"

#include "common/atomic_file.h"
#include "common/file_name.h"

namespace ludrix::ostrel {

const char* const kSaveFirstMessage = "You need to save your diagram first!";

namespace {

const char* const kPlaceholders[] = {
    "%infilenoextnopath", "%outfilenoextnopath", "%infilenoext", "%outfilenoext", "%infilenopath",
    "%outfilenopath",     "%infilepath",         "%outfilepath", "%infile",       "%outfile",
};

const std::string kRule(50, '=');

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool MatchesAt(const std::string& text, size_t at, const char* word) {
  size_t k = 0;
  for (; word[k]; ++k) {
    if (at + k >= text.size() || Lower(text[at + k]) != word[k]) return false;
  }
  return true;
}

std::string TrimRightSpaces(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The value of a placeholder for one file (the part after "%in"/"%out").
std::string FileValue(const std::string& file, const std::string& what) {
  const std::string name = FileBaseName(file);
  if (what == "filenoextnopath") return ShellWord(WithoutExtension(name));
  if (what == "filenoext") return ShellWord(WithoutExtension(file));
  if (what == "filenopath") return ShellWord(name);
  if (what == "filepath") {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : ShellWord(file.substr(0, slash + 1));
  }
  return ShellWord(file);
}

// A leading sh word in single quotes (with '\'' for a quote), as
// ShellWord writes it: its value and where it ends.
bool ReadQuotedWord(const std::string& text, std::string* value, size_t* end) {
  size_t i = 0;
  value->clear();
  while (i < text.size() && text[i] != ' ') {
    if (text[i] == '\'') {
      const size_t close = text.find('\'', i + 1);
      if (close == std::string::npos) return false;
      *value += text.substr(i + 1, close - i - 1);
      i = close + 1;
    } else if (text[i] == '\\' && i + 1 < text.size()) {
      *value += text[i + 1];
      i += 2;
    } else {
      *value += text[i++];
    }
  }
  *end = i;
  return true;
}

std::string InOutFile(const std::string& filename) {
  if (filename.size() >= 2 && filename.front() == '"' && filename.back() == '"') {
    return filename.substr(1, filename.size() - 2);
  }
  return filename;
}

// Any text as one sh word in single quotes.
std::string ShellText(const std::string& text) {
  std::string out = "'";
  for (char ch : text) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

void Block(const ACommand& command, std::string& out) {
  out += "printf '%s\\n' " + ShellText("Starting: " + command.Text) + "\n";
  out += "echo '... '\n";
  out += command.Text + "\n";
  if (command.ErrorCheck) out += "[ $? -eq 0 ] || fehler\n";
  out += "echo\n";
  out += "printf '%s\\n' " + ShellText("Done with: " + command.Text) + "\n";
  out += "echo '" + kRule + "'\n";
  out += "\n";
}

}  // namespace

std::string ExecutablePart(const std::string& command_line) {
  if (!command_line.empty() && command_line.front() == '\'') {
    std::string value;
    size_t end = 0;
    if (ReadQuotedWord(command_line, &value, &end)) return value;
  }
  const size_t space = command_line.find(' ');
  if (space == std::string::npos) return command_line;
  if (command_line.front() == '"') {
    const size_t close = command_line.find('"', 1);
    return close == std::string::npos ? command_line.substr(1) : command_line.substr(1, close - 1);
  }
  return command_line.substr(0, space);
}

std::string ParameterPart(const std::string& command_line) {
  size_t end = std::string::npos;
  if (!command_line.empty() && command_line.front() == '\'') {
    std::string value;
    if (!ReadQuotedWord(command_line, &value, &end)) end = std::string::npos;
  }
  if (end == std::string::npos) {
    const size_t space = command_line.find(' ');
    if (space == std::string::npos) return "";
    end = space;
    if (command_line.front() == '"') {
      const size_t close = command_line.find('"', 1);
      end = close == std::string::npos ? command_line.size() : close + 1;
    }
  }
  if (end < command_line.size() && command_line[end] == ' ') ++end;
  return end >= command_line.size() ? "" : command_line.substr(end);
}

std::string ShellWord(const std::string& value) {
  if (value.empty()) return "";
  bool plain = true;
  for (unsigned char ch : value) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                    std::string("_@%+=:,./-").find(static_cast<char>(ch)) != std::string::npos;
    if (!ok) {
      plain = false;
      break;
    }
  }
  return plain ? value : ShellText(value);
}

std::string SubstituteFiles(const std::string& command, const std::string& in_file, const std::string& out_file) {
  std::string out;
  out.reserve(command.size() + in_file.size() + out_file.size());
  for (size_t i = 0; i < command.size();) {
    const char* hit = nullptr;
    if (command[i] == '%') {
      for (const char* p : kPlaceholders) {
        if (MatchesAt(command, i, p)) {
          hit = p;
          break;
        }
      }
    }
    if (!hit) {
      out += command[i++];
      continue;
    }
    const std::string word = hit;
    const bool input = word.rfind("%in", 0) == 0;
    out += FileValue(input ? in_file : out_file, word.substr(input ? 3 : 4));
    i += word.size();
  }
  return TrimRightSpaces(out);
}

std::string Substitute(const std::string& command, const std::string& in, const std::string& out) {
  return SubstituteFiles(command, ExecutablePart(in), ExecutablePart(out));
}

std::string TDiagramExecuter::FileOf(ElementHandle handle, bool input_of_compiler, const ACompiler* reader) const {
  const AElement* e = d_.Find(handle);
  if (!e) return "";
  switch (e->Kind) {
    case ElementKind::EA: return InOutFile(static_cast<const AEA*>(e)->Filename);
    case ElementKind::Program: return ExecutablePart(TrimRightSpaces(static_cast<const AProgram*>(e)->Filename));
    case ElementKind::Interpreter:
      return ExecutablePart(TrimRightSpaces(static_cast<const AInterpreter*>(e)->Filename));
    case ElementKind::Compiler: {
      const auto* c = static_cast<const ACompiler*>(e);
      // On the input side only a compiler this one stands below-right of.
      if (input_of_compiler && (!reader || c->DockUR != reader->Handle)) return "";
      return ExecutablePart(TrimRightSpaces(c->Filename));
    }
    case ElementKind::Comment: return "";
  }
  return "";
}

void TDiagramExecuter::ProgramCommands(const AProgram& p, std::vector<ACommand>& out) {
  const std::string in = FileOf(p.DockL, false, nullptr);
  const std::string result = FileOf(p.DockR, false, nullptr);
  if (const auto* interpreter = d_.FindAs<AInterpreter>(p.DockU)) {
    const std::string c = SubstituteFiles(p.Filename, in, result);
    std::string i = TrimRightSpaces(SubstituteFiles(interpreter->Filename, ExecutablePart(c), "") + " " +
                                    ParameterPart(c));
    for (const auto* below = d_.FindAs<AInterpreter>(interpreter->DockU); below;
         below = d_.FindAs<AInterpreter>(below->DockU)) {
      i = TrimRightSpaces(SubstituteFiles(below->Filename, ExecutablePart(i), "") + " " + ParameterPart(i));
    }
    out.push_back({i, false, p.Handle});
  }
  if (!p.RunningOn.empty()) out.push_back({SubstituteFiles(p.Filename, in, result), true, p.Handle});
}

void TDiagramExecuter::CompilerCommands(const ACompiler& c, std::vector<ACommand>& out) {
  if (!d_.Find(c.DockL)) return;
  const std::string in = FileOf(c.DockL, true, &c);
  const std::string result = FileOf(c.DockR, false, nullptr);
  if (const auto* interpreter = d_.FindAs<AInterpreter>(c.DockU)) {
    const std::string command = SubstituteFiles(c.Filename, in, result);
    out.push_back({TrimRightSpaces(SubstituteFiles(interpreter->Filename, ExecutablePart(command), "") + " " +
                                   ParameterPart(command)),
                   true, c.Handle});
  } else if (!c.RunningOn.empty()) {
    out.push_back({SubstituteFiles(c.Filename, in, result), true, c.Handle});
  }
}

std::vector<ACommand> TDiagramExecuter::Commands(const ElementFilter& include) {
  d_.RebuildOrder();
  std::vector<ACommand> out;
  for (const AElement* e : d_.Elements()) {
    if (include && !include(*e)) continue;
    if (e->Kind == ElementKind::Program) ProgramCommands(*static_cast<const AProgram*>(e), out);
    if (e->Kind == ElementKind::Compiler) CompilerCommands(*static_cast<const ACompiler*>(e), out);
  }
  return out;
}

std::string TDiagramExecuter::Script(const ElementFilter& include) {
  std::string out =
      "#!/bin/sh\n"
      "# This file was automaticly created by Ostrel\n"
      "fehler() {\n"
      "  echo .\n"
      "  echo '" +
      kRule +
      "'\n"
      "  echo 'There was an error while executing the diagram'\n"
      "  exit 1\n"
      "}\n"
      "echo 'Starting batch file that will execute the diagram.'\n"
      "echo '" +
      kRule + "'\n";
  for (const ACommand& command : Commands(include)) Block(command, out);
  out += "echo 'Diagram successfuly executed.'\nexit 0\n";
  return out;
}

bool TDiagramExecuter::WriteScript(const std::string& script_path, const ElementFilter& include, std::string* err) {
  return WriteFileAtomically(script_path, Script(include), err);
}

std::string ScriptPath(const std::string& diagram_file) { return WithoutExtension(diagram_file) + ".sh"; }

bool StartRun(TDiagram& diagram, const std::string& diagram_file, const ElementFilter& include, ScriptProcess& process,
              std::string* err) {
  if (diagram_file.empty()) {
    if (err) *err = kSaveFirstMessage;
    return false;
  }
  const std::string script = ScriptPath(diagram_file);
  if (!TDiagramExecuter(diagram).WriteScript(script, include, err)) return false;
  return process.Start({"sh", FileBaseName(script)}, FileFolder(script), err);
}

}  // namespace ludrix::ostrel
