// "ludrix tdiagram info|script|run": a T-diagram file's elements and docks
// after the docking pass, the sh script that executes it, and the run
// itself with its output streamed as it comes.
#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

#include "command.h"
#include "common/work_folder.h"
#include "ostrel/diagram_docking.h"
#include "ostrel/diagram_dump.h"
#include "ostrel/diagram_executer.h"
#include "ostrel/tdiagram.h"
#include "tdiagram_file.h"

namespace ludrix::cli {

// Loads the file checked against Ostrel.xsd in the data folder, then clears the history and runs
// the docking pass, so every command works on the docked diagram. When Load fails without giving a
// reason, the message becomes "cannot open FILE", so a false return always carries text; err must
// point to a string because it is written through.
bool OpenDiagram(ostrel::TDiagram& d, const std::string& file, std::string* err) {
  if (!d.Load(file, DataFolder() + "Ostrel.xsd", err)) {
    if (err->empty()) *err = "cannot open " + file;
    return false;
  }
  d.ClearHistory();
  ostrel::DockingPass(d);
  return true;
}

namespace {

using namespace ostrel;

// The whole report is built in one string before WriteOutput, so with -o it ends up in the file in
// a single write. It has four sections in fixed order: elements, languages, docks and execution
// order.
int Info(CommandContext& c) {
  TDiagram d;
  std::string err;
  if (!OpenDiagram(d, c.args.Operand(0), &err)) return c.Fail(err);
  std::ostringstream out;
  out << "elements: " << d.ElementCount() << "\n";
  for (const AElement* e : d.Elements()) out << "  " << DumpElement(d, *e) << "\n";
  // The std::set lists each language once, in LanguageIndex order, however many elements use it.
  std::set<LanguageIndex> used;
  for (const auto& p : d.Programs) used.insert(p->Language);
  // Each braced list inserts every index it holds: an interpreter adds its input language and the
  // language it is written in, and a compiler adds those and its output language.
  for (const auto& i : d.Interpreters) used.insert({i->InputLanguage, i->WrittenIn});
  for (const auto& k : d.Compilers) used.insert({k->InputLanguage, k->OutputLanguage, k->WrittenIn});
  out << "languages:\n";
  for (LanguageIndex i : used) {
    const ALanguage& l = d.Language(i);
    out << "  \"" << l.Name << "\" label \"" << l.Label << "\" extensions \"" << l.DefaultExtension << "\"\n";
  }
  out << "docks:\n";
  // DumpDocks returns several lines; they are read back one by one so each can be indented two
  // spaces.
  std::istringstream docks(DumpDocks(d));
  for (std::string line; std::getline(docks, line);) out << "  " << line << "\n";
  out << "execution order:\n";
  int n = 0;
  // The steps are numbered from 1, and a command run without an error check is marked as such.
  for (const ACommand& command : TDiagramExecuter(d).Commands()) {
    out << "  " << ++n << ". " << command.Text << (command.ErrorCheck ? "" : "   (no error check)") << "\n";
  }
  return c.WriteOutput(out.str());
}

// The elements named by --selected (IDs separated by commas); false with a
// message for a word that is not a number.
bool SelectedIds(CommandContext& c, std::set<std::int32_t>* ids, std::string* err) {
  // --selected may be given more than once; all lists merge into one set, and empty words from
  // doubled or trailing commas are skipped. Example: "--selected 3,,5 --selected 3" gives {3, 5}.
  for (const std::string& list : c.args.Values("--selected")) {
    std::istringstream in(list);
    for (std::string word; std::getline(in, word, ',');) {
      if (word.empty()) continue;
      std::int32_t id = 0;
      // from_chars must consume the whole word, so "12a" stops at 'a' and fails. A value outside
      // the int32 range fails with result_out_of_range.
      auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), id);
      if (ec != std::errc() || ptr != word.data() + word.size()) {
        *err = "Invalid element ID: " + Quoted(word) + " (IDs are numbers separated by commas)";
        return false;
      }
      ids->insert(id);
    }
  }
  return true;
}

ElementFilter Filter(CommandContext& c, const std::set<std::int32_t>& ids) {
  // The test is whether the option is present, not whether any ids were read: "--selected ,"
  // yields an empty set and a filter that matches no element.
  if (!c.args.Has("--selected")) return {};
  return [ids](const AElement& e) { return ids.count(e.ID) > 0; };
}

int Script(CommandContext& c) {
  TDiagram d;
  std::string err;
  std::set<std::int32_t> ids;
  // The ids are checked before the file is opened, so a bad list fails without loading the
  // diagram.
  if (!SelectedIds(c, &ids, &err)) return c.Fail(err);
  if (!OpenDiagram(d, c.args.Operand(0), &err)) return c.Fail(err);
  return c.WriteOutput(TDiagramExecuter(d).Script(Filter(c, ids)));
}

int Run(CommandContext& c) {
  TDiagram d;
  std::string err;
  std::set<std::int32_t> ids;
  if (!SelectedIds(c, &ids, &err)) return c.Fail(err);
  // 0 when --timeout is absent. The 1 to 86400 range keeps seconds * 1000 within int; for example,
  // 90 becomes 90000 ms.
  int timeout_ms = 0;
  if (auto value = c.args.Value("--timeout")) {
    int seconds = 0;
    auto [ptr, ec] = std::from_chars(value->data(), value->data() + value->size(), seconds);
    if (ec != std::errc() || ptr != value->data() + value->size() || seconds < 1 || seconds > 86400) {
      return c.Fail("Invalid timeout: " + Quoted(*value) + " (seconds from 1 to 86400)");
    }
    timeout_ms = seconds * 1000;
  }
  const std::string file = c.args.Operand(0);
  if (!OpenDiagram(d, file, &err)) return c.Fail(err);
  ProcessRequest request;
  if (!PrepareRun(d, file, Filter(c, ids), &request, &err)) return c.Fail(err);
  // Set after PrepareRun has filled the request, so the value is not overwritten.
  request.timeout_ms = timeout_ms;
  SystemProcessRunner runner;
  // Each output line is printed and flushed as it arrives, so output streams during the run
  // instead of appearing at the end.
  const ProcessResult result = runner.Run(
      request, [&](const ProcessLine& line) { c.out << OutputText(line) << "\n"
                                                    << std::flush; }, nullptr);
  // The checks run in order: a script that did not start fails with the runner's message, a
  // timeout exits with kExitNegative, and otherwise exit code 0 maps to success and any other code
  // to kExitNegative.
  if (!result.started) return c.Fail(result.error.empty() ? "cannot start the script" : result.error);
  if (result.timed_out) {
    return c.Fail("the diagram was stopped after " + *c.args.Value("--timeout") + " seconds", kExitNegative);
  }
  return result.exit_code == 0 ? kExitSuccess : kExitNegative;
}

LUDRIX_COMMAND({.group = "tdiagram",
                .name = "info",
                .operands = "FILE",
                .summary = "Lists the elements, languages and docks of a T-diagram after docking, and its "
                           "execution order.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {{"-o", "OUT", "write to OUT instead of stdout"}},
                .run = Info});

LUDRIX_COMMAND({.group = "tdiagram",
                .name = "script",
                .operands = "FILE",
                .summary = "Prints the sh script that executes the diagram.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {{"--selected", "ID,...", "only the elements with these IDs", true},
                            {"-o", "OUT", "write to OUT instead of stdout"}},
                .run = Script});

// This command has no -o option: the script's output always goes to standard output.
LUDRIX_COMMAND({.group = "tdiagram",
                .name = "run",
                .operands = "FILE",
                .summary = "Writes the script beside the diagram and runs it in the diagram's folder, printing its "
                           "output as it comes; exit status 1 when a command failed.",
                .min_operands = 1,
                .max_operands = 1,
                .options = {{"--selected", "ID,...", "only the elements with these IDs", true},
                            {"--timeout", "S", "stop the run after S seconds (exit status 1)"}},
                .run = Run});

}  // namespace
}  // namespace ludrix::cli
