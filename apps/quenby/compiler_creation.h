// "Create Compiler": the generation of the project's compiler source (the
// library's generator, LL(1) or LALR(1)), the save dialog or the
// remembered file of the target, the translation with the target's own
// compiler as a child process whose output streams into the log as it
// arrives, red logs on failure, and the console opened once per target
// file in the output folder.  The window stays responsive throughout the
// translation; a second "Create Compiler" while one runs ends the first.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/child_process.h"
#include "quenby/compiler_generation.h"
#include "quenby/token_names.h"
#include "quenby_context.h"

class QProcess;

namespace ludrix::ui {
class ProcessJob;
}

namespace quenby {

class OutputLogPage;

class CompilerCreation : public QObject {
  Q_OBJECT
 public:
  // Longest wait for a translation before it is ended and counted failed.
  static constexpr int kTranslationLimitMs = 120000;

  // job runs the translations (the window's child-process runner).
  CompilerCreation(QuenbyContext& context, ludrix::quenby::TCompilerGenerator& generator, OutputLogPage* log,
                   ludrix::ui::ProcessJob* job, QObject* parent = nullptr);
  ~CompilerCreation() override;

  void Create();
  // Forgets the remembered files and the console, then Create().
  void CreateAs();
  // New project, open, save as: remembered files and console forgotten,
  // the ignore question asked again.
  void Forget();
  bool Translating() const;
  // Ends a running translation (window closing).
  void Stop();

  // The remembered source file per code type ("Java", "C#", ...).
  std::map<std::string, std::string> remembered;
  bool HasRemembered() const { return !remembered.empty(); }
  const std::string& ConsoleFile() const { return console_file_; }

  // Opens a console in folder showing the hint lines; false when none
  // could be started.  Tests replace it.
  std::function<bool(const std::string& folder, const std::vector<std::string>& hint)> start_console;
  // Offers the Scheme source to the Scheme environment.  Tests replace it.
  std::function<void(const std::string& file)> offer_scheme;
  // Shows the log page; and tells when a translation ended (success).
  std::function<void()> show_log;
  std::function<void(bool success)> finished;
  std::function<void()> busy_changed;

 private:
  void Translate(ludrix::quenby::TargetLanguage target, const std::string& file);
  void TranslationEnded(const ludrix::ProcessResult& result);
  void ShowLine(const ludrix::ProcessLine& line);
  void OpenConsole(ludrix::quenby::TargetLanguage target, const std::string& file);
  bool StartTerminal(const std::string& folder, const std::vector<std::string>& hint);
  void OfferSchemeFile(const std::string& file);

  QuenbyContext& c_;
  ludrix::quenby::TCompilerGenerator& generator_;
  OutputLogPage* log_;
  ludrix::ui::ProcessJob* job_;
  bool translating_ = false;
  QProcess* console_ = nullptr;
  std::string console_file_;
  std::string translating_file_;
  ludrix::quenby::TargetLanguage translating_target_ = ludrix::quenby::TargetLanguage::Java;
};

}  // namespace quenby
