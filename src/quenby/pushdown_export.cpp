// The project's grammar as a nondeterministic pushdown automaton for the
// automaton editor: the classic top-down construction with three states.
// Start pushes the start rule above the bottom mark "$" and moves to Work;
// Work matches a token on the input against the same token on top of the
// stack, or replaces a rule on top of the stack by one of its right sides
// without reading; Work moves to the final state Halt when only "$" is
// left.  The ignore token never reaches the parser, so it is left out.
//
// Tokens appear as their terminal texts and rules as their names; a right
// side is pushed as the concatenation of its symbols, which the automaton
// editor splits again by its stack alphabet.  The records are filled
// directly, in the project's order, and written by the automaton writer in
// its as-built form: the editor has always received the alphabets and
// labels in this order, and the layout holds only what differs from the
// defaults (the three states in a row, the loop of Work drawn below it).
#include <memory>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "common/atomic_file.h"
#include "quenby/quenby_export.h"

namespace ludrix::quenby {
namespace {

constexpr char kNoRules[] = "No rules defined!";

void AddItem(std::vector<std::unique_ptr<AAlphabetItem>>& alphabet, const std::string& value) {
  alphabet.push_back(std::make_unique<AAlphabetItem>());
  alphabet.back()->Value = value;
}

// A label with the defaults AddCondition gives, appended without sorting.
void AddLabel(ATransition* t, const std::string& read, const std::string& top, const std::string& write) {
  auto c = std::make_unique<ACondition>();
  c->Read = read;
  c->TopOfStack = top;
  c->Write = write;
  c->Layout.FontSize = t->Layout.FontSize;
  c->Layout.FontColor = t->Layout.FontColor;
  t->Conditions.push_back(std::move(c));
}

AStatement* AddPlacedState(TAutomaton& a, const std::string& name, int left, bool final_state) {
  AStatement* s = a.AddState(name);
  s->Final = final_state;
  s->Layout.Left = left;
  s->Layout.Top = 100;
  s->Layout.Radius = 50;
  return s;
}

const AToken* TokenWithID(const TQuenby& q, std::int32_t id) {
  for (const auto& token : q.Scanner.Tokens)
    if (token->ID == id) return token.get();
  return nullptr;
}

std::string PushedText(const TQuenby& q, const ARightSide& side) {
  std::string pushed;
  for (const ARightSideItem& item : side.Items) {
    if (item.TokenRef >= 0) {
      if (const AToken* token = TokenWithID(q, item.TokenRef)) pushed += TerminalText(*token);
    } else {
      pushed += q.Parser.ItemName(item);
    }
  }
  return pushed.empty() ? std::string(kEpsilon) : pushed;
}

}  // namespace

bool BuildPushdownAutomaton(const TQuenby& q, TAutomaton& a, std::string* err) {
  if (q.Parser.Rules.empty()) {
    if (err) *err = kNoRules;
    return false;
  }
  a.ClearStates();
  a.ClearAlphabet();
  a.ClearStackAlphabet();
  a.ClearComments();
  a.Automaton.Kind = kKindNKA;
  std::vector<std::string> terminals;
  for (const auto& token : q.Scanner.Tokens)
    if (!IsIgnoreName(token->Name)) terminals.push_back(TerminalText(*token));
  for (const std::string& t : terminals) AddItem(a.Automaton.Alphabet, t);
  AddItem(a.Automaton.StackAlphabet, "$");
  for (const std::string& t : terminals) AddItem(a.Automaton.StackAlphabet, t);
  for (const auto& rule : q.Parser.Rules) AddItem(a.Automaton.StackAlphabet, rule->Name);

  AStatement* start = AddPlacedState(a, "Start", 150, false);
  AStatement* work = AddPlacedState(a, "Work", 350, false);
  AddPlacedState(a, "Halt", 550, true);
  AddLabel(a.AddTransition(start, "Work"), kEpsilon, "$", q.Parser.Rules.front()->Name + "$");
  AddLabel(a.AddTransition(work, "Halt"), kEpsilon, "$", kEpsilon);
  ATransition* loop = a.AddTransition(work, "Work");
  loop->Layout.Left = 0;
  loop->Layout.Top = 400;
  loop->Layout.DrawVertical = true;
  for (const std::string& t : terminals) AddLabel(loop, t, t, kEpsilon);
  for (const auto& rule : q.Parser.Rules)
    for (const auto& side : rule->RightSides) AddLabel(loop, kEpsilon, rule->Name, PushedText(q, *side));
  a.Automaton.InitialState = "Start";
  a.Automaton.InitialChar = "$";
  return true;
}

namespace {

AutomatonWriteOptions AsBuilt() {
  AutomatonWriteOptions options;
  options.as_built = true;
  return options;
}

}  // namespace

bool PushdownAutomatonText(const TQuenby& q, std::string* text, std::string* err) {
  TAutomaton a;
  if (!BuildPushdownAutomaton(q, a, err)) return false;
  TAutomatonXML xml(a);
  *text = xml.Text(AsBuilt());
  return true;
}

bool ExportPushdownAutomaton(const TQuenby& q, const std::string& file_name, std::string* err) {
  TAutomaton a;
  if (!BuildPushdownAutomaton(q, a, err)) return false;
  return SaveAutomatonFile(a, file_name, err, AsBuilt());
}

}  // namespace ludrix::quenby
