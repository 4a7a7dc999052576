// Where the suite keeps its temporary and exchange files, and where a
// program finds the files that lie beside it.
#pragma once

#include <string>

namespace ludrix {

// $NAME and ${NAME} replaced by the environment's values; names that are not
// set stay as written.  The result is trimmed.
std::string ExpandEnvironment(const std::string& text);

// The folder of the running program, with a trailing "/".
std::string ProgramFolder();

// The folder of the files that lie beside the program (language files,
// schemas, examples), with a trailing "/": LUDRIX_DATA_DIR when it is set,
// which the tests use to run a program from another folder, else the
// program's folder.
std::string DataFolder();

// The work folder, with a trailing "/": $XDG_DATA_HOME/Ludrix (or
// ~/.local/share/Ludrix when XDG_DATA_HOME is not set), created when
// missing; else $TMPDIR/Ludrix (or /tmp/Ludrix); else the "Temp" folder
// beside the program's folder.
std::string FindWorkFolder();
std::string FindWorkFolder(const std::string& program_folder);

}  // namespace ludrix
