#include "common/document.h"

namespace ludrix {

int Document::OnChange(std::function<void()> listener) {
  listeners_[next_handle_] = std::move(listener);
  return next_handle_++;
}

void Document::RemoveListener(int handle) { listeners_.erase(handle); }

void Document::Changed() {
  // A listener may remove itself (or another) while being told.
  std::vector<int> handles;
  for (const auto& [handle, listener] : listeners_) handles.push_back(handle);
  for (int handle : handles) {
    auto it = listeners_.find(handle);
    if (it != listeners_.end() && it->second) it->second();
  }
}

void SnapshotDocument::Edit(const std::function<void()>& change) {
  Record(TakeSnapshot());
  change();
  Changed();
}

void SnapshotDocument::Record(std::string before) {
  snapshots_.resize(position_);
  redo_.clear();
  if (saved_ != std::string::npos && saved_ > position_) saved_ = std::string::npos;
  snapshots_.push_back(std::move(before));
  ++position_;
  if (snapshots_.size() > limit_) {
    snapshots_.erase(snapshots_.begin());
    --position_;
    saved_ = saved_ == 0 || saved_ == std::string::npos ? std::string::npos : saved_ - 1;
  }
}

void SnapshotDocument::Undo() {
  if (!CanUndo()) return;
  // The state being left goes to the redo stack; the snapshot before the
  // step stays in its slot so that Redo can step forward again.
  redo_.push_back(TakeSnapshot());
  --position_;
  RestoreSnapshot(snapshots_[position_]);
  Changed();
}

void SnapshotDocument::Redo() {
  if (!CanRedo() || redo_.empty()) return;
  std::string after = std::move(redo_.back());
  redo_.pop_back();
  ++position_;
  RestoreSnapshot(after);
  Changed();
}

void SnapshotDocument::ResetHistory() {
  snapshots_.clear();
  redo_.clear();
  position_ = saved_ = 0;
}

}  // namespace ludrix
