// Generated compilers at scale: the calculator of the tests, generated
// for each target through both routes (recursive descent for LL(1), the
// table-driven parser for LALR(1)), built with the real toolchain, and run
// on inputs of 100 KB and 1 MB (lines of sums and products of 1,000
// operators each).  The time of 1 MB should stay under 3 s and within 12
// times that of 100 KB.  Medians of 3 repetitions, real time and the
// processor time of the run (counter cpu_s); a target whose toolchain is
// missing is skipped.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "common/atomic_file.h"
#include "common/prompter.h"
#include "quenby/compiler_build.h"
#include "quenby/compiler_generation.h"

namespace {

using namespace ludrix::quenby;

const std::string kFolder = "/tmp/ludrix-bench-compilers/";

std::string Add(TargetLanguage t, const std::string& a, const std::string& b, const char* op) {
  switch (t) {
    case TargetLanguage::CSharp: return "$$ = (long.Parse(" + a + ") " + op + " long.Parse(" + b + ")).ToString();";
    case TargetLanguage::Java:
      return "$$ = String.valueOf(Long.parseLong(" + a + ") " + op + " Long.parseLong(" + b + "));";
    case TargetLanguage::Delphi: return "$$ := IntToStr(StrToInt64(" + a + ") " + op + " StrToInt64(" + b + "));";
    default:
      return std::string("(set! $$ (number->string (") + op + " (string->number " + a + ") (string->number " + b +
             "))))";
  }
}

std::string Set(TargetLanguage t, const std::string& v) {
  const bool quote = v[0] != '$';
  switch (t) {
    case TargetLanguage::Delphi: return "$$ := " + (quote ? "'" + v + "'" : v) + ";";
    case TargetLanguage::Scheme: return "(set! $$ " + (quote ? "\"" + v + "\"" : v) + ")";
    default: return "$$ = " + (quote ? "\"" + v + "\"" : v) + ";";
  }
}

// The calculator: Input -> Line Input | ; Line -> Expr Semi (prints) ; Expr
// -> Term ExprRest ; ExprRest -> Plus Term ExprRest | ; and so on.
void MakeCalculator(TQuenby& q, TargetLanguage t, const std::string& parser_type) {
  q.NewProject();
  q.CodeType = CodeTypeOf(t);
  q.ParserType = parser_type;
  for (auto [n, e] : std::map<std::string, std::string>{
           {"Number", "\\d+"}, {"Plus", "\\+"}, {"Times", "\\*"}, {"Semi", ";"}, {"IGNORE", "\\s+"}})
    q.Scanner.AddToken(n, e, kNewTokenColor);
  struct Alt {
    std::vector<std::string> items;
    std::string code;
  };
  const std::string print = t == TargetLanguage::Scheme ? "(display $1) (newline)" : "Output.WriteLine($1);";
  std::vector<std::pair<std::string, std::vector<Alt>>> rules = {
      {"Input", {{{"Line", "Input"}, Set(t, "")}, {{}, Set(t, "")}}},
      {"Line", {{{"Expr", "Semi"}, print}}},
      {"Expr", {{{"Term", "ExprRest"}, Add(t, "$1", "$2", "+")}}},
      {"ExprRest", {{{"Plus", "Term", "ExprRest"}, Add(t, "$2", "$3", "+")}, {{}, Set(t, "0")}}},
      {"Term", {{{"Number", "TermRest"}, Add(t, "$1", "$2", "*")}}},
      {"TermRest", {{{"Times", "Number", "TermRest"}, Add(t, "$2", "$3", "*")}, {{}, Set(t, "1")}}}};
  for (auto& [name, alts] : rules) q.Parser.AddRule(name, kNewRuleColor);
  for (size_t r = 0; r < rules.size(); ++r)
    for (const Alt& alt : rules[r].second) {
      ARightSide& side = *q.Parser.AddRightSide(*q.Parser.Rules[r]);
      for (const std::string& item : alt.items) {
        if (AToken* tok = q.Scanner.FindTokenByName(item))
          q.Parser.AddTokenItem(side, tok->ID);
        else
          q.Parser.AddRuleItem(side, q.Parser.FindRuleByName(item)->ID);
      }
      side.Code = {alt.code};
    }
}

std::string Input(size_t bytes) {
  std::string line;
  for (int i = 0; i < 500; ++i) line += "1+2*";
  line += "1;\n";
  std::string s;
  while (s.size() < bytes) s += line;
  return s;
}

double ChildCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Generated and built once per target and route; the source's path.
std::string Compiler(TargetLanguage t, const std::string& parser_type, std::string* err) {
  static std::map<std::string, std::string> built;
  const std::string key = CodeTypeOf(t) + parser_type;
  if (built.count(key)) return built[key];
  const char* ext[] = {"ss", "java", "cs", "pas"};
  const std::string name = std::string("Calc") + (parser_type == "LL(1)" ? "Ll" : "Lalr");
  const std::string folder = kFolder + (t == TargetLanguage::CSharp ? std::string("CSharp") : CodeTypeOf(t)) + "/";
  std::filesystem::create_directories(folder);
  ludrix::RecordingPrompter p;
  TQuenby q(p);
  q.ProgramFolder = std::string(LUDRIX_BIN_DIR) + "/";
  MakeCalculator(q, t, parser_type);
  TCompilerGenerator gen(q);
  gen.WorkFolder = folder;
  std::optional<std::string> source = gen.CreateCompiler(name);
  const std::string path = folder + name + "." + ext[static_cast<int>(t)];
  if (!source || !ludrix::WriteFileAtomically(path, *source, nullptr)) {
    *err = "generation failed";
    return "";
  }
  BuildOutcome b = BuildCompiler(t, path);
  if (!b.success) {
    *err = "build failed";
    return "";
  }
  return built[key] = path;
}

void Run(benchmark::State& state, TargetLanguage t, const char* parser_type) {
  std::string err;
  const std::string source = Compiler(t, parser_type, &err);
  if (source.empty()) {
    state.SkipWithError(err.c_str());
    return;
  }
  const std::string input = kFolder + "input" + std::to_string(state.range(0)) + ".txt";
  if (!std::filesystem::exists(input))
    ludrix::WriteFileAtomically(input, Input(static_cast<size_t>(state.range(0)) * 1024), nullptr);
  const std::string out = kFolder + "out.txt";
  double cpu = 0;
  for (auto _ : state) {
    const double before = ChildCpuSeconds();
    ProcessResult r = RunProcess(RunCommand(t, source, {input, out}), kFolder, 120000);
    cpu += ChildCpuSeconds() - before;
    if (r.exit_code != 0) {
      state.SkipWithError(("the compiler failed: " + r.output.substr(0, 200)).c_str());
      break;
    }
  }
  // The processor time of the run (user and system, every thread of the
  // child): on a shared machine the real time also counts the others' load.
  state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
}

#define TARGET(NAME, T, P)                              \
  void BM_##NAME(benchmark::State& s) { Run(s, T, P); } \
  BENCHMARK(BM_##NAME)                                  \
      ->Arg(100)                                        \
      ->Arg(1024)                                       \
      ->Unit(benchmark::kMillisecond)                   \
      ->UseRealTime()                                   \
      ->Iterations(1)                                   \
      ->Repetitions(3)                                  \
      ->ReportAggregatesOnly(true)

TARGET(CSharpLL1, TargetLanguage::CSharp, "LL(1)");
TARGET(CSharpLALR, TargetLanguage::CSharp, "LALR(1)");
TARGET(JavaLL1, TargetLanguage::Java, "LL(1)");
TARGET(JavaLALR, TargetLanguage::Java, "LALR(1)");
TARGET(DelphiLL1, TargetLanguage::Delphi, "LL(1)");
TARGET(DelphiLALR, TargetLanguage::Delphi, "LALR(1)");
TARGET(SchemeLL1, TargetLanguage::Scheme, "LL(1)");
TARGET(SchemeLALR, TargetLanguage::Scheme, "LALR(1)");

}  // namespace
