// Reading the detail answer and framing the task description (see
// lesson_detail.h).
#include "lessons/lesson_detail.h"

namespace ludrix {
namespace {

// A column that a short row lacks reads as an empty string instead of being indexed past the row's
// end.
std::string Column(const std::vector<std::string>& row, int column) {
  return row.size() > static_cast<size_t>(column) ? row[column] : std::string();
}

}  // namespace

bool ReadLessonDetail(const AMySQLQuery& answer, LessonDetail* detail) {
  if (answer.empty()) return false;
  const auto& row = answer.front();
  // This is checked before any field is written, so a refused answer leaves *detail as it was.
  if (Column(row, kDetailAuthorColumn).empty()) return false;
  detail->author = Column(row, kDetailAuthorColumn);
  detail->title = Column(row, kDetailTitleColumn);
  detail->date = Column(row, kDetailDateColumn);
  detail->description = Column(row, kDetailDescriptionColumn);
  detail->solution = Column(row, kDetailSolutionColumn);
  detail->chicken = Column(row, kDetailChickenColumn);
  detail->predefined = Column(row, kDetailPredefinedColumn);
  // Only the exact text "1" counts as visible; any other value, empty included, reads as hidden.
  detail->solution_visible = Column(row, kDetailSolutionVisibleColumn) == "1";
  detail->view_token = Column(row, kDetailViewTokenColumn);
  return true;
}

// Needs a break with some text after it: "a\nb" and "a\r\nb" give true, "a\r\n" gives false
// because the CRLF is skipped as one break, and text without any break gives false.
bool SolutionSelectable(const std::string& solution_text) {
  size_t first = solution_text.find_first_of("\r\n");
  if (first == std::string::npos) return false;
  // "text\r\n" with nothing after it is still one line.
  size_t next = first + 1;
  if (solution_text[first] == '\r' && next < solution_text.size() && solution_text[next] == '\n') ++next;
  return next < solution_text.size();
}

// The fragment goes in unchanged; the frame declares ISO-8859-1 and defines FIRSTLOOK, starting at
// 1, with a setter the page's scripts can call.
std::string DescriptionDocument(const std::string& description) {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
         "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
         "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
         "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"><script> var FIRSTLOOK = "
         "1; function SetFirstLook(x) { FIRSTLOOK = x; } </script></head><body>\n" +
         description + "\n</body></html>";
}

}  // namespace ludrix
