// Where the lesson server's database lives: the file the environment
// variable LUDRIX_LESSONS_DB names, else "lessons.db" in the user's data
// folder ($XDG_DATA_HOME or ~/.local/share, then "Morvane-K2").
#pragma once

#include <string>

namespace ludrix {

std::string LessonDatabasePath();

}  // namespace ludrix
