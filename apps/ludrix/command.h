// The sub-command framework of the ludrix tool.  Each group of commands
// ("automaton", "regex", "grammar", "compiler", "tdiagram") lives in its own
// file and registers its commands at start-up with LUDRIX_COMMAND; the
// framework parses options, checks the number of operands, prints help and
// turns errors into one line on stderr.
//
// Exit codes of every command: 0 success or a positive answer, 1 a negative
// answer (invalid, rejected, not equivalent), 2 bad usage or unreadable input.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/prompter.h"

namespace ludrix::cli {

constexpr int kExitSuccess = 0;
constexpr int kExitNegative = 1;
constexpr int kExitUsage = 2;

struct OptionSpec {
  std::string name;        // "--paths", "-o"
  std::string value_name;  // "OUT"; empty for a switch
  std::string help;
  bool repeatable = false;  // values of every occurrence are kept
};

class ParsedArgs {
 public:
  const std::vector<std::string>& Operands() const { return operands_; }
  const std::string& Operand(size_t i) const { return operands_[i]; }
  bool Has(const std::string& option) const { return values_.count(option) > 0; }
  // The last value given for an option, if any.
  std::optional<std::string> Value(const std::string& option) const;
  std::vector<std::string> Values(const std::string& option) const;

 private:
  friend class CommandRunner;
  std::vector<std::string> operands_;
  std::map<std::string, std::vector<std::string>> values_;
};

struct CommandContext {
  const ParsedArgs& args;
  std::ostream& out;
  std::ostream& err;
  // Answers the libraries' questions without reading stdin: No unless a
  // flag sets default_answer to Yes.  The messages the libraries show while
  // they work are kept, so that the command prints them where they belong.
  RecordingPrompter& prompter;

  // Writes message as one line on stderr and returns code.
  int Fail(const std::string& message, int code = kExitUsage) const;
  // Writes text to the file the option -o names, or to stdout without one;
  // an unwritable file fails with kExitUsage.
  int WriteOutput(const std::string& text) const;
  // Prints the messages the libraries showed so far, one line each, and
  // forgets them.
  void PrintMessages(std::ostream& to) const;
};

struct Command {
  std::string group;     // "automaton"
  std::string name;      // "info"
  std::string operands;  // "FILE [WORD...]" for the usage line
  std::string summary;
  size_t min_operands = 0;
  size_t max_operands = 0;  // SIZE_MAX: no limit
  std::vector<OptionSpec> options;
  std::function<int(CommandContext&)> run;
};

// Adds a command; called from static initialisers.
bool RegisterCommand(Command command);
const std::vector<Command>& RegisteredCommands();

struct CommandGroup {
  std::string name;
  std::string summary;
};
// The groups that have commands, in the order help lists them.
std::vector<CommandGroup> CommandGroups();
// The commands of a group in the order they registered.
std::vector<const Command*> CommandsOf(const std::string& group);
// "ludrix automaton info FILE [--paths]"
std::string UsageLine(const Command& command);
// The paragraph under the usage of "ludrix --help".
extern const char* const kToolDescription;

// Joins the lines of a library message into one line.
std::string OneLine(const std::string& text);

// The longest piece of user input an error message quotes, in bytes.
constexpr size_t kMaxQuoted = 80;
// Input as an error message quotes it: unchanged up to kMaxQuoted bytes,
// otherwise its start (never cut inside a UTF-8 character) and "...", so
// that a refused 100,000-character expression gives a readable line.
std::string Quoted(const std::string& input);

// Runs the tool on args (without the program name).
int RunLudrix(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace ludrix::cli

#define LUDRIX_CONCAT_INNER(a, b) a##b
#define LUDRIX_CONCAT(a, b) LUDRIX_CONCAT_INNER(a, b)
// LUDRIX_COMMAND({...}); at namespace scope registers one command.
#define LUDRIX_COMMAND(...) \
  static const bool LUDRIX_CONCAT(ludrix_registered_, __LINE__) = ::ludrix::cli::RegisterCommand(__VA_ARGS__)
