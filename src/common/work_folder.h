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

// The folder of the suite's data (language files, schemas, templates,
// pregexp.ss, examples, help pages, icons), with a trailing "/":
// LUDRIX_DATA_DIR when it is set, which the tests use to run a program from
// another folder; else share/ludrix of the installation the program belongs
// to (../share/ludrix from bin/); else the program's folder, where the
// build puts the data beside the programs.
std::string DataFolder();

// The folder of the suite's helper programs (the LALR(1) generator, the
// lesson server's CGI programs), with a trailing "/": libexec/ludrix of the
// installation the program belongs to, else the program's folder.
std::string HelperFolder();

// The same two choices from a given program folder.
std::string DataFolder(const std::string& program_folder);
std::string HelperFolder(const std::string& program_folder);

// The work folder, with a trailing "/": $XDG_DATA_HOME/Ludrix (or
// ~/.local/share/Ludrix when XDG_DATA_HOME is not set), created when
// missing; else $TMPDIR/Ludrix (or /tmp/Ludrix); else the "Temp" folder
// beside the program's folder.
std::string FindWorkFolder();
std::string FindWorkFolder(const std::string& program_folder);

}  // namespace ludrix
