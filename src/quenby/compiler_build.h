// Translating a generated compiler with the target's own compiler, and the
// command that runs the result.  Child processes run with their standard
// output and error in one pipe, in the folder of the source file, and are
// given up on (and killed) after a time limit.
#pragma once

#include <string>
#include <vector>

#include "quenby/token_names.h"

namespace ludrix::quenby {

struct ProcessResult {
  bool started = false;
  bool timed_out = false;
  int exit_code = -1;
  std::string output;  // standard output and standard error together
};

// Runs argv[0] (looked up in PATH) with the arguments in folder; stdin is
// empty.  timeout_ms <= 0 waits without limit.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& folder, int timeout_ms);

// True when program is an executable file in PATH.
bool FindProgram(const std::string& program);

// The file the translation produces next to source: "X.class", "X.exe" or
// the executable "X"; empty for Scheme, which is not translated.
std::string TranslationResult(TargetLanguage target, const std::string& source);

// The log heading before the translation's output ("C# Compiler Output:").
std::string TranslationHeading(TargetLanguage target);
// The translation's command line, run in the source's folder; empty for
// Scheme.
std::vector<std::string> TranslationCommand(TargetLanguage target, const std::string& source);

struct BuildOutcome {
  bool compiler_found = false;
  bool success = false;
  double seconds = 0;
  std::vector<std::string> log;  // the log header and the compiler's output lines
};

// Deletes an old translation result, runs the target's compiler on the
// source in the source's folder and checks that the result exists.  Scheme
// succeeds at once.
BuildOutcome BuildCompiler(TargetLanguage target, const std::string& source, int timeout_ms = 120000);

// The command line that runs a built compiler on its arguments.
std::vector<std::string> RunCommand(TargetLanguage target, const std::string& source,
                                    const std::vector<std::string>& arguments);

}  // namespace ludrix::quenby
