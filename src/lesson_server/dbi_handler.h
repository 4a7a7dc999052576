// The lesson protocol's server side ("/cgi-bin/dbi.cgi"): GETTABLE and
// GETSEARCH answer one line per lesson (author, date, title, category, ID,
// "*" when protected), GETITEMEX one line with the lesson's twelve fields
// when the view password is right, a line with an empty author otherwise.
// Anything else gets an empty answer or an HTTP error; never another
// lesson's data.
#pragma once

#include "lesson_server/cgi_request.h"
#include "lesson_server/lesson_store.h"

namespace ludrix {

CgiResponse HandleDbiRequest(LessonStore& store, const CgiRequest& request);

}  // namespace ludrix
