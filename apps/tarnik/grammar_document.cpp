#include "grammar_document.h"

#include "common/atomic_file.h"
#include "tarnik_messages.h"

namespace tarnik {
namespace {

// A text file holds no NUL and no control characters other than tab, line
// feed, carriage return and form feed.
bool LooksLikeText(const std::string& data) {
  for (unsigned char c : data)
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') return false;
  return true;
}

}  // namespace

TGrammarDocument::TGrammarDocument(QsciScintilla* editor, const ludrix::TTextTable& texts)
    : TextEditorDocument(editor), texts_(texts) {}

// The editor is read-only while a parse runs; New and Open replace the text
// all the same (the parse's result is dropped then).
void TGrammarDocument::Clear() {
  editor()->setReadOnly(false);
  editor()->clear();
  editor()->setModified(false);
}

bool TGrammarDocument::Load(const std::string& path, std::string* notes, std::string* err) {
  std::string data;
  if (!ludrix::ReadWholeFile(path, &data, err)) return false;
  if (!LooksLikeText(data)) {
    *err = texts_.Text(kNotText);
    return false;
  }
  QString text = QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size()));
  if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(data.data(), data.size());
  text.remove('\r');
  editor()->setReadOnly(false);
  editor()->setText(text);
  editor()->setModified(false);
  notes->clear();
  return true;
}

bool TGrammarDocument::Save(const std::string& path, const std::string&, std::string* err) {
  return ludrix::WriteFileAtomically(path, editor()->text().toStdString(), err);
}

void TGrammarDocument::Replace(const std::string& text) {
  editor()->beginUndoAction();
  editor()->selectAll();
  editor()->replaceSelectedText(QString::fromStdString(text));
  editor()->endUndoAction();
  editor()->setCursorPosition(0, 0);
}

}  // namespace tarnik
