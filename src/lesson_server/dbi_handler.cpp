// The lesson protocol's server side (see dbi_handler.h).  The answer
// columns are those the workbook reads; the ones it does not read carry
// what is harmless to show (the author and date in the list, the category
// and ID in the detail).  Column 5 of the list is only a marker: the view
// password itself is checked here and never leaves the server.  Column 9
// of the detail (unused by the workbook's reading of a lesson) carries a
// view token after a right view password.  Fields are read from the form
// body only, never from the address.
#include "lesson_server/dbi_handler.h"

#include <charconv>

#include "lessons/lesson_protocol.h"
#include "lessons/server_check.h"

namespace ludrix {
namespace {

using Fields = std::map<std::string, std::string>;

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

// The back-off against guessing view passwords: per address (a student
// who mistypes a few times does not notice it; a script is slowed to a
// crawl) and per lesson (guessing from many addresses), the latter with a
// short cap so that nobody can lock a class out of its lesson for long.
std::vector<GuessSubject> ViewGuessSubjects(const CgiRequest& request, int64_t id) {
  return {{"view-address", request.remote_addr, 20, 60, 900}, {"view-lesson", std::to_string(id), 60, 60, 30}};
}

CgiResponse TooManyGuesses(int64_t wait) {
  CgiResponse r;
  r.status = 429;
  r.headers.push_back({"Retry-After", std::to_string(wait)});
  r.body = "Too many wrong passwords. Please wait " + std::to_string(wait) + " seconds and try again.\n";
  return r;
}

enum class Access { Allowed, Denied, Locked };

// Whether the request may see the lesson: an open lesson always, a
// protected one with its view token or, when no back-off holds, its view
// password; a right password earns a new token (*token).
Access LessonAccess(LessonStore& store, const CgiRequest& request, Fields& fields, const LessonRecord& lesson,
                    std::string* token, int64_t* wait) {
  if (!lesson.protected_view) return Access::Allowed;
  if (store.ViewTokenAllowed(lesson.id, fields["viewtoken"])) {
    *token = fields["viewtoken"];
    return Access::Allowed;
  }
  std::vector<GuessSubject> subjects = ViewGuessSubjects(request, lesson.id);
  *wait = store.GuessDelay(subjects);
  if (*wait > 0) return Access::Locked;
  if (!store.ViewAllowed(lesson.id, fields["viewpass"])) {
    store.RecordFailedGuess(subjects);
    return Access::Denied;
  }
  *token = store.IssueViewToken(lesson.id);
  return Access::Allowed;
}

CgiResponse Detail(const LessonRecord& lesson, const std::string& token) {
  // The solution goes out only where the teacher lets students see it;
  // otherwise the lesson's frame (kind, alphabets, notes) stands in its
  // column and the server judges answers (CHECKANSWER).
  const std::string solution = lesson.solution_visible ? lesson.solution : LessonShellDocument(lesson.solution);
  return Text(AnswerLine({AnswerPlainField(lesson.author), "", AnswerPlainField(lesson.title),
                          AnswerPlainField(lesson.category), std::to_string(lesson.id), AnswerPlainField(lesson.date),
                          AnswerMarkupField(lesson.description), AnswerMarkupField(solution),
                          AnswerPlainField(lesson.chicken), token, AnswerMarkupField(lesson.start),
                          lesson.solution_visible ? "1" : "0"}));
}

CgiResponse LessonRequest(LessonStore& store, const CgiRequest& request, Fields& fields, bool check) {
  int64_t id = 0;
  if (!ReadId(fields["ID"], &id)) return ErrorResponse(400);
  std::optional<LessonRecord> lesson = store.GetLesson(id);
  std::string token;
  int64_t wait = 0;
  Access access = lesson ? LessonAccess(store, request, fields, *lesson, &token, &wait) : Access::Denied;
  if (access == Access::Locked) return TooManyGuesses(wait);
  if (!check) return access == Access::Allowed ? Detail(*lesson, token) : Text(EmptyDetail());
  if (access != Access::Allowed) {
    ServerCheckAnswer refused;
    refused.message = "The lesson is not available.";
    return Text(CheckAnswerLine(refused));
  }
  return Text(CheckAnswerLine(JudgeAnswer(lesson->solution, fields["answer"])));
}

}  // namespace

CgiResponse HandleDbiRequest(LessonStore& store, const CgiRequest& request) {
  // The workbook window closes when a navigation ends here after a saved
  // form; a plain GET is answered, empty.
  if (request.method == "GET" || request.method == "HEAD") return Text("");
  if (request.method != "POST") return ErrorResponse(405);
  Fields fields;
  if (!BodyFields(request, &fields)) return ErrorResponse(400);
  const std::string& action = fields["action"];
  if (action == "GETTABLE") return Text(ListAnswer(store.ListLessons()));
  if (action == "GETSEARCH") return Text(ListAnswer(store.ListLessons(fields["search"])));
  if (action == "GETITEMEX") return LessonRequest(store, request, fields, false);
  if (action == kCheckActionName) return LessonRequest(store, request, fields, true);
  return ErrorResponse(400);
}

}  // namespace ludrix
