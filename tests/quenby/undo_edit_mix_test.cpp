// Undo and redo of a Quenby project across every kind of change the editor
// makes: tokens and rules added, deleted, renamed, moved and recoloured,
// expressions, right sides and their items added, deleted and moved,
// semantic code, global code and the project settings.  A reference history
// keeps the serialised project and a dump of every field, written here
// (items by the name they refer to, since ids are handed out anew when a
// snapshot is read), so a field that the snapshot forgets shows as well as
// one that reading it drops.
#include <gtest/gtest.h>

#include <random>

#include "quenby/quenby.h"

namespace ludrix::quenby {
namespace {

// Writes every field as text, with items by name through ItemName and not by id, so the ids handed
// out anew when a snapshot is read cause no difference. Tokens and rules keep their order, so
// moves show.
std::string FullDump(TQuenby& q) {
  std::string out = "code " + q.CodeType + " parser " + q.ParserType + "\n";
  for (const auto& t : q.Scanner.Tokens)
    out += "token " + t->Name + " /" + t->Expression + "/ " + ColorText(t->Color) + "\n";
  for (const auto& r : q.Parser.Rules) {
    out += "rule " + r->Name + " " + ColorText(r->Color) + "\n";
    for (const auto& s : r->RightSides) {
      out += "  ->";
      for (const ARightSideItem& item : s->Items) out += " " + q.Parser.ItemName(item);
      out += "\n";
      for (const std::string& line : s->Code) out += "    | " + line + "\n";
    }
  }
  for (const std::string& line : q.Parser.GlobalCode) out += "global | " + line + "\n";
  return out;
}

// Each RandomEdit picks one of 16 kinds of change with equal chance. A kind does nothing when the
// list it needs is empty, and calls the model refuses leave the project as it was; the test
// records a version after every call all the same.
class Editor {
 public:
  Editor(TQuenby& q, unsigned seed) : q_(q), rng_(seed) {}

  void RandomEdit() {
    auto& tokens = q_.Scanner.Tokens;
    auto& rules = q_.Parser.Rules;
    switch (Int(0, 15)) {
      // A counter that only grows numbers every name, so no two generated names repeat.
      case 0: q_.Scanner.AddToken(Name("t"), Expression(), Color()); break;
      case 1:
        if (!tokens.empty()) q_.Scanner.DeleteToken(Token().ID);
        break;
      case 2:
        if (!tokens.empty()) q_.Scanner.RenameToken(Token().ID, Name("T"));
        break;
      case 3:
        if (!tokens.empty()) q_.Scanner.MoveToken(Token().ID, Int(0, 1) ? 1 : -1);
        break;
      case 4:
        if (!tokens.empty()) {
          AToken& t = Token();
          // Expression and colour are set on the field directly, not through a scanner call.
          if (Int(0, 1)) {
            t.Expression = Expression();
          } else {
            t.Color = Color();
          }
        }
        break;
      case 5:
        // A new rule gets one empty right side at once.
        if (ARule* r = q_.Parser.AddRule(Name("r"), Color())) q_.Parser.AddRightSide(*r);
        break;
      case 6:
        if (!rules.empty()) q_.Parser.DeleteRule(Rule().ID);
        break;
      case 7:
        if (!rules.empty()) {
          ARule& r = Rule();
          if (Int(0, 1)) {
            q_.Parser.RenameRule(r.ID, Name("R"));
          } else {
            r.Color = Color();
          }
        }
        break;
      case 8:
        if (!rules.empty()) q_.Parser.MoveRule(Rule().ID, Int(0, 1) ? 1 : -1);
        break;
      case 9:
        if (!rules.empty()) q_.Parser.AddRightSide(Rule());
        break;
      case 10:
        if (!rules.empty()) {
          ARule& r = Rule();
          if (!r.RightSides.empty()) q_.Parser.DeleteRightSide(r.ID, Index(r.RightSides));
        }
        break;
      case 11:
        if (!rules.empty()) {
          ARule& r = Rule();
          if (!r.RightSides.empty()) q_.Parser.MoveRightSide(r, Index(r.RightSides), Int(0, 1) ? 1 : -1);
        }
        break;
      case 12:
        if (ARightSide* s = Side()) {
          if (!tokens.empty() && Int(0, 1)) {
            q_.Parser.AddTokenItem(*s, Token().ID);
          } else {
            // Side() returned a right side, so the rule list is not empty and Rule() has something
            // to pick.
            q_.Parser.AddRuleItem(*s, Rule().ID);
          }
        }
        break;
      case 13:
        if (ARightSide* s = Side(); s && !s->Items.empty()) {
          if (Int(0, 1)) {
            q_.Parser.DeleteItem(*s, Index(s->Items));
          } else {
            q_.Parser.MoveItem(*s, Index(s->Items), Int(0, 1) ? 1 : -1);
          }
        }
        break;
      case 14:
        // Code() may return no lines, which clears the semantic code.
        if (ARightSide* s = Side()) s->Code = Code();
        break;
      case 15:
        switch (Int(0, 2)) {
          case 0: q_.Parser.GlobalCode = Code(); break;
          case 1: q_.CodeType = Pick({"Java", "C#", "Delphi", "Scheme"}); break;
          case 2: q_.ParserType = Pick({"LALR(1)", "LL(1)"}); break;
        }
        break;
    }
  }

 private:
  // Both bounds are included.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  template <typename T>
  size_t Index(const std::vector<T>& v) {
    // The vector must not be empty; every caller checks this first.
    return static_cast<size_t>(Int(0, static_cast<int>(v.size()) - 1));
  }
  std::string Pick(const std::vector<std::string>& v) { return v[Index(v)]; }
  std::string Name(const std::string& prefix) { return prefix + std::to_string(names_++); }
  TColor Color() { return static_cast<TColor>(Int(0, 0xFFFFFF)); }
  std::string Expression() { return Pick({"[a-z]+", "\\d+(\\.\\d*)?", "<|>|&", "\"[^\"]*\"", "\xC3\xA4+", "'x'"}); }
  std::vector<std::string> Code() {
    std::vector<std::string> lines;
    for (int n = Int(0, 3); n > 0; --n)
      lines.push_back(Pick({"$$ = $1 + $3;", "if (a < b && c) { x = \"y\"; }", "writeln('\xC3\xA4');", "(display $1)",
                            "return;"}));
    return lines;
  }
  AToken& Token() { return *q_.Scanner.Tokens[Index(q_.Scanner.Tokens)]; }
  ARule& Rule() { return *q_.Parser.Rules[Index(q_.Parser.Rules)]; }
  ARightSide* Side() {
    if (q_.Parser.Rules.empty()) return nullptr;
    ARule& r = Rule();
    // Returns nullptr when the chosen rule has no right sides, even if other rules have some.
    return r.RightSides.empty() ? nullptr : r.RightSides[Index(r.RightSides)].get();
  }

  TQuenby& q_;
  std::mt19937 rng_;
  int names_ = 0;
};

TEST(QuenbyUndoEditMix, EveryKindOfChangeUndoesAndRedoes) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SilentPrompter p;
    TQuenby q(p);
    q.NewProject();
    Editor editor(q, seed);
    std::mt19937 rng(seed * 7919);
    struct Version {
      std::string text, dump;
    };
    // Version 0 is the fresh project and the floor for undo.
    std::vector<Version> versions = {{q.Serialise(), FullDump(q)}};
    size_t current = 0;
    for (int step = 0; step < 150; ++step) {
      // Edits come up 5 times in 10, undo 3 times and redo 2 times, from a generator separate from
      // the editor's.
      const int what = static_cast<int>(rng() % 10);
      if (what < 5) {
        // The snapshot is taken before the edit, so Undo returns to the state recorded as
        // versions[current].
        q.PushSnapshot();
        editor.RandomEdit();
        // A new edit drops the redo tail. With [v0, v1, v2] and current at 1 after one undo, an
        // edit gives [v0, v1, v3] and current 2, so CanRedo turns false.
        versions.resize(current + 1);
        versions.push_back({q.Serialise(), FullDump(q)});
        ++current;
      } else if (what < 8) {
        // An undo with nothing to undo must leave the project as it is; current stays at 0.
        q.Undo();
        if (current > 0) --current;
      } else {
        q.Redo();
        if (current + 1 < versions.size()) ++current;
      }
      ASSERT_EQ(FullDump(q), versions[current].dump) << "step " << step;
      ASSERT_EQ(q.Serialise(), versions[current].text) << "step " << step;
      ASSERT_EQ(q.CanUndo(), current > 0) << "step " << step;
      ASSERT_EQ(q.CanRedo(), current + 1 < versions.size()) << "step " << step;
    }
  }
}

}  // namespace
}  // namespace ludrix::quenby
