// The Notepad window driven as a user drives it: formatting typed notes,
// saving them with the project and reading them back, the save question
// that typed notes raise, and what copy and cut put on the clipboard.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QtTest>

#include "ui/notepad_window.h"
#include "ui/rich_text_document.h"
#include "window_fixture.h"

using namespace kelvane;
using namespace ludrix::ui;
using ludrix::Answer;
using ludrix::RichAlignment;
using ludrix::RichLine;

namespace {

QTextEdit* EditorOf(Window& w) { return w.form->Notepad()->Editor(); }

void Type(QTextEdit* editor, const QString& text) { QTest::keyClicks(editor, text); }

// Selects the characters [from, to) of the document.
void Select(QTextEdit* editor, int from, int to) {
  QTextCursor c(editor->document());
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  editor->setTextCursor(c);
}

std::string PlainOf(const RichLine& line) {
  std::string s;
  for (const auto& c : line.chars) s += c.text;
  return s;
}

// Notes with every kind of formatting the tool bar gives, typed and
// formatted through the window's own commands.
void WriteFormattedNotes(TNotepadWindow* notepad) {
  QTextEdit* e = notepad->Editor();
  e->setFocus();
  Type(e, "Title");
  Select(e, 0, 5);
  notepad->ToggleBold();
  notepad->AlignCenter();
  QTest::keyClick(e, Qt::Key_End);
  QTest::keyClick(e, Qt::Key_Return);
  notepad->AlignLeft();
  notepad->ToggleBold();
  Type(e, "first point");
  notepad->ToggleBullet();
  QTest::keyClick(e, Qt::Key_Return);
  e->insertPlainText(QString::fromUtf8("zweiter Punkt: Grüße, łódź"));
  QTest::keyClick(e, Qt::Key_Return);
  notepad->ToggleBullet();  // the list ends here
  Type(e, "red and big");
  Select(e, e->document()->characterCount() - 1 - 7, e->document()->characterCount() - 1);
  notepad->ask_font = [](const QFont&) { return std::optional<QFont>(QFont("DejaVu Serif", 16)); };
  notepad->ChooseFont();
  notepad->ask_color = [](const QColor&) { return std::optional<QColor>(QColor(200, 0, 0)); };
  notepad->ChooseColor();
}

}  // namespace

class NotepadTest : public QObject {
  Q_OBJECT

 private slots:
  void toolBarButtonShowsAndHides();
  void formattingSurvivesSaveAndReopen();
  void typedNotesMakeTheProjectModified();
  void newClearsAndPlainTextNotesLoad();
  void formatButtonsFollowTheCursor();
  void copyAndCutPutTextAndHtml();
  void htmlLinesFollowTheWideEditor();
};

void NotepadTest::toolBarButtonShowsAndHides() {
  Window w;
  TNotepadWindow* notepad = w.form->Notepad();
  QVERIFY(!notepad->isVisible());
  w.form->NotepadButton()->trigger();
  QVERIFY(notepad->isVisible());
  QVERIFY(w.form->NotepadButton()->isChecked());
  QCOMPARE(notepad->pos(), QPoint(300, 200));
  // the window's own close button hides it; the tool bar follows on refresh
  notepad->CloseButton()->click();
  QVERIFY(!notepad->isVisible());
  QTRY_VERIFY(!w.form->NotepadButton()->isChecked());
}

void NotepadTest::formattingSurvivesSaveAndReopen() {
  QTemporaryDir dir;
  std::string path = dir.filePath("notes.xml").toStdString();
  std::vector<RichLine> before;
  {
    Window w;
    w.form->NotepadButton()->trigger();
    WriteFormattedNotes(w.form->Notepad());
    before = DocumentParagraphs(*EditorOf(w)->document());
    w.dialogs.save_answers.push_back(path);
    QVERIFY(w.form->SaveProject());
    QVERIFY(!w.form->Modified());
  }
  QFile file(QString::fromStdString(path));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll().contains("<NOTEPAD>{\\rtf1"));

  QCOMPARE(before.size(), size_t(4));
  QCOMPARE(PlainOf(before[0]), std::string("Title"));
  QVERIFY(before[0].chars[0].bold);
  QCOMPARE(before[0].alignment, RichAlignment::Center);
  QVERIFY(before[1].bullet && before[2].bullet && !before[3].bullet);
  QVERIFY(!before[1].chars[0].bold);
  QCOMPARE(before[3].chars.back().font, std::string("DejaVu Serif"));
  QCOMPARE(before[3].chars.back().size, 16);
  QCOMPARE(before[3].chars.back().color, ludrix::RGBColor(200, 0, 0));
  QCOMPARE(before[3].chars.front().size, 10);

  Window again;
  QVERIFY(again.form->OpenProject(path));
  QVERIFY(DocumentParagraphs(*EditorOf(again)->document()) == before);
  QVERIFY(!again.form->Modified());
  // the two bullet points are one list again
  QTextBlock second = EditorOf(again)->document()->begin().next();
  QVERIFY(second.textList() && second.textList() == second.next().textList());
}

void NotepadTest::typedNotesMakeTheProjectModified() {
  QTemporaryDir dir;
  std::string path = dir.filePath("a.xml").toStdString();
  Window w;
  w.dialogs.save_answers.push_back(path);
  QVERIFY(w.form->SaveProject());
  w.form->NotepadButton()->trigger();
  Type(EditorOf(w), "remember this");
  QVERIFY(w.form->Modified());
  QVERIFY(!w.form->UndoEnabled());  // notes have their own undo

  // closing asks; Yes saves the notes and closes
  w.prompter.answers.push_back(Answer::Yes);
  QVERIFY(w.form->close());
  QCOMPARE(w.prompter.questions.size(), size_t(1));
  Window again;
  QVERIFY(again.form->OpenProject(path));
  QCOMPARE(EditorOf(again)->toPlainText(), QString("remember this"));

  // the editor's undo back to the saved text counts as unchanged again
  Type(EditorOf(again), "!");
  QVERIFY(again.form->Modified());
  again.form->Notepad()->Undo();
  QVERIFY(!again.form->Modified());
  QVERIFY(again.form->close());
  QCOMPARE(again.prompter.questions.size(), size_t(0));
}

void NotepadTest::newClearsAndPlainTextNotesLoad() {
  QTemporaryDir dir;
  std::string path = dir.filePath("plain.xml").toStdString();
  {
    ludrix::TAutomaton a;
    a.AddState("q0");
    a.Notepad = "line one\r\nline two";
    std::string error;
    QVERIFY(ludrix::SaveAutomatonFile(a, path, &error));
  }
  Window w;
  QVERIFY(w.form->OpenProject(path));
  QCOMPARE(EditorOf(w)->toPlainText(), QString("line one\nline two"));
  w.prompter.answers.push_back(Answer::Yes);
  Type(EditorOf(w), "x");
  w.form->NewProject();  // typed notes ask before they are thrown away
  QCOMPARE(w.prompter.questions.size(), size_t(1));
  QVERIFY(EditorOf(w)->toPlainText().isEmpty());
  QVERIFY(!w.form->Modified());
  // an empty notepad writes no notes into the file
  std::string empty = dir.filePath("empty.xml").toStdString();
  w.dialogs.save_answers.push_back(empty);
  QVERIFY(w.form->SaveProject());
  QFile file(QString::fromStdString(empty));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(!file.readAll().contains("NOTEPAD"));
}

void NotepadTest::formatButtonsFollowTheCursor() {
  Window w;
  TNotepadWindow* notepad = w.form->Notepad();
  WriteFormattedNotes(notepad);
  QTextEdit* e = notepad->Editor();
  Select(e, 2, 2);  // inside the bold, centred title
  QVERIFY(notepad->BoldButton()->isChecked());
  QVERIFY(notepad->CenterButton()->isChecked());
  QVERIFY(!notepad->LeftButton()->isChecked());
  QVERIFY(!notepad->BulletButton()->isChecked());
  Select(e, 8, 8);  // inside the first bullet point
  QVERIFY(!notepad->BoldButton()->isChecked());
  QVERIFY(notepad->LeftButton()->isChecked());
  QVERIFY(notepad->BulletButton()->isChecked());
  // the bullet button takes a point out of its list again
  notepad->ToggleBullet();
  QVERIFY(!e->document()->begin().next().textList());
  QVERIFY(e->document()->begin().next().next().textList());
  notepad->ToggleItalic();
  notepad->ToggleUnderline();
  QVERIFY(notepad->ItalicButton()->isChecked() && notepad->UnderlineButton()->isChecked());
}

void NotepadTest::copyAndCutPutTextAndHtml() {
  Window w;
  TNotepadWindow* notepad = w.form->Notepad();
  QTextEdit* e = notepad->Editor();
  Type(e, "keep <this> note");
  Select(e, 5, 11);
  notepad->ToggleBold();
  QClipboard* clipboard = QApplication::clipboard();

  QTest::keySequence(e, QKeySequence::Copy);
  QCOMPARE(clipboard->mimeData()->text(), QString("<this>"));
  QString html = clipboard->mimeData()->html();
  QVERIFY2(html.contains("keep <b>&lt;this&gt;</b> note"), qPrintable(html));
  QVERIFY(html.startsWith("<font face=\""));

  notepad->Cut();
  QCOMPARE(e->toPlainText(), QString("keep  note"));
  QCOMPARE(clipboard->mimeData()->text(), QString("<this>"));
  QVERIFY(clipboard->mimeData()->html().contains("&lt;this&gt;"));  // the notes before the cut

  QTest::keySequence(e, QKeySequence::Undo);
  QCOMPARE(e->toPlainText(), QString("keep <this> note"));

  Select(e, 0, 0);
  notepad->CopyAll();
  QCOMPARE(clipboard->mimeData()->text(), QString("keep <this> note"));
}

void NotepadTest::htmlLinesFollowTheWideEditor() {
  QTextDocument document;
  document.setDefaultFont(QFont("Arial", 10));
  QString words;
  for (int i = 0; i < 120; ++i) words += QString("word%1 ").arg(i);
  std::vector<RichLine> paragraphs(3);
  for (QChar c : words.trimmed()) paragraphs[0].chars.push_back({QString(c).toStdString()});
  paragraphs[2].chars.push_back({"x"});
  FillDocument(document, paragraphs);
  QVERIFY(DocumentParagraphs(document) == paragraphs);

  std::vector<RichLine> lines = DocumentLines(document, 1200);
  // the long paragraph wraps, nothing is lost or doubled, the editor's own
  // layout is left alone
  QVERIFY(lines.size() > 3);
  std::string joined;
  for (size_t i = 0; i + 2 < lines.size(); ++i) joined += PlainOf(lines[i]);
  QCOMPARE(QString::fromStdString(joined), words.trimmed());
  QVERIFY(lines[lines.size() - 2].chars.empty());
  QCOMPARE(PlainOf(lines.back()), std::string("x"));
  QCOMPARE(document.textWidth(), -1.0);
}

QTEST_MAIN(NotepadTest)
#include "notepad_test.moc"
