// The run parameter window's rules: an element's command line split into
// the executable and its parameters and joined again, the extension rule
// of the language window, and the browse filter of a language.
//
// The executable is shown without quotes and quoted again when the line is
// joined, so a path with spaces survives any number of round trips; one
// that the user typed with its own quotes is left as typed.
#pragma once

#include <string>

#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {

struct RunParameters {
  std::string Executable;  // without surrounding double quotes
  std::string Parameters;
};

// "\"my tool\" %InFile" gives {my tool, %InFile}; "javac -cp . %InFile"
// gives {javac, -cp . %InFile}; a line without a space is all executable.
RunParameters SplitRunParameters(const std::string& filename);

// The executable in double quotes when it contains a space, is at least 2
// characters long and does not already start with a double quote.
std::string QuoteExecutable(const std::string& executable);

// The element's new command line: executable + " " + parameters for the
// runnable kinds (trailing spaces removed), the quoted file name alone (trailing spaces removed) for
// an input/output file.
std::string JoinRunParameters(ElementKind kind, const std::string& executable, const std::string& parameters);

// The language window's extension rule: empty gives ".*", a missing
// leading dot is added.
std::string NormaliseExtension(const std::string& extension);

// The browse dialog's filter for files of a language:
// "Java *.java|*.java|All Files *.*|*.*"; "*.*" for a language without
// extensions.  Elements without a language (input/output files) use
// kAllFilesFilter.
std::string LanguageFilter(const ALanguage& language);
extern const char* const kAllFilesFilter;

// The language the file of an element is written in: a program's language,
// the written-in language of a compiler or an interpreter; -1 for files and
// comments.
LanguageIndex FileLanguage(const AElement& e);

// A program or interpreter that neither runs on a machine nor stands on
// anything has no parameters: its Filename names a file, not a command.
bool TakesParameters(const AElement& e);

}  // namespace ludrix::ostrel
