// The grammar project as the frame's document: the text of the grammar
// editor, read and written as a plain text file.  Its history is the
// editor's own undo, so typing, the editor's Ctrl+Z and the tool bar's
// Undo are one history, and the project counts as modified exactly when
// the editor says so.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <string>

#include "common/text_table.h"
#include "ui/text_editor_document.h"

namespace tarnik {

class TGrammarDocument : public ludrix::ui::TextEditorDocument<QsciScintilla> {
 public:
  // texts outlives the document (the window's table, for the refusal of a
  // file that is not text).
  TGrammarDocument(QsciScintilla* editor, const ludrix::TTextTable& texts);

  void Clear() override;
  // A file that is not text is refused and the editor keeps its text; text
  // that is not UTF-8 is read as Latin-1 (older grammar files).
  bool Load(const std::string& path, std::string* notes, std::string* err) override;
  // The grammar text alone: the project has no place for notes.
  bool Save(const std::string& path, const std::string& notes, std::string* err) override;
  // Replaces the whole text as one step of the editor's undo.
  void Replace(const std::string& text);

 private:
  const ludrix::TTextTable& texts_;
};

}  // namespace tarnik
