// A Tarnik window over the shared test services (tests/ui/frame_fixture.h):
// scripted prompter, dialogs, text question and launcher, settings in
// memory.  Adds what Tarnik's tests do over and over: typing into the
// editor, deriving a sentence from the sentence box, asking the command
// line.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "definition_page.h"
#include "derive_page.h"
#include "first_follow_page.h"
#include "grammar_page.h"
#include "main_form.h"
#include "ui/frame_fixture.h"

namespace tarnik {

struct Window : ludrix::ui::testing::Services {
  std::unique_ptr<TMainForm> form;
  std::vector<std::string> opened;

  explicit Window(std::optional<std::string> file = std::nullopt) {
    form = std::make_unique<TMainForm>(prompter, settings, dialogs, launcher, file);
    form->SetTextQuestion(&question);
    form->Definition()->open_with_system = [this](const std::string& path) { opened.push_back(path); };
    form->show();
    QTest::qWait(1);
  }
  TGrammarPage* grammar() const { return form->EditorPage(); }
  TDerivePage* derive() const { return form->Derivation(); }
  QsciScintilla* editor() const { return grammar()->Editor(); }
  // Types text into the editor as keystrokes.
  void Type(const QString& text) {
    editor()->setFocus();
    QTest::keyClicks(editor(), text);
  }
  void SetText(const QString& text) { editor()->setText(text); }
  bool Said(const std::string& text) const {
    for (const auto& m : prompter.messages)
      if (m == text) return true;
    return false;
  }
  // Derives sentence from the sentence box by pressing Enter and waits for it.
  void Derive(const QString& sentence, int timeout_ms = 20000) {
    form->ShowPage(TMainForm::kDerivePage);
    derive()->SetSentence(sentence.toStdString());
    QTest::keyClick(derive()->SentenceBox(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!derive()->Deriving(), timeout_ms);
  }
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
