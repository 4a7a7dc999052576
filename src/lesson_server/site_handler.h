// The teacher pages ("/cgi-bin/ludrix/kelvane/site.cgi?lang=de|en&site=
// add|edit"): login, the lesson form for a new lesson (add), the list of
// the teacher's own lessons and the form for one of them (edit), saving
// and logout.  The workbook shows these pages in its Create new Lesson
// window and presses "Send form" by calling the page's submitForm().
//
// A login sets an HttpOnly session cookie; every form carries the
// session's form token, and a POST without the right one changes nothing.
// A teacher sees and saves only their own lessons.  A saved lesson answers
// with a redirect to "/cgi-bin/dbi.cgi?saved=ID", which tells the workbook
// window that the server has taken the form.
#pragma once

#include <string>

#include "lesson_server/cgi_request.h"
#include "lesson_server/lesson_store.h"

namespace ludrix {

inline constexpr const char* kSessionCookie = "ludrix_session";

CgiResponse HandleSiteRequest(LessonStore& store, const CgiRequest& request);

// The lesson form's fields as the teacher fills them in.
struct LessonForm {
  int64_t id = 0;  // 0: a new lesson
  std::string title, category, description, solution, start, chicken;
  std::string view_password;
  bool keep_view_password = true;  // edit: an empty field keeps the old one
  bool solution_visible = false;
};

// The record the form describes, for teacher_id (id as the form has it;
// the view password is stored apart).
LessonRecord LessonRecordOf(const LessonForm& form, int64_t teacher_id);

// "" when the form can be stored, else the message the page shows (lang
// "de" or "en").  The command line checks its lessons the same way.
std::string LessonFormProblem(const LessonForm& form, const std::string& lang);

// Drives the real handlers the way a browser does: log in, open the form,
// take its token, post it.  For tests and for scripts that fill a server.
// Returns the lesson's id, 0 with *err on failure (wrong login, another
// teacher's lesson, a form the pages refuse).
int64_t SubmitLessonForm(LessonStore& store, const std::string& teacher, const std::string& password,
                         const LessonForm& form, std::string* err);

}  // namespace ludrix
