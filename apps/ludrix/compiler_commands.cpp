// "ludrix compiler check|generate|scan": the compiler-compiler's LL(1)
// checks, the generation (and translation) of a compiler by the project's
// parser type (recursive descent for LL(1), the LALR(1) generator beside
// the program otherwise), and the scanner test, over a Quenby project file.
#include "command.h"
#include "common/atomic_file.h"
#include "common/file_name.h"
#include "common/work_folder.h"
#include "quenby/compiler_build.h"
#include "quenby/compiler_generation.h"
#include "quenby/quenby.h"

namespace ludrix::cli {
namespace {

using quenby::TQuenby;

// Loads the project; the reader's error becomes the failure text.
bool Open(TQuenby& q, const std::string& file, std::string* err) {
  // Sets the folders before the project is reset and loaded. The history is cleared only after a
  // successful load; a failed load leaves the reader's text in *err.
  q.ProgramFolder = DataFolder();
  q.ToolFolder = HelperFolder();
  q.NewProject();
  if (!q.Load(file, err)) return false;
  q.ClearHistory();
  return true;
}

// Feeds CreateCompiler a name taken from the -o path, through FileBaseName and then
// WithoutExtension.
std::string BaseWithoutExtension(const std::string& path) { return WithoutExtension(FileBaseName(path)); }

// Exit 1 comes with the generator's log as the explanation. Success prints two fixed lines, not
// the log.
int Check(CommandContext& c) {
  TQuenby q(c.prompter);
  std::string err;
  if (!Open(q, c.args.Operand(0), &err)) return c.Fail(err);
  quenby::TCompilerGenerator gen(q);
  if (!gen.CheckLL1()) {
    for (const std::string& line : gen.Log) c.out << line << "\n";
    return kExitNegative;
  }
  c.out << "LL(1) first condition fulfilled!\nLL(1) second condition fulfilled!\n";
  return kExitSuccess;
}

int Generate(CommandContext& c) {
  TQuenby q(c.prompter);
  std::string err;
  if (!Open(q, c.args.Operand(0), &err)) return c.Fail(err);
  // Defaults to the project's CodeType. Lower-case aliases are mapped to the capitalised names
  // TargetOf receives; any other spelling, such as "JAVA", reaches TargetOf unchanged, unlike
  // export's TargetNamed, which lower-cases first.
  std::string target_name = c.args.Value("--target").value_or(q.CodeType);
  if (target_name == "scheme") target_name = "Scheme";
  if (target_name == "java") target_name = "Java";
  if (target_name == "csharp" || target_name == "c#") target_name = "C#";
  if (target_name == "delphi") target_name = "Delphi";
  std::optional<quenby::TargetLanguage> target = quenby::TargetOf(target_name);
  if (!target) return c.Fail("unknown target " + Quoted(target_name) + " (scheme, java, csharp or delphi)");
  // -o is present here because the registered run lambda returns before calling Generate without
  // it.
  std::string out = *c.args.Value("-o");
  // The normalised name is stored in the project before generation, so the generator sees the
  // chosen target rather than the file's.
  q.CodeType = target_name;
  if (q.Parser.Rules.empty()) return c.Fail("the project has no rules");
  // Sets the prompter's default answer to Yes for every question the generator asks during this
  // run.
  if (c.args.Has("--ignore-whitespace")) c.prompter.default_answer = Answer::Yes;
  quenby::TCompilerGenerator gen(q);
  std::optional<std::string> source = gen.CreateCompiler(BaseWithoutExtension(out));
  // Prompter messages come first, then the generator's log, then the parser-generator log. All
  // three are printed even when generation fails.
  c.PrintMessages(c.out);
  for (const std::string& line : gen.Log) c.out << line << "\n";
  for (const std::string& line : gen.YaccLog) c.out << line << "\n";
  // Without source, nothing is written and the exit is 1.
  if (!source) return kExitNegative;
  std::string write_err;
  if (!WriteFileAtomically(out, *source, &write_err)) return c.Fail(write_err);
  // A Scheme target is never built. Without --build the run ends with 0 once the file is written.
  if (!c.args.Has("--build") || *target == quenby::TargetLanguage::Scheme) return kExitSuccess;
  quenby::BuildOutcome built = quenby::BuildCompiler(*target, out);
  for (const std::string& line : built.log) c.out << line << "\n";
  // A missing compiler is reported through Fail with exit 2, while a failed translation exits 1.
  if (!built.compiler_found) {
    return c.Fail(
        "There was no compiler found for your selected language! Please ensure the system path value is set properly "
        "to locate your compiler.");
  }
  c.out << (built.success ? "built " + quenby::TranslationResult(*target, out) : std::string("translation failed"))
        << "\n";
  return built.success ? kExitSuccess : kExitNegative;
}

int Scan(CommandContext& c) {
  TQuenby q(c.prompter);
  std::string err;
  // Reads the project, then the input file; either failure exits 2 with the reader's text.
  if (!Open(q, c.args.Operand(0), &err)) return c.Fail(err);
  std::string input;
  if (!ReadWholeFile(c.args.Operand(1), &input, &err)) return c.Fail(err);
  std::vector<quenby::ATestToken> tokens;
  const bool ok = q.Scanner.ScanAll(input, false, &tokens, nullptr, &err);
  // Tokens found before an error are printed too, so a failing scan still shows how far it got.
  for (const quenby::ATestToken& t : tokens) {
    c.out << q.Scanner.Tokens[static_cast<size_t>(t.TokenCode - 100)]->Name << " \"" << quenby::EscapeControls(t.Text)
          << "\"\n";
  }
  if (!ok) {
    // The scanner's own text, with its line breaks, as the editor shows it.
    c.out << err << "\n";
    return kExitNegative;
  }
  return kExitSuccess;
}

LUDRIX_COMMAND({.group = "compiler",
                .name = "check",
                .operands = "PROJECT.xml",
                .summary = "Checks the two LL(1) conditions of a Quenby project.",
                .min_operands = 1,
                .max_operands = 1,
                .run = Check});

LUDRIX_COMMAND({.group = "compiler",
                .name = "generate",
                .operands = "PROJECT.xml",
                .summary = "Writes the compiler of a Quenby project (LL(1) or LALR(1), as the project says).",
                .min_operands = 1,
                .max_operands = 1,
                .options = {{"--target", "LANG", "scheme, java, csharp or delphi (default: the project's)"},
                            {"-o", "OUT", "the source file to write (required)"},
                            {"--build", "", "translate it with javac, mcs or fpc"},
                            {"--ignore-whitespace", "", "add an IGNORE token for white space when there is none"}},
                .run = [](CommandContext& c) {
                  // Checked here so a missing -o fails with 2 before the project is loaded.
                  if (!c.args.Value("-o")) return c.Fail("generate needs -o OUT");
                  return Generate(c);
                }});

LUDRIX_COMMAND({.group = "compiler",
                .name = "scan",
                .operands = "PROJECT.xml INPUT",
                .summary = "Splits an input file into the project's tokens, one line per token.",
                .min_operands = 2,
                .max_operands = 2,
                .run = Scan});

}  // namespace
}  // namespace ludrix::cli
