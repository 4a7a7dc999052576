// The manual page, the HTML reference and the bash completion against the
// command table: every group, command and option reaches all three, and the
// completion script, run by bash, offers exactly what the table holds at
// every position.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "command.h"
#include "reference.h"

namespace ludrix::cli {
namespace {

std::string RoffText(const std::string& text) {
  std::string out;
  for (char ch : text) out += ch == '-' ? std::string("\\-") : ch == '\\' ? std::string("\\e") : std::string(1, ch);
  return out;
}

TEST(Reference, ManualPageAndHtmlNameEveryCommandAndOption) {
  const std::string man = ManualPage("9.8.7"), html = HtmlReference("9.8.7");
  EXPECT_EQ(man.rfind(".TH LUDRIX 1 \"\" \"Ludrix 9.8.7\"", 0), 0u);
  ASSERT_FALSE(CommandGroups().empty());
  for (const CommandGroup& g : CommandGroups()) {
    for (const Command* c : CommandsOf(g.name)) {
      EXPECT_NE(man.find(".B " + RoffText(UsageLine(*c)) + "\n"), std::string::npos) << UsageLine(*c);
      for (const OptionSpec& o : c->options) {
        const std::string tag = o.value_name.empty() ? ".B " + RoffText(o.name) + "\n"
                                                     : ".BI \"" + RoffText(o.name) + " \" " + RoffText(o.value_name);
        EXPECT_NE(man.find(tag), std::string::npos) << o.name;
        EXPECT_NE(html.find("<code>" + o.name), std::string::npos) << o.name;
      }
    }
    EXPECT_NE(html.find("<h2 id=\"" + g.name + "\">"), std::string::npos);
  }
  // no text line of the page may start a request by accident
  std::istringstream lines(man);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != '.') continue;
    EXPECT_TRUE(line.size() > 1 && std::isupper(static_cast<unsigned char>(line[1]))) << line;
  }
}

// Runs the completion for each line of words (the last word is the one being
// completed) and returns the sorted candidates per line.
std::vector<std::set<std::string>> Complete(const std::vector<std::vector<std::string>>& lines) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "ludrix_completion";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "ludrix") << BashCompletion();
  std::ofstream script(dir / "run.sh");
  script << "cd '" << dir.string() << "' && source ./ludrix\n";
  for (const auto& words : lines) {
    script << "COMP_WORDS=(";
    for (const std::string& w : words) script << " '" << w << "'";
    script << "); COMP_CWORD=" << words.size() - 1 << "; _ludrix; printf '%s ' \"${COMPREPLY[@]}\"; echo\n";
  }
  script.close();
  std::vector<std::set<std::string>> out;
  FILE* pipe = popen(("bash --norc --noprofile '" + (dir / "run.sh").string() + "'").c_str(), "r");
  if (!pipe) return out;
  std::string text;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  pclose(pipe);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::set<std::string> set;
    for (std::string w; words >> w;) set.insert(w);
    out.push_back(set);
  }
  return out;
}

TEST(Reference, BashCompletionOffersTheTable) {
  std::vector<std::vector<std::string>> lines{{"ludrix", ""}};
  std::vector<std::set<std::string>> expected;
  std::set<std::string> groups{"--help", "--version"};
  for (const CommandGroup& g : CommandGroups()) groups.insert(g.name);
  expected.push_back(groups);
  for (const CommandGroup& g : CommandGroups()) {
    std::vector<const Command*> commands = CommandsOf(g.name);
    const bool single = commands.size() == 1 && commands[0]->name.empty();
    if (!single) {
      std::set<std::string> names{"--help"};
      for (const Command* c : commands) names.insert(c->name);
      lines.push_back({"ludrix", g.name, ""});
      expected.push_back(names);
    }
    for (const Command* c : commands) {
      std::set<std::string> options{"--help"};
      for (const OptionSpec& o : c->options) options.insert(o.name);
      std::vector<std::string> words{"ludrix", g.name};
      if (!single) words.push_back(c->name);
      words.push_back("operand");
      words.push_back("-");
      lines.push_back(words);
      expected.push_back(options);
    }
  }
  // a prefix narrows the choice; an option's value and an operand are file names
  lines.push_back({"ludrix", "auto"});
  expected.push_back({"automaton"});
  lines.push_back({"ludrix", "automaton", "save", "-o", "ludri"});
  expected.push_back({"ludrix"});
  lines.push_back({"ludrix", "automaton", "info", "ludri"});
  expected.push_back({"ludrix"});
  lines.push_back({"ludrix", "nosuchgroup", ""});
  expected.push_back({});
  std::vector<std::set<std::string>> got = Complete(lines);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    std::string words;
    for (const std::string& w : lines[i]) words += w + " ";
    EXPECT_EQ(got[i], expected[i]) << words;
  }
}

}  // namespace
}  // namespace ludrix::cli
