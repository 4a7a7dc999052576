// site.cgi: the teacher pages behind a web server's CGI.
#include "lesson_server/database_path.h"
#include "lesson_server/site_handler.h"

int main() { return ludrix::RunLessonCgi(&ludrix::HandleSiteRequest); }
