// Undo and redo across every kind of change the editor makes to an
// automaton: deleting states, transitions and labels, moving and restyling
// states, curves and labels, comments, simulation inputs, Moore and Mealy
// outputs, Turing and pushdown writes, names, alphabets and the notepad.
// A reference history keeps, for every version, the snapshot and a dump of
// every field the file keeps, written here field by field; after each undo
// or redo both must be those of the version the cursor points at.  The dump
// does not go through the snapshot writer, so a field the snapshot forgets
// shows as well as one the reader drops.
#include <gtest/gtest.h>

#include <algorithm>

#include "automaton/automaton.h"
#include "model_random.h"

namespace ludrix {
namespace {

std::string LayoutText(const ALayout& l) {
  return std::to_string(l.Left) + "," + std::to_string(l.Top) + " r" + std::to_string(l.Radius) + " c" +
         std::to_string(l.Color) + " p" + std::to_string(l.PenWidth) + "/" + std::to_string(l.PenColor) + " f" +
         std::to_string(l.FontSize) + "/" + std::to_string(l.FontColor) + " " + l.ArrowSize +
         (l.DrawVertical ? " vertical" : "");
}

// Every field the automaton document stores, in a fixed order; labels of a
// transition sorted, since the file keeps them in its own order.
std::string FullDump(const TAutomaton& a) {
  const AAutomaton& m = a.Automaton;
  const bool tm = a.IsKind(kKindTM), pushdown = a.IsPushdown(), moore = a.IsKind(kKindMOORE),
             mealy = a.IsKind(kKindMEALY);
  std::string out = m.Kind + " initial " + m.InitialState + " char " + m.InitialChar + "\nalphabet";
  for (const auto& i : m.Alphabet) out += " " + i->Value;
  out += "\nsecond";
  for (const auto& i : m.StackAlphabet) out += " " + i->Value;
  out += "\n";
  for (const auto& s : m.States) {
    out += "state " + s->Name + (s->Final ? " final" : "") + (moore ? " output " + s->Output : "") + " [" +
           LayoutText(s->Layout) + "]\n";
    for (const auto& t : s->Transitions) {
      out += "  to " + t->Target + " [" + LayoutText(t->Layout) + "]\n";
      std::vector<std::string> labels;
      for (const auto& c : t->Conditions) {
        std::string l = "    read " + c->Read;
        if (tm) l += " write " + c->Write + " move " + c->Direction;
        if (pushdown) l += " write " + c->Write + " top " + c->TopOfStack;
        if (mealy) l += " output " + c->Output;
        labels.push_back(l + " at " + std::to_string(c->Layout.Left) + "," + std::to_string(c->Layout.Top) + " f" +
                         std::to_string(c->Layout.FontColor) + "\n");
      }
      std::sort(labels.begin(), labels.end());
      for (const auto& l : labels) out += l;
    }
  }
  for (const auto& c : m.Comments)
    out += "comment " + c->Text + " at " + std::to_string(c->Layout.Left) + "," + std::to_string(c->Layout.Top) + " f" +
           std::to_string(c->Layout.FontSize) + "/" + std::to_string(c->Layout.FontColor) + "\n";
  for (const auto& w : a.SimulationInputs) out += "input " + w + "\n";
  return out + "notepad " + a.Notepad + "\n";
}

// Edits keep the kind and keep to what the file can express, as the
// editor does: unique state names, labels that their layout element
// identifies, non-empty writes and inputs.
class Editor {
 public:
  Editor(TAutomaton& a, testing::RandomAutomata& r) : a_(a), r_(r) {}

  void RandomEdit() {
    switch (r_.Int(0, 17)) {
      case 0: AddState(); break;
      case 1:
        if (AStatement* s = State()) a_.DeleteState(s->Name);
        break;
      case 2:
        if (AStatement* s = State()) {
          const std::string target = State()->Name;
          if (!a_.FindTransition(s, target)) a_.AddTransition(s, target);
        }
        break;
      case 3:
        if (ATransition* t = Transition()) a_.DeleteTransition(a_.StateOfTransition(t), t->Target);
        break;
      case 4: AddLabel(); break;
      case 5:
        if (ACondition* c = Label()) a_.DeleteConditionItem(a_.TransitionOfCondition(c), c);
        break;
      case 6:
        if (AStatement* s = State()) {
          s->Layout.Left = r_.Position();
          s->Layout.Top = r_.Position();
          if (r_.Chance(50)) s->Layout.Radius = r_.Int(1, 1000);
        }
        break;
      case 7:
        if (AStatement* s = State()) {
          s->Layout.Color = r_.Color();
          s->Layout.PenWidth = r_.Int(0, 9);
          s->Layout.PenColor = r_.Color();
          s->Layout.FontSize = r_.Int(6, 30);
          s->Layout.FontColor = r_.Color();
        }
        break;
      case 8: EditCurve(); break;
      case 9:
        if (ACondition* c = Label()) {
          c->Layout.Left = r_.Position();
          c->Layout.Top = r_.Position();
          c->Layout.FontColor = r_.Color();
        }
        break;
      case 10: EditComment(); break;
      case 11: EditInputs(); break;
      case 12: EditOutput(); break;
      case 13: EditWrite(); break;
      case 14:
        if (AStatement* s = State()) a_.RenameState(s, "r" + std::to_string(counter_++));
        break;
      case 15:
        if (AStatement* s = State()) {
          if (r_.Chance(50) && !a_.IsKind(kKindMOORE) && !a_.IsKind(kKindMEALY)) {
            s->Final = !s->Final;
          } else {
            a_.Automaton.InitialState = s->Name;
          }
        }
        if ((a_.IsKind(kKindTM) || a_.IsPushdown()) && r_.Chance(50)) a_.Automaton.InitialChar = r_.Text(2);
        break;
      case 16: EditAlphabets(); break;
      case 17: a_.Notepad = r_.Chance(30) ? "" : "note:" + r_.Text(10); break;
    }
  }

 private:
  AStatement* State() {
    auto& states = a_.Automaton.States;
    return states.empty() ? nullptr : states[static_cast<size_t>(r_.Int(0, int(states.size()) - 1))].get();
  }
  ATransition* Transition() {
    AStatement* s = State();
    if (!s || s->Transitions.empty()) return nullptr;
    return s->Transitions[static_cast<size_t>(r_.Int(0, int(s->Transitions.size()) - 1))].get();
  }
  ACondition* Label() {
    ATransition* t = Transition();
    if (!t || t->Conditions.empty()) return nullptr;
    return t->Conditions[static_cast<size_t>(r_.Int(0, int(t->Conditions.size()) - 1))].get();
  }
  std::vector<std::string> Symbols(const std::vector<std::unique_ptr<AAlphabetItem>>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i->Value);
    return out;
  }

  void AddState() {
    AStatement* s = a_.AddState("s" + std::to_string(counter_++));
    s->Layout.Left = r_.Int(0, 500);
    s->Layout.Top = r_.Int(0, 500);
    if (a_.IsKind(kKindMOORE)) s->Output = r_.Text(2);
  }

  // A label the layout element tells apart from the transition's others.
  void AddLabel() {
    ATransition* t = Transition();
    std::vector<std::string> reads = Symbols(a_.Automaton.Alphabet);
    if (!t || reads.empty() || a_.IsKind(kKindTM) || a_.IsPushdown()) return;
    const std::string read = r_.Pick(reads);
    if (a_.FindCondition(t, read)) return;
    ACondition* c = a_.AddCondition(t, read);
    if (a_.IsKind(kKindMEALY)) c->Output = r_.Text(2);
  }

  void EditCurve() {
    ATransition* t = Transition();
    if (!t) return;
    ALayout& l = t->Layout;
    l.Left = r_.Position();
    l.Top = r_.Position();
    l.PenWidth = r_.Int(0, 9);
    l.PenColor = r_.Color();
    l.FontSize = r_.Int(6, 30);
    l.FontColor = r_.Color();
    static const std::vector<std::string> arrows = {"very small", "small", "normal", "large", "very large", "none"};
    l.ArrowSize = r_.Pick(arrows);
    l.DrawVertical = r_.Chance(50);
  }

  void EditComment() {
    auto& comments = a_.Automaton.Comments;
    AComment* c = comments.empty() ? nullptr : comments[static_cast<size_t>(r_.Int(0, int(comments.size()) - 1))].get();
    switch (c ? r_.Int(0, 3) : 0) {
      case 0:
        c = a_.AddComment(r_.Text(8));
        c->Layout.Left = r_.Int(-50000, 50000);
        c->Layout.Top = r_.Int(-50000, 50000);
        break;
      case 1: a_.DeleteComment(c); break;
      case 2: c->Text = r_.Text(8); break;
      case 3:
        c->Layout.Left = r_.Int(-50000, 50000);
        c->Layout.Top = r_.Int(-50000, 50000);
        c->Layout.FontSize = r_.Int(1, 40);
        c->Layout.FontColor = r_.Color();
        break;
    }
  }

  void EditInputs() {
    auto& inputs = a_.SimulationInputs;
    if (inputs.empty() || r_.Chance(40)) {
      inputs.push_back(r_.Text(5));
    } else if (r_.Chance(50)) {
      inputs.erase(inputs.begin() + r_.Int(0, int(inputs.size()) - 1));
    } else {
      inputs[static_cast<size_t>(r_.Int(0, int(inputs.size()) - 1))] = r_.Text(5);
    }
  }

  void EditOutput() {
    if (a_.IsKind(kKindMOORE)) {
      if (AStatement* s = State()) s->Output = r_.Chance(20) ? "" : r_.Text(2);
    } else if (a_.IsKind(kKindMEALY)) {
      if (ACondition* c = Label()) c->Output = r_.Chance(20) ? "" : r_.Text(2);
    }
  }

  // A new write (and move or top of stack) unless another label of the
  // transition already has the same key.
  void EditWrite() {
    const bool tm = a_.IsKind(kKindTM), pushdown = a_.IsPushdown();
    if (!tm && !pushdown) return;
    ATransition* t = Transition();
    if (!t || t->Conditions.empty()) return;
    ACondition* c = t->Conditions[static_cast<size_t>(r_.Int(0, int(t->Conditions.size()) - 1))].get();
    const std::vector<std::string> tape = Symbols(a_.Automaton.StackAlphabet);
    const std::string write = tm && !tape.empty() ? r_.Pick(tape) : r_.Text(2);
    const char direction = tm ? "LRN"[r_.Int(0, 2)] : 'N';
    const std::string top = pushdown ? r_.Text(2) : "";
    for (const auto& other : t->Conditions) {
      if (other.get() == c || other->Read != c->Read || other->Write != write) continue;
      if (tm ? other->Direction == direction : other->TopOfStack == top) return;
    }
    c->Write = write;
    if (tm) c->Direction = direction;
    if (pushdown) c->TopOfStack = top;
  }

  void EditAlphabets() {
    if (a_.IsKind(kKindTM)) return;  // the tape alphabet follows the input alphabet
    const std::string symbol = r_.Text(2);
    if (r_.Chance(50)) {
      if (r_.Chance(50)) {
        a_.AddInputSymbol(symbol);
      } else if (!a_.Automaton.Alphabet.empty()) {
        a_.DeleteInputSymbol(r_.Pick(Symbols(a_.Automaton.Alphabet)));
      }
    } else if (!a_.IsKind(kKindDEA) && !a_.IsKind(kKindNEA)) {
      if (r_.Chance(50)) {
        a_.AddStackSymbol(symbol);
      } else if (!a_.Automaton.StackAlphabet.empty()) {
        a_.DeleteStackSymbol(r_.Pick(Symbols(a_.Automaton.StackAlphabet)));
      }
    }
    // A deletion moves the last symbol into the freed slot; the alphabet
    // picker shows and leaves the alphabets sorted.
    a_.SortAlphabets();
  }

  TAutomaton& a_;
  testing::RandomAutomata& r_;
  int counter_ = 0;
};

TEST(AutomatonUndoEditMix, EveryKindOfChangeUndoesAndRedoes) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing::RandomAutomata r(seed);
    TAutomaton a;
    r.Fill(a);
    // Start from what the file holds, so every version is one it can hold.
    ASSERT_TRUE(a.Restore(a.Snapshot()));
    Editor editor(a, r);
    struct Version {
      std::string snapshot, dump;
    };
    std::vector<Version> versions = {{a.Snapshot(), FullDump(a)}};
    size_t current = 0;
    for (int step = 0; step < 150; ++step) {
      const int what = r.Int(0, 9);
      if (what < 5) {
        a.RecordUndo();
        editor.RandomEdit();
        versions.resize(current + 1);
        versions.push_back({a.Snapshot(), FullDump(a)});
        ++current;
      } else if (what < 8) {
        a.Undo();
        if (current > 0) --current;
      } else {
        a.Redo();
        if (current + 1 < versions.size()) ++current;
      }
      ASSERT_EQ(FullDump(a), versions[current].dump) << "step " << step;
      ASSERT_EQ(a.Snapshot(), versions[current].snapshot) << "step " << step;
      ASSERT_EQ(a.CanUndo(), current > 0) << "step " << step;
      ASSERT_EQ(a.CanRedo(), current + 1 < versions.size()) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace ludrix
