// The T-diagram as the window's document: file name, modified flag and the
// undo history of whole-diagram snapshots (the diagram's file text without
// indentation).
//
// Moving an element or typing a label takes no snapshot, yet it changes
// the diagram; such changes raise the diagram's own Modified flag, so the
// document counts as modified when either the history left the saved
// state or the diagram changed since the last snapshot, save or restore.
#pragma once

#include <string>

#include "common/document.h"
#include "ostrel/tdiagram.h"

namespace ludrix::ostrel {

class DiagramDocument : public SnapshotDocument {
 public:
  // schema_path: "Ostrel.xsd" beside the program (checked when it exists).
  explicit DiagramDocument(std::string schema_path = {}) : schema_path_(std::move(schema_path)) {}

  TDiagram& Diagram() { return d_; }
  const TDiagram& Diagram() const { return d_; }

  // A diagram made from scratch: no elements, the 18 default languages,
  // IDs from 0, no history.
  void Clear() override;
  // A file that does not read leaves the diagram as it was.  The diagram
  // read gets a fresh language table, as after New.
  bool Load(const std::string& path, std::string* notes, std::string* err) override;
  bool Save(const std::string& path, const std::string& notes, std::string* err) override;
  bool Modified() const override { return SnapshotDocument::Modified() || d_.Modified; }
  void MarkSaved() override;

 protected:
  std::string TakeSnapshot() const override { return d_.Serialise(); }
  void RestoreSnapshot(const std::string& snapshot) override;

 private:
  void Recreate();

  std::string schema_path_;
  TDiagram d_;
};

}  // namespace ludrix::ostrel
