// "ludrix grade": a whole class graded offline against one solution, with
// the words that tell a wrong answer from the solution, partial credit,
// and a report for a gradebook (CSV, JSON) or for handing back (HTML).
//
// Each submission is read, graded and written to the report before the
// next one is read; an unreadable one becomes a row with its reader's
// message and the run goes on.  The report goes to a temporary file beside
// -o OUT that replaces OUT only when every row is written.  Progress goes
// to stderr about once a second when the run takes longer than that, and
// the counts close the run there.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "automaton/automaton_graph.h"
#include "command.h"
#include "common/file_name.h"
#include "grading/class_grader.h"
#include "grading/grade_report.h"
#include "raster/qpainter_canvas.h"

namespace ludrix::cli {
namespace {

std::vector<std::string> CommaList(const std::vector<std::string>& values) {
  std::vector<std::string> out;
  for (const std::string& value : values) {
    std::stringstream in(value);
    for (std::string item; std::getline(in, item, ',');)
      if (!item.empty()) out.push_back(item);
  }
  return out;
}

// The transition graph as an SVG document, drawn as the editor draws it.
std::string Picture(const TAutomaton& shown) {
  TAutomaton a;
  a.CopyFrom(shown);
  QPainterCanvas canvas;
  TAutomatonGraph graph(a, canvas, [&canvas](int w, int h) { canvas.SetSize(w, h); });
  // A file without layout was read unarranged.
  bool placed = false;
  for (const auto& s : a.Automaton.States) placed |= s->Layout.Left != 0 || s->Layout.Top != 0;
  if (!placed) a.ArrangeAll();
  return GraphSvgDocument(graph, 1.0f);
}

bool ReadOptions(CommandContext& c, ClassGradeOptions* o, ReportFormat* format, std::string* error) {
  o->kind = c.args.Value("--kind").value_or("");
  if (!o->kind.empty() && o->kind != "automaton" && o->kind != "regex" && o->kind != "grammar") {
    *error = "--kind must be automaton, regex or grammar";
    return false;
  }
  o->alphabet = CommaList(c.args.Values("--alphabet"));
  if (auto n = c.args.Value("--max-length")) {
    char* end = nullptr;
    long value = std::strtol(n->c_str(), &end, 10);
    if (n->empty() || *end || value < 0 || value > 64) {
      *error = "--max-length must be a number from 0 to 64";
      return false;
    }
    o->max_length = static_cast<int>(value);
  }
  for (const std::string& name : CommaList(c.args.Values("--require"))) {
    Requirement r;
    if (!ParseRequirement(name, &r)) {
      *error = "--require takes deterministic, complete or minimal, not \"" + Quoted(name) + "\"";
      return false;
    }
    o->requirements.push_back(r);
  }
  std::string name = c.args.Value("--report").value_or("");
  if (name.empty()) {
    // Without --report the extension of -o decides, else CSV.
    std::string ext = c.args.Value("-o") ? FileExtension(*c.args.Value("-o")) : "";
    name = ext == "htm" ? "html" : ext == "json" || ext == "html" ? ext : "csv";
  }
  if (!ParseReportFormat(name, format)) {
    *error = "--report must be html, csv or json";
    return false;
  }
  return true;
}

class Progress {
 public:
  Progress(std::ostream& err, size_t total) : err_(err), total_(total), last_(Clock::now()) {}
  void Graded(size_t done) {
    auto now = Clock::now();
    if (now - last_ < std::chrono::seconds(1)) return;
    last_ = now;
    err_ << "ludrix: graded " << done << " of " << total_ << "\n" << std::flush;
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::ostream& err_;
  size_t total_;
  Clock::time_point last_;
};

int Grade(CommandContext& c) {
  ClassGradeOptions options;
  ReportFormat format{};
  std::string error;
  if (!ReadOptions(c, &options, &format, &error)) return c.Fail(error);
  ClassGrader grader(options);
  if (!grader.LoadSolution(c.args.Operand(0), &error)) return c.Fail(OneLine(error));
  const bool pictures = format == ReportFormat::Html && grader.Mode() == GradeMode::Language;

  namespace fs = std::filesystem;
  std::optional<std::string> out_path = c.args.Value("-o");
  std::string temp;
  std::ofstream file;
  if (out_path) {
    temp = *out_path + ".tmp-" + std::to_string(::getpid());
    file.open(temp, std::ios::binary | std::ios::trunc);
    if (!file) return c.Fail("Cannot write " + *out_path);
  }
  std::ostream& out = out_path ? static_cast<std::ostream&>(file) : c.out;
  auto report = GradeReport::Make(format, out);
  ReportHeading heading;
  heading.solution_file = c.args.Operand(0);
  heading.mode = grader.Mode();
  heading.max_length = grader.MaxLength();
  for (Requirement r : options.requirements) heading.requirements.push_back(RequirementName(r));
  heading.formula = grader.FormulaText();
  if (pictures && grader.SolutionPicture()) heading.solution_picture = Picture(*grader.SolutionPicture());
  report->Begin(heading);

  const auto& operands = c.args.Operands();
  const size_t total = operands.size() - 1;
  Progress progress(c.err, total);
  size_t counts[3] = {0, 0, 0};
  for (size_t i = 1; i < operands.size(); ++i) {
    std::string picture;
    GradeRow row = grader.Grade(operands[i],
                                pictures ? std::function<void(const TAutomaton&)>([&picture](const TAutomaton& a) {
                                  picture = Picture(a);
                                })
                                         : nullptr);
    ++counts[static_cast<int>(row.verdict)];
    report->Row(row, picture);
    progress.Graded(i);
  }
  report->End();
  if (out_path) {
    file.close();
    std::error_code ec;
    if (!file || (fs::rename(temp, *out_path, ec), ec)) {
      fs::remove(temp, ec);
      return c.Fail("Cannot write " + *out_path);
    }
  }
  c.err << "ludrix: " << total << " submissions: " << counts[0] << " right, " << counts[1] << " wrong, " << counts[2]
        << " unreadable\n";
  return kExitSuccess;
}

}  // namespace

LUDRIX_COMMAND(
    {.group = "grade",
     .name = "",
     .operands = "SOLUTION SUBMISSION...",
     .summary = "Grades submissions (automaton XML, JFLAP .jff, expression projects, a text file with one "
                "expression, or grammars) against a solution: verdict, witness words, a partial-credit score and notes "
                "per submission.",
     .min_operands = 2,
     .max_operands = SIZE_MAX,
     .options = {{"--kind", "automaton|regex|grammar",
                  "what the files hold (default: the solution decides; a text with -> is a grammar)"},
                 {"--alphabet", "a,b,...", "the alphabet (grammars: terminals); default the solution's", true},
                 {"--max-length", "N", "words up to length N count for the score (default 10; grammars 8)"},
                 {"--require", "deterministic|complete|minimal",
                  "a structural requirement on submitted automata (repeatable)", true},
                 {"--report", "html|csv|json", "the report format (default: by the extension of -o, else csv)"},
                 {"-o", "OUT", "write the report to OUT instead of standard output"}},
     .run = Grade});

}  // namespace ludrix::cli
