// The shared main of the lesson server's programs dbi.cgi and site.cgi.
// Started by a web server as a FastCGI program (lighttpd's mod_fastcgi,
// as scripts/lesson-server.sh sets it up), a program opens the database
// once and answers request after request with the same connection and
// prepared statements.  Started as a plain CGI program (standard input is
// not a listening socket), it answers the one request in its environment
// and standard input, so the same programs work behind any web server
// that runs CGI programs.
#pragma once

#include "lesson_server/cgi_request.h"
#include "lesson_server/lesson_store.h"

namespace ludrix {

using LessonHandler = CgiResponse (*)(LessonStore&, const CgiRequest&);

int RunLessonProgram(LessonHandler handler);

}  // namespace ludrix
