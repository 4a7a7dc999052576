// "ludrix grammar check | parse | first-follow | classify | transform |
// export": the grammar editor's commands without the window.
//
// The grammar file is the editor's text.  What the editor would show in a
// message box (the library's error and warning texts) goes to stdout, one
// line each, in the order the editor would show it.  Exit codes: 0 valid /
// derivable / LL(1) / regular / written, 1 the negative answer, 2 bad usage
// or an unreadable file.
#include <sstream>

#include "command.h"
#include "common/atomic_file.h"
#include "grammar/first_follow.h"
#include "grammar/grammar.h"

namespace ludrix::cli {
namespace {

using grammar::TGrammar;

// Fails only when the file cannot be read, setting *code to 2 through Fail. ParseGrammar's outcome
// is not checked here; problems in the text surface later through Validate.
bool Load(CommandContext& c, TGrammar& g, int* code) {
  std::string text, err;
  if (!ReadWholeFile(c.args.Operand(0), &text, &err)) {
    *code = c.Fail(OneLine(err));
    return false;
  }
  g.ParseGrammar(text);
  return true;
}

// Prints the library's explanation of a negative answer, if it gave one.
void PrintReason(CommandContext& c, const std::string& reason) {
  // An empty reason prints nothing, so commands can call this unconditionally.
  if (!reason.empty()) c.out << OneLine(reason) << "\n";
}

// Validates for the commands that need a well-formed grammar; prints why
// not when it is not.
bool Usable(CommandContext& c, TGrammar& g) {
  // A refusal prints the reason but leaves the exit code to the caller, which returns 1.
  std::string reason;
  if (g.Validate(&reason)) return true;
  PrintReason(c, reason);
  return false;
}

// The editor shows its texts with CR LF; the terminal gets plain lines.
std::string PlainLines(const std::string& text) {
  // Removes every CR, not only those before LF.
  std::string out;
  for (char ch : text)
    if (ch != '\r') out += ch;
  return out;
}

// Drops trailing blanks only; leading blanks are kept.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Lists members in the set's iteration order and shows kEndMarker as "$". For example, a set
// holding "a" and the end marker prints "{a, $}".
std::string SetText(const grammar::SymbolSet& set) {
  std::string text;
  for (const auto& x : set) text += (text.empty() ? "" : ", ") + (x == grammar::kEndMarker ? std::string("$") : x);
  return "{" + text + "}";
}

int Check(CommandContext& c) {
  TGrammar g;
  int code;
  if (!Load(c, g, &code)) return code;
  std::string reason;
  std::vector<std::string> warnings;
  // Warnings are printed before the reason, even when the grammar is valid; warnings alone do not
  // make it invalid.
  const bool valid = g.Validate(&reason, &warnings);
  for (const std::string& w : warnings) PrintReason(c, w);
  PrintReason(c, reason);
  if (valid) c.out << "Grammar is syntactically correct.\n";
  return valid ? kExitSuccess : kExitNegative;
}

int Parse(CommandContext& c) {
  TGrammar g;
  int code;
  if (!Load(c, g, &code)) return code;
  // The value is checked before the grammar is validated. used catches trailing text such as "2x",
  // out-of-range numbers throw and are caught, and "0" is refused. No upper bound is checked here.
  if (auto tree = c.args.Value("--tree")) {
    try {
      size_t used = 0;
      g.SelectedTree = std::stoi(*tree, &used);
      if (used != tree->size() || g.SelectedTree < 1) throw std::invalid_argument(*tree);
    } catch (const std::exception&) {
      return c.Fail("--tree must be a positive number");
    }
  }
  // An invalid grammar exits 1 with its reason before any parse is tried.
  if (!Usable(c, g)) return kExitNegative;
  const bool rightmost = c.args.Has("--rightmost");
  const bool count_only = c.args.Has("--count");
  const bool lines_only = c.args.Has("--no-forms");
  const std::string& sentence = c.args.Operand(1);
  std::string reason;
  bool accepted;
  if (count_only || lines_only) {
    // The sentential forms grow with the square of the sentence (each
    // form is as long as the sentence so far); the count and the rule
    // lines need the parse only, so the forms are not built for them.
    accepted = g.TokenizeInput(sentence, &reason) && g.Parser.ParseSentence(g.SymbolRules());
  } else {
    accepted = rightmost ? g.DeriveRightmost(sentence, &reason) : g.DeriveLeftmost(sentence, &reason);
  }
  PrintReason(c, reason);
  // A stopped parse fails with 2 even if the sentence was accepted, and is checked before the
  // verdict.
  if (!g.Parser.StopReason.empty()) return c.Fail("parse stopped: " + g.Parser.StopReason);
  if (!accepted) {
    c.out << "Sentence not deriveable.\n";
    return kExitNegative;
  }
  if (count_only) {
    c.out << g.Parser.Count.Text() << "\n";
    return kExitSuccess;
  }
  c.out << "trees: " << g.Parser.Count.Text() << "\n";
  if (lines_only) {
    // The tree the derivation would show: the selected one, or the first
    // when fewer were listed.
    const auto& trees = g.Parser.Trees;
    // Falls back to tree 1 when the selection is past the listed trees. For example, --tree 3 with
    // two trees listed gives index 0.
    const size_t selected = g.SelectedTree >= 1 && static_cast<size_t>(g.SelectedTree) <= trees.size()
                                ? static_cast<size_t>(g.SelectedTree - 1)
                                : 0;
    // With no trees listed, only the count line is printed.
    if (trees.empty()) return kExitSuccess;
    const auto order = grammar::TEarleyParser::ExpansionOrder(*trees[selected], rightmost);
    // Prints the expansion order from its second entry on, one trimmed rule line each.
    for (size_t k = 1; k < order.size(); ++k) c.out << Trimmed(grammar::TEarleyParser::RuleLine(*order[k])) << "\n";
    return kExitSuccess;
  }
  // Rule lines, a blank line, then the sentential forms.
  for (int k = 0; k < g.DerivationLines.Count(); ++k) c.out << Trimmed(g.DerivationLines[k]) << "\n";
  c.out << "\n";
  for (int k = 0; k < g.SententialForms.Count(); ++k) c.out << g.SententialForms[k] << "\n";
  return kExitSuccess;
}

int FirstFollowCommand(CommandContext& c) {
  TGrammar g;
  int code;
  if (!Load(c, g, &code)) return code;
  if (!Usable(c, g)) return kExitNegative;
  // Prints FIRST for every rule, then FOLLOW for every rule, in the grammar's rule order.
  grammar::FirstFollow sets(g.SymbolRules());
  for (const auto& rule : g.Rules)
    c.out << "FIRST(" << rule.Name << ") = " << SetText(sets.FirstOfNonterminal(rule.Name)) << "\n";
  for (const auto& rule : g.Rules)
    c.out << "FOLLOW(" << rule.Name << ") = " << SetText(sets.FollowOf(rule.Name)) << "\n";
  // The answer is "yes" exactly when both condition texts are empty; any violation text is printed
  // above the verdict.
  std::string violations = PlainLines(sets.FirstConditionLines('\'') + sets.SecondConditionLines());
  c.out << violations;
  bool ll1 = violations.empty();
  c.out << "LL(1): " << (ll1 ? "yes" : "no") << "\n";
  return ll1 ? kExitSuccess : kExitNegative;
}

int Classify(CommandContext& c) {
  TGrammar g;
  int code;
  if (!Load(c, g, &code)) return code;
  std::string reason;
  if (!g.CheckRegular(&reason)) {
    PrintReason(c, reason);
    c.out << "not regular\n";
    return kExitNegative;
  }
  // CheckRegular has set LeftRegular, which picks between the two texts.
  c.out << (g.LeftRegular ? "Grammar is left regular" : "Grammar is right regular") << "\n";
  return kExitSuccess;
}

int Transform(CommandContext& c) {
  const std::string op = c.args.Value("--op").value_or("");
  TGrammar g;
  int code;
  // The file is loaded before --op is checked, so an unreadable file is reported instead of a bad
  // --op.
  if (!Load(c, g, &code)) return code;
  if (op == "remove-unreachable") {
    g.RemoveUnreachable();
  } else if (op == "remove-unit") {
    // Several of the operations below run RemoveUnitRules again afterwards, to clear unit rules
    // their rewriting may leave.
    g.RemoveUnitRules();
  } else if (op == "remove-epsilon") {
    g.RemoveEpsilon();
    g.RemoveUnitRules();
  } else if (op == "epsilon-start") {
    g.AddEpsilonStart();
    g.RemoveUnitRules();
  } else if (op == "left-to-right") {
    // Refuses right-regular and non-regular grammars alike with exit 1.
    if (!g.CheckRegular() || !g.LeftRegular) {
      c.out << "This transformation can only be applied to left linear regular grammars!\n";
      return kExitNegative;
    }
    g.ToRightRegular();
    g.RemoveUnitRules();
  } else if (op == "chomsky") {
    // Chomsky form is built from a grammar already freed of epsilon and unit rules, and unit rules
    // are removed once more after the conversion.
    g.RemoveEpsilon();
    g.RemoveUnitRules();
    g.ToChomsky();
    g.RemoveUnitRules();
  } else {
    return c.Fail(
        "--op must be remove-unreachable, remove-unit, remove-epsilon, epsilon-start, left-to-right or chomsky");
  }
  // The result is printed without CRs and nothing is written to a file.
  c.out << PlainLines(g.ProductionList());
  return kExitSuccess;
}

int Export(CommandContext& c) {
  // --to is checked before the file is read, so a bad kind fails even for an unreadable file.
  const std::string to = c.args.Value("--to").value_or("");
  if (to != "quenby" && to != "automaton" && to != "definition" && to != "latex")
    return c.Fail("--to must be quenby, automaton, definition or latex");
  // Only export gives the grammar the prompter, so that its messages can be printed after
  // ExportQuenby.
  TGrammar g(&c.prompter);
  int code;
  if (!Load(c, g, &code)) return code;
  const std::string& out = c.args.Operand(1);
  std::string err;
  if (to == "quenby") {
    // Messages are printed whether or not the export succeeds; failure exits 1, not 2.
    const bool ok = g.ExportQuenby(out);
    c.PrintMessages(c.out);
    return ok ? kExitSuccess : kExitNegative;
  }
  if (to == "automaton") {
    // A left-regular grammar is turned around first, as the editor does.
    if (g.CheckRegular() && g.LeftRegular) {
      g.ToRightRegular();
      g.RemoveUnitRules();
    }
    // A failed automaton export exits 2 with the library's text.
    if (!g.ExportAutomaton(out, &err)) return c.Fail(err);
    return kExitSuccess;
  }
  std::string text = to == "definition" ? g.FormalDefinition() : g.LatexDefinition();
  // An empty text counts as a refusal. Usable is called only to print the reason, and the exit is
  // 1 whatever it returns.
  if (text.empty()) {
    Usable(c, g);
    return kExitNegative;
  }
  // Writes through WriteFileAtomically; failure exits 2 with its error text.
  if (!WriteFileAtomically(out, text, &err)) return c.Fail(err);
  return kExitSuccess;
}

LUDRIX_COMMAND({.group = "grammar",
                .name = "check",
                .operands = "FILE",
                .summary = "Validates a grammar; prints errors and warnings.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {},
                .run = Check});
LUDRIX_COMMAND({.group = "grammar",
                .name = "parse",
                .operands = "FILE SENTENCE",
                .summary = "Counts the parse trees of a sentence and prints one derivation.",
                .min_operands = 2,
                .max_operands = 2,
                .options = {{"--tree", "N", "the parse tree to show (1 to 20, default 1)"},
                            {"--rightmost", "", "show the rightmost derivation"},
                            {"--count", "", "print only the number of parse trees"},
                            {"--no-forms", "", "print the derivation's rule lines without the sentential forms"}},
                .run = Parse});
LUDRIX_COMMAND({.group = "grammar",
                .name = "first-follow",
                .operands = "FILE",
                .summary = "Prints FIRST and FOLLOW sets and checks the LL(1) conditions.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {},
                .run = FirstFollowCommand});
LUDRIX_COMMAND({.group = "grammar",
                .name = "classify",
                .operands = "FILE",
                .summary = "Tells whether a grammar is right regular, left regular or not regular.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {},
                .run = Classify});
LUDRIX_COMMAND({.group = "grammar",
                .name = "transform",
                .operands = "FILE",
                .summary = "Rewrites a grammar and prints the result.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {{"--op", "OP",
                             "remove-unreachable, remove-unit, remove-epsilon, epsilon-start, left-to-right or "
                             "chomsky"}},
                .run = Transform});
LUDRIX_COMMAND({.group = "grammar",
                .name = "export",
                .operands = "FILE OUT",
                .summary = "Writes a grammar as a compiler project, an automaton, its formal definition or LaTeX.",
                .min_operands = 2,
                .max_operands = 2,
                .options = {{"--to", "KIND", "quenby, automaton, definition or latex"}},
                .run = Export});

}  // namespace
}  // namespace ludrix::cli
