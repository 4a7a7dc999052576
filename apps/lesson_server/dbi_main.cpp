// dbi.cgi: the lesson protocol behind a web server's CGI.
#include "lesson_server/database_path.h"
#include "lesson_server/dbi_handler.h"

int main() { return ludrix::RunLessonCgi(&ludrix::HandleDbiRequest); }
