// A Sorvel window over the frame's scripted services (tests/ui): the
// prompter records every message and question, the file dialogs and the
// text questions answer from queues, the settings live in memory and the
// launcher records what would have been started.  Plus what only Sorvel's
// tests need: running "Show NEA" and "Compare" to their end, and the
// highlighting of the simulation text as one mark per character.
#pragma once

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <memory>
#include <string>

#include "main_form.h"
#include "ui/frame_fixture.h"

namespace sorvel {

struct Window : ludrix::ui::testing::Services {
  std::unique_ptr<TMainForm> form;

  explicit Window(const std::string& initial_file = {}) {
    form = std::make_unique<TMainForm>(prompter, settings, dialogs, launcher, initial_file);
    form->SetTextQuestion(&question);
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
