// The lesson protocol's server side ("/cgi-bin/dbi.cgi"): GETTABLE and
// GETSEARCH answer one line per lesson (author, date, title, category, ID,
// "*" when protected), GETITEMEX one line with the lesson's twelve fields
// when the view password (or its token) is right, a line with an empty
// author otherwise, and 429 while guessing is backed off; the solution
// only when the lesson lets students see it.  CHECKANSWER judges a
// student's automaton against the solution (lessons/server_check.h).
// Anything else gets an empty answer or an HTTP error; never another
// lesson's data.
#pragma once

#include "lesson_server/cgi_request.h"
#include "lesson_server/lesson_store.h"

namespace ludrix {

CgiResponse HandleDbiRequest(LessonStore& store, const CgiRequest& request);

}  // namespace ludrix
