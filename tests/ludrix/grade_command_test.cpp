// "ludrix grade": the command line against the library on the same files
// (each CSV row is the row the grader gives), the HTML page with a picture
// per graded automaton, and a report file that is replaced only when the
// run succeeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/atomic_file.h"
#include "grading/class_grader.h"
#include "grading/grade_report.h"
#include "ludrix_outcome.h"

namespace ludrix::cli {
namespace {

std::string Fixture(const std::string& name) {
  return std::string(LUDRIX_SOURCE_DIR) + "/tests/grading/fixtures/" + name;
}

const std::vector<std::string> kSubmissions{"epsilon_cycle.xml", "empty.xml",  "with_c.xml", "incomplete.xml",
                                            "three_states.jff",  "broken.xml", "even_a.txt", "even_a_or_a.txt"};

TEST(GradeCommand, RowsAreTheGradersRows) {
  std::vector<std::string> args{"grade", Fixture("even_a.xml")};
  for (const auto& s : kSubmissions) args.push_back(Fixture(s));
  args.insert(args.end(), {"--require", "minimal", "--max-length", "4"});
  Outcome o = Ludrix(args);
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err, "ludrix: 8 submissions: 1 right, 6 wrong, 1 unreadable\n");

  ClassGradeOptions options;
  options.max_length = 4;
  options.requirements = {Requirement::Minimal};
  ClassGrader grader(options);
  std::string err;
  ASSERT_TRUE(grader.LoadSolution(Fixture("even_a.xml"), &err));
  std::ostringstream expected;
  auto report = GradeReport::Make(ReportFormat::Csv, expected);
  report->Begin({});
  for (const auto& s : kSubmissions) report->Row(grader.Grade(Fixture(s)), "");
  report->End();
  EXPECT_EQ(o.out, expected.str());
}

TEST(GradeCommand, HtmlPageAndReportFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("ludrix_grade_cli_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string page = (dir / "grades.html").string();
  std::vector<std::string> args{"grade", Fixture("even_a.xml")};
  for (const auto& s : kSubmissions) args.push_back(Fixture(s));
  args.insert(args.end(), {"-o", page});
  Outcome o = Ludrix(args);
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.out, "");
  std::string html;
  ASSERT_TRUE(ReadWholeFile(page, &html, nullptr));
  // One picture per readable submission (the expressions' minimal
  // automata included), the solution's once as a style.
  size_t pictures = 0;
  for (size_t at = 0;
       (at = html.find("<img alt=\"submission\" src=\"data:image/svg+xml;base64,", at)) != std::string::npos; ++at)
    ++pictures;
  EXPECT_EQ(pictures, kSubmissions.size() - 1);
  EXPECT_NE(html.find(".solution-picture{background:url(\"data:image/svg+xml;base64,"), std::string::npos);
  EXPECT_NE(html.find("8 submissions: 3 right, 4 wrong, 1 unreadable"), std::string::npos);

  // A solution that cannot be read leaves the old report as it was.
  Outcome bad = Ludrix({"grade", Fixture("broken.xml"), Fixture("even_a.xml"), "-o", page});
  EXPECT_EQ(bad.code, 2);
  std::string after;
  ASSERT_TRUE(ReadWholeFile(page, &after, nullptr));
  EXPECT_EQ(after, html);
  for (const auto& entry : fs::directory_iterator(dir)) EXPECT_EQ(entry.path().filename(), "grades.html");
  fs::remove_all(dir);
}

TEST(GradeCommand, Usage) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"grade", "x"}, "ludrix: wrong number of arguments\n"},
      {{"grade", "a", "b", "--kind", "pda"}, "ludrix: --kind must be automaton, regex or grammar\n"},
      {{"grade", "a", "b", "--max-length", "-1"}, "ludrix: --max-length must be a number from 0 to 64\n"},
      {{"grade", "a", "b", "--require", "complete,tidy"},
       "ludrix: --require takes deterministic, complete or minimal, not \"tidy\"\n"},
      {{"grade", "a", "b", "--report", "pdf"}, "ludrix: --report must be html, csv or json\n"},
  };
  for (const Case& c : cases) {
    Outcome o = Ludrix(c.args);
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.err.substr(0, c.err.size()), c.err);
  }
}

}  // namespace
}  // namespace ludrix::cli
