// The LALR(1) route of "Create Compiler": the project grammar written as
// the yacc grammar "yacc.y", the generator run in the work folder with the
// target's template, its state listing for the "Statements" log, and the
// compiler source assembled from the generator's output, the project's
// global code and the scanner section of the recursive-descent compilers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quenby/quenby.h"
#include "quenby/token_names.h"

namespace ludrix::quenby {

// "yacc.y": the %token lines, the rules one line per alternative with the
// code's braces escaped as "\{" and "\}", each rule closed by a tab and ";".
std::string YaccGrammarFile(const TQuenby& q, TargetLanguage target);

// The generator's arguments per target ("-v", "-p -v", "-c -v", "-j -v"),
// its template and its output file.
std::vector<std::string> YaccArguments(TargetLanguage target);
std::string YaccTemplateName(TargetLanguage target);
std::string YaccOutputName(TargetLanguage target);

// The template with the project's text put in before the generator runs:
// the global code after the first line that begins with "%%" (and for
// Delphi the program line, the regular-expression unit and the scanner
// section); for Java the class name when it is known in advance.
std::string EditTemplate(const TQuenby& q, TargetLanguage target, const std::string& text,
                         const std::string& work_folder, const std::string& class_name);

// The compiler source from the generator's output (braces already restored).
std::string AssembleLalrSource(const TQuenby& q, TargetLanguage target, const std::string& tool_output,
                               const std::string& class_name, const std::string& scheme_library);

struct LalrOutcome {
  std::optional<std::string> source;
  std::vector<std::string> statements;   // the listing, for the upper log
  std::vector<std::string> tool_output;  // the generator's messages ("YACC Output")
};

// Writes "yacc.y" and the edited template into work_folder, runs the
// generator found in q.ToolFolder (else program_folder) there and
// assembles the source.  The
// files exchanged are removed afterwards; a missing generator or template
// leaves no source.
LalrOutcome RunLalrRoute(const TQuenby& q, TargetLanguage target, const std::string& program_folder,
                         const std::string& work_folder, const std::string& class_name);

}  // namespace ludrix::quenby
