// An Ostrel window with scripted services, and the gestures of a user:
// dragging a palette component onto the diagram (the drag events the
// diagram area receives), clicking an element, choosing in the windows of
// the property panel.  Positions are model units; at zoom 100 they are the
// diagram area's pixels.
#pragma once

#include <QComboBox>
#include <QDragMoveEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>

#include "diagram_view.h"
#include "execute_page.h"
#include "language_window.h"
#include "main_form.h"
#include "ostrel_texts.h"
#include "predefined_window.h"
#include "property_panel.h"
#include "run_parameter_window.h"
#include "ui/frame_fixture.h"
#include "ui/property_list.h"

namespace ostrel_app::testing {

using namespace ludrix::ostrel;

struct Window {
  ludrix::ui::testing::Services s;
  std::unique_ptr<TMainForm> form;

  explicit Window(std::vector<std::string> arguments = {}) {
    form = std::make_unique<TMainForm>(s.prompter, s.settings, s.dialogs, s.launcher, arguments);
    form->show();
    QTest::qWait(1);
  }
  ~Window() {
    s.prompter.default_answer = ludrix::Answer::No;
    form->close();
  }
  TDiagram& D() { return form->Diagram(); }
  DiagramView* View() { return form->View(); }

  void SendDrag(QEvent::Type type, char kind, QPoint at) {
    QMimeData data;
    data.setData(kComponentMime, QByteArray(1, kind));
    if (type == QEvent::Drop) {
      QDropEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(View(), &e);
    } else if (type == QEvent::DragEnter) {
      QDragEnterEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(View(), &e);
    } else {
      QDragMoveEvent e(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(View(), &e);
    }
  }
  // A palette drag: over the diagram through via, released at `at` (or
  // outside the diagram when drop is false).  The element created.
  AElement* Drag(char kind, QPoint at, bool drop = true, QPoint via = {30, 30}) {
    form->PaletteDragStart(kind);
    SendDrag(QEvent::DragEnter, kind, via);
    SendDrag(QEvent::DragMove, kind, via);
    SendDrag(QEvent::DragMove, kind, at);
    ElementHandle created = kNoElement;
    for (const AElement* e : D().Elements())
      if (e->X == (at.x() / kGrid) * kGrid && e->Y == (at.y() / kGrid) * kGrid && e->Kind == ElementKind(kind))
        created = e->Handle;
    if (drop) SendDrag(QEvent::Drop, kind, at);
    form->PaletteDragEnd();
    form->Tick();
    return D().Find(created);
  }
  void Click(QPoint at) {
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, at);
    form->Tick();
  }
  AElement* Selected() {
    auto s = form->Graph().Selected();
    return s.size() == 1 ? D().Find(s[0]) : nullptr;
  }
  ludrix::ui::TPropertyItem* Row(int id) { return form->Properties()->Row(id); }
  void ChooseLanguage(int row, const std::string& name) {
    Row(row)->Button()->click();
    form->Languages()->SelectName(name);
    form->Languages()->Choose();
    form->Tick();
  }
  void SetFilename(const QString& executable, const QString& parameters = QString()) {
    Row(kPropFilename)->Button()->click();
    QLineEdit* f = form->RunParameters()->FilenameField();
    f->selectAll();
    QTest::keyClicks(f, executable);
    if (form->RunParameters()->ParametersField()->isEnabled())
      form->RunParameters()->ParametersField()->setEditText(parameters);
    form->RunParameters()->Accept();
    form->Tick();
  }
  void Type(int row, const QString& text) {
    QLineEdit* e = Row(row)->Editor()->lineEdit();
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    form->Tick();
  }
  QColor Pixel(QPoint at) { return QColor(View()->PixelAt(at)); }
  // Undo restores the diagram before cmd, and Redo the one after it.
  void ExpectUndoable(const std::function<void()>& cmd, const char* what) {
    form->Tick();
    const std::string before = D().Serialise();
    cmd();
    form->Tick();
    const std::string after = D().Serialise();
    // Undo and Redo restore whole diagrams: the selection goes; the user
    // clicks the element again.
    const AElement* chosen = Selected();
    const QPoint again = chosen ? QPoint(chosen->X + 8, chosen->Y + 8) : QPoint(-1, -1);
    QVERIFY2(before != after, what);
    QVERIFY2(form->UndoEnabled(), what);
    form->UndoClick();
    form->Tick();
    QVERIFY2(D().Serialise() == before, what);
    form->RedoClick();
    form->Tick();
    QVERIFY2(D().Serialise() == after, what);
    form->Tick();
    if (again.x() >= 0) Click(again);
  }

  // The diagram of the Java walk-through: javac between Test.java and
  // Test.class, the bytecode on the Java interpreter between input.txt and
  // output.txt.  Every step through the window, each undoable.
  void BuildJavaDiagram() {
    ExpectUndoable(
        [&] {
          QVERIFY(Drag('C', {100, 100}));
          QVERIFY(form->Predefined()->isVisible());
          QVERIFY(form->Predefined()->SelectCaption("javac (JAVA Compiler)"));
          form->Predefined()->Accept();
        },
        "compiler");
    ExpectUndoable([&] { QVERIFY(Drag('P', {50, 50})); }, "source program");
    Click({60, 60});
    ExpectUndoable([&] { ChooseLanguage(kPropWrittenIn, "Java"); }, "source language");
    Type(kPropLabel, "Test");
    ExpectUndoable([&] { SetFilename("Test.java"); }, "source file");
    ExpectUndoable([&] { QVERIFY(Drag('P', {245, 50})); }, "bytecode program");
    Click({250, 60});
    ExpectUndoable([&] { ChooseLanguage(kPropWrittenIn, "Java Bytecode"); }, "bytecode language");
    Type(kPropLabel, "Test");
    ExpectUndoable(
        [&] {
          QVERIFY(Drag('I', {245, 150}));
          QVERIFY(form->Predefined()->SelectCaption("java (JAVA Bytecode Interpreter)"));
          form->Predefined()->Accept();
        },
        "interpreter");
    Click({250, 60});
    ExpectUndoable([&] { SetFilename("Test.class", "%InFile %OutFile"); }, "bytecode command line");
    ExpectUndoable([&] { QVERIFY(Drag('E', {195, 50})); }, "input file");
    Click({200, 60});
    Type(kPropLabel, "in");
    ExpectUndoable([&] { SetFilename("input.txt"); }, "input file name");
    ExpectUndoable([&] { QVERIFY(Drag('E', {290, 50})); }, "output file");
    Click({300, 60});
    Type(kPropLabel, "out");
    ExpectUndoable([&] { SetFilename("output.txt"); }, "output file name");
    form->Graph().DeselectAll();
    form->Tick();
  }
};

}  // namespace ostrel_app::testing
