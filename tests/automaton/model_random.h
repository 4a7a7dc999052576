// Random automata of every kind for the round-trip and undo tests.  The
// generator builds them through the model's operations, the way the editor
// does, and keeps to what the file format can express: unique state names,
// one transition per target, labels that their layout element identifies,
// only the fields the kind uses, positions within the reader's range.
#pragma once

#include <random>
#include <string>

#include "automaton/automaton.h"

namespace ludrix::testing {

// Every choice comes from one engine seeded in the constructor, so the same seed rebuilds the same
// sequence of automata and a failing case can be reproduced.
class RandomAutomata {
 public:
  explicit RandomAutomata(unsigned seed) : random_(seed) {}

  // Both bounds are inclusive. A new distribution on each call keeps no state apart from the
  // engine.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  bool Chance(int percent) { return Int(1, 100) <= percent; }
  template <typename T>
  const T& Pick(const std::vector<T>& v) {
    // v must not be empty, since size 0 would ask for Int(0, -1). Every caller here passes a list
    // that is filled by construction or checked first.
    return v[static_cast<size_t>(Int(0, static_cast<int>(v.size()) - 1))];
  }

  // Text that exercises escaping and UTF-8, never empty.
  std::string Text(int max_length = 6) {
    static const std::vector<std::string> pieces = {"a",  "b",  "Z",  "0",  "_", "^",        "<",
                                                    ">",  "&",  "\"", "'",  " ", "\xC3\xA4", "\xE2\x82\xAC",
                                                    "\t", "\n", "\r", "x y"};
    std::string s;
    // There is at least one piece and at most max_length pieces. A piece can be several bytes, so
    // the byte length may exceed max_length.
    int n = Int(1, max_length);
    for (int i = 0; i < n; ++i) s += Pick(pieces);
    return s;
  }

  std::string Kind() {
    static const std::vector<std::string> kinds = {kKindDEA, kKindNEA, kKindMOORE, kKindMEALY,
                                                   kKindDKA, kKindNKA, kKindTM};
    return Pick(kinds);
  }

  TColor Color() { return Chance(30) ? 0 : static_cast<TColor>(Int(0, 0xFFFFFF)); }
  // Zero in about 30 percent of calls, otherwise within plus or minus 10000 on each axis.
  int32_t Position() { return Chance(30) ? 0 : Int(-10000, 10000); }

  void Fill(TAutomaton& a) {
    a.SetKind(Kind());
    // The flags below come from the kind the model reports after SetKind, not from the string that
    // was picked.
    const std::string kind = a.GetKind();
    bool tm = kind == kKindTM, pushdown = a.IsPushdown(), mealy = kind == kKindMEALY, moore = kind == kKindMOORE;
    int symbols = Int(0, 4);
    for (int i = 0; i < symbols; ++i) a.AddInputSymbol(Text(2));
    // Every kind except DEA and NEA gets up to three stack symbols, Moore and Mealy included.
    if (!(kind == kKindDEA || kind == kKindNEA)) {
      int stack = Int(0, 3);
      for (int i = 0; i < stack; ++i) a.AddStackSymbol(Text(2));
    }
    std::vector<std::string> stack_symbols;
    for (const auto& s : a.Automaton.StackAlphabet) stack_symbols.push_back(s->Value);
    // kEpsilon keeps the list of reads non-empty for Pick even with no input symbols. A TM may
    // also read its stack symbols.
    std::vector<std::string> reads = {kEpsilon};
    for (const auto& s : a.Automaton.Alphabet) reads.push_back(s->Value);
    if (tm) reads.insert(reads.end(), stack_symbols.begin(), stack_symbols.end());

    int states = Int(0, 7);
    std::vector<std::string> names;
    for (int i = 0; i < states; ++i) {
      // The index suffix keeps names unique even when Text repeats itself.
      std::string name = Chance(50) ? "q" + std::to_string(i) : Text(4) + std::to_string(i);
      names.push_back(name);
      AStatement* s = a.AddState(name);
      // Moore and Mealy states are never final. Only Moore states carry an Output.
      s->Final = !(moore || mealy) && Chance(40);
      if (moore && Chance(50)) s->Output = Text(2);
    }
    for (const auto& s : a.Automaton.States) {
      for (const auto& target : names) {
        // Each ordered pair of states, self-pairs included, gets at most one transition, with a
        // chance of 35 percent.
        if (!Chance(35)) continue;
        ATransition* t = a.AddTransition(s.get(), target);
        int labels = Int(0, 3);
        for (int k = 0; k < labels; ++k) {
          std::string read = Pick(reads);
          // The layout element names a label by read (and write, top or
          // direction for the kinds that use them): keep those unique.
          std::string write = tm ? (stack_symbols.empty() ? read : Pick(stack_symbols)) : pushdown ? Text(2) : "";
          char direction = tm ? "LRN"[Int(0, 2)] : 'N';
          std::string top = pushdown ? (stack_symbols.empty() || Chance(20) ? Text(2) : Pick(stack_symbols)) : "";
          bool clash = false;
          for (const auto& c : t->Conditions) {
            if (tm) {
              clash = clash || (c->Read == read && c->Write == write && c->Direction == direction);
            } else if (pushdown) {
              clash = clash || (c->Read == read && c->Write == write && c->TopOfStack == top);
            } else {
              clash = clash || c->Read == read;
            }
          }
          // A clashing label is skipped rather than drawn again, so a transition may end with
          // fewer labels than drawn, or with none.
          if (clash) continue;
          ACondition* c = a.AddCondition(t, read);
          if (tm) {
            c->Write = write;
            c->Direction = direction;
          }
          if (pushdown) {
            c->Write = write;
            c->TopOfStack = top;
          }
          // Mealy labels have an empty output in about 30 percent of cases.
          if (mealy) c->Output = Chance(70) ? Text(2) : "";
          if (Chance(40)) {
            c->Layout.Left = Position();
            c->Layout.Top = Position();
            c->Layout.FontColor = Color();
          }
        }
        if (Chance(60)) {
          t->Layout.Left = Position();
          t->Layout.Top = Position();
          // Pen width is 1 half the time, otherwise anything from 0 to 9, so zero widths occur
          // too.
          t->Layout.PenWidth = Chance(50) ? 1 : Int(0, 9);
          t->Layout.PenColor = Color();
          t->Layout.FontSize = Chance(50) ? 10 : Int(6, 30);
          t->Layout.FontColor = Color();
          static const std::vector<std::string> arrows = {"very small", "small",      "normal",
                                                          "large",      "very large", "none"};
          t->Layout.ArrowSize = Pick(arrows);
          t->Layout.DrawVertical = Chance(50);
        }
      }
      if (Chance(70)) {
        ALayout& l = s->Layout;
        l.Left = Position();
        l.Top = Position();
        // Radius is 30 half the time, otherwise anything from 1 to 1000.
        l.Radius = Chance(50) ? 30 : Int(1, 1000);
        l.Color = Chance(50) ? kDefaultStateColor : Color();
        l.PenWidth = Chance(50) ? 1 : Int(0, 9);
        l.PenColor = Color();
        l.FontSize = Chance(50) ? 10 : Int(6, 30);
        l.FontColor = Color();
      }
    }
    a.SortConditions();
    // With no states, or in about 20 percent of cases, InitialState is left as the model set it.
    if (!names.empty() && Chance(80)) a.Automaton.InitialState = Pick(names);
    // InitialChar is set only for TM and pushdown kinds, and is empty in about 20 percent of
    // those.
    if (tm || pushdown) a.Automaton.InitialChar = Chance(80) ? Text(2) : "";
    int comments = Chance(50) ? 0 : Int(1, 3);
    for (int i = 0; i < comments; ++i) {
      // About one comment in ten has empty text. Comment positions range over plus or minus 50000,
      // wider than Position gives.
      AComment* c = a.AddComment(Chance(10) ? "" : Text(8));
      c->Layout.Left = Int(-50000, 50000);
      c->Layout.Top = Int(-50000, 50000);
      c->Layout.FontSize = Int(1, 40);
      c->Layout.FontColor = Color();
    }
    int inputs = Chance(50) ? 0 : Int(1, 3);
    // Simulation inputs are pushed straight onto the model's list, not through an operation of the
    // model.
    for (int i = 0; i < inputs; ++i) a.SimulationInputs.push_back(Text(5));
    // A notepad of blanks alone reads back empty, like any blank text between elements.
    a.Notepad = Chance(50) ? "" : "note:" + Text(10);
  }

 private:
  std::mt19937 random_;
};

}  // namespace ludrix::testing
