// The language compilers and the generated programs, run as child processes
// through the shared runner (common/child_process.h).
#include "quenby/compiler_build.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/child_process.h"
#include "common/file_name.h"
#include "quenby/quenby.h"

namespace ludrix::quenby {
namespace {

// Requires a regular file that the calling process may execute, as checked by access(X_OK).
bool IsExecutable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Any kind of file counts, folders included.
bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

// A name containing '/' is tested directly, without searching. Otherwise each PATH entry is tried,
// and empty entries are skipped rather than treated as the current folder. The "<=" bound lets the
// entry after the last colon be checked: "a:b" tries a, then b.
bool FindProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return IsExecutable(program);
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string dir = list.substr(start, end - start);
    if (!dir.empty() && IsExecutable(dir + "/" + program)) return true;
    start = end + 1;
  }
  return false;
}

// An empty argv returns a default result, with started false. A timed-out run reports exit code -1
// whatever the runner returned.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& folder, int timeout_ms) {
  ProcessResult result;
  if (argv.empty()) return result;
  ProcessRequest request;
  request.argv = argv;
  request.folder = folder;
  request.timeout_ms = timeout_ms;
  SystemProcessRunner runner;
  ludrix::ProcessResult run = RunCollecting(runner, request, &result.output);
  result.started = run.started;
  result.timed_out = run.timed_out;
  result.exit_code = run.timed_out ? -1 : run.exit_code;
  return result;
}

std::string TranslationResult(TargetLanguage target, const std::string& source) {
  switch (target) {
    case TargetLanguage::Java: return WithoutExtension(source) + ".class";
    case TargetLanguage::CSharp: return WithoutExtension(source) + ".exe";
    case TargetLanguage::Delphi: return WithoutExtension(source);
    case TargetLanguage::Scheme: return "";
  }
  return "";
}

std::string TranslationHeading(TargetLanguage target) {
  switch (target) {
    case TargetLanguage::Java: return "Java Compiler Output:";
    case TargetLanguage::CSharp: return "C# Compiler Output:";
    case TargetLanguage::Delphi: return "Delphi/FreePascal Compiler Output:";
    case TargetLanguage::Scheme: break;
  }
  return "";
}

std::vector<std::string> TranslationCommand(TargetLanguage target, const std::string& source) {
  switch (target) {
    case TargetLanguage::Java: return {"javac", "-classpath", ".", FileBaseName(source)};
    case TargetLanguage::CSharp: return {"mcs", FileBaseName(source)};
    case TargetLanguage::Delphi: return {"fpc", "-Sd", "-v0e", FileBaseName(source)};
    case TargetLanguage::Scheme: break;
  }
  return {};
}

// Any old result is deleted first, so success means this run produced the file. Success is judged
// only by the file existing afterwards, not by the exit code. For every target except Scheme, argv
// is non-empty, so argv[0] is safe to use.
BuildOutcome BuildCompiler(TargetLanguage target, const std::string& source, int timeout_ms) {
  BuildOutcome outcome;
  if (target == TargetLanguage::Scheme) {
    outcome.compiler_found = true;
    outcome.success = true;
    return outcome;
  }
  std::string result = TranslationResult(target, source);
  if (Exists(result)) std::remove(result.c_str());
  std::vector<std::string> argv = TranslationCommand(target, source);
  outcome.log.push_back("");
  outcome.log.push_back(TranslationHeading(target));
  outcome.compiler_found = FindProgram(argv[0]);
  if (!outcome.compiler_found) {
    outcome.log.push_back(target == TargetLanguage::Delphi ? "Delphi dcc32.exe and FreePascal fpc.exe not found!"
                                                           : "There was no compiler found for your selected language!");
    return outcome;
  }
  auto begin = std::chrono::steady_clock::now();
  ProcessResult run = RunProcess(argv, FileFolder(source), timeout_ms);
  // Times only the child process, not the lookup or the deletion.
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  for (const std::string& line : SplitLines(run.output)) outcome.log.push_back(line);
  outcome.success = Exists(result);
  return outcome;
}

std::vector<std::string> RunCommand(TargetLanguage target, const std::string& source,
                                    const std::vector<std::string>& arguments) {
  std::vector<std::string> argv;
  switch (target) {
    case TargetLanguage::Java: {
      // java expects the class name, that is the base name without extension, and takes the folder
      // as its class path.
      std::string name = FileBaseName(WithoutExtension(source));
      // Short-lived programs: the quick compiler tier starts them faster.
      argv = {"java", "-XX:TieredStopAtLevel=1", "-cp", FileFolder(source), name};
      break;
    }
    case TargetLanguage::CSharp: argv = {"mono", WithoutExtension(source) + ".exe"}; break;
    case TargetLanguage::Delphi: {
      std::string program = WithoutExtension(source);
      // RunProcess looks argv[0] up in PATH, so a bare program name gets "./" to run the file in
      // the current folder.
      argv = {program.find('/') == std::string::npos ? "./" + program : program};
      break;
    }
    case TargetLanguage::Scheme: argv = {"scheme", "--script", source}; break;
  }
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

}  // namespace ludrix::quenby
