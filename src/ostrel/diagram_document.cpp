#include "ostrel/diagram_document.h"

namespace ludrix::ostrel {

void DiagramDocument::Recreate() {
  // No element refers to a language any more, so the table may start over.
  d_.Clear();
  d_.Languages = DefaultLanguages();
  d_.NextID = 0;
  d_.Changed();
}

void DiagramDocument::Clear() {
  Recreate();
  d_.Modified = false;
  ResetHistory();
}

bool DiagramDocument::Load(const std::string& path, std::string* notes, std::string* err) {
  if (notes) notes->clear();
  // Read once aside, so that a damaged file leaves everything as it was.
  TDiagram probe;
  std::string reason;
  if (!probe.Load(path, schema_path_, &reason)) {
    if (err) *err = reason;
    return false;
  }
  Recreate();
  if (!d_.Load(path, schema_path_, &reason)) {
    if (err) *err = reason;
    return false;
  }
  d_.Changed();
  d_.Modified = false;
  ResetHistory();
  return true;
}

bool DiagramDocument::Save(const std::string& path, const std::string&, std::string* err) {
  return d_.Save(path, err);
}

void DiagramDocument::MarkSaved() {
  SnapshotDocument::MarkSaved();
  d_.Modified = false;
}

void DiagramDocument::RestoreSnapshot(const std::string& snapshot) {
  d_.LoadFromText(snapshot, nullptr);
  d_.Changed();
  d_.Modified = false;
}

}  // namespace ludrix::ostrel
