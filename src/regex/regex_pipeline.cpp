// The expression pipeline.  TRE builds the epsilon automaton, which is kept
// for its own drawing; a deep copy of its records is transformed stage by
// stage.  On the way to the minimal automaton neither the automaton
// without epsilon moves nor the deterministic one is shown, so the first
// stays cells of integers and the second an integer table
// (deterministic_table.h) that ends in exactly the records the
// transformations would leave: a long expression's automaton without
// epsilon moves has a million transitions, its minimal one a few.  The minimal automaton is shown as an NEA
// without its trap state, with the states renamed q_0, q_1, ... in stored
// order, since the subset names mean nothing to the reader of the picture.
#include "regex/regex_pipeline.h"

#include "automaton/automaton_transformation.h"
#include "automaton/deterministic_table.h"
#include "regex/regular_expression.h"

#include <unordered_map>

namespace ludrix {
namespace {

// Names the states q_0, q_1, ... in stored order.  All names change in one
// pass over the transitions: renaming one state at a time would scan every
// transition per state, and a state already called q_k would have the moves
// of an earlier state renamed to q_k follow it to its new name.
void NumberStates(TAutomaton& automaton) {
  std::unordered_map<std::string, std::string> names;
  auto& states = automaton.Automaton.States;
  for (size_t i = 0; i < states.size(); ++i) names.emplace(states[i]->Name, "q_" + std::to_string(i));
  auto renamed = [&names](std::string& name) {
    if (auto it = names.find(name); it != names.end()) name = it->second;
  };
  renamed(automaton.Automaton.InitialState);
  for (const auto& state : states) {
    for (const auto& transition : state->Transitions) renamed(transition->Target);
  }
  for (const auto& state : states) renamed(state->Name);
}

// Replaces the records by the minimal automaton of the table: the states
// in the table's stored order, already named q_0, q_1, ... as NumberStates
// would name them, with what Determinize and the pipeline leave in the
// automaton's other fields.  The records are made directly, with the
// values AddState, AddTransition and AddCondition give a deterministic
// automaton whose states all stand at the origin (where no transition is
// bowed) and with the labels in the order the table keeps, the model's
// label order; going through those operations would look every name up
// twice more per transition.
void TakeMinimalTable(TAutomaton& result, const DeterministicTable& table) {
  AAutomaton& src = result.Automaton;
  const size_t count = table.order.size();
  std::vector<int> position(table.moves.size(), -1);
  for (size_t k = 0; k < count; ++k) position[table.order[k]] = static_cast<int>(k);
  std::vector<std::string> names(count);
  for (size_t k = 0; k < count; ++k) names[k] = "q_" + std::to_string(k);
  TAutomaton d(result.GetPrompter());
  d.BeginBulkLoad();
  for (const auto& item : src.Alphabet) d.AddInputSymbol(item->Value);
  d.EndBulkLoad();
  std::vector<std::unique_ptr<AStatement>> states;
  states.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    auto st = std::make_unique<AStatement>();
    st->Name = names[k];
    st->Final = table.final[table.order[k]] != 0;
    ALayout& l = st->Layout;
    l.Radius = 30;
    l.Color = kDefaultStateColor;
    l.PenWidth = 1;
    l.FontSize = 10;
    l.Width = 30;
    l.Height = 30;
    const auto& moves = table.moves[table.order[k]];
    st->Transitions.reserve(moves.size());
    for (const auto& move : moves) {
      auto t = std::make_unique<ATransition>();
      const int target = position[move.target];
      t->Target = names[target];
      ALayout& tl = t->Layout;
      tl.Top = target == static_cast<int>(k) ? -4 * l.Radius : 0;
      tl.Radius = 20;
      tl.Width = 20;
      tl.Height = 20;
      tl.FontSize = l.FontSize;
      tl.FontColor = l.FontColor;
      tl.PenWidth = 1;
      tl.ArrowSize = "normal";
      tl.DrawVertical = false;
      t->Conditions.reserve(move.symbols.size());
      for (int a : move.symbols) {
        auto c = std::make_unique<ACondition>();
        c->Read = src.Alphabet[a]->Value;
        c->Direction = 'N';
        c->Layout.FontSize = tl.FontSize;
        c->Layout.FontColor = tl.FontColor;
        t->Conditions.push_back(std::move(c));
      }
      st->Transitions.push_back(std::move(t));
    }
    states.push_back(std::move(st));
  }
  src.Kind = kKindNEA;
  src.Alphabet = std::move(d.Automaton.Alphabet);
  src.StackAlphabet.clear();
  src.States = std::move(states);
  src.Comments.clear();
  src.InitialState = table.initial >= 0 ? names[position[table.initial]] : "";
  src.InitialChar.clear();
}

// Arranges the states for drawing.  The arrangement looks targets up by
// name for every transition; the bulk indexes make that a hash look-up
// instead of a scan over all states.  It adds no state, move or label, so
// ending the bulk load sorts nothing.
void Arrange(TAutomaton& automaton) {
  automaton.BeginBulkLoad();
  automaton.ArrangeAll();
  automaton.EndBulkLoad();
}

}  // namespace

bool RegexPipeline::Run(const std::string& expression, const std::vector<std::string>& alphabet, RegexStage last,
                        TAutomaton& epsilon_automaton, TAutomaton& result, std::string* error) {
  too_large = false;
  auto fail = [error](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  auto cancelled = [this] { return cancel && cancel->load(); };
  auto step = [this](const char* text, int n) {
    if (progress) progress(text, n);
  };
  TRE tree;
  tree.Parse(expression, alphabet);
  if (!tree.Valid()) return fail("invalid regular expression: " + expression);
  step(kProgressEpsilonAutomaton, 1);
  // The way to the minimal stage reads the epsilon automaton as positions;
  // a caller that does not keep its records gets none made.
  const bool by_positions = last == RegexStage::Minimal && !builds_every_stage;
  const bool without_records = by_positions && !keeps_epsilon_automaton;
  FlatAutomaton flat;
  if (without_records) {
    flat = tree.BuildFlatAutomaton();
  } else {
    tree.BuildAutomaton(epsilon_automaton);
  }
  if (last == RegexStage::Epsilon) {
    // Only the records: the result keeps its own notepad and inputs.
    result.Automaton = CopyAutomaton(epsilon_automaton.Automaton);
    return true;
  }
  // What a stage that stops early leaves in result: the epsilon automaton.
  auto stop = [&](const std::string& message) {
    if (without_records) tree.BuildAutomaton(epsilon_automaton);
    result.Automaton = CopyAutomaton(epsilon_automaton.Automaton);
    return fail(message);
  };
  const size_t state_count =
      without_records ? static_cast<size_t>(flat.StateCount()) : epsilon_automaton.Automaton.States.size();
  if (epsilon_state_limit != 0 && state_count > epsilon_state_limit) {
    too_large = true;
    return stop(kMessageTooManyStatements);
  }
  if (cancelled()) return stop(kMessageCancelled);
  step(kProgressWithoutEpsilon, 2);
  std::string budget;
  if (by_positions) {
    // Neither the automaton without epsilon moves nor the deterministic one
    // is shown: the first stays cells, the second a table, both read off
    // the epsilon automaton's positions.
    if (!without_records) flat = Flatten(epsilon_automaton.Automaton);
    const MoveCells cells = EpsilonFreeCells(flat, removal_progress);
    DeterministicTable table;
    if (!cells.final.empty()) {
      if (cancelled()) return stop(kMessageCancelled);
      step(kProgressDeterministic, 3);
      if (!BuildDeterministicTable(flat, cells, state_budget, &table, &budget)) {
        too_large = true;
        return stop(budget);
      }
    }
    if (!table.order.empty()) {
      if (cancelled()) return stop(kMessageCancelled);
      step(kProgressMinimal, 4);
      MinimizeTable(table);
      DeleteTrap(table);
      AAutomaton& r = result.Automaton;
      r = AAutomaton();
      r.Layout = epsilon_automaton.Automaton.Layout;
      for (const std::string& symbol : flat.symbols) {
        r.Alphabet.push_back(std::make_unique<AAlphabetItem>());
        r.Alphabet.back()->Value = symbol;
      }
      TakeMinimalTable(result, table);
      Arrange(result);
      return true;
    }
    if (without_records) tree.BuildAutomaton(epsilon_automaton);
  }
  result.Automaton = CopyAutomaton(epsilon_automaton.Automaton);
  TAutomatonTransformation transformation(result);
  transformation.SetProgress(removal_progress);
  transformation.SetStateBudget(state_budget);
  transformation.RemoveEpsilon();
  if (last == RegexStage::WithoutEpsilon) {
    Arrange(result);
    return true;
  }
  if (cancelled()) return fail(kMessageCancelled);
  step(kProgressDeterministic, 3);
  if (!transformation.Determinize(&budget)) {
    too_large = true;
    return fail(budget);
  }
  if (last == RegexStage::Deterministic) {
    Arrange(result);
    return true;
  }
  if (cancelled()) return fail(kMessageCancelled);
  step(kProgressMinimal, 4);
  transformation.Minimize();
  result.Automaton.Kind = kKindNEA;
  result.DeleteState("Trap");
  NumberStates(result);
  Arrange(result);
  return true;
}

}  // namespace ludrix
