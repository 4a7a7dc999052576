// A Sorvel window with scripted answers: the prompter records every
// message and question, the file dialogs and the text questions answer
// from queues, the settings live in memory and the launcher records what
// would have been started.
#pragma once

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/settings_store.h"
#include "main_form.h"
#include "ui/file_dialogs.h"
#include "ui/sibling_launcher.h"

namespace sorvel {

using ludrix::ui::ScriptedDialogs;

// Records what would have been started instead of starting it.
struct RecordingLauncher : ludrix::ui::ProgramLauncher {
  struct Start {
    std::string program;
    std::vector<std::string> arguments;
  };
  std::vector<Start> starts;
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments, const std::string&,
                     std::string*) override {
    starts.push_back({program, arguments});
    return true;
  }
};

struct Window {
  ludrix::RecordingPrompter prompter;
  ludrix::MemorySettingsStore settings;
  ScriptedDialogs dialogs;
  RecordingLauncher launcher;
  std::deque<std::optional<std::string>> text_answers;
  std::unique_ptr<TMainForm> form;

  Window() {
    form = std::make_unique<TMainForm>(prompter, settings, dialogs, launcher);
    form->ask_text = [this](const std::string&, const std::string&, const std::string&) {
      if (text_answers.empty()) return std::optional<std::string>();
      auto answer = text_answers.front();
      text_answers.pop_front();
      return answer;
    };
    form->show();
    QTest::qWait(1);
  }
  // Runs "Show NEA" to its end.
  bool ShowNea() {
    form->ShowNeaClick();
    // the press starts the run from a timer; a busy machine may fire it late
    return QTest::qWaitFor([this] { return !form->RunPending() && !form->Running(); }, 20000);
  }
  bool Compare(const std::string& second) {
    form->SetSecondExpression(second);
    form->CompareClick();
    return QTest::qWaitFor([this] { return !form->Running(); }, 20000);
  }
};

// Per character of the text: whether it is drawn blue and bold.
inline std::string Marks(QTextEdit* edit) {
  std::string marks;
  QTextDocument* document = edit->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment fragment = it.fragment();
      QTextCharFormat format = fragment.charFormat();
      bool matched = format.foreground().color() == QColor(Qt::blue) && format.fontWeight() == QFont::Bold;
      marks += std::string(static_cast<size_t>(fragment.length()), matched ? '#' : '.');
    }
    if (block.next().isValid()) marks += '\n';
  }
  return marks;
}

}  // namespace sorvel
