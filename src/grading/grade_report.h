// The reports of a graded class: CSV and JSON for a gradebook, one row per
// submission with file, verdict, score, witnesses and notes, and one
// self-contained HTML page a teacher can open and hand back, with a row per
// student that opens to the witness words, the notes and the pictures of
// both automata.
//
// Reports are written row by row as the grading goes, so a class of any
// size needs no more memory than one row.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "grading/class_grader.h"

namespace ludrix {

enum class ReportFormat { Csv, Json, Html };

// "csv", "json", "html".
bool ParseReportFormat(const std::string& name, ReportFormat* format);

struct ReportHeading {
  std::string solution_file;
  GradeMode mode = GradeMode::Language;
  int max_length = 0;
  std::vector<std::string> requirements;
  std::string formula;
  // The solution's picture as an SVG document; empty for none.
  std::string solution_picture;
};

class GradeReport {
 public:
  static std::unique_ptr<GradeReport> Make(ReportFormat format, std::ostream& out);
  virtual ~GradeReport() = default;

  virtual void Begin(const ReportHeading& heading) = 0;
  // picture: the submission's picture as an SVG document, or empty.
  virtual void Row(const GradeRow& row, const std::string& picture) = 0;
  virtual void End() = 0;
};

// The score as written in every report: at most four decimals, no
// trailing zeros ("1", "0.8125", "0").
std::string ScoreText(double score);

}  // namespace ludrix
