// "ludrix automaton validate | convert | equivalent | run": the editor's
// validation, conversion and simulation commands without the window.
//
// Messages the library shows go to stdout in the order the user would see
// them; a question is answered No unless a flag says Yes.  Exit codes: 0
// valid / equivalent / every word accepted, 1 the negative answer, 2 bad
// usage or an unreadable file.
#include <cstdint>
#include <sstream>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "automaton/automaton_graph.h"
#include "automaton/automaton_simulation.h"
#include "automaton/automaton_transformation.h"
#include "automaton/automaton_validater.h"
#include "automaton_export/pushdown_acceptance.h"
#include "command.h"
#include "raster/qpainter_canvas.h"

namespace ludrix::cli {
namespace {

// Steps run in order: load FILE, arm the Yes answer, validate, print the library's messages, then
// the verdict line, and only then the optional save; a load failure ends the command before any of
// it.
int Validate(CommandContext& c) {
  TAutomaton a(c.prompter);
  std::string err;
  if (!LoadAutomatonFile(c.args.Operand(0), a, &err)) return c.Fail(OneLine(err));
  // Set after loading, so only the questions validation asks from here on get Yes, such as the
  // offer to complete a DEA with a trap state; without the flag they get the prompter's No.
  if (c.args.Has("--complete")) c.prompter.default_answer = Answer::Yes;
  TAutomatonValidater validater(a);
  const bool valid = validater.Validate(true);
  c.PrintMessages(c.out);
  c.out << validater.Verdict(valid) << "\n";
  // The automaton is saved as it stands after validation, so any change a Yes answer made (a
  // completed DEA) is in OUT; an invalid automaton writes nothing, even with -o.
  if (valid && c.args.Has("-o")) {
    if (!SaveAutomatonFile(a, *c.args.Value("-o"), &err)) return c.Fail(OneLine(err));
  }
  return valid ? kExitSuccess : kExitNegative;
}

// Conversion: --to is checked before FILE is read, so a bad or missing value fails without
// touching the file; the value_or empty string falls into that same check.
int Convert(CommandContext& c) {
  const std::string to = c.args.Value("--to").value_or("");
  if (to != "nea" && to != "dea" && to != "min") return c.Fail("--to must be nea, dea or min");
  TAutomaton a(c.prompter);
  std::string err;
  if (!LoadAutomatonFile(c.args.Operand(0), a, &err)) return c.Fail(OneLine(err));
  if (c.args.Has("--complete")) c.prompter.default_answer = Answer::Yes;
  // The arrangement measures label texts the way the editor draws them.
  QPainterCanvas canvas;
  // The lambda lets the graph resize the canvas to the width and height it asks for.
  TAutomatonGraph graph(a, canvas, [&canvas](int w, int h) { canvas.SetSize(w, h); });
  TAutomatonValidater validater(a);
  TAutomatonTransformation transformation(a);
  // Used where validation refuses: the validater's messages go to stderr first, and the exit code
  // is 1 (the negative answer) rather than the one Fail gives by default.
  auto refuse = [&](const char* message) {
    c.PrintMessages(c.err);
    return c.Fail(message, kExitNegative);
  };
  const std::string kind = a.GetKind();
  // Each step works on the same automaton a, on what the previous step left: epsilon moves go,
  // states are reduced, the result is made deterministic, minimised, and finally laid out again;
  // Determinize can refuse, and its error message is reported as given.
  if (to == "dea") {
    if (kind != kKindNEA) return c.Fail("Only an NEA can be converted to a DEA.");
    transformation.RemoveEpsilon();
    transformation.ReduceStates();
    std::string error;
    if (!transformation.Determinize(&error)) return c.Fail(error);
    transformation.Minimize();
    a.ArrangeAll();
  } else if (to == "nea") {
    // An NEA is pruned without validation; a DEA must validate first, and is only reduced, since
    // it has no epsilon moves to remove.
    if (kind == kKindNEA) {
      transformation.RemoveEpsilon();
      transformation.ReduceStates();
    } else if (kind == kKindDEA) {
      if (!validater.Validate(true)) return refuse("Can not transform an invalid automaton!");
      transformation.ReduceStates();
    } else {
      return c.Fail("Only a DEA or an NEA can be converted to an NEA.");
    }
  } else {
    // The editor's "Minimize Automaton" only prunes an NEA; a minimal
    // automaton of its language is a DEA, which --to dea makes.
    if (kind == kKindNEA)
      return c.Fail("An NEA is not minimised in place; --to dea gives its minimal DEA, --to nea a smaller NEA.");
    // Only DEA, NKA and TM go on to MinimizeByKind; any other kind fails with its kind in the
    // message, for example a MOORE kind gives "A MOORE cannot be minimised."
    if (kind != kKindDEA && kind != kKindNKA && kind != kKindTM) return c.Fail("A " + kind + " cannot be minimised.");
    if (!validater.Validate(true)) return refuse("Can not minimize an invalid automaton!");
    transformation.MinimizeByKind();
    a.ArrangeAll();
  }
  // Library messages go to stderr so that, without -o, stdout carries nothing but the automaton
  // file text.
  c.PrintMessages(c.err);
  return c.WriteOutput(AutomatonFileText(a));
}

// Both files are loaded before any kind check, so an unreadable second file is reported even when
// the first is of the wrong kind.
int Equivalent(CommandContext& c) {
  TAutomaton a(c.prompter), b(c.prompter);
  std::string err;
  if (!LoadAutomatonFile(c.args.Operand(0), a, &err)) return c.Fail(OneLine(err));
  if (!LoadAutomatonFile(c.args.Operand(1), b, &err)) return c.Fail(OneLine(err));
  for (const TAutomaton* x : {&a, &b}) {
    if (!x->IsKind(kKindDEA) && !x->IsKind(kKindNEA))
      return c.Fail("Only finite automata (DEA, NEA) can be compared; found " + x->GetKind() + ".");
  }
  LanguageComparison r = CompareLanguages(a, b);
  if (r.budget_exceeded) return c.Fail("The comparison needs too many states; it was stopped.");
  if (r.equivalent) {
    c.out << "equivalent\n";
    return kExitSuccess;
  }
  std::string word;
  // The witness symbols are joined by single spaces, for example {"a", "b"} gives "a b"; an empty
  // witness is the empty word and is printed as kEpsilon.
  for (const auto& s : r.witness) word += (word.empty() ? "" : " ") + s;
  if (word.empty()) word = kEpsilon;
  c.out << "not equivalent\n"
        << "witness: " << word << " (accepted by " << c.args.Operand(r.first_accepts ? 0 : 1) << " only)\n";
  return kExitNegative;
}

// Moore and Mealy machines have no final states; for them a word counts
// as accepted when some machine read all of it.
bool ReadEverything(const TAutomatonSimulation& sim) {
  // A machine counts when its path is not empty and its last step has no text left, that is, it
  // read the whole word.
  for (const auto& m : sim.Machines())
    if (!m.Path.empty() && m.Path.back().Text.empty()) return true;
  return false;
}

// Run: one validated automaton and one simulation object serve every word in turn; the results are
// printed one line per word, in operand order.
int Run(CommandContext& c) {
  TAutomaton a(c.prompter);
  std::string err;
  if (!LoadAutomatonFile(c.args.Operand(0), a, &err)) return c.Fail(OneLine(err));
  // As the editor does before simulating: epsilon loops on single states
  // go, and the automaton must be valid.
  a.RemoveEpsilonSelfLoops();
  TAutomatonValidater validater(a);
  // An invalid automaton stops the command before any word is simulated.
  if (!validater.Validate(true)) {
    c.PrintMessages(c.err);
    return c.Fail(validater.Verdict(false));
  }
  const bool transducer = a.IsKind(kKindMOORE) || a.IsKind(kKindMEALY);
  TAutomatonSimulation sim(a);
  bool all = true;
  // Operand 0 is FILE; every later operand is a word to simulate.
  for (size_t k = 1; k < c.args.Operands().size(); ++k) {
    const std::string& word = c.args.Operand(k);
    const bool ran = sim.Run(word, false);
    // A limit stop is only a run that failed and reports its limit reached; other failed runs
    // count as plain rejections.
    const bool limit = !ran && sim.LimitReached();
    c.PrintMessages(c.err);
    bool accepted = ran && (transducer ? ReadEverything(sim) : sim.Accepted());
    // Where the simulation gave up, a pushdown automaton's grammar decides.
    PushdownAcceptance exact;
    // Only a pushdown automaton stopped at its limit asks the grammar; then the grammar's answer
    // replaces the simulation's, and a failed decision counts as not accepted and puts its error
    // on stderr.
    if (limit && a.IsPushdown()) {
      exact = DecidePushdownAcceptance(a, word);
      if (!exact.decided) c.err << exact.error << "\n";
      accepted = exact.decided && exact.accepted;
    }
    // A single word that is not accepted, undecided included, makes the exit code 1.
    all &= accepted;
    const bool undecided = limit && !exact.decided;
    c.out << word << "\t" << (accepted ? "accepted" : undecided ? "undecided" : "rejected");
    if (exact.decided) c.out << "\texact (the simulation stopped at its limit)";
    if (transducer) {
      std::string output;
      // Outputs are joined by a literal backslash and n, two characters, so a word's line stays
      // one line: outputs "01" and "1" print as 01\n1.
      for (size_t i = 0; i < sim.Outputs().size(); ++i) output += (i ? "\\n" : "") + sim.Outputs()[i];
      c.out << "\t" << output;
    }
    c.out << "\n";
    if (c.args.Has("--paths") && !sim.AcceptedPaths().empty()) {
      std::string paths = sim.AcceptedPaths();
      // Each "\n\r" pair in the path text becomes a single "\n"; the search restarts from the
      // front after every replacement.
      for (size_t at; (at = paths.find("\n\r")) != std::string::npos;) paths.replace(at, 2, "\n");
      c.out << paths << "\n";
    }
  }
  return all ? kExitSuccess : kExitNegative;
}

// max_operands SIZE_MAX lets any number of words follow FILE; min_operands 2 needs at least one.
LUDRIX_COMMAND({.group = "automaton",
                .name = "run",
                .operands = "FILE WORD...",
                .summary = "Simulates each word: accepted or rejected (Moore/Mealy: and the output); exit 0 when all "
                           "are accepted.  Where the simulation of a pushdown automaton stops at its limit, the "
                           "automaton's grammar decides, marked \"exact\".",
                .min_operands = 2,
                .max_operands = SIZE_MAX,
                .options = {{"--paths", "", "print the accepting paths after each accepted word"}},
                .run = Run});

LUDRIX_COMMAND({.group = "automaton",
                .name = "validate",
                .operands = "FILE",
                .summary = "Checks an automaton; exit 0 when valid, 1 when invalid.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {{"--complete", "", "complete a DEA with a trap state when it lacks moves"},
                            {"-o", "OUT", "write the (completed) valid automaton to OUT"}},
                .run = Validate});

LUDRIX_COMMAND({.group = "automaton",
                .name = "convert",
                .operands = "FILE",
                .summary = "Converts to an NEA without epsilon moves or to a minimal DEA, or minimises a DEA (an NKA "
                           "or TM "
                           "loses its useless states).",
                .min_operands = 1,
                .max_operands = 1,
                .options = {{"--to", "nea|dea|min", "the conversion: nea, dea or min"},
                            {"--complete", "", "answer Yes when validation offers to complete a DEA"},
                            {"-o", "OUT", "write to OUT instead of standard output"}},
                .run = Convert});

// Exactly two operands, A and B; the witness message names them by these operand texts.
LUDRIX_COMMAND({.group = "automaton",
                .name = "equivalent",
                .operands = "A B",
                .summary = "Do two finite automata accept the same words?  Exit 0 yes, 1 no (with a shortest witness).",
                .min_operands = 2,
                .max_operands = 2,
                .run = Equivalent});

}  // namespace
}  // namespace ludrix::cli
