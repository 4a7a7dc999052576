// Grading a class from files: 1,000 submissions of 20-state automata
// against one solution, and 300 grammars against one grammar at words up
// to length 8, each written to a CSV report as the command line does.
// The counter rss_growth_kb is the growth of the resident memory over one
// whole class; it stays flat when the number of submissions grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

#include "automaton/automaton.h"
#include "automaton/automaton_file.h"
#include "grading/class_grader.h"
#include "grading/grade_report.h"

namespace ludrix {
namespace {

namespace fs = std::filesystem;

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A complete DEA of n states over a, b; the solution counts a modulo n.
void WriteAutomaton(const fs::path& file, std::mt19937* rng, int n) {
  TAutomaton a;
  a.SetKind(kKindDEA);
  a.AddInputSymbol("a");
  a.AddInputSymbol("b");
  for (int i = 0; i < n; ++i) a.AddState("q" + std::to_string(i))->Final = rng ? (*rng)() % 3 == 0 : i == 0;
  a.Automaton.InitialState = "q0";
  for (int i = 0; i < n; ++i) {
    for (const char* symbol : {"a", "b"}) {
      int to = rng ? static_cast<int>((*rng)() % n) : (symbol[0] == 'a' ? (i + 1) % n : i);
      std::string target = "q" + std::to_string(to);
      ATransition* t = a.FindTransition(a.Automaton.States[i].get(), target);
      if (!t) t = a.AddTransition(a.Automaton.States[i].get(), target);
      a.AddCondition(t, symbol);
    }
  }
  std::string err;
  SaveAutomatonFile(a, file.string(), &err, false);
}

fs::path Folder(const std::string& name) {
  fs::path folder = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  fs::create_directories(folder);
  return folder;
}

long GradeClass(const std::string& solution, const std::vector<std::string>& files, const ClassGradeOptions& o) {
  ClassGrader grader(o);
  std::string err;
  if (!grader.LoadSolution(solution, &err)) return -1;
  std::ostringstream sink;
  auto report = GradeReport::Make(ReportFormat::Csv, sink);
  report->Begin({});
  long right = 0;
  for (const std::string& f : files) {
    GradeRow row = grader.Grade(f);
    right += row.verdict == Verdict::Right;
    report->Row(row, "");
    // The report goes to a file in the command line; here it is dropped as it grows.
    if (sink.tellp() > (1 << 16)) sink.str("");
  }
  report->End();
  return right;
}

void BM_GradeAutomata(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  fs::path folder = Folder("ludrix-grade-automata");
  std::mt19937 rng(7);
  WriteAutomaton(folder / "solution.xml", nullptr, 20);
  std::vector<std::string> files;
  for (int i = 0; i < count; ++i) {
    fs::path file = folder / ("s" + std::to_string(i) + ".xml");
    // Every tenth student hands in the solution itself.
    WriteAutomaton(file, i % 10 ? &rng : nullptr, 20);
    files.push_back(file.string());
  }
  long growth = 0;
  for (auto _ : state) {
    long before = ResidentKb();
    benchmark::DoNotOptimize(GradeClass((folder / "solution.xml").string(), files, {}));
    growth = ResidentKb() - before;
  }
  state.counters["rss_growth_kb"] = static_cast<double>(growth);
  fs::remove_all(folder);
}
BENCHMARK(BM_GradeAutomata)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

const char* kGrammars[] = {
    "S -> 'a' S 'b' S | EPSILON\n",
    "S -> S S | 'a' S 'b' | EPSILON\n",
    "S -> 'a' S 'b' | EPSILON\n",
    "S -> 'a' S | S 'b' | EPSILON\n",
    "S -> A B\nA -> 'a' A | EPSILON\nB -> 'b' B | EPSILON\n",
    "S -> 'a' S 'b' S | 'b' S 'a' S | EPSILON\n",
    "S -> 'a' B | 'b' A | EPSILON\nA -> 'a' S | 'b' A A\nB -> 'b' S | 'a' B B\n",
    "S -> 'a' S 'b' S | 'c' | EPSILON\n",
};

void BM_GradeGrammars(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  fs::path folder = Folder("ludrix-grade-grammars");
  std::ofstream(folder / "solution.txt") << kGrammars[0];
  std::vector<std::string> files;
  for (int i = 0; i < count; ++i) {
    fs::path file = folder / ("s" + std::to_string(i) + ".txt");
    std::ofstream(file) << kGrammars[i % std::size(kGrammars)];
    files.push_back(file.string());
  }
  long growth = 0;
  for (auto _ : state) {
    long before = ResidentKb();
    benchmark::DoNotOptimize(GradeClass((folder / "solution.txt").string(), files, {}));
    growth = ResidentKb() - before;
  }
  state.counters["rss_growth_kb"] = static_cast<double>(growth);
  fs::remove_all(folder);
}
BENCHMARK(BM_GradeGrammars)->Arg(75)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace ludrix
