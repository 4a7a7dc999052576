// Create Compiler.  The generation itself (including the yacc run of the
// LALR(1) route, which takes a fraction of a second) runs on the window's
// thread; the translation, which takes seconds, runs as a child process of
// the window's process job, whose lines are appended to the log as they
// arrive, so the window keeps painting and answering while javac or mcs
// works.
//
// The console is a terminal started as a child process of the window in the
// output folder; it is remembered with its file, so generating into the same
// file again does not open a second one, and forgotten when it ends or the
// file changes.  The folder reaches the terminal's shell as an argument,
// never inside the command text.
#include "compiler_creation.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "common/atomic_file.h"
#include "common/file_name.h"
#include "common/work_folder.h"
#include "output_log_page.h"
#include "quenby/compiler_build.h"
#include "quenby_messages.h"
#include "ui/process_job.h"
#include "ui/sibling_launcher.h"

namespace quenby {

using ludrix::quenby::TargetLanguage;

namespace {

// The generator writes this name wherever the compiler's class name goes. Create replaces it with
// the base name of the chosen file.
const char* const kClassPlaceholder = "__MyCompilerTemplateName__";

std::string SaveFilter(TargetLanguage t) {
  switch (t) {
    case TargetLanguage::Scheme: return "Scheme *.ss|*.ss|All files *.*|*.*";
    case TargetLanguage::Java: return "Java *.java|*.java|All files *.*|*.*";
    case TargetLanguage::CSharp: return "C# *.cs|*.cs|All files *.*|*.*";
    case TargetLanguage::Delphi: return "Delphi *.pas|*.pas|All files *.*|*.*";
  }
  return "";
}

std::string Extension(TargetLanguage t) {
  switch (t) {
    case TargetLanguage::Scheme: return ".ss";
    case TargetLanguage::Java: return ".java";
    case TargetLanguage::CSharp: return ".cs";
    case TargetLanguage::Delphi: return ".pas";
  }
  return "";
}

// The search resumes after the inserted text, so a replacement that contains from is not replaced
// again. For example, from "__X__" and to "Calc" turn "class __X__ : __X__" into "class Calc :
// Calc".
std::string ReplaceAllOf(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The program named in the console's hint.
std::string ProgramName(TargetLanguage t, const std::string& file) {
  // For example, "/out/Calc.cs" gives base "Calc" and the C# hint "mono Calc.exe".
  const std::string base = ludrix::WithoutExtension(ludrix::FileBaseName(file));
  switch (t) {
    case TargetLanguage::Java: return "java " + base;
    case TargetLanguage::CSharp: return "mono " + base + ".exe";
    case TargetLanguage::Delphi: return "./" + base;
    case TargetLanguage::Scheme: return "scheme --script " + base + ".ss";
  }
  return base;
}

}  // namespace

// start_console and offer_scheme default to the real terminal and Scheme launchers. Tests can swap
// them after construction.
CompilerCreation::CompilerCreation(QuenbyContext& context, ludrix::quenby::TCompilerGenerator& generator,
                                   OutputLogPage* log, ludrix::ui::ProcessJob* job, QObject* parent)
    : QObject(parent), c_(context), generator_(generator), log_(log), job_(job) {
  start_console = [this](const std::string& folder, const std::vector<std::string>& hint) {
    return StartTerminal(folder, hint);
  };
  offer_scheme = [this](const std::string& file) { OfferSchemeFile(file); };
}

// Disconnecting keeps a console that is still open from calling back into this object after it is
// destroyed.
CompilerCreation::~CompilerCreation() {
  Stop();
  if (console_) console_->disconnect(this);
}

bool CompilerCreation::Translating() const { return translating_; }

// Clears the job's callbacks before the kill, so no line or end report of the killed child reaches
// the log afterwards.
void CompilerCreation::Stop() {
  if (!translating_) return;
  translating_ = false;
  job_->on_line = nullptr;
  job_->on_finished = nullptr;
  job_->Kill();
  // The runner ends a killed child within moments; wait for that so the
  // next translation can start at once.
  for (int turns = 0; job_->Running() && turns < 300; ++turns)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (busy_changed) busy_changed();
}

// ResetProjectState and a renamed save call this. The next Create asks for a file again and opens
// a new console.
void CompilerCreation::Forget() {
  remembered.clear();
  console_file_.clear();
  generator_.ResetProject();
}

void CompilerCreation::CreateAs() {
  remembered.clear();
  console_file_.clear();
  Create();
}

// Generation runs synchronously, and only the translation runs in the background. Rules and a
// known target are needed, and any running translation is ended first.
void CompilerCreation::Create() {
  if (c_.q.Parser.Rules.empty()) return;
  std::optional<TargetLanguage> target = ludrix::quenby::TargetOf(c_.q.CodeType);
  if (!target) return;
  Stop();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A missing target compiler only gives a warning here. Generation still goes ahead, and
  // Translate checks again and marks the log red.
  if (*target != TargetLanguage::Scheme &&
      !ludrix::quenby::FindProgram(ludrix::quenby::TranslationCommand(*target, "x").front())) {
    c_.prompter.Message(
        "There was no compiler found for your selected language!\r\nPlease ensure the system path value is set "
        "properly to locate your compiler.");
  }
  // Called before every generation. The library's generator decides whether the ignore question is
  // actually asked.
  generator_.OfferIgnoreToken();
  log_->Clear();
  if (show_log) show_log();
  const bool lalr = c_.q.ParserType != "LL(1)";
  std::optional<std::string> source = generator_.CreateCompiler(kClassPlaceholder);
  log_->AppendUpper(generator_.Log);
  log_->AppendLower(generator_.YaccLog);
  c_.changed();
  QApplication::restoreOverrideCursor();
  if (!source) {
    // Only the LALR(1) log turns red on a failed generation.
    if (lalr) log_->SetRed(true);
    return;
  }
  std::string file;
  // The file is remembered per code type, so switching from Java to C# asks again, while a second
  // Java run reuses the file silently.
  auto known = remembered.find(c_.q.CodeType);
  if (known != remembered.end()) {
    file = known->second;
  } else {
    std::optional<std::string> chosen = c_.dialogs.AskSaveFile(SaveFilter(*target), "compiler" + Extension(*target));
    // Cancelling the dialog leaves the generated source unsaved and remembers nothing.
    if (!chosen) return;
    file = *chosen;
    // A name typed without an extension gets the target's extension, so "calc" becomes
    // "calc.java".
    if (!std::filesystem::path(file).has_extension()) file += Extension(*target);
  }
  // A different file clears the console record, so that file gets its own console after a
  // successful translation.
  if (file != console_file_) console_file_.clear();
  const std::string text = ReplaceAllOf(*source, kClassPlaceholder,
                                        ludrix::WithoutExtension(ludrix::FileBaseName(file)));
  std::string err;
  if (!ludrix::WriteFileAtomically(file, text, &err)) {
    c_.prompter.Message(err);
    return;
  }
  // The file is remembered only after a successful write, so a failed write asks again next time.
  remembered[c_.q.CodeType] = file;
  if (busy_changed) busy_changed();
  // Scheme sources are not translated. They are handed straight to the Scheme environment.
  if (*target == TargetLanguage::Scheme) {
    offer_scheme(file);
    return;
  }
  Translate(*target, file);
}

void CompilerCreation::Translate(TargetLanguage target, const std::string& file) {
  const std::string result = ludrix::quenby::TranslationResult(target, file);
  std::error_code ec;
  // Removes the previous result first, so the existence check in TranslationEnded sees only what
  // this run produced.
  std::filesystem::remove(result, ec);
  log_->AppendUpper({"", ludrix::quenby::TranslationHeading(target)});
  const std::vector<std::string> argv = ludrix::quenby::TranslationCommand(target, file);
  if (!ludrix::quenby::FindProgram(argv.front())) {
    log_->AppendUpper({target == TargetLanguage::Delphi ? c_.T(kFpcMissing)
                                                        : "There was no compiler found for your selected language!"});
    log_->SetRed(true);
    if (finished) finished(false);
    return;
  }
  translating_file_ = file;
  translating_target_ = target;
  ludrix::ProcessRequest request;
  request.argv = argv;
  request.folder = ludrix::FileFolder(file);
  request.timeout_ms = kTranslationLimitMs;
  // The callbacks are set before Start so that no early line is lost. On a failed start they are
  // cleared again.
  job_->on_line = [this](const ludrix::ProcessLine& line) { ShowLine(line); };
  job_->on_finished = [this](const ludrix::ProcessResult& result) { TranslationEnded(result); };
  if (!job_->Start(std::move(request))) {
    job_->on_line = nullptr;
    job_->on_finished = nullptr;
    log_->SetRed(true);
    if (finished) finished(false);
    return;
  }
  // translating_ is set only once the child has started. Stop and TranslationEnded use it to tell
  // a live run from a finished one.
  translating_ = true;
  if (busy_changed) busy_changed();
}

// LALR(1) shows the compiler's output under "YACC Output", LL(1) in the
// one log it has.
void CompilerCreation::ShowLine(const ludrix::ProcessLine& line) {
  if (c_.q.ParserType != "LL(1)")
    log_->AppendLower({line.text});
  else
    log_->AppendUpper({line.text});
}

void CompilerCreation::TranslationEnded(const ludrix::ProcessResult& result) {
  // Ignores an end report that arrives after Stop has already closed the run.
  if (!translating_) return;
  translating_ = false;
  job_->on_line = nullptr;
  job_->on_finished = nullptr;
  if (!result.started && !result.error.empty()) log_->AppendUpper({result.error});
  // Success needs both a successful exit and the result file on disk, because a compiler can exit
  // cleanly without writing it.
  const bool ok = result.Succeeded() &&
                  std::filesystem::exists(ludrix::quenby::TranslationResult(translating_target_, translating_file_));
  if (!ok) {
    log_->SetRed(true);
  } else if (console_file_.empty()) {
    OpenConsole(translating_target_, translating_file_);
  }
  if (busy_changed) busy_changed();
  if (finished) finished(ok);
}

void CompilerCreation::OpenConsole(TargetLanguage target, const std::string& file) {
  const std::vector<std::string> hint = {
      c_.T(kConsoleRun), c_.T(kConsoleType) + ProgramName(target, file) + " [-t] input.txt [output.txt]",
      c_.T(kConsoleParameter)};
  // The file is recorded only when a console actually started, so a failed start is tried again
  // after the next translation.
  if (start_console(ludrix::FileFolder(file), hint)) console_file_ = file;
}

// The shell gets the folder as $1 and the hint lines as the remaining arguments. It changes to the
// folder, prints each hint line, then replaces itself with the user's shell, or sh if none is set.
bool CompilerCreation::StartTerminal(const std::string& folder, const std::vector<std::string>& hint) {
  const QString terminal = QStandardPaths::findExecutable("x-terminal-emulator");
  if (terminal.isEmpty()) return false;
  QString script =
      "cd \"$1\" || exit 1; shift; for line in \"$@\"; do printf '%s\\n' \"$line\"; done; exec \"${SHELL:-sh}\"";
  // The "sh" after the script becomes $0 of sh -c, so the folder lands in $1.
  QStringList args = {"-e", "sh", "-c", script, "sh", Q(folder)};
  for (const std::string& line : hint) args << Q(line);
  // The old console is detached from this object. Its finished handler then cannot clear the
  // record of the new one, though it still deletes its own process.
  if (console_) console_->disconnect(this);
  console_ = new QProcess(this);
  connect(console_, &QProcess::finished, this, [this, p = console_] {
    // Clears the record only when the ending process is still the current console.
    if (p == console_) {
      console_file_.clear();
      console_ = nullptr;
    }
    p->deleteLater();
  });
  console_->start(terminal, args);
  // Reports false when the terminal has not started within three seconds.
  return console_->waitForStarted(3000);
}

void CompilerCreation::OfferSchemeFile(const std::string& file) {
  // Prefers the Pellora program found beside this one. Without it, the file runs with "scheme" in
  // a terminal, and without a terminal nothing happens. Either way the program is started
  // detached, in the work folder.
  std::string sibling = ludrix::ui::FindSibling("Pellora", ludrix::ProgramFolder());
  QStringList args;
  QString program;
  if (!sibling.empty()) {
    program = Q(sibling);
    args << Q(file);
  } else {
    program = QStandardPaths::findExecutable("x-terminal-emulator");
    if (program.isEmpty()) return;
    args << "-e"
         << "scheme" << Q(file);
  }
  QProcess::startDetached(program, args, Q(ludrix::FindWorkFolder()));
}

}  // namespace quenby
