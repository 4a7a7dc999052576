// "ludrix automaton scheme FILE [-o OUT]": the Scheme program of an
// automaton, as Kelvane's "Export Scheme Code" writes it, for Chez Scheme
// ("scheme --script OUT", then call the procedure named after the kind).
#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "automaton/automaton_scheme_code.h"
#include "command.h"

namespace ludrix::cli {
namespace {

int Scheme(CommandContext& c) {
  TAutomaton a(c.prompter);
  std::string err;
  if (!LoadAutomatonFile(c.args.Operand(0), a, &err)) return c.Fail(OneLine(err));
  if (!a.FindState(a.Automaton.InitialState)) return c.Fail("The automaton has no initial state.");
  TAutomatonSchemeCode code(a);
  code.GenerateSchemeCode();
  return c.WriteOutput(code.Text());
}

LUDRIX_COMMAND({.group = "automaton",
                .name = "scheme",
                .operands = "FILE",
                .summary = "Writes the automaton as a Scheme program that prints each step and returns #t or #f.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {{"-o", "OUT", "write to OUT instead of standard output"}},
                .run = Scheme});

}  // namespace
}  // namespace ludrix::cli
