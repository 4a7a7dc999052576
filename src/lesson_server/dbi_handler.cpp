// The lesson protocol's server side (see dbi_handler.h).  The answer
// columns are those the workbook reads; the ones it does not read carry
// what is harmless to show (the author and date in the list, the category
// and ID in the detail).  Column 5 of the list is only a marker: the view
// password itself is checked here and never leaves the server.
#include "lesson_server/dbi_handler.h"

#include <charconv>

#include "lessons/lesson_protocol.h"

namespace ludrix {
namespace {

CgiResponse Text(std::string body) {
  CgiResponse r;
  r.body = std::move(body);
  return r;
}

std::string ListLine(const LessonListEntry& e) {
  return AnswerLine({AnswerPlainField(e.author), AnswerPlainField(e.date), AnswerPlainField(e.title),
                     AnswerPlainField(e.category), std::to_string(e.id), e.protected_view ? "*" : ""});
}

std::string ListAnswer(const std::vector<LessonListEntry>& entries) {
  std::string body;
  for (const auto& e : entries) body += ListLine(e);
  return body;
}

// The detail line for nothing delivered: an empty author and no data.
std::string EmptyDetail() { return AnswerLine(std::vector<std::string>(12)); }

bool ReadId(const std::string& text, int64_t* id) {
  if (text.empty() || text.size() > 18) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *id);
  return ec == std::errc() && end == text.data() + text.size() && *id > 0;
}

}  // namespace

CgiResponse HandleDbiRequest(LessonStore& store, const CgiRequest& request) {
  // The workbook window closes when a navigation ends here after a saved
  // form; a plain GET is answered, empty.
  if (request.method == "GET" || request.method == "HEAD") return Text("");
  if (request.method != "POST") return ErrorResponse(405);
  std::map<std::string, std::string> fields;
  if (!RequestFields(request, &fields)) return ErrorResponse(400);
  const std::string& action = fields["action"];
  if (action == "GETTABLE") return Text(ListAnswer(store.ListLessons()));
  if (action == "GETSEARCH") return Text(ListAnswer(store.ListLessons(fields["search"])));
  if (action == "GETITEMEX") {
    int64_t id = 0;
    if (!ReadId(fields["ID"], &id)) return ErrorResponse(400);
    std::optional<LessonRecord> lesson = store.GetLesson(id);
    if (!lesson || !store.ViewAllowed(id, fields["viewpass"])) return Text(EmptyDetail());
    return Text(AnswerLine({AnswerPlainField(lesson->author), "", AnswerPlainField(lesson->title),
                            AnswerPlainField(lesson->category), std::to_string(lesson->id),
                            AnswerPlainField(lesson->date), AnswerMarkupField(lesson->description),
                            AnswerMarkupField(lesson->solution), AnswerPlainField(lesson->chicken), "",
                            AnswerMarkupField(lesson->start), lesson->solution_visible ? "1" : "0"}));
  }
  return ErrorResponse(400);
}

}  // namespace ludrix
