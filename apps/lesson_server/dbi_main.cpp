// dbi.cgi: the lesson protocol, as a FastCGI or a plain CGI program.
#include "cgi_program.h"
#include "lesson_server/dbi_handler.h"

int main() { return ludrix::RunLessonProgram(&ludrix::HandleDbiRequest); }
