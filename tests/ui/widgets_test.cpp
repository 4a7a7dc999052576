// The dynamic windows (drag, resize grip, maximise, title double click,
// close button) and the property list's rows, clicks and editors.
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "ui/dynamic_window.h"
#include "ui/property_list.h"

using ludrix::ui::TDynamicWindow;
using ludrix::ui::TPropertyItem;
using ludrix::ui::TPropertyList;

// Qt Test runs each private slot as a test, and a slot named with the suffix _data fills the table
// of rows for the slot of the same name, which reads each column with QFETCH.
class WidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void drag_data();
  void drag();
  void dragWithTheMouse();
  void resizeGrip_data();
  void resizeGrip();
  void maximiseRestoresExactBounds();
  void doubleClickOnTitle();
  void closeButtonAndHints();
  void propertyRows();
  void propertyDoubleClickCycles();
  void propertyClickFocusesEditor();
};

// A 300 × 200 parent with a 100 × 100 window at (50, 50); the title bar is
// pressed at (10, 5) and the pointer moved by (dx, dy).
void WidgetsTest::drag_data() {
  QTest::addColumn<bool>("bound");
  QTest::addColumn<bool>("moveable");
  QTest::addColumn<QPoint>("delta");
  QTest::addColumn<QPoint>("expected");
  // With the window bound, x is clamped to the parent's width minus the window's width: 300 − 100
  // = 200, and y stays at 50 because dy is 0.
  QTest::newRow("bound, right edge") << true << true << QPoint(500, 0) << QPoint(200, 50);
  // The bottom clamp is the parent's height minus the window's height: 200 − 100 = 100.
  QTest::newRow("bound, bottom edge") << true << true << QPoint(0, 500) << QPoint(50, 100);
  // A move far past the top left stops at (0, 0) rather than going negative.
  QTest::newRow("bound, top left") << true << true << QPoint(-500, -500) << QPoint(0, 0);
  // A free window may pass the right and bottom edges: 50 + 500 = 550 and 50 + 400 = 450.
  QTest::newRow("free, leaves right and bottom") << false << true << QPoint(500, 400) << QPoint(550, 450);
  // Even unbound, both coordinates stop at zero: 50 − 500 and 50 − 60 both clamp to 0.
  QTest::newRow("free, never left or top") << false << true << QPoint(-500, -60) << QPoint(0, 0);
  // A small move inside the parent is applied as it is: (50 + 20, 50 − 10) = (70, 40).
  QTest::newRow("free, inside") << false << true << QPoint(20, -10) << QPoint(70, 40);
  // When MoveAble is off the window stays put, and the drag test then expects no OnMove call.
  QTest::newRow("not moveable") << false << false << QPoint(20, 20) << QPoint(50, 50);
}

// Drives the drag calls directly, without mouse events; the press and move points are in title-bar
// coordinates, so only their difference, delta, moves the window.
void WidgetsTest::drag() {
  QFETCH(bool, bound);
  QFETCH(bool, moveable);
  QFETCH(QPoint, delta);
  QFETCH(QPoint, expected);
  QWidget parent;
  parent.resize(300, 200);
  TDynamicWindow window(&parent);
  window.setGeometry(50, 50, 100, 100);
  window.BoundToParent = bound;
  window.MoveAble = moveable;
  int moves = 0;
  window.OnMove = [&] { ++moves; };
  window.BeginDrag(QPoint(10, 5));
  window.DragTo(QPoint(10, 5) + delta);
  window.EndDrag();
  window.DragTo(QPoint(100, 100));  // after the button is up nothing moves
  QCOMPARE(window.pos(), expected);
  // Exactly one OnMove comes from the single DragTo inside the drag, and none from the DragTo
  // after EndDrag.
  QCOMPARE(moves, moveable ? 1 : 0);
}

// Real mouse events on the title bar: pressing at (10, 5) and moving to (40, 25) is a move of (30,
// 20), so (20, 30) becomes (50, 50), well inside the 400 × 300 parent.
void WidgetsTest::dragWithTheMouse() {
  QWidget parent;
  parent.resize(400, 300);
  TDynamicWindow window(&parent);
  window.setGeometry(20, 30, 150, 100);
  parent.show();
  // Waits until the parent is on screen, so the synthetic events reach widgets that are shown.
  QVERIFY(QTest::qWaitForWindowExposed(&parent));
  QTest::mousePress(window.TitleBar(), Qt::LeftButton, {}, QPoint(10, 5));
  QTest::mouseMove(window.TitleBar(), QPoint(40, 25));
  QTest::mouseRelease(window.TitleBar(), Qt::LeftButton, {}, QPoint(40, 25));
  QCOMPARE(window.pos(), QPoint(50, 50));
}

// A 200 × 150 window whose grip is pressed at (6, 6) and moved by (dw, dh).
void WidgetsTest::resizeGrip_data() {
  QTest::addColumn<QRect>("constraints");  // min width, min height, max width, max height
  QTest::addColumn<QPoint>("delta");
  QTest::addColumn<QSize>("expected");
  // QRect() gives zero in every field, which these rows treat as no limit: 200 + 30 by 150 + 20.
  QTest::newRow("grow") << QRect() << QPoint(30, 20) << QSize(230, 170);
  // 200 − 150 = 50 and 150 − 140 = 10 are raised to a floor of 100 × 50.
  QTest::newRow("below 100 x 50") << QRect() << QPoint(-150, -140) << QSize(100, 50);
  // Minimums below that floor (20 × 20) do not lower it: 200 − 190 = 10 still ends at 100, and the
  // height at 50.
  QTest::newRow("constraints allow less") << QRect(20, 20, 0, 0) << QPoint(-190, -140) << QSize(100, 50);
  // A minimum above the floor wins over it: the window stops at 150 × 80.
  QTest::newRow("minimum constraint") << QRect(150, 80, 0, 0) << QPoint(-150, -140) << QSize(150, 80);
  // 200 + 200 = 400 is capped at 250, and 150 + 200 = 350 at 160.
  QTest::newRow("maximum constraint") << QRect(0, 0, 250, 160) << QPoint(200, 200) << QSize(250, 160);
}

void WidgetsTest::resizeGrip() {
  QFETCH(QRect, constraints);
  QFETCH(QPoint, delta);
  QFETCH(QSize, expected);
  TDynamicWindow window;
  window.resize(200, 150);
  window.show();
  // Unpacks the QRect's fields in the order minimum width, minimum height, maximum width, maximum
  // height.
  window.Constraints = {constraints.x(), constraints.y(), constraints.width(), constraints.height()};
  int resizes = 0;
  window.OnResize = [&] { ++resizes; };
  window.BeginResize(QPoint(6, 6));
  window.ResizeTo(QPoint(6, 6) + delta);
  window.EndResize();
  QCOMPARE(window.size(), expected);
  // One ResizeTo gives exactly one OnResize, even when the constraints cut the size.
  QCOMPARE(resizes, 1);
  // The grip sits in the lower right corner of the frame.
  QCOMPARE(window.Grip()->geometry().bottomRight(), window.contentsRect().bottomRight());
}

void WidgetsTest::maximiseRestoresExactBounds() {
  QWidget parent;
  parent.resize(300, 200);
  TDynamicWindow window(&parent);
  window.setGeometry(30, 40, 120, 90);
  window.SetMaximizeButton(true);
  parent.show();
  QStringList events;
  window.OnResize = [&] { events << "resize"; };
  window.OnMaximize = [&] { events << "maximize"; };
  window.OnMinimize = [&] { events << "minimize"; };
  QCOMPARE(window.MaximizeButtonWidget()->toolTip(), QString("Expand"));

  // Maximising fills the parent's whole rectangle from its origin and turns the button's tooltip
  // to the collapse text.
  window.ToggleMaximize();
  QVERIFY(window.IsMaximized());
  QCOMPARE(window.geometry(), QRect(0, 0, 300, 200));
  QCOMPARE(window.MaximizeButtonWidget()->toolTip(), QString("Collapse"));
  // While maximised, the window follows its parent's resizes.
  parent.resize(500, 400);
  QCOMPARE(window.geometry(), QRect(0, 0, 500, 400));  // keeps filling its parent

  // Restoring gives back the exact geometry from before maximising, not a size derived from the
  // parent.
  window.ToggleMaximize();
  QVERIFY(!window.IsMaximized());
  QCOMPARE(window.geometry(), QRect(30, 40, 120, 90));
  QCOMPARE(window.MaximizeButtonWidget()->toolTip(), QString("Expand"));
  // After restoring, a parent resize leaves the window alone, even though its bottom at 40 + 90 =
  // 130 now lies below the parent's 100.
  parent.resize(200, 100);
  QCOMPARE(window.geometry(), QRect(30, 40, 120, 90));
  // Each toggle fires OnResize before OnMaximize or OnMinimize, and the parent resize while
  // maximised adds no event to the list.
  QCOMPARE(events, QStringList({"resize", "maximize", "resize", "minimize"}));
}

void WidgetsTest::doubleClickOnTitle() {
  QWidget parent;
  parent.resize(300, 200);
  TDynamicWindow window(&parent);
  window.setGeometry(30, 40, 120, 90);
  parent.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent));
  // Without the maximise button, a double click on the title bar changes nothing.
  QTest::mouseDClick(window.TitleBar(), Qt::LeftButton, {}, QPoint(20, 5));
  QVERIFY2(!window.IsMaximized(), "only with the maximise button");
  QCOMPARE(window.geometry(), QRect(30, 40, 120, 90));
  window.SetMaximizeButton(true);
  QVERIFY(window.MaximizeButtonWidget()->isVisible());
  QTest::mouseDClick(window.TitleBar(), Qt::LeftButton, {}, QPoint(20, 5));
  QVERIFY(window.IsMaximized());
  // A second double click toggles back to the saved bounds.
  QTest::mouseDClick(window.TitleBar(), Qt::LeftButton, {}, QPoint(20, 5));
  QCOMPARE(window.geometry(), QRect(30, 40, 120, 90));
}

void WidgetsTest::closeButtonAndHints() {
  QWidget parent;
  parent.resize(300, 200);
  TDynamicWindow window(&parent);
  int shown = 0, hidden = 0;
  window.OnShow = [&] { ++shown; };
  window.OnHide = [&] { ++hidden; };
  parent.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent));
  // Showing the parent fires OnShow once for the child window.
  QCOMPARE(shown, 1);
  QCOMPARE(window.CloseButton()->toolTip(), QString("Close"));
  // The small close icon switches the close button's tooltip from the close text to the hide text.
  window.SetSmallCloseIcon(true);
  QCOMPARE(window.CloseButton()->toolTip(), QString("Hide"));
  // The texts go in the order close, hide, expand, collapse, and the tooltip of the existing
  // button is updated at once.
  window.SetHintTexts("Schließen", "Ausblenden", "Vergrößern", "Verkleinern");
  QCOMPARE(window.CloseButton()->toolTip(), QString("Ausblenden"));
  window.SetSmallCloseIcon(false);
  QCOMPARE(window.CloseButton()->toolTip(), QString("Schließen"));
  window.SetMaximizeButton(true);
  QCOMPARE(window.MaximizeButtonWidget()->toolTip(), QString("Vergrößern"));

  // Clicking the close button hides the window and fires OnHide once; showing it again fires
  // OnShow a second time.
  QTest::mouseClick(window.CloseButton(), Qt::LeftButton);
  QVERIFY(!window.isVisible());
  QCOMPARE(hidden, 1);
  window.show();
  QCOMPARE(shown, 2);

  // These calls hide the close button and the grip.
  window.SetShowClose(false);
  window.SetShowResize(false);
  QVERIFY(!window.CloseButton()->isVisible());
  QVERIFY(!window.Grip()->isVisible());
}

void WidgetsTest::propertyRows() {
  TPropertyList list;
  list.setObjectName("Props");
  list.resize(200, list.height());
  // An empty list is 2 pixels high, and each row adds 18.
  QCOMPARE(list.height(), 2);
  TPropertyItem* name = list.AddRow("Name");
  TPropertyItem* first = list.AddRow("Color");
  TPropertyItem* final_state = list.AddRow("Final");
  TPropertyItem* second = list.AddRow("Color");
  // Duplicate captions are accepted: four rows give 2 + 4 × 18 = 74.
  QCOMPARE(list.height(), 2 + 4 * 18);
  // Rows are numbered from 0, so row 2 sits at y = 2 × 18 = 36 and spans the list's full width.
  QCOMPARE(final_state->geometry(), QRect(0, 36, 200, 18));
  // A row's object name is the list's name, then "_PropertyItem_", then the row number.
  QCOMPARE(second->objectName(), QString("Props_PropertyItem_3"));
  QCOMPARE(final_state->CaptionLabel()->pos(), QPoint(3, 2));
  // The editor starts at the default caption width of 75 and takes the rest of the width: 200 − 75
  // = 125.
  QCOMPARE(final_state->Editor()->geometry(), QRect(75, 0, 125, 18));
  // With duplicate captions FindRow returns the later row, and the match is case-sensitive.
  QCOMPARE(list.FindRow("Color"), second);
  QCOMPARE(list.FindRow("color"), nullptr);

  // RemoveRow takes a row number, not a position; once row 3 is gone, the earlier "Color" is
  // found.
  list.RemoveRow(3);
  QCOMPARE(list.FindRow("Color"), first);
  QCOMPARE(list.height(), 2 + 3 * 18);
  list.RemoveRow(1);
  list.RemoveRow(1);  // already gone
  QCOMPARE(list.height(), 2 + 2 * 18);
  // Row numbers stay fixed after removals, while the y positions close up.
  QCOMPARE(final_state->Number(), 2);
  QCOMPARE(final_state->y(), 18);  // rows close up
  TPropertyItem* added = list.AddRow("Output");
  // The new row gets number 4, so number 3, freed earlier, is not reused.
  QCOMPARE(added->objectName(), QString("Props_PropertyItem_4"));
  QCOMPARE(added->y(), 36);
  QCOMPARE(list.height(), 2 + 3 * 18);

  // Every editor moves to x = 120 and keeps the rest of the width, 200 − 120 = 80.
  list.SetCaptionWidth(120);
  for (TPropertyItem* row : list.Rows()) QCOMPARE(row->Editor()->geometry(), QRect(120, 0, 80, 18));
  QCOMPARE(name->Editor()->x(), 120);

  // Clear empties the rows and the lookup and returns the height to the 2 pixels of the empty
  // list.
  list.Clear();
  QCOMPARE(list.height(), 2);
  QVERIFY(list.Rows().empty());
  QCOMPARE(list.FindRow("Name"), nullptr);
}

void WidgetsTest::propertyDoubleClickCycles() {
  TPropertyList list;
  list.resize(200, 2);
  TPropertyItem* row = list.AddRow("Final");
  row->Editor()->addItems({"NO", "YES"});
  QStringList applied;
  row->OnChange = [&] { applied << row->Editor()->currentText(); };
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  // A double click on the row or on its caption moves the combo box to its next item, wrapping at
  // the end: NO→YES→NO→YES, with one OnChange each time.
  QTest::mouseDClick(row, Qt::LeftButton, {}, QPoint(50, 5));
  QTest::mouseDClick(row->CaptionLabel(), Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseDClick(row, Qt::LeftButton, {}, QPoint(50, 5));
  QCOMPARE(applied, QStringList({"YES", "NO", "YES"}));

  TPropertyItem* empty = list.AddRow("Empty");
  int changes = 0;
  empty->OnChange = [&] { ++changes; };
  // With no items in the editor there is nothing to cycle, so OnChange is not called.
  QTest::mouseDClick(empty, Qt::LeftButton, {}, QPoint(50, 5));
  QCOMPARE(changes, 0);
}

void WidgetsTest::propertyClickFocusesEditor() {
  TPropertyList list;
  list.resize(200, 2);
  TPropertyItem* a = list.AddRow("A");
  TPropertyItem* b = list.AddRow("B");
  list.show();
  list.activateWindow();
  // Focus checks need an active window, so the test waits for it.
  QVERIFY(QTest::qWaitForWindowActive(&list));
  QTest::mouseClick(b->CaptionLabel(), Qt::LeftButton, {}, QPoint(2, 2));
  QVERIFY(b->Editor()->hasFocus());
  // Clicking at x = 72, left of the editor's x of 75, is a click on the row itself, and it also
  // moves focus to that row's editor.
  QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(72, 5));
  QVERIFY(a->Editor()->hasFocus());
}

// Expands to a main function that creates the application object and runs the slots of
// WidgetsTest.
QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
