// The run parameter rules.  The split follows the executer's reading of a
// command line (ExecutablePart): a leading double-quoted part is the
// executable when the line contains a space, else the text before the
// first space.  Joining quotes the executable by the same rule the
// executer's Q applies to file names, so what the window writes the
// executer reads back unchanged.
#include "ostrel/run_parameters.h"

#include "ostrel/diagram_docking.h"

namespace ludrix::ostrel {

const char* const kAllFilesFilter = "All Files *.*|*.*";

RunParameters SplitRunParameters(const std::string& filename) {
  RunParameters r;
  const size_t space = filename.find(' ');
  if (space == std::string::npos) {
    r.Executable = filename;
    return r;
  }
  if (filename[0] == '"') {
    const size_t close = filename.find('"', 1);
    if (close != std::string::npos) {
      r.Executable = filename.substr(1, close - 1);
      size_t rest = close + 1;
      if (rest < filename.size() && filename[rest] == ' ') ++rest;
      r.Parameters = filename.substr(rest);
      return r;
    }
  }
  r.Executable = filename.substr(0, space);
  r.Parameters = filename.substr(space + 1);
  return r;
}

std::string QuoteExecutable(const std::string& executable) {
  if (executable.find(' ') == std::string::npos || executable.size() < 2 || executable[0] == '"') return executable;
  return "\"" + executable + "\"";
}

std::string JoinRunParameters(ElementKind kind, const std::string& executable, const std::string& parameters) {
  if (kind == ElementKind::EA) {
    std::string name = executable;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return QuoteExecutable(name);
  }
  // Without parameters the line is the executable alone, with no space left
  // dangling at its end.
  std::string line = QuoteExecutable(executable) + " " + parameters;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string NormaliseExtension(const std::string& extension) {
  if (extension.empty()) return ".*";
  if (extension[0] != '.') return "." + extension;
  return extension;
}

std::string LanguageFilter(const ALanguage& language) {
  std::string patterns;
  size_t start = 0;
  const std::string& ext = language.DefaultExtension;
  while (start <= ext.size()) {
    size_t end = ext.find(';', start);
    if (end == std::string::npos) end = ext.size();
    const std::string one = ext.substr(start, end - start);
    if (!one.empty()) {
      if (!patterns.empty()) patterns += ";";
      patterns += "*" + one;
    }
    start = end + 1;
  }
  if (patterns.empty()) patterns = "*.*";
  return language.Name + " " + patterns + "|" + patterns + "|" + kAllFilesFilter;
}

LanguageIndex FileLanguage(const AElement& e) {
  if (auto* p = dynamic_cast<const AProgram*>(&e)) return p->Language;
  if (auto* i = dynamic_cast<const AInterpreter*>(&e)) return i->WrittenIn;
  if (auto* c = dynamic_cast<const ACompiler*>(&e)) return c->WrittenIn;
  return -1;
}

bool TakesParameters(const AElement& e) {
  switch (e.Kind) {
    case ElementKind::Compiler: return true;
    case ElementKind::Program:
    case ElementKind::Interpreter: return IsRunnable(e);
    default: return false;
  }
}

}  // namespace ludrix::ostrel
