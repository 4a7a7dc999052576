// Where the lesson server's database lives: the file the environment
// variable LUDRIX_LESSONS_DB names, else "lessons.db" in the user's data
// folder ($XDG_DATA_HOME or ~/.local/share, then "Morvane-K2").
#pragma once

#include <string>

namespace ludrix {

std::string LessonDatabasePath();

// Opens the database for one CGI request and answers it with handler;
// the shared main of dbi.cgi and site.cgi.
class LessonStore;
struct CgiRequest;
struct CgiResponse;
int RunLessonCgi(CgiResponse (*handler)(LessonStore&, const CgiRequest&));

}  // namespace ludrix
