/*
 * Runs Quenby's compiler generation without a window. It loads a project, forces C# code with an
 * LALR(1) parser, and writes the generated source to a file. Messages go to a stream and every
 * question is answered No, so nothing waits for input. Returns 0 on success or for a Scheme
 * project, which is skipped without output; 1 when loading or generation fails; and 2 when the
 * file cannot be written.
 */
#include "batch_generation.h"

#include <algorithm>

#include "common/atomic_file.h"
#include "common/prompter.h"
#include "common/work_folder.h"
#include "quenby/compiler_generation.h"
#include "quenby/quenby.h"

namespace quenby {
namespace {

// Tells every message on the stream and answers every question with No.
class StreamPrompter : public ludrix::Prompter {
 public:
  explicit StreamPrompter(std::ostream& out) : out_(out) {}
  void Message(const std::string& text) override { out_ << text << "\n"; }
  bool AskYesNo(const std::string&) override { return false; }
  ludrix::Answer AskYesNoCancel(const std::string&) override { return ludrix::Answer::No; }

 private:
  std::ostream& out_;
};

}  // namespace

int BatchGenerate(const std::string& project, const std::string& out, std::ostream& messages) {
  StreamPrompter prompter(messages);
  ludrix::quenby::TQuenby q(prompter);
  q.ProgramFolder = ludrix::DataFolder();
  q.ToolFolder = ludrix::HelperFolder();
  q.NewProject();
  std::string err;
  if (!q.Load(project, &err)) {
    // Without an error text, the project path is named instead.
    messages << (err.empty() ? "cannot open " + project : err) << "\n";
    return 1;
  }
  std::string code_type = q.CodeType;
  std::transform(code_type.begin(), code_type.end(), code_type.begin(), ::tolower);
  // The comparison uses a lowercased copy, so "Scheme" in any letter case is skipped.
  if (code_type == "scheme") return 0;
  q.CodeType = "C#";
  q.ParserType = "LALR(1)";
  ludrix::quenby::TCompilerGenerator generator(q);
  std::optional<std::string> source = generator.CreateCompiler("");
  // The parser generator's log is written whether or not generation succeeds; the general log is
  // written only on failure.
  for (const std::string& line : generator.YaccLog) messages << line << "\n";
  if (!source) {
    for (const std::string& line : generator.Log) messages << line << "\n";
    return 1;
  }
  if (!ludrix::WriteFileAtomically(out, *source, &err)) {
    messages << err << "\n";
    return 2;
  }
  return 0;
}

}  // namespace quenby
