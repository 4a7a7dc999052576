// The child-process runner: lines in order and as they arrive, the two
// streams, folder, environment, exit status and signals, a program that is
// not there, the time limit and the cancel flag reaching the children a
// script starts, and the line splitter against a plain reference on random
// chunkings.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <string>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "common/child_process.h"

namespace ludrix {
namespace {

using Clock = std::chrono::steady_clock;

// Holds every line the handler was given, in call order, plus the final result; Texts keeps only
// the text so a test can compare lines without their stream or line end.
struct Captured {
  std::vector<ProcessLine> lines;
  ProcessResult result;
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const ProcessLine& l : lines) out.push_back(l.text);
    return out;
  }
};

// Any argv in the passed request is replaced by /bin/sh -c script, while folder, environment,
// input file, timeout and merge_output are kept as given.
Captured RunSh(const std::string& script, ProcessRequest request = {}, const std::atomic<bool>* cancel = nullptr) {
  request.argv = {"/bin/sh", "-c", script};
  Captured c;
  SystemProcessRunner runner;
  c.result = runner.Run(
      request, [&c](const ProcessLine& l) { c.lines.push_back(l); }, cancel);
  return c;
}

// The folder name includes the process id, so test binaries running at once do not share a folder;
// create_directories also succeeds when the folder already exists, and each caller removes it when
// done.
std::string TempFolder() {
  std::string dir = (std::filesystem::temp_directory_path() / ("ludrix_child_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(ChildProcess, MergedOutputKeepsOrderAndLastLineWithoutEnd) {
  // The last line has no newline, so it must still be delivered, with an empty line_end; "three"
  // ends in CRLF, which counts as one line end. Because output is merged, the stderr line "two" is
  // tagged Output too.
  Captured c = RunSh("echo one; echo two >&2; printf 'three\\r\\nfour'");
  ASSERT_TRUE(c.result.Succeeded()) << c.result.error;
  EXPECT_EQ(c.Texts(), (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(c.lines[2].line_end, "\r\n");
  EXPECT_EQ(c.lines[3].line_end, "");
  for (const ProcessLine& l : c.lines) EXPECT_EQ(l.stream, ProcessStream::Output);
}

TEST(ChildProcess, SeparateStreamsAreTagged) {
  ProcessRequest request;
  request.merge_output = false;
  Captured c = RunSh("echo out; echo err >&2", request);
  ASSERT_EQ(c.lines.size(), 2u);
  for (const ProcessLine& l : c.lines)
    EXPECT_EQ(l.stream, l.text == "out" ? ProcessStream::Output : ProcessStream::Error) << l.text;
}

TEST(ChildProcess, FolderEnvironmentAndInput) {
  std::string dir = TempFolder();
  std::ofstream(dir + "/in.txt") << "from a file\n";
  ProcessRequest request;
  request.folder = dir;
  // The value holds a space and a semicolon that must arrive verbatim. PATH is not listed here,
  // yet the script expects it to be set, so these entries add to the inherited environment rather
  // than replacing it.
  request.environment = {{"LUDRIX_CHILD_TEST", "a b;c"}, {"HOME", "/nowhere"}};
  request.stdin_file = dir + "/in.txt";
  Captured c = RunSh("pwd; echo \"$LUDRIX_CHILD_TEST\"; echo \"$HOME\"; cat; echo \"${PATH:+path kept}\"", request);
  ASSERT_TRUE(c.result.Succeeded());
  // The folder is canonicalised so that a temporary path reached through a symbolic link still
  // matches what pwd prints.
  EXPECT_EQ(c.Texts(), (std::vector<std::string>{std::filesystem::canonical(dir).string(), "a b;c", "/nowhere",
                                                 "from a file", "path kept"}));
  // Without a file the child reads an empty input instead of ours.
  EXPECT_EQ(RunSh("cat; echo end").Texts(), (std::vector<std::string>{"end"}));
  std::filesystem::remove_all(dir);
}

TEST(ChildProcess, ArgumentsAreNotReadByAShell) {
  ProcessRequest request;
  // Each argument reaches printf untouched: no $ expansion, no ; command split, no * glob. printf
  // repeats "%s|" once for each remaining argument.
  request.argv = {"printf", "%s|", "$HOME", "a b", "; echo no", "*"};
  std::string output;
  SystemProcessRunner runner;
  ProcessResult r = RunCollecting(runner, request, &output);
  ASSERT_TRUE(r.Succeeded());
  EXPECT_EQ(output, "$HOME|a b|; echo no|*|");
}

TEST(ChildProcess, ExitStatusSignalAndMissingProgram) {
  EXPECT_EQ(RunSh("exit 3").result.exit_code, 3);
  // The shell sends SIGTERM to itself, so it started but has no exit status; the signal is
  // reported instead and the run does not count as succeeded.
  Captured killed = RunSh("kill -TERM $$");
  EXPECT_TRUE(killed.result.started);
  EXPECT_EQ(killed.result.signal, SIGTERM);
  EXPECT_FALSE(killed.result.Succeeded());

  SystemProcessRunner runner;
  ProcessRequest missing;
  missing.argv = {"ludrix-no-such-program"};
  // A null handler and a null cancel flag are both accepted.
  ProcessResult r = runner.Run(missing, nullptr, nullptr);
  EXPECT_FALSE(r.started);
  EXPECT_NE(r.error.find("ludrix-no-such-program"), std::string::npos) << r.error;
  ProcessRequest bad_folder;
  bad_folder.argv = {"true"};
  bad_folder.folder = "/nonexistent/folder";
  EXPECT_FALSE(runner.Run(bad_folder, nullptr, nullptr).started);
  // An empty argv means nothing is started.
  EXPECT_FALSE(runner.Run(ProcessRequest{}, nullptr, nullptr).started);
}

TEST(ChildProcess, LinesArriveWhileTheChildRuns) {
  std::vector<Clock::duration> at;
  const Clock::time_point start = Clock::now();
  SystemProcessRunner runner;
  ProcessRequest request;
  request.argv = {"/bin/sh", "-c", "echo first; sleep 0.4; echo second"};
  runner.Run(
      request, [&](const ProcessLine&) { at.push_back(Clock::now() - start); }, nullptr);
  // The first line must come within 300 ms and the second at least 300 ms later, which proves
  // lines are handed over while the child sleeps, not collected until it exits.
  ASSERT_EQ(at.size(), 2u);
  EXPECT_LT(at[0], std::chrono::milliseconds(300));
  EXPECT_GE(at[1] - at[0], std::chrono::milliseconds(300));
}

TEST(ChildProcess, ChattyChildDoesNotBlock) {
  ProcessRequest request;
  request.merge_output = false;
  // About 1.9 MB on each stream, more than any pipe holds.  Between the two
  // pipes there is no order; within each, every line comes in order.
  Captured c = RunSh("seq 1 250000; seq 1 250000 >&2", request);
  ASSERT_TRUE(c.result.Succeeded());
  ASSERT_EQ(c.lines.size(), 500000u);
  int next[2] = {1, 1};
  for (const ProcessLine& l : c.lines) {
    // The bool converts to 0 for Output and 1 for Error, so each stream is counted against its own
    // expected next number.
    int& n = next[l.stream == ProcessStream::Error];
    ASSERT_EQ(l.text, std::to_string(n));
    ++n;
  }
  // 250001 on both counters means all 250000 lines of each stream arrived, none lost or repeated.
  EXPECT_EQ(next[0], 250001);
  EXPECT_EQ(next[1], 250001);
}

// Running, as opposed to gone or a zombie nobody has reaped yet (in a
// container the orphan may wait for a reaper that never comes).
bool Alive(pid_t pid) {
  // A missing file means the process is gone. The state letter follows ") " after the command
  // name; rfind finds the last parenthesis because the name itself may contain one.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  size_t paren = text.rfind(')');
  return paren != std::string::npos && paren + 2 < text.size() && text[paren + 2] != 'Z';
}

// The grandchild writes its process id and sleeps; after the stop it must
// be gone too.
void ExpectGroupGone(const std::string& pid_file) {
  std::ifstream in(pid_file);
  pid_t pid = 0;
  ASSERT_TRUE(in >> pid);
  // Polls for up to 50 × 10 ms, about half a second, before counting the grandchild as a survivor.
  for (int i = 0; i < 50 && Alive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(Alive(pid)) << "grandchild " << pid << " survived";
}

TEST(ChildProcess, TimeLimitKillsTheWholeGroup) {
  std::string dir = TempFolder();
  ProcessRequest request;
  request.timeout_ms = 300;
  const Clock::time_point start = Clock::now();
  // The inner shell writes its own pid, then exec turns that pid into sleep, the grandchild; the
  // outer shell only waits. The 3-second bound, far below the 30-second sleep, shows the limit
  // ended the run, and ExpectGroupGone checks the grandchild died too.
  Captured c = RunSh("sh -c 'echo $$ > " + dir + "/pid; echo started; exec sleep 30' & wait", request);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  EXPECT_TRUE(c.result.timed_out);
  EXPECT_EQ(c.result.exit_code, -1);
  EXPECT_EQ(c.Texts(), (std::vector<std::string>{"started"}));
  ExpectGroupGone(dir + "/pid");
  std::filesystem::remove_all(dir);
}

TEST(ChildProcess, CancelFromAnotherThreadStopsQuickly) {
  std::string dir = TempFolder();
  std::atomic<bool> cancel{false};
  Clock::time_point first_line;
  SystemProcessRunner runner;
  ProcessRequest request;
  request.argv = {"/bin/sh", "-c", "sh -c 'echo $$ > " + dir + "/pid; echo go; exec sleep 30' & wait"};
  std::thread stopper;
  ProcessResult r = runner.Run(
      request,
      [&](const ProcessLine&) {
        first_line = Clock::now();
        stopper = std::thread([&cancel] { cancel = true; });
      },
      &cancel);
  stopper.join();
  EXPECT_TRUE(r.cancelled);
  EXPECT_FALSE(r.Succeeded());
  // The whole stop must finish within a second of the first line, well before the grandchild's
  // 30-second sleep ends.
  EXPECT_LT(Clock::now() - first_line, std::chrono::milliseconds(1000));
  ExpectGroupGone(dir + "/pid");
  std::filesystem::remove_all(dir);
}

TEST(ChildProcess, ABackgroundProcessHoldingThePipeDoesNotKeepUsWaiting) {
  const Clock::time_point start = Clock::now();
  // The background sleep inherits the output pipe and holds it open for 3 s; Run must return once
  // the shell exits, under 2 s, instead of waiting for the pipe to close.
  Captured c = RunSh("sleep 3 & echo done");
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(c.result.exit_code, 0);
  EXPECT_EQ(c.Texts(), (std::vector<std::string>{"done"}));
}

// Splitting a stream in arbitrary pieces gives the lines and line ends of
// splitting it whole, and gluing them back gives the stream.
TEST(LineSplitter, ChunkingDoesNotMatter) {
  std::mt19937 rng(26);
  // With only a, b, CR and LF, lone CRs, CRLF pairs and LFCR runs are frequent, so pairs split
  // across chunk boundaries get exercised.
  const char alphabet[] = "ab\r\n";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int n = rng() % 40; n > 0; --n) text.push_back(alphabet[rng() % 4]);
    std::vector<ProcessLine> whole, pieces;
    LineHandler to_whole = [&](const ProcessLine& l) { whole.push_back(l); };
    LineHandler to_pieces = [&](const ProcessLine& l) { pieces.push_back(l); };
    LineSplitter a(ProcessStream::Output, to_whole), b(ProcessStream::Output, to_pieces);
    a.Feed(text.data(), text.size());
    a.Finish();
    for (size_t pos = 0; pos < text.size();) {
      // rng() % 5 may be 0, so zero-length Feed calls are tested as well.
      size_t n = std::min<size_t>(text.size() - pos, rng() % 5);
      b.Feed(text.data() + pos, n);
      pos += n;
    }
    b.Finish();
    std::string glued;
    ASSERT_EQ(whole.size(), pieces.size()) << text;
    for (size_t i = 0; i < whole.size(); ++i) {
      EXPECT_EQ(whole[i].text, pieces[i].text);
      EXPECT_EQ(whole[i].line_end, pieces[i].line_end);
      // No line text may keep a newline, and gluing text and line ends back into the input shows
      // no byte was dropped or duplicated.
      EXPECT_EQ(whole[i].text.find('\n'), std::string::npos);
      glued += whole[i].text + whole[i].line_end;
    }
    EXPECT_EQ(glued, text);
  }
}

}  // namespace
}  // namespace ludrix
