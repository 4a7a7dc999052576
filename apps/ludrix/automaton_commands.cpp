// "ludrix automaton info" and "ludrix automaton save": read an automaton
// file (".jff" through the JFLAP import, anything else as automaton XML)
// and describe it or write it back exactly as Kelvane saves it.
#include <sstream>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "command.h"

namespace ludrix::cli {
namespace {

// Values are joined by single spaces in list order, for example items "a" and "b" give "a b"; an
// empty list gives an empty string, so the printed line ends right after its colon.
std::string Joined(const std::vector<std::unique_ptr<AAlphabetItem>>& items) {
  std::string out;
  for (const auto& i : items) out += (out.empty() ? "" : " ") + i->Value;
  return out;
}

// Counts are summed over all states: a transition with labels a and b adds one to transitions and
// two to labels; final states are listed in the order of States.
int Info(CommandContext& c) {
  TAutomaton a(c.prompter);
  std::string err;
  if (!LoadAutomatonFile(c.args.Operand(0), a, &err)) return c.Fail(err);
  const AAutomaton& m = a.Automaton;
  size_t transitions = 0, labels = 0;
  std::string finals;
  for (const auto& s : m.States) {
    transitions += s->Transitions.size();
    for (const auto& t : s->Transitions) labels += t->Conditions.size();
    if (s->Final) finals += (finals.empty() ? "" : " ") + s->Name;
  }
  c.out << "kind: " << m.Kind << "\n"
        << "states: " << m.States.size() << "\n"
        << "transitions: " << transitions << "\n"
        << "labels: " << labels << "\n"
        << "alphabet: " << Joined(m.Alphabet) << "\n"
        << "second alphabet: " << Joined(m.StackAlphabet) << "\n"
        << "initial: " << m.InitialState << "\n"
        << "final: " << finals << "\n";
  return kExitSuccess;
}

// The layout part is written unless --no-layout is given; WriteOutput sends the text to -o's file
// or to stdout.
int Save(CommandContext& c) {
  TAutomaton a(c.prompter);
  std::string err;
  if (!LoadAutomatonFile(c.args.Operand(0), a, &err)) return c.Fail(err);
  const bool with_layout = !c.args.Has("--no-layout");
  return c.WriteOutput(AutomatonFileText(a, with_layout));
}

// Takes exactly one operand, FILE, and prints a fixed list of "name: value" lines.
LUDRIX_COMMAND({.group = "automaton",
                .name = "info",
                .operands = "FILE",
                .summary = "Prints the kind, sizes, alphabets, initial and final states of an automaton.",
                .min_operands = 1,
                .max_operands = 1,
                .run = Info});

LUDRIX_COMMAND({.group = "automaton",
                .name = "save",
                .operands = "FILE",
                .summary = "Reads an automaton (XML or JFLAP) and writes it as Kelvane saves it.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {{"-o", "OUT", "write to OUT instead of standard output"},
                            {"--no-layout", "", "leave out the layout part"}},
                .run = Save});

}  // namespace
}  // namespace ludrix::cli
