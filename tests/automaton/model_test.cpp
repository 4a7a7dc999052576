// The automaton model's editing rules: defaults of new records, removal by
// moving the last element, sorted and guarded alphabets, first-match
// look-ups, renaming, clean-ups, tokenizing and name markup.
#include <gtest/gtest.h>

#include "automaton/automaton.h"
#include "automaton/stored_size_layout.h"

namespace ludrix {
namespace {

// Collects the state names in storage order, so the assertions see the order that swap-removal
// leaves behind.
std::vector<std::string> Names(const TAutomaton& a) {
  std::vector<std::string> out;
  for (const auto& s : a.Automaton.States) out.push_back(s->Name);
  return out;
}

// Returns the symbol values of one alphabet in stored order, so tests can check how symbols are
// sorted and where equal symbols end up.
std::vector<std::string> Symbols(const std::vector<std::unique_ptr<AAlphabetItem>>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i->Value);
  return out;
}

// Flattens each condition to "Read/Write/TopOfStack/Output", so one string comparison covers all
// four fields; empty fields leave adjacent slashes, as in "a///".
std::vector<std::string> Reads(const ATransition& t) {
  std::vector<std::string> out;
  for (const auto& c : t.Conditions) out.push_back(c->Read + "/" + c->Write + "/" + c->TopOfStack + "/" + c->Output);
  return out;
}

TEST(AutomatonModel, NewRecordsGetTheirDefaults) {
  struct Case {
    const char* kind;
    const char* state_output;
    const char* write;
    const char* top;
    const char* output;
    bool vertical;
  };
  // Moore states default their output to "#" and Mealy conditions default theirs to "#". Both
  // pushdown kinds write "EPSILON" and expect "#" on top. The TM row expects the write to equal
  // the read "a". Mealy, both pushdown kinds and TM draw transition labels vertically.
  const Case cases[] = {
      {kKindDEA, "", "", "", "", false},        {kKindNEA, "", "", "", "", false},
      {kKindMOORE, "#", "", "", "", false},     {kKindMEALY, "", "", "", "#", true},
      {kKindDKA, "", "EPSILON", "#", "", true}, {kKindNKA, "", "EPSILON", "#", "", true},
      {kKindTM, "", "a", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TAutomaton a;
    a.SetKind(c.kind);
    // Both stack symbols are added for every kind, so the pushdown rows have the "#" that their
    // expected top of stack names.
    a.AddStackSymbol("A");
    a.AddStackSymbol("#");
    AStatement* s = a.AddState("s");
    EXPECT_EQ(s->Output, c.state_output);
    EXPECT_FALSE(s->Final);
    EXPECT_EQ(s->Layout.Radius, 30);
    EXPECT_EQ(s->Layout.Color, RGBColor(221, 221, 221));
    EXPECT_EQ(s->Layout.PenWidth, 1);
    EXPECT_EQ(s->Layout.FontSize, 10);
    EXPECT_EQ(s->Layout.Width, 30);
    // The state's font size is raised to 14 first; the expectations below show that the new
    // transition and condition take 14 from the state, not the default 10.
    s->Layout.FontSize = 14;
    ATransition* t = a.AddTransition(s, "u");
    EXPECT_EQ(t->Layout.DrawVertical, c.vertical);
    EXPECT_EQ(t->Layout.ArrowSize, "normal");
    EXPECT_EQ(t->Layout.FontSize, 14);
    EXPECT_EQ(t->Layout.Top, 0);
    EXPECT_EQ(t->Layout.Width, 20);
    ACondition* l = a.AddCondition(t, "a");
    EXPECT_EQ(l->Read, "a");
    EXPECT_EQ(l->Direction, 'N');
    EXPECT_EQ(l->Write, c.write);
    EXPECT_EQ(l->TopOfStack, c.top);
    EXPECT_EQ(l->Output, c.output);
    EXPECT_EQ(l->Layout.FontSize, 14);
  }
  // Comments are checked once outside the loop, on a fresh automaton of the default kind.
  TAutomaton a;
  AComment* c = a.AddComment("x");
  EXPECT_EQ(c->Layout.FontSize, 10);
  EXPECT_EQ(c->Layout.Width, 1);
}

TEST(AutomatonModel, DeletingMovesTheLastElementIntoTheSlot) {
  TAutomaton a;
  for (const char* n : {"a", "b", "c"}) a.AddState(n);
  a.Automaton.InitialState = "b";
  a.AddTransition(a.FindState("a"), "b");
  a.AddTransition(a.FindState("a"), "c");
  a.AddTransition(a.FindState("c"), "b");
  a.AddTransition(a.FindState("b"), "b");
  // The pointer is taken before the deletion so the test can later prove that the surviving record
  // is the same object, not a copy.
  ATransition* kept = a.FindTransition(a.FindState("a"), "c");
  // Deleting "b" also removes every transition into it: a→b, c→b and b's own loop. Only a→c
  // survives.
  EXPECT_TRUE(a.DeleteState("b"));
  EXPECT_EQ(Names(a), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(a.Automaton.InitialState, "a");  // the first remaining state
  ASSERT_EQ(a.FindState("a")->Transitions.size(), 1u);
  EXPECT_EQ(a.FindState("a")->Transitions[0].get(), kept);  // records keep their identity
  EXPECT_TRUE(a.FindState("c")->Transitions.empty());
  // A second deletion finds no state named "b" and reports false.
  EXPECT_FALSE(a.DeleteState("b"));
  a.DeleteState("a");
  a.DeleteState("c");
  EXPECT_EQ(a.Automaton.InitialState, "");

  TAutomaton m;
  for (const char* n : {"1", "2", "3", "4"}) m.AddState(n);
  m.DeleteState("2");
  // Worked case: "2" sits at index 1, so the last state "4" is moved into that slot. The result is
  // 1, 4, 3, not the order-preserving 1, 3, 4.
  EXPECT_EQ(Names(m), (std::vector<std::string>{"1", "4", "3"}));
  m.Automaton.InitialState = "3";
  // ClearStates reports whether anything was removed, so a second call on the now empty list
  // returns false.
  EXPECT_TRUE(m.ClearStates());
  EXPECT_EQ(m.Automaton.InitialState, "");
  EXPECT_FALSE(m.ClearStates());
  // An initial state that names no state is left as it is.
  m.AddState("x");
  m.Automaton.InitialState = "ghost";
  m.ClearStates();
  EXPECT_EQ(m.Automaton.InitialState, "ghost");
}

TEST(AutomatonModel, AlphabetsStaySortedAndGuarded) {
  RecordingPrompter prompter;
  TAutomaton a(prompter);
  a.SetKind(kKindTM);
  a.AddInputSymbol("b");
  a.AddInputSymbol("A");
  a.AddInputSymbol("a");
  // An empty symbol is rejected with nullptr, while a duplicate returns the record already stored.
  EXPECT_EQ(a.AddInputSymbol(""), nullptr);
  EXPECT_EQ(a.AddInputSymbol("b"), a.FindInputSymbol("b"));
  // "A" and "a" compare equal, and "a", added later, lands after "A"; equal symbols keep their
  // insertion order.
  EXPECT_EQ(Symbols(a.Automaton.Alphabet), (std::vector<std::string>{"A", "a", "b"}));
  EXPECT_EQ(Symbols(a.Automaton.StackAlphabet), (std::vector<std::string>{"A", "a", "b"}));  // tape gets them too
  EXPECT_FALSE(a.RenameInputSymbol("a", "z"));                                               // refused for TM
  // The refusal goes through the prompter given to the constructor, so the test can read the exact
  // message.
  EXPECT_EQ(a.AddStackSymbol("EPSILON"), nullptr);
  EXPECT_EQ(prompter.messages, std::vector<std::string>{"The value \"EPSILON\" is not allowed here!"});
  a.AddStackSymbol("epsilon");
  a.AddStackSymbol("Epsilon");
  a.AddStackSymbol("x");
  // Other spellings of epsilon are accepted. They sort after "x", and "epsilon" stays before
  // "Epsilon" because it was added first.
  EXPECT_EQ(Symbols(a.Automaton.StackAlphabet), (std::vector<std::string>{"A", "a", "b", "x", "epsilon", "Epsilon"}));
  // Although 'e' comes before 'x', every epsilon spelling sorts after ordinary symbols.
  EXPECT_LT(CompareAlphabetSymbols("x", "Epsilon"), 0);
  EXPECT_EQ(CompareAlphabetSymbols("A", "a"), 0);
  EXPECT_EQ(CompareAlphabetSymbols("EPSILON", "epsilon"), 0);
  EXPECT_LT(CompareAlphabetSymbols("B", "c"), 0);  // by lower-case forms, not bytes
  // A finite automaton keeps no stack alphabet, so switching to DEA empties it.
  a.SetKind(kKindDEA);
  EXPECT_TRUE(a.Automaton.StackAlphabet.empty());
  a.SetKind(kKindTM);  // a machine that becomes a Turing machine gets its input symbols on the tape
  EXPECT_EQ(Symbols(a.Automaton.StackAlphabet), (std::vector<std::string>{"A", "a", "b"}));
}

TEST(AutomatonModel, OppositeAndLoopTransitions) {
  RecordingPrompter prompter;
  TAutomaton a(prompter);
  AStatement* p = a.AddState("p");
  AStatement* q = a.AddState("q");
  p->Layout.Left = 100;
  q->Layout.Left = 200;
  ATransition* loop = a.AddTransition(p, "p");
  // A loop is drawn 120 above its state.
  EXPECT_EQ(loop->Layout.Top, -120);
  ATransition* pq = a.AddTransition(p, "q");
  // A lone transition p→q has Left 0; the opposite transition added next changes it.
  EXPECT_EQ(pq->Layout.Left, 0);
  ATransition* qp = a.AddTransition(q, "p");
  // Two states on one horizontal line: the curves bow above and below by 50.
  EXPECT_EQ(pq->Layout.Left, 1);
  EXPECT_EQ(pq->Layout.Top, -50);
  EXPECT_EQ(qp->Layout.Left, 1);
  EXPECT_EQ(qp->Layout.Top, 50);
  EXPECT_TRUE(prompter.messages.empty());
  // A second transition to the same target returns the existing record and tells the prompter,
  // instead of creating a new one.
  EXPECT_EQ(a.AddTransition(p, "q"), pq);
  EXPECT_EQ(prompter.messages, std::vector<std::string>{"You can only create one transition to each state!"});
  // A label on a curve within 2 pixels of its automatic shape recomputes
  // it; on a curve the user moved it does not.
  pq->Layout.Top = -52;
  // Worked case: -52 lies 2 from the automatic -50, so adding a label resets it to -50; -53 lies 3
  // away and is kept.
  a.AddCondition(pq, "a");
  EXPECT_EQ(pq->Layout.Top, -50);
  pq->Layout.Top = -53;
  a.AddCondition(pq, "b");
  EXPECT_EQ(pq->Layout.Top, -53);
}

TEST(AutomatonModel, LabelsStaySortedAndLookupsFindTheFirstMatch) {
  TAutomaton a;
  a.SetKind(kKindDKA);
  a.AddStackSymbol("#");
  a.AddStackSymbol("AB");
  a.AddStackSymbol("A");
  AStatement* s = a.AddState("s");
  ATransition* t = a.AddTransition(s, "s");
  ACondition* b = a.AddCondition(t, "b");
  ACondition* a1 = a.AddCondition(t, "a");
  a1->TopOfStack = "ABA";
  a1->Write = "";
  ACondition* a2 = a.AddCondition(t, "a");
  a2->Write = "X";
  a.SortConditions();
  // After sorting, a1 comes first and its empty write reads back as "EPSILON". Conditions with the
  // same read keep a1 before a2.
  EXPECT_EQ(Reads(*t), (std::vector<std::string>{"a/EPSILON/ABA/", "a/X/#/", "b/EPSILON/#/"}));
  EXPECT_EQ(a.FindCondition(t, "a"), a1);
  // The index is zero-based: 1 finds a2, and 2 runs past the matches and gives nullptr.
  EXPECT_EQ(a.FindNthCondition(t, "a", 1), a2);
  EXPECT_EQ(a.FindNthCondition(t, "a", 2), nullptr);
  EXPECT_EQ(a.FindPDACondition(t, "a", "AB", ""), a1);  // first stack token of "ABA" is "AB"
  // "ABA" splits into "AB" then "A" with the stack alphabet {#, AB, A}, so the single token "A"
  // does not match its first token.
  EXPECT_EQ(a.FindPDACondition(t, "a", "A", ""), nullptr);
  // An empty top of stack is not used as a filter here; the write "X" alone selects a2.
  EXPECT_EQ(a.FindPDACondition(t, "a", "", "X"), a2);
  // An empty read matches any read; a2 is the first condition with "#" on top, since a1's top
  // starts with "AB" and b sorts last.
  EXPECT_EQ(a.FindConditionByTop(t, "", "#"), a2);
  EXPECT_EQ(a.FindConditionByTop(t, "b", "#"), b);
  EXPECT_EQ(a.TransitionOfCondition(b), t);
  EXPECT_EQ(a.StateOfTransition(t), s);
  EXPECT_EQ(a.FindCondition(nullptr, "a"), nullptr);
  // Deleting by read removes only the first match, a1, which leaves a2 as the new first "a".
  EXPECT_TRUE(a.DeleteCondition(t, "a"));
  EXPECT_EQ(a.FindCondition(t, "a"), a2);
  // Deleting by pointer succeeds once; the record is gone after that, so a repeat returns false.
  EXPECT_TRUE(a.DeleteConditionItem(t, b));
  EXPECT_FALSE(a.DeleteConditionItem(t, b));

  TAutomaton m;
  m.SetKind(kKindTM);
  ATransition* u = m.AddTransition(m.AddState("s"), "s");
  m.AddCondition(u, "a")->Direction = 'L';
  ACondition* r = m.AddCondition(u, "a");
  r->Direction = 'R';
  r->Write = "b";
  m.SortConditions();
  // Either the direction or the write can select the condition. "N" matches neither L nor R, so
  // that lookup gives nullptr.
  EXPECT_EQ(m.FindTMCondition(u, "a", "R", ""), r);
  EXPECT_EQ(m.FindTMCondition(u, "a", "", "b"), r);
  EXPECT_EQ(m.FindTMCondition(u, "a", "N", ""), nullptr);
}

TEST(AutomatonModel, Renaming) {
  TAutomaton a;
  a.SetKind(kKindMEALY);
  a.AddInputSymbol("a");
  a.AddStackSymbol("o");
  AStatement* p = a.AddState("p");
  AStatement* q = a.AddState("q");
  a.Automaton.InitialState = "p";
  a.AddCondition(a.AddTransition(q, "p"), "a");
  a.AddCondition(a.AddTransition(p, "p"), "a");
  // RenameState returns the old name. It also moves the initial state and every transition target,
  // including the state's own loop.
  EXPECT_EQ(a.RenameState(p, "r"), "p");
  EXPECT_EQ(a.Automaton.InitialState, "r");
  EXPECT_EQ(q->Transitions[0]->Target, "r");
  EXPECT_EQ(p->Transitions[0]->Target, "r");
  EXPECT_FALSE(a.RenameInputSymbol("zz", "y"));
  EXPECT_TRUE(a.RenameInputSymbol("a", "b"));
  EXPECT_EQ(q->Transitions[0]->Conditions[0]->Read, "b");
  // In a Mealy machine the renamed stack symbol reaches each condition's Output. "o" no longer
  // exists afterwards, so renaming it again fails.
  EXPECT_TRUE(a.RenameStackSymbol("o", "out"));
  EXPECT_EQ(q->Transitions[0]->Conditions[0]->Output, "out");
  EXPECT_FALSE(a.RenameStackSymbol("o", "x"));
}

TEST(AutomatonModel, CleanUps) {
  TAutomaton a;
  a.SetKind(kKindNEA);
  a.AddInputSymbol("a");
  AStatement* s0 = a.AddState("q0");
  AStatement* s1 = a.AddState("");
  AStatement* s2 = a.AddState("q2");
  AStatement* s3 = a.AddState("");
  // Only the empty names are filled, each from its state's index (q1, q3). The initial state,
  // unset until now, reads "q1" afterwards.
  a.NameUnnamedStates();
  EXPECT_EQ(s1->Name, "q1");
  EXPECT_EQ(s3->Name, "q3");
  EXPECT_EQ(a.Automaton.InitialState, "q1");
  ATransition* loop = a.AddTransition(s0, "q0");
  a.AddCondition(loop, "EPSILON");
  ATransition* loop2 = a.AddTransition(s2, "q2");
  a.AddCondition(loop2, "EPSILON");
  a.AddCondition(loop2, "a");
  ATransition* t = a.AddTransition(s1, "q2");
  a.AddCondition(t, "a");
  a.AddCondition(t, "a")->Layout.Left = 1;
  a.AddCondition(t, "gone");
  a.AddCondition(t, "EPSILON");
  // Purging drops the unknown read "gone" and keeps "EPSILON" and both "a" records; "EPSILON"
  // sorts first.
  a.PurgeUnknownReads();
  EXPECT_EQ(Reads(*t), (std::vector<std::string>{"EPSILON///", "a///", "a///"}));
  // The two "a" conditions differ only in label position, yet one of them is removed.
  a.RemoveDuplicateReads();
  EXPECT_EQ(Reads(*t), (std::vector<std::string>{"EPSILON///", "a///"}));
  // An epsilon loop with nothing else on it disappears entirely, as on s0. A loop that also reads
  // "a" keeps just that read.
  a.RemoveEpsilonSelfLoops();
  EXPECT_TRUE(s0->Transitions.empty());
  ASSERT_EQ(s2->Transitions.size(), 1u);
  EXPECT_EQ(Reads(*s2->Transitions[0]), std::vector<std::string>{"a///"});
  // Pushdown automata keep their epsilon loops.
  a.SetKind(kKindDKA);
  a.AddCondition(a.AddTransition(s3, "q3"), "EPSILON");
  a.RemoveEpsilonSelfLoops();
  EXPECT_EQ(s3->Transitions.size(), 1u);
}

TEST(AutomatonModel, RandomInputSymbol) {
  TAutomaton a;
  // With an empty alphabet the result is empty; with one symbol it can only be that symbol.
  EXPECT_EQ(a.RandomInputSymbol(), "");
  a.AddInputSymbol("only");
  EXPECT_EQ(a.RandomInputSymbol(), "only");
}

TEST(AutomatonModel, Tokenizing) {
  TAutomaton a;
  a.AddInputSymbol("a");
  a.AddInputSymbol("ab");
  struct Case {
    const char* word;
    std::vector<std::string> tokens;
    const char* rest;
  };
  // Tokens are matched longest first, so "abab" gives "ab" twice. Blanks between tokens are
  // skipped. The rest is the text from the first place where no symbol fits, so "a b" leaves "b"
  // and "ac" leaves "c".
  const Case cases[] = {
      {"abab", {"ab", "ab", ""}, ""},
      {"ac", {"a", ""}, "c"},
      {"  a ab a  ", {"a", "ab", "a", ""}, ""},
      {"", {""}, ""},
      {"x", {""}, "x"},
      {"a b", {"a", ""}, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    std::string word = c.word;
    std::vector<std::string> tokens;
    // The empty token marks the end, which is why every expected list ends with "".
    for (;;) {
      tokens.push_back(a.NextInputToken(word));
      if (tokens.back().empty()) break;
    }
    EXPECT_EQ(tokens, c.tokens);
    // The word is fully consumed even when tokenizing stops early, as with "x".
    EXPECT_TRUE(word.empty());
    EXPECT_EQ(a.UntokenizableRest(c.word), c.rest);
  }
  TAutomaton tm;
  tm.SetKind(kKindTM);
  tm.AddInputSymbol("1");
  tm.AddStackSymbol("#");
  tm.AddStackSymbol("XY");
  tm.Automaton.InitialChar = "_";
  // For a TM the initial character "_" counts as readable in an input word, but the tape-only
  // symbol "#" does not.
  EXPECT_EQ(tm.UntokenizableRest("1_1"), "");
  EXPECT_EQ(tm.UntokenizableRest("1_#"), "#");
  // Stack tokens are counted from zero: "1XY#" splits into 1, XY, #, so index 1 is "XY" and index
  // 3 is past the end.
  EXPECT_EQ(tm.NthStackToken("1XY#", 1), "XY");
  EXPECT_EQ(tm.NthStackToken("1XY#", 3), "");
  // Worked case: "XY" at index 1 becomes "#", and the blank before it is dropped, giving "1# #1".
  // Replacing "1" at index 0 with itself leaves the text unchanged.
  EXPECT_EQ(tm.ReplaceNthStackToken("1 XY #1", "#", 1), "1# #1");
  EXPECT_EQ(tm.ReplaceNthStackToken("1XY", "1", 0), "1XY");
}

TEST(AutomatonModel, NameMarkup) {
  struct Case {
    const char* name;
    const char* plain;
    const char* html;
  };
  // "_" opens a subscript and "^" a superscript, each running to the end of the name, so marks
  // nest. A doubled "_" counts once. The trailing non-ASCII byte disappears from the plain form
  // but stays in the HTML form.
  const Case cases[] = {
      {"q_1", "q1", "q<sub>1</sub>"},
      {"a_b_c", "abc", "a<sub>b<sub>c</sub></sub>"},
      {"x^2_i", "x2i", "x<sup>2<sub>i</sub></sup>"},
      {"a__b", "ab", "a<sub>b</sub>"},
      {"plain", "plain", "plain"},
      {"q\xFF", "q", "q\xFF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainName(c.name), c.plain) << c.name;
    EXPECT_EQ(HtmlName(c.name), c.html) << c.name;
  }
}

TEST(AutomatonModel, ArrangementOfThreeStates) {
  TAutomaton a;
  AStatement* x = a.AddState("x");
  AStatement* init = a.AddState("init");
  AStatement* y = a.AddState("y");
  a.Automaton.InitialState = "init";
  a.AddTransition(x, "x");
  // The initial state is placed at (100,100) even though it was added second; the others follow in
  // their stored order at (200,100) and (200,200).
  a.ArrangeAll();
  EXPECT_EQ(std::make_pair(init->Layout.Left, init->Layout.Top), std::make_pair(100, 100));
  EXPECT_EQ(std::make_pair(x->Layout.Left, x->Layout.Top), std::make_pair(200, 100));
  EXPECT_EQ(std::make_pair(y->Layout.Left, y->Layout.Top), std::make_pair(200, 200));
  EXPECT_EQ(x->Transitions[0]->Layout.Top, -120);  // a loop in the top row stands above
  // Halves round to the even neighbour: 60.5 becomes 60, 61.5 becomes 62, and -0.5 becomes 0.
  EXPECT_EQ(RoundHalfEven(60.5), 60);
  EXPECT_EQ(RoundHalfEven(61.5), 62);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
}

}  // namespace
}  // namespace ludrix
