// The three report formats on rows whose file names and words need
// quoting: CSV by RFC 4180, JSON as valid UTF-8 with escapes, HTML with
// every user text escaped, the summary written once the counts are known.
#include <gtest/gtest.h>

#include <sstream>

#include "grading/grade_report.h"

namespace ludrix {
namespace {

// Row two holds a quote, a comma and angle brackets in its name, a newline in a note, and an ε
// witness with an empty run. Row three's name holds the byte 0xFF, which is not valid UTF-8.
std::vector<GradeRow> Rows() {
  GradeRow right{"anna.xml", Verdict::Right, 1.0, {}, {}};
  GradeRow wrong{"b\"o,b <x>.jff",
                 Verdict::Wrong,
                 0.4844,
                 {{"aba", true, "q0 -a-> q1 -b-> (no move) -a-> (no move) (rejected)"}, {"ε", false, ""}},
                 {"not complete: q1 has no move on b", "line\nbreak"}};
  GradeRow bad{std::string("c\xff.txt"), Verdict::Unreadable, 0.0, {}, {"more than one line"}};
  return {right, wrong, bad};
}

// The same picture goes to the heading and to every row, as the HTML test needs.
std::string Report(ReportFormat format, const std::string& picture = "") {
  std::ostringstream out;
  auto report = GradeReport::Make(format, out);
  ReportHeading h;
  h.solution_file = "solution<1>.xml";
  h.max_length = 3;
  h.formula = ScoreFormulaText(3);
  h.solution_picture = picture;
  report->Begin(h);
  for (const GradeRow& row : Rows()) report->Row(row, picture);
  report->End();
  return out.str();
}

TEST(GradeReport, Csv) {
  // A field with a quote, comma or newline is quoted, with inner quotes doubled. Witnesses form a
  // JSON array, an empty run is left out, notes are joined by "; " and rows end in CRLF. The 0xFF
  // name passes through unchanged.
  EXPECT_EQ(Report(ReportFormat::Csv),
            "file,verdict,score,witnesses,notes\r\n"
            "anna.xml,right,1,[],\r\n"
            "\"b\"\"o,b <x>.jff\",wrong,0.4844,\"[{\"\"word\"\": \"\"aba\"\", \"\"accepted_by\"\": \"\"solution\"\", "
            "\"\"run\"\": \"\"q0 -a-> q1 -b-> (no move) -a-> (no move) (rejected)\"\"}, {\"\"word\"\": \"\"ε\"\", "
            "\"\"accepted_by\"\": \"\"submission\"\"}]\",\"not complete: q1 has no move on b; line\nbreak\"\r\n"
            "c\xff.txt,unreadable,0,[],more than one line\r\n");
}

TEST(GradeReport, Json) {
  // The invalid byte is replaced by U+FFFD, which is EF BF BD in UTF-8, and the newline in the
  // note becomes \n.
  EXPECT_EQ(Report(ReportFormat::Json),
            "[\n"
            "  {\"file\": \"anna.xml\", \"verdict\": \"right\", \"score\": 1, \"witnesses\": [], \"notes\": []},\n"
            "  {\"file\": \"b\\\"o,b <x>.jff\", \"verdict\": \"wrong\", \"score\": 0.4844, \"witnesses\": "
            "[{\"word\": \"aba\", \"accepted_by\": \"solution\", \"run\": \"q0 -a-> q1 -b-> (no move) -a-> (no move) "
            "(rejected)\"}, {\"word\": \"ε\", \"accepted_by\": \"submission\"}], \"notes\": [\"not complete: q1 has no "
            "move on b\", \"line\\nbreak\"]},\n"
            "  {\"file\": \"c\xef\xbf\xbd.txt\", \"verdict\": \"unreadable\", \"score\": 0, \"witnesses\": [], "
            "\"notes\": [\"more than one line\"]}\n"
            "]\n");
  // Begin and End with no rows still give a valid empty array.
  std::ostringstream out;
  auto report = GradeReport::Make(ReportFormat::Json, out);
  report->Begin({});
  report->End();
  EXPECT_EQ(out.str(), "[]\n");
}

TEST(GradeReport, Html) {
  const std::string svg = "<svg width=\"120px\" height=\"80px\"></svg>";
  std::string page = Report(ReportFormat::Html, svg);
  EXPECT_NE(page.find("<title>Grades: solution&lt;1&gt;.xml</title>"), std::string::npos);
  EXPECT_NE(page.find("b&quot;o,b &lt;x&gt;.jff"), std::string::npos);
  EXPECT_EQ(page.find("<x>"), std::string::npos);
  // The mean score is (1 + 0.4844 + 0) / 3 = 0.4948.
  EXPECT_NE(page.find("3 submissions: 1 right, 1 wrong, 1 unreadable; mean score 0.4948"), std::string::npos);
  // The solution's picture is written once and shown in every row by its class.
  EXPECT_NE(page.find(".solution-picture{background:url(\"data:image/svg+xml;base64,"), std::string::npos);
  EXPECT_NE(page.find("width:120px;height:80px"), std::string::npos);
  size_t rows = 0;
  // Each search starts one past the previous match, so every occurrence is counted once.
  for (size_t at = 0; (at = page.find("<div class=\"solution-picture\">", at)) != std::string::npos; ++at) ++rows;
  EXPECT_EQ(rows, 2u);  // not for the unreadable one
  EXPECT_NE(page.find("<td class=\"word\">q0 -a-&gt; q1 -b-&gt; (no move) -a-&gt; (no move) (rejected)</td>"),
            std::string::npos);
}

TEST(GradeReport, Scores) {
  struct Case {
    double score;
    const char* text;
  } cases[] = {{1.0, "1"}, {0.0, "0"}, {0.5, "0.5"}, {0.123456, "0.1235"}, {0.99999, "0.9999"}, {1.0 / 3, "0.3333"}};
  for (const Case& c : cases) EXPECT_EQ(ScoreText(c.score), c.text);
}

}  // namespace
}  // namespace ludrix
