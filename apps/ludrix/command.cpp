// The framework behind every ludrix command: the registry the commands add
// themselves to, option and operand parsing against each command's table,
// the help texts, and the two ways a command ends (its output on -o or
// stdout, a one-line failure on stderr).  Commands never see argv.
#include "command.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <iostream>

#include "common/atomic_file.h"

namespace ludrix::cli {
namespace {

// A group's name and its one-line summary, as the top-level help and CommandGroups show them.
struct GroupInfo {
  const char* name;
  const char* summary;
};

// The groups in the order help lists them.
const GroupInfo kGroups[] = {
    {"automaton", "finite automata, pushdown automata, Moore and Mealy machines, Turing machines"},
    {"regex", "regular expressions and their automata"},
    {"grammar", "context-free grammars, derivations, FIRST and FOLLOW"},
    {"compiler", "compiler projects: scanner, LL(1) checks, code generation"},
    {"tdiagram", "T-diagrams of compilers and interpreters"},
    {"lessons", "the lesson server's database: teachers and lessons"},
    {"grade", "grade a class: submissions against a solution, with witness words and partial credit"},
};

// A function-local static is built on first use, so LUDRIX_COMMAND initialisers in other files can
// register commands in any start-up order without finding the vector unconstructed.
std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

// Builds the usage line from the command's table. For example, group "compiler", name "generate",
// operands "PROJECT.xml" and the options --target LANG and -o OUT give "ludrix compiler generate
// PROJECT.xml [--target LANG] [-o OUT]". An unnamed command drops the name, so grade's line starts
// "ludrix grade SOLUTION SUBMISSION...".
std::string Usage(const Command& c) {
  std::string line = "ludrix " + c.group + (c.name.empty() ? "" : " " + c.name);
  if (!c.operands.empty()) line += " " + c.operands;
  for (const OptionSpec& o : c.options) {
    line += " [" + o.name + (o.value_name.empty() ? "" : " " + o.value_name) + "]";
  }
  return line;
}

void PrintCommandHelp(const Command& c, std::ostream& out) {
  out << "usage: " << Usage(c) << "\n\n" << c.summary << "\n";
  if (!c.options.empty()) {
    out << "\noptions:\n";
    for (const OptionSpec& o : c.options) {
      std::string head = o.name + (o.value_name.empty() ? "" : " " + o.value_name);
      // Pads the option head to column 22 so the help texts line up; a head of 22 bytes or more
      // gets one blank. For example, "-o OUT" (6 bytes) gets 16 blanks.
      out << "  " << head << std::string(head.size() < 22 ? 22 - head.size() : 1, ' ') << o.help << "\n";
    }
  }
}

void PrintGroupHelp(const std::string& group, std::ostream& out) {
  out << "usage: ludrix " << group << " COMMAND ...\n\ncommands:\n";
  // Commands are listed in the order they registered, not sorted.
  for (const Command* c : CommandsOf(group)) {
    std::string head = c->name;
    out << "  " << head << std::string(head.size() < 14 ? 14 - head.size() : 1, ' ') << c->summary << "\n";
  }
  out << "\nRun 'ludrix " << group << " COMMAND --help' for the options of a command.\n";
}

void PrintHelp(std::ostream& out) {
  out << "usage: ludrix [--help] [--version] GROUP COMMAND [ARGS...]\n"
         "       ludrix grade SOLUTION SUBMISSION... [OPTIONS]\n\n"
      << kToolDescription << "\n\ngroups:\n";
  for (const GroupInfo& g : kGroups) {
    // The order comes from kGroups, not from registration. A group without registered commands is
    // left out, so help never lists an empty group.
    if (CommandsOf(g.name).empty()) continue;
    std::string head = g.name;
    out << "  " << head << std::string(head.size() < 12 ? 12 - head.size() : 1, ' ') << g.summary << "\n";
  }
  out << "\nExit status: 0 success or yes, 1 a negative answer (invalid, rejected,\n"
         "not equivalent), 2 bad usage or unreadable input.\n"
         "Questions are never asked: flags answer them, and the answer is No by default.\n"
         "Run 'ludrix GROUP --help' for the commands of a group.\n";
}

}  // namespace

const char* const kToolDescription =
    "The Ludrix libraries on the command line: check, transform, run and export\n"
    "automata, expressions, grammars, compiler projects and T-diagrams.";

// The pointers point into the registry vector, so they stay valid only while no further command is
// registered, since push_back may reallocate.
std::vector<const Command*> CommandsOf(const std::string& group) {
  std::vector<const Command*> out;
  for (const Command& c : Registry()) {
    if (c.group == group) out.push_back(&c);
  }
  return out;
}

// Uses the same filter as PrintHelp, so both list the same groups in kGroups order.
std::vector<CommandGroup> CommandGroups() {
  std::vector<CommandGroup> out;
  for (const GroupInfo& g : kGroups) {
    if (!CommandsOf(g.name).empty()) out.push_back({g.name, g.summary});
  }
  return out;
}

std::string UsageLine(const Command& command) { return Usage(command); }

// A switch is stored with the value "", so Value returns "" for it rather than nullopt; Has is the
// test for switches. Only an absent option yields nullopt.
std::optional<std::string> ParsedArgs::Value(const std::string& option) const {
  auto it = values_.find(option);
  if (it == values_.end() || it->second.empty()) return std::nullopt;
  return it->second.back();
}

// Returns a copy of every value in the order given, or an empty list when the option was absent.
std::vector<std::string> ParsedArgs::Values(const std::string& option) const {
  auto it = values_.find(option);
  return it == values_.end() ? std::vector<std::string>{} : it->second;
}

// Breaks at the start and end are dropped, because a blank is added only before a following
// character and only after existing text. A break after a blank adds nothing. For example,
// "a\r\n\r\nb\n" becomes "a b".
std::string OneLine(const std::string& text) {
  // Each run of line breaks becomes one blank.
  std::string out;
  bool in_break = false;
  for (char ch : text) {
    if (ch == '\r' || ch == '\n') {
      in_break = true;
      continue;
    }
    if (in_break && !out.empty() && out.back() != ' ') out += ' ';
    in_break = false;
    out += ch;
  }
  return out;
}

// With kMaxQuoted at 80, the cut starts at byte 77, leaving room for "...". If byte 77 is a UTF-8
// continuation byte, the cut moves back to that character's lead byte, so the result is at most 80
// bytes. A 100-byte ASCII text becomes its first 77 bytes plus "...".
std::string Quoted(const std::string& input) {
  if (input.size() <= kMaxQuoted) return input;
  const std::string ellipsis = "...";
  size_t end = kMaxQuoted - ellipsis.size();
  // Back up over UTF-8 continuation bytes to the start of a character.
  while (end > 0 && (static_cast<unsigned char>(input[end]) & 0xC0) == 0x80) --end;
  return input.substr(0, end) + ellipsis;
}

// Multi-line library messages are joined first, so each failure is a single stderr line prefixed
// "ludrix: ".
int CommandContext::Fail(const std::string& message, int code) const {
  err << "ludrix: " << OneLine(message) << "\n";
  return code;
}

// Only the last -o counts, and it is seen only if the command's option table declares -o. A failed
// write goes through Fail with its default exit code 2.
int CommandContext::WriteOutput(const std::string& text) const {
  if (std::optional<std::string> path = args.Value("-o")) {
    std::string error;
    if (!WriteFileAtomically(*path, text, &error)) return Fail(error);
  } else {
    out << text;
  }
  return kExitSuccess;
}

// The method is const, yet it can clear the messages because prompter is a reference member, and
// constness does not reach through it.
void CommandContext::PrintMessages(std::ostream& to) const {
  for (const std::string& m : prompter.messages) to << OneLine(m) << "\n";
  prompter.messages.clear();
}

// Always returns true, so LUDRIX_COMMAND can use the call to initialise a static bool.
bool RegisterCommand(Command command) {
  Registry().push_back(std::move(command));
  return true;
}

const std::vector<Command>& RegisteredCommands() { return Registry(); }

// A friend of ParsedArgs, so it is the one place where operands_ and values_ are filled.
class CommandRunner {
 public:
  // Arguments are handled left to right, and the first error returns at once. Operand counts are
  // checked only after every argument has been read.
  static int Run(const Command& c, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParsedArgs parsed;
    bool only_operands = false;
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      // After "--", every later word is an operand, including "--help" and words starting with
      // "-".
      if (!only_operands && a == "--") {
        only_operands = true;
        continue;
      }
      // Help returns 0 as soon as it is reached, even if later arguments are wrong. An unknown
      // option before it has already failed with 2.
      if (!only_operands && (a == "--help" || a == "-h")) {
        PrintCommandHelp(c, out);
        return kExitSuccess;
      }
      // "-" alone and negative-looking words are operands; options start with a letter.
      bool looks_like_option = !only_operands && a.size() > 1 && a[0] == '-' &&
                               (std::isalpha(static_cast<unsigned char>(a[1])) || a[1] == '-');
      // For example, "-" and "-5" are operands, while "-o" and "--x" are treated as options.
      if (!looks_like_option) {
        parsed.operands_.push_back(a);
        continue;
      }
      std::string name = a, inline_value;
      bool has_inline = false;
      // Only long options take "=value". "--target=java" splits into the name "--target" and the
      // value "java", while "-o=x" keeps "-o=x" as its name and fails as unknown.
      if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
        name = a.substr(0, eq);
        inline_value = a.substr(eq + 1);
        has_inline = true;
      }
      // Names must match exactly; no abbreviation or prefix matching is done.
      auto known = std::find_if(c.options.begin(), c.options.end(),
                                [&](const OptionSpec& o) { return o.name == name; });
      if (known == c.options.end()) {
        err << "ludrix: unknown option " << Quoted(name) << "\nusage: " << Usage(c) << "\n";
        return kExitUsage;
      }
      // A switch gets an empty value so that Has sees it. "--build=1" is refused rather than
      // ignored.
      if (known->value_name.empty()) {
        if (has_inline) {
          err << "ludrix: option " << Quoted(name) << " takes no value\n";
          return kExitUsage;
        }
        // Each occurrence is appended whether or not the spec is repeatable, and Value then reads
        // the last one.
        parsed.values_[name].push_back("");
      } else if (has_inline) {
        parsed.values_[name].push_back(inline_value);
      } else if (i + 1 < args.size()) {
        parsed.values_[name].push_back(args[++i]);
      } else {
        err << "ludrix: option " << name << " needs a value " << known->value_name << "\n";
        return kExitUsage;
      }
    }
    size_t n = parsed.operands_.size();
    // max_operands of SIZE_MAX leaves no upper bound, as grade uses it.
    if (n < c.min_operands || n > c.max_operands) {
      err << "ludrix: wrong number of arguments\nusage: " << Usage(c) << "\n";
      return kExitUsage;
    }
    // Each run gets a fresh prompter. The context holds references to these locals, so run must
    // not keep it after returning.
    RecordingPrompter prompter;
    CommandContext context{parsed, out, err, prompter};
    return c.run(context);
  }
};

int RunLudrix(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // With no arguments, help goes to stderr with exit 2, unlike an explicit --help, which goes to
  // stdout with exit 0.
  if (args.empty()) {
    PrintHelp(err);
    return kExitUsage;
  }
  const std::string& first = args[0];
  // The bare word "help" is recognised only in first position.
  if (first == "--help" || first == "-h" || first == "help") {
    PrintHelp(out);
    return kExitSuccess;
  }
  if (first == "--version") {
    out << "ludrix " << LUDRIX_VERSION << "\n";
    return kExitSuccess;
  }
  auto group = CommandsOf(first);
  if (group.empty()) {
    err << "ludrix: unknown command group '" << Quoted(first) << "' (see ludrix --help)\n";
    return kExitUsage;
  }
  // A group of one unnamed command is a command of its own ("ludrix grade").
  if (group.size() == 1 && group[0]->name.empty()) {
    // All words after the group go to the command, so "ludrix grade --help" prints grade's own
    // option help.
    return CommandRunner::Run(*group[0], std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  }
  // A group name alone is a usage error (help on stderr, exit 2); "GROUP --help" is success (help
  // on stdout, exit 0).
  if (args.size() < 2 || args[1] == "--help" || args[1] == "-h") {
    PrintGroupHelp(first, args.size() < 2 ? err : out);
    return args.size() < 2 ? kExitUsage : kExitSuccess;
  }
  for (const Command* c : group) {
    if (c->name == args[1]) {
      return CommandRunner::Run(*c, std::vector<std::string>(args.begin() + 2, args.end()), out, err);
    }
  }
  // The group name is printed unquoted because it has already matched a registered group; only the
  // unknown command name is shortened.
  err << "ludrix: unknown command '" << first << " " << Quoted(args[1]) << "' (see ludrix " << first << " --help)\n";
  return kExitUsage;
}

}  // namespace ludrix::cli
