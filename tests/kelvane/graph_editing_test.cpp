// The "Transition Graph" page driven with the mouse and the keyboard:
// building a DEA, the ring gesture, the alphabet picker, label cycling,
// dragging with magnetic alignment and straightening, the property panels,
// deletion and undo of whole gestures, and the redraw rate of a drag in a
// large automaton.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <ctime>

#include "automaton_view/property_panel.h"
#include "ui/property_list.h"
#include "window_fixture.h"

using namespace kelvane;
using namespace ludrix::ui;
using ludrix::Answer;

namespace {

QPoint CentreOf(Window& w, const std::string& name) {
  ludrix::TPoint c = w.form->Editor().Centre(*w.A().FindState(name));
  return {c.x, c.y};
}

// A point on the ring of a state (between 0.3 and 0.5 of the diameter).
QPoint RingOf(Window& w, const std::string& name) {
  const auto* s = w.A().FindState(name);
  int d = w.form->Editor().Diameter(*s);
  return CentreOf(w, name) + QPoint(int(d * 0.4), 0);
}

// Drags from a state's ring to a point, as a user pulls a new transition.
void PullTransition(Window& w, const std::string& from, QPoint to) {
  QPoint ring = RingOf(w, from);
  Hover(w.View(), ring);
  Press(w.View(), ring);
  DragTo(w.View(), (ring + to) / 2);
  DragTo(w.View(), to);
  Release(w.View(), to);
}

void DragState(Window& w, const std::string& name, QPoint by) {
  QPoint c = CentreOf(w, name);
  Hover(w.View(), c);
  Press(w.View(), c);
  DragTo(w.View(), c + by / 2);
  DragTo(w.View(), c + by);
  Release(w.View(), c + by);
}

// An editor window on the graph page with two input symbols.
struct GraphWindow : Window {
  explicit GraphWindow(const char* kind = "DEA") {
    A().SetKind(kind);
    A().AddInputSymbol("a");
    A().AddInputSymbol("b");
    form->ShowPage(TMainForm::kGraphPage);
  }
  void AddStates(std::initializer_list<QPoint> points) {
    QTest::keyClick(form.get(), Qt::Key_S);
    for (QPoint p : points) Click(View(), p);
    QTest::keyClick(form.get(), Qt::Key_S);
  }
};

}  // namespace

class GraphEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void buildDeaWithTheMouse();
  void junctionModeAndEmptyClicks();
  void nextStateNameFillsTheGap();
  void ringReleaseMakesLoopOnlyNearTheCentre();
  void newLabelRunsOutOfSymbols_data();
  void newLabelRunsOutOfSymbols();
  void longSymbolDrawsVertically();
  void labelBlockClicksCycle();
  void magneticAlignment_data();
  void magneticAlignment();
  void curveSnapsStraight();
  void dragIsOneUndoStep();
  void renameThroughPropertyPanel();
  void targetRowKeepsOneTransitionPerTarget();
  void keysAfterNextPage();
  void wheelAndSizeOfTheDrawing();
  void controlZInARowUndoesTheEdit();
  void undoRestoresTheAutomatonOnly();
  void treeHeightFollowsVisibleNodes();
  void propertyRowsFollowKindAndRules();
  void deleteAndCopyLayout();
  void commentFromPopupAndTree();
  void dragRedrawRate();
};

void GraphEditingTest::buildDeaWithTheMouse() {
  GraphWindow w;
  w.AddStates({{60, 150}, {300, 150}});
  auto& states = w.A().Automaton.States;
  QCOMPARE(states.size(), size_t(2));
  QCOMPARE(states[0]->Name, std::string("q_0"));
  QCOMPARE(states[1]->Name, std::string("q_1"));
  // the first state becomes initial and is kept at least 100 pixels in
  QCOMPARE(w.A().Automaton.InitialState, std::string("q_0"));
  QCOMPARE(states[0]->Layout.Left, 100);
  QCOMPARE(states[1]->Layout.Left, 300);
  QCOMPARE(w.form->StartStateText(), QString("initial state: q_0  "));

  // q_0 -> q_1 by pulling from the ring: the label gets the first symbol
  // and the picker offers the rest
  PullTransition(w, "q_0", CentreOf(w, "q_1"));
  auto* t = w.A().FindTransition(w.A().FindState("q_0"), "q_1");
  QVERIFY(t);
  QCOMPARE(t->Conditions.size(), size_t(1));
  QCOMPARE(t->Conditions[0]->Read, std::string("a"));
  QVERIFY(w.form->Picker()->isVisible());
  QCOMPARE(w.form->Picker()->Entries(), (std::vector<std::string>{"a", "b"}));
  w.form->Picker()->Choose("b");
  QVERIFY(!w.form->Picker()->isVisible());
  QCOMPARE(t->Conditions[0]->Read, std::string("b"));
  // "l" adds the remaining symbol; the picker then offers only it
  QTest::keyClick(w.form.get(), Qt::Key_L);
  QCOMPARE(t->Conditions.size(), size_t(2));
  QCOMPARE(w.form->Picker()->Entries(), (std::vector<std::string>{"a"}));
  // loops: release in the middle of the source
  PullTransition(w, "q_1", CentreOf(w, "q_1"));
  PullTransition(w, "q_1", CentreOf(w, "q_1"));  // second pull selects the same loop
  QTest::keyClick(w.form.get(), Qt::Key_L);
  auto* loop = w.A().FindTransition(w.A().FindState("q_1"), "q_1");
  QVERIFY(loop);
  QCOMPARE(loop->Conditions.size(), size_t(2));
  QCOMPARE(loop->Layout.Top, -4 * 30);
  // q_1 final through the tool bar button
  Click(w.View(), CentreOf(w, "q_1"));
  QCOMPARE(w.form->Editor().View().FirstSelectedState()->Name, std::string("q_1"));
  w.form->Editor().ToggleFinalState();
  QVERIFY(w.A().FindState("q_1")->Final);
  QCOMPARE(w.form->StatePanel()->Value("FinalState"), std::string("YES"));
  // the result is a valid DEA once q_1's a-move exists... it has none to
  // q_0, so validation reports it as invalid
  w.form->ValidateAutomaton();
  QCOMPARE(w.prompter.messages.back(), std::string("DEA seems to be valid!"));
}

void GraphEditingTest::junctionModeAndEmptyClicks() {
  GraphWindow w;
  w.AddStates({{150, 150}, {350, 150}});
  QTest::keyClick(w.form.get(), Qt::Key_T);
  QVERIFY(w.form->Editor().NewJunctionMode());
  Click(w.View(), {700, 400});  // nothing there: no source
  Click(w.View(), CentreOf(w, "q_0"));
  Click(w.View(), {700, 400});  // no target: nothing happens
  QVERIFY(w.A().FindState("q_0")->Transitions.empty());
  Click(w.View(), CentreOf(w, "q_1"));
  QVERIFY(w.A().FindTransition(w.A().FindState("q_0"), "q_1"));
  QVERIFY(!w.form->Editor().NewJunctionMode());  // New Label left the mode
  // a source picked before an undo is forgotten with the records it named
  QTest::keyClick(w.form.get(), Qt::Key_T);
  Click(w.View(), CentreOf(w, "q_1"));
  w.form->UndoClick();
  QVERIFY(w.form->Editor().NewJunctionMode());
  Click(w.View(), CentreOf(w, "q_0"));
  Click(w.View(), CentreOf(w, "q_0"));
  QVERIFY(w.A().FindTransition(w.A().FindState("q_0"), "q_0"));
  // the right button clears the selection and leaves the modes
  QTest::keyClick(w.form.get(), Qt::Key_S);
  Press(w.View(), {10, 10}, Qt::RightButton);
  QVERIFY(!w.form->Editor().NewStateMode());
  QVERIFY(!w.form->Editor().CanDelete());
}

void GraphEditingTest::nextStateNameFillsTheGap() {
  GraphWindow w;
  for (const char* n : {"q_0", "q_1", "q_3"}) w.A().AddState(n);
  QCOMPARE(w.form->Editor().NextStateName(), std::string("q_2"));
}

void GraphEditingTest::ringReleaseMakesLoopOnlyNearTheCentre() {
  GraphWindow w;
  w.AddStates({{150, 150}});
  const auto* s = w.A().FindState("q_0");
  int d = w.form->Editor().Diameter(*s);
  // released on the own ring (beyond 0.2 d): nothing
  PullTransition(w, "q_0", CentreOf(w, "q_0") + QPoint(0, int(d * 0.35)));
  QVERIFY(s->Transitions.empty());
  QCOMPARE(w.A().UndoCount(), 1);  // only the state's creation
  // within 0.2 d: a loop
  PullTransition(w, "q_0", CentreOf(w, "q_0") + QPoint(int(d * 0.15), 0));
  QCOMPARE(s->Transitions.size(), size_t(1));
}

void GraphEditingTest::newLabelRunsOutOfSymbols_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QStringList>("reads");
  QTest::newRow("DEA") << "DEA" << QStringList{"a", "b"};
  QTest::newRow("NEA adds EPSILON once") << "NEA" << QStringList{"EPSILON", "a", "b"};
  QTest::newRow("NKA repeats the last symbol") << "NKA" << QStringList{"a", "b", "b", "b"};
}

void GraphEditingTest::newLabelRunsOutOfSymbols() {
  QFETCH(QString, kind);
  QFETCH(QStringList, reads);
  GraphWindow w(kind.toLatin1().constData());
  w.AddStates({{150, 150}, {350, 150}});
  PullTransition(w, "q_0", CentreOf(w, "q_1"));
  for (int i = 0; i < 3; ++i) w.form->Editor().NewLabel();
  auto* t = w.A().FindTransition(w.A().FindState("q_0"), "q_1");
  QStringList got;
  for (const auto& c : t->Conditions) got << QString::fromStdString(c->Read);
  QCOMPARE(got, reads);
  bool told = !w.prompter.messages.empty() && w.prompter.messages.back() == "No alphabet item for a new label!";
  QCOMPARE(told, kind != "NKA");
}

void GraphEditingTest::longSymbolDrawsVertically() {
  GraphWindow w;
  w.A().ClearAlphabet();
  w.A().AddInputSymbol("verylongsymbol");
  w.AddStates({{150, 150}, {350, 150}});
  PullTransition(w, "q_0", CentreOf(w, "q_1"));
  QVERIFY(w.A().FindTransition(w.A().FindState("q_0"), "q_1")->Layout.DrawVertical);
  // seven characters is the limit, counted as characters, not bytes
  GraphWindow u;
  u.A().ClearAlphabet();
  u.A().AddInputSymbol("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F");
  u.AddStates({{150, 150}, {350, 150}});
  PullTransition(u, "q_0", CentreOf(u, "q_1"));
  QVERIFY(!u.A().FindTransition(u.A().FindState("q_0"), "q_1")->Layout.DrawVertical);
  QVERIFY(u.form->Picker()->isVisible());
  // a right click on the drawing closes the picker with the selection
  Press(u.View(), {5, 5}, Qt::RightButton);
  QVERIFY(!u.form->Picker()->isVisible());
}

void GraphEditingTest::labelBlockClicksCycle() {
  GraphWindow w;
  w.AddStates({{150, 150}, {450, 150}});
  PullTransition(w, "q_0", CentreOf(w, "q_1"));
  w.form->Editor().NewLabel();
  Press(w.View(), {5, 5}, Qt::RightButton);
  auto* t = w.A().FindTransition(w.A().FindState("q_0"), "q_1");
  ludrix::TPoint anchor = w.form->Editor().label_anchor(*t, *w.A().FindState("q_0"), *w.A().FindState("q_1"));
  QPoint label(anchor.x, anchor.y);
  // transition, first label, second label, transition again
  Click(w.View(), label);
  QCOMPARE(w.form->Editor().View().FirstSelectedTransition(), t);
  QVERIFY(!w.form->Editor().View().FirstSelectedCondition());
  Click(w.View(), label);
  QCOMPARE(w.form->Editor().View().FirstSelectedCondition(), t->Conditions[0].get());
  QVERIFY(!w.form->Editor().View().FirstSelectedTransition());
  QVERIFY(w.form->Picker()->isVisible());
  Click(w.View(), label);
  QCOMPARE(w.form->Editor().View().FirstSelectedCondition(), t->Conditions[1].get());
  Click(w.View(), label);
  QCOMPARE(w.form->Editor().View().FirstSelectedTransition(), t);
  QVERIFY(!w.form->Editor().View().FirstSelectedCondition());
}

void GraphEditingTest::magneticAlignment_data() {
  QTest::addColumn<int>("dy");
  QTest::addColumn<bool>("snaps");
  QTest::newRow("10 below snaps") << 10 << true;
  QTest::newRow("7 above snaps") << -7 << true;
  QTest::newRow("12 below moves freely") << 12 << false;
}

void GraphEditingTest::magneticAlignment() {
  QFETCH(int, dy);
  QFETCH(bool, snaps);
  GraphWindow w;
  w.AddStates({{100, 100}, {400, 300}});
  // move q_1 so that its centre ends dy pixels off q_0's centre line
  QPoint target = CentreOf(w, "q_0") + QPoint(300, dy);
  DragState(w, "q_1", target - CentreOf(w, "q_1"));
  int top0 = w.A().FindState("q_0")->Layout.Top;
  int top1 = w.A().FindState("q_1")->Layout.Top;
  QCOMPARE(top1 == top0, snaps);
  if (!snaps) QCOMPARE(top1, top0 + dy);
  QCOMPARE(w.A().FindState("q_1")->Layout.Left, 100 + 300);
}

void GraphEditingTest::curveSnapsStraight() {
  GraphWindow w;
  w.AddStates({{100, 200}, {400, 200}});
  PullTransition(w, "q_0", CentreOf(w, "q_1"));
  Press(w.View(), {5, 5}, Qt::RightButton);
  auto* t = w.A().FindTransition(w.A().FindState("q_0"), "q_1");
  auto anchor = [&] {
    ludrix::TPoint a = w.form->Editor().label_anchor(*t, *w.A().FindState("q_0"), *w.A().FindState("q_1"));
    return QPoint(a.x, a.y);
  };
  QPoint start = anchor();
  Press(w.View(), start);
  DragTo(w.View(), start + QPoint(0, 40));
  Release(w.View(), start + QPoint(0, 40));
  QCOMPARE(t->Layout.Top, int(std::lround(40 * 2.23)));
  // dragged back to within 10 pixels of straight: exactly straight (a
  // click on the label block of the selected transition would pick its
  // label, so the selection is cleared first)
  Press(w.View(), {5, 5}, Qt::RightButton);
  start = anchor();
  Press(w.View(), start);
  DragTo(w.View(), start - QPoint(0, 37));
  Release(w.View(), start - QPoint(0, 37));
  QCOMPARE(t->Layout.Top, 0);
  QCOMPARE(t->Layout.Left, 0);
}

void GraphEditingTest::dragIsOneUndoStep() {
  GraphWindow w;
  w.AddStates({{100, 100}});
  int undo_before = w.A().UndoCount();
  QPoint c = CentreOf(w, "q_0");
  Hover(w.View(), c);
  Press(w.View(), c);
  for (int i = 1; i <= 10; ++i) DragTo(w.View(), c + QPoint(10 * i, 5 * i));
  Release(w.View(), c + QPoint(100, 50));
  QCOMPARE(w.A().UndoCount(), undo_before + 1);
  QCOMPARE(w.A().FindState("q_0")->Layout.Left, 200);
  QCOMPARE(w.form->StatePanel()->Value("Left"), std::string("200"));
  w.form->UndoClick();
  QCOMPARE(w.A().FindState("q_0")->Layout.Left, 100);
  w.form->RedoClick();
  QCOMPARE(w.A().FindState("q_0")->Layout.Left, 200);
}

void GraphEditingTest::renameThroughPropertyPanel() {
  GraphWindow w;
  w.AddStates({{100, 100}, {300, 100}});
  PullTransition(w, "q_0", CentreOf(w, "q_1"));
  Click(w.View(), CentreOf(w, "q_1"));
  PropertyPanel* panel = w.form->StatePanel();
  QVERIFY(panel->isVisible());
  QCOMPARE(panel->Value("Name"), std::string("q_1"));
  panel->Enter("Name", "q_0");  // taken: prefixed with "_"
  QVERIFY(w.A().FindState("_q_0"));
  QCOMPARE(panel->Value("Name"), std::string("_q_0"));  // the row shows the name it got
  QVERIFY(w.A().FindTransition(w.A().FindState("q_0"), "_q_0"));
  panel->Enter("Name", "end");
  QVERIFY(w.A().FindTransition(w.A().FindState("q_0"), "end"));
  QCOMPARE(panel->Value("Name"), std::string("end"));
  // both values went into the same row one after the other: one undo step
  w.form->UndoClick();
  QVERIFY(w.A().FindState("q_1"));
  QVERIFY(!w.A().FindState("end"));
  // another row, or the same row after another edit, is a step of its own
  Click(w.View(), CentreOf(w, "q_1"));
  panel->Enter("Name", "a");
  panel->Enter("Radius", "40");
  panel->Enter("Name", "b");
  w.form->UndoClick();
  QVERIFY(w.A().FindState("a"));
  QCOMPARE(w.A().FindState("a")->Layout.Radius, 40);
  w.form->UndoClick();
  QCOMPARE(w.A().FindState("a")->Layout.Radius, 30);
}

void GraphEditingTest::targetRowKeepsOneTransitionPerTarget() {
  GraphWindow w;
  w.AddStates({{100, 100}, {300, 100}, {300, 300}});
  PullTransition(w, "q_0", CentreOf(w, "q_1"));
  PullTransition(w, "q_0", CentreOf(w, "q_2"));
  for (QAction* a : w.form->findChildren<QAction*>())
    if (a->text() == "Show Statement Tree") a->trigger();
  QTreeWidgetItem* to_q1 = w.form->Tree()->topLevelItem(0)->child(0);
  QCOMPARE(to_q1->text(0), QString("q_1"));
  emit w.form->Tree()->itemClicked(to_q1, 0);
  PropertyPanel* p = w.form->TransitionPanel();
  auto* t = w.form->Editor().View().FirstSelectedTransition();
  int undo = w.A().UndoPosition();
  // q_0 already leads to q_2: nothing changes, nothing to undo, the row
  // shows the target it kept
  p->Enter("Target", "q_2");
  QCOMPARE(t->Target, std::string("q_1"));
  QCOMPARE(w.A().UndoPosition(), undo);
  QCOMPARE(p->Value("Target"), std::string("q_1"));
  p->Enter("Target", "q_0");
  QCOMPARE(t->Target, std::string("q_0"));
  QCOMPARE(w.A().UndoPosition(), undo + 1);
}

void GraphEditingTest::keysAfterNextPage() {
  GraphWindow w;
  QApplication::setActiveWindow(w.form.get());
  w.form->ShowPage(TMainForm::kTablePage);
  QPushButton* next = nullptr;
  for (auto* b : w.form->findChildren<QPushButton*>())
    if (b->isVisible() && (b->text() == ">>>" || b->text() == "Next")) next = b;
  QVERIFY(next);
  QTest::mouseClick(next, Qt::LeftButton);
  QCOMPARE(w.form->ActivePage(), TMainForm::kGraphPage);
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus);
  QTest::keyClick(focus, Qt::Key_S);
  QVERIFY(w.form->Editor().NewStateMode());
}

void GraphEditingTest::wheelAndSizeOfTheDrawing() {
  GraphWindow w;
  w.AddStates({{100, 100}});
  w.A().Automaton.States[0]->Layout.Top = 3000;
  w.form->PageChange();
  QWidget* viewport = w.View()->parentWidget();
  auto* scroll = qobject_cast<QScrollArea*>(viewport->parentWidget());
  QVERIFY(scroll);
  // the drawing never leaves a part of the visible area without clicks
  w.form->resize(1500, 1100);
  QApplication::processEvents();
  QVERIFY(w.View()->width() >= viewport->width());
  QVERIFY(w.View()->height() >= viewport->height());
  auto wheel = [](QWidget* target, int delta) {
    QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
  };
  // 32 pixels per turn, on the drawing and on a panel row alike; the row
  // keeps its value
  int before = scroll->verticalScrollBar()->value();
  wheel(w.View(), -120);
  QCOMPARE(scroll->verticalScrollBar()->value(), before + 32);
  Click(w.View(), CentreOf(w, "q_0"));
  QComboBox* final_row = w.form->StatePanel()->FindRow("FinalState");
  QVERIFY(final_row && final_row->isVisible());
  QString value = final_row->currentText();
  int at = scroll->verticalScrollBar()->value();
  wheel(final_row, 120);
  QCOMPARE(final_row->currentText(), value);
  QCOMPARE(scroll->verticalScrollBar()->value(), at - 32);
}

void GraphEditingTest::controlZInARowUndoesTheEdit() {
  GraphWindow w;
  w.AddStates({{100, 100}});
  Click(w.View(), CentreOf(w, "q_0"));
  QApplication::setActiveWindow(w.form.get());
  QComboBox* name = w.form->StatePanel()->FindRow("Name");
  name->lineEdit()->setFocus();
  name->lineEdit()->end(false);
  QTest::keyClicks(name->lineEdit(), "xy");
  QCOMPARE(w.A().Automaton.States[0]->Name, std::string("q_0xy"));
  QTest::keyClick(name->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
  QTRY_COMPARE(w.A().Automaton.States[0]->Name, std::string("q_0"));
  QVERIFY(w.form->RedoEnabled());
}

// Zoom, selection and marks live in the editor's view: an undo rebuilds
// the records and the drawing keeps its zoom, while the selection, which
// named the old records, is gone.
void GraphEditingTest::undoRestoresTheAutomatonOnly() {
  GraphWindow w;
  w.form->SetZoomText("200%");
  w.AddStates({{300, 300}});
  const QString one_state = w.form->ImageSizeText();
  w.AddStates({{700, 300}});
  QVERIFY(w.form->ImageSizeText() != one_state);
  Click(w.View(), CentreOf(w, "q_1"));
  Hover(w.View(), RingOf(w, "q_0"));
  QVERIFY(w.form->Editor().View().FirstSelectedState());
  w.form->UndoClick();
  QCOMPARE(w.form->Editor().View().Zoom(), 2.0f);
  QCOMPARE(w.form->ImageSizeText(), one_state);
  QVERIFY(!w.form->Editor().View().HasSelection());
  const ludrix::AStatement* q0 = w.A().FindState("q_0");
  QVERIFY(!w.form->Editor().View().HoverMark(q0) && !w.form->Editor().View().SourceMark(q0));
  QCOMPARE(w.form->Editor().Diameter(*q0), 60);
  Click(w.View(), CentreOf(w, "q_0"));
  QCOMPARE(w.form->Editor().View().FirstSelectedState(), q0);
}

void GraphEditingTest::treeHeightFollowsVisibleNodes() {
  GraphWindow w;
  w.AddStates({{100, 100}, {300, 100}, {300, 300}});
  PullTransition(w, "q_0", CentreOf(w, "q_1"));
  for (QAction* a : w.form->findChildren<QAction*>())
    if (a->text() == "Show Statement Tree") a->trigger();
  QTreeWidget* tree = w.form->Tree();
  int row = tree->fontMetrics().height() + 3;
  // the new label is selected, so its state and transition are open
  QCOMPARE(tree->maximumHeight(), 5 * row + 30);
  tree->collapseItem(tree->topLevelItem(0));
  QCOMPARE(tree->maximumHeight(), 3 * row + 30);
  tree->expandItem(tree->topLevelItem(0));
  QCOMPARE(tree->maximumHeight(), 5 * row + 30);
}

void GraphEditingTest::propertyRowsFollowKindAndRules() {
  GraphWindow w("MOORE");
  w.AddStates({{100, 100}});
  Click(w.View(), CentreOf(w, "q_0"));
  PropertyPanel* p = w.form->StatePanel();
  QCOMPARE(p->RowNames(),
           (std::vector<std::string>{"Name", "Output", "FinalState", "InitialState", "Left", "Top", "Color", "Radius",
                                     "LineColor", "LineWidth", "FontColor", "FontSize"}));
  QCOMPARE(p->Value("Color"), std::string("$DDDDDD"));
  auto* s = w.A().FindState("q_0");
  p->Enter("Radius", "x");
  QCOMPARE(s->Layout.Radius, 30);
  p->Enter("Radius", "-5");
  QCOMPARE(s->Layout.Radius, 1);
  p->Enter("Left", "10000");
  QCOMPARE(s->Layout.Left, 100);
  p->Enter("Left", "250");
  QCOMPARE(s->Layout.Left, 250);
  p->Enter("Color", "$0000FF");
  QCOMPARE(s->Layout.Color, ludrix::TColor(0x0000FF));
  p->Enter("InitialState", "NO");
  QCOMPARE(w.A().Automaton.InitialState, std::string());
  p->Enter("FontSize", "big");
  QCOMPARE(s->Layout.FontSize, 8);
  // a double click steps a YES/NO row and applies it
  p->List()->FindRow("FinalState")->CycleValue();
  QVERIFY(s->Final);
  // typing into the name applies every keystroke and keeps the field
  QComboBox* name = p->FindRow("Name");
  QApplication::setActiveWindow(w.form.get());
  name->lineEdit()->setFocus();
  name->lineEdit()->end(false);
  QTest::keyClicks(name->lineEdit(), "xy");
  QCOMPARE(s->Name, std::string("q_0xy"));
  QCOMPARE(p->FindRow("Name"), name);
  // and one undo takes back the whole typed name
  w.form->UndoClick();
  QCOMPARE(w.A().Automaton.States.front()->Name, std::string("q_0"));
  QVERIFY(w.A().Automaton.States.front()->Final);
  // a DKA label panel has the stack rows
  GraphWindow d("DKA");
  d.A().AddStackSymbol("#");
  d.AddStates({{100, 100}, {300, 100}});
  PullTransition(d, "q_0", CentreOf(d, "q_1"));
  QCOMPARE(d.form->LabelPanel()->RowNames(),
           (std::vector<std::string>{"TopOfStack", "Read", "Write", "Left", "Top", "FontColor"}));
  QVERIFY(d.form->LabelPanel()->isVisible());
  QVERIFY(!d.form->Picker()->isVisible());
  QCOMPARE(d.form->LabelPanel()->Value("TopOfStack"), std::string("#"));
}

void GraphEditingTest::deleteAndCopyLayout() {
  GraphWindow w;
  w.AddStates({{100, 100}, {300, 100}, {500, 100}});
  PullTransition(w, "q_0", CentreOf(w, "q_1"));
  Click(w.View(), CentreOf(w, "q_0"));
  w.form->StatePanel()->Enter("Radius", "50");
  // copy the look of q_0 to every state after a Yes
  w.form->Editor().CopyLayout();
  QCOMPARE(w.A().FindState("q_2")->Layout.Radius, 30);
  w.prompter.answers = {Answer::Yes};
  w.form->Editor().CopyLayout();
  QCOMPARE(w.prompter.questions.back(), std::string("Use this setting for all similar ones?"));
  QCOMPARE(w.A().FindState("q_2")->Layout.Radius, 50);
  // Delete removes the state with its transitions; the other states stay
  Click(w.View(), CentreOf(w, "q_1"));
  QTest::keyClick(w.form.get(), Qt::Key_Delete);
  QVERIFY(!w.A().FindState("q_1"));
  QVERIFY(w.A().FindState("q_0")->Transitions.empty());
  QCOMPARE(w.A().Automaton.States.size(), size_t(2));
  w.form->UndoClick();
  QVERIFY(w.A().FindTransition(w.A().FindState("q_0"), "q_1"));
}

void GraphEditingTest::commentFromPopupAndTree() {
  GraphWindow w;
  w.AddStates({{100, 100}, {300, 100}});
  PullTransition(w, "q_0", CentreOf(w, "q_1"));
  Hover(w.View(), {200, 300});
  w.form->Editor().AddCommentAtLastPoint();
  QCOMPARE(w.A().Automaton.Comments.size(), size_t(1));
  QCOMPARE(w.A().Automaton.Comments[0]->Layout.Left, 200);
  QVERIFY(w.form->CommentPanel()->isVisible());
  w.form->CommentPanel()->Enter("Text", "hello");
  QCOMPARE(w.A().Automaton.Comments[0]->Text, std::string("hello"));
  // comments are hit first and dragged within bounds
  Press(w.View(), {205, 305});
  DragTo(w.View(), {255, 325});
  Release(w.View(), {255, 325});
  QCOMPARE(w.A().Automaton.Comments[0]->Layout.Left, 250);
  QCOMPARE(w.A().Automaton.Comments[0]->Layout.Top, 320);
  // at 200 % the comment answers to clicks on its drawn text, not beyond
  w.form->SetZoomText("200%");
  w.form->PageChange();
  auto* comment = w.A().Automaton.Comments[0].get();
  QPoint text(comment->Layout.Left * 2 + 3, comment->Layout.Top * 2 + 3);
  QPoint beyond(comment->Layout.Left * 2 + comment->Layout.Width + 6, text.y());
  Click(w.View(), beyond);
  QVERIFY(!w.form->Editor().View().FirstSelectedComment());
  Click(w.View(), text);
  QCOMPARE(w.form->Editor().View().FirstSelectedComment(), comment);
  w.form->SetZoomText("100%");
  w.form->PageChange();
  // the tree lists states, transitions by target and labels by read
  for (QAction* a : w.form->findChildren<QAction*>())
    if (a->text() == "Show Statement Tree") a->trigger();
  QTreeWidget* tree = w.form->Tree();
  QCOMPARE(tree->topLevelItemCount(), 2);
  QTreeWidgetItem* q0 = tree->topLevelItem(0);
  QCOMPARE(q0->text(0), QString("q_0"));
  QCOMPARE(q0->child(0)->text(0), QString("q_1"));
  QCOMPARE(q0->child(0)->child(0)->text(0), QString("a"));
  emit tree->itemClicked(q0->child(0)->child(0), 0);
  QCOMPARE(w.form->Editor().View().FirstSelectedCondition()->Read, std::string("a"));
  QVERIFY(w.form->LabelPanel()->isVisible());
}

void GraphEditingTest::dragRedrawRate() {
  GraphWindow w;
  auto& a = w.A();
  for (int i = 0; i < 200; ++i) {
    auto* s = a.AddState("s" + std::to_string(i));
    s->Layout.Left = 60 + (i % 20) * 90;
    s->Layout.Top = 60 + (i / 20) * 90;
  }
  a.Automaton.InitialState = "s0";
  for (int i = 0; i < 200; ++i) {
    auto* s = a.Automaton.States[i].get();
    a.AddCondition(a.AddTransition(s, "s" + std::to_string((i + 1) % 200)), "a");
    a.AddCondition(a.AddTransition(s, "s" + std::to_string((i + 7) % 200)), "b");
  }
  w.form->ShowPage(TMainForm::kGraphPage);
  QPoint c = CentreOf(w, "s55");
  Hover(w.View(), c);
  Press(w.View(), c);
  int before = w.View()->RedrawCount();
  const int moves = 60;
  // Processor time of this thread: the machines the tests run on are often
  // shared, and the wall clock then measures the neighbours.
  auto cpu_ms = [] {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
  };
  QElapsedTimer timer;
  timer.start();
  double cpu_start = cpu_ms();
  for (int i = 1; i <= moves; ++i) {
    DragTo(w.View(), c + QPoint(i * 3, (i % 7) * 3 + 20));
    w.View()->repaint();
  }
  qint64 wall = timer.elapsed();
  double ms = cpu_ms() - cpu_start;
  Release(w.View(), c + QPoint(moves * 3, 20));
  int redraws = w.View()->RedrawCount() - before;
  QVERIFY(redraws >= moves / 2);
  double per_redraw = double(ms) / redraws;
  qInfo(
      "200 states, 400 transitions: %d redraws in %.0f ms processor time (%lld ms wall clock), "
      "%.2f ms each (%.0f per second)",
      redraws, ms, wall, per_redraw, 1000.0 / per_redraw);
  QVERIFY2(per_redraw < 1000.0 / 30, "a drag must repaint at least 30 times a second");
}

QTEST_MAIN(GraphEditingTest)
#include "graph_editing_test.moc"
