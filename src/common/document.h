// Document: what a program's window edits, apart from the window.  It has
// a file name, a modified flag, reads and writes itself through its
// library's file format (the one door), keeps an undo history and tells
// its views when it changed.
//
// Two kinds of history exist in the suite.  A SnapshotDocument records the
// whole document before every change, as a text (the library's own file
// text or any other faithful dump), and undo puts that text back; this is
// the rule for automata, compiler projects and T-diagrams.  A document
// whose text lives in an editor with its own undo forwards the history
// calls to the editor instead (src/ui/text_editor_document.h).
//
// Failures come back as false with a message in *err; a failed Load leaves
// the document as it was.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ludrix {

class Document {
 public:
  virtual ~Document() = default;

  const std::string& FileName() const { return file_name_; }
  void SetFileName(const std::string& path) { file_name_ = path; }

  // New: the empty document.
  virtual void Clear() = 0;
  // Reads path; notes gets the project's notes (may stay empty).
  virtual bool Load(const std::string& path, std::string* notes, std::string* err) = 0;
  // Writes the document with the notes to path.  Only a successful save
  // marks the document unmodified.
  virtual bool Save(const std::string& path, const std::string& notes, std::string* err) = 0;

  virtual bool Modified() const = 0;
  virtual void MarkSaved() = 0;

  virtual bool CanUndo() const { return false; }
  virtual bool CanRedo() const { return false; }
  virtual void Undo() {}
  virtual void Redo() {}
  // False for a program that keeps no history (its undo buttons hide).
  virtual bool KeepsHistory() const { return false; }

  // The views listen here; the handle removes the listener again.
  int OnChange(std::function<void()> listener);
  void RemoveListener(int handle);
  // Called by the document (and by whoever edits its model in place).
  void Changed();

 private:
  std::string file_name_;
  std::map<int, std::function<void()>> listeners_;
  int next_handle_ = 1;
};

// A document whose history holds whole snapshots.  The derived class says
// how to take and restore one; Edit() brackets every change:
//
//   doc.Edit([&] { model.AddState(...); });
//
// records the snapshot before the change (dropping what Redo would have
// restored), runs it and tells the views.  The history keeps at most
// `limit` steps; the oldest go first.  The saved position makes Modified()
// exact across undo and redo: undoing back to the saved state is not a
// modification.
class SnapshotDocument : public Document {
 public:
  explicit SnapshotDocument(size_t limit = 200) : limit_(limit) {}

  void Edit(const std::function<void()>& change);
  // For changes made elsewhere: records the snapshot taken before them.
  void Record(std::string before);

  bool Modified() const override { return position_ != saved_; }
  void MarkSaved() override { saved_ = position_; }
  bool CanUndo() const override { return position_ > 0; }
  bool CanRedo() const override { return position_ < snapshots_.size(); }
  void Undo() override;
  void Redo() override;
  bool KeepsHistory() const override { return true; }
  // Forgets the history (after New and Open); the document counts as saved.
  void ResetHistory();
  size_t HistorySize() const { return snapshots_.size(); }

 protected:
  virtual std::string TakeSnapshot() const = 0;
  virtual void RestoreSnapshot(const std::string& snapshot) = 0;

 private:
  // snapshots_[i] is the state before step i; the current state is the
  // one after step position_ - 1.  While undone, redo_ holds the states
  // after the undone steps.
  std::vector<std::string> snapshots_;
  std::vector<std::string> redo_;
  size_t position_ = 0;
  // The position of the saved state; npos once it fell out of the history.
  size_t saved_ = 0;
  size_t limit_;
};

}  // namespace ludrix
