// The Notepad window: a floating rich-text editor whose notes are saved
// with the project.  Its tool bar formats the selection (bold, italic,
// underline, the three alignments, bullet points, font and colour) and
// works the editor (copy, cut, paste, undo, and copying the whole notes).
// Copying puts the selection's plain text and the HTML of the whole notes
// on the clipboard, so pasting into a word processor keeps the layout.
#pragma once

#include <QColor>
#include <QFont>
#include <functional>
#include <optional>
#include <string>

#include "ui/dynamic_window.h"

class QAction;
class QTextEdit;
class QToolBar;

namespace ludrix::ui {

class TNotepadWindow : public ludrix::ui::TDynamicWindow {
  Q_OBJECT

 public:
  explicit TNotepadWindow(QWidget* parent = nullptr);

  // The notes as stored in a project, and back.  Loading starts a fresh
  // editor history and counts as unchanged.
  std::string RichText() const;
  void SetRichText(const std::string& text);
  void Clear();
  // Changed since the last load or SetUnmodified.
  bool IsModified() const;
  void SetUnmodified();

  // The HTML of the whole notes, with the lines of a 1200 pixel wide editor.
  std::string Html() const;

  // Tool bar commands.
  void ToggleBold();
  void ToggleItalic();
  void ToggleUnderline();
  void AlignLeft();
  void AlignCenter();
  void AlignRight();
  void ToggleBullet();
  void ChooseFont();
  void ChooseColor();
  void Copy();
  void Cut();
  void Paste();
  void Undo();
  void CopyAll();

  // Sets the check marks of the format buttons from the cursor position.
  void UpdateFormatButtons();

  QTextEdit* Editor() const { return editor_; }
  QToolBar* ToolBar() const { return tool_bar_; }
  QAction* BoldButton() const { return bold_; }
  QAction* ItalicButton() const { return italic_; }
  QAction* UnderlineButton() const { return underline_; }
  QAction* LeftButton() const { return left_; }
  QAction* CenterButton() const { return center_; }
  QAction* RightButton() const { return right_; }
  QAction* BulletButton() const { return bullet_; }

  // The font and colour dialogs; tests answer them directly.
  std::function<std::optional<QFont>(const QFont& current)> ask_font;
  std::function<std::optional<QColor>(const QColor& current)> ask_color;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetAlignment(Qt::Alignment alignment);
  void PutOnClipboard(const QString& plain, const std::string& html);

  QToolBar* tool_bar_ = nullptr;
  QTextEdit* editor_ = nullptr;
  QAction* bold_ = nullptr;
  QAction* italic_ = nullptr;
  QAction* underline_ = nullptr;
  QAction* left_ = nullptr;
  QAction* center_ = nullptr;
  QAction* right_ = nullptr;
  QAction* bullet_ = nullptr;
};

}  // namespace ludrix::ui
