// "ludrix regex simplify | automaton" and "ludrix automaton to-regex":
// Sorvel's expression handling and Kelvane's "Export RegExp" without the
// windows.
//
// The alphabet comes as one comma-separated option, in the order Sorvel's
// alphabet list would hold it (the order decides which of two equally long
// symbols wins when an expression is read).  Instead of an expression and
// an alphabet, --project names a Sorvel project, whose alphabet and
// expression are taken (--alphabet still replaces the alphabet).  Exit codes: 0 success, 1 no
// result (size limit reached, no expression, the conversion was stopped),
// 2 bad usage, an invalid expression or an unreadable file.
#include <cstdlib>
#include <limits>
#include <sstream>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "automaton/automaton_graph.h"
#include "command.h"
#include "raster/qpainter_canvas.h"
#include "regex/automaton_to_regex.h"
#include "regex/regex_pipeline.h"
#include "regex/regular_expression.h"
#include "regex/sorvel_project.h"

namespace ludrix::cli {
namespace {

// Checks one alphabet symbol; false (with a message) for a symbol an
// expression could not name.
bool UsableSymbol(const std::string& symbol, std::string& error) {
  if (symbol.find_first_of("+*() ") != std::string::npos || symbol.find(kEpsilon) != std::string::npos) {
    error = "the alphabet symbol \"" + Quoted(symbol) + "\" may not contain +, *, (, ), blanks or EPSILON";
    return false;
  }
  return true;
}

// The symbols of --alphabet; false (with a message) for a missing option or
// a symbol an expression could not name.
bool ReadAlphabet(CommandContext& c, std::vector<std::string>& alphabet, std::string& error) {
  std::optional<std::string> value = c.args.Value("--alphabet");
  if (!value) {
    error = "--alphabet is required, for example --alphabet a,b";
    return false;
  }
  std::stringstream in(*value);
  std::string symbol;
  while (std::getline(in, symbol, ',')) {
    if (symbol.empty()) continue;
    if (!UsableSymbol(symbol, error)) return false;
    alphabet.push_back(symbol);
  }
  if (alphabet.empty()) {
    error = "the alphabet is empty";
    return false;
  }
  return true;
}

// The expression and its alphabet: the operand and --alphabet, or the
// project --project names.  False with a message.
bool ReadExpression(CommandContext& c, std::vector<std::string>& alphabet, std::string& expression,
                    std::string& error) {
  std::optional<std::string> project_file = c.args.Value("--project");
  if (!project_file) {
    if (c.args.Operands().empty()) {
      error = "give an expression, or a Sorvel project with --project FILE";
      return false;
    }
    expression = c.args.Operand(0);
    return ReadAlphabet(c, alphabet, error);
  }
  if (!c.args.Operands().empty()) {
    error = "give either an expression or --project FILE, not both";
    return false;
  }
  SorvelProject project;
  std::string reason;
  if (!LoadSorvelProject(*project_file, "", &project, &reason)) {
    error = reason.empty() ? "Cannot open " + *project_file + ": no such file"
                           : "Error in XML File: " + OneLine(reason);
    return false;
  }
  expression = project.expression;
  if (c.args.Has("--alphabet")) return ReadAlphabet(c, alphabet, error);
  for (const std::string& symbol : project.alphabet) {
    if (symbol.empty()) continue;
    if (!UsableSymbol(symbol, error)) return false;
    alphabet.push_back(symbol);
  }
  if (alphabet.empty()) {
    error = "the project's alphabet is empty";
    return false;
  }
  return true;
}

// The normal form of the expression, or "" with a message.
std::string NormalForm(const std::string& expression, const std::vector<std::string>& alphabet, std::string& error) {
  std::string text = TRE::Normalize(expression, alphabet);
  if (text.empty()) error = "invalid regular expression \"" + Quoted(expression) + "\" over the alphabet";
  return text;
}

int Simplify(CommandContext& c) {
  std::vector<std::string> alphabet;
  std::string expression, error;
  if (!ReadExpression(c, alphabet, expression, error)) return c.Fail(error);
  std::string text = NormalForm(expression, alphabet, error);
  if (text.empty()) return c.Fail(error);
  c.out << text << "\n";
  return kExitSuccess;
}

int Automaton(CommandContext& c) {
  std::vector<std::string> alphabet;
  std::string expression, error;
  if (!ReadExpression(c, alphabet, expression, error)) return c.Fail(error);
  const std::string stage_name = c.args.Value("--stage").value_or("min");
  RegexStage stage;
  if (stage_name == "epsilon") {
    stage = RegexStage::Epsilon;
  } else if (stage_name == "nea") {
    stage = RegexStage::WithoutEpsilon;
  } else if (stage_name == "dea") {
    stage = RegexStage::Deterministic;
  } else if (stage_name == "min") {
    stage = RegexStage::Minimal;
  } else {
    return c.Fail("--stage must be epsilon, nea, dea or min");
  }
  std::string text = NormalForm(expression, alphabet, error);
  if (text.empty()) return c.Fail(error);

  TAutomaton epsilon(c.prompter), result(c.prompter);
  // The arrangement measures label texts the way the drawing shows them.
  QPainterCanvas canvas;
  TAutomatonGraph graph(result, canvas, [&canvas](int w, int h) { canvas.SetSize(w, h); });
  RegexPipeline pipeline;
  // The command line has no window to keep responsive: no limit unless
  // --max-states sets one for the subset construction.
  pipeline.epsilon_state_limit = 0;
  pipeline.state_budget = std::numeric_limits<size_t>::max();
  // Only the last stage is written.
  pipeline.keeps_epsilon_automaton = false;
  if (std::optional<std::string> max = c.args.Value("--max-states")) {
    char* end = nullptr;
    unsigned long long value = std::strtoull(max->c_str(), &end, 10);
    if (max->empty() || *end || value == 0 || (*max)[0] == '-') return c.Fail("--max-states must be a positive number");
    pipeline.state_budget = static_cast<size_t>(value);
  }
  if (!pipeline.Run(text, alphabet, stage, epsilon, result, &error)) {
    return c.Fail(error, pipeline.too_large ? kExitNegative : kExitUsage);
  }
  const TAutomaton& shown = stage == RegexStage::Epsilon ? epsilon : result;
  c.err << "ludrix: " << shown.Automaton.States.size() << " states\n";
  return c.WriteOutput(AutomatonFileText(shown));
}

int ToRegex(CommandContext& c) {
  TAutomaton a(c.prompter);
  std::string error;
  if (!LoadAutomatonFile(c.args.Operand(0), a, &error)) return c.Fail(OneLine(error));
  if (c.args.Has("--yes")) c.prompter.default_answer = Answer::Yes;
  std::string text = ToRegularExpression(a, c.prompter);
  if (text.empty()) {
    bool stopped = !c.prompter.questions.empty() && c.prompter.default_answer == Answer::No;
    return c.Fail(stopped ? "the conversion was stopped after 3 seconds; --yes lets it go on"
                          : "no regular expression: the automaton is not a valid finite automaton with an "
                            "initial state and a final state",
                  kExitNegative);
  }
  c.out << text << "\n";
  return kExitSuccess;
}

}  // namespace

LUDRIX_COMMAND({.group = "regex",
                .name = "simplify",
                .operands = "[EXPR]",
                .summary = "Prints the normalised (read, simplified and rewritten) expression.",
                .min_operands = 0,
                .max_operands = 1,
                .options = {{"--alphabet", "a,b,...", "the alphabet symbols, comma-separated"},
                            {"--project", "FILE", "take the alphabet and the expression from a Sorvel project"}},
                .run = Simplify});

LUDRIX_COMMAND({.group = "regex",
                .name = "automaton",
                .operands = "[EXPR]",
                .summary = "Writes the automaton of one stage of the expression pipeline as automaton XML.",
                .min_operands = 0,
                .max_operands = 1,
                .options = {{"--alphabet", "a,b,...", "the alphabet symbols, comma-separated"},
                            {"--project", "FILE", "take the alphabet and the expression from a Sorvel project"},
                            {"--stage", "epsilon|nea|dea|min",
                             "epsilon automaton, without epsilon moves, deterministic, or minimal (default)"},
                            {"--max-states", "N",
                             "stop when the deterministic automaton grows past N states (default: no limit)"},
                            {"-o", "OUT", "write to OUT instead of standard output"}},
                .run = Automaton});

LUDRIX_COMMAND({.group = "automaton",
                .name = "to-regex",
                .operands = "FILE",
                .summary = "Prints a regular expression for a finite automaton.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {{"--yes", "", "go on when the conversion takes longer than 3 seconds"}},
                .run = ToRegex});

}  // namespace ludrix::cli
