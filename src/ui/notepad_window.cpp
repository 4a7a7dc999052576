// The Notepad window.  The editor is a plain QTextEdit; what it holds is
// turned into the project's stored string and the clipboard's HTML by the
// export library, through the paragraph form of rich_text_document.h.
//
// Copy and cut take the selection's text themselves instead of asking the
// clipboard after the editor's own copy: with nothing selected the editor
// leaves the clipboard alone, and the old clipboard text must not come
// back as the notes' plain text.
#include "ui/notepad_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

#include "export/rich_text_string.h"
#include "ui/rich_text_document.h"
#include "ui/tool_icons.h"

namespace ludrix::ui {
namespace {

// Checkable, so the button's check mark can mirror the format at the cursor; the object name lets
// tests find it.
QAction* FormatAction(QToolBar* bar, const QString& text, const QString& tip, const char* name) {
  QAction* a = bar->addAction(text);
  a->setToolTip(tip);
  a->setObjectName(name);
  a->setCheckable(true);
  return a;
}

}  // namespace

TNotepadWindow::TNotepadWindow(QWidget* parent) : TDynamicWindow(parent) {
  setObjectName("NotepadWindow");
  SetCaption("Notepad");
  SetColor(ludrix::kWhite);

  // The tool bar and the editor sit in the dynamic window's client area, and the editor takes all
  // spare height.
  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  tool_bar_ = new QToolBar(ClientArea());
  tool_bar_->setObjectName("NotepadToolBar");
  tool_bar_->setIconSize(QSize(16, 16));
  editor_ = new QTextEdit(ClientArea());
  editor_->setObjectName("NotepadEditor");
  // Arial 10 is the base that ChooseFont resolves unset text properties against.
  editor_->document()->setDefaultFont(QFont("Arial", 10));
  // The window filters the editor's key presses so that the copy and cut shortcuts go through Copy
  // and Cut.
  editor_->installEventFilter(this);
  layout->addWidget(tool_bar_);
  layout->addWidget(editor_, 1);

  bold_ = FormatAction(tool_bar_, "B", "Bold", "NotepadBold");
  QFont f = bold_->font();
  f.setBold(true);
  bold_->setFont(f);
  italic_ = FormatAction(tool_bar_, "I", "Italic", "NotepadItalic");
  f = italic_->font();
  f.setItalic(true);
  italic_->setFont(f);
  underline_ = FormatAction(tool_bar_, "U", "Underline", "NotepadUnderline");
  f = underline_->font();
  f.setUnderline(true);
  underline_->setFont(f);
  connect(bold_, &QAction::triggered, this, [this] { ToggleBold(); });
  connect(italic_, &QAction::triggered, this, [this] { ToggleItalic(); });
  connect(underline_, &QAction::triggered, this, [this] { ToggleUnderline(); });
  tool_bar_->addSeparator();

  left_ = FormatAction(tool_bar_, "Left", "Align left", "NotepadLeft");
  center_ = FormatAction(tool_bar_, "Center", "Center", "NotepadCenter");
  right_ = FormatAction(tool_bar_, "Right", "Align right", "NotepadRight");
  left_->setIcon(MakeToolIcon(ToolIcon::AlignLeft));
  center_->setIcon(MakeToolIcon(ToolIcon::AlignCenter));
  right_->setIcon(MakeToolIcon(ToolIcon::AlignRight));
  // The group makes the three alignment buttons exclusive, so checking one unchecks the other two.
  auto* alignments = new QActionGroup(this);
  for (QAction* a : {left_, center_, right_}) alignments->addAction(a);
  connect(left_, &QAction::triggered, this, [this] { AlignLeft(); });
  connect(center_, &QAction::triggered, this, [this] { AlignCenter(); });
  connect(right_, &QAction::triggered, this, [this] { AlignRight(); });
  bullet_ = FormatAction(tool_bar_, "Bullets", "Bullet points", "NotepadBullet");
  bullet_->setIcon(MakeToolIcon(ToolIcon::Bullets));
  connect(bullet_, &QAction::triggered, this, [this] { ToggleBullet(); });
  tool_bar_->addSeparator();

  QAction* font = tool_bar_->addAction("Font", this, [this] { ChooseFont(); });
  font->setObjectName("NotepadFont");
  font->setToolTip("Font of the selection");
  QAction* color = tool_bar_->addAction("Colour", this, [this] { ChooseColor(); });
  color->setObjectName("NotepadColor");
  color->setToolTip("Colour of the selection");
  tool_bar_->addSeparator();
  tool_bar_->addAction("Copy", this, [this] { Copy(); })->setObjectName("NotepadCopy");
  tool_bar_->addAction("Cut", this, [this] { Cut(); })->setObjectName("NotepadCut");
  tool_bar_->addAction("Paste", this, [this] { Paste(); })->setObjectName("NotepadPaste");
  tool_bar_->addAction("Undo", this, [this] { Undo(); })->setObjectName("NotepadUndo");
  QAction* all = tool_bar_->addAction("Copy All", this, [this] { CopyAll(); });
  all->setObjectName("NotepadCopyAll");
  all->setToolTip("Copy the whole notes as formatted text");

  // Both signals are needed: moving between paragraphs changes alignment and list membership,
  // which the character format signal alone does not report.
  connect(editor_, &QTextEdit::currentCharFormatChanged, this, [this] { UpdateFormatButtons(); });
  connect(editor_, &QTextEdit::cursorPositionChanged, this, [this] { UpdateFormatButtons(); });

  // These are the default dialogs. Replacing ask_font or ask_color changes what ChooseFont and
  // ChooseColor ask, and clearing either makes that command do nothing.
  ask_font = [this](const QFont& current) -> std::optional<QFont> {
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, current, this, "Font");
    if (!ok) return std::nullopt;
    return chosen;
  };
  ask_color = [this](const QColor& current) -> std::optional<QColor> {
    // QColorDialog returns an invalid colour on cancel, which becomes nullopt here.
    QColor chosen = QColorDialog::getColor(current, this, "Colour");
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
  UpdateFormatButtons();
}

// The document becomes paragraphs and then the stored string; SetRichText runs the same path
// backwards.
std::string TNotepadWindow::RichText() const {
  return ludrix::RichTextToString(DocumentParagraphs(*editor_->document()));
}

void TNotepadWindow::SetRichText(const std::string& text) {
  QTextDocument* document = editor_->document();
  // Undo is off while filling, which drops the old history and keeps the load itself from being
  // undoable. The document is then marked unchanged, so IsModified reports only edits made after
  // the load.
  document->setUndoRedoEnabled(false);
  FillDocument(*document, ludrix::StringToRichText(text));
  document->setUndoRedoEnabled(true);
  document->setModified(false);
  editor_->moveCursor(QTextCursor::Start);
  UpdateFormatButtons();
}

void TNotepadWindow::Clear() { SetRichText(std::string()); }

bool TNotepadWindow::IsModified() const { return editor_->document()->isModified(); }

void TNotepadWindow::SetUnmodified() { editor_->document()->setModified(false); }

std::string TNotepadWindow::Html() const { return ludrix::RichTextToHtml(DocumentLines(*editor_->document(), 1200)); }

void TNotepadWindow::ToggleBold() {
  QTextCharFormat format;
  // Weights from Bold up count as bold, so a Black run toggles to Normal and any lighter weight
  // toggles to Bold.
  format.setFontWeight(editor_->currentCharFormat().fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
  editor_->mergeCurrentCharFormat(format);
  UpdateFormatButtons();
}

void TNotepadWindow::ToggleItalic() {
  QTextCharFormat format;
  format.setFontItalic(!editor_->currentCharFormat().fontItalic());
  editor_->mergeCurrentCharFormat(format);
  UpdateFormatButtons();
}

void TNotepadWindow::ToggleUnderline() {
  QTextCharFormat format;
  format.setFontUnderline(!editor_->currentCharFormat().fontUnderline());
  editor_->mergeCurrentCharFormat(format);
  UpdateFormatButtons();
}

void TNotepadWindow::SetAlignment(Qt::Alignment alignment) {
  editor_->setAlignment(alignment);
  UpdateFormatButtons();
}

void TNotepadWindow::AlignLeft() { SetAlignment(Qt::AlignLeft); }
void TNotepadWindow::AlignCenter() { SetAlignment(Qt::AlignHCenter); }
void TNotepadWindow::AlignRight() { SetAlignment(Qt::AlignRight); }

void TNotepadWindow::ToggleBullet() {
  QTextCursor cursor = editor_->textCursor();
  QTextDocument* document = editor_->document();
  // One edit block, so the whole change undoes as a single step.
  cursor.beginEditBlock();
  // If the cursor's paragraph is in a list, every paragraph of the selection loses its bullet;
  // otherwise those paragraphs become a disc list.
  if (cursor.currentList()) {
    // every selected paragraph leaves its list
    QTextBlock block = document->findBlock(cursor.selectionStart());
    QTextBlock last = document->findBlock(cursor.selectionEnd());
    for (;; block = block.next()) {
      if (QTextList* list = block.textList()) {
        list->remove(block);
        QTextBlockFormat format = block.blockFormat();
        // The indent is set to 0 so each paragraph goes back to the margin once it is out of the
        // list.
        format.setIndent(0);
        QTextCursor(block).setBlockFormat(format);
      }
      if (!block.isValid() || block == last) break;
    }
  } else {
    QTextListFormat format;
    format.setStyle(QTextListFormat::ListDisc);
    cursor.createList(format);
  }
  cursor.endEditBlock();
  UpdateFormatButtons();
}

void TNotepadWindow::ChooseFont() {
  if (!ask_font) return;
  // The format is resolved against the default font, so properties the text never set appear in
  // the dialog as Arial 10.
  QFont current = editor_->currentCharFormat().font().resolve(editor_->document()->defaultFont());
  std::optional<QFont> chosen = ask_font(current);
  if (!chosen) return;
  QTextCharFormat format;
  // The chosen font is merged property by property, so the text keeps anything the dialog does not
  // set.
  format.setFontFamilies({chosen->family()});
  // A font sized in pixels has no point size (pointSizeF is -1), so 10 points is used instead.
  format.setFontPointSize(chosen->pointSizeF() > 0 ? chosen->pointSizeF() : 10);
  format.setFontWeight(chosen->bold() ? QFont::Bold : QFont::Normal);
  format.setFontItalic(chosen->italic());
  format.setFontUnderline(chosen->underline());
  editor_->mergeCurrentCharFormat(format);
  UpdateFormatButtons();
}

void TNotepadWindow::ChooseColor() {
  if (!ask_color) return;
  QBrush brush = editor_->currentCharFormat().foreground();
  // Text without its own colour has no brush, and the dialog then starts at black.
  std::optional<QColor> chosen = ask_color(brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color());
  if (!chosen) return;
  QTextCharFormat format;
  format.setForeground(*chosen);
  editor_->mergeCurrentCharFormat(format);
}

void TNotepadWindow::PutOnClipboard(const QString& plain, const std::string& html) {
  // The clipboard takes ownership of the mime data. An empty plain string adds no text format, so
  // only the HTML is put.
  auto* data = new QMimeData;
  if (!plain.isEmpty()) data->setText(plain);
  if (!html.empty()) data->setHtml(QString::fromStdString(html));
  QApplication::clipboard()->setMimeData(data);
}

void TNotepadWindow::Copy() {
  // The plain text is the selection only, while the HTML is always the whole notes.
  QString plain = editor_->textCursor().selection().toPlainText();
  PutOnClipboard(plain, Html());
}

void TNotepadWindow::Cut() {
  // The HTML is taken before the removal, so the clipboard's HTML still holds the cut text.
  std::string html = Html();
  QTextCursor cursor = editor_->textCursor();
  QString plain = cursor.selection().toPlainText();
  if (cursor.hasSelection()) {
    cursor.removeSelectedText();
    // Setting the edited cursor back leaves the editor's cursor where the removed text was.
    editor_->setTextCursor(cursor);
  }
  PutOnClipboard(plain, html);
}

// Pasting uses the editor's own handling of the clipboard's formats, unlike copy and cut.
void TNotepadWindow::Paste() { editor_->paste(); }

void TNotepadWindow::Undo() { editor_->undo(); }

// Puts the plain text of the whole notes alongside its HTML.
void TNotepadWindow::CopyAll() { PutOnClipboard(editor_->toPlainText(), Html()); }

void TNotepadWindow::UpdateFormatButtons() {
  QTextCharFormat format = editor_->currentCharFormat();
  // setChecked does not emit triggered, so refreshing the marks never runs the toggle commands.
  bold_->setChecked(format.fontWeight() >= QFont::Bold);
  italic_->setChecked(format.fontItalic());
  underline_->setChecked(format.fontUnderline());
  Qt::Alignment alignment = editor_->alignment() & Qt::AlignHorizontal_Mask;
  center_->setChecked(alignment & Qt::AlignHCenter);
  right_->setChecked(alignment & Qt::AlignRight);
  // Left is checked whenever neither centre nor right is set, so justified paragraphs also show as
  // left.
  left_->setChecked(!(alignment & (Qt::AlignHCenter | Qt::AlignRight)));
  bullet_->setChecked(editor_->textCursor().currentList() != nullptr);
}

bool TNotepadWindow::eventFilter(QObject* watched, QEvent* event) {
  // the keyboard's copy and cut take the same way as the buttons
  if (watched == editor_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning true swallows the key, so the editor's own copy or cut does not run as well.
    if (key->matches(QKeySequence::Copy)) {
      Copy();
      return true;
    }
    if (key->matches(QKeySequence::Cut)) {
      Cut();
      return true;
    }
  }
  // Every other event keeps its normal handling.
  return TDynamicWindow::eventFilter(watched, event);
}

}  // namespace ludrix::ui
