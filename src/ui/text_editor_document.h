// The document kind whose text lives in an editor with its own undo (the
// grammar editor): the modified flag and the history are the editor's, so
// typing, the editor's undo and the frame's Undo button are one history.
// The program supplies the file format through Load, Save and Clear; Editor
// is any editor with the usual calls (isModified, setModified,
// isUndoAvailable, isRedoAvailable, undo, redo), QsciScintilla among them.
#pragma once

#include "common/document.h"

namespace ludrix::ui {

template <class Editor>
class TextEditorDocument : public ludrix::Document {
 public:
  explicit TextEditorDocument(Editor* editor) : editor_(editor) {}

  bool Modified() const override { return editor_->isModified(); }
  void MarkSaved() override { editor_->setModified(false); }
  bool CanUndo() const override { return editor_->isUndoAvailable(); }
  bool CanRedo() const override { return editor_->isRedoAvailable(); }
  void Undo() override {
    editor_->undo();
    Changed();
  }
  void Redo() override {
    editor_->redo();
    Changed();
  }
  bool KeepsHistory() const override { return true; }

 protected:
  Editor* editor() const { return editor_; }

 private:
  Editor* editor_;
};

}  // namespace ludrix::ui
