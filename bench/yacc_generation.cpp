// Table generation of the LALR(1) generator against byacc and bison in one
// run, on the same files: the C grammar of the tests and a grammar of 16
// copies of it (each copy behind a marker token of its own, so that the
// copies' states stay apart: about 5,600 states).  Every tool runs as a
// program from the grammar file to a C parser (with -v, the listing), so
// the times compare like for like; the in-process table construction is
// timed on its own as well.  Medians of 5 repetitions.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "yacc/grammar_reader.h"
#include "yacc/lalr_table.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kFolder = "/tmp/ludrix-bench-yacc/";

// The C grammar, and n renamed copies of it under one start symbol.
std::string Grammar(int copies) {
  const std::string text = ReadText(std::string(LUDRIX_SOURCE_DIR) + "/tests/yacc/grammars/ansi_c.y");
  if (copies == 1) return text;
  yacc::YGrammar g;
  std::string err;
  if (!yacc::ReadGrammar(text, "ansi_c.y", &g, &err)) return "";
  std::string out = "%token";
  for (int i = 2; i < g.ntokens; ++i)
    if (g.symbols[i].name[0] != '\'') out += " " + g.symbols[i].name;
  for (int k = 0; k < copies; ++k) out += " COPY" + std::to_string(k);
  out += "\n%start all\n%%\nall :";
  for (int k = 0; k < copies; ++k)
    out += std::string(k ? " |" : "") + " COPY" + std::to_string(k) + " translation_unit_" + std::to_string(k);
  out += " ;\n";
  for (int k = 0; k < copies; ++k) {
    for (size_t r = 1; r < g.rules.size(); ++r) {
      out += g.symbols[g.rules[r].lhs].name + "_" + std::to_string(k) + " :";
      for (int s : g.rules[r].rhs) out += " " + g.symbols[s].name + (g.IsToken(s) ? "" : "_" + std::to_string(k));
      out += " ;\n";
    }
  }
  return out;
}

std::string GrammarFile(int copies) {
  static bool made[17] = {};
  const std::string path = kFolder + "c" + std::to_string(copies) + ".y";
  if (!made[copies]) {
    std::system(("mkdir -p " + kFolder).c_str());
    std::ofstream(path) << Grammar(copies);
    made[copies] = true;
  }
  return path;
}

void RunTool(benchmark::State& state, const std::string& command_of_file) {
  const std::string file = GrammarFile(static_cast<int>(state.range(0)));
  const std::string command = "cd " + kFolder + " && " + command_of_file + " " + file + " >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      break;
    }
  }
}

void BM_OurYacc(benchmark::State& state) { RunTool(state, std::string(LUDRIX_BIN_DIR) + "/yacc -v -o ours.c"); }
void BM_Byacc(benchmark::State& state) { RunTool(state, "byacc -v -o byacc.c"); }
void BM_Bison(benchmark::State& state) { RunTool(state, "bison -y -v -o bison.c"); }

void BM_OurTablesInProcess(benchmark::State& state) {
  yacc::YGrammar g;
  std::string err;
  yacc::ReadGrammar(Grammar(static_cast<int>(state.range(0))), "c.y", &g, &err);
  int states = 0;
  for (auto _ : state) {
    yacc::LalrTables t;
    yacc::BuildTables(g, &t, &err);
    states = t.nstates;
  }
  state.counters["states"] = states;
}

#define TOOL(fn)                      \
  BENCHMARK(fn)                       \
      ->Arg(1)                        \
      ->Arg(16)                       \
      ->Unit(benchmark::kMillisecond) \
      ->UseRealTime()                 \
      ->Repetitions(5)                \
      ->ReportAggregatesOnly(true)
TOOL(BM_OurYacc);
TOOL(BM_Byacc);
TOOL(BM_Bison);
TOOL(BM_OurTablesInProcess);

}  // namespace
