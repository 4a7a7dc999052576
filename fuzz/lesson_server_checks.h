// What must hold for any request the lesson server gets: the handlers
// answer (never crash), a protected lesson's content never appears without
// its password (its title is listed, its description is not even
// searched), a solution the lessons keep appears only in the server's
// "right" to an answer (CHECKANSWER), and without a logged-in teacher
// nothing in the database changes.  The fuzz input is split at the first two NUL bytes into the
// Cookie header, the query string and the body; its first byte picks the
// handler and the method.  Shared by the fuzz target and the test that
// replays its inputs.
#pragma once

#include <string>
#include <string_view>

#include "lesson_server/dbi_handler.h"
#include "lesson_server/lesson_store.h"
#include "lesson_server/site_handler.h"

namespace ludrix::fuzzing {

inline constexpr const char* kSecretText = "SECRET-LESSON-TEXT";
inline constexpr const char* kSolutionMarker = "SOLUTIONSTATE";

// A database in memory with one open and one protected lesson.
inline bool FillServer(LessonStore& store) {
  std::string err;
  if (!store.Open(":memory:", &err)) return false;
  store.UseFastHashesForTests();
  int64_t anna = store.AddTeacher("Anna", "anna-secret-1", &err);
  LessonRecord open;
  open.teacher_id = anna;
  open.title = "Open";
  open.category = "A => B";
  open.description = "<p>open</p>";
  // a* over {a}; the students may not see it
  open.solution =
      "<AUTOMATON>\n<TYPE value=\"DEA\"/>\n<ALPHABET><ITEM value=\"a\"/></ALPHABET>\n"
      "<STATE name=\"SOLUTIONSTATE\" finalstate=\"true\"><TRANSITION target=\"SOLUTIONSTATE\"><LABEL read=\"a\"/>"
      "</TRANSITION></STATE>\n<INITIALSTATE value=\"SOLUTIONSTATE\"/>\n</AUTOMATON>";
  LessonRecord hidden = open;
  hidden.title = "Protected";
  hidden.description = kSecretText;
  return anna > 0 && store.AddLesson(open, "", &err) > 0 && store.AddLesson(hidden, "pw-kept-secret", &err) > 0;
}

inline bool CheckServerRequest(LessonStore& store, std::string_view bytes, std::string* why) {
  if (bytes.empty()) return true;
  const unsigned char pick = static_cast<unsigned char>(bytes[0]);
  bytes.remove_prefix(1);
  CgiRequest request;
  const char* methods[] = {"POST", "GET", "HEAD", "PUT"};
  request.method = methods[pick & 3];
  request.content_type = pick & 8 ? "text/plain" : "application/x-www-form-urlencoded";
  size_t first = bytes.find('\0');
  size_t second = first == std::string_view::npos ? first : bytes.find('\0', first + 1);
  if (second != std::string_view::npos) {
    request.cookie = bytes.substr(0, first);
    request.query = bytes.substr(first + 1, second - first - 1);
    request.body = bytes.substr(second + 1);
  } else {
    request.body = bytes;
  }
  CgiResponse r = pick & 4 ? HandleSiteRequest(store, request) : HandleDbiRequest(store, request);
  if (r.status < 200 || r.status > 599) return *why = "no HTTP status", false;
  if (r.body.find(kSecretText) != std::string::npos) return *why = "the protected lesson leaked", false;
  if (r.body.find(kSolutionMarker) != std::string::npos && r.body.rfind("right|", 0) != 0)
    return *why = "a solution the lesson keeps leaked", false;
  auto lessons = store.ListLessons();
  if (lessons.size() != 2 || lessons[0].title != "Open" || lessons[1].title != "Protected")
    return *why = "the database changed", false;
  return true;
}

}  // namespace ludrix::fuzzing
