// The three report formats (see grade_report.h).
//
// CSV follows RFC 4180: every field that holds a comma, a quote or a line
// break is quoted, quotes doubled; the witnesses column holds the same JSON
// list the JSON report has, the notes are joined by "; ".  JSON strings
// are written as valid UTF-8 whatever bytes a file name holds (a byte that
// starts no character becomes U+FFFD).  The HTML page carries everything
// inside itself: its style, the pictures as data addresses, the solution's
// picture once as a style class every row reuses, and the summary, which
// is written last (when the counts are known) and shown first by the
// page's flex order.
#include "grading/grade_report.h"

#include <cctype>
#include <cstdio>

#include "common/html_escape.h"
#include "common/utf8.h"

namespace ludrix {
namespace {

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = NextUtf8(text, pos);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
          out += buffer;
        } else {
          AppendUtf8(out, c);
        }
    }
  }
  return out + "\"";
}

// Names the side that accepts the witness word. The report only calls it for words the two
// languages disagree on, so the other side rejects it.
std::string AcceptedBy(const RowWitness& w) { return w.accepted_by_solution ? "solution" : "submission"; }

// The opening "[" alone has size 1, so a separator goes before every object but the first. The
// "run" key appears only when the witness has a run.
std::string WitnessesJson(const std::vector<RowWitness>& witnesses) {
  std::string out = "[";
  for (const RowWitness& w : witnesses) {
    if (out.size() > 1) out += ", ";
    out += "{\"word\": " + JsonString(w.word) + ", \"accepted_by\": " + JsonString(AcceptedBy(w));
    if (!w.run.empty()) out += ", \"run\": " + JsonString(w.run);
    out += "}";
  }
  return out + "]";
}

// Text without a comma, quote, CR or LF is returned unchanged. Otherwise the whole field is
// wrapped in quotes and each inner quote is doubled, so a"b becomes "a""b".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The separator goes only between notes, and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& notes, const std::string& separator) {
  std::string out;
  for (const std::string& n : notes) out += (out.empty() ? "" : separator) + n;
  return out;
}

// Ignores the heading and the picture. Each line, the header included, ends in CRLF, and the
// column order of the header must match the order Row writes.
class CsvReport : public GradeReport {
 public:
  explicit CsvReport(std::ostream& out) : out_(out) {}
  void Begin(const ReportHeading&) override { out_ << "file,verdict,score,witnesses,notes\r\n"; }
  void Row(const GradeRow& row, const std::string&) override {
    out_ << CsvField(row.file) << ',' << VerdictName(row.verdict) << ',' << ScoreText(row.score) << ','
         << CsvField(WitnessesJson(row.witnesses)) << ',' << CsvField(Joined(row.notes, "; ")) << "\r\n";
  }
  void End() override { out_.flush(); }

 private:
  std::ostream& out_;
};

// Writes one JSON array with an object per row. rows_ counts rows written, so every row after the
// first is preceded by a comma.
class JsonReport : public GradeReport {
 public:
  explicit JsonReport(std::ostream& out) : out_(out) {}
  void Begin(const ReportHeading&) override { out_ << "["; }
  void Row(const GradeRow& row, const std::string&) override {
    out_ << (rows_++ ? ",\n  " : "\n  ") << "{\"file\": " << JsonString(row.file)
         << ", \"verdict\": " << JsonString(VerdictName(row.verdict)) << ", \"score\": " << ScoreText(row.score)
         << ", \"witnesses\": " << WitnessesJson(row.witnesses) << ", \"notes\": [";
    for (size_t i = 0; i < row.notes.size(); ++i) out_ << (i ? ", " : "") << JsonString(row.notes[i]);
    out_ << "]}";
  }
  // With no rows the output is "[]". Otherwise the closing bracket goes on its own line.
  void End() override {
    out_ << (rows_ ? "\n]\n" : "]\n");
    out_.flush();
  }

 private:
  std::ostream& out_;
  int rows_ = 0;
};

// Standard base64 with "=" padding. The loop encodes whole 3-byte groups. One leftover byte gives
// two digits and "==", and two leftover bytes give three digits and "=". For example, "ab" is
// packed as v = 0x616200 and written as "YWI=".
std::string Base64(const std::string& data) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < data.size(); i += 3) {
    unsigned v = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8) |
                 static_cast<unsigned char>(data[i + 2]);
    out += {digits[v >> 18], digits[(v >> 12) & 63], digits[(v >> 6) & 63], digits[v & 63]};
  }
  if (i < data.size()) {
    unsigned v = static_cast<unsigned char>(data[i]) << 16;
    if (i + 1 < data.size()) v |= static_cast<unsigned char>(data[i + 1]) << 8;
    out += {digits[v >> 18], digits[(v >> 12) & 63]};
    out += i + 1 < data.size() ? digits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string SvgAddress(const std::string& svg) { return "data:image/svg+xml;base64," + Base64(svg); }

// The value of a pixel size attribute of the svg element ("412px" -> "412").
std::string SvgSize(const std::string& svg, const std::string& attribute) {
  // Searches only after the first "<svg" so that text before the root element is skipped. Only
  // digits and dots are read, so "412px" gives "412" and "12.5px" gives "12.5". A missing
  // attribute, or a value not starting with a digit or dot, gives "".
  size_t root = svg.find("<svg");
  if (root == std::string::npos) return "";
  size_t at = svg.find(" " + attribute + "=\"", root);
  if (at == std::string::npos) return "";
  // Skips the leading space, the equals sign and the opening quote that the search pattern
  // matched.
  at += attribute.size() + 3;
  size_t end = at;
  while (end < svg.size() && (std::isdigit(static_cast<unsigned char>(svg[end])) || svg[end] == '.')) ++end;
  return svg.substr(at, end - at);
}

// The body is a flex column. Orders -3, -2 and -1 put the title, heading and summary above the
// students list, which keeps the default order 0. The .right, .wrong and .unreadable classes match
// what VerdictName returns, because Row uses the verdict name as a class.
constexpr const char* kStyle = R"(<style>
body{font-family:"DejaVu Sans",sans-serif;font-size:14px;margin:24px;color:#222;display:flex;flex-direction:column}
h1{font-size:20px;margin:0 0 4px 0;order:-3}
.heading{order:-2;color:#444;margin-bottom:8px}
.summary{order:-1;margin:8px 0 16px 0;padding:8px 12px;background:#f3f3f3;border:1px solid #ddd}
.formula{font-size:12px;color:#555}
.students{display:flex;flex-direction:column;border-top:1px solid #ccc}
details{border-bottom:1px solid #ccc}
summary{display:grid;grid-template-columns:minmax(200px,2fr) 110px 70px 3fr;gap:12px;padding:6px 4px;cursor:pointer;align-items:center}
summary:hover{background:#f7f7f7}
.file{font-family:"DejaVu Sans Mono",monospace;word-break:break-all}
.verdict{font-weight:bold;padding:1px 8px;border-radius:3px;text-align:center}
.right{background:#d8f0d8;color:#1d5e1d}.wrong{background:#f8dcdc;color:#8a1f1f}.unreadable{background:#eee;color:#555}
.score{text-align:right;font-variant-numeric:tabular-nums}
.first{color:#555;overflow:hidden;text-overflow:ellipsis;white-space:nowrap}
.body{padding:4px 16px 16px 24px}
table{border-collapse:collapse;margin:6px 0}
td,th{border:1px solid #ddd;padding:3px 8px;text-align:left;vertical-align:top}
.word{font-family:"DejaVu Sans Mono",monospace}
.pictures{display:flex;flex-wrap:wrap;gap:24px;margin-top:8px}
.picture{border:1px solid #ddd;padding:6px;overflow:auto;max-width:100%}
.picture img{display:block}
.caption{font-size:12px;color:#555;margin-bottom:4px}
</style>
)";

class HtmlReport : public GradeReport {
 public:
  explicit HtmlReport(std::ostream& out) : out_(out) {}

  // Keeps the heading so Row can tell whether a solution picture exists. A div with only a
  // background image has no size of its own, so the SVG's own width and height are copied into the
  // style, with 400 by 300 px when they cannot be read.
  void Begin(const ReportHeading& h) override {
    heading_ = h;
    out_ << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<title>Grades: " << HtmlEscape(h.solution_file)
         << "</title>\n"
         << kStyle;
    if (!h.solution_picture.empty()) {
      std::string w = SvgSize(h.solution_picture, "width"), hh = SvgSize(h.solution_picture, "height");
      out_ << "<style>.solution-picture{background:url(\"" << SvgAddress(h.solution_picture)
           << "\") no-repeat;width:" << (w.empty() ? "400" : w) << "px;height:" << (hh.empty() ? "300" : hh)
           << "px}</style>\n";
    }
    out_ << "</head><body>\n<h1>Grades against " << HtmlEscape(h.solution_file) << "</h1>\n<div class=\"heading\">"
         << (h.mode == GradeMode::Grammar ? "Grammars" : "Automata and expressions") << ", words up to length "
         << h.max_length;
    if (!h.requirements.empty()) out_ << ", required: " << HtmlEscape(Joined(h.requirements, ", "));
    out_ << "<div class=\"formula\">" << HtmlEscape(h.formula) << "</div></div>\n<div class=\"students\">\n";
  }

  // counts_ is indexed by the verdict's enumerator value: Right 0, Wrong 1, Unreadable 2. End
  // relies on that order. The summary column shows the first witness, for example "\"ab\" wrongly
  // rejected" when the solution accepts ab. With no witness it shows the first note, and otherwise
  // nothing.
  void Row(const GradeRow& row, const std::string& picture) override {
    ++counts_[static_cast<int>(row.verdict)];
    total_ += row.score;
    const char* verdict = VerdictName(row.verdict);
    std::string first = row.witnesses.empty() ? (row.notes.empty() ? "" : row.notes.front())
                                              : "\"" + row.witnesses.front().word + "\" " +
                                                    (row.witnesses.front().accepted_by_solution ? "wrongly rejected"
                                                                                                : "wrongly accepted");
    out_ << "<details><summary><span class=\"file\">" << HtmlEscape(row.file) << "</span><span class=\"verdict "
         << verdict << "\">" << verdict << "</span><span class=\"score\">" << ScoreText(row.score)
         << "</span><span class=\"first\">" << HtmlEscape(first) << "</span></summary>\n<div class=\"body\">\n";
    if (!row.witnesses.empty()) {
      // The run column is added when any witness has a run. Witnesses without one then get an
      // empty cell, which keeps the table rectangular.
      bool runs = false;
      for (const RowWitness& w : row.witnesses) runs |= !w.run.empty();
      out_ << "<table><tr><th>word</th><th>accepted by</th>" << (runs ? "<th>the submission's run</th>" : "")
           << "</tr>\n";
      for (const RowWitness& w : row.witnesses) {
        out_ << "<tr><td class=\"word\">" << HtmlEscape(w.word) << "</td><td>" << AcceptedBy(w) << "</td>";
        if (runs) out_ << "<td class=\"word\">" << HtmlEscape(w.run) << "</td>";
        out_ << "</tr>\n";
      }
      out_ << "</table>\n";
    }
    if (!row.notes.empty()) {
      out_ << "<ul>";
      for (const std::string& n : row.notes) out_ << "<li>" << HtmlEscape(n) << "</li>";
      out_ << "</ul>\n";
    }
    // No pictures are shown for an unreadable submission. Otherwise the block appears when either
    // picture exists, and the solution is drawn through the shared .solution-picture class.
    if (row.verdict != Verdict::Unreadable && (!picture.empty() || !heading_.solution_picture.empty())) {
      out_ << "<div class=\"pictures\">";
      if (!picture.empty())
        out_ << "<div class=\"picture\"><div class=\"caption\">submission</div><img alt=\"submission\" src=\""
             << SvgAddress(picture) << "\"></div>";
      if (!heading_.solution_picture.empty())
        out_ << "<div class=\"picture\"><div class=\"caption\">solution</div><div "
                "class=\"solution-picture\"></div></div>";
      out_ << "</div>\n";
    }
    out_ << "</div></details>\n";
  }

  // The mean is taken over all rows, unreadable ones included. With no rows it is 0 rather than a
  // division by zero.
  void End() override {
    const int rows = counts_[0] + counts_[1] + counts_[2];
    out_ << "</div>\n<div class=\"summary\">" << rows << " submissions: " << counts_[0] << " right, " << counts_[1]
         << " wrong, " << counts_[2] << " unreadable; mean score " << ScoreText(rows ? total_ / rows : 0.0)
         << "</div>\n</body></html>\n";
    out_.flush();
  }

 private:
  std::ostream& out_;
  ReportHeading heading_;
  int counts_[3] = {0, 0, 0};
  double total_ = 0.0;
};

}  // namespace

// Only the exact lowercase names are accepted. On false, *format is left unchanged.
bool ParseReportFormat(const std::string& name, ReportFormat* format) {
  if (name == "csv")
    *format = ReportFormat::Csv;
  else if (name == "json")
    *format = ReportFormat::Json;
  else if (name == "html")
    *format = ReportFormat::Html;
  else
    return false;
  return true;
}

// Prints with four decimals, then strips trailing zeros and a bare point. So 0.8125 stays
// "0.8125", 0.5 becomes "0.5" and 0 becomes "0". A score such as 0.99996 prints as "1.0000", which
// would strip to "1", so it becomes "0.9999" instead.
std::string ScoreText(double score) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", score);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // Rounding must not make a wrong answer look fully right.
  if (text == "1" && score < 1.0) text = "0.9999";
  return text;
}

// Returns nullptr only for a value outside the three enumerators.
std::unique_ptr<GradeReport> GradeReport::Make(ReportFormat format, std::ostream& out) {
  switch (format) {
    case ReportFormat::Csv: return std::make_unique<CsvReport>(out);
    case ReportFormat::Json: return std::make_unique<JsonReport>(out);
    case ReportFormat::Html: return std::make_unique<HtmlReport>(out);
  }
  return nullptr;
}

}  // namespace ludrix
