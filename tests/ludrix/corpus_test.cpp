// The command corpus: every group and command of the tool, run on the test
// fixtures and the small inputs in corpus/, with what each one printed on
// stdout and stderr, its exit code and the files it wrote compared byte for
// byte against corpus/expected.txt (the output folder is written $OUT, the
// programs' folder $BIN).  It pins the output format of the whole
// command line, error cases included, while the libraries beneath change.
//
// corpus/commands.txt says how its lines are read.  expected.txt holds one
// block per command: "$ LINE", "exit N", then "--- stdout N", "--- stderr N"
// and one "--- file NAME N" per written file, each followed by its N bytes
// and a line break.  scripts/ludrix_corpus.py writes the same text from a
// built binary; LUDRIX_UPDATE_CORPUS=1 makes this test rewrite the file
// from its own run, for a change of output that is meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "common/atomic_file.h"
#include "common/work_folder.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  bool quoted = false, started = false;
  for (char ch : line) {
    if (ch == '\'') {
      quoted = !quoted;
      started = true;
    } else if (ch == ' ' && !quoted) {
      if (started) out.push_back(word);
      word.clear();
      started = false;
    } else {
      word += ch;
      started = true;
    }
  }
  if (started) out.push_back(word);
  return out;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::string Section(const std::string& title, const std::string& data) {
  return "--- " + title + " " + std::to_string(data.size()) + "\n" + data + "\n";
}

// Runs one corpus line in a fresh output folder and returns its block.
std::string RunLine(const std::string& line, const fs::path& out_dir) {
  fs::remove_all(out_dir);
  fs::create_directories(out_dir);
  std::vector<std::string> args;
  for (const std::string& w : Words(line)) args.push_back(ReplaceAll(w, "$OUT", out_dir.string()));
  const Outcome o = Ludrix(args);
  const std::string mark = out_dir.string();
  auto clean = [&](const std::string& text) {
    return ReplaceAll(ReplaceAll(text, mark, "$OUT"), ProgramFolder(), "$BIN/");
  };
  std::string block = "$ " + line + "\nexit " + std::to_string(o.code) + "\n";
  block += Section("stdout", clean(o.out));
  block += Section("stderr", clean(o.err));
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(out_dir)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), out_dir).string());
  }
  std::sort(files.begin(), files.end());
  for (const std::string& name : files) {
    std::string data;
    EXPECT_TRUE(ReadWholeFile((out_dir / name).string(), &data, nullptr)) << name;
    block += Section("file " + name, clean(data));
  }
  return block;
}

// The blocks of expected.txt by their command line, in file order.
std::vector<std::pair<std::string, std::string>> Blocks(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> blocks;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = at;
    size_t nl = text.find('\n', at);
    if (text.compare(at, 2, "$ ") != 0 || nl == std::string::npos) break;
    const std::string line = text.substr(at + 2, nl - at - 2);
    at = nl + 1;
    nl = text.find('\n', at);  // "exit N"
    if (nl == std::string::npos) break;
    at = nl + 1;
    while (at < text.size() && text.compare(at, 4, "--- ") == 0) {
      nl = text.find('\n', at);
      if (nl == std::string::npos) return blocks;
      const size_t space = text.rfind(' ', nl);
      const size_t n = std::strtoul(text.c_str() + space + 1, nullptr, 10);
      at = nl + 1 + n + 1;
    }
    blocks.emplace_back(line, text.substr(start, at - start));
  }
  return blocks;
}

TEST(LudrixCorpus, EveryCommandSaysWhatItSaidBefore) {
  std::ifstream commands("corpus/commands.txt");
  ASSERT_TRUE(commands) << "run from tests/ludrix";
  std::string expected_text;
  ASSERT_TRUE(ReadWholeFile("corpus/expected.txt", &expected_text, nullptr));
  std::map<std::string, std::string> expected;
  for (auto& [line, block] : Blocks(expected_text)) expected[line] = block;

  const fs::path out_dir = fs::path(testing::TempDir()) / ("ludrix_corpus_" + std::to_string(::getpid()));
  std::string all;
  size_t count = 0;
  for (std::string line; std::getline(commands, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::string block = RunLine(line, out_dir);
    all += block;
    ++count;
    auto it = expected.find(line);
    if (it == expected.end()) {
      ADD_FAILURE() << "no expected output for: " << line;
      continue;
    }
    EXPECT_EQ(block, it->second) << line;
  }
  fs::remove_all(out_dir);
  EXPECT_EQ(count, expected.size()) << "expected.txt has blocks for lines that are gone";
  if (std::getenv("LUDRIX_UPDATE_CORPUS")) {
    ASSERT_TRUE(WriteFileAtomically("corpus/expected.txt", all, nullptr));
  }
}

}  // namespace
}  // namespace ludrix::cli
