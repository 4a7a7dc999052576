// The snapshot history against a plain reference: a list of every state
// and an index into it, with the saved index, on random runs of edits,
// undos, redos and saves, also past the history's limit.  And the change
// listeners.
#include <gtest/gtest.h>

#include <random>

#include "common/document.h"

namespace ludrix {
namespace {

// Each snapshot is the whole text. Load always fails and Save always succeeds, so only the history
// is exercised here. Clear empties the text and resets the history.
class WordDocument : public SnapshotDocument {
 public:
  explicit WordDocument(size_t limit) : SnapshotDocument(limit) {}
  std::string text;
  void Clear() override {
    text.clear();
    // Without this reset the test at the end of the listener test would still see an undo step and
    // a modified document after Clear.
    ResetHistory();
  }
  bool Load(const std::string&, std::string*, std::string*) override { return false; }
  bool Save(const std::string&, const std::string&, std::string*) override { return true; }

 protected:
  std::string TakeSnapshot() const override { return text; }
  void RestoreSnapshot(const std::string& s) override { text = s; }
};

// The reference keeps every state ever reached in one list. "at" is the current index, "saved" the
// index last marked saved, and "first" the oldest index undo may go back to. Limit 3 makes the
// history overflow within a run; limit 1000 never does.
TEST(SnapshotDocument, AgreesWithAListOfStates) {
  std::mt19937 rng(26);
  for (size_t limit : {size_t(3), size_t(1000)}) {
    for (int run = 0; run < 200; ++run) {
      WordDocument doc(limit);
      std::vector<std::string> states{""};
      size_t at = 0, saved = 0, first = 0;  // first: the oldest state undo reaches
      for (int step = 0; step < 40; ++step) {
        switch (rng() % 5) {
          case 0:
          case 1: {
            char c = static_cast<char>('a' + rng() % 3);
            doc.Edit([&] { doc.text.push_back(c); });
            // An edit after undos drops the states ahead of "at", which is why CanRedo must then
            // be false.
            states.resize(at + 1);
            states.push_back(states[at] + c);
            ++at;
            // After the increment, saved >= at means the saved state was one of the dropped redo
            // states. npos then matches no index, so the document stays modified until the next
            // save.
            if (saved >= at) saved = std::string::npos;
            // With limit 3, after "", a, ab, abc, abcd (at 4), first becomes 1, so undo stops at
            // "a". Indices stay absolute, so "saved" needs no shifting.
            if (at - first > limit) ++first;
            break;
          }
          case 2:
            EXPECT_EQ(doc.CanUndo(), at > first);
            doc.Undo();
            if (at > first) --at;
            break;
          case 3:
            EXPECT_EQ(doc.CanRedo(), at + 1 < states.size());
            doc.Redo();
            if (at + 1 < states.size()) ++at;
            break;
          case 4:
            doc.MarkSaved();
            saved = at;
            break;
        }
        ASSERT_EQ(doc.text, states[at]) << "run " << run << " step " << step;
        ASSERT_EQ(doc.Modified(), at != saved) << "run " << run << " step " << step;
      }
    }
  }
}

// Edit, Undo and Redo notify once each, so heard reaches 3.
TEST(Document, ListenersHearEveryChangeAndCanLeave) {
  WordDocument doc(10);
  int heard = 0, other = 0;
  int handle = doc.OnChange([&] { ++heard; });
  int self = 0;
  self = doc.OnChange([&] {
    ++other;
    // The second listener removes itself while it is being called. other staying 1 shows it is not
    // called again, and that removing it mid-notification does not stop the others.
    doc.RemoveListener(self);
  });
  doc.Edit([&] { doc.text = "x"; });
  doc.Undo();
  doc.Redo();
  EXPECT_EQ(heard, 3);
  EXPECT_EQ(other, 1);
  doc.RemoveListener(handle);
  // The removed listener is not called for this undo, so heard stays 3.
  doc.Undo();
  EXPECT_EQ(heard, 3);
  EXPECT_TRUE(doc.KeepsHistory());
  doc.Clear();
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.Modified());
}

}  // namespace
}  // namespace ludrix
