// site.cgi: the teacher pages, as a FastCGI or a plain CGI program.
#include "cgi_program.h"
#include "lesson_server/site_handler.h"

int main() { return ludrix::RunLessonProgram(&ludrix::HandleSiteRequest); }
