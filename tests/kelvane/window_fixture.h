// A Kelvane window over the scripted services every program's window
// tests share (tests/ui/frame_fixture.h): the prompter records every
// message and question and answers from a queue, the file dialogs and the
// text question answer from their own queues, the settings live in memory
// and the hand-overs are recorded instead of started.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "automaton/automaton_file.h"
#include "automaton_view/graph_view.h"
#include "common/prompter.h"
#include "common/settings_store.h"
#include "main_form.h"
#include "ui/file_dialogs.h"
#include "ui/frame_fixture.h"

namespace kelvane {

using ludrix::ui::ScriptedDialogs;

struct Window : ludrix::ui::testing::Services {
  std::unique_ptr<TMainForm> form;

  explicit Window(CommandLine line = {}) {
    form = std::make_unique<TMainForm>(prompter, settings, dialogs, line);
    form->SetTextQuestion(&question);
    form->SetLauncher(launcher);
    form->show();
    QTest::qWait(1);
  }
  ludrix::TAutomaton& A() { return form->Automaton(); }
  GraphView* View() { return form->View(); }
};

// A mouse event on the graph view with the pressed buttons stated.
inline void Mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
  Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  if (type == QEvent::MouseMove && button == Qt::NoButton) buttons = Qt::NoButton;
  QMouseEvent event(type, QPointF(p), w->mapToGlobal(QPointF(p)), type == QEvent::MouseMove ? Qt::NoButton : button,
                    buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}
inline void Hover(QWidget* w, QPoint p) { Mouse(w, QEvent::MouseMove, p, Qt::NoButton); }
inline void Press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
  Mouse(w, QEvent::MouseButtonPress, p, b);
}
inline void DragTo(QWidget* w, QPoint p) { Mouse(w, QEvent::MouseMove, p, Qt::LeftButton); }
inline void Release(QWidget* w, QPoint p) { Mouse(w, QEvent::MouseButtonRelease, p); }
inline void Click(QWidget* w, QPoint p) {
  Press(w, p);
  Release(w, p);
}

inline std::string Text(const ludrix::TAutomaton& a) { return ludrix::AutomatonFileText(a); }

}  // namespace kelvane
