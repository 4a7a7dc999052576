// The workbook tests' shared pieces: the automata the lessons are made of
// (the "even number of a" DEA and a chicken machine), the student's DEA
// built by hand, the lesson tree as text, and a Kelvane window in
// workbook mode against a lesson server address with the steps a student
// takes (open the list, view a lesson, select it).
#pragma once

#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>

#include "automaton/automaton_file.h"
#include "common/prompter.h"
#include "common/settings_store.h"
#include "main_form.h"
#include "ui/file_dialogs.h"
#include "workbook.h"

namespace kelvane::testing {

// The even-number-of-a automaton as its document.
inline std::string EvenSolution() {
  ludrix::TAutomaton a;
  std::string err;
  ludrix::LoadAutomatonFile(std::string(LUDRIX_SOURCE_DIR) + "/data/runtime/examples/even.xml", a, &err);
  return ludrix::AutomatonFileText(a);
}

// A MEALY machine whose one state walks forward until a tree is ahead,
// then turns right.
inline std::string ChickenSolution() {
  ludrix::TAutomaton a;
  a.SetKind(ludrix::kKindMEALY);
  a.AddInputSymbol("(no Tree) : forward");
  a.AddInputSymbol("(Tree) : turn right");
  a.AddStackSymbol("x");
  ludrix::AStatement* s = a.AddState("walk");
  ludrix::ATransition* t = a.AddTransition(s, "walk");
  a.AddCondition(t, "(no Tree) : forward");
  a.AddCondition(t, "(Tree) : turn right");
  a.Automaton.InitialState = "walk";
  return ludrix::AutomatonFileText(a);
}

// The student's DEA: "even" as the solution has it, or with the final
// state moved (wrong).
inline void BuildStudentAutomaton(ludrix::TAutomaton& a, bool right) {
  a.RecordUndo();
  for (const char* name : {"p", "q"}) a.AddState(name);
  auto* p = a.FindState("p");
  auto* q = a.FindState("q");
  a.AddCondition(a.AddTransition(p, "q"), "a");
  a.AddCondition(a.AddTransition(p, "p"), "b");
  a.AddCondition(a.AddTransition(q, "p"), "a");
  a.AddCondition(a.AddTransition(q, "q"), "b");
  a.Automaton.InitialState = "p";
  (right ? p : q)->Final = true;
}

// The tree's captions, two blanks of indent per level, one per line.
inline std::string TreeText(QTreeWidget* tree) {
  std::string out;
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
    out += std::string(depth * 2, ' ') + item->text(0).toStdString() + "\n";
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
  return out;
}

// The window in workbook mode against the lesson server at server.
struct WorkbookWindow {
  ludrix::RecordingPrompter prompter;
  ludrix::MemorySettingsStore settings;
  ludrix::ui::ScriptedDialogs dialogs;
  std::unique_ptr<TMainForm> form;

  explicit WorkbookWindow(const std::string& server) {
    settings.values[kLessonServerSetting] = server;
    CommandLine line;
    line.workbook = true;
    line.count = 1;
    form = std::make_unique<TMainForm>(prompter, settings, dialogs, line);
    form->show();
    QTest::qWait(1);
  }
  TWorkbook& W() { return *form->Workbook(); }
  ludrix::TAutomaton& A() { return form->Automaton(); }

  // Waits until no request of the workbook is under way.
  bool WaitLoaded(int ms = 5000) {
    return QTest::qWaitFor([&] { return !W().Loading() && !W().Client().Busy(); }, ms);
  }
  // The tree item at a path of captions separated by "/".
  QTreeWidgetItem* Find(const QString& path) {
    QTreeWidgetItem* item = nullptr;
    for (const QString& part : path.split('/')) {
      QTreeWidgetItem* next = nullptr;
      int count = item ? item->childCount() : W().LessonTree()->topLevelItemCount();
      for (int i = 0; i < count && !next; ++i) {
        QTreeWidgetItem* c = item ? item->child(i) : W().LessonTree()->topLevelItem(i);
        if (c->text(0) == part) next = c;
      }
      if (!next) return nullptr;
      item = next;
    }
    return item;
  }
  // Makes the lesson at path the current item, which fetches it.
  bool View(const QString& path, int ms = 5000) {
    QTreeWidgetItem* item = Find(path);
    if (!item) return false;
    W().LessonTree()->setCurrentItem(item);
    return WaitLoaded(ms);
  }
  void OpenLessons(int ms = 5000) {
    W().StartButton()->click();
    WaitLoaded(ms);
  }
  // Views and selects a lesson.
  bool Select(const QString& path) {
    if (!View(path) || !W().SelectButton()->isEnabled()) return false;
    W().SelectButton()->click();
    return W().LessonActive();
  }
};

}  // namespace kelvane::testing
