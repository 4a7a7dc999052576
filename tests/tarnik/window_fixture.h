// A Tarnik window with scripted answers: the prompter records every
// message and question and answers from a queue, the file dialogs answer
// from their own queues, the settings live in memory and the launcher
// records the programs it would start.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/settings_store.h"
#include "main_form.h"
#include "ui/file_dialogs.h"
#include "ui/sibling_launcher.h"

namespace tarnik {

struct RecordingLauncher : ludrix::ui::ProgramLauncher {
  struct Start {
    std::string program;
    std::vector<std::string> arguments;
  };
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments, const std::string&,
                     std::string*) override {
    started.push_back({program, arguments});
    return true;
  }
  std::vector<Start> started;
};

struct Window {
  ludrix::RecordingPrompter prompter;
  ludrix::MemorySettingsStore settings;
  ludrix::ui::ScriptedDialogs dialogs;
  RecordingLauncher launcher;
  std::unique_ptr<TMainForm> form;

  explicit Window(std::optional<std::string> file = std::nullopt) {
    form = std::make_unique<TMainForm>(prompter, settings, dialogs, launcher, file);
    form->open_with_system = [this](const std::string& path) { opened.push_back(path); };
    form->show();
    QTest::qWait(1);
  }
  // Types text into the editor as keystrokes.
  void Type(const QString& text) {
    form->Editor()->setFocus();
    QTest::keyClicks(form->Editor(), text);
  }
  void SetText(const QString& text) { form->Editor()->setText(text); }
  bool Said(const std::string& text) const {
    for (const auto& m : prompter.messages)
      if (m == text) return true;
    return false;
  }
  // Derives sentence from the sentence box by pressing Enter and waits for it.
  void Derive(const QString& sentence, int timeout_ms = 20000) {
    form->ShowPage(TMainForm::kDerivePage);
    form->SetSentence(sentence.toStdString());
    auto* box = form->findChild<QComboBox*>("SentenceBox");
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!form->Deriving(), timeout_ms);
  }
  std::vector<std::string> opened;
};

// Runs the command line; its stdout as lines.
inline std::vector<std::string> Ludrix(const QStringList& args, int* exit_code = nullptr) {
  QProcess p;
  p.start(QString(LUDRIX_BIN_DIR) + "/ludrix", args);
  p.waitForFinished(30000);
  if (exit_code) *exit_code = p.exitCode();
  std::vector<std::string> lines;
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) lines.push_back(l.toStdString());
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace tarnik
