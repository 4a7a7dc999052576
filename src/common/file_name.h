// Splitting a file path into folder, base name and extension, the one way
// every module does it.  Paths use "/"; an extension is what follows the
// last "." of the last path component (so "a.b/c" has none and ".svg" has
// "svg").
#pragma once

#include <string>

namespace ludrix {

// The part after the last "/", or the whole path.
std::string FileBaseName(const std::string& path);
// The part before the last "/" ("/" for a file in the root), "." without one.
std::string FileFolder(const std::string& path);
// The path without its extension and the dot before it.
std::string WithoutExtension(const std::string& path);
// The extension in lower case without the dot; "" when there is none.
std::string FileExtension(const std::string& path);

// The file name an export dialog proposes: the project file without its
// extension followed by suffix ("/x/g.txt", "_quenby.xml" gives
// "/x/g_quenby.xml"); for a project never saved, untitled + suffix, or
// nothing when untitled is empty.
std::string ProposedFileName(const std::string& project_file, const std::string& suffix,
                             const std::string& untitled = "");

}  // namespace ludrix
