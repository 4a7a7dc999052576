// "ludrix tdiagram run": the exit status follows the script (0 when the
// diagram ran through, 1 when a command failed or the time ran out), the
// output arrives in order, and --selected runs only those elements.
#include <gtest/gtest.h>

#include <filesystem>

#include "ludrix_outcome.h"
#include "ostrel/tdiagram.h"

namespace ludrix::cli {
namespace {

// Saves a diagram with one program per command, each running on M and placed 2 units to the right
// of the one before, with the command as its file name. The folder is named after the process id.
std::string Diagram(const std::string& name, const std::vector<std::string>& commands) {
  const auto dir = std::filesystem::temp_directory_path() / ("ludrix_tdiagram_cli_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  ostrel::TDiagram d;
  int x = 0;
  for (const std::string& command : commands) {
    ostrel::AProgram* p = d.AddProgram("P");
    p->X = x;
    x += 2 * ostrel::kUnit;
    p->RunningOn = "M";
    p->Filename = command;
  }
  const std::string path = (dir / name).string();
  std::string err;
  EXPECT_TRUE(d.Save(path, &err)) << err;
  return path;
}

TEST(TDiagramCommands, RunReportsHowTheDiagramEnded) {
  struct Case {
    std::vector<std::string> commands;
    std::vector<std::string> options;
    int code;
    std::vector<std::string> printed;
    std::vector<std::string> not_printed;
  };
  // The printed texts start with a newline so that they match the start of an output line. A
  // failing command stops the run before later programs. --selected 1 runs only the second
  // program. --timeout 1 ends sleep 30 with code 1 and no completion message.
  const Case cases[] = {
      {{"echo one", "echo two"}, {}, 0, {"\none\n", "\ntwo\n", "Diagram successfuly executed."}, {}},
      {{"echo one", "false", "echo three"},
       {},
       1,
       {"\none\n", "There was an error while executing the diagram"},
       {"three", "successfuly"}},
      {{"echo one", "echo two"}, {"--selected", "1"}, 0, {"Starting: echo two"}, {"Starting: echo one"}},
      {{"sleep 30"}, {"--timeout", "1"}, 1, {"Starting: sleep 30"}, {"Done with"}},
  };
  // n numbers the diagram files d0.xml, d1.xml and so on, so no case overwrites another's diagram.
  int n = 0;
  for (const Case& k : cases) {
    std::vector<std::string> args{"tdiagram", "run", Diagram("d" + std::to_string(n++) + ".xml", k.commands)};
    args.insert(args.end(), k.options.begin(), k.options.end());
    const Outcome o = Ludrix(args);
    EXPECT_EQ(o.code, k.code) << o.out << o.err;
    for (const std::string& text : k.printed) EXPECT_NE(o.out.find(text), std::string::npos) << text << "\n" << o.out;
    for (const std::string& text : k.not_printed) EXPECT_EQ(o.out.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace ludrix::cli
